#pragma once
// The New Keyword form: adds a keyword at the end of BASE\MOTS.PMG, or
// rewrites the selected one in place (MotCleModifie).  Works on the keyword
// file that the Keywords list opened; modal result 6: a keyword was written.
#include "dialogs/dialoguebase.h"

class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRect;

namespace ostrivane::model {
struct EtatEditeur;
class FenetrePrincipale;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

// The cells the two keyword forms share.
struct CellulesMotsCles {
  bool MotCleModifie = false;
  QString IndexMotCleEdite;  // record index of the selected keyword, in decimal
};

class TForm24 : public DialogueBase {
  Q_OBJECT
 public:
  TForm24(model::EtatEditeur& etat, model::FenetrePrincipale& fenetre, CellulesMotsCles& cellules, QWidget* parent = nullptr);

  QLineEdit* Edit1 = nullptr;  // keyword
  QLineEdit* Edit2 = nullptr;  // target page
  QPushButton* BtAct = nullptr;
  QLineEdit* Edit3 = nullptr;  // target column
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel
  QPushButton* BitBtn5 = nullptr;  // Help

  void FormActivate() override;
  void BitBtn1Click();
  void BtActClick();
  void BitBtn5Click();

 protected:
  void ouvreAide() override { BitBtn5Click(); }

 private:
  model::EtatEditeur& etat_;
  model::FenetrePrincipale& fenetre_;
  CellulesMotsCles& cellules_;
};

int AfficheNouveauMotCle(model::EtatEditeur& etat, model::FenetrePrincipale& fenetre, CellulesMotsCles& cellules,
                         QWidget* parent = nullptr);

// Draws text in rect, clipped to it, at its top; alignment 1 left, 2 centre, 3 right.
void EcritCellule(QPainter& canvas, const QRect& rect, const QString& text, int alignment);

}  // namespace ostrivane::dialogs
