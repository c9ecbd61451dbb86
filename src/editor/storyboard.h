#pragma once
// The storyboard: the current page as a strip of thumbnails in play order.
// Each element of <page>.Jou gets one item showing the whole page once that
// element has appeared; a gap of empty columns shows as one placeholder.
// It only reads the page files.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QTimer>
#include <optional>
#include <vector>

#include "media/picture.h"
#include "model/records.h"
#include "platform/imagelist.h"
#include "platform/ui.h"

class QComboBox;
class QTextEdit;
class QWidget;

namespace ostrivane::platform {
class ImageControl;
}  // namespace ostrivane::platform

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::editor {

class TSommaire;

// Title of the first live page of the page table with that number; empty
// when there is none.  The page table's cursor is left as it was.
QString TitrePageNumero(model::EtatEditeur& etat, int page);

// The action part of a caption or a printed line (after the click word).
QString texteAction(model::EtatEditeur& etat, const model::TEnregElement& r);

// The thumbnail size of a page: its longer side 100 pixels.
QSize tailleVignette(int largeurPage, int hauteurPage);

class Storyboard : public QObject {
  Q_OBJECT
 public:
  // The storyboard of the window, made on first use.
  static Storyboard& of(TSommaire& w);
  explicit Storyboard(TSommaire& w);
  ~Storyboard() override;

  // Shows the storyboard of PageCourante and fills it from the event loop,
  // one thumbnail a step, so that the window answers meanwhile; text 19 and
  // the grid view when the page has no play-order file.  Asked while a build
  // is under way, that build stops at its next step and a new one follows
  // from the event loop, never inside it.
  void ConstruitStoryboard();
  // The same build, run to its end before it returns: for printing and for
  // whoever reads the thumbnails at once.  Asked from inside a build's step
  // (a message box of that step), it follows that build as above instead.
  void ConstruitStoryboardEntier();
  // The grid view: the list hidden behind the grid, the clipboard commands back.
  void MontreGrille();
  void ListView1Click();
  // The click's selection; true when the item is an element, whose dialog
  // the caller then opens (ModeModif is set).
  bool ListView1DblClick();

  // One thumbnail per item, and per item the record index in <page>.Jou or,
  // for a placeholder, the number of its empty column.
  platform::ImageList ImageList1;
  QStringList ListBoxView;
  // The composition: the page as the last item shows it.
  QImage Image2;

 signals:
  // A build has added its last thumbnail; not sent for one that was stopped.
  void storyboardConstruit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void dessine(const model::TEnregElement& r);
  void ajouteVignette(const QImage& page, const QString& legende, int ligneVue);
  void ajoutePlaceholder(int colonne);
  void efface(int ligne);
  void copieVersFond(QRect r);
  QString legende(const model::TEnregElement& r);
  QRect rangee(int ligne) const;
  void setRangee(int ligne, QRect r);
  void couvreGrille();
  void activeEdition(bool on);
  bool abandonne(int build) const;
  bool commence();
  void VignettesPages();
  bool VignetteSuivante();
  bool avance();
  void etapeSuivante();
  void termine();
  void finit();

  void DessineDisparitionVignette(const model::TEnregElement& r);
  void DessineVideoVignette(const model::TEnregElement& r);
  void DessineImageVignette(const model::TEnregElement& r);
  void DessinePersoVignette(const model::TEnregElement& r);
  void DessinePanoVignette(const model::TEnregElement& r);
  void DessineAnimVignette(const model::TEnregElement& r);
  void DessineTexteVignette(const model::TEnregElement& r);
  void DessineMotsClesVignette(const model::TEnregElement& r);
  void DessineTexteLongVignette(const model::TEnregElement& r);
  // The first frame of a strip (characters, animations), see-through by its filter.
  bool premiereImage(const model::TEnregElement& r, const QString& etiquette);
  void pose(const QImage& image, QPoint at);

  TSommaire& w_;
  // The grid and the list as the event filter sees them: it also runs while
  // the main window is being taken down, when w_ is no longer a whole TSommaire.
  // Held as plain widgets: either may itself be half taken down when an event comes.
  QPointer<QWidget> grille_;
  QPointer<QWidget> vue_;
  model::EtatEditeur& etat_;
  QWidget* cache_ = nullptr;  // holds the hidden controls
  platform::ImageControl* Image1 = nullptr;  // the work picture
  platform::ImageControl* bande_ = nullptr;  // a strip or panorama picture
  QComboBox* ComboView = nullptr;
  QTextEdit* RichView = nullptr;
  media::PictureCells cellules_;
  QImage FondVignette;
  bool MotsClesAffiches = false;
  bool TexteLongAffiche = false;
  std::vector<model::TEnregPage> pages_;  // the page table, read once per build
  int generation_ = 0;  // bumped by every build and every return to the grid
  bool enConstruction_ = false;  // a build is under way, letting the window answer
  bool redemande_ = false;       // a build was asked meanwhile: it follows that one
  // The build under way: its generation, the page's records, the next one to
  // draw, the column of the last one drawn, and whether the gap before the
  // next one has had its placeholder.
  int build_ = 0;
  std::vector<model::TEnregElement> records_;
  size_t suivant_ = 0;
  int precedente_ = 1;
  bool trouMontre_ = false;
  std::optional<platform::BusyCursor> sablier_;  // from the build's start to its end
  QTimer pas_;  // the next step of a build run from the event loop
};

}  // namespace ostrivane::editor
