#include <QtTest>

#include "platform/drives.h"
#include "common/recordinglauncher.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::testing;

namespace {

void writeProgram(const QString& hostPath, const QByteArray& body = "#!/bin/sh\nexit 0\n") {
  QFile f(hostPath);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(body);
  f.close();
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

}  // namespace

class TestLauncher : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  QString win_;  // dir_ in Windows form

 private slots:
  void initTestCase() {
    setDriveTable(DriveTable::fromSetting("C=/"));
    win_ = winfs::fromHost(dir_.path());
    QDir(dir_.path()).mkpath("my tools");
    writeProgram(dir_.filePath("viewer"));
    writeProgram(dir_.filePath("my tools/run"));
    QFile plain(dir_.filePath("notes.txt"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    setProgramFolder(win_);
  }

  void splitsByTheWindowsRules_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("blanks") << "  prog  a\tb  " << QStringList{"prog", "a", "b"};
    QTest::newRow("quoted program with trailing backslash")
        << "\"C:\\My Dir\\\" x" << QStringList{"C:\\My Dir\\", "x"};
    QTest::newRow("quoted argument") << "p \"a b\" c" << QStringList{"p", "a b", "c"};
    QTest::newRow("quote inside a word") << "p a\"b c\"d" << QStringList{"p", "ab cd"};
    QTest::newRow("backslashes alone are literal") << "p C:\\dir\\file.txt" << QStringList{"p", "C:\\dir\\file.txt"};
    QTest::newRow("escaped quote") << "p a\\\"b" << QStringList{"p", "a\"b"};
    QTest::newRow("even backslashes before a quote") << "p \"a\\\\\" b" << QStringList{"p", "a\\", "b"};
    QTest::newRow("odd backslashes before a quote") << "p a\\\\\\\"b" << QStringList{"p", "a\\\"b"};
    QTest::newRow("doubled quote inside quotes") << "p \"a\"\"b\"" << QStringList{"p", "a\"b"};
    QTest::newRow("empty quoted argument") << "p \"\" x" << QStringList{"p", "", "x"};
    QTest::newRow("nothing") << "   " << QStringList{};
  }
  void splitsByTheWindowsRules() {
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QCOMPARE(splitCommandLine(line), words);
  }

  void mapsProgramNames() {
    const QString viewer = QFileInfo(dir_.filePath("viewer")).absoluteFilePath();
    QCOMPARE(programHostPath(winfs::join(win_, "VIEWER.EXE")), viewer);
    QCOMPARE(programHostPath("viewer.exe"), viewer);  // a bare name: the program folder
    QCOMPARE(programHostPath("viewer"), viewer);
    QVERIFY(programHostPath(winfs::join(win_, "notes.txt")).isEmpty());  // not executable
    QVERIFY(programHostPath(winfs::join(win_, "missing.exe")).isEmpty());
    QVERIFY(!programHostPath("sh").isEmpty());  // the search path comes after the program folder
  }

  void winExecStartsDetachedWithAnArgumentList() {
    RecordingLauncher rec;
    QVERIFY(winExec("viewer.exe \"a b\" c;rm $HOME"));
    QCOMPARE(rec.started.size(), 1);
    QCOMPARE(rec.started[0].program, QFileInfo(dir_.filePath("viewer")).absoluteFilePath());
    QCOMPARE(rec.started[0].arguments, (QStringList{"a b", "c;rm", "$HOME"}));

    // An unquoted path with a blank is taken as far as it names a program.
    QVERIFY(winExec(winfs::join(win_, "my tools\\run.exe x y")));
    QCOMPARE(rec.started[1].program, QFileInfo(dir_.filePath("my tools/run")).absoluteFilePath());
    QCOMPARE(rec.started[1].arguments, (QStringList{"x", "y"}));

    // Quoted, the path is taken as it stands and the rest split into arguments.
    QVERIFY(winExec("\"" + winfs::join(win_, "my tools\\run.exe") + "\" \"one arg\""));
    QCOMPARE(rec.started[2].program, rec.started[1].program);
    QCOMPARE(rec.started[2].arguments, QStringList{"one arg"});

    QVERIFY(!winExec("no-such-program.exe x"));
    QVERIFY(!winExec(""));
    QCOMPARE(rec.started.size(), 3);
  }

  void startsARealProgramWithoutAShell() {
    const QString out = dir_.filePath("args.txt");
    writeProgram(dir_.filePath("echoargs"),
                 "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$OUT.tmp\"; mv \"$OUT.tmp\" \"$OUT\"\n");
    qputenv("OUT", out.toLocal8Bit());
    const QStringList args{"two words", "$(touch pwned)", "`id`", "a\"b", ";"};
    QVERIFY(startProgram(winfs::join(win_, "echoargs.exe"), args, win_));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
    QFile f(out);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()), args.join('\n') + '\n');
    QVERIFY(!QFile::exists(dir_.filePath("pwned")));
  }

  void opensDocumentsAndAddresses() {
    RecordingLauncher rec;
    QVERIFY(shellOpen(winfs::join(win_, "NOTES.TXT")));
    QVERIFY(shellOpen("https://example.org/help.htm"));
    QVERIFY(!shellOpen(winfs::join(win_, "missing.htm")));
    QCOMPARE(rec.opened.size(), 2);
    QCOMPARE(rec.opened[0], QUrl::fromLocalFile(QFileInfo(dir_.filePath("notes.txt")).absoluteFilePath()));
    QCOMPARE(rec.opened[1].scheme(), QString("https"));
  }

  // The desktop's own opener: a failure is told by its exit status, or by
  // there being none; the file reaches it as a host path.
  void desktopOpenerTellsItsFailure_data() {
    QTest::addColumn<QByteArray>("opener");  // empty: none on the search path
    QTest::addColumn<bool>("fails");
    QTest::newRow("opens it") << QByteArray("#!/bin/sh\nprintf '%s' \"$1\" > \"$OPENED\"\n") << false;
    QTest::newRow("no program for it") << QByteArray("#!/bin/sh\nprintf '%s' \"$1\" > \"$OPENED\"\nexit 3\n") << true;
    QTest::newRow("no opener") << QByteArray() << true;
  }
  void desktopOpenerTellsItsFailure() {
    QFETCH(QByteArray, opener);
    QFETCH(bool, fails);
    QTemporaryDir bin;
    if (!opener.isEmpty()) writeProgram(bin.filePath("xdg-open"), opener);
    const QString opened = bin.filePath("opened.txt");
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    qputenv("OPENED", opened.toLocal8Bit());
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    QString failedFor;
    const bool exists = shellOpenReporting(winfs::join(win_, "NOTES.TXT"), [&](const QString& host) { failedFor = host; });
    qputenv("PATH", path);
    QVERIFY(exists);
    const QString notes = QFileInfo(dir_.filePath("notes.txt")).absoluteFilePath();
    if (fails) {
      QTRY_COMPARE_WITH_TIMEOUT(failedFor, notes, 10000);
    } else {
      QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(opened), 10000);
      QTest::qWait(200);
      QVERIFY(failedFor.isEmpty());
    }
    if (!opener.isEmpty()) {
      QFile f(opened);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(QString::fromLocal8Bit(f.readAll()), notes);
    }
    QVERIFY(!shellOpenReporting(winfs::join(win_, "missing.htm"), [&](const QString&) { QFAIL("a missing file is not opened"); }));
  }
};

QTEST_MAIN(TestLauncher)
#include "test_launcher.moc"
