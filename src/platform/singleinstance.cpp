#include "platform/singleinstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace ostrivane::platform {

namespace {

QString socketName(const QString& folder, const QString& name) { return folder + "/" + name; }

constexpr char kClosing[] = "ostrivaneClosing";

}  // namespace

QString SingleInstance::runtimeFolder() {
  QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (dir.isEmpty()) dir = QDir::tempPath();
  QDir().mkpath(dir);
  return dir;
}

SingleInstance::SingleInstance(const QString& name, QObject* parent) : QObject(parent), name_(name) {}

SingleInstance::~SingleInstance() {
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
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::AbstractNamespaceOption);
  server_->listen(socketName(folder, name_));
  connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::answer);
  return true;
}

void SingleInstance::answer() {
  while (QLocalSocket* socket = server_->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [socket] {
      if (!socket->canReadLine()) return;
      const QByteArray line = socket->readLine().trimmed();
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
      socket->write(window ? "1\n" : "0\n");
      socket->flush();
    });
  }
}

QString SingleInstance::ask(const QByteArray& request) {
  QLocalSocket socket;
  socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
  socket.connectToServer(socketName(runtimeFolder(), name_));
  if (!socket.waitForConnected(2000)) return QString();
  socket.write(request + "\n");
  socket.flush();
  while (!socket.canReadLine())
    if (!socket.waitForReadyRead(3000)) return QString();
  return QString::fromUtf8(socket.readLine().trimmed());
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

// Its meta-object code goes with it, so that only a program that uses it links its Qt module.
#include "moc_singleinstance.cpp"
