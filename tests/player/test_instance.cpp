// The single-instance rule with real player processes: a second player
// raises the first copy's window and ends; when the name is held by a
// program without a window of that title, the player runs all the same.
#include <QtTest>
#include <QWidget>

#include "model/services.h"
#include "platform/singleinstance.h"
#include "support_player.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::player;
using namespace ostrivane::testing;

class TestInstance : public QObject {
  Q_OBJECT
  Banc banc;  // the runtime folder the players share with this test
  QString document;

  QProcess* startPlayer() {
    auto* p = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", banc.runtime);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("OSTRIVANE_DRIVES", "C=/");
    p->setProcessEnvironment(env);
    p->start(PROGRAM_DIR "/tovique", {document});
    return p;
  }

 private slots:
  void initTestCase() {
    const QString doc = banc.tmp.path() + "/doc";
    QDir().mkpath(doc);
    writePresentation(doc, "demo", {{1, {colourElement(geFond, 1, 0xFF, QRect(0, 0, 640, 480))}}}, {"x", "640", "480", "1"});
    document = doc + "/demo.OSV";
  }

  // The holder is an editor without a "Form1" window, or a copy whose window
  // is hidden or closing: none of them keeps the player from running.
  void runsWhenTheHolderHasNoPlayerWindow_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("no window") << "none";
    QTest::newRow("a hidden window") << "hidden";
    QTest::newRow("a closing window") << "closing";
  }
  void runsWhenTheHolderHasNoPlayerWindow() {
    QFETCH(QString, window);
    SingleInstance holder(kNomMutex);
    QVERIFY(holder.acquire());
    QWidget first;
    first.setWindowTitle("Form1");
    if (window == "hidden") {
      first.show();
      first.hide();
    }
    if (window == "closing") {
      first.show();
      markWindowClosing(first);
    }
    QProcess* player = startPlayer();
    QVERIFY(player->waitForStarted());
    QTest::qWait(2000);  // the holder answers the player's question meanwhile
    QCOMPARE(player->state(), QProcess::Running);
    player->kill();
    player->waitForFinished();
  }

  void secondPlayerRaisesTheFirstAndEnds() {
    SingleInstance holder(kNomMutex);
    QVERIFY(holder.acquire());
    QWidget first;
    first.setWindowTitle("Form1");
    first.show();
    first.showMinimized();
    const int scratch = QDir(banc.runtime).entryList({"tovique-*"}, QDir::AllEntries).size();
    QProcess* player = startPlayer();
    QVERIFY(player->waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(player->state(), QProcess::NotRunning, 15000);
    QCOMPARE(player->exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!first.isMinimized(), 5000);  // shown normally again
    // Nothing of the refused start is left in the runtime folder.
    QCOMPARE(QDir(banc.runtime).entryList({"tovique-*"}, QDir::AllEntries).size(), scratch);
  }
};

QTEST_MAIN(TestInstance)
#include "test_instance.moc"
