// A set of files replaced as one change: what a commit stopped at a given
// step leaves, what the next open makes of it, and the cases where it must
// not guess.
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "model/commit.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;

class TestCommit : public QObject {
  Q_OBJECT
  std::unique_ptr<QTemporaryDir> tmp_;

  QString w(const QString& name) const { return "T:\\set\\" + name; }
  QByteArray read(const QString& name) const { return winfs::readAll(w(name)); }
  QStringList files() const { return winfs::list("T:\\set", "*"); }

  // The old set, then a change of it: a.ini and a.OSV replaced, a.PMG removed.
  void stageChange(FileSetCommit& c) {
    c.stageBytes(w("a.ini"), "new ini");
    c.stageBytes(w("a.OSV"), "new osv, longer");
    c.stageRemoval(w("a.PMG"));
  }

  // The change carried out in a child process that stops right after step n.
  void commitStoppedAt(int step) {
    const pid_t child = ::fork();
    if (child == 0) {
      qputenv("OSTRIVANE_COMMIT_STOP", QByteArray::number(step));
      FileSetCommit c(journalOf(w("a")));
      stageChange(c);
      c.commit();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  }

 private slots:
  void init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    QDir(tmp_->path()).mkpath("set");
    setDriveTable(DriveTable::fromSetting(QStringLiteral("C=/;T=%1").arg(tmp_->path())));
    winfs::writeAll(w("a.ini"), "old ini");
    winfs::writeAll(w("a.OSV"), "old osv");
    winfs::writeAll(w("a.PMG"), "old pmg");
  }

  void aWholeCommitReplacesTheSetAndLeavesNothingBeside() {
    FileSetCommit c(journalOf(w("a")));
    stageChange(c);
    c.commit();
    QCOMPARE(files(), (QStringList{"a.ini", "a.OSV"}));
    QCOMPARE(read("a.ini"), "new ini");
    QCOMPARE(read("a.OSV"), "new osv, longer");
  }

  void aCommitNotCarriedOutLeavesTheOldSet() {
    {
      FileSetCommit c(journalOf(w("a")));
      stageChange(c);
    }
    QCOMPARE(files(), (QStringList{"a.ini", "a.OSV", "a.PMG"}));
    QCOMPARE(read("a.OSV"), "old osv");
  }

  // Step 0: staged, no journal; 1: journal written; 2, 3: each file renamed;
  // 4: the removal; 5: journal removed.
  void stoppedAtEachStepTheNextOpenFindsOneSet_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("journal");
    for (int step = 0; step <= 5; ++step)
      QTest::addRow("step %d", step) << step << (step >= 1 && step <= 4);
  }
  void stoppedAtEachStepTheNextOpenFindsOneSet() {
    QFETCH(int, step);
    QFETCH(bool, journal);
    commitStoppedAt(step);
    QCOMPARE(winfs::fileExists(w("a.JNL")), journal);
    const Completion done = completeFileSet(journalOf(w("a")));
    QCOMPARE(done.found, journal);
    QCOMPARE(done.fault, QString());
    QVERIFY(!winfs::fileExists(w("a.JNL")));
    if (step == 0) {
      // The old set whole; what was staged is the open's to clear away.
      QCOMPARE(read("a.ini"), "old ini");
      QCOMPARE(read("a.OSV"), "old osv");
      QCOMPARE(read("a.PMG"), "old pmg");
    } else {
      QCOMPARE(read("a.ini"), "new ini");
      QCOMPARE(read("a.OSV"), "new osv, longer");
      QVERIFY(!winfs::fileExists(w("a.PMG")));
      QCOMPARE(files(), (QStringList{"a.ini", "a.OSV"}));
    }
  }

  // A staged file that is not what the journal says: nothing is guessed,
  // nothing is touched, and the fault names the file.
  void aStagedFileCutShortStopsTheCompletion() {
    commitStoppedAt(1);
    winfs::writeAll(w("a.OSV.part"), "new");
    const Completion done = completeFileSet(journalOf(w("a")));
    QVERIFY(done.found);
    QVERIFY2(done.fault.contains(w("a.OSV")) && done.fault.contains("cut short"), qPrintable(done.fault));
    QCOMPARE(read("a.ini"), "old ini");
    QCOMPARE(read("a.PMG"), "old pmg");
    QVERIFY(winfs::fileExists(w("a.JNL")));
  }

  void aJournalNeverFinishedIsNoChange() {
    winfs::writeAll(w("a.JNL.part"), "ostrivane-commit 1\nput\ta.ini.part\ta.ini\t7\n");
    const Completion done = completeFileSet(journalOf(w("a")));
    QVERIFY(!done.found);
    QCOMPARE(files(), (QStringList{"a.ini", "a.OSV", "a.PMG"}));
  }

  void aFileStagedTwiceKeepsItsFirstSpellingAndLastContent() {
    FileSetCommit c(journalOf(w("a")));
    c.stageBytes(w("b.pmg"), "first");
    c.stageBytes(w("B.PMG"), "second");
    c.commit();
    QVERIFY(files().contains("b.pmg"));
    QCOMPARE(read("b.pmg"), "second");
  }

  void aReplacedFileKeepsItsPermissions() {
    const QString host = winfs::toHost(w("a.ini"));
    QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    FileSetCommit c(journalOf(w("a")));
    c.stageBytes(w("a.ini"), "new ini");
    c.commit();
    const QFile::Permissions now = QFile::permissions(host);
    QVERIFY(now.testFlag(QFile::ReadGroup) && !now.testFlag(QFile::ReadOther) && !now.testFlag(QFile::WriteGroup));
  }
};

QTEST_GUILESS_MAIN(TestCommit)
#include "test_commit.moc"
