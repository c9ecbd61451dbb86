#pragma once
// The positioning stage: a borderless black window of the page's size that
// shows the page as it plays up to the element being placed, with that
// element in its own picture, eight resize handles and the floating tool
// window.  Every placement goes at once into BASE\<page>.Jou; on closing, the
// author decides whether <page>.ACT takes it.
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "media/animationeffects.h"
#include "media/transition.h"
#include "platform/imagecontrol.h"
#include "platform/imagelist.h"

class QComboBox;
class QTimer;
class QPlainTextEdit;
class QTextEdit;

namespace ostrivane::model {
struct EtatEditeur;
struct PassageScene;
class FenetrePrincipale;
class TEnregElement;
}  // namespace ostrivane::model
namespace ostrivane::platform {
class MediaDevice;
class WindowTimer;
}  // namespace ostrivane::platform
namespace ostrivane::media {
class RandomGenerator;
}  // namespace ostrivane::media

namespace ostrivane::elements {

class TForm101;

// Opens the stage over the working files of etat.PageCourante for the
// element at passage.IndexPosi2 of <page>.Jou (ApercuPosi2: play its
// transition first), modally.  Afterwards passage.PosiModifie tells whether
// <page>.ACT was replaced by the play-order file.
void OuvreScene(model::EtatEditeur& etat, model::PassageScene& passage, model::FenetrePrincipale& fenetre);

// The eight resize handles, in the order of their names.
enum Poignee { PGH, PGB, PDH, PDB, PCG, PCD, PCH, PCB };

class TForm200 : public QWidget {
 public:
  // The stage reads the working files through etat and the element it places
  // through passage only.
  TForm200(model::EtatEditeur& etat, model::PassageScene& passage, model::FenetrePrincipale& fenetre,
           QWidget* parent = nullptr);
  ~TForm200() override;

  model::EtatEditeur& etat() { return etat_; }
  model::PassageScene& passage() { return passage_; }
  model::FenetrePrincipale& fenetre() { return fenetre_; }

  // Controls.
  platform::ImageControl* Image2 = nullptr;  // the stage picture
  platform::ImageControl* Image1 = nullptr;  // the current element
  std::array<QWidget*, 8> Poignees{};        // PGH .. PCB
  QWidget* Panel1 = nullptr;                 // video host
  QComboBox* ComboBox1 = nullptr;            // painted keyword list
  QPlainTextEdit* Memo1 = nullptr;
  QPlainTextEdit* Memo2 = nullptr;
  QTextEdit* RichEdit1 = nullptr;  // painted long text
  std::unique_ptr<platform::MediaDevice> MediaPlayer1;
  std::unique_ptr<platform::WindowTimer> Timer1;

  // Stage state.
  QImage FondPosi2;
  bool PremiereActivation = true;
  bool OccupePosi2 = false;
  bool DeplacementEnCours = false;
  bool RedessinPosi2 = false;
  bool FermerPosi2 = false;
  bool OutilsAppliques = false;
  bool ArriveeAffichee = false;
  bool BasculeArrivee = false;
  int ArriveeX = 0, ArriveeY = 0;
  int GaucheDeplacement = 0, HautDeplacement = 0;
  std::unique_ptr<platform::ImageList> ImageDeplacement;
  QImage CopieScene;
  QImage CopieElement;
  platform::WinColour CouleurTransparente = platform::kColourNone;
  bool ElementCourantPosi2 = false;
  bool MotsClesAffichesPosi2 = false;
  bool TexteLongAffichePosi2 = false;
  int NbEcritsPosi2 = 0;
  platform::WinColour CouleurTextePosi2 = 0, CouleurOmbrePosi2 = 0;
  // The preview's cells and the record it plays (its Effet may be replaced in memory).
  media::EtatTransition Transition;
  media::EtatAnimation Anim;
  media::TransitionBuffers Tampons;
  std::unique_ptr<model::TEnregElement> EnregApercu;
  // The floating tool window while one exists.
  QPointer<TForm101> Form101;
  // Called once the stage has closed (the modal loop's end).
  std::function<void()> onFerme;

  // Stage handlers.
  void FormActivate();
  void BougePanelsPosi2(int left, int top, int width, int height);
  void refreshimage(int left, int top);
  bool PrepareDeplacement();
  void Image1MouseDown();
  void Image1MouseMove(int x, int y);
  void Image1MouseUp();
  void Image2MouseDown(int x, int y);
  void PGHMouseDown(Poignee handle);
  // The end of the handle's move: the panel's new left and top.
  void PGHMouseUp(Poignee handle, int pl, int pt);
  void ComboBox1Click();
  void FormKeyDown(int key);
  // Puts the current element at rest with its rectangle.
  void auRepos();
  // The tool window closed and released (its values no longer apply).
  void fermeOutils();

  // Composition and previews.
  void InitPosi2();
  void DessinePagePosi2();
  void Timer1Timer();
  void MediaPlayer1Notify();
  bool apercuEnCours() const;

  // The commit.
  void ValidePosi2(int left, int top, int width, int height);

  // The play-order record being placed (etat.TamponJou).
  model::TEnregElement& enreg();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void metPoignees(int left, int top, int width, int height);
  void cachePoignees();
  void fermeture();
  // Composition helpers (composition.cpp).
  void dessineEnreg(model::TEnregElement& r, int index);
  void peintSurScene(const QRect& at);
  void copieFond(const QRect& at);
  bool zoneSansTrou(int index);
  void demarreApercu(model::TEnregElement& r);
  void demarreVideo(model::TEnregElement& r);
  // One step of the wait for the preview's video to play.
  void attendVideo();
  void finApercu();
  void etablitFondTransparent(const model::TEnregElement& r, const QString& filtre);

  model::EtatEditeur& etat_;
  model::PassageScene& passage_;
  model::FenetrePrincipale& fenetre_;
  // The current character's or animation's strip, kept for its preview.
  std::unique_ptr<platform::ImageControl> bande_;
  std::unique_ptr<media::RandomGenerator> random_;
  // A handle being moved: which one and where the press was.
  int poigneeActive_ = -1;
  QPoint pressePoignee_;
  QPoint departPoignee_;
  bool dansFermeture_ = false;
  // The wait for the preview's video to play, stepped from the event loop.
  QTimer* attenteVideo_ = nullptr;
  QElapsedTimer attenteVideoDepuis_;
};

}  // namespace ostrivane::elements
