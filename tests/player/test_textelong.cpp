// The long-text box: a rich-text file with its own styles in the box's
// colour, and a missing file that leaves the rest of the page playing.
#include <QtTest>

#include <QTextBlock>
#include <QScrollBar>
#include <QTextEdit>
#include <algorithm>
#include <map>
#include <vector>

#include "media/textfile.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

namespace {

// The format of the first character of word in the document.
QTextCharFormat formatOf(QTextDocument& doc, const QString& word) {
  QTextCursor c = doc.find(word);
  if (c.isNull()) return {};
  c.setPosition(c.selectionStart() + 1);
  return c.charFormat();
}

// Where the scroll bar's thumb is, read from its pixels as a viewer reads
// it: the darker of the two shades that fill the track between the arrows
// (edges of a row or two aside), as a fraction of the track (0 at the top,
// 1 at the bottom); -1 when the track is of one shade.
double thumbCentre(QScrollBar& bar) {
  const QImage shot = bar.grab().toImage();
  const int arrow = shot.width();
  std::vector<int> rows;
  std::map<int, int> shades;
  for (int y = arrow; y < shot.height() - arrow; ++y) {
    int sum = 0;
    for (int x = 2; x < shot.width() - 2; ++x) sum += qGray(shot.pixel(x, y));
    rows.push_back(sum / (shot.width() - 4));
    ++shades[rows.back()];
  }
  const auto commonest = [&](int awayFrom) {
    int best = -1;
    for (auto [shade, n] : shades)
      if (std::abs(shade - awayFrom) >= 12 && (best < 0 || n > shades[best])) best = shade;
    return best;
  };
  const int first = commonest(-100), second = commonest(first);
  if (second < 0) return -1;
  const int threshold = (first + second) / 2;
  int best = 0, bestStart = 0;
  for (int y = 0; y < int(rows.size());) {
    int end = y;
    while (end < int(rows.size()) && rows[size_t(end)] < threshold) ++end;
    if (end - y > best) {
      best = end - y;
      bestStart = y;
    }
    y = std::max(end, y + 1);
  }
  return (bestStart + best / 2.0) / rows.size();
}

}  // namespace

