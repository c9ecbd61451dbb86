// Printing the screen and a text file, to PDF files read back with poppler:
// pages, lines on each page, copies, cancelled dialogs, and the screen
// enlarged three times in the middle of the page.
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>
#include <sys/stat.h>

#include "common/scriptedui.h"
#include "platform/errors.h"
#include "platform/winfs.h"
#include "player/impression.h"

using namespace ostrivane::platform;
using namespace ostrivane::player;
using namespace ostrivane::testing;

namespace {

// The print dialog sends the job to a PDF file, with the copies asked for.
class PdfUi : public ScriptedUi {
 public:
  QString pdf;
  int copies = 1;
  bool printDialog(QPrinter& printer) override {
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setCopyCount(copies);
    return ScriptedUi::printDialog(printer);
  }
};

// The printer as the dialog leaves it, to compute what the pages must hold.
void likeTheDialog(QPrinter& printer, const QString& pdf) {
  printer.setOutputFileName(pdf);
  printer.setPageSize(QPageSize(QPageSize::A4));
}

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of each page.
QStringList pagesOf(const QString& pdf) {
  QStringList pages = run("pdftotext", {"-layout", pdf, "-"}).split('\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();  // after the last page
  return pages;
}

int pageCount(const QString& pdf) {
  const QString info = run("pdfinfo", {pdf});
  const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

}  // namespace

class TestImpression : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
      QSKIP("poppler-utils are needed");
  }

  void pageArithmetic_data() {
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("lignes");
    QTest::addColumn<int>("pas");
    QTest::newRow("ten pixels of leading") << 1000 << 40 << 20 << 50;
    QTest::newRow("division truncates") << 1000 << 30 << 25 << 40;
    QTest::newRow("not a whole number of lines") << 1010 << 40 << 20 << 50;
    QTest::newRow("font taller than the page") << 30 << 40 << 1 << 30;
    QTest::newRow("page of no height") << 0 << 40 << 1 << 0;
    QTest::newRow("font of no size") << 1000 << 0 << 100 << 10;
  }
  void pageArithmetic() {
    QFETCH(int, hauteur);
    QFETCH(int, pixels);
    QFETCH(int, lignes);
    QFETCH(int, pas);
    const MiseEnPageTexte m = CalculeMiseEnPage(hauteur, pixels);
    QCOMPARE(m.lignes, lignes);
    QCOMPARE(m.pas, pas);
  }

  // Exactly two pages' worth of lines: two full pages and a third, empty one,
  // for each copy.
  void textFilePageByPage_data() {
    QTest::addColumn<int>("copies");
    QTest::newRow("one copy") << 1;
    QTest::newRow("two copies") << 2;
  }
  void textFilePageByPage() {
    QFETCH(int, copies);
    const QString pdf = dir_.filePath(QStringLiteral("texte%1.pdf").arg(copies));
    QPrinter reference(QPrinter::HighResolution);
    likeTheDialog(reference, dir_.filePath("ref.pdf"));
    const int pixels = qRound(72.0 * reference.resolution() / 72.0);
    const int n = CalculeMiseEnPage(reference.height(), pixels).lignes;
    QVERIFY(n > 3);
    QStringList lines;
    for (int i = 1; i <= 2 * n; ++i) lines << QStringLiteral("Ligne%1 é").arg(i);
    const QString file = winfs::fromHost(dir_.filePath("texte.txt"));
    winfs::writeLines(file, lines);

    PdfUi ui;
    ui.pdf = pdf;
    ui.copies = copies;
    ui.printAnswers = {true};
    ui.fontAnswers = {QFont("DejaVu Sans", 72)};
    PrintTextFile(file);
    QCOMPARE(ui.shown.size(), 2);  // the print dialog, then the font dialog
    QCOMPARE(ui.shown[0].what, ScriptedUi::Shown::Print);
    QCOMPARE(ui.shown[1].what, ScriptedUi::Shown::Font);
    QCOMPARE(ui.busyDepth, 0);

    QCOMPARE(pageCount(pdf), 3 * copies);
    const QStringList pages = pagesOf(pdf);
    for (int c = 0; c < copies; ++c) {
      for (int p = 0; p < 2; ++p) {
        const QStringList onPage = pages.value(3 * c + p).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(onPage.size(), n);
        for (int i = 0; i < n; ++i) QCOMPARE(onPage[i].trimmed(), QStringLiteral("Ligne%1 é").arg(p * n + i + 1));
      }
      QVERIFY(pages.value(3 * c + 2).trimmed().isEmpty());
    }
  }

