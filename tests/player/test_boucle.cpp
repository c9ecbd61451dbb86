// The desktop loop's wait for the closing picture: it ends at its target on
// the clock, and windows, timers and queued calls are served meanwhile.
#include <QObject>
#include <QTest>
#include <QTimer>

#include "player/boucle.h"

using namespace ostrivane::player;

class TestBoucle : public QObject {
  Q_OBJECT

 private slots:
  void waitEndsAtItsTarget_data() {
    QTest::addColumn<int>("dans");
    QTest::newRow("passed") << -50;
    QTest::newRow("now") << 0;
    QTest::newRow("later") << 300;
  }
  void waitEndsAtItsTarget() {
    QFETCH(int, dans);
    QObject contexte;
    std::unique_ptr<Boucle> boucle = makeBoucleQt(&contexte);
    const qint64 cible = boucle->elapsedMs() + dans;
    int ticks = 0, postes = 0;
    QTimer minuteur;
    QObject::connect(&minuteur, &QTimer::timeout, [&] { ++ticks; });
    minuteur.start(20);
    boucle->post([&] { ++postes; });
    boucle->waitPainting(cible);
    const qint64 fin = boucle->elapsedMs();
    QVERIFY2(fin >= cible, qPrintable(QString::number(fin - cible)));
    if (dans > 0) {
      QVERIFY2(fin - cible < 250, qPrintable(QString::number(fin - cible)));
      QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
      QCOMPARE(postes, 1);
    } else {
      // Nothing to wait for: not a turn of the loop.
      QCOMPARE(ticks, 0);
      QCOMPARE(postes, 0);
    }
  }
};

QTEST_MAIN(TestBoucle)
#include "test_boucle.moc"