class TestTexteLong : public QObject {
  Q_OBJECT
 private slots:
  void richTextKeepsItsStyles() {
    LecteurElements l;
    const QString rtf = l.fichier(
        "texte.rtf",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Liberation Serif;}}{\\colortbl;\\red255\\green0\\blue0;}"
        "\\f0\\fs28 plain \\b heavy\\b0  and \\cf1\\fs48 REDWORD\\cf0\\par}");
    TEnregElement texte = element(geTexteLong, 1, rtf, QRect(50, 40, 300, 200));
    texte.setValeur2(qint32(win(0xFFFF00)));  // the box's colour
    texte.setTexte1("Liberation Mono");       // for text files only
    l.ouvre({{1, {texte, colourElement(geImage, 2, win(0x00FF00), QRect(500, 0, 10, 10))}}});
    l.start();
    l.finit();
    QTextEdit& box = *l.form->RichEdit1;
    QVERIFY(box.isVisible());
    QCOMPARE(box.geometry(), QRect(50, 40, 300, 200));
    QTextDocument& doc = *box.document();
    QCOMPARE(formatOf(doc, "heavy").fontWeight(), int(QFont::Bold));
    QCOMPARE(formatOf(doc, "plain").fontWeight(), int(QFont::Normal));
    QCOMPARE(formatOf(doc, "REDWORD").foreground().color(), QColor(255, 0, 0));
    QCOMPARE(formatOf(doc, "REDWORD").fontPointSize(), 24.0);
    QVERIFY(!formatOf(doc, "plain").fontFamilies().toStringList().contains("Liberation Mono"));

    // On screen: the box's colour, and the red word in red.
    const QImage shot = box.grab().toImage();
    int rouges = 0, jaunes = 0;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QRgb c = shot.pixel(x, y) & 0xFFFFFF;
        rouges += c == 0xFF0000;
        jaunes += c == 0xFFFF00;
      }
    QVERIFY(rouges > 20);
    QVERIFY(jaunes > shot.width() * shot.height() / 2);
    QCOMPARE(l.at(505, 5), 0x00FF00u);  // the walk went on after it
  }

  void plainTextTakesTheElementsFont() {
    LecteurElements l;
    const QString txt = l.fichier("texte.txt", "line one\r\nline two\r\n");
    TEnregElement texte = element(geTexteLong, 1, txt, QRect(10, 10, 200, 100));
    texte.setTexte1("Liberation Mono");
    texte.setTexte2(T(131));
    texte.setParamEffet(14);
    texte.setValeur1(qint32(win(0x0000FF)));
    l.ouvre({{1, {texte}}});
    l.start();
    l.finit();
    QTextEdit& box = *l.form->RichEdit1;
    QCOMPARE(box.toPlainText(), QStringLiteral("line one\nline two"));
    QCOMPARE(box.font().family(), QStringLiteral("Liberation Mono"));
    QCOMPARE(box.font().pointSize(), 14);
    QCOMPARE(box.palette().color(QPalette::Text), QColor(0, 0, 255));
  }

  // Laying a text out grows faster than the text: one of 4 MB on one line
  // keeps the player busy for seconds.  A text file above the limit is
  // refused with its message, at once, and the page goes on; one at the limit
  // shows, in one line or in many.
  void largeTextsAreRefusedAtOnce_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<bool>("shown");
    QTest::newRow("50 MB of lines") << (qint64(50) << 20) << false << false;
    QTest::newRow("20 MB on one line") << (qint64(20) << 20) << true << false;
    QTest::newRow("one byte above the limit") << kTexteLongMax + 1 << false << false;
    QTest::newRow("the limit, on one line") << kTexteLongMax << true << true;
    QTest::newRow("the limit, in lines") << kTexteLongMax << false << true;
  }
  void largeTextsAreRefusedAtOnce() {
    QFETCH(qint64, bytes);
    QFETCH(bool, oneLine);
    QFETCH(bool, shown);
    LecteurElements l;
    QByteArray line = "Une ligne de texte assez ordinaire, comme on en lit dans les histoires.";
    line += oneLine ? " " : "\r\n";
    QByteArray text;
    text.reserve(bytes);
    while (text.size() + line.size() <= bytes) text += line;
    text += QByteArray(bytes - text.size(), 'x');
    const QString txt = l.fichier("gros.txt", text);
    TEnregElement texte = element(geTexteLong, 1, txt, QRect(10, 10, 300, 200));
    texte.setTexte1("Liberation Mono");
    texte.setParamEffet(12);
    l.ouvre({{1, {texte, colourElement(geImage, 2, win(0x00FF00), QRect(500, 0, 10, 10))}}});
    QElapsedTimer t;
    t.start();
    l.start();
    l.finit();
    QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(l.at(505, 5), 0x00FF00u);
    QCOMPARE(!l.form->RichEdit1->isHidden(), shown);
    if (shown) {
      QCOMPARE(l.ui.messages(), QStringList());
      QCOMPARE(l.form->RichEdit1->toPlainText().size(), bytes - text.count("\r\n"));
    } else {
      QCOMPARE(l.ui.messages().size(), 1);
      QVERIFY2(l.ui.messages()[0].contains("gros.txt"), qPrintable(l.ui.messages()[0]));
    }
  }

  // A click on the box scrolls its text down, as the long-text dialog tells
  // the author, a page at a time down to its end; the scroll bar's thumb
  // shows the text's start at the top and goes down with it.
  void clickScrollsDown() {
    LecteurElements l;
    QByteArray text;
    for (int i = 1; i <= 60; ++i) text += "Line " + QByteArray::number(i) + "\r\n";
    TEnregElement texte = element(geTexteLong, 1, l.fichier("long.txt", text), QRect(20, 20, 300, 200));
    texte.setTexte1("Liberation Mono");
    texte.setParamEffet(12);
    texte.setValeur2(qint32(win(0xFAF5E6)));
    l.ouvre({{1, {texte}}});
    l.start();
    l.finit();
    QTextEdit& box = *l.form->RichEdit1;
    QScrollBar& bar = *box.verticalScrollBar();
    QVERIFY(bar.maximum() > 2 * bar.pageStep());
    const double atStart = thumbCentre(bar);
    QVERIFY2(atStart >= 0 && atStart < 0.25, qPrintable(QString::number(atStart)));

    const QImage before = box.grab().toImage();
    QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(box.grab().toImage() != before);
    QCOMPARE(bar.value(), bar.pageStep());
    const double further = thumbCentre(bar);
    QVERIFY2(further > atStart, qPrintable(QString::number(further)));

    for (int i = 0; i < 10; ++i) QTest::mouseClick(box.viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(bar.value(), bar.maximum());
    QVERIFY(box.toPlainText().endsWith("Line 60"));
    const double atEnd = thumbCentre(bar);
    QVERIFY2(atEnd > 0.75, qPrintable(QString::number(atEnd)));
  }

  void missingFileLetsThePageGoOn() {
    LecteurElements l;
    TEnregElement texte = element(geTexteLong, 1, "\\nowhere\\absent.rtf", QRect(50, 40, 300, 200));
    TEnregElement zone = element(geZone, 1, "zone", QRect(0, 300, 50, 50));
    zone.setNomAction(T(281));
    zone.setParametre1("2");
    l.ouvre({{1, {texte, zone, colourElement(geImage, 2, win(0x00FF00), QRect(500, 0, 10, 10))}},
             {2, {colourElement(geImage, 1, win(0xFF0000), QRect(0, 0, 10, 10))}}});
    l.start();
    l.finit();
    QCOMPARE(l.ui.messages(), QStringList({T(41), T(49) + " \\nowhere\\absent.rtf " + T(44)}));
    QVERIFY(l.form->RichEdit1->isHidden());
    QCOMPARE(l.at(505, 5), 0x00FF00u);
    // Clicks still work: the zone takes the viewer to page 2.
    QTest::mousePress(l.form->Im1, Qt::LeftButton, {}, QPoint(50, 350));
    l.finit();
    QCOMPARE(l.etat.PageCourante, 2);
  }
};

QTEST_MAIN(TestTexteLong)
#include "test_textelong.moc"
