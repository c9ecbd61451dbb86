#pragma once
// The first export dialog: the folder that receives the presentation, with
// its sub-dialog that makes a new folder there.
#include "dialogs/dialoguebase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ostrivane::media {
class Exportation;
}  // namespace ostrivane::media

namespace ostrivane::dialogs {

class TFCreerLog : public DialogueBase {
  Q_OBJECT
 public:
  explicit TFCreerLog(media::Exportation& exportation, QWidget* owner = nullptr);

  // A folder list bound to a drive box: ".." and the sub-folders of the current one.
  QComboBox* DriveComboBox1 = nullptr;
  QLabel* DirLabel = nullptr;
  QListWidget* DirectoryListBox1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* CreateBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

  QString directory() const { return directory_; }
  void setDirectory(const QString& folder);

  void OKBtnClick();
  void CancelBtnClick();
  void CreateBtnClick();

 protected:
  void ouvreAide() override;

 private:
  void enter(const QString& entry);
  media::Exportation& exportation_;
  QString directory_;
};

class TFDir : public DialogueBase {
  Q_OBJECT
 public:
  explicit TFDir(media::Exportation& exportation, QWidget* owner = nullptr);
  QLineEdit* Edit1 = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  void OKBtnClick();

 private:
  media::Exportation& exportation_;
};

}  // namespace ostrivane::dialogs