  void cancelledDialogsPrintNothing_data() {
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("font");
    QTest::newRow("print dialog cancelled") << false << true;
    QTest::newRow("font dialog cancelled") << true << false;
  }
  void cancelledDialogsPrintNothing() {
    QFETCH(bool, print);
    QFETCH(bool, font);
    const QString file = winfs::fromHost(dir_.filePath("court.txt"));
    winfs::writeLines(file, {"un", "deux"});
    PdfUi ui;
    ui.pdf = dir_.filePath(QStringLiteral("annule%1.pdf").arg(print));
    ui.printAnswers = {print};
    if (font) ui.fontAnswers = {QFont("DejaVu Sans", 12)};
    PrintTextFile(file);
    QVERIFY(!QFile::exists(ui.pdf));
    QCOMPARE(ui.shown.size(), print ? 2 : 1);

    ui.printAnswers = {false};
    QWidget window;
    window.resize(64, 48);
    PrintScreen(window);
    QVERIFY(!QFile::exists(ui.pdf));
  }

  // A text file replaced by a named pipe or an endless device: the print
  // fails with its message at once instead of waiting for ever.
  void textThatIsNoFileFailsAtOnce_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "fifo";
    QTest::newRow("endless device") << "device";
  }
  void textThatIsNoFileFailsAtOnce() {
    QFETCH(QString, kind);
    const QString host = dir_.filePath("special-" + kind + ".txt");
    if (kind == "fifo") QCOMPARE(::mkfifo(QFile::encodeName(host).constData(), 0600), 0);
    else QVERIFY(QFile::link("/dev/zero", host));
    PdfUi ui;
    ui.pdf = dir_.filePath("special-" + kind + ".pdf");
    ui.printAnswers = {true};
    ui.fontAnswers = {QFont("DejaVu Sans", 12)};
    QElapsedTimer t;
    t.start();
    QVERIFY_THROWS_EXCEPTION(IoError, PrintTextFile(winfs::fromHost(host)));
    QVERIFY(t.elapsed() < 2000);
    QCOMPARE(ui.busyDepth, 0);
    QVERIFY(!QFile::exists(ui.pdf));
  }

  // The window's picture, three times its size, centred on the printable area.
  void screenEnlargedThreeTimesInTheMiddle() {
    QWidget window;
    window.resize(200, 100);
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::red);
    window.setPalette(pal);
    auto* blue = new QWidget(&window);  // the right half, so that a mirror or a shift shows
    blue->setGeometry(100, 0, 100, 100);
    blue->setAutoFillBackground(true);
    pal.setColor(QPalette::Window, Qt::blue);
    blue->setPalette(pal);

    const QString pdf = dir_.filePath("ecran.pdf");
    PdfUi ui;
    ui.pdf = pdf;
    ui.printAnswers = {true};
    PrintScreen(window);
    QCOMPARE(pageCount(pdf), 1);

    QPrinter reference(QPrinter::HighResolution);
    likeTheDialog(reference, dir_.filePath("ref2.pdf"));
    const QPoint origin = reference.pageRect(QPrinter::DevicePixel).topLeft().toPoint();
    const QRect target(origin.x() + (reference.width() - 600) / 2, origin.y() + (reference.height() - 300) / 2, 600, 300);
    const int dpi = 150;
    const double scale = double(dpi) / reference.resolution();
    run("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", pdf, dir_.filePath("ecran")});
    const QImage page(dir_.filePath("ecran.png"));
    QVERIFY(!page.isNull());
    auto at = [&](double x, double y) { return page.pixelColor(int(x * scale), int(y * scale)); };
    auto near = [](QColor c, QColor want) {
      return qAbs(c.red() - want.red()) < 40 && qAbs(c.green() - want.green()) < 40 && qAbs(c.blue() - want.blue()) < 40;
    };
    const double mx = target.center().x(), my = target.center().y();
    QVERIFY(near(at(target.left() + 30, my), Qt::red));
    QVERIFY(near(at(target.right() - 30, my), Qt::blue));
    QVERIFY(near(at(target.left() - 30, my), Qt::white));
    QVERIFY(near(at(target.right() + 30, my), Qt::white));
    QVERIFY(near(at(mx - 150, target.top() - 30), Qt::white));
    QVERIFY(near(at(mx - 150, target.top() + 30), Qt::red));
    QVERIFY(near(at(mx - 150, target.bottom() - 30), Qt::red));
    QVERIFY(near(at(mx - 150, target.bottom() + 30), Qt::white));
  }
};

QTEST_MAIN(TestImpression)
#include "test_impression.moc"
