#pragma once
// The intro window: the product picture logo.jpg, borderless and centred,
// for five seconds after it is drawn, or until a click or Escape.
#include "dialogs/dialoguebase.h"

class QTimer;

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::platform {
class ImageControl;
}  // namespace ostrivane::platform

namespace ostrivane::editor {

class Tformintro : public dialogs::DialogueBase {
  Q_OBJECT
 public:
  explicit Tformintro(model::EtatEditeur& etat, QWidget* owner = nullptr);

  QWidget* PanelIntro = nullptr;  // black, hidden from creation on
  QTimer* Timer1 = nullptr;       // 5000 ms, started once the picture is drawn

  void FormCreate();
  void FormActivate() override;
  void PanelIntroClick();
  void Timer1Timer();
  void FormClose();

  // The window's canvas, where the picture is drawn stretched.
  platform::ImageControl* canvas() const { return canvas_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;  // FormKeyDown
  void mousePressEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  model::EtatEditeur& etat_;
  platform::ImageControl* canvas_ = nullptr;
};

}  // namespace ostrivane::editor
