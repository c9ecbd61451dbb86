#pragma once
// The picture dialog (row 3, the background, and rows 4..23): a picture
// file, a gradient, a solid colour, or the order to make the row's previous
// picture disappear.  All pictures of a row share the row's rectangle, so the
// dialog works on that rectangle and asks before a picture or new position
// values change it.
#include <QStyledItemDelegate>
#include <QWidget>
#include <functional>

#include "elements/dialogueelement.h"
#include "media/picture.h"

class QLabel;

namespace ostrivane::platform {
class ImageControl;
}  // namespace ostrivane::platform

namespace ostrivane::elements {

// A 25 x 25 colour swatch; a click asks for its colour.
class Pastille : public QWidget {
  Q_OBJECT
 public:
  Pastille(std::function<quint32()> couleur, QWidget* parent);
  std::function<void()> clic;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<quint32()> couleur_;
};

// The transition list's items: 18 pixels high, the transition's picture with
// red see-through at the item's left + 2, its text 8 pixels after the picture.
class DessinTransition : public QStyledItemDelegate {
 public:
  DessinTransition(const dialogs::ImagesTransitions& images, QObject* parent)
      : QStyledItemDelegate(parent), images_(images) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const dialogs::ImagesTransitions& images_;
};

class TFormVis : public DialogueElement {
  Q_OBJECT
 public:
  explicit TFormVis(Contexte& contexte, QWidget* owner = nullptr);

  enum class Genre { Fichier, Degrade, Uni, Disparition };
  // The dialog's working copy of the row's rectangle; a width or height of 0: none yet.
  struct Rectangle {
    int Gauche = 0, Haut = 0, Largeur = 0, Hauteur = 0;
  };

  QGroupBox* GroupBoxType = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // a picture file
  QLineEdit* Edit1 = nullptr;            // its drive-less path
  QPushButton* BitBtn1 = nullptr;        // the file dialog
  QRadioButton* RadioButton2 = nullptr;  // a gradient
  QComboBox* ComboBox6 = nullptr;        // gradient kinds, texts 180..182
  QRadioButton* RadioButton3 = nullptr;  // a solid colour
  QRadioButton* RadioButton4 = nullptr;  // make the previous picture disappear
  Pastille* PaintBox1 = nullptr;         // Couleur1, the solid colour
  Pastille* PaintBox2 = nullptr;         // Couleur2, the gradient's first colour
  Pastille* PaintBox3 = nullptr;         // Couleur3, its second
  QWidget* Panel = nullptr;              // the preview, 121 x 113
  platform::ImageControl* Image1 = nullptr;
  QComboBox* ComboBox5 = nullptr;  // filters, texts 200..216
  QComboBox* ComboBox3 = nullptr;  // transitions with their pictures, texts 220..258
  QComboBox* ComboBox4 = nullptr;  // speeds
  QLineEdit* Edit7 = nullptr;      // pause in seconds
  QCheckBox* CheckBox1 = nullptr;  // "Stretch"
  QLabel* Label10 = nullptr;       // "Lines:"
  QLineEdit* Edit8 = nullptr;
  QCheckBox* CheckBox2 = nullptr;  // DisparitionAuto
  QCheckBox* CheckBox4 = nullptr;  // InsereFond
  QPushButton* BRetouch = nullptr;  // "Draw"
  QPushButton* BitBtn2 = nullptr;   // "Scan"
  QPushButton* BitBtn3 = nullptr;   // "Library"

  Rectangle RectangleLigne;
  QString MessageEtirer;
  Genre genre() const { return genre_; }
  const media::PictureCells& cellules() const { return cellules_; }

  void InitVisuel();
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void BitBtn1Click();
  void PaintBox2Click(Pastille* pastille);
  void ComboBox6Change();
  void ComboBox5Change();
  void ComboBox3Change();
  void TailleDefaut();
  bool EnregJou() { return EnregJouElement(); }
  void BRetouchClick();
  void BitBtn2Click();
  void BitBtn3Click();
  // A chosen file, drive-less: shown, and the row's rectangle fitted to it or not.
  void ChoisitFichier(const QString& sansLecteur);

  static const QStringList& vitesses();
  static const QString& filtreFichiers();

 protected:
  void remplitListes() override;
  void prepare() override;
  void nouveau() override;
  void Init() override { InitVisuel(); }
  void changements() override;
  bool valide() override;
  QString nomElement() const override;
  QString texteGrille(const QString& nom) const override;
  Champs champs() override;
  void sceneNonValidee() override;
  void apresScene() override;
  void choixFichier(const QString& chemin) override;
  bool bibliothequeAvecDossierProg() const override { return false; }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool fond() const;
  media::PictureContext contexteImage();
  // Steps shared by the file, gradient and solid kinds.
  void activeGenre(QRadioButton* bouton);
  // The special picture (text 120 or 121) drawn into the preview.
  void dessineSpecial(int texte);
  // The preview emptied and the stage buttons and rectangle edits put away.
  void cacheApercu();
  // Back to the file kind when a path is there, else to the solid colour.
  void repli();
  void centre(int largeur, int hauteur);
  void montreRectangleLigne();
  void repeintPastilles();

  Genre genre_ = Genre::Fichier;
  media::PictureCells cellules_;
};

}  // namespace ostrivane::elements
