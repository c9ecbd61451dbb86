#include "authoring/pilote.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalSocket>
#include <QThread>
#include <climits>

namespace ostrivane::testing {

namespace {

QRect rectOf(const QJsonValue& v) {
  const QJsonArray a = v.toArray();
  return a.size() == 4 ? QRect(a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()) : QRect();
}

bool classMatches(const QString& actual, const QString& wanted) {
  return wanted.isEmpty() || actual == wanted || actual.endsWith(QStringLiteral("::") + wanted);
}

bool matches(const QJsonObject& o, const QString& title, const Critere& c) {
  if (!c.fenetre.isEmpty() && sansRaccourci(title) != sansRaccourci(c.fenetre)) return false;
  if (!classMatches(o["class"].toString(), c.classe)) return false;
  if (!c.nom.isEmpty() && o["name"].toString() != c.nom) return false;
  if (!c.texte.isEmpty() && sansRaccourci(o["text"].toString()) != sansRaccourci(c.texte)) return false;
  return true;
}

}  // namespace

QString sansRaccourci(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text.trimmed();
}

QString dossierConstruit() { return QStringLiteral(PROGRAM_DIR); }

bool dossierProgrammeNeuf(const QString& dest) {
  const QDir bin(QStringLiteral(PROGRAM_DIR));
  std::function<bool(const QString&, const QString&)> copy = [&](const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    for (const QFileInfo& f : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
      const QString target = to + '/' + f.fileName();
      if (f.isDir() ? !copy(f.filePath(), target) : !QFile::copy(f.filePath(), target)) return false;
    }
    return true;
  };
  if (!QDir().mkpath(dest + "/base")) return false;
  for (const QFileInfo& f : bin.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString n = f.fileName();
    if (n == "base" || n == "exemples" || n.startsWith("bench_") || n == "ostrivane.ini") continue;
    if (f.isDir() ? !copy(f.filePath(), dest + '/' + n) : !QFile::copy(f.filePath(), dest + '/' + n)) return false;
  }
  return QFile::copy(QStringLiteral(SOURCE_DIR) + "/data/stage/ostrivane.ini", dest + "/ostrivane.ini");
}

QRect Widget::rect() const { return rectOf(json["rect"]); }
QJsonArray Widget::items() const { return json["items"].toArray(); }

QRect Widget::itemRect(const QString& text) const {
  for (const QJsonValue& v : items()) {
    const QJsonObject item = v.isObject() ? v.toObject() : QJsonObject();
    if (sansRaccourci(item["text"].toString()) == sansRaccourci(text) && item.contains("rect")) return rectOf(item["rect"]);
  }
  return QRect();
}

QRect Widget::cellRect(int row, int column) const {
  for (const QJsonValue& v : items()) {
    const QJsonObject item = v.toObject();
    if (item["row"].toInt() == row && item["column"].toInt() == column) return rectOf(item["rect"]);
  }
  return QRect();
}

QString Widget::cellText(int row, int column) const {
  for (const QJsonValue& v : items()) {
    const QJsonObject item = v.toObject();
    if (item["row"].toInt() == row && item["column"].toInt() == column) return item["text"].toString();
  }
  return QString();
}

Pilote::Pilote(const QString& tmp) : tmp_(tmp) {
  sonde_ = tmp + "/sonde";
  runtime_ = tmp + "/run";
  shots_ = qEnvironmentVariableIsSet("OSTRIVANE_SHOTS") ? qEnvironmentVariable("OSTRIVANE_SHOTS") : tmp + "/shots";
  for (const QString& d : {sonde_, runtime_, shots_, tmp + "/data", tmp + "/config"}) QDir().mkpath(d);
  QFile::setPermissions(runtime_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  ready_ = display_.start();
}

Pilote::~Pilote() {
  for (QProcess* p : started_) {
    if (p->state() != QProcess::NotRunning) {
      p->kill();
      p->waitForFinished(5000);
    }
    delete p;
  }
}

QProcessEnvironment Pilote::environment() const {
  QProcessEnvironment env = display_.programEnvironment(runtime_);
  env.insert("OSTRIVANE_DRIVES", drives_);
  env.insert("LD_PRELOAD", QStringLiteral(SONDE_LIBRARY));
  env.insert("OSTRIVANE_SONDE", sonde_);
  env.insert("XDG_DATA_HOME", tmp_ + "/data");
  env.insert("XDG_CONFIG_HOME", tmp_ + "/config");
  return env;
}

QProcess* Pilote::start(const QString& program, const QStringList& args, const QString& workingFolder) {
  auto p = new QProcess;
  p->setProcessEnvironment(environment());
  p->setProcessChannelMode(QProcess::ForwardedChannels);
  if (!workingFolder.isEmpty()) p->setWorkingDirectory(workingFolder);
  p->start(program, args);
  p->waitForStarted(10000);
  started_.append(p);
  return p;
}

qint64 Pilote::pid(const QString& programName, int timeoutMs) const {
  QElapsedTimer t;
  t.start();
  do {
    qint64 best = 0;
    QDateTime newest;
    for (const QFileInfo& f : QDir(sonde_).entryInfoList({"*.program"}, QDir::Files)) {
      QFile file(f.filePath());
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QString program = QString::fromUtf8(file.readAll());
      const qint64 id = f.completeBaseName().toLongLong();
      if (!program.endsWith('/' + programName) || !QFileInfo::exists(QStringLiteral("/proc/%1").arg(id))) continue;
      if (!best || f.lastModified() > newest) {
        best = id;
        newest = f.lastModified();
      }
    }
    if (best) return best;
    QThread::msleep(100);
  } while (t.elapsed() < timeoutMs);
  return 0;
}

QJsonObject Pilote::describe(qint64 pid) const {
  QLocalSocket s;
  s.connectToServer(QStringLiteral("%1/%2").arg(sonde_).arg(pid));
  if (!s.waitForConnected(3000)) return {};
  s.write("describe\n");
  s.flush();
  QByteArray answer;
  QElapsedTimer t;
  t.start();
  while (!answer.endsWith('\n') && t.elapsed() < 10000) {
    if (s.bytesAvailable() || s.waitForReadyRead(200)) answer += s.readAll();
    else if (s.state() != QLocalSocket::ConnectedState) break;
  }
  answer += s.readAll();
  return QJsonDocument::fromJson(answer).object();
}

QList<Widget> Pilote::windows(qint64 pid) const {
  QList<Widget> out;
  for (const QJsonValue& v : describe(pid)["windows"].toArray()) {
    const QJsonObject o = v.toObject();
    out.append(Widget{o, o["title"].toString()});
  }
  return out;
}

Widget Pilote::find(qint64 pid, const Critere& c) const {
  int seen = 0;
  for (const QJsonValue& v : describe(pid)["windows"].toArray()) {
    const QJsonObject window = v.toObject();
    const QString title = window["title"].toString();
    if (matches(window, title, c) && seen++ == c.rang) return Widget{window, title};
    for (const QJsonValue& w : window["widgets"].toArray())
      if (matches(w.toObject(), title, c) && seen++ == c.rang) return Widget{w.toObject(), title};
  }
  return Widget{};
}

Widget Pilote::wait(qint64 pid, const Critere& c, int timeoutMs) const {
  QElapsedTimer t;
  t.start();
  do {
    Widget w = find(pid, c);
    if (w.valid()) return w;
    QThread::msleep(100);
  } while (t.elapsed() < timeoutMs);
  return Widget{};
}

bool Pilote::waitGone(qint64 pid, const Critere& c, int timeoutMs) const {
  QElapsedTimer t;
  t.start();
  do {
    if (!find(pid, c).valid()) return true;
    QThread::msleep(100);
  } while (t.elapsed() < timeoutMs);
  return false;
}

Widget Pilote::beside(qint64 pid, const Critere& label, const QString& classe) const {
  const Widget l = wait(pid, label, 5000);
  if (!l.valid()) return Widget{};
  const QRect lr = l.rect();
  Widget right, below;
  int rightGap = INT_MAX, belowGap = INT_MAX;
  for (const Widget& window : windows(pid)) {
    if (window.window != l.window) continue;
    for (const QJsonValue& v : window.json["widgets"].toArray()) {
      const Widget w{v.toObject(), window.window};
      if (!classMatches(w.cls(), classe)) continue;
      const QRect r = w.rect();
      const bool sameLine = r.top() < lr.bottom() && r.bottom() > lr.top();
      if (sameLine && r.left() >= lr.right() - 2 && r.left() - lr.right() < rightGap) {
        rightGap = r.left() - lr.right();
        right = w;
      } else if (r.top() >= lr.bottom() - 2 && r.right() > lr.left() && r.top() - lr.bottom() < belowGap) {
        belowGap = r.top() - lr.bottom();
        below = w;
      }
    }
  }
  return right.valid() ? right : below;
}

bool Pilote::waitUntil(qint64 pid, const std::function<bool(const QJsonObject&)>& pass, int timeoutMs) const {
  QElapsedTimer t;
  t.start();
  do {
    if (pass(describe(pid))) return true;
    QThread::msleep(100);
  } while (t.elapsed() < timeoutMs);
  return false;
}

void Pilote::click(const QPoint& global, int button, int count) const {
  display_.xdotool({"mousemove", "--sync", QString::number(global.x()), QString::number(global.y())});
  QThread::msleep(50);
  display_.xdotool({"click", "--repeat", QString::number(count), "--delay", "60", QString::number(button)});
  QThread::msleep(150);
}

void Pilote::click(const Widget& w, int button, int count) const {
  const bool box = w.cls() == QLatin1String("QRadioButton") || w.cls() == QLatin1String("QCheckBox");
  click(box ? QPoint(w.rect().left() + 8, w.centre().y()) : w.centre(), button, count);
}

void Pilote::drag(const QPoint& from, const QPoint& to) const {
  display_.xdotool({"mousemove", "--sync", QString::number(from.x()), QString::number(from.y())});
  display_.xdotool({"mousedown", "1"});
  constexpr int steps = 8;
  for (int i = 1; i <= steps; ++i) {
    const QPoint p = from + (to - from) * i / steps;
    display_.xdotool({"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())});
    QThread::msleep(30);
  }
  display_.xdotool({"mouseup", "1"});
  QThread::msleep(150);
}

void Pilote::key(const QString& keys) const {
  QStringList args{"key", "--delay", "40"};
  args += keys.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  display_.xdotool(args);
  QThread::msleep(150);
}

void Pilote::type(const QString& text) const {
  display_.xdotool({"type", "--delay", "20", text});
  QThread::msleep(100);
}

void Pilote::fill(const Widget& edit, const QString& text) const {
  click(edit);
  key("ctrl+a");
  if (text.isEmpty()) key("BackSpace");
  else type(text);
}

bool Pilote::choose(qint64 pid, const Widget& combo, const QString& text) const {
  const QJsonArray items = combo.items();
  int index = -1;
  for (int i = 0; i < items.size(); ++i)
    if (sansRaccourci(items[i].toString()) == sansRaccourci(text)) index = i;
  if (index < 0) return false;
  click(combo);
  Widget list = wait(pid, Critere{.classe = QStringLiteral("QComboBoxListView")}, 5000);
  // A click on the list as it opens is taken for the end of the click that opened it.
  QThread::msleep(400);
  if (list.valid()) list = wait(pid, Critere{.classe = QStringLiteral("QComboBoxListView")}, 5000);
  const QRect r = list.valid() ? list.itemRect(items[index].toString()) : QRect();
  if (!r.isEmpty()) {
    click(r.center());
    return true;
  }
  // Not shown in the list as it opened: walk to it with the keys.
  key("Home");
  for (int i = 0; i < index; ++i) key("Down");
  key("Return");
  return true;
}

bool Pilote::menu(qint64 pid, const QString& fenetre, const QStringList& path) const {
  if (path.isEmpty()) return false;
  const Widget bar = wait(pid, Critere{.fenetre = fenetre, .classe = QStringLiteral("QMenuBar")}, 5000);
  const QRect first = bar.valid() ? bar.itemRect(path.first()) : QRect();
  if (first.isEmpty()) return false;
  click(first.center());
  for (int i = 1; i < path.size(); ++i) {
    QRect r;
    QElapsedTimer t;
    t.start();
    while (r.isEmpty() && t.elapsed() < 5000) {
      for (const Widget& w : windows(pid))
        if (w.cls() == QLatin1String("QMenu") && !(r = w.itemRect(path[i])).isEmpty()) break;
      if (r.isEmpty()) QThread::msleep(100);
    }
    if (r.isEmpty()) return false;
    click(r.center());
  }
  return true;
}

QImage Pilote::screenshot(const QString& name) const {
  return display_.screenshot(name.isEmpty() ? QString() : shots_ + '/' + name + ".png");
}

}  // namespace ostrivane::testing
