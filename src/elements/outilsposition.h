#pragma once
// The stage's floating tool window: the current element's rectangle as
// numbers and, by kind, its transition, speed, filter, font, colours,
// shadow, play mode, end option, repeats, arrival point and segments; "Move",
// "Apply effet", "See arrival", "Go to" and "Close".  Owned by the stage.
#include <QWidget>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace ostrivane::model {
class TEnregElement;
}  // namespace ostrivane::model

namespace ostrivane::elements {

class TForm200;

class TForm101 : public QWidget {
 public:
  explicit TForm101(TForm200& scene);

  QComboBox* ComboBox2 = nullptr;  // Go to: row
  QLabel* Label6 = nullptr;
  QComboBox* ComboBox6 = nullptr;  // Go to: column
  QPushButton* BitBtn1 = nullptr;  // Go to
  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QPushButton* BApplic = nullptr;
  QLabel* Labfont = nullptr;
  QLabel* Labstyle = nullptr;
  QLabel* Labtaill = nullptr;
  QWidget* PaintBox1 = nullptr;
  QWidget* PaintBox2 = nullptr;
  QLabel* Label14 = nullptr;
  QLabel* Label5 = nullptr;
  QSpinBox* SpinEdit1 = nullptr;  // shadow X
  QSpinBox* SpinEdit2 = nullptr;  // shadow Y
  QLabel* Label12 = nullptr;
  QLineEdit* Editinter = nullptr;
  QComboBox* ComboBox1 = nullptr;  // alignment
  QComboBox* ComboBox7 = nullptr;  // play mode
  QSpinBox* SpinEdit3 = nullptr;   // repeats
  QComboBox* ComboBox8 = nullptr;  // end option
  QLabel* Label7 = nullptr;
  QLabel* Label9 = nullptr;
  QLineEdit* Edit5 = nullptr;
  QLabel* Label11 = nullptr;
  QLineEdit* Edit7 = nullptr;
  QLabel* Label13 = nullptr;
  QSpinBox* SpinEdit4 = nullptr;  // segments
  QPushButton* BitBtn3 = nullptr;
  QPushButton* BBougPoint2 = nullptr;
  QLabel* Label10 = nullptr;
  QLineEdit* Edit8 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QLabel* Label8 = nullptr;
  QComboBox* ComboBox4 = nullptr;  // speed
  QComboBox* ComboBox5 = nullptr;  // filter
  QComboBox* ComboBox3 = nullptr;  // transition
  QPushButton* Beffet = nullptr;
  QPushButton* BitBtn2 = nullptr;  // Close

  // Fills the window for the current record's kind.
  void Remplit();
  void RemplitListesPosi2();

  void BApplicClick();
  void BeffetClick();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BBougPoint2Click();
  void ComboBox3Change();
  void ComboBox7Change();
  void autreListe();
  void PaintBox1Click();
  void PaintBox2Click();
  void LabfontClick();
  void EditinterChange();

  // What the commit reads of the window.
  // The speed chosen, or the record's when the list has no choice.
  int vitesse(int enregistree) const;
  // A spin edit's value, or the record's own when the author left it as loaded.
  int valeurSpin(const QSpinBox* spin, int enregistree) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void horsEcran();
  // Off screen, values applied, and the element picture's rectangle committed.
  void valide();
  void rectangleDepuisChamps();
  void prepareMemo();
  void chargeSpin(QSpinBox* spin, int valeur);
  void choisitCouleur(quint32& couleur);

  TForm200& scene_;
  int gaucheAvantDialogue_ = 0;
};

// The index in the open play-order file of the last element in play order at
// or before the cell (column, row), -1 when none.
int TrouveElementAvant(const std::vector<model::TEnregElement>& jou, int colonne, int ligne);

}  // namespace ostrivane::elements
