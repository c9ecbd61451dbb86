#pragma once
// The dialogs interface as tests drive it: answers come from queues filled by
// the test, and every box and dialog shown is recorded in order.
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>

#include "platform/ui.h"

namespace ostrivane::testing {

class ScriptedUi : public platform::Ui {
 public:
  struct Shown {
    enum What { Message, Error, File, Colour, Font, Print, Folder } what;
    platform::MessageKind kind = platform::MessageKind::Ok;
    QString text;  // message text, or dialog title
  };

  ScriptedUi();   // installs itself
  ~ScriptedUi() override;  // restores the desktop implementation

  // Answers, used in order; when a queue is empty a message gets its first
  // button (OK or Yes) and a dialog is cancelled.
  std::deque<int> messageAnswers;
  std::deque<std::optional<QString>> fileAnswers;
  std::deque<std::optional<QStringList>> filesAnswers;  // several files at once
  std::deque<std::optional<quint32>> colourAnswers;
  std::deque<std::optional<QFont>> fontAnswers;
  std::deque<bool> printAnswers;
  std::deque<std::optional<QString>> folderAnswers;
  QSize screen{1024, 768};

  QList<Shown> shown;
  QList<platform::FileDialogRequest> fileRequests;
  int busyDepth = 0;
  int busyCount = 0;  // times the hourglass was turned on

  // Texts of the messages and error boxes shown, in order.
  QStringList messages() const;
  void clear();

  int message(platform::MessageKind kind, const QString& text) override;
  void errorBox(const QString& text) override;
  std::optional<QString> fileDialog(const platform::FileDialogRequest& request) override;
  std::optional<QStringList> filesDialog(const platform::FileDialogRequest& request) override;
  std::optional<quint32> colourDialog(quint32 initial) override;
  std::optional<QFont> fontDialog(const QFont& initial) override;
  bool printDialog(QPrinter& printer) override;
  std::optional<QString> folderDialog(const QString& title, const QString& initialFolder) override;
  void setBusy(bool busy) override;
  QSize screenSize() override { return screen; }
  int beeps = 0;
  void beep() override { ++beeps; }
};

}  // namespace ostrivane::testing
