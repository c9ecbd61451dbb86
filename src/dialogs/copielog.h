#pragma once
// The third export dialog: runs the export with its status line and
// progress bar; Cancel stops the media pass at the next page.  The run works
// on a thread of its own while the window keeps answering.
#include <atomic>
#include <thread>

#include "dialogs/dialoguebase.h"
#include "media/export.h"
#include "platform/guithreadui.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace ostrivane::dialogs {

class TFCopyLog : public DialogueBase, private media::SuiviExport {
  Q_OBJECT
 public:
  explicit TFCopyLog(media::Exportation& exportation, QWidget* owner = nullptr);
  // A run still going is stopped as Cancel stops it and waited for.
  ~TFCopyLog() override;

  QLabel* Label1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* StartBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

  void FormActivate() override;
  void StartBtnClick();
  void CancelBtnClick();

 signals:
  // The run's thread has ended and the dialog has closed, or stayed open after an error.
  void runEnded();

 protected:
  void ouvreAide() override { exportation_.aide(); }
  void annule() override;

 private:
  void status(const QString& text) override;
  void progress(int value, int maximum) override;
  void pending() override;
  void endRun(bool finished);

  media::Exportation& exportation_;
  bool running_ = false;
  std::atomic<bool> cancel_ = false;  // asked on the GUI thread, seen by the run at pending()
  platform::GuiThreadUi runUi_;       // what the run asks of the user, put to the GUI thread
  std::thread run_;
};

}  // namespace ostrivane::dialogs
