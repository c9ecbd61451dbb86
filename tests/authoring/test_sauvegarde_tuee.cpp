// The real editor killed while it saves: a project of 300 pages opened from
// the command line, a page added (with a text on it) or the page shown
// deleted through the menus, then File > Save, killed right after each step
// of its commit (OSTRIVANE_COMMIT_STOP) and from outside at times after its
// first temporary file appears.  What each kill leaves is opened as the
// editor opens it: all the old project or all the new one, never a mix.
// The table is printed.
#include <QtTest>
#include <atomic>
#include <csignal>
#include <functional>
#include <thread>
#include <unistd.h>
#include <map>
#include <set>

#include "authoring/pilote.h"
#include "common/projet.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "model/document.h"
#include "model/pagesdifferees.h"
#include "model/recordfile.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::testing;
using namespace ostrivane::model;
using namespace ostrivane::platform;

namespace {

constexpr int kPages = 300;

using Files = std::map<QString, QByteArray>;

Files readFolder(const QString& folder) {
  Files out;
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
    QFile f(folder + "/" + name);
    if (f.open(QIODevice::ReadOnly)) out[name] = f.readAll();
  }
  return out;
}

void writeFolder(const QString& folder, const Files& files) {
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  for (const auto& [name, bytes] : files) {
    QFile f(folder + "/" + name);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
  }
}

// What the editor's open makes of the set in folder: "old" (300 pages, none
// added), "new" (the page added with its text, or page 1 gone), else what it found.
QString openedAs(const QString& folder, const QString& edit) {
  ProjetTemporaire p;
  ScriptedUi ui;
  writeFolder(p.dir.path() + "/shows", readFolder(folder));
  FenetreEnregistreuse fenetre(p.etat);
  DocumentProjet doc(p.etat, fenetre);
  if (!doc.OuvrirProjet(p.win("shows\\demo.PSV"))) return "refused: " + ui.messages().join(" / ");
  // Every page's files, as the commands that need them find them.
  assurePages(p.etat);
  std::set<int> pages;
  for (const TEnregPage& r : readRecords<TEnregPage>(p.base("PAGES.TAE")))
    if (r.estVivant()) pages.insert(r.NumeroPage());
  QStringList texts;
  if (winfs::fileExists(p.base("301.Jou")))
    for (const TEnregElement& e : readRecords<TEnregElement>(p.base("301.Jou"))) texts << e.Nom();
  const bool first = pages.count(1) && winfs::fileExists(p.base("1.Jou"));
  const bool old = pages.size() == kPages && !pages.count(301) && texts.isEmpty() && first;
  const bool fresh = edit == "add" ? pages.size() == kPages + 1 && texts == QStringList{"nouveau"} && first
                                   : pages.size() == kPages - 1 && !pages.count(1) && !winfs::fileExists(p.base("1.Jou"));
  const QString said = ui.messages().isEmpty() ? QString() : " with messages: " + ui.messages().join(" / ");
  if (old) return "old" + said;
  if (fresh) return "new" + said;
  return QStringLiteral("mixed: %1 pages, page 301 holds %2").arg(pages.size()).arg(texts.join(','));
}

// The files of the set that differ from before, and a journal when there is one.
QString onDisk(const Files& now, const Files& before) {
  QStringList fresh;
  for (const char* name : {"demo.PSV", "demo.ini", "demo.OSV", "demo.PMG"})
    if (now.count(name) && before.count(name) && now.at(name) != before.at(name)) fresh << name;
  const bool journal = now.count("demo.JNL") > 0;
  return (fresh.isEmpty() ? QStringLiteral("nothing new") : fresh.join(' ') + " new") + (journal ? ", journal" : "");
}

}  // namespace

class TestSauvegardeTuee : public QObject {
  Q_OBJECT
  QTemporaryDir tmp_;
  std::unique_ptr<Pilote> pilote_;
  QString prog_, shows_;
  Files project_;
  qint64 pid_ = 0;

  Pilote& p() { return *pilote_; }
  bool bouton(const QString& fenetre, const QString& texte) {
    const Widget w = p().wait(pid_, Critere{.fenetre = fenetre, .classe = "QPushButton", .texte = texte});
    if (w.valid()) p().click(w);
    return w.valid();
  }
  bool menu(const QStringList& path) {
    const Widget main = p().wait(pid_, Critere{.classe = "TSommaire"});
    return main.valid() && p().menu(pid_, main.window, path);
  }

