#pragma once
// The "Print" dialog: this page or all pages, as a table of elements (text
// mode) or as the storyboard's thumbnails.
#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace ostrivane::editor {

class TSommaire;

class TFormPrint : public QDialog {
  Q_OBJECT
 public:
  explicit TFormPrint(TSommaire& fenetre, QWidget* owner = nullptr);

  QGroupBox* GroupBox1 = nullptr;  // "Project Pages"
  QLabel* Label1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // this page only
  QRadioButton* RadioButton2 = nullptr;  // all pages
  QGroupBox* GroupBox2 = nullptr;  // "Mode"
  QLabel* Label2 = nullptr;
  QRadioButton* RadioButton3 = nullptr;  // text mode
  QRadioButton* RadioButton4 = nullptr;  // storyboard mode
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel

  void BitBtn1Click();

 private:
  TSommaire& fenetre_;
};

}  // namespace ostrivane::editor
