// Text rendering on pixels (key colour, alignment, shadow, line advance),
// the placeholder label, the text dialog's measuring, the style words and
// font routines, and the loading of long-text files.
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include "media/fontstyles.h"
#include "media/textfile.h"
#include "media/textrender.h"
#include "model/commatext.h"
#include "model/etatediteur.h"
#include "model/langue.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/fonts.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::testing;

namespace {

TableLangue langue() {
  QStringList lines;
  for (int i = 0; i <= 150; ++i) lines << QString::number(i) + ",";
  auto set = [&](int n, const QString& t) { lines[n] = QString::number(n) + "," + t; };
  set(30, "Cannot add the picture.");
  set(43, "The file");
  set(44, "is missing.");
  set(45, "cannot be opened.");
  set(49, "Text file");
  const QStringList words = {"Normal", "Bold", "Italic", "Underline", "StrikeOut", "Bold Italic",
                             "Bold Underline", "Italic Underline", "Bold StrikeOut", "Italic StrikeOut",
                             "Underline StrikeOut"};
  for (int i = 0; i < words.size(); ++i) set(130 + i, words[i]);
  set(142, "Arial");
  set(145, "Left");
  set(146, "Right");
  set(147, "Centred");
  TableLangue t;
  t.setLines(lines);
  return t;
}

constexpr WinColour kRed = winRgb(255, 0, 0);
constexpr WinColour kGreyKey = winRgb(128, 128, 128);

// Positions of the pixels of one colour.
QSet<QPair<int, int>> pixelsOf(const QImage& image, WinColour colour) {
  QSet<QPair<int, int>> out;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (toQRgb(colour) & 0xFFFFFF)) out.insert({x, y});
  return out;
}

QSet<QPair<int, int>> shifted(const QSet<QPair<int, int>>& set, int dx, int dy) {
  QSet<QPair<int, int>> out;
  for (const auto& p : set) out.insert({p.first + dx, p.second + dy});
  return out;
}

const QString kFont = "Arial,Normal,12";

}  // namespace

class TestText : public QObject {
  Q_OBJECT
  TableLangue langue_ = langue();

  QImage render(const QString& text, const QString& layout, WinColour fg, WinColour shadow, int w, int h,
                const QString& font = kFont) {
    QImage target;
    DessineTexte(langue_, text, font, layout, fg, shadow, target, 0, 0, w, h);
    return target;
  }
  int advance(const QString& text, const QString& font = kFont) {
    return QFontMetrics(textFont(langue_, font), &std::as_const(probe_)).horizontalAdvance(text);
  }
  int lineHeight() { return QFontMetrics(textFont(langue_, kFont), &std::as_const(probe_)).height(); }
  QImage probe_ = textPicture(1, 1);

 private slots:
  void initTestCase() { installFontSubstitutes(); }

  void keyColour_data() {
    QTest::addColumn<WinColour>("text");
    QTest::addColumn<WinColour>("shadow");
    QTest::addColumn<WinColour>("key");
    QTest::newRow("plain") << kBlack << kRed << kWhite;
    QTest::newRow("white shadow") << kBlack << kWhite << kGreyKey;
    QTest::newRow("white text, grey shadow") << kWhite << kGreyKey << winRgb(0, 128, 0);
    QTest::newRow("grey text, white shadow") << kGreyKey << kWhite << winRgb(0, 128, 0);
  }
  void keyColour() {
    QFETCH(WinColour, text);
    QFETCH(WinColour, shadow);
    QFETCH(WinColour, key);
    QCOMPARE(textKeyColour(text, shadow), key);
    const QImage img = render("Ab", "Left,0,1,1", text, shadow, 60, 30);
    QCOMPARE(img.pixel(59, 29) & 0xFFFFFF, toQRgb(key) & 0xFFFFFF);
  }

