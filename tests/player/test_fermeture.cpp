// The real player on a virtual display, on a presentation it cannot open:
// once its message is answered the process ends instead of staying alive
// without a window (which would also refuse every later start).
#include <QtTest>

#include <QProcess>

#include "common/virtualdisplay.h"

using namespace ostrivane::testing;

class TestFermeture : public QObject {
  Q_OBJECT
  VirtualDisplay display_;
  QTemporaryDir tmp_;

  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("OSTRIVANE_DRIVES", "C=/");
    env.insert("XDG_RUNTIME_DIR", tmp_.path());
    return env;
  }

 private slots:
  void initTestCase() {
    QFile::setPermissions(tmp_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(display_.start(), "Xvfb gave no display");
  }

  void aPresentationThatCannotBeOpenedEndsThePlayer() {
    for (int start = 0; start < 2; ++start) {
      QProcess player;
      player.setProcessEnvironment(environment());
      player.start(QStringLiteral(PROGRAM_DIR) + "/tovique", {tmp_.filePath("nowhere/none.OSV")});
      QVERIFY(player.waitForStarted(10000));
      const QString box = display_.window("^Warning$");
      QVERIFY2(!box.isEmpty(), "no message");
      display_.xdotool({"key", "--window", box, "Return"});
      // A second start shows its message too: the first left nothing behind.
      QVERIFY2(player.waitForFinished(10000), "the player stays alive after its message");
    }
  }
};

QTEST_MAIN(TestFermeture)
#include "test_fermeture.moc"
