#pragma once
// The Keywords list: the live keywords of BASE\MOTS.PMG with their target
// page and column; New, Modify and Delete (a deleted keyword keeps its slot
// with an empty word).  The keyword file is open while the list is, and is
// closed however the list is left.
#include "dialogs/dialoguebase.h"
#include "dialogs/motsclesnouveau.h"

class QHeaderView;
class QLabel;
class QListWidget;
class QPushButton;

namespace ostrivane::model {
struct EtatEditeur;
class FenetrePrincipale;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

class TForm23 : public DialogueBase {
  Q_OBJECT
 public:
  TForm23(model::EtatEditeur& etat, model::FenetrePrincipale& fenetre, QWidget* parent = nullptr);
  ~TForm23() override;

  QHeaderView* Header1 = nullptr;
  QListWidget* ListBox1 = nullptr;  // one line per live keyword: its record index
  QLabel* Label1 = nullptr;         // count
  QPushButton* BitBtn1 = nullptr;   // New
  QPushButton* BitBtn2 = nullptr;   // Modify
  QPushButton* BitBtn3 = nullptr;   // Delete
  QPushButton* BitBtn4 = nullptr;   // Close
  QPushButton* BitBtn5 = nullptr;   // Help
  CellulesMotsCles Cellules;

  void FormActivate() override;
  void RemplitMotsCles();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void ListBox1Click();
  void ListBox1DrawItem(QPainter& canvas, int index, const QRect& rect, bool selected);

  void done(int result) override;

 protected:
  void ouvreAide() override { BitBtn5Click(); }

 private:
  // The keyword, page and column widths, or what a wider title needs.
  static constexpr int kLargeursColonnes[3] = {220, 60, 60};
  int largeurColonne(int c) const;
  void newOrModify(bool modify);
  void selectFirstLine();
  model::EtatEditeur& etat_;
  model::FenetrePrincipale& fenetre_;
};

}  // namespace ostrivane::dialogs
