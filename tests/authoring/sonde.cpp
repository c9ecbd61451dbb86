// Loaded into a real program by LD_PRELOAD when a test drives it: when
// OSTRIVANE_SONDE names a folder, the program answers on the local socket
// <folder>/<pid> with a description of its shown windows and their widgets
// (class, object name, text, place on the screen), so that the test can click
// and type on them through the window system like a user.  The program itself
// holds nothing of this.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace {

QJsonArray rectJson(const QRect& r) { return {r.x(), r.y(), r.width(), r.height()}; }

QRect globalRect(const QWidget* w, const QRect& local) {
  return QRect(w->mapToGlobal(local.topLeft()), local.size());
}

QString widgetText(const QWidget* w) {
  if (auto b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto e = qobject_cast<const QLineEdit*>(w)) return e->text();
  if (auto c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  if (auto s = qobject_cast<const QAbstractSpinBox*>(w)) return s->text();
  if (auto g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto t = qobject_cast<const QPlainTextEdit*>(w)) return t->toPlainText();
  if (auto t = qobject_cast<const QTextEdit*>(w)) return t->toPlainText();
  if (w->isWindow()) return w->windowTitle();
  return QString();
}

// The actions of a menu or menu bar with their places.
template <typename Bar>
QJsonArray actionsJson(const Bar* bar) {
  QJsonArray out;
  for (QAction* a : bar->actions()) {
    if (a->isSeparator() || !a->isVisible()) continue;
    const QRect r = bar->actionGeometry(a);
    if (r.isEmpty()) continue;
    out.append(QJsonObject{{"text", a->text()}, {"enabled", a->isEnabled()}, {"checked", a->isChecked()},
                           {"menu", a->menu() != nullptr}, {"rect", rectJson(globalRect(bar, r))}});
  }
  return out;
}

// The visible items of a view: list rows, or table cells.
QJsonArray itemsJson(const QAbstractItemView* v) {
  QJsonArray out;
  const QAbstractItemModel* m = v->model();
  if (!m) return out;
  const QRect port = v->viewport()->rect();
  const int rows = m->rowCount(v->rootIndex()), cols = m->columnCount(v->rootIndex());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const QModelIndex i = m->index(r, c, v->rootIndex());
      const QRect vr = v->visualRect(i);
      QJsonObject item{{"row", r}, {"column", c}, {"text", m->data(i).toString()}};
      if (!vr.isEmpty() && port.intersects(vr)) item["rect"] = rectJson(globalRect(v->viewport(), vr & port));
      out.append(item);
    }
  return out;
}

QJsonObject widgetJson(const QWidget* w) {
  QJsonObject o{{"class", QString::fromLatin1(w->metaObject()->className())},
                {"name", w->objectName()},
                {"text", widgetText(w)},
                {"rect", rectJson(globalRect(w, w->rect()))},
                {"enabled", w->isEnabled()},
                {"focus", w->hasFocus()}};
  if (auto b = qobject_cast<const QAbstractButton*>(w)) o["checked"] = b->isChecked();
  if (auto g = qobject_cast<const QGroupBox*>(w); g && g->isCheckable()) o["checked"] = g->isChecked();
  if (auto c = qobject_cast<const QComboBox*>(w)) {
    QJsonArray items;
    for (int i = 0; i < c->count(); ++i) items.append(c->itemText(i));
    o["items"] = items;
    o["current"] = c->currentIndex();
  }
  if (auto s = qobject_cast<const QSpinBox*>(w)) o["value"] = s->value();
  if (auto v = qobject_cast<const QAbstractItemView*>(w)) o["items"] = itemsJson(v);
  if (auto t = qobject_cast<const QTabBar*>(w)) {
    QJsonArray tabs;
    for (int i = 0; i < t->count(); ++i)
      tabs.append(QJsonObject{{"text", t->tabText(i)}, {"rect", rectJson(globalRect(t, t->tabRect(i)))}});
    o["items"] = tabs;
    o["current"] = t->currentIndex();
  }
  if (auto bar = qobject_cast<const QMenuBar*>(w)) o["items"] = actionsJson(bar);
  if (auto menu = qobject_cast<const QMenu*>(w)) o["items"] = actionsJson(menu);
  return o;
}

void collect(const QWidget* w, QJsonArray& out) {
  for (const QObject* child : w->children()) {
    auto cw = qobject_cast<const QWidget*>(child);
    if (!cw || cw->isWindow() || !cw->isVisible()) continue;
    out.append(widgetJson(cw));
    collect(cw, out);
  }
}

QByteArray describe() {
  QJsonArray windows;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    QJsonObject o = widgetJson(top);
    o["title"] = top->windowTitle();
    o["modal"] = top->isModal();
    o["active"] = top->isActiveWindow();
    o["window"] = QString::number(top->winId());
    QJsonArray widgets;
    collect(top, widgets);
    o["widgets"] = widgets;
    windows.append(o);
  }
  QJsonObject app{{"program", QCoreApplication::applicationFilePath()},
                  {"pid", QCoreApplication::applicationPid()},
                  {"windows", windows}};
  return QJsonDocument(app).toJson(QJsonDocument::Compact);
}

void listen() {
  const QString folder = qEnvironmentVariable("OSTRIVANE_SONDE");
  if (folder.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  auto server = new QLocalServer(QCoreApplication::instance());
  const QString path = QDir(folder).filePath(QString::number(QCoreApplication::applicationPid()));
  QLocalServer::removeServer(path);
  if (!server->listen(path)) return;
  QObject::connect(server, &QLocalServer::newConnection, server, [server] {
    while (QLocalSocket* s = server->nextPendingConnection()) {
      QObject::connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
      QObject::connect(s, &QLocalSocket::readyRead, s, [s] {
        if (!s->canReadLine()) return;
        s->readAll();
        s->write(describe());
        s->write("\n");
        s->flush();
        s->disconnectFromServer();
      });
    }
  });
  // The program's name beside its socket, for the test to find a program
  // that another one started.
  QFile name(path + ".program");
  if (name.open(QIODevice::WriteOnly)) name.write(QCoreApplication::applicationFilePath().toUtf8());
}

// Runs when the program makes its application object; the server starts
// once its event loop turns.
void start() { QMetaObject::invokeMethod(QCoreApplication::instance(), [] { listen(); }, Qt::QueuedConnection); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
