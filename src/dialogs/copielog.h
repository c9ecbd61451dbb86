#pragma once
// The third export dialog: runs the export with its status line and
// progress bar; Cancel stops the media pass at the next page.
#include "dialogs/dialoguebase.h"
#include "media/export.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace ostrivane::dialogs {

class TFCopyLog : public DialogueBase, private media::SuiviExport {
  Q_OBJECT
 public:
  explicit TFCopyLog(media::Exportation& exportation, QWidget* owner = nullptr);

  QLabel* Label1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* StartBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

  void FormActivate() override;
  void StartBtnClick();
  void CancelBtnClick();

 protected:
  void ouvreAide() override { exportation_.aide(); }
  void annule() override;

 private:
  void status(const QString& text) override;
  void progress(int value, int maximum) override;
  void pending() override;

  media::Exportation& exportation_;
  bool running_ = false;
};

}  // namespace ostrivane::dialogs
