#pragma once
// What a worker thread asks of the user (a message, a question, a dialog)
// must be shown by the GUI thread.  A worker installs this forwarder with
// setThreadUi(): each request is queued to the GUI thread, answered there by
// the installed interface, and the worker waits for the answer; the GUI
// thread never waits for the worker.
#include <memory>

#include "platform/ui.h"

class QObject;

namespace ostrivane::platform {

class GuiThreadUi : public Ui {
 public:
  GuiThreadUi();  // on the GUI thread
  ~GuiThreadUi() override;
  GuiThreadUi(const GuiThreadUi&) = delete;
  GuiThreadUi& operator=(const GuiThreadUi&) = delete;

  // For a GUI thread about to wait for the worker: a request not yet shown
  // and every later one return at once, shown to nobody (Cancel, nothing
  // chosen), so that the worker can end.
  void abandon();

  int message(MessageKind kind, const QString& text) override;
  void errorBox(const QString& text) override;
  std::optional<QString> fileDialog(const FileDialogRequest& request) override;
  std::optional<QStringList> filesDialog(const FileDialogRequest& request) override;
  std::optional<quint32> colourDialog(quint32 initial) override;
  std::optional<QFont> fontDialog(const QFont& initial) override;
  bool printDialog(QPrinter& printer) override;
  std::optional<QString> folderDialog(const QString& title, const QString& initialFolder) override;
  void setBusy(bool busy) override;
  QSize screenSize() override;
  void beep() override;

 private:
  template <class R, class F>
  R ask(R abandoned, F work);

  struct Channel;
  std::shared_ptr<Channel> channel_;
  std::unique_ptr<QObject> receiver_;  // lives on the GUI thread
};

}  // namespace ostrivane::platform
