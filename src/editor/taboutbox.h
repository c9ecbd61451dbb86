#pragma once
// The about box: the product's name, version and rights, its picture from
// the program folder, and a link to the help pages' contents.
#include "dialogs/dialoguebase.h"

class QFrame;
class QLabel;
class QPushButton;

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::platform {
class ImageControl;
}  // namespace ostrivane::platform

namespace ostrivane::editor {

class TAboutBox : public dialogs::DialogueBase {
  Q_OBJECT
 public:
  explicit TAboutBox(model::EtatEditeur& etat, QWidget* owner = nullptr);

  QFrame* Panel1 = nullptr;
  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Copyright = nullptr;
  QLabel* Comments = nullptr;
  QLabel* Label1 = nullptr;
  platform::ImageControl* Image1 = nullptr;  // apropos.png, stretched, transparent
  QLabel* Label2 = nullptr;                  // the link
  QPushButton* OKButton = nullptr;

  void Label2Click();
  // The picture, at the first show only.
  void FormActivate() override { loadPicture(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void loadPicture();
  model::EtatEditeur& etat_;
};

// The Help menu's link item: the help pages' contents in the default browser.
void NotresiteWeb1Click(const model::EtatEditeur& etat);

}  // namespace ostrivane::editor
