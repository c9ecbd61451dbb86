#include "browser/splashwindow.h"

#include "platform/imagecontrol.h"

TFormgene::TFormgene(QWidget* parent) : QWidget(parent, Qt::FramelessWindowHint) {
  resize(640, 480);
  Image1 = new ImageControl(this);
  Image1->setGeometry(0, 0, 640, 480);
}
