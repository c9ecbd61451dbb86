// The generator's ways of drawing many numbers at once give the numbers, and
// leave the generator, exactly as the same count of single draws would.
#include <QtTest>
#include <vector>

#include "media/random.h"

using namespace ostrivane::media;

class TestRandom : public QObject {
  Q_OBJECT
 private slots:
  void manyDrawsAsOneByOne_data() {
    QTest::addColumn<int>("count");
    for (int count : {0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 48, 100, 4095, 4096})
      QTest::newRow(qPrintable(QString::number(count))) << count;
  }
  void manyDrawsAsOneByOne() {
    QFETCH(int, count);
    for (quint32 seed : {0u, 1u, 0x9E3779B9u, 0xFFFFFFFFu}) {
      RandomGenerator one, many, skipped;
      one.setSeed(seed);
      many.setSeed(seed);
      skipped.setSeed(seed);
      std::vector<quint32> states(size_t(count) + 1, 0xDEADBEEFu);
      many.NextStates(states.data(), count);
      for (int i = 0; i < count; ++i) {
        one.Random(1);
        QCOMPARE(states[size_t(i)], one.seed());
      }
      QCOMPARE(states[size_t(count)], 0xDEADBEEFu);  // nothing written past the count
      QCOMPARE(many.seed(), one.seed());
      skipped.Skip(quint64(count));
      QCOMPARE(skipped.seed(), one.seed());
    }
  }

  void skipOverAWholeTransitionsDraws() {
    RandomGenerator one, skipped;
    one.setSeed(12345);
    skipped.setSeed(12345);
    const quint64 count = 2 * (207360 + 1) * 3;
    for (quint64 i = 0; i < count; ++i) one.Random(1920);
    skipped.Skip(count);
    QCOMPARE(skipped.seed(), one.seed());
    QCOMPARE(skipped.Random(1080), one.Random(1080));
  }
};

QTEST_GUILESS_MAIN(TestRandom)
#include "test_random.moc"
