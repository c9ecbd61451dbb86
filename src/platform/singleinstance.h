#pragma once
// One running copy per user session, shared by programs that use the same
// name (the editor and the player both use "DDLFirstIntance").  A lock on a
// file in the runtime folder stands for the named mutex; the first copy also
// listens on a local socket through which a later copy asks it whether it
// has a window of a given title and tells it to show that window.
#include <QObject>
#include <QString>
#include <memory>

class QSocketNotifier;
class QWidget;

namespace ostrivane::platform {

class SingleInstance : public QObject {
  Q_OBJECT
 public:
  explicit SingleInstance(const QString& name, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when no other copy holds the name; the lock is then kept for the
  // life of this object and the socket is listened on.
  bool acquire();
  bool held() const { return held_; }

  // From a later copy: does the first copy have a top-level window titled
  // caption?  False when the first copy cannot be reached.
  bool firstHasWindow(const QString& caption);
  // From a later copy: show that window normally when minimised, else raise it.
  bool raiseFirstWindow(const QString& caption);

  // Where the lock file and socket live (the runtime folder).
  static QString runtimeFolder();

 private:
  QString ask(const QByteArray& request);
  void answer();

  QString name_;
  int lockFd_ = -1;
  int serverFd_ = -1;
  QSocketNotifier* listener_ = nullptr;
  bool held_ = false;
};

// The shown top-level widget of this process whose title is caption, or
// nullptr.  A hidden window, or one marked as closing, is no copy's window:
// it must not keep a later start from running.
QWidget* findTopLevelWindow(const QString& caption);
// Marks a window whose close-down has begun (the player shows its closing
// picture for a while): the search above passes over it.
void markWindowClosing(QWidget& window);

}  // namespace ostrivane::platform
