#pragma once
// Project Properties: the page size and first page of the presentation, and
// four options (no cursor, screen saver, opening and closing times) that are
// loaded and saved with the settings but not shown.
#include <functional>

#include "dialogs/dialoguebase.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

class TFParaProjet : public DialogueBase {
  Q_OBJECT
 public:
  explicit TFParaProjet(model::EtatEditeur& etat, QWidget* owner = nullptr);

  // Shows a help page: the French one or the other by the language.
  std::function<void(const QString& pageFrancaise, const QString& pageAnglaise)> PageAide;

  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QCheckBox* CheckBox4 = nullptr;
  QLineEdit* MaskEdit1 = nullptr;
  QLineEdit* MaskEdit2 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

  void FormActivate() override;
  void OKBtnClick();
  void HelpBtnClick();

  // The empty text of the time edits.
  static inline const QString kHeureVide = QStringLiteral("  :  ");
  // What a time edit shows, blanks where nothing was typed.
  static QString texteHeure(const QLineEdit* edit);

 protected:
  void ouvreAide() override { HelpBtnClick(); }

 private:
  model::EtatEditeur& etat_;
};

// Fits the background of every page to the page size: every background
// element of every play-order file in BASE gets the width and height, and
// the element files follow.  Text 65 at the end.
void AdapteFonds(model::EtatEditeur& etat, int largeur, int hauteur);

}  // namespace ostrivane::dialogs
