#pragma once
// The borderless 640 x 480 picture window made at start-up; nothing shows it.
#include <QWidget>

class ImageControl;

class TFormgene : public QWidget {
 public:
  explicit TFormgene(QWidget* parent = nullptr);
  ImageControl* Image1;
};
