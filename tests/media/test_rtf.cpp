// The rich-text reader on hand-written files: the resulting documents'
// text, styles, colours, alignment and escapes, and malformed input.
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "media/rtfreader.h"

using namespace ostrivane::media;

namespace {

QString read(const QByteArray& rtf, QTextDocument& doc) {
  readRtf(rtf, doc);
  return doc.toPlainText();
}

// The character format at the first occurrence of needle.
QTextCharFormat formatAt(const QTextDocument& doc, const QString& needle) {
  const int at = doc.toPlainText().indexOf(needle);
  QTextCursor c(const_cast<QTextDocument*>(&doc));
  c.setPosition(at + 1);
  return c.charFormat();
}

const QByteArray kHeader =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman Times New Roman;}}"
    "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}";

}  // namespace

class TestRtf : public QObject {
  Q_OBJECT
 private slots:
  void stylesFontsAndColours() {
    QTextDocument doc;
    const QString text = read(kHeader +
                                  "\\f0\\fs24 plain {\\b bold} {\\i italic} {\\ul under}\\ulnone  {\\strike gone} "
                                  "{\\f1\\fs40 big} {\\cf1 red} {\\cf2\\b0 blue} {\\b\\i\\ul mix}}",
                              doc);
    QCOMPARE(text, QString("plain bold italic under gone big red blue mix"));
    const QTextCharFormat plain = formatAt(doc, "plain");
    QCOMPARE(plain.fontFamilies().toStringList(), QStringList{"Arial"});
    QCOMPARE(plain.fontPointSize(), 12.0);
    QCOMPARE(plain.fontWeight(), int(QFont::Normal));
    QVERIFY(!plain.fontItalic() && !plain.fontUnderline() && !plain.fontStrikeOut());
    QVERIFY(!plain.hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(formatAt(doc, "bold").fontWeight(), int(QFont::Bold));
    QVERIFY(formatAt(doc, "italic").fontItalic());
    QVERIFY(formatAt(doc, "under").fontUnderline());
    QVERIFY(formatAt(doc, "gone").fontStrikeOut());
    QCOMPARE(formatAt(doc, "big").fontPointSize(), 20.0);
    QCOMPARE(formatAt(doc, "big").fontFamilies().toStringList(), QStringList{"Times New Roman"});
    QCOMPARE(formatAt(doc, "red").foreground().color(), QColor(255, 0, 0));
    QCOMPARE(formatAt(doc, "blue").foreground().color(), QColor(0, 0, 255));
    const QTextCharFormat mix = formatAt(doc, "mix");
    QVERIFY(mix.fontWeight() == QFont::Bold && mix.fontItalic() && mix.fontUnderline());
    // A group's formatting ends with it.
    QCOMPARE(formatAt(doc, " italic").fontWeight(), int(QFont::Normal));
  }

  void paragraphsAndAlignment() {
    QTextDocument doc;
    read(kHeader + "\\pard\\qc centred\\par\\pard\\qr right\\par\\pard left\\line broken\\par\\qj last}", doc);
    QCOMPARE(doc.blockCount(), 4);
    QCOMPARE(doc.findBlockByNumber(0).text(), QString("centred"));
    QCOMPARE(doc.findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(doc.findBlockByNumber(1).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(doc.findBlockByNumber(2).text(), QString("left") + QChar(QChar::LineSeparator) + "broken");
    QCOMPARE(doc.findBlockByNumber(2).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    QCOMPARE(doc.findBlockByNumber(3).blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignJustify);
  }

  void escapesAndCharacters_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::newRow("code page escapes") << QByteArray("caf\\'e9 \\'80 \\'93q\\'94") << QString::fromUtf8("café € “q”");
    QTest::newRow("raw code page bytes") << QByteArray("na\xEFve") << QString::fromUtf8("naïve");
    QTest::newRow("unicode with fallback") << QByteArray("\\u1488?\\u-4064?x") << QString::fromUtf8("\u05D0\uF020x");
    QTest::newRow("unicode, two fallbacks") << QByteArray("{\\uc2\\u8364\\'80\\'80}e") << QString::fromUtf8("€e");
    QTest::newRow("unicode, none") << QByteArray("\\uc0\\u945 b") << QString::fromUtf8("αb");
    QTest::newRow("literal symbols") << QByteArray("\\{a\\}\\\\b\\~c") << QString::fromUtf8("{a}\\b\u00A0c");
    QTest::newRow("named characters") << QByteArray("\\emdash\\endash\\bullet\\lquote\\rquote\\tab!")
                                      << QString::fromUtf8("—–•‘’\t!");
    QTest::newRow("skipped destinations")
        << QByteArray("a{\\*\\generator Writer;}{\\info{\\title T}}{\\stylesheet{\\s0 Normal;}}"
                      "{\\pict\\pngblip 89504e47}{\\*\\unknown x}b\\bin3 {}}c")
        << QString("abc");
    QTest::newRow("line ends are not text") << QByteArray("one\r\ntwo") << QString("onetwo");
    QTest::newRow("hyphens as their characters") << QByteArray("a\\_b\\-c") << QString::fromUtf8("a\u2011b\u00ADc");
    QTest::newRow("hidden text left out") << QByteArray("seen{\\v hidden} again \\v gone\\v0 back")
                                          << QString("seen again back");
  }

  // \'hh and raw bytes in the code page of \ansicpg, \mac, \pc, \pca or of
  // the font's \fcharset; two-byte characters read whole.
  void codePages_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    auto fonts = [](const char* charset) {
      return QByteArray("{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset") + charset + " Local;}}";
    };
    QTest::newRow("Windows-1252 by default") << QByteArray("{\\rtf1 caf\\'e9}") << QString::fromUtf8("café");
    QTest::newRow("Cyrillic by ansicpg")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2 \xcc\xe8\xf0}")
        << QString::fromUtf8("Привет Мир");
    QTest::newRow("Central European by fcharset")
        << "{\\rtf1\\ansi\\ansicpg1252" + fonts("238") + "\\f0 caf\\'e9 {\\f1 \\'a3\\'f3d\\'9f} \\'e9}"
        << QString::fromUtf8("café Łódź é");
    QTest::newRow("Greek by fcharset") << "{\\rtf1\\ansi" + fonts("161") + "\\f1 \\'d9\\'ec\\'dd\\'e3\\'e1}"
                                       << QString::fromUtf8("Ωμέγα");
    QTest::newRow("Shift-JIS by fcharset")
        << "{\\rtf1\\ansi\\deff1" + fonts("128") + "\\'93\\'fa\\'96\\'7b\\'8c\\'ea \\'83A\\'83\\'43}"
        << QString::fromUtf8("日本語 アイ");
    QTest::newRow("Shift-JIS by ansicpg, with its Unicode") << QByteArray("{\\rtf1\\ansi\\ansicpg932\\uc2\\u26085\\'93\\'fa\\'96\\'7b}")
                                                        << QString::fromUtf8("日本");
    QTest::newRow("Chinese by fcharset") << "{\\rtf1\\ansi" + fonts("134") + "\\f1 \\'d6\\'d0\\'ce\\'c4}"
                                         << QString::fromUtf8("中文");
    QTest::newRow("mac") << QByteArray("{\\rtf1\\mac caf\\'8e}") << QString::fromUtf8("café");
    QTest::newRow("pc") << QByteArray("{\\rtf1\\pc caf\\'82 \\'9b}") << QString::fromUtf8("café ¢");
    QTest::newRow("pca") << QByteArray("{\\rtf1\\pca caf\\'82 \\'9b}") << QString::fromUtf8("café ø");
    QTest::newRow("Symbol and Wingdings")
        << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f2\\ftech\\fcharset2 Symbol;}{\\f3\\fnil\\fcharset2 Wingdings;}}"
                      "a{\\f2 a\\'b1p\\u-3999?}{\\f3 J\\'fc}b}")
        << QString::fromUtf8("aα±πα☺✔b");
  }
  void codePages() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument doc;
    readRtf(rtf, doc);
    QCOMPARE(doc.toRawText(), text);
  }

  // Cells of a row stay apart by tabs, each row its own paragraph.
  void tables() {
    QTextDocument doc;
    readRtf("{\\rtf1\\ansi Before\\par\\trowd\\cellx1000\\cellx2000\\cellx3000"
            "\\intbl Cell one\\cell\\intbl Cell two\\cell\\intbl Cell three\\cell\\row"
            "\\trowd\\cellx1000\\cellx2000\\intbl A\\cell\\intbl {\\b B}\\cell\\row\\pard After\\par}",
            doc);
    QCOMPARE(doc.toPlainText(), QString("Before\nCell one\tCell two\tCell three\nA\tB\nAfter\n"));
  }
  void escapesAndCharacters() {
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QTextDocument doc;
    readRtf("{\\rtf1\\ansi " + body + "}", doc);
    QCOMPARE(doc.toRawText(), text);  // the plain text would turn the no-break space into a blank
  }

  // Broken files give what text they hold and never crash or run away.
  void malformedInput_data() {
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("cut in a group") << QByteArray("{\\rtf1 abc {\\b de") << QString("abc de");
    QTest::newRow("stray closing braces") << QByteArray("{\\rtf1 a}}}b}") << QString("ab");
    QTest::newRow("cut escape") << QByteArray("{\\rtf1 a\\'") << QString("a");
    QTest::newRow("bad hex") << QByteArray("{\\rtf1 a\\'zzb}") << QString("azzb");
    QTest::newRow("backslash at end") << QByteArray("{\\rtf1 a\\") << QString("a");
    QTest::newRow("huge numbers") << QByteArray("{\\rtf1\\fs99999999999999999999\\cf88888888888 x\\u99999999?y}")
                                  << QString("xy");
    QTest::newRow("huge binary length") << QByteArray("{\\rtf1 a\\bin2147483647 zz") << QString("a");
    QTest::newRow("negative binary length") << QByteArray("{\\rtf1 a\\bin-5 z}") << QString("az");
    QTest::newRow("colour index out of the table") << QByteArray("{\\rtf1{\\colortbl;}\\cf7 x\\cf-1 y}")
                                                   << QString("xy");
    QTest::newRow("font table without end") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial") << QString();
    QTest::newRow("very long control word") << QByteArray("{\\rtf1 \\" + QByteArray(5000, 'a') + " x}")
                                            << QString("x");
    QTest::newRow("nesting far too deep")
        << QByteArray("{\\rtf1 " + QByteArray(100000, '{') + "\\b deep" + QByteArray(100000, '}') + " out}")
        << QString("deep out");
    QTest::newRow("not rich text at all") << QByteArray("just words") << QString("just words");
  }
  void malformedInput() {
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    QTextDocument doc;
    QCOMPARE(read(rtf, doc), text);
  }

  // Documents converted from web pages nest thousands deep, with the
  // page's markup in ignorable groups at every depth: that stays hidden,
  // and the text beside it and after it is all shown.
  void deepNesting_data() {
    QTest::addColumn<int>("depth");
    QTest::newRow("250 deep") << 250;
    QTest::newRow("3000 deep") << 3000;
  }
  void deepNesting() {
    QFETCH(int, depth);
    QByteArray rtf = "{\\rtf1\\ansi before\\par ";
    for (int i = 0; i < depth; ++i) rtf += "{\\*\\htmltag64 <div>}{";
    rtf += "{\\*\\htmltag <p>}middle{\\*\\htmltag </p>}\\par";
    for (int i = 0; i < depth; ++i) rtf += "}{\\*\\htmltag </div>}";
    rtf += "after\\par {\\b last}}";
    QTextDocument doc;
    QCOMPARE(read(rtf, doc), QString("before\nmiddle\nafter\nlast"));
    QCOMPARE(formatAt(doc, "last").fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(doc, "after").fontWeight(), int(QFont::Normal));
  }

  void deepGroupsStillBalance() {
    // Deep groups keep their formatting, and the text after them returns to
    // the outer formatting.
    QTextDocument doc;
    read("{\\rtf1 " + QByteArray(300, '{') + "\\b in" + QByteArray(300, '}') + " out}", doc);
    QCOMPARE(formatAt(doc, "in").fontWeight(), int(QFont::Bold));
    QCOMPARE(formatAt(doc, "out").fontWeight(), int(QFont::Normal));
  }

  void detection() {
    QVERIFY(looksLikeRtf("{\\rtf1\\ansi x}"));
    QVERIFY(!looksLikeRtf("plain {\\rtf1"));
  }
};

QTEST_MAIN(TestRtf)
#include "test_rtf.moc"
