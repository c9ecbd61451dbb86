#pragma once
// Everything the programs show modally outside their own forms goes through
// one interface: the three message boxes, the application's error box, the
// common dialogs (file, colour, font, print, folder), the hourglass cursor and
// the screen size.  The desktop implementation shows real windows; tests
// install ScriptedUi, which answers from a script and records what was shown.
#include <QFont>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <variant>

class QPrinter;

enum class MessageKind { Ok, YesNoCancel, OkCancel };

// Modal results, as the forms return them.
namespace ModalResult {
constexpr int None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7;
}

struct FileDialogRequest {
  enum Mode { Open, Save } mode = Open;
  QString title;
  QString initialFolder;  // Windows form
  QString fileName;
  QString filter;         // Windows filter: "Pictures|*.jpg;*.bmp|All|*.*"
  int filterIndex = 1;
  QString defaultExtension;
};

class Ui {
 public:
  virtual ~Ui() = default;
  // Shows text in a new box of the kind and returns its modal result.
  virtual int message(MessageKind kind, const QString& text) = 0;
  // The application's error box for a failure that abandoned an operation.
  virtual void errorBox(const QString& text) = 0;
  // The chosen file in Windows form, or nothing on Cancel.
  virtual std::optional<QString> fileDialog(const FileDialogRequest& request) = 0;
  // Colours are Windows RGB values (red in the lowest byte).
  virtual std::optional<quint32> colourDialog(quint32 initial) = 0;
  virtual std::optional<QFont> fontDialog(const QFont& initial) = 0;
  // Lets the user set up the printer; false on Cancel.
  virtual bool printDialog(QPrinter& printer) = 0;
  virtual std::optional<QString> folderDialog(const QString& title, const QString& initialFolder) = 0;
  // Hourglass cursor on and off (nested calls count).
  virtual void setBusy(bool busy) = 0;
  virtual QSize screenSize() = 0;
  // The system's warning sound.
  virtual void beep();
};

Ui& ui();
// Installs the implementation used from now on (not owned); nullptr restores the desktop one.
void setUi(Ui* implementation);

// How the desktop implementation shows a message box.  The model installs its
// own forms; without them a plain box captioned "Warning" is shown.
using MessagePresenter = std::function<int(MessageKind, const QString&)>;
void setMessagePresenter(MessagePresenter presenter);

// Hourglass for the lifetime of the object.
class BusyCursor {
 public:
  BusyCursor() { ui().setBusy(true); }
  ~BusyCursor() { ui().setBusy(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

// The test stand-in: answers come from queues filled by the test, and every
// box and dialog shown is recorded in order.
class ScriptedUi : public Ui {
 public:
  struct Shown {
    enum What { Message, Error, File, Colour, Font, Print, Folder } what;
    MessageKind kind = MessageKind::Ok;
    QString text;  // message text, or dialog title
  };

  ScriptedUi();   // installs itself
  ~ScriptedUi() override;  // restores the desktop implementation

  // Answers, used in order; when a queue is empty a message gets its first
  // button (OK or Yes) and a dialog is cancelled.
  std::deque<int> messageAnswers;
  std::deque<std::optional<QString>> fileAnswers;
  std::deque<std::optional<quint32>> colourAnswers;
  std::deque<std::optional<QFont>> fontAnswers;
  std::deque<bool> printAnswers;
  std::deque<std::optional<QString>> folderAnswers;
  QSize screen{1024, 768};

  QList<Shown> shown;
  QList<FileDialogRequest> fileRequests;
  int busyDepth = 0;
  int busyCount = 0;  // times the hourglass was turned on

  // Texts of the messages and error boxes shown, in order.
  QStringList messages() const;
  void clear();

  int message(MessageKind kind, const QString& text) override;
  void errorBox(const QString& text) override;
  std::optional<QString> fileDialog(const FileDialogRequest& request) override;
  std::optional<quint32> colourDialog(quint32 initial) override;
  std::optional<QFont> fontDialog(const QFont& initial) override;
  bool printDialog(QPrinter& printer) override;
  std::optional<QString> folderDialog(const QString& title, const QString& initialFolder) override;
  void setBusy(bool busy) override;
  QSize screenSize() override { return screen; }
  int beeps = 0;
  void beep() override { ++beeps; }
};
