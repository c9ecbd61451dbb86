#include "platform/singleinstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QWidget>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace ostrivane::platform {

namespace {

constexpr char kClosing[] = "ostrivaneClosing";

// The socket's address in the abstract name space: nothing on disk to go
// stale, and gone with its process.  False when the name does not fit.
bool socketAddress(const QString& folder, const QString& name, sockaddr_un& address, socklen_t& length) {
  const QByteArray bytes = QFile::encodeName(folder + "/" + name);
  std::memset(&address, 0, sizeof address);
  address.sun_family = AF_UNIX;
  if (bytes.size() + 1 > qsizetype(sizeof address.sun_path)) return false;
  std::memcpy(address.sun_path + 1, bytes.constData(), size_t(bytes.size()));
  length = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(bytes.size()));
  return true;
}

// Waits for fd to be ready for events; false when the time is up or it failed.
bool waitReady(int fd, short events, int timeoutMs) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = ::poll(&p, 1, timeoutMs);
    if (n < 0 && errno == EINTR) continue;
    return n > 0 && (p.revents & (events | POLLHUP)) != 0;
  }
}

void writeAllBytes(int fd, const QByteArray& bytes) {
  for (qsizetype done = 0; done < bytes.size();) {
    const ssize_t n = ::send(fd, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN && waitReady(fd, POLLOUT, 1000)) continue;
    if (n <= 0) return;
    done += n;
  }
}

// One later copy's question, answered once its line is in.
class Question : public QObject {
 public:
  explicit Question(int fd, QObject* parent)
      : QObject(parent), fd_(fd), notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, this)) {
    connect(notifier_, &QSocketNotifier::activated, this, &Question::readable);
  }
  ~Question() override {
    delete notifier_;  // before its socket goes
    ::close(fd_);
  }

 private:
  void readable() {
    char buffer[512];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (n <= 0 || line_.size() > 64 * 1024) {
      finish();
      return;
    }
    line_.append(buffer, n);
    const qsizetype end = line_.indexOf('\n');
    if (end < 0) return;
    const QByteArray line = line_.left(end).trimmed();
    const int blank = line.indexOf(' ');
    const QByteArray verb = line.left(blank);
    const QString caption = blank < 0 ? QString() : QString::fromUtf8(line.mid(blank + 1));
    QWidget* window = findTopLevelWindow(caption);
    if (verb == "RAISE" && window) {
      if (window->isMinimized()) window->showNormal();
      else {
        window->show();
        window->raise();
        window->activateWindow();
      }
    }
    writeAllBytes(fd_, window ? "1\n" : "0\n");
    finish();
  }
  void finish() {
    notifier_->setEnabled(false);
    deleteLater();
  }

  int fd_;
  QSocketNotifier* notifier_;
  QByteArray line_;
};

}  // namespace

QString SingleInstance::runtimeFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  QDir().mkpath(dir);
  return dir;
}

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), name_(name) {}

SingleInstance::~SingleInstance() {
  delete listener_;
  if (serverFd_ >= 0) ::close(serverFd_);
  if (lockFd_ >= 0) ::close(lockFd_);
}

bool SingleInstance::acquire() {
  if (held_) return true;
  const QString folder = runtimeFolder();
  // A lock the kernel holds for the open file: it goes with the process,
  // killed or not, so no lock is ever stale, and taking it writes nothing to disk.
  const QByteArray path = QFile::encodeName(folder + "/" + name_ + ".lock");
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  lockFd_ = fd;
  held_ = true;
  // A plain local socket, watched by the event loop: no network module for one line of talk.
  sockaddr_un address;
  socklen_t length = 0;
  if (!socketAddress(folder, name_, address, length)) return true;
  serverFd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (serverFd_ < 0) return true;
  if (::bind(serverFd_, reinterpret_cast<const sockaddr*>(&address), length) != 0 || ::listen(serverFd_, 8) != 0) {
    ::close(serverFd_);
    serverFd_ = -1;
    return true;
  }
  listener_ = new QSocketNotifier(serverFd_, QSocketNotifier::Read, this);
  connect(listener_, &QSocketNotifier::activated, this, &SingleInstance::answer);
  return true;
}

void SingleInstance::answer() {
  for (;;) {
    const int fd = ::accept4(serverFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;
    }
    new Question(fd, this);
  }
}

QString SingleInstance::ask(const QByteArray& request) {
  sockaddr_un address;
  socklen_t length = 0;
  if (!socketAddress(runtimeFolder(), name_, address, length)) return QString();
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return QString();
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
    if (errno != EINPROGRESS && errno != EAGAIN) return QString();
    if (!waitReady(fd, POLLOUT, 2000)) return QString();
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return QString();
  }
  writeAllBytes(fd, request + "\n");
  QByteArray reply;
  while (!reply.contains('\n')) {
    if (!waitReady(fd, POLLIN, 3000)) return QString();
    char buffer[64];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return QString();
    reply.append(buffer, n);
  }
  return QString::fromUtf8(reply.left(reply.indexOf('\n')).trimmed());
}

bool SingleInstance::firstHasWindow(const QString& caption) { return ask("QUERY " + caption.toUtf8()) == "1"; }

bool SingleInstance::raiseFirstWindow(const QString& caption) { return ask("RAISE " + caption.toUtf8()) == "1"; }

QWidget* findTopLevelWindow(const QString& caption) {
  if (caption.isEmpty()) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isWindow() && w->windowTitle() == caption && w->isVisible() && !w->property(kClosing).toBool()) return w;
  return nullptr;
}

void markWindowClosing(QWidget& window) { window.setProperty(kClosing, true); }

}  // namespace ostrivane::platform

// Its meta-object code goes with it.
#include "moc_singleinstance.cpp"
