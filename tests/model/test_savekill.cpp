// Saving that a killed editor cannot corrupt: Save and Save As of a document
// set of 300 pages, the editor's settings file and the export of the project
// over an earlier publication run in a process of their own, killed with
// SIGKILL at many points.  After each kill every file of the set is whole,
// the old one or the new one; a kill before the first rename leaves the set
// as it was; whatever a kill leaves opens in the editor's open path (or the
// player's readers) or is refused there with its message; and the next save
// clears away the temporaries the killed one left.
#include <QCryptographicHash>
#include <QDirIterator>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <map>
#include <thread>

#include "common/projet.h"
#include "common/scriptedui.h"
#include "model/archive.h"
#include "model/document.h"
#include "model/elementdata.h"
#include "model/paquet.h"
#include "model/recordfile.h"
#include "model/settings.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::model;
using namespace ostrivane::platform;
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

// A whole save: the files of the set in the order they were renamed into
// place, each with its time after the first (us), as the probe read them.
QList<QPair<QString, qint64>> renames(const QString& mode, const QString& folder) {
  QProcess p;
  p.start(kProbe, {"timed-" + mode, folder});
  p.write("go\n");
  p.closeWriteChannel();
  p.waitForFinished(120000);
  QList<QPair<QString, qint64>> out;
  for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
    if (line.startsWith("renamed ")) {
      const QList<QByteArray> words = line.split(' ');
      out.append({QString::fromLatin1(words.value(1)), words.value(2).toLongLong()});
    }
  return out;
}

// The names that are neither of the set before nor after the save: what a kill left.
QStringList leftOver(const Files& now, const Files& before, const Files& after, const QString& under) {
  QStringList out;
  for (const auto& [name, bytes] : now)
    if (name.startsWith(under) && !before.count(name) && !after.count(name)) out << name;
  return out;
}

// Which version each part of the project open in the editor comes from:
// the page titles, the elements, the keywords and the settings carry its word.
QString versionsOpened(ProjetTemporaire& p) {
  auto word = [](const QStringList& texts) {
    const bool fresh = !texts.filter("nouveau").isEmpty(), old = !texts.filter("ancien").isEmpty();
    return fresh && old ? QStringLiteral("both") : fresh ? QStringLiteral("new") : old ? QStringLiteral("old") : "none";
  };
  QStringList titles, names, words;
  for (const TEnregPage& r : readRecords<TEnregPage>(p.base("PAGES.TAE"))) titles << r.TitrePage();
  for (const TEnregElement& r : readRecords<TEnregElement>(p.base("1.Jou"))) names << r.Nom();
  for (const TEnregMotCle& r : readRecords<TEnregMotCle>(p.base("MOTS.PMG"))) words << r.MotCle();
  ParamProjet settings;
  settings.load(p.base("$inip.ini"));
  return QStringLiteral("titles %1, elements %2, keywords %3, settings %4")
      .arg(word(titles), word(names), word(words), word({settings.line(ParamLigne::SansCurseur)}));
}

