#pragma once
// "Paste Special": which attribute groups of the clipboard's element are
// applied to the elements of the selected cells.
#include <functional>

#include "dialogs/dialoguebase.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace ostrivane::editor {

struct PressePapierCellules;

class TFormCollSpec : public dialogs::DialogueBase {
  Q_OBJECT
 public:
  // coller runs the paste once the groups are set.
  TFormCollSpec(PressePapierCellules& pressePapier, std::function<void()> coller, QWidget* owner = nullptr);

  QLabel* Label1 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;  // file name, position and text attributes
  QCheckBox* CheckBox2 = nullptr;  // effect, mode, speed, fading and insertion
  QCheckBox* CheckBox3 = nullptr;  // action
  QPushButton* BitBtn1 = nullptr;  // OK
  QPushButton* BitBtn2 = nullptr;  // Cancel

  void BitBtn1Click();

 private:
  PressePapierCellules& pressePapier_;
  std::function<void()> coller_;
};

}  // namespace ostrivane::editor
