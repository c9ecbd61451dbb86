#pragma once
// General Properties: the external programs the editor hands its media to
// (drawing, scanning, sound input, video playing, video editing, text
// editing), one settings line each, "$" while none is chosen.
#include <QString>

#include "dialogs/dialoguebase.h"

class QLineEdit;
class QPushButton;

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

// One row of the dialog: its settings line, its label, its edit and chooser names.
struct ProgrammeExterne {
  int ligne;
  const char* libelle;
  const char* edit;
  const char* bouton;
};
// The six rows, in the dialog's order (settings lines 0, 1, 2, 3, 4 and 13).
extern const ProgrammeExterne kProgrammesExternes[6];
// The chooser button of a settings line; empty for a line that has none.
QString boutonDeLigne(int ligne);

class TForm26 : public DialogueBase {
  Q_OBJECT
 public:
  explicit TForm26(model::EtatEditeur& etat, QWidget* owner = nullptr);

  QLineEdit* EditRet = nullptr;
  QLineEdit* EditScan = nullptr;
  QLineEdit* EditSons = nullptr;
  QLineEdit* EditVideo = nullptr;
  QLineEdit* EditMont = nullptr;
  QLineEdit* EditText = nullptr;
  QPushButton* BtChoixRet = nullptr;
  QPushButton* BtChoixSca = nullptr;
  QPushButton* BtChoixSon = nullptr;
  QPushButton* BtChoixVid = nullptr;
  QPushButton* BtChoixMon = nullptr;
  QPushButton* BtEditeur = nullptr;
  QPushButton* BSortir = nullptr;
  QPushButton* BitBtn5 = nullptr;

  // The chooser of the button named bouton ("BtChoixRet" ... "BtEditeur"):
  // the accepted program's path goes into the row's edit and settings line.
  void BtChoixExtClick(const QString& bouton);
  void FormActivate() override;
  void BSortirClick();
  void BitBtn5Click();

 protected:
  void ouvreAide() override { BitBtn5Click(); }

 private:
  QLineEdit* editDe(int ligne) const;
  model::EtatEditeur& etat_;
};

}  // namespace ostrivane::dialogs