  // No antialiasing: every pixel is the key, the text or the shadow colour,
  // and the text lies over its shadow, offset 3 and -2.
  void shadowOffsetsAndExactColours() {
    const QImage plain = render("Hg", "Left,0,0,0", kBlack, kRed, 80, 40);
    const QImage img = render("Hg", "Left,0,3,-2", kBlack, kRed, 80, 40);
    const auto ink = pixelsOf(plain, kBlack);
    QVERIFY(!ink.isEmpty());
    QCOMPARE(pixelsOf(img, kBlack), shifted(ink, 0, 2));  // text 2 px below the shadow's line
    const auto shadow = pixelsOf(img, kRed);
    QVERIFY(!shadow.isEmpty());
    QVERIFY(shifted(ink, 3, 0).contains(shadow));        // shadow 3 px right
    QCOMPARE(pixelsOf(img, kBlack).size() + shadow.size() + pixelsOf(img, kWhite).size(), 80 * 40);
  }

  // Right and centred lines are placed by their width plus |shadow X|, so the
  // shadow of a right-aligned line ends at the right edge, not past it.
  void alignment_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("shadowX");
    QTest::addColumn<int>("expectedShift");  // -1: right, -2: centred
    QTest::newRow("left") << "Left" << 0 << 0;
    QTest::newRow("right") << "Right" << 0 << -1;
    QTest::newRow("right, shadow") << "Right" << 4 << -1;
    QTest::newRow("right, shadow left") << "Right" << -4 << -1;
    QTest::newRow("centred, shadow") << "Centred" << 4 << -2;
    QTest::newRow("any other word is centred") << "Middle" << 0 << -2;
  }
  void alignment() {
    QFETCH(QString, word);
    QFETCH(int, shadowX);
    QFETCH(int, expectedShift);
    const int width = 120;
    const QString layout = QString("%1,0,%2,0").arg(word).arg(shadowX);
    const QString leftLayout = QString("Left,0,%1,0").arg(shadowX);
    const int placed = advance("Wide") + std::abs(shadowX);
    const int shift = expectedShift == 0 ? 0 : expectedShift == -1 ? width - placed : (width - placed) / 2;
    const QImage left = render("Wide", leftLayout, kBlack, kRed, width, 30);
    const QImage img = render("Wide", layout, kBlack, kRed, width, 30);
    QCOMPARE(pixelsOf(img, kBlack), shifted(pixelsOf(left, kBlack), shift, 0));
    QCOMPARE(pixelsOf(img, kRed), shifted(pixelsOf(left, kRed), shift, 0));
  }

  // A right-aligned line wider than the area starts left of 0 and is cut there.
  void wideRightLineIsCutOnTheLeft() {
    const QString text = "WWWWWWWW";
    const int w = advance(text);
    QVERIFY(w > 40);
    const QImage wide = render(text, "Left,0,0,0", kBlack, kRed, w + 10, 30);
    const QImage img = render(text, "Right,0,0,0", kBlack, kRed, 40, 30);
    QSet<QPair<int, int>> expected;
    for (const auto& p : shifted(pixelsOf(wide, kBlack), 40 - w, 0))
      if (p.first >= 0 && p.first < 40) expected.insert(p);
    QCOMPARE(pixelsOf(img, kBlack), expected);
  }

  // Each line goes down by its height plus the spacing; a line that does not
  // fit is cut at the bottom.
  void lineAdvance() {
    const int h = lineHeight();
    const QImage one = render("A", "Left,5,0,0", kBlack, kRed, 40, 3 * h);
    const QImage two = render("A,A", "Left,5,0,0", kBlack, kRed, 40, 3 * h);
    const auto first = pixelsOf(one, kBlack);
    QCOMPARE(pixelsOf(two, kBlack), first + shifted(first, 0, h + 5));
    const QImage cut = render("A,A", "Left,5,0,0", kBlack, kRed, 40, h + 8);
    QVERIFY(pixelsOf(cut, kBlack).size() < pixelsOf(two, kBlack).size());
    QCOMPARE(cut.size(), QSize(40, h + 8));
  }

  void badFontOrLayoutRaises() {
    QImage target;
    QVERIFY_THROWS_EXCEPTION(ConvertError,
                             DessineTexte(langue_, "A", "Arial,Normal,big", "Left,0,0,0", 0, 0, target, 0, 0, 10, 10));
    QVERIFY_THROWS_EXCEPTION(ConvertError, DessineTexte(langue_, "A", kFont, "Left", 0, 0, target, 0, 0, 10, 10));
  }

  void placeholderLabel() {
    QImage image = textPicture(200, 80);
    image.fill(Qt::white);
    DessineTexteImage(langue_, "Zone", image, 5, 5, 200, 80);
    const auto maroon = pixelsOf(image, winRgb(128, 0, 0));
    const auto yellow = pixelsOf(image, winRgb(255, 255, 0));
    QVERIFY(!maroon.isEmpty() && !yellow.isEmpty());
    // The yellow edge is the same text 2 px to the right, under the maroon one.
    QVERIFY(shifted(maroon, 2, 0).contains(yellow));
    QCOMPARE(maroon.size() + yellow.size() + pixelsOf(image, kWhite).size(), 200 * 80);

    // A long text in a small picture ends at the smallest size, cut; an empty
    // picture cannot take the label (message 30).
    QImage small = textPicture(20, 10);
    small.fill(Qt::white);
    DessineTexteImage(langue_, "A very long placeholder text indeed", small, 0, 0, 20, 10);
    QVERIFY(!pixelsOf(small, winRgb(128, 0, 0)).isEmpty());
    ScriptedUi ui;
    QImage none;
    DessineTexteImage(langue_, "Zone", none, 0, 0, 0, 0);
    QCOMPARE(ui.messages(), QStringList{"Cannot add the picture."});
  }

  void measuring() {
    QFont font("Arial");
    font.setPointSize(12);
    QPlainTextEdit memo;
    memo.resize(300, 100);
    memo.setPlainText("First\nSecond line");
    QLineEdit w, h;
    QLabel measure;
    InitMemoTexte(font, memo, "3", "-2", w, h, "5", measure);
    const int lh = lineHeight();
    QCOMPARE(h.text().toInt(), (lh + 2) + 5 + (lh + 2));
    QCOMPARE(w.text().toInt(), std::max(advance("First"), advance("Second line")) + 3);
    QCOMPARE(measure.font(), font);
    QCOMPARE(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    memo.resize(20, 100);
    InitMemoTexte(font, memo, "0", "0", w, h, "", measure);
    QCOMPARE(h.text().toInt(), 2 * lh);
    QCOMPARE(memo.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY_THROWS_EXCEPTION(ConvertError, InitMemoTexte(font, memo, "x", "0", w, h, "", measure));
  }

  void styleWords() {
    const StylesFonte styles(langue_);
    const FontStyles sets[] = {0, kBold, kItalic, kUnderline, kStrikeOut, kBold | kItalic, kBold | kUnderline,
                               kItalic | kUnderline, kBold | kStrikeOut, kItalic | kStrikeOut,
                               kUnderline | kStrikeOut};
    for (int i = 0; i < 11; ++i) {
      QCOMPARE(styles.mot(sets[i]), langue_.Traduction(130 + i));
      QCOMPARE(styles.styles(langue_.Traduction(130 + i)), sets[i]);
    }
    QCOMPARE(styles.mot(kBold | kItalic | kUnderline), QString("Normal"));
    QCOMPARE(styles.styles("Heavy"), FontStyles(0));
    QFont f = textFont(langue_, "Arial,Heavy,10");
    QVERIFY(!f.bold() && !f.italic());
    f = textFont(langue_, joinCommaText({"Arial", "Bold Italic", "10"}));
    QVERIFY(f.bold() && f.italic() && !f.underline());
  }

  void fontRoutines() {
    EtatEditeur etat;
    etat.Langue = langue_;
    QLabel control, name, size, style;
    FixeFonte(etat, control, "Times New Roman", "14", "Bold Underline", kRed, winRgb(0, 0, 255));
    QCOMPARE(etat.FonteCourante.family(), QString("Times New Roman"));
    QCOMPARE(etat.FonteCourante.pointSize(), 14);
    QVERIFY(etat.FonteCourante.bold() && etat.FonteCourante.underline() && !etat.FonteCourante.italic());
    QCOMPARE(control.palette().color(QPalette::Window), QColor(0, 0, 255));
    QCOMPARE(control.palette().color(QPalette::WindowText), QColor(255, 0, 0));

    AfficheFonte(etat, control, name, size, style, kWhite);
    QCOMPARE(control.palette().color(QPalette::Window), QColor(192, 192, 192));
    QCOMPARE(QStringList({name.text(), size.text(), style.text()}),
             QStringList({"Times New Roman", "14", "Bold Underline"}));
    AfficheFonte(etat, control, name, size, style, kBlack);
    QCOMPARE(control.palette().color(QPalette::Window), QColor(255, 255, 255));

    QTextEdit edit;
    FixeFonteTexte(etat, edit, "Courier New", "9", "Italic", kBlack, kWhite);
    QCOMPARE(edit.document()->defaultFont().family(), QString("Courier New"));
    QVERIFY(edit.document()->defaultFont().italic());
    QVERIFY_THROWS_EXCEPTION(ConvertError, FixeFonte(etat, control, "Arial", "", "Bold", 0, 0));
  }

  // The fonts a Windows author expects are drawn in their metric twins.
  void fontSubstitutes() {
    QCOMPARE(drawnFamily("Arial"), QString("Liberation Sans"));
    QCOMPARE(drawnFamily("Times New Roman"), QString("Liberation Serif"));
    QCOMPARE(drawnFamily("Courier New"), QString("Liberation Mono"));
    QCOMPARE(drawnFamily("MS Sans Serif"), QString("Liberation Sans"));
  }

  void longTextFiles() {
    QTemporaryDir dir;
    setDriveTable(DriveTable::fromSetting("C=" + dir.path()));
    winfs::setCurrentDrive("C:");
    QDir().mkpath(dir.filePath("texts"));
    QFile txt(dir.filePath("texts/notes.txt"));
    QVERIFY(txt.open(QIODevice::WriteOnly));
    txt.write("Caf\xE9\r\nsecond line\r\n");
    txt.close();
    QFile rtf(dir.filePath("texts/rich.rtf"));
    QVERIFY(rtf.open(QIODevice::WriteOnly));
    rtf.write("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 plain {\\b bold}\\par next}");
    rtf.close();

    ScriptedUi ui;
    Lecteurs drives{"C:", "", "C:", "", "", ""};
    QTextEdit edit;
    QVERIFY(ChargeFichierTexte(edit, drives, langue_, "\\TEXTS\\Notes.TXT"));
    QCOMPARE(edit.toPlainText(), QString::fromUtf8("Caf\u00e9\nsecond line"));
    QVERIFY(ChargeFichierTexte(edit, drives, langue_, "\\texts\\rich.rtf"));
    QCOMPARE(edit.toPlainText(), QString("plain bold\nnext"));
    QTextCursor c(edit.document());
    c.setPosition(8);
    QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    QVERIFY(ui.shown.isEmpty());
    QVERIFY(!ChargeFichierTexte(edit, drives, langue_, "\\texts\\gone.txt"));
    QCOMPARE(ui.messages(), QStringList{"Text file \\texts\\gone.txt is missing."});
  }

  // A text longer than its box shows from its first line, whichever kind it
  // is and whatever the box showed before (the player keeps one box).
  void longTextShowsFromItsStart_data() {
    QTest::addColumn<QByteArray>("content");
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
    QByteArray txt;
    for (int i = 1; i <= 40; ++i) {
      rtf += "Paragraph " + QByteArray::number(i) + "\\par ";
      txt += "Paragraph " + QByteArray::number(i) + "\r\n";
    }
    QTest::newRow("rtf") << rtf + "}";
    QTest::newRow("txt") << txt;
  }
  void longTextShowsFromItsStart() {
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    setDriveTable(DriveTable::fromSetting("C=" + dir.path()));
    winfs::setCurrentDrive("C:");
    QFile f(dir.filePath("long.doc"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    ScriptedUi ui;
    Lecteurs drives{"C:", "", "C:", "", "", ""};
    QTextEdit edit;
    edit.resize(300, 100);
    edit.setPlainText(QString("earlier\n").repeated(60));
    edit.moveCursor(QTextCursor::End);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QVERIFY(ChargeFichierTexte(edit, drives, langue_, "\\long.doc"));
    QCoreApplication::processEvents();
    QVERIFY(edit.verticalScrollBar()->maximum() > 0);
    QCOMPARE(edit.verticalScrollBar()->value(), 0);
    QCOMPARE(edit.textCursor().position(), 0);
    QVERIFY(edit.cursorForPosition(QPoint(4, 4)).block().text().startsWith("Paragraph 1"));
  }
};

QTEST_MAIN(TestText)
#include "test_text.moc"
