#include <QtTest>

#include "platform/errors.h"
#include "common/scriptedui.h"
#include "platform/windowtimer.h"

using namespace ostrivane::platform;
using namespace ostrivane::testing;

class TestWindowTimer : public QObject {
  Q_OBJECT
 private slots:
  void intervalsAreRaisedToTheResolution() {
    QCOMPARE(WindowTimer::effectiveIntervalMs(0), 15.625);
    QCOMPARE(WindowTimer::effectiveIntervalMs(2), 15.625);
    QCOMPARE(WindowTimer::effectiveIntervalMs(15), 15.625);
    QCOMPARE(WindowTimer::effectiveIntervalMs(16), 16.0);
    QCOMPARE(WindowTimer::effectiveIntervalMs(30), 30.0);
  }

  void ticksNoFasterThanTheResolution() {
    WindowTimer timer;
    timer.setInterval(2);
    int ticks = 0;
    timer.setOnTimer([&] { ++ticks; });
    timer.setEnabled(true);
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 5000);
    const qint64 elapsed = clock.elapsed();
    // Three ticks at 15.625 ms cannot come in less than 46 ms.
    QVERIFY2(elapsed >= 46, qPrintable(QString::number(elapsed)));
    timer.setEnabled(false);
    const int stopped = ticks;
    QTest::qWait(60);
    QCOMPARE(ticks, stopped);
  }

  void handlerFailureIsShownAndTheTimerGoesOn() {
    ScriptedUi scripted;
    WindowTimer timer;
    timer.setInterval(1);
    int ticks = 0;
    timer.setOnTimer([&] {
      if (++ticks == 1) throw AppError("broken frame");
    });
    timer.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 2, 5000);
    QCOMPARE(scripted.messages().value(0), QString("broken frame"));
  }

  void handlerMayStopItsOwnTimer() {
    WindowTimer timer;
    timer.setInterval(1);
    int ticks = 0;
    timer.setOnTimer([&] {
      ++ticks;
      timer.setEnabled(false);
    });
    timer.setEnabled(true);
    QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 5000);
    QTest::qWait(60);
    QCOMPARE(ticks, 1);
    QVERIFY(!timer.enabled());
  }
};

QTEST_MAIN(TestWindowTimer)
#include "test_windowtimer.moc"
