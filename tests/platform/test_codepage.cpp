#include <QtTest>

#include "platform/codepage.h"
#include "platform/numeric.h"
#include "platform/errors.h"

using namespace ostrivane::platform;

class TestCodepage : public QObject {
  Q_OBJECT
 private slots:
  void roundTrip_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << QString("Hello, world") << QByteArray("Hello, world");
    QTest::newRow("latin1") << QString::fromUtf8("réseau àéü") << QByteArray("r\xe9seau \xe0\xe9\xfc");
    QTest::newRow("euro and quotes") << QString::fromUtf8("€ “x” – …") << QByteArray("\x80 \x93x\x94 \x96 \x85");
    QTest::newRow("oe ligature") << QString::fromUtf8("Œuvre œ Ÿ") << QByteArray("\x8cuvre \x9c \x9f");
  }
  void roundTrip() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(cp1252::encode(text), bytes);
    QCOMPARE(cp1252::decode(bytes), text);
    QVERIFY(cp1252::representable(text));
  }

  void outsideCodePageBecomesQuestionMark() {
    const QString text = QString::fromUtf8("a☺b中");
    QCOMPARE(cp1252::encode(text), QByteArray("a?b?"));
    QVERIFY(!cp1252::representable(text));
  }

  void everyByteDecodesAndEncodesBack() {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(char(b));
    QCOMPARE(cp1252::encode(cp1252::decode(all)), all);
  }

  void lineFiles() {
    QCOMPARE(splitLines("a\r\nb\r\n"), QStringList({"a", "b"}));
    QCOMPARE(splitLines("a\nb"), QStringList({"a", "b"}));
    QCOMPARE(splitLines("a\r\n\r\nc"), QStringList({"a", "", "c"}));
    QCOMPARE(splitLines(""), QStringList());
    QCOMPARE(joinLines({"x", QString::fromUtf8("é")}), QByteArray("x\r\n\xe9\r\n"));
  }

  void numbers() {
    QCOMPARE(roundHalfEven(2.5), 2);
    QCOMPARE(roundHalfEven(3.5), 4);
    QCOMPARE(roundHalfEven(-2.5), -2);
    QCOMPARE(roundHalfEven(2.4999), 2);
    QCOMPARE(divTrunc(-7, 2), -3);
    QCOMPARE(strToInt("  42"), 42);
    QCOMPARE(strToInt("-17"), -17);
    QCOMPARE(strToInt("$1F"), 31);
    for (const char* bad : {"", "12a", "4 2", "abc", " ", "99999999999"}) {
      try {
        strToInt(bad);
        QFAIL(bad);
      } catch (const ConvertError& e) {
        QVERIFY(e.message().contains("is not a valid integer value"));
      }
    }
    QCOMPARE(strToIntDef("x", 7), 7);
  }
};

QTEST_GUILESS_MAIN(TestCodepage)
#include "test_codepage.moc"
