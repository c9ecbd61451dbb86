#pragma once
// The skeleton every element dialog shares: it finds the cell's record in
// <page>.ACT when it opens, lets the kind fill its controls, writes the
// record back on OK with the undo snapshot, copies it into <page>.Jou before
// the positioning stage, and gives the common controls (action group,
// rectangle edits, OK, Cancel, help on the button and on F1, external tools,
// the media library).  Each kind adds its own controls and fields through the
// hooks below.
#include <QRect>
#include <QString>
#include <functional>
#include <optional>

#include "dialogs/dialoguebase.h"
#include "elements/contexte.h"
#include "model/recordfile.h"
#include "model/records.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ostrivane::elements {

class DialogueElement : public dialogs::DialogueBase {
  Q_OBJECT
 public:
  struct Description {
    QString titre;       // the form's caption
    int texteModif = 0;  // language text of the caption in edit mode
    QString aideFrancaise, aideAnglaise;
    QString apresClic;  // captions of RadioButton5 and RadioButton6
    QString direct;
    QString inverse;  // caption of CheckBox3
  };

  DialogueElement(Contexte& contexte, const Description& description, QWidget* owner);

  // The common controls; each kind places the two groups and the buttons.
  QGroupBox* GroupBoxAction = nullptr;
  QRadioButton* RadioButton5 = nullptr;  // the action after a click
  QRadioButton* RadioButton6 = nullptr;  // the action once shown
  QComboBox* ComboBox2 = nullptr;        // action names, texts 280..291
  QLineEdit* Edit6 = nullptr;
  QPushButton* BtAct = nullptr;
  QLineEdit* Editd = nullptr;
  QPushButton* BtAct2 = nullptr;
  QCheckBox* CheckBox3 = nullptr;  // reverse transition before the next image
  QGroupBox* GroupBoxPosition = nullptr;
  QLineEdit* Edit2 = nullptr;  // left
  QLineEdit* Edit3 = nullptr;  // top
  QLineEdit* Edit4 = nullptr;  // width
  QLineEdit* Edit5 = nullptr;  // height
  QPushButton* Button1 = nullptr;    // "Visual positioning"
  QPushButton* BVisualis = nullptr;  // "Preview", for the kinds that have it
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* BoutonAide = nullptr;  // "&Help"

  // The handlers, in the order in which they run.
  void FormActivate() override;
  void ComboBox2Change();
  void BtActClick();
  void BtAct2Click();
  void OKBtnClick();
  // The record copied into <page>.Jou for the stage; false when it is not there.
  bool EnregJouElement();
  void Button1Click();
  void BVisualisClick();
  void AideClick();
  // Starts the external program of settings line `ligne` on a drive-less file (empty: none).
  void OutilClick(int ligne, const QString& fichier);
  // The media library: a chosen file goes to choixFichier.
  void BibliothequeClick();

  // The first item whose whole text equals text, ignoring case; none selects nothing.
  static void selectionneTexte(QComboBox& liste, const QString& texte);
  // The record a new element starts from: empty strings, "non" for the reverse transition.
  static model::TEnregElement enregistrementVierge();
  // The window the dialogs are shown over: the main window when it is one.
  static QWidget* proprietaire(Contexte& contexte);

 protected:
  using Champs = std::function<void(model::TEnregElement&)>;

  // Activation hooks.
  virtual void remplitListes();  // the base fills the action list
  // The per-row rectangles from the page file (the kinds that look only at
  // the columns before theirs, or place nothing, say so here).
  virtual void calculeLignes();
  // The video dialog keeps IndexActSauve across activations; the others clear it.
  virtual bool gardeIndexActSauve() const { return false; }
  virtual void prepare() {}      // after the common steps, before the record
  virtual void nouveau() = 0;    // the defaults of a new element
  virtual void Init() = 0;       // the controls from TamponAct
  virtual void changements();    // the change handlers; the base runs the action list's
  // OK and play-order copy hooks.  valide shows its message and moves the
  // focus when it refuses.  champs converts every edit and returns what
  // writes the kind's fields: a typo stops before anything is written.
  virtual bool valide() { return true; }
  virtual QString nomElement() const = 0;
  // The grid's text for the name (the file name alone for a file).
  virtual QString texteGrille(const QString& nom) const { return nom; }
  virtual Champs champs() = 0;
  // The kinds whose next "disappear" element takes their rectangle.
  virtual bool donneRectangleAct() const { return false; }
  virtual bool donneRectangleJou() const { return false; }
  virtual bool estDisparition() const { return false; }
  // The rectangle that next "disappear" element takes from the record written (default: its own).
  virtual QRect rectangleDisparition(const model::TEnregElement& e) const;
  // Just before the stage opens (the record is in <page>.Jou): a dialog lets go of its media file.
  virtual void avantScene() {}
  // After the stage: not validated (edit mode: IndexAct is back), and in every case.
  virtual void sceneNonValidee() {}
  virtual void apresScene() {}
  // A file chosen in the library (full Windows path).
  virtual void choixFichier(const QString& chemin) {}
  // The library folder is followed by the program folder on the browser's command line.
  virtual bool bibliothequeAvecDossierProg() const { return true; }

  // Controls at their design places: an edit 21 high, a label set 3 below y, a button 25 high.
  static QLineEdit* saisie(QWidget* parent, int x, int y, int largeur);
  static QLabel* libelle(QWidget* parent, const QString& texte, int x, int y);
  static QPushButton* bouton(QWidget* parent, const QString& texte, int x, int y, int largeur);
  // The dialog's size once the kind has placed its controls: as wide as they reach.
  void ajusteTaille(int hauteur);
  // The action group's fields as every kind writes them (TransitionInverse
  // only when an action is chosen).
  void champsAction(model::TEnregElement& e) const;
  // The action group's controls from a record (not which radio button is set).
  void montreAction(const model::TEnregElement& e);
  // The rectangle's four fields.
  static void champsRectangle(model::TEnregElement& e, QRect r);
  // The rectangle edits as integers (raises ConvertError).
  QRect rectangleEdits() const;
  // A pause edit in seconds; a text that does not convert gets its points
  // made commas and is converted once more (raises ConvertError).
  static double pauseEdit(QLineEdit& edit);
  void montreRectangle(QRect r);
  // The row's rectangle in the per-row tables.
  QRect rectangleLigne() const;

  void premiereActivation() override;
  void ouvreAide() override { AideClick(); }

  Contexte& contexte_;
  model::EtatEditeur& etat_;
  Description description_;

 private:
  // Searches the open file from index 1 for the cell's live record, into buffer; its index or 0.
  int chercheCellule(model::RecordFile<model::TEnregElement>& fichier, model::TEnregElement& tampon) const;
  // The record of the cell filled from the kind's fields.
  void remplit(model::TEnregElement& e, const Champs& applique) const;
};

}  // namespace ostrivane::elements
