#pragma once
// The welcome dialog: what the author does first (open a project, reopen the
// last one, start a new one, quit, or the tutorial).  It ends with a project
// open or new, or with the application terminating; closing it without a
// choice terminates too.
#include <functional>

#include "dialogs/dialoguebase.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace ostrivane::model {
struct EtatEditeur;
class DocumentProjet;
class FenetrePrincipale;
}  // namespace ostrivane::model

namespace ostrivane::editor {

struct ActionsAccueil {
  std::function<void()> terminer;                 // the application terminates
  std::function<void(bool shown)> montreTutoriel; // the main window's tutorial button
};

class TForm50 : public dialogs::DialogueBase {
  Q_OBJECT
 public:
  TForm50(model::EtatEditeur& etat, model::DocumentProjet& document, model::FenetrePrincipale& fenetre,
          ActionsAccueil actions, QWidget* owner = nullptr);

  int ChoixAccueil = 1;    // 1..5, the selected choice
  bool ChoixFait = false;  // a choice was carried out: the dialog may close

  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // open a project
  QRadioButton* RadioButton2 = nullptr;  // the last project
  QRadioButton* RadioButton3 = nullptr;  // new project
  QRadioButton* RadioButton4 = nullptr;  // quit
  QRadioButton* RadioButton5 = nullptr;  // tutorial, or the first-steps page after the intro
  QPushButton* BitBtn1 = nullptr;        // OK
  QPushButton* BitBtn2 = nullptr;        // Help
  QCheckBox* CheckBox1 = nullptr;        // hidden: checked = no intro at the next start

  void FormCreate();
  void FormActivate() override;
  void RadioButton1Click();
  void RadioButton2Click();
  void RadioButton3Click();
  void RadioButton4Click();
  void RadioButton5Click();
  void BitBtn1Click();
  void FormCloseQuery();
  void BitBtn2Click();

  void done(int result) override;

 protected:
  void ouvreAide() override { BitBtn2Click(); }

 private:
  void openChosenProject();
  void openLastProject();
  void firstSteps();
  void choose(QRadioButton* button);
  void finish();

  model::EtatEditeur& etat_;
  model::DocumentProjet& document_;
  model::FenetrePrincipale& fenetre_;
  ActionsAccueil actions_;
};

}  // namespace ostrivane::editor
