// Printing to PDF, read back with poppler: the element table of a page of
// every kind with its header, gap and frame, its columns apart and in the
// same place on every sheet, a page long enough for a second sheet, a page
// that has no play-order file, copies, and the storyboard's thumbnails
// across sheets.
#include <QtTest>

#include <QPrinter>
#include <QProcess>
#include <QGroupBox>
#include <QRadioButton>

#include "editor/impression.h"
#include "editor/storyboard.h"
#include "editor/tformprint.h"
#include "common/projet.h"
#include "model/etatediteur.h"
#include "support_fenetre.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

namespace {

// The print dialog sends the job to a PDF file, with the copies asked for.
class PdfUi : public ScriptedUi {
 public:
  QString pdf;
  int copies = 1;
  int resolution = 0;  // 0: the printer's own
  bool printDialog(QPrinter& printer) override {
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setCopyCount(copies);
    if (resolution > 0) {
      printer.setResolution(resolution);
      printer.setFullPage(true);
    }
    return ScriptedUi::printDialog(printer);
  }
};

QString run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

QStringList sheetsOf(const QString& pdf) {
  QStringList sheets = run("pdftotext", {"-layout", pdf, "-"}).split('\f');
  if (!sheets.isEmpty() && sheets.last().trimmed().isEmpty()) sheets.removeLast();
  return sheets;
}

// The lines of a sheet that list elements (they begin with the cell's
// words), without their blanks: the gaps between columns vary with their widths.
QStringList elementLines(const QString& sheet) {
  QStringList out;
  for (QString l : sheet.split('\n')) {
    l.remove(' ');
    if (l.startsWith("T156") || l == "T160") out << l;
  }
  return out;
}

TEnregElement el(int ligne, int colonne, const QString& nom, QRect r = QRect(0, 0, 64, 48)) {
  return element(ligne, colonne, nom, r);
}

}  // namespace

class TestImpression : public QObject {
  Q_OBJECT
  std::unique_ptr<BancFenetre> banc_;
  TSommaire* w_ = nullptr;

  std::vector<Page> pages() {
    TEnregElement photo = el(4, 1, "\\pics\\a.bmp");
    photo.setFiltre("T204");
    photo.setEffet("T225");
    photo.setNomAction(T(283));
    photo.setParametre1("2");
    photo.setParametre2("7");
    TEnregElement texte = el(30, 2, "Bonjour");
    texte.setNomAction(T(287));
    texte.setApresClic(kNon);
    std::vector<TEnregElement> premiere{el(1, 1, "\\snd\\s.wav"), el(2, 1, "\\vid\\v.avi"), colourElement(3, 1, 0xFF, QRect(0, 0, 640, 480)),
                                        photo, el(24, 1, "\\pics\\p.bmp"), el(25, 2, "\\pics\\pano.bmp"), el(26, 2, "\\pics\\anim.bmp"),
                                        texte, el(50, 5, "Zone 1"), el(60, 5, "Mots"), el(61, 5, "\\txt\\long.txt")};
    std::vector<TEnregElement> longue;
    for (int c = 1; c <= 20; ++c)
      for (int r = 4; r <= 8; ++r) longue.push_back(el(r, c, QStringLiteral("\\pics\\p%1_%2.bmp").arg(c).arg(r)));
    return {{1, premiere}, {2, longue}, {3, {}}};
  }

