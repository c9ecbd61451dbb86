// Saving that a killed editor cannot corrupt: Save and Save As of a document
// set of 300 pages and the editor's settings file run in a process of their
// own, killed with SIGKILL at many points of the save.  After each kill every
// file of the set is whole, the old one or the new one; a kill before the
// first rename leaves the set as it was; and whatever a kill leaves opens in
// the editor's open path or is refused there with its message.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <map>
#include <thread>

#include "common/projet.h"
#include "common/scriptedui.h"
#include "model/document.h"

using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {

using Files = std::map<QString, QByteArray>;  // relative path -> bytes

const QString kProbe = QStringLiteral(TEST_BIN_DIR "/save_probe");

Files readFolder(const QString& root) {
  Files out;
  QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) out[QDir(root).relativeFilePath(path)] = f.readAll();
  }
  return out;
}

// Puts the folder back as files says, touching only what differs.
void restoreFolder(const QString& root, const Files& files) {
  for (const auto& [name, bytes] : readFolder(root)) {
    const auto kept = files.find(name);
    if (kept == files.end()) QFile::remove(root + "/" + name);
    if (kept == files.end() || kept->second == bytes) continue;
    QFile f(root + "/" + name);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(kept->second);
  }
  for (const auto& [name, bytes] : files)
    if (!QFileInfo::exists(root + "/" + name)) {
      QFile f(root + "/" + name);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
}

bool runProbe(const QString& mode, const QString& folder) {
  QProcess p;
  p.start(kProbe, {mode, folder});
  return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Starts the probe, waits for it to be ready to save, lets it save for
// delayUs and kills it.  False when it had ended by then.  With savedAfterUs
// it saves to the end, and that is how long it took.
bool killDuringSave(const QString& mode, const QString& folder, qint64 delayUs, qint64* savedAfterUs = nullptr) {
  QProcess p;
  p.start(kProbe, {mode, folder});
  if (!p.waitForStarted(10000)) return false;
  while (!p.canReadLine() && p.waitForReadyRead(60000)) {
  }
  // A negative delay kills it while it waits to begin.
  if (delayUs >= 0) {
    p.write("go\n");
    p.waitForBytesWritten(1000);
  }
  QElapsedTimer t;
  t.start();
  if (savedAfterUs) {
    p.waitForFinished(120000);
    *savedAfterUs = t.nsecsElapsed() / 1000;
    return false;
  }
  if (delayUs > 0) std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
  const bool running = p.state() == QProcess::Running;
  ::kill(pid_t(p.processId()), SIGKILL);
  p.waitForFinished(10000);
  return running && p.exitStatus() == QProcess::CrashExit;
}

}  // namespace

class TestSaveKill : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  void killedSavesLeaveWholeFiles_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("set");  // the files that must be whole
    QTest::addColumn<int>("points");
    QTest::newRow("Save") << "save"
                          << QStringList{"shows/demo.PSV", "shows/demo.ini", "shows/demo.OSV", "shows/demo.PMG",
                                         "prog/ostrivane.ini"}
                          << 30;
    QTest::newRow("Save As over another set")
        << "saveas"
        << QStringList{"shows/copie.PSV", "shows/copie.ini", "shows/copie.OSV", "shows/copie.PMG", "shows/demo.PSV",
                       "shows/demo.ini", "shows/demo.OSV", "shows/demo.PMG", "prog/ostrivane.ini"}
        << 20;
    QTest::newRow("settings file") << "settings" << QStringList{"prog/ostrivane.ini"} << 20;
  }
  void killedSavesLeaveWholeFiles() {
    QFETCH(QString, mode);
    QFETCH(QStringList, set);
    QFETCH(int, points);
    QVERIFY(QFileInfo(kProbe).isExecutable());
    const QString folder = dir_.filePath(mode);
    QVERIFY(runProbe("prepare", folder));
    const Files before = readFolder(folder);
    for (const QString& name : set) QVERIFY2(before.count(name), qPrintable(name));

    // One whole save: the new set, and how long the save takes.
    qint64 saveUs = 0;
    killDuringSave(mode, folder, 0, &saveUs);
    const Files after = readFolder(folder);
    int changed = 0;
    for (const QString& name : set) changed += after.count(name) && after.at(name) != before.at(name);
    QVERIFY(changed > 0);

    // Kill points spread over the save and a little beyond.
    const int kPoints = points;
    qint64 firstNew = -1, lastMixed = -1;  // the kills after the first rename and before the last one
    int killed = 0, allOld = 0, allNew = 0, mixed = 0, opened = 0, refused = 0, leftovers = 0;
    QSet<QByteArray> tried;  // the sets already opened
    for (int i = 0; i < kPoints; ++i) {
      restoreFolder(folder, before);
      const qint64 delay = i == 0 ? -1 : saveUs * (i - 1) / (kPoints - 4);
      if (!killDuringSave(mode, folder, delay)) continue;
      ++killed;
      const Files now = readFolder(folder);
      int olds = 0, news = 0;
      for (const QString& name : set) {
        QVERIFY2(now.count(name), qPrintable(name + " is gone after a kill at " + QString::number(delay) + " us"));
        const QByteArray& bytes = now.at(name);
        const bool old = bytes == before.at(name), fresh = after.count(name) && bytes == after.at(name);
        QVERIFY2(old || fresh, qPrintable(name + " is neither the old file nor the new one after a kill at " +
                                          QString::number(delay) + " us"));
        olds += old && !fresh;
        news += fresh && !old;
      }
      if (news == 0) {
        // Nothing renamed yet: the whole folder is as it was, but for temporaries beside it.
        for (const auto& [name, bytes] : before)
          if (!name.startsWith("prog/base/")) QVERIFY2(now.count(name) && now.at(name) == bytes, qPrintable(name));
      }
      (news == 0 ? allOld : olds == 0 ? allNew : mixed)++;
      if (news > 0 && firstNew < 0) firstNew = delay;
      if (news > 0 && olds > 0) lastMixed = delay;
      for (const auto& [name, bytes] : now)
        if (!before.count(name) && !after.count(name)) ++leftovers;

      // What the kill left, opened as the editor opens it (each set once).
      if (!set.contains("shows/demo.PSV")) continue;
      QByteArray key;
      for (const QString& name : set) key += QCryptographicHash::hash(now.at(name), QCryptographicHash::Sha1);
      if (tried.contains(key)) continue;
      tried.insert(key);
      ProjetTemporaire p;
      ScriptedUi ui;
      QDir(p.dir.path()).mkpath("shows");
      for (const QString& name : set)
        if (name.startsWith("shows/")) p.write(p.win(name).replace('/', '\\'), now.at(name));
      FenetreEnregistreuse fenetre(p.etat);
      DocumentProjet document(p.etat, fenetre);
      const QString opens = set.contains("shows/copie.PSV") ? "shows\\copie.PSV" : "shows\\demo.PSV";
      if (document.OuvrirProjet(p.win(opens))) {
        ++opened;
      } else {
        ++refused;
        QVERIFY(!ui.messages().isEmpty());
      }
    }
    qInfo("%s: save of %lld us; %d kill points, %d during the save: %d all old, %d all new, %d mixed; "
          "%d distinct sets opened, %d refused with their message; %d temporaries left beside the set; "
          "sets mixed from %lld us to %lld us",
          qPrintable(mode), saveUs, kPoints, killed, allOld, allNew, mixed, opened, refused, leftovers, firstNew,
          lastMixed);
    QVERIFY(killed > 0);
    QVERIFY(allOld > 0);
  }
};

QTEST_MAIN(TestSaveKill)
#include "test_savekill.moc"
