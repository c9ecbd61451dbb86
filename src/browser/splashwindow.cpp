#include "browser/splashwindow.h"

#include "platform/imagecontrol.h"

namespace ostrivane::browser {

using namespace ostrivane::platform;

TFormgene::TFormgene(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
  resize(640, 480);
  Image1 = new ImageControl(this);
  Image1->setGeometry(0, 0, 640, 480);
}

}  // namespace ostrivane::browser
