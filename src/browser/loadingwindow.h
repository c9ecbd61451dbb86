#pragma once
// The loading window shown, not modally, while thumbnails are made: a
// progress bar and "Cancel", which asks the thumbnail loop to stop.
#include <QWidget>

class QProgressBar;
class QPushButton;

namespace ostrivane::browser {

struct EtatNavigateur;

class TForm2 : public QWidget {
 public:
  explicit TForm2(EtatNavigateur& etat, QWidget* parent = nullptr);

  QProgressBar* ProgressBar1;
  QPushButton* Button1;  // "Cancel"

  void Button1Click();

 private:
  EtatNavigateur& etat_;
};

}  // namespace ostrivane::browser
