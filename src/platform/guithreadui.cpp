#include "platform/guithreadui.h"

#include <QObject>
#include <QThread>
#include <condition_variable>
#include <mutex>

namespace ostrivane::platform {

struct GuiThreadUi::Channel {
  std::mutex mutex;
  std::condition_variable answered;
  bool abandoned = false;
};

GuiThreadUi::GuiThreadUi() : channel_(std::make_shared<Channel>()), receiver_(std::make_unique<QObject>()) {}

GuiThreadUi::~GuiThreadUi() { abandon(); }

void GuiThreadUi::abandon() {
  {
    std::lock_guard lock(channel_->mutex);
    channel_->abandoned = true;
  }
  channel_->answered.notify_all();
}

// work(ui) runs on the GUI thread with the interface installed there and
// holds copies of the request's arguments.  Once abandoned, a request not yet
// begun is never shown; one being answered is waited for, since it may use
// what the worker lent it (the printer).
template <class R, class F>
R GuiThreadUi::ask(R abandoned, F work) {
  if (QThread::currentThread() == receiver_->thread()) return work(ui());
  struct Answer {
    bool begun = false;
    std::optional<R> value;
  };
  auto answer = std::make_shared<Answer>();
  {
    std::lock_guard lock(channel_->mutex);
    if (channel_->abandoned) return abandoned;
  }
  QMetaObject::invokeMethod(
      receiver_.get(),
      [channel = channel_, answer, work = std::move(work)]() mutable {
        {
          std::lock_guard lock(channel->mutex);
          if (channel->abandoned) return;
          answer->begun = true;
        }
        R value = work(ui());
        {
          std::lock_guard lock(channel->mutex);
          answer->value = std::move(value);
        }
        channel->answered.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock lock(channel_->mutex);
  channel_->answered.wait(lock, [&] { return answer->value || (channel_->abandoned && !answer->begun); });
  return answer->value ? std::move(*answer->value) : abandoned;
}

int GuiThreadUi::message(MessageKind kind, const QString& text) {
  return ask(ModalResult::Cancel, [kind, text](Ui& u) { return u.message(kind, text); });
}

void GuiThreadUi::errorBox(const QString& text) {
  ask(false, [text](Ui& u) { return u.errorBox(text), true; });
}

std::optional<QString> GuiThreadUi::fileDialog(const FileDialogRequest& request) {
  return ask(std::optional<QString>(), [request](Ui& u) { return u.fileDialog(request); });
}

std::optional<QStringList> GuiThreadUi::filesDialog(const FileDialogRequest& request) {
  return ask(std::optional<QStringList>(), [request](Ui& u) { return u.filesDialog(request); });
}

std::optional<quint32> GuiThreadUi::colourDialog(quint32 initial) {
  return ask(std::optional<quint32>(), [initial](Ui& u) { return u.colourDialog(initial); });
}

std::optional<QFont> GuiThreadUi::fontDialog(const QFont& initial) {
  return ask(std::optional<QFont>(), [initial](Ui& u) { return u.fontDialog(initial); });
}

// The printer belongs to the worker, which waits while the dialog sets it up.
bool GuiThreadUi::printDialog(QPrinter& printer) {
  return ask(false, [p = &printer](Ui& u) { return u.printDialog(*p); });
}

std::optional<QString> GuiThreadUi::folderDialog(const QString& title, const QString& initialFolder) {
  return ask(std::optional<QString>(),
             [title, initialFolder](Ui& u) { return u.folderDialog(title, initialFolder); });
}

void GuiThreadUi::setBusy(bool busy) {
  ask(false, [busy](Ui& u) { return u.setBusy(busy), true; });
}

QSize GuiThreadUi::screenSize() {
  return ask(QSize(), [](Ui& u) { return u.screenSize(); });
}

void GuiThreadUi::beep() {
  ask(false, [](Ui& u) { return u.beep(), true; });
}

}  // namespace ostrivane::platform