// Whether a publication left in T:\pub plays: its settings name its data,
// the data reads as the player splits it, every picture is in its page's
// archive and every copied sound is there.  Empty when it does, else why not.
QString publicationFault(const QString& folder, int* pictures = nullptr) {
  setDriveTable(DriveTable::fromSetting(QStringLiteral("C=/;T=%1").arg(folder)));
  try {
    ParamProjet ini;
    ini.load(QStringLiteral("T:\\pub\\demo.ini"));
    const QString data = ini.line(ParamLigne::FichierDonnees);
    if (data.compare(QStringLiteral("T:\\pub\\demo.osv"), Qt::CaseInsensitive) != 0)
      return "the settings name the data " + data;
    if (ini.line(ParamLigne::ImagesArchivees) != QLatin1String("1"))
      return QStringLiteral("the pictures are not archived");
    if (QString why = checkElementData(data, 1 << 20); !why.isEmpty()) return "the data is damaged: " + why;
    QString fault;
    int found = 0;
    readElementData(data, [&](int page, const QByteArray& records) {
      for (qsizetype at = 0; fault.isEmpty() && at + TEnregElement::Size <= records.size(); at += TEnregElement::Size) {
        TEnregElement rec;
        std::memcpy(rec.bytes.data(), records.constData() + at, TEnregElement::Size);
        if (rec.Ligne() >= geImage && rec.Ligne() <= geImage + 3) {
          ArchiveImages archive;
          archive.open(QStringLiteral("T:\\pub\\Images\\%1.cds").arg(page));
          if (!archive.find(rec.Nom()) || archive.LitImage().isEmpty())
            fault = QStringLiteral("page %1 misses its picture %2").arg(page).arg(rec.Nom());
          ++found;
        } else if (rec.Ligne() == geSon && !winfs::fileExists("T:" + rec.Nom())) {
          fault = QStringLiteral("page %1 misses its sound %2").arg(page).arg(rec.Nom());
        }
      }
    });
    if (pictures) *pictures = found;
    return fault;
  } catch (const AppError& e) {
    return e.message();
  }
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
    // The window in which a kill leaves a mixed set: from the first file renamed into place to the last.
    QString order;
    if (mode != "settings") {
      restoreFolder(folder, before);
      const auto renamed = renames(mode, folder);
      QVERIFY(readFolder(folder) == after);
      for (const auto& [name, at] : renamed) order += QStringLiteral(" %1 at +%2 us;").arg(name).arg(at);
    }

    // Kill points spread over the save and a little beyond.
    const int kPoints = points;
    qint64 firstNew = -1, lastMixed = -1;  // the first kill that found a new file, the last that found the set mixed
    // mixed: the document set itself mixed; settingsBehind: the set new, the settings file still old.
    int killed = 0, allOld = 0, allNew = 0, mixed = 0, settingsBehind = 0, opened = 0, refused = 0, leftovers = 0;
    QSet<QByteArray> tried;  // the sets already opened
    bool cleared = false;    // a kill's leftovers went at the next save
    for (int i = 0; i < kPoints; ++i) {
      restoreFolder(folder, before);
      const qint64 delay = i == 0 ? -1 : saveUs * (i - 1) / (kPoints - 4);
      if (!killDuringSave(mode, folder, delay)) continue;
      ++killed;
      const Files now = readFolder(folder);
      int olds = 0, news = 0, setOlds = 0, setNews = 0;
      for (const QString& name : set) {
        QVERIFY2(now.count(name), qPrintable(name + " is gone after a kill at " + QString::number(delay) + " us"));
        const QByteArray& bytes = now.at(name);
        const bool old = bytes == before.at(name), fresh = after.count(name) && bytes == after.at(name);
        QVERIFY2(old || fresh, qPrintable(name + " is neither the old file nor the new one after a kill at " +
                                          QString::number(delay) + " us"));
        olds += old && !fresh;
        news += fresh && !old;
        // The editor's settings file is saved after the document set, on its own.
        const bool document = name.startsWith("shows/") || mode == "settings";
        setOlds += document && old && !fresh;
        setNews += document && fresh && !old;
      }
      if (news == 0) {
        // Nothing renamed yet: the whole folder is as it was, but for temporaries beside it.
        for (const auto& [name, bytes] : before)
          if (!name.startsWith("prog/base/")) QVERIFY2(now.count(name) && now.at(name) == bytes, qPrintable(name));
      }
      (news == 0 ? allOld : olds == 0 ? allNew : setOlds == 0 ? settingsBehind : mixed)++;
      if (news > 0 && firstNew < 0) firstNew = delay;
      if (setNews > 0 && setOlds > 0) lastMixed = delay;
      const QStringList left = leftOver(now, before, after, "");
      leftovers += int(left.size());
      // The next save of the set clears away what this kill left beside it.
      if (!cleared && leftOver(now, before, after, "shows/").size() > 0) {
        cleared = true;
        qint64 againUs = 0;
        killDuringSave(mode, folder, 0, &againUs);
        const QStringList still = leftOver(readFolder(folder), before, after, "shows/");
        QVERIFY2(still.isEmpty(), qPrintable(still.join(", ") + " left after the next save"));
      }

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
    qInfo("%s: save of %lld us; %d kill points, %d during the save: %d all old, %d all new, %d with the set new "
          "and the settings file old, %d with the set mixed; "
          "%d distinct sets opened, %d refused with their message; %d temporaries left beside the set%s; "
          "new files from a kill at %lld us, the set mixed until %lld us; renamed into place:%s",
          qPrintable(mode), saveUs, kPoints, killed, allOld, allNew, settingsBehind, mixed, opened, refused, leftovers,
          cleared ? " (cleared by the next save)" : "", firstNew, lastMixed, qPrintable(order));
    QVERIFY(killed > 0);
    QVERIFY(allOld > 0);
  }

  // A kill between the renames leaves a set whose first files (in the order
  // the save replaces them) are new and the others old.  The files name
  // nothing of each other but page numbers: new elements of a page that the
  // old table lacks are refused; new settings beside the old are not told
  // from a whole set, and open mixed.
  void aKillBetweenTheRenamesLeavesAMixedSet_data() {
    QTest::addColumn<QStringList>("fresh");
    QTest::addColumn<bool>("refused");
    QTest::newRow("element data new") << QStringList{"OSV"} << true;
    QTest::newRow("element data and keywords new") << QStringList{"OSV", "PMG"} << true;
    QTest::newRow("all but the settings new") << QStringList{"OSV", "PMG", "PSV"} << false;
    QTest::newRow("page table and settings new") << QStringList{"PSV", "ini"} << false;
  }
  void aKillBetweenTheRenamesLeavesAMixedSet() {
    QFETCH(QStringList, fresh);
    QFETCH(bool, refused);
    const QString folder = dir_.filePath("mixed");
    if (!QFileInfo::exists(folder + "/after")) {
      QVERIFY(runProbe("prepare", folder));
      QDir(folder).mkpath("before");
      QDir(folder).mkpath("after");
      for (const QString ext : {"PSV", "ini", "OSV", "PMG"})
        QVERIFY(QFile::copy(folder + "/shows/demo." + ext, folder + "/before/demo." + ext));
      qint64 saveUs = 0;
      killDuringSave("save", folder, 0, &saveUs);
      for (const QString ext : {"PSV", "ini", "OSV", "PMG"})
        QVERIFY(QFile::copy(folder + "/shows/demo." + ext, folder + "/after/demo." + ext));
    }
    ProjetTemporaire p;
    ScriptedUi ui;
    QDir(p.dir.path()).mkpath("shows");
    for (const QString ext : {"PSV", "ini", "OSV", "PMG"}) {
      QFile f(folder + (fresh.contains(ext) ? "/after/demo." : "/before/demo.") + ext);
      QVERIFY(f.open(QIODevice::ReadOnly));
      p.write(p.win("shows\\demo." + ext), f.readAll());
    }
    FenetreEnregistreuse fenetre(p.etat);
    DocumentProjet document(p.etat, fenetre);
    const bool opened = document.OuvrirProjet(p.win("shows\\demo.PSV"));
    QCOMPARE(!opened, refused);
    if (refused) {
      QCOMPARE(ui.messages().size(), 2);
      QVERIFY2(ui.messages()[0].contains("page 301"), qPrintable(ui.messages()[0]));
      QCOMPARE(ui.messages()[1], "T16");
    }
    const QString outcome = opened ? "opened with " + versionsOpened(p) : "refused: " + ui.messages().join(" / ");
    qInfo("new %s: %s", qPrintable(fresh.join(", ")), qPrintable(outcome));
  }

  // The export killed over an earlier publication: every file it holds under
  // a final name is whole, the old one or the new one, and the folder still
  // plays; the next export clears away what the killed one left.
  void killedExportLeavesAUsablePublication() {
    const QString folder = dir_.filePath("export");
    QVERIFY(runProbe("prepare-export", folder));
    const QString pub = folder + "/pub";
    const Files before = readFolder(pub);
    int pictures = 0;
    QCOMPARE(publicationFault(folder, &pictures), QString());
    QVERIFY(pictures > 0);

    qint64 exportUs = 0;
    killDuringSave("export", folder, 0, &exportUs);
    const Files after = readFolder(pub);
    QCOMPARE(publicationFault(folder), QString());
    QStringList finals;  // the files of either publication
    for (const auto& [name, bytes] : before) finals << name;
    for (const auto& [name, bytes] : after)
      if (!before.count(name)) finals << name;
    int changed = 0;
    for (const auto& [name, bytes] : after) changed += !before.count(name) || before.at(name) != bytes;
    QVERIFY(changed > 0);
    const Files project = readFolder(folder + "/shows");

    const int kPoints = 30;
    int killed = 0, allOld = 0, allNew = 0, mixed = 0, usable = 0, leftovers = 0, scratchFiles = 0;
    bool cleared = false;
    for (int i = 0; i < kPoints; ++i) {
      restoreFolder(pub, before);
      const qint64 delay = i == 0 ? -1 : exportUs * (i - 1) / (kPoints - 4);
      if (!killDuringSave("export", folder, delay)) continue;
      ++killed;
      const Files now = readFolder(pub);
      int olds = 0, news = 0;
      for (const QString& name : finals) {
        const QString at = " after a kill at " + QString::number(delay) + " us";
        if (!now.count(name)) {
          QVERIFY2(!before.count(name), qPrintable(name + " is gone" + at));
          continue;
        }
        const bool old = before.count(name) && now.at(name) == before.at(name);
        const bool fresh = after.count(name) && now.at(name) == after.at(name);
        QVERIFY2(old || fresh, qPrintable(name + " is neither the old file nor the new one" + at));
        olds += old && !fresh;
        news += fresh && !old;
      }
      (news == 0 ? allOld : olds == 0 ? allNew : mixed)++;
      const QString fault = publicationFault(folder);
      QVERIFY2(fault.isEmpty(), qPrintable("after a kill at " + QString::number(delay) + " us: " + fault));
      ++usable;
      const QStringList left = leftOver(now, before, after, "");
      const int inScratch = int(left.filter(QRegularExpression("^\\$export\\d+/")).size());
      scratchFiles += inScratch;
      leftovers += int(left.size()) - inScratch;
      if (!cleared && !left.isEmpty()) {
        cleared = true;
        qint64 againUs = 0;
        killDuringSave("export", folder, 0, &againUs);
        const QStringList still = leftOver(readFolder(pub), before, after, "");
        QVERIFY2(still.isEmpty(), qPrintable(still.join(", ") + " left after the next export"));
      }
    }
    // The author's own files are never touched.
    QVERIFY(readFolder(folder + "/shows") == project);
    qInfo("export: %lld us; %d kill points, %d during the export: %d all old, %d all new, %d mixed; %d usable; "
          "%d temporaries and %d scratch files left in the folder%s",
          exportUs, kPoints, killed, allOld, allNew, mixed, usable, leftovers, scratchFiles,
          cleared ? " (cleared by the next export)" : "");
    QVERIFY(killed > 0);
    QVERIFY(allOld > 0);
  }
};

QTEST_MAIN(TestSaveKill)
#include "test_savekill.moc"
