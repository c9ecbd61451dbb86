#pragma once
// What the character, animation and panorama dialogs share: a picture file
// (or the order to make the row's earlier element disappear) shown in a
// preview, centred on the page when chosen, the speed and the two check
// boxes, and the tool buttons.  The next "disappear" element of the row
// takes the element's rectangle.
#include <optional>

#include "elements/dialogueelement.h"
#include "media/picture.h"

class QLabel;
class QSpinBox;

namespace ostrivane::platform {
class ImageControl;
}  // namespace ostrivane::platform

namespace ostrivane::elements {

class DialogueFichier : public DialogueElement {
  Q_OBJECT
 public:
  struct Textes {
    QString groupe;        // the file group's caption
    QString fichier;       // caption of RadioButton1
    QString disparition;   // caption of RadioButton4
    QString automatique;   // caption of CheckBox2
    QString fond;          // caption of CheckBox4
    int sansPrecedent = 0;  // message when the row has no earlier element to make disappear
  };

  DialogueFichier(Contexte& contexte, const Description& description, const Textes& textes, QWidget* owner);

  QGroupBox* GroupBoxFichier = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // the file kind
  QLineEdit* Edit1 = nullptr;            // the file's drive-less path
  QPushButton* BitBtn1 = nullptr;        // the file dialog
  QRadioButton* RadioButton4 = nullptr;  // make the earlier element disappear
  QWidget* Panel = nullptr;
  platform::ImageControl* Image1 = nullptr;
  QGroupBox* GroupBoxApparence = nullptr;
  QComboBox* ComboBox4 = nullptr;  // speeds
  QCheckBox* CheckBox2 = nullptr;  // DisparitionAuto
  QCheckBox* CheckBox4 = nullptr;  // InsereFond
  QPushButton* BRetouch = nullptr;  // "Draw"
  QPushButton* BitBtn5 = nullptr;   // "Scan"
  QPushButton* BitBtn6 = nullptr;   // "Library"

  const media::PictureCells& cellules() const { return cellules_; }
  bool genreFichier() const;

  void RadioButton1Click();
  void RadioButton4Click();
  void BitBtn1Click();
  void BRetouchClick();
  void BitBtn5Click();
  void BitBtn6Click();

 protected:
  void prepare() override;
  QString nomElement() const override;
  QString texteGrille(const QString& nom) const override;
  bool donneRectangleAct() const override { return true; }
  bool donneRectangleJou() const override { return true; }
  bool estDisparition() const override { return !genreFichier(); }

  // A file chosen in the file dialog (drive-less).
  virtual void choisit(const QString& sansLecteur) = 0;
  // The filter the preview shows the file with (nothing: none).
  virtual std::optional<QString> filtre() const = 0;
  // The edits of the file kind enabled or not.
  virtual void editsFichier() = 0;
  // The disappear kind chosen (the animation hides its arrival point).
  virtual void quitteFichier() {}
  // The row's rectangle before this column, into the per-row tables.
  virtual void calculeAvant();

  // Shows the file of Edit1; false when it could not be loaded (its message shown).
  bool montreImage();
  // Left and top of a w x h element centred on the page (truncating toward zero).
  void centre(int largeur, int hauteur);
  // A file chosen: Edit1 empty refuses with text 0.
  bool valideFichier();
  // Speed, the two check boxes and the rectangle from the record.
  void initFichier();

  media::PictureCells cellules_;

 private:
  Textes textes_;
};

}  // namespace ostrivane::elements