  // The editor started on the project, the edit made through its menus and
  // dialogs, and File > Save chosen.  The editor it leaves is the one saving.
  QProcess* editAndSave(const QString& edit, const std::function<void()>& beforeSave = {}) {
    QProcess* editor = p().start(prog_ + "/Ostrivane", {shows_ + "/demo.PSV"});
    pid_ = p().pid("Ostrivane", 30000);
    const Widget combo = p().wait(pid_, Critere{.classe = "QComboBox", .nom = "ComboPage"}, 30000);
    if (!combo.valid()) return nullptr;
    if (edit == "add") {
      if (!menu({"Pages", "New Page"}) || !p().wait(pid_, Critere{.fenetre = "New Page"}).valid()) return nullptr;
      const Widget title = p().beside(pid_, Critere{.fenetre = "New Page", .classe = "QLabel", .texte = "Title:"}, "QLineEdit");
      if (!title.valid()) return nullptr;
      p().fill(title, "nouvelle");
      if (!bouton("New Page", "OK") || !p().waitGone(pid_, Critere{.fenetre = "New Page"})) return nullptr;
      // A text in row 30 of the new page: the first cell, then down the grid by keys.
      const Widget grid = p().wait(pid_, Critere{.classe = "QTableWidget", .nom = "StringGrid1"});
      if (!grid.valid()) return nullptr;
      p().click(grid.cellRect(0, 0).center());
      for (int row = 1; row < geTexte; ++row) p().key("Down");
      p().key("Return");
      const Widget text = p().wait(pid_, Critere{.fenetre = "Create text", .classe = "QPlainTextEdit"});
      if (!text.valid()) return nullptr;
      p().click(text);
      p().type("nouveau");
      if (!bouton("Create text", "OK") || !p().waitGone(pid_, Critere{.fenetre = "Create text"})) return nullptr;
    } else {
      // The page shown, the first.
      if (!menu({"Pages", "Delete Page"}) || !bouton("Warning", "Yes")) return nullptr;
      if (!p().waitGone(pid_, Critere{.fenetre = "Warning"})) return nullptr;
    }
    if (beforeSave) beforeSave();
    if (!menu({"File", "Save"})) return nullptr;
    return editor;
  }

  // Kills pid delayUs after the save's first temporary file appears in the
  // project's folder; on a thread of its own, as the save goes on.
  std::thread killOnFirstTemporary(qint64 delayUs, std::atomic<bool>& fired) {
    const QByteArray part = QFile::encodeName(shows_ + "/demo.OSV.part");
    return std::thread([this, part, delayUs, &fired] {
      QElapsedTimer t;
      t.start();
      while (::access(part.constData(), F_OK) != 0 && t.elapsed() < 60000) std::this_thread::sleep_for(std::chrono::microseconds(20));
      std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
      fired = ::kill(pid_t(pid_), SIGKILL) == 0;
    });
  }

 private slots:
  void initTestCase() {
    pilote_ = std::make_unique<Pilote>(tmp_.path());
    QVERIFY2(p().ready(), "Xvfb gave no display");
    prog_ = tmp_.filePath("prog");
    shows_ = tmp_.filePath("shows");
    QVERIFY(dossierProgrammeNeuf(prog_));
    QVERIFY(QDir().mkpath(shows_));
    setDriveTable(DriveTable::fromSetting("C=/"));
    std::vector<Page> pages;
    for (int n = 1; n <= kPages; ++n) pages.push_back({n, {elementRecord(geImage, 1, QStringLiteral("\\m\\%1.bmp").arg(n))}});
    writeSavedProject(winfs::fromHost(shows_), "demo", pages);
    writeRecords(winfs::fromHost(shows_ + "/demo.PMG"), std::vector<TEnregMotCle>{motCleRecord("mot", "2")});
    project_ = readFolder(shows_);
  }

  void killedAtEachStepAndByTime_data() {
    QTest::addColumn<QString>("edit");
    QTest::newRow("a page added") << "add";
    QTest::newRow("a page deleted") << "delete";
  }
  void killedAtEachStepAndByTime() {
    QFETCH(QString, edit);
    QStringList table;
    // The steps first: staged, journal written, each of the four files
    // renamed, journal removed; then kills from outside, timed on the file
    // the save writes first.
    const int kSteps = 7;
    const qint64 kDelaysUs[] = {0, 1000, 3000, 4000, 5000, 6000, 8000, 12000};
    for (int run = 0; run < kSteps + int(std::size(kDelaysUs)); ++run) {
      writeFolder(shows_, project_);
      const bool byStep = run < kSteps;
      QString point;
      if (byStep) {
        qputenv("OSTRIVANE_COMMIT_STOP", QByteArray::number(run));
        QProcess* editor = editAndSave(edit);
        qunsetenv("OSTRIVANE_COMMIT_STOP");
        QVERIFY2(editor, "the edit could not be made");
        QVERIFY2(editor->waitForFinished(30000), "the editor did not stop at its step");
        QCOMPARE(editor->exitStatus(), QProcess::CrashExit);
        point = QStringLiteral("after step %1").arg(run);
      } else {
        const qint64 delay = kDelaysUs[run - kSteps];
        std::atomic<bool> fired{false};
        QProcess* editor = nullptr;
        std::thread killer;
        // The watch starts once the edit is made, just before Save is chosen.
        editor = editAndSave(edit, [&] { killer = killOnFirstTemporary(delay, fired); });
        QVERIFY2(editor, "the edit could not be made");
        killer.join();
        QVERIFY(fired);
        editor->waitForFinished(30000);
        point = QStringLiteral("killed %1 us after its first temporary").arg(delay);
      }
      const Files now = readFolder(shows_);
      const QString opened = openedAs(shows_, edit);
      const QString row = point + ": " + onDisk(now, project_) + " -> opened as " + opened;
      table << row;
      QVERIFY2(opened == "old" || opened == "new", qPrintable(row));
      if (byStep) QCOMPARE(opened, run == 0 ? QString("old") : QString("new"));
    }
    qInfo("%s:\n  %s", qPrintable(edit == "add" ? "a page added" : "a page deleted"),
          qPrintable(table.join("\n  ")));
  }
};

QTEST_MAIN(TestSauvegardeTuee)
#include "test_sauvegarde_tuee.moc"
