// "Project files": both listings, the activation checks, and printing a list
// longer than one sheet to a PDF read back as text.
#include <QComboBox>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "dialogs/listefichiers.h"
#include "model/etatediteur.h"
#include "model/recordfile.h"
#include "platform/codepage.h"
#include "platform/drives.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;
using namespace ostrivane::testing;

namespace {

TEnregElement element(int ligne, const QString& nom, const QString& action = {}, const QString& p1 = {},
                      const QString& p2 = {}) {
  TEnregElement e;
  e.setLigne(ligne);
  e.setColonne(1);
  e.setNom(nom);
  e.setNomAction(action);
  e.setParametre1(p1);
  e.setParametre2(p2);
  return e;
}

}  // namespace

class TestListeFichiers : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<EtatEditeur> etat_;
  QString base_, shows_;

  void put(const QString& path, const QByteArray& bytes) {
    winfs::makeFolder(winfs::folderOf(path));
    winfs::writeAll(path, bytes);
  }

 private slots:
  void init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    const QString root = tmp_->path();
    QDir().mkpath(root + "/d");
    setDriveTable(DriveTable::fromSetting("C=/;D=" + root + "/d"));
    const QString prog = winfs::fromHost(root) + "\\prog";
    base_ = prog + "\\base";
    shows_ = winfs::fromHost(root) + "\\shows";
    winfs::makeFolder(base_);
    etat_ = std::make_unique<EtatEditeur>();
    etat_->initialise(prog, 640);
    etat_->LecteurCourant = "C:";
    QStringList lines;
    for (int i = 0; i < 480; ++i) lines << QStringLiteral("%1,T%1").arg(i);
    lines[91] = "91,Untitled";
    lines[97] = "97, Page ";
    lines[142] = "142,DejaVu Sans";
    etat_->Langue.setLines(lines);
    etat_->CurrentProjectFile = shows_ + "\\tour.PSV";
    etat_->PageCourante = 2;
    put(shows_ + "\\tour.pmg", "k");
    for (const char* f : {"\\m\\a.jpg", "\\s\\music.wav", "\\t\\story.rtf"}) put(QStringLiteral("D:") + f, "x");
    writeRecords<TEnregPage>(base_ + "\\PAGES.TAE", {pageRecord(2, "two"), pageRecord(3, " "), pageRecord(5, "five")});
    writeRecords<TEnregElement>(base_ + "\\2.jou",
                                {element(4, "\\m\\a.jpg", "T285", "\\bin\\viewer", "\\docs\\a.pdf"),
                                 element(1, "\\s\\music.wav"), element(5, "\\m\\gone.jpg"),
                                 element(61, "\\t\\story.rtf", "T288", "\\docs\\notes.txt"),
                                 element(30, "\\not a path but a text"), element(50, "T168 1", "T284", "\\run.sh")});
    writeRecords<TEnregElement>(base_ + "\\3.jou", {element(4, "\\m\\deleted.jpg")});
    writeRecords<TEnregElement>(base_ + "\\5.jou", {element(4, "\\m\\a.jpg"), element(1, "\\s\\music.wav")});
  }

  void bothListings() {
    ScriptedUi ui;
    const QStringList head{shows_ + "\\tour.PSV", shows_ + "\\tour.osv", shows_ + "\\tour.ini",
                           shows_ + "\\tour.pmg", " "};
    QCOMPARE(ListeFichier(*etat_), (head + QStringList{" ", "-------- Page 2    two --------",
                                                      "\\bin\\viewer", "\\docs\\a.pdf", "D:\\m\\a.jpg",
                                                      "D:\\s\\music.wav", "\\docs\\notes.txt",
                                                      "D:\\t\\story.rtf", "\\run.sh", " ",
                                                      "-------- Page 5    five --------", "D:\\m\\a.jpg",
                                                      "D:\\s\\music.wav"}));
    QCOMPARE(ui.messages(), QStringList{"T2 \\m\\gone.jpg T3"});
    ui.clear();
    QCOMPARE(ListeFichierUtile(*etat_), (head + QStringList{"\\bin\\viewer", "\\docs\\a.pdf", "D:\\m\\a.jpg",
                                                           "D:\\s\\music.wav", "\\docs\\notes.txt",
                                                           "D:\\t\\story.rtf", "\\run.sh"}));
    QCOMPARE(ui.messages(), QStringList{"T2 \\m\\gone.jpg T3"});
  }

  void activation() {
    {
      ScriptedUi ui;
      TForm28 f(*etat_);
      f.show();
      QCOMPARE(f.ComboBox1->currentText(), QString("All"));
      QCOMPARE(f.lines(), ListeFichierUtile(*etat_));
      QVERIFY(f.CopyBtn->isEnabled());
    }
    for (int untitled : {0, 1}) {
      ScriptedUi ui;
      etat_->PageCourante = untitled ? 2 : 0;
      etat_->CurrentProjectFile = untitled ? "Untitled" : shows_ + "\\tour.PSV";
      TForm28 f(*etat_);
      f.show();
      QCOMPARE(ui.messages(), QStringList{untitled ? "T61" : "T60"});
      QVERIFY(!f.CopyBtn->isEnabled());
      QCOMPARE(f.ListBox1->count(), 0);
    }
  }

  void printsALongListOnSeveralSheets() {
    ScriptedUi ui;
    TForm28 f(*etat_);
    f.show();
    for (int i = 0; i < 150; ++i) f.ListBox1->addItem(QStringLiteral("line %1").arg(i));
    QPrinter printer(QPrinter::HighResolution);
    const QString pdf = tmp_->path() + "/list.pdf";
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    f.printer = &printer;
    ui.printAnswers = {true};
    QFont font("DejaVu Sans");
    font.setPointSize(10);
    ui.fontAnswers = {font};
    f.PrintBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(splitLines(winfs::readAll(winfs::join(etat_->DossierProg, "$impr.txt"))), f.lines());

    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    QVERIFY(text.waitForFinished(20000));
    const QString out = QString::fromUtf8(text.readAllStandardOutput());
    const QStringList sheets = out.split('\f', Qt::SkipEmptyParts);
    QVERIFY2(sheets.size() >= 3, qPrintable(out.left(400)));
    // (pdftotext may join "fi" into one ligature character: the checks avoid it)
    QVERIFY(sheets[0].contains("T151 C:\\") && sheets[0].contains("\\shows\\tour.PSV."));
    QVERIFY(sheets[0].contains("T154"));
    QVERIFY(sheets[0].contains(QRegularExpression("les :\\s+All")));
    QVERIFY(sheets[1].contains("T159 2."));
    QVERIFY(!sheets[1].contains("T154"));
    QVERIFY(sheets[1].contains(QRegularExpression("les :\\s+All")));
    QVERIFY(out.contains("line 0") && out.contains("line 149"));
  }

  void aCancelledFontDialogPrintsNothing() {
    ScriptedUi ui;
    TForm28 f(*etat_);
    f.show();
    ui.printAnswers = {true};
    f.PrintBtn->click();  // no font answer: the font dialog is cancelled
    QCOMPARE(f.result(), 6);
    QVERIFY(!winfs::exists(winfs::join(etat_->DossierProg, "$impr.txt")));
  }
};

QTEST_MAIN(TestListeFichiers)
#include "test_listefichiers.moc"
