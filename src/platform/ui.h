#pragma once
// Everything the programs show modally outside their own forms goes through
// one interface: the three message boxes, the application's error box, the
// common dialogs (file, colour, font, print, folder), the hourglass cursor and
// the screen size.  The desktop implementation shows real windows; tests
// install a stand-in that answers from a script and records what was shown.
#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

class QPrinter;

namespace ostrivane::platform {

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
  // Open only: several existing files chosen at once, in the order the dialog returns them; nothing on Cancel.
  virtual std::optional<QStringList> filesDialog(const FileDialogRequest& request) = 0;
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
// The implementation the calling thread alone sees, over the installed one
// (not owned); nullptr ends it.  A worker thread's forwarder to the GUI thread.
void setThreadUi(Ui* implementation);

// Hourglass for the lifetime of the object.
class BusyCursor {
 public:
  BusyCursor() { ui().setBusy(true); }
  ~BusyCursor() { ui().setBusy(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace ostrivane::platform
