#pragma once
// The second export dialog: the presentation's title and the names of its
// four media sub-folders.
#include "dialogs/dialoguebase.h"

class QLineEdit;
class QPushButton;

namespace ostrivane::media {
class Exportation;
}  // namespace ostrivane::media

namespace ostrivane::dialogs {

class TFCreation : public DialogueBase {
  Q_OBJECT
 public:
  explicit TFCreation(media::Exportation& exportation, QWidget* owner = nullptr);

  QLineEdit* Edit1 = nullptr;  // title
  QLineEdit* Edit2 = nullptr;  // video
  QLineEdit* Edit3 = nullptr;  // sound
  QLineEdit* Edit4 = nullptr;  // images
  QLineEdit* Edit5 = nullptr;  // text
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

  void FormActivate() override;
  void OKBtnClick();

 protected:
  void ouvreAide() override;

 private:
  media::Exportation& exportation_;
};

}  // namespace ostrivane::dialogs
