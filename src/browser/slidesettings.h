#pragma once
// "Slide Show Settings": how the show moves on (on a click or every N
// seconds), the background colour, loop, full-size pictures and file names.
// OK and Cancel both start the show with the settings as they stand.
#include <QDialog>
#include <functional>

#include "platform/imagecontrol.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace ostrivane::browser {

struct EtatNavigateur;
struct FileListBox;

class TForm4 : public QDialog {
 public:
  TForm4(EtatNavigateur& etat, const FileListBox& files, QWidget* parent = nullptr);

  QRadioButton* RadioButton1;  // "When clicking"
  QRadioButton* RadioButton2;  // "Every"
  QLineEdit* Edit1;            // seconds
  QWidget* PaintBox1;          // background colour swatch
  QCheckBox* CheckBox1;        // "Loop"
  QCheckBox* CheckBox2;        // "Show full-size Images"
  QCheckBox* CheckBox3;        // "Show File Names"

  void FormActivate();
  void PaintBox1Click();
  // OK and Cancel: takes the settings, shows the slide show modally, then
  // closes with the button's result.
  void BitBtn1Click(int result);
  // Takes the settings into the state; raises ConvertError on a bad interval.
  void takeSettings();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EtatNavigateur& etat_;
  const FileListBox& files_;
  bool activated_ = false;
};

}  // namespace ostrivane::browser
