#pragma once
// What the file-reading fuzz targets share: an offscreen application, a
// scratch folder reachable as drive T:, the scripted dialogs (a message box
// never waits), and the input cut into the files of a set.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "common/scriptedui.h"
#include "platform/drives.h"
#include "platform/winfs.h"

namespace fuzzing {

// Seeds that hold several files separate them with this line.
inline const QByteArray kSeparator = QByteArrayLiteral("\n--8<--\n");

struct Scratch {
  QTemporaryDir dir;
  ostrivane::testing::ScriptedUi ui;
  Scratch() {
    ostrivane::platform::setDriveTable(
        ostrivane::platform::DriveTable::fromSetting(QStringLiteral("C=/;T=%1").arg(dir.path())));
  }
  QString host(const QString& name) const { return dir.filePath(name); }
  static QString win(const QString& name) { return QStringLiteral("T:\\") + name; }
  void write(const QString& name, const QByteArray& bytes) const {
    QFile f(host(name));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(bytes);
  }
  // Empties the folder between inputs, so that no input sees another's files.
  void clear() {
    QDir d(dir.path());
    for (const QString& name : d.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
      QFileInfo info(d.filePath(name));
      if (info.isDir() && !info.isSymLink()) QDir(info.filePath()).removeRecursively();
      else d.remove(name);
    }
    ui.clear();
  }
};

// The application of the whole run (widgets, fonts), offscreen.
inline void application() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QApplication(argc, argv);
  }();
  (void)app;
}

// The application and the scratch folder of the whole run.
inline Scratch& scratch() {
  application();
  static Scratch* s = new Scratch;
  return *s;
}

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The parts of an input, at most count (the last takes the rest).
inline QList<QByteArray> parts(const QByteArray& input, int count) {
  QList<QByteArray> out;
  qsizetype from = 0;
  while (out.size() + 1 < count) {
    const qsizetype at = input.indexOf(kSeparator, from);
    if (at < 0) break;
    out << input.mid(from, at - from);
    from = at + kSeparator.size();
  }
  out << input.mid(from);
  while (out.size() < count) out << QByteArray();
  return out;
}

}  // namespace fuzzing
