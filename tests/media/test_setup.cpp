// The published installer started the way a desktop starts it, without a
// terminal: with the desktop's folder chooser it installs where the user
// points; without one it must not end silently: the reason reaches the
// desktop or a log beside it, and the exit status says it failed.
#include <QtTest>

#include "common/virtualdisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

class TestSetup : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;

  QString published() const { return tmp_.path() + "/published"; }
  QString bin() const { return tmp_.path() + "/bin"; }

  static void write(const QString& path, const QByteArray& bytes, bool executable = false) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFile::ExeOwner | QFile::ReadOwner);
  }

  // A command folder holding what the installer uses, but no zenity.
  void makeBin() {
    QVERIFY(QDir().mkpath(bin()));
    for (const char* tool : {"sh", "dirname", "sed", "tr", "date", "mkdir", "cp", "chmod", "find", "head", "awk",
                             "mv", "cat"}) {
      const QString found = QStandardPaths::findExecutable(tool);
      QVERIFY2(!found.isEmpty(), tool);
      QFile::link(found, bin() + '/' + tool);
    }
  }

  QProcess* start(const QProcessEnvironment& env) {
    auto* p = new QProcess(this);
    p->setProcessEnvironment(env);
    p->setWorkingDirectory(published());
    p->setStandardInputFile(QProcess::nullDevice());
    p->start(bin() + "/sh", {published() + "/setup"});
    return p;
  }

  QProcessEnvironment baseEnvironment() const {
    QProcessEnvironment env;
    env.insert("PATH", bin());
    env.insert("HOME", tmp_.path() + "/home");
    env.insert("TMPDIR", tmp_.path() + "/tmp");
    return env;
  }

 private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    makeBin();
    QVERIFY(QDir().mkpath(published()));
    QVERIFY(QDir().mkpath(tmp_.path() + "/tmp"));
    QFile::copy(PROGRAM_DIR "/$setup.ex_", published() + "/setup");
    write(published() + "/setup.ini", "\\shows\\demo.osv\r\nnon\r\n0\r\n0\r\n$\r\n");
    write(published() + "/demo", "#!/bin/sh\n", true);
  }

  void init() {
    QFile::remove(published() + "/setup.log");
    QFile::remove(tmp_.path() + "/tmp/setup.log");
    QFile::remove(tmp_.path() + "/notified");
  }

  void saysWhyItCannotAsk_data() {
    QTest::addColumn<bool>("desktop");        // a display, with a notification command
    QTest::addColumn<bool>("readOnlyFolder");  // the published folder on a disc
    QTest::addColumn<QString>("log");          // where the reason is kept
    QTest::newRow("no desktop") << false << false << "published/setup.log";
    QTest::newRow("desktop notification") << true << false << "published/setup.log";
    QTest::newRow("folder not writable") << false << true << "tmp/setup.log";
  }

  void saysWhyItCannotAsk() {
    QFETCH(bool, desktop);
    QFETCH(bool, readOnlyFolder);
    QFETCH(QString, log);
    // Stands for a disc: the log cannot be made beside the installer.
    if (readOnlyFolder) QVERIFY(QDir().mkpath(published() + "/setup.log"));
    QProcessEnvironment env = baseEnvironment();
    if (desktop) {
      env.insert("DISPLAY", ":99");
      write(bin() + "/notify-send",
            "#!/bin/sh\nprintf '%s|' \"$@\" > '" + (tmp_.path() + "/notified").toLocal8Bit() + "'\n", true);
    } else {
      QFile::remove(bin() + "/notify-send");
    }
    QProcess* setup = start(env);
    QVERIFY(setup->waitForFinished(20000));
    if (readOnlyFolder) QDir(published() + "/setup.log").removeRecursively();

    const QString errors = QString::fromLocal8Bit(setup->readAllStandardError());
    QCOMPARE(setup->exitStatus(), QProcess::NormalExit);
    QVERIFY2(setup->exitCode() != 0, qPrintable(errors));
    const QString logPath = tmp_.path() + '/' + log;
    QVERIFY2(errors.contains("(written to " + logPath + ")"), qPrintable(errors));
    QFile kept(logPath);
    QVERIFY2(kept.open(QIODevice::ReadOnly), qPrintable(logPath));
    const QString line = QString::fromLocal8Bit(kept.readAll());
    QVERIFY2(line.contains("setup: no folder to install \"demo\" into"), qPrintable(line));
    QVERIFY(!QFileInfo::exists(tmp_.path() + "/home/demo"));  // nothing installed
    if (desktop) {
      QFile notified(tmp_.path() + "/notified");
      QVERIFY(notified.open(QIODevice::ReadOnly));
      QVERIFY(notified.readAll().startsWith("setup|no folder to install \"demo\" into"));
    }
  }

  // On a desktop with zenity: the folder chooser opens on the folder the
  // default goes in, and its OK installs the presentation there.
  void installsThroughTheFolderChooser() {
    const QString zenity = QStandardPaths::findExecutable("zenity");
    QVERIFY2(!zenity.isEmpty(), "zenity is not installed");
    QFile::link(zenity, bin() + "/zenity");
    ostrivane::testing::VirtualDisplay display;
    QVERIFY(display.start());
    const QString home = tmp_.path() + "/home";
    QVERIFY(QDir().mkpath(home));
    QProcessEnvironment env = baseEnvironment();
    env.insert("DISPLAY", display.name());
    env.insert("XDG_DATA_HOME", home + "/.local/share");
    env.insert("GSETTINGS_BACKEND", "memory");
    env.insert("NO_AT_BRIDGE", "1");
    QProcess* setup = start(env);
    const QString chooser = display.window("^Install demo$");
    QVERIFY2(!chooser.isEmpty(), "no folder chooser came");
    // The chooser may take keys a moment after it shows: Return (its OK) until it answers.
    for (int tries = 0; tries < 20 && setup->state() != QProcess::NotRunning; ++tries) {
      display.xdotool({"windowfocus", "--sync", chooser});
      display.xdotool({"key", "Return"});
      setup->waitForFinished(1000);
    }
    QVERIFY(setup->state() == QProcess::NotRunning || setup->waitForFinished(20000));
    const QString out = QString::fromLocal8Bit(setup->readAllStandardOutput());
    QVERIFY2(setup->exitCode() == 0, qPrintable(out + setup->readAllStandardError()));
    QVERIFY2(out.contains("\"demo\" has been installed in " + home + "/demo"), qPrintable(out));
    QVERIFY(QFileInfo(home + "/demo/demo").isExecutable());
    QVERIFY(QFileInfo::exists(home + "/.local/share/applications/demo.desktop"));
    QFile::remove(bin() + "/zenity");
  }
};

QTEST_GUILESS_MAIN(TestSetup)
#include "test_setup.moc"
