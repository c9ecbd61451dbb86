#pragma once
// The borderless 640 x 480 picture window made at start-up; nothing shows it.
#include <QWidget>

namespace ostrivane::platform {
class ImageControl;
}  // namespace ostrivane::platform

namespace ostrivane::browser {

class TFormgene : public QWidget {
 public:
  explicit TFormgene(QWidget* parent = nullptr);
  platform::ImageControl* Image1;
};

}  // namespace ostrivane::browser