 private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
      QSKIP("poppler-utils are needed");
  }
  void init() {
    banc_ = std::make_unique<BancFenetre>();
    w_ = &banc_->ouvre(pages());
    w_->show();
  }
  void cleanup() {
    w_ = nullptr;
    banc_.reset();
  }

  void aPageOfEveryKind() {
    PdfUi ui;
    ui.pdf = banc_->host + "/page.pdf";
    ui.printAnswers = {true};
    impression::ImprimePageTexte(*w_);
    const QStringList sheets = sheetsOf(ui.pdf);
    QCOMPARE(sheets.size(), 1);
    const QString s = sheets[0];
    QVERIFY2(s.contains("T151 T:\\shows\\demo.PSV."), qPrintable(s.left(300)));
    QVERIFY(s.contains(QRegularExpression("T152 \\d\\d/\\d\\d/\\d{4}T153 \\d\\d:\\d\\d:\\d\\dT154")));
    QVERIFY2(s.simplified().contains("T155 1 Page 1"), qPrintable(s.left(600)));
    const QStringList lignes = elementLines(s);
    const QStringList attendues{"T1561 T1571 T161 \\snd\\s.wav",
                                "T1561 T1572 T162 \\vid\\v.avi",
                                "T1561 T1573 T163 T120",
                                "T1561 T1574 T163 \\pics\\a.bmp T204 T225 T417 T281 2 Page 2 T957",
                                "T1561 T15724 T164 \\pics\\p.bmp",
                                "T1562 T15725 T165 \\pics\\pano.bmp",
                                "T1562 T15726 T166 \\pics\\anim.bmp",
                                "T1562 T15730 T167 Bonjour T418 T287",
                                "T160",
                                "T1565 T15750 T168 Zone 1",
                                "T1565 T15760 T170 T170",
                                "T1565 T15761 T169 \\txt\\long.txt"};
    QStringList serrees;
    for (QString a : attendues) serrees << a.remove(' ');
    QCOMPARE(lignes, serrees);
    // Nothing moved: the page and the table's cursor are as they were.
    QCOMPARE(banc_->etat.PageCourante, 1);
    QCOMPARE(ui.busyDepth, 0);
  }

  // Two copies of every page: page by page, each page's copies in turn; the
  // long page takes a second sheet with the following-page header; the page
  // without a play-order file prints its header and frame alone.
  void allPagesWithCopies() {
    PdfUi ui;
    ui.pdf = banc_->host + "/all.pdf";
    ui.copies = 2;
    ui.printAnswers = {true};
    banc_->etat.PageCourante = 2;
    impression::ImprimePagesTexte(*w_);
    QCOMPARE(banc_->etat.PageCourante, 2);
    QVERIFY(ui.messages().isEmpty());
    const QStringList sheets = sheetsOf(ui.pdf);
    QCOMPARE(sheets.size(), 8);
    const int titres[] = {1, 1, 2, 2, 2, 2, 3, 3};
    for (int i = 0; i < sheets.size(); ++i)
      QVERIFY2(sheets[i].simplified().contains(QStringLiteral("T155 %1 Page %1").arg(titres[i])), qPrintable(QString::number(i)));
    // The long page: its 100 lines over two sheets, the second headed "sheet 2".
    for (int copie : {2, 4}) {
      QVERIFY(sheets[copie].contains("T154"));
      QVERIFY(sheets[copie + 1].contains("T159 2."));
      QVERIFY(!sheets[copie + 1].contains("T154"));
      const QStringList a = elementLines(sheets[copie]), b = elementLines(sheets[copie + 1]);
      QCOMPARE(a.size() + b.size(), 100);
      QVERIFY(!a.isEmpty() && !b.isEmpty());
      QCOMPARE(a.first(), QString("T1561T1574T163\\pics\\p1_4.bmp"));
      QCOMPARE(b.last(), QString("T15620T1578T163\\pics\\p20_8.bmp"));
    }
    QCOMPARE(elementLines(sheets[6]).size(), 0);
    QVERIFY(sheets[6].contains("T151"));
  }

  // All pages in one print: every element line splits into its columns
  // (two blanks at least between them), each column starts at the same place
  // on every sheet, and on the printed picture no text touches a separator.
  void theColumnsStandApartAndKeepTheirPlace() {
    PdfUi ui;
    ui.pdf = banc_->host + "/colonnes.pdf";
    ui.printAnswers = {true};
    impression::ImprimePagesTexte(*w_);
    const QStringList sheets = sheetsOf(ui.pdf);
    QCOMPARE(sheets.size(), 4);
    const QRegularExpression ecart(" {2,}");
    QList<int> debuts;  // where the kind, name and details columns start
    QStringList premiere;
    for (int i = 0; i < sheets.size(); ++i)
      for (const QString& ligne : sheets[i].split('\n')) {
        const qsizetype a = ligne.indexOf("T156");
        if (a < 0) continue;
        const QString l = ligne.mid(a);
        QList<int> ici;
        for (auto m = ecart.globalMatch(l); m.hasNext();) ici << int(a + m.next().capturedEnd());
        const QStringList champs = l.trimmed().split(ecart);
        QVERIFY2(champs.size() >= 3, qPrintable(QStringLiteral("sheet %1: %2").arg(i + 1).arg(l)));
        if (i == 0) premiere << champs.mid(0, 3).join('|');
        if (debuts.isEmpty()) debuts = ici.mid(0, 2);
        QVERIFY2(ici.mid(0, 2) == debuts, qPrintable(QStringLiteral("sheet %1: %2").arg(i + 1).arg(ligne)));
      }
    // The background prints as a picture, its name apart.
    QVERIFY2(premiere.contains("T1561 T1573|T163|T120"), qPrintable(premiere.join('\n')));
    QVERIFY(premiere.contains("T1561 T1574|T163|\\pics\\a.bmp"));
    QVERIFY(premiere.contains("T1565 T15760|T170|T170"));

    run("pdftoppm", {"-r", "100", "-png", "-f", "1", "-l", "1", "-singlefile", ui.pdf, banc_->host + "/colonnes"});
    const QImage sheet(banc_->host + "/colonnes.png");
    QVERIFY(!sheet.isNull());
    if (const QString photos = qEnvironmentVariable("OSTRIVANE_SHOTS"); !photos.isEmpty())
      sheet.save(QDir(photos).filePath("impression-table.png"));
    const auto sombre = [&](int x, int y) { return qGray(sheet.pixel(x, y)) < 160; };
    // A separator: a vertical run of line pixels longer than any letter.
    struct Trait {
      int x, haut, bas;
    };
    QList<Trait> traits;
    for (int x = 5; x < sheet.width() - 5; ++x) {
      int debut = -1;
      for (int y = 0; y <= sheet.height(); ++y) {
        const bool ligne = y < sheet.height() && qGray(sheet.pixel(x, y)) < 230;
        if (ligne && debut < 0) debut = y;
        if (!ligne && debut >= 0) {
          if (y - debut > 100) traits.append({x, debut, y});
          debut = -1;
        }
      }
    }
    QVERIFY2(traits.size() >= 3, qPrintable(QString::number(traits.size())));
    for (const Trait& t : traits)
      for (int y = t.haut; y < t.bas; ++y)
        for (int d : {-4, -3, 3, 4})
          QVERIFY2(!sombre(t.x + d, y),
                   qPrintable(QStringLiteral("text at %1,%2 against the separator at %3").arg(t.x + d).arg(y).arg(t.x)));
  }

  void noPageOpenOrCancelled() {
    PdfUi ui;
    ui.pdf = banc_->host + "/none.pdf";
    impression::ImprimePageTexte(*w_);  // the print dialog cancelled
    QVERIFY(!QFile::exists(ui.pdf));
    banc_->etat.PageCourante = 0;
    ui.printAnswers = {true};
    impression::ImprimePageTexte(*w_);
    impression::ImprimeStoryboard(*w_);
    QCOMPARE(ui.messages(), QStringList({"T60", "T60"}));
    QVERIFY(!QFile::exists(ui.pdf));
  }

  void theStoryboardAcrossSheets() {
    banc_->image("pics/a.bmp", {64, 48}, {Qt::blue});
    PdfUi ui;
    ui.pdf = banc_->host + "/story.pdf";
    ui.printAnswers = {true};
    ui.resolution = 200;
    TFormPrint dialogue(*w_);
    dialogue.RadioButton4->setChecked(true);
    dialogue.BitBtn1Click();
    QVERIFY(w_->storyboardShown());
    Storyboard& s = Storyboard::of(*w_);
    QCOMPARE(s.ImageList1.count(), 12);  // 11 elements and one gap
    const QStringList sheets = sheetsOf(ui.pdf);
    // Thumbnails of 300 pixels below a header: a few on each sheet, each sheet headed.
    QVERIFY2(sheets.size() >= 2, qPrintable(QString::number(sheets.size())));
    for (int i = 0; i < sheets.size(); ++i) {
      QVERIFY(sheets[i].simplified().contains("T155 1 Page 1"));
      QVERIFY(sheets[i].contains(i == 0 ? QString("T154") : QStringLiteral("T159 %1.").arg(i + 1)));
    }
    // The first sheet shows the black thumbnail of the sound, then the red one of the background.
    run("pdftoppm", {"-r", "200", "-png", "-f", "1", "-l", "1", "-singlefile", ui.pdf, banc_->host + "/story"});
    const QImage sheet(banc_->host + "/story.png");
    QVERIFY(!sheet.isNull());
    int noirs = 0, rouges = 0;
    for (int y = 0; y < sheet.height(); ++y) {
      const QColor c = sheet.pixelColor(160, y);
      if (c.red() < 20 && c.green() < 20 && c.blue() < 20) ++noirs;
      if (c.red() > 230 && c.green() < 20 && c.blue() < 20) ++rouges;
    }
    QVERIFY2(noirs > 200 && rouges > 200, qPrintable(QStringLiteral("%1 %2").arg(noirs).arg(rouges)));
    QVERIFY(dialogue.GroupBox1->isHidden());
  }
};

QTEST_MAIN(TestImpression)
#include "test_impression.moc"
