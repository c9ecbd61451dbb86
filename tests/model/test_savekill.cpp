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
#include <set>
#include <thread>

#include "common/projet.h"
#include "common/scriptedui.h"
#include "model/archive.h"
#include "model/commit.h"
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

bool runProbe(const QString& mode, const QString& folder, const QString& edit = "add") {
  QProcess p;
  p.start(kProbe, {mode, folder, edit});
  return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The probe's save ended right after step n of its commit, as a kill there
// would end it.  False when it saved to the end: there is no step n.
bool killAtStep(const QString& mode, const QString& folder, int step) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("OSTRIVANE_COMMIT_STOP", QString::number(step));
  p.setProcessEnvironment(env);
  p.start(kProbe, {mode, folder});
  p.write("go\n");
  p.closeWriteChannel();
  p.waitForFinished(120000);
  return p.exitStatus() == QProcess::CrashExit;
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
// the page titles, the elements, the keywords and the settings carry its
// word, and the number of pages tells the edit.
QString versionsOpened(ProjetTemporaire& p) {
  auto word = [](const QStringList& texts) {
    const bool fresh = !texts.filter("nouveau").isEmpty(), old = !texts.filter("ancien").isEmpty();
    return fresh && old ? QStringLiteral("both") : fresh ? QStringLiteral("new") : old ? QStringLiteral("old") : "none";
  };
  QStringList titles, names, words;
  int pages = 0;
  for (const TEnregPage& r : readRecords<TEnregPage>(p.base("PAGES.TAE")))
    if (r.estVivant()) {
      titles << r.TitrePage();
      ++pages;
    }
  for (const TEnregElement& r : readRecords<TEnregElement>(p.base("1.Jou"))) names << r.Nom();
  for (const TEnregMotCle& r : readRecords<TEnregMotCle>(p.base("MOTS.PMG"))) words << r.MotCle();
  ParamProjet settings;
  settings.load(p.base("$inip.ini"));
  return QStringLiteral("titles %1, elements %2, keywords %3, settings %4, %5 pages")
      .arg(word(titles), word(names), word(words), word({settings.line(ParamLigne::SansCurseur)}))
      .arg(pages);
}

// What the editor opens from what a kill left in folder (the whole of
// shows/, journal and temporaries too): "old" or "new" when every part is of
// that version, the page count included, else what it found.
QString openedAs(const QString& folder, const QString& document, int oldPages, int newPages) {
  ProjetTemporaire p;
  ScriptedUi ui;
  QDir(p.dir.path()).mkpath("shows");
  for (const auto& [name, bytes] : readFolder(folder + "/shows")) p.write(p.win("shows\\" + name), bytes);
  FenetreEnregistreuse fenetre(p.etat);
  DocumentProjet doc(p.etat, fenetre);
  if (!doc.OuvrirProjet(p.win("shows\\" + document))) return "refused: " + ui.messages().join(" / ");
  const QString found = versionsOpened(p);
  const std::pair<QString, int> versions[] = {{"old", oldPages}, {"new", newPages}};
  for (const auto& [version, pages] : versions)
    if (found == QStringLiteral("titles %1, elements %1, keywords %1, settings %1, %2 pages").arg(version).arg(pages))
      return ui.messages().isEmpty() ? version : version + " with messages: " + ui.messages().join(" / ");
  return "mixed: " + found;
}

// Which final files of a set differ from before, and whether a journal lies beside them.
QString onDisk(const Files& now, const Files& before, const QStringList& set) {
  QStringList fresh;
  for (const QString& name : set)
    if (now.count(name) && before.count(name) && now.at(name) != before.at(name)) fresh << name.section('/', -1);
  bool journal = false;
  for (const auto& [name, bytes] : now) journal = journal || name.endsWith(".JNL");
  return (fresh.isEmpty() ? QStringLiteral("nothing new") : fresh.join(' ') + " new") +
         (journal ? QStringLiteral(", journal") : QString());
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

// Which publication the folder holds: the words of its text elements and
// keywords, and its pages.
QString publicationVersion(const QString& folder) {
  setDriveTable(DriveTable::fromSetting(QStringLiteral("C=/;T=%1").arg(folder)));
  QStringList texts;
  std::set<int> pages;
  readElementData(QStringLiteral("T:\\pub\\demo.osv"), [&](int page, const QByteArray& records) {
    pages.insert(page);
    for (qsizetype at = 0; at + TEnregElement::Size <= records.size(); at += TEnregElement::Size) {
      TEnregElement rec;
      std::memcpy(rec.bytes.data(), records.constData() + at, TEnregElement::Size);
      if (rec.Ligne() == 30) texts << rec.Nom();
    }
  });
  for (const TEnregMotCle& r : readRecords<TEnregMotCle>(QStringLiteral("T:\\pub\\demo.pmg"))) texts << r.MotCle();
  const bool fresh = !texts.filter("nouveau").isEmpty(), old = !texts.filter("ancien").isEmpty();
  return QStringLiteral("%1, %2 pages").arg(fresh && old ? "both" : fresh ? "new" : "old").arg(pages.size());
}

}  // namespace

class TestSaveKill : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  void killedSavesLeaveWholeFiles_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("edit");  // the page added or deleted before the save
    QTest::addColumn<QStringList>("set");  // the files that must be whole
    QTest::addColumn<int>("points");
    const QStringList demo{"shows/demo.PSV", "shows/demo.ini", "shows/demo.OSV", "shows/demo.PMG", "prog/ostrivane.ini"};
    const QStringList both{"shows/copie.PSV", "shows/copie.ini", "shows/copie.OSV", "shows/copie.PMG", "shows/demo.PSV",
                           "shows/demo.ini",  "shows/demo.OSV",  "shows/demo.PMG",  "prog/ostrivane.ini"};
    QTest::newRow("Save, a page added") << "save" << "add" << demo << 30;
    QTest::newRow("Save, a page deleted") << "save" << "delete" << demo << 30;
    QTest::newRow("Save As over another set, a page added") << "saveas" << "add" << both << 20;
    QTest::newRow("Save As over another set, a page deleted") << "saveas" << "delete" << both << 20;
    QTest::newRow("settings file") << "settings" << "add" << QStringList{"prog/ostrivane.ini"} << 20;
  }
  void killedSavesLeaveWholeFiles() {
    QFETCH(QString, mode);
    QFETCH(QString, edit);
    QFETCH(QStringList, set);
    QFETCH(int, points);
    QVERIFY(QFileInfo(kProbe).isExecutable());
    const QString folder = dir_.filePath(mode + "-" + edit);
    QVERIFY(runProbe("prepare", folder, edit));
    const Files before = readFolder(folder);
    for (const QString& name : set) QVERIFY2(before.count(name), qPrintable(name));
    const int newPages = edit == "add" ? 301 : 299;

    // One whole save: the new set, and how long the save takes.
    qint64 saveUs = 0;
    killDuringSave(mode, folder, 0, &saveUs);
    const Files after = readFolder(folder);
    int changed = 0;
    for (const QString& name : set) changed += after.count(name) && after.at(name) != before.at(name);
    QVERIFY(changed > 0);
    // The window in which the files are renamed into place, first to last.
    QString order;
    if (mode != "settings") {
      restoreFolder(folder, before);
      const auto renamed = renames(mode, folder);
      QVERIFY(readFolder(folder) == after);
      for (const auto& [name, at] : renamed) order += QStringLiteral(" %1 at +%2 us;").arg(name).arg(at);
    }

    // Kill points spread over the save and a little beyond.
    const int kPoints = points;
    qint64 firstNew = -1;  // the first kill that found a new file
    // mixed: the document set mixed on disk (a journal beside it); settingsBehind: the set new, the settings file old.
    int killed = 0, allOld = 0, allNew = 0, mixed = 0, settingsBehind = 0, openedOld = 0, openedNew = 0, leftovers = 0;
    QSet<QByteArray> tried;  // the sets already opened
    bool cleared = false;    // a kill's leftovers went at the next save
    for (int i = 0; i < kPoints; ++i) {
      restoreFolder(folder, before);
      const qint64 delay = i == 0 ? -1 : saveUs * (i - 1) / (kPoints - 4);
      if (!killDuringSave(mode, folder, delay)) continue;
      ++killed;
      const Files now = readFolder(folder);
      int olds = 0, news = 0, setOlds = 0;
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
      }
      if (news == 0) {
        // Nothing renamed yet: the whole folder is as it was, but for temporaries beside it.
        for (const auto& [name, bytes] : before)
          if (!name.startsWith("prog/base/")) QVERIFY2(now.count(name) && now.at(name) == bytes, qPrintable(name));
      }
      (news == 0 ? allOld : olds == 0 ? allNew : setOlds == 0 ? settingsBehind : mixed)++;
      if (news > 0 && firstNew < 0) firstNew = delay;
      const QStringList left = leftOver(now, before, after, "");
      leftovers += int(left.size());

      // What the kill left, opened as the editor opens it (each set once):
      // all old or all new, never mixed.
      if (set.contains("shows/demo.PSV")) {
        QByteArray key;
        for (const auto& [name, bytes] : now)
          if (name.startsWith("shows/")) key += name.toUtf8() + QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
        if (!tried.contains(key)) {
          tried.insert(key);
          const QString opened = openedAs(folder, mode == "saveas" ? "copie.PSV" : "demo.PSV", 300, newPages);
          QVERIFY2(opened == "old" || opened == "new",
                   qPrintable("after a kill at " + QString::number(delay) + " us (" + onDisk(now, before, set) +
                              "): " + opened));
          (opened == "old" ? openedOld : openedNew)++;
        }
      }
      // The next save of the set clears away what this kill left beside it.
      if (!cleared && leftOver(now, before, after, "shows/").size() > 0) {
        cleared = true;
        qint64 againUs = 0;
        killDuringSave(mode, folder, 0, &againUs);
        const QStringList still = leftOver(readFolder(folder), before, after, "shows/");
        QVERIFY2(still.isEmpty(), qPrintable(still.join(", ") + " left after the next save"));
      }
    }
    qInfo("%s, a page %s: save of %lld us; %d kill points, %d during the save: %d all old, %d all new, %d with the "
          "set new and the settings file old, %d with the set mixed on disk beside its journal; distinct sets opened: "
          "%d as old, %d as new; %d temporaries left beside the set%s; new files from a kill at %lld us; renamed into "
          "place:%s",
          qPrintable(mode), edit == "add" ? "added" : "deleted", saveUs, kPoints, killed, allOld, allNew,
          settingsBehind, mixed, openedOld, openedNew, leftovers, cleared ? " (cleared by the next save)" : "", firstNew,
          qPrintable(order));
    QVERIFY(killed > 0);
    QVERIFY(allOld > 0);
  }

  // The save ended right after each step of its commit: before the journal
  // the set is the old one; from the journal on the open finishes it and
  // the new one opens.  Each row's table is printed.
  void killedAtEachStepOfTheCommit_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("edit");
    QTest::newRow("Save, a page added") << "save" << "add";
    QTest::newRow("Save, a page deleted") << "save" << "delete";
    QTest::newRow("Save As, a page added") << "saveas" << "add";
    QTest::newRow("Save As, a page deleted") << "saveas" << "delete";
  }
  void killedAtEachStepOfTheCommit() {
    QFETCH(QString, mode);
    QFETCH(QString, edit);
    const QString folder = dir_.filePath("steps-" + mode + "-" + edit);
    QVERIFY(runProbe("prepare", folder, edit));
    const Files before = readFolder(folder);
    const QString stem = mode == "saveas" ? "shows/copie" : "shows/demo";
    QStringList set;
    for (const char* ext : {".PSV", ".ini", ".OSV", ".PMG"}) set << stem + ext;
    const int newPages = edit == "add" ? 301 : 299;
    QStringList table;
    int step = 0;
    for (;; ++step) {
      restoreFolder(folder, before);
      if (!killAtStep(mode, folder, step)) break;
      const Files now = readFolder(folder);
      const QString opened = openedAs(folder, mode == "saveas" ? "copie.PSV" : "demo.PSV", 300, newPages);
      const QString row = QStringLiteral("step %1: %2 -> opened as %3").arg(step).arg(onDisk(now, before, set), opened);
      table << row;
      QVERIFY2(opened == (step == 0 ? "old" : "new"), qPrintable(row));
    }
    // Staged, journal, one rename per file, journal removed.
    QCOMPARE(step, 2 + set.size() + 1);
    qInfo("%s, a page %s:\n  %s", qPrintable(mode), edit == "add" ? "added" : "deleted", qPrintable(table.join("\n  ")));
  }

  // The export killed over an earlier publication: every file it holds under
  // a final name is whole, the old one or the new one, and the folder still
  // plays, one publication whole once the player has finished the journal;
  // the next export clears away what the killed one left.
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
    int playsOld = 0, playsNew = 0;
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
      // What the player plays once it has finished the journal: one publication, whole.
      const Completion done = completeFileSet(journalOf("T:\\pub\\demo"));
      QVERIFY2(done.fault.isEmpty(), qPrintable(done.fault));
      const QString version = publicationVersion(folder);
      QVERIFY2(version == "old, 300 pages" || version == "new, 301 pages",
               qPrintable("after a kill at " + QString::number(delay) + " us: plays as " + version));
      (version.startsWith("old") ? playsOld : playsNew)++;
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
    qInfo("export: %lld us; %d kill points, %d during the export: %d all old, %d all new, %d mixed on disk; %d usable; "
          "played once the journal is finished: %d as old, %d as new; %d temporaries and %d scratch files left in the "
          "folder%s",
          exportUs, kPoints, killed, allOld, allNew, mixed, usable, playsOld, playsNew, leftovers, scratchFiles,
          cleared ? " (cleared by the next export)" : "");
    QVERIFY(killed > 0);
    QVERIFY(allOld > 0);
  }

  // The export ended right after each step of its commit: once the player
  // (or the next export) has finished what the journal says, the folder
  // plays, with the old publication or the new one whole.
  void killedExportAtEachStepOfTheCommit_data() {
    QTest::addColumn<QString>("edit");
    QTest::newRow("a page added") << "add";
    QTest::newRow("a page deleted") << "delete";
  }
  void killedExportAtEachStepOfTheCommit() {
    QFETCH(QString, edit);
    const QString folder = dir_.filePath("export-steps-" + edit);
    QVERIFY(runProbe("prepare-export", folder, edit));
    const QString pub = folder + "/pub";
    const Files before = readFolder(pub);
    QStringList table;
    int step = 0;
    for (;; ++step) {
      restoreFolder(pub, before);
      if (!killAtStep("export", folder, step)) break;
      const Files now = readFolder(pub);
      QString disk = onDisk(now, before, {"demo.osv", "demo.ini", "demo.pmg", "setup.ini"});
      setDriveTable(DriveTable::fromSetting(QStringLiteral("C=/;T=%1").arg(folder)));
      // What the player does first with a document.
      const Completion done = completeFileSet(journalOf("T:\\pub\\demo"));
      QVERIFY2(done.fault.isEmpty(), qPrintable(done.fault));
      const QString fault = publicationFault(folder);
      QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(fault)));
      const QString version = publicationVersion(folder);
      const QString row = QStringLiteral("step %1: %2 -> plays as %3").arg(step).arg(disk, version);
      table << row;
      QVERIFY2(version == (step == 0 ? "old, 300 pages" : edit == "add" ? "new, 301 pages" : "new, 299 pages"),
               qPrintable(row));
    }
    QCOMPARE(step, 2 + 4 + 1);
    qInfo("export, a page %s:\n  %s", edit == "add" ? "added" : "deleted", qPrintable(table.join("\n  ")));
  }
};

QTEST_MAIN(TestSaveKill)
#include "test_savekill.moc"
