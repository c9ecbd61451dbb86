// The real editor on a virtual display: started on the demo project from the
// command line, its window looked at on a screenshot, a second start refused,
// then closed with its question answered.
#include <QtTest>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include "common/virtualdisplay.h"
#include "model/settings.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

class TestProgramme : public QObject {
  Q_OBJECT
  VirtualDisplay display_;
  QTemporaryDir tmp_;
  QString prog_;  // the program folder, a copy of the build's

  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("OSTRIVANE_DRIVES", "C=/");
    env.insert("XDG_RUNTIME_DIR", tmp_.filePath("run"));
    env.insert("XDG_DATA_HOME", tmp_.filePath("data"));
    env.insert("XDG_CONFIG_HOME", tmp_.filePath("config"));
    return env;
  }

  QString run(const QString& program, const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(environment());
    p.start(program, args);
    if (!p.waitForFinished(20000)) {
      p.kill();
      p.waitForFinished();
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
  }

  QImage screenshot(const QString& file) {
    run("import", {"-display", display_.name(), "-window", "root", file});
    return QImage(file);
  }

 private slots:
  void initTestCase() {
    for (const char* d : {"prog/lang", "prog/transitions", "run", "data", "config"}) QDir(tmp_.path()).mkpath(d);
    QFile::setPermissions(tmp_.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    prog_ = tmp_.filePath("prog");
    const QString bin = QStringLiteral(PROGRAM_DIR);
    for (const char* f : {"Ostrivane", "tovique", "ostrivane.ini", "$ini.ini", "logo.jpg", "apropos.png"})
      QVERIFY2(QFile::copy(bin + "/" + f, prog_ + "/" + f), f);
    for (const QString& f : QDir(bin + "/lang").entryList(QDir::Files))
      QVERIFY(QFile::copy(bin + "/lang/" + f, prog_ + "/lang/" + f));
    for (const QString& f : QDir(bin + "/transitions").entryList(QDir::Files))
      QVERIFY(QFile::copy(bin + "/transitions/" + f, prog_ + "/transitions/" + f));

    QVERIFY2(display_.start(), "Xvfb gave no display");
  }

  void startedOnTheDemoProjectThenClosed() {
    setDriveTable(DriveTable::fromSetting("C=/"));
    const QString demo = winfs::fromHost(QStringLiteral(PROGRAM_DIR) + "/exemples/demo-projet/demo.PSV");
    QProcess editor;
    editor.setProcessEnvironment(environment());
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start(prog_ + "/Ostrivane", demo.split(' '));
    QVERIFY(editor.waitForStarted(10000));
    const QString main = display_.window("^Ostrivane  ");
    QVERIFY2(!main.isEmpty(), "no main window");
    QTest::qWait(1000);

    // The grid of page 1 on screen: pale cyan odd rows, the names in blue.
    const QString file = QStringLiteral(TEST_BIN_DIR) + "/editor-demo.png";
    const QImage shot = screenshot(file);
    QVERIFY(!shot.isNull());
    int cyan = 0, blue = 0;
    for (int y = 0; y < shot.height(); y += 2)
      for (int x = 0; x < shot.width(); x += 2) {
        const QColor c(shot.pixel(x, y));
        cyan += c == QColor(203, 253, 254);
        blue += c.blue() > 180 && c.red() < 60 && c.green() < 60;
      }
    QVERIFY2(cyan > 5000, qPrintable(QStringLiteral("%1 cyan pixels").arg(cyan)));
    QVERIFY2(blue > 50, qPrintable(QStringLiteral("%1 blue pixels").arg(blue)));

    // A second copy ends at once: the first holds the name.  Its window bears
    // the project's path, so the second finds no window of its own caption to
    // bring forward and says nothing.
    QProcess second;
    second.setProcessEnvironment(environment());
    second.start(prog_ + "/Ostrivane", {});
    QVERIFY(second.waitForStarted(10000));
    QVERIFY(second.waitForFinished(10000));
    QVERIFY(second.exitCode() != 0);
    QCOMPARE(editor.state(), QProcess::Running);

    // Escape asks the quit question; Yes (the default button) ends the editor.
    display_.xdotool({"windowactivate", "--sync", main});
    display_.xdotool({"key", "--window", main, "Escape"});
    const QString question = display_.window("^Warning$");
    QVERIFY2(!question.isEmpty(), "no quit question");
    display_.xdotool({"key", "--window", question, "Return"});
    QVERIFY(editor.waitForFinished(15000));
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    QCOMPARE(editor.exitCode(), 0);
    QCOMPARE(QDir(prog_ + "/base").entryList(QDir::Files), QStringList());
    LineSettings settings;
    setDriveTable(DriveTable::fromSetting("C=/"));
    settings.load(winfs::fromHost(prog_ + "/ostrivane.ini"));
    QCOMPARE(settings.line(ConfigLigne::DernierProjet), demo);
  }
};

QTEST_MAIN(TestProgramme)
#include "test_programme.moc"
