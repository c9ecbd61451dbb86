// Project Properties driven offscreen: filling from the settings, the checks,
// what OK writes and saves, and fitting the backgrounds to a new page size.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "model/etatediteur.h"
#include "dialogs/paraprojet.h"
#include "model/recordfile.h"
#include "common/projet.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;
using namespace ostrivane::testing;

namespace {
const QString U = QStringLiteral("$");

TEnregElement element(int ligne, int colonne, const QString& nom, int l, int h) {
  TEnregElement e;
  e.setLigne(ligne);
  e.setColonne(colonne);
  e.setNom(nom);
  e.setGauche(5);
  e.setHaut(7);
  e.setLargeur(l);
  e.setHauteur(h);
  return e;
}
}  // namespace

class TestParaProjet : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<EtatEditeur> etat_;
  QString prog_, base_;

 private slots:
  void init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", (tmp_->path() + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (tmp_->path() + "/config").toUtf8());
    prog_ = winfs::fromHost(tmp_->path());
    base_ = prog_ + "\\base";
    winfs::makeFolder(base_);
    winfs::makeFolder(prog_ + "\\shows");
    winfs::writeAll(prog_ + "\\tovique", "player");
    etat_ = std::make_unique<EtatEditeur>();
    etat_->initialise(prog_, 640);
    QStringList lines;
    for (int i = 0; i < 480; ++i) lines << QStringLiteral("%1,T%1").arg(i);
    lines[91] = "91,Untitled";
    etat_->Langue.setLines(lines);
    QStringList p(16, U);
    p[1] = "640";
    p[2] = "480";
    p[3] = "";
    p[14] = "07:30";
    etat_->Projet.setLines(p);
    etat_->CurrentProjectFile = prog_ + "\\shows\\tour.PSV";
    etat_->ProjectBase = prog_ + "\\shows\\tour";
    etat_->PageCourante = 0;
  }

  void activationFillsTheControls() {
    ScriptedUi ui;
    TFParaProjet f(*etat_);
    f.show();
    QCOMPARE(f.Edit1->text(), QString("640"));
    QCOMPARE(f.Edit2->text(), QString("480"));
    QCOMPARE(f.Edit3->text(), QString("1"));  // empty line 3
    QVERIFY(!f.CheckBox1->isChecked());
    QVERIFY(!f.CheckBox4->isChecked());
    QCOMPARE(TFParaProjet::texteHeure(f.MaskEdit1), QString("07:30"));
    QCOMPARE(TFParaProjet::texteHeure(f.MaskEdit2), TFParaProjet::kHeureVide);
    QVERIFY(f.MaskEdit1->isHidden() && f.CheckBox4->isHidden());
  }

  void emptyFieldsKeepTheDialogOpen_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("width") << 1;
    QTest::newRow("height") << 2;
    QTest::newRow("first page") << 3;
  }
  void emptyFieldsKeepTheDialogOpen() {
    QFETCH(int, which);
    ScriptedUi ui;
    TFParaProjet f(*etat_);
    f.show();
    QLineEdit* e = which == 1 ? f.Edit1 : which == 2 ? f.Edit2 : f.Edit3;
    e->clear();
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList{"T63"});
    QCOMPARE(f.result(), 0);
    QVERIFY(f.isVisible());
    QCOMPARE(f.focusWidget(), e);
    QVERIFY(!winfs::exists(base_ + "\\$inip.ini"));
    QVERIFY(!etat_->Modifie);
  }

  void okWritesAndSavesTheLines() {
    ScriptedUi ui;
    winfs::writeAll(etat_->ProjectBase + ".ini", "old");
    TFParaProjet f(*etat_);
    f.show();
    f.Edit1->setText("800");
    f.Edit3->setText("4");
    f.CheckBox1->setChecked(true);
    f.MaskEdit1->clear();
    f.MaskEdit2->setText("19:45");
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const QStringList l = etat_->Projet.lines();
    QCOMPARE(l[1], QString("800"));
    QCOMPARE(l[3], QString("4"));
    QCOMPARE(l[10], QString("oui"));
    QCOMPARE(l[13], U);
    QCOMPARE(l[14], U);
    QCOMPARE(l[15], QString("19:45"));
    QVERIFY(etat_->Modifie);
    QCOMPARE(etat_->LargeurPage, 800);
    QCOMPARE(winfs::readLines(base_ + "\\$inip.ini"), l);
    QCOMPARE(winfs::readLines(etat_->ProjectBase + ".ini"), l);
    // The closing time installs a start at log-on, after the author agreed.
    QVERIFY(ui.messages().contains("T468"));
  }

  void theCloseBoxLeavesWithoutSaving() {
    ScriptedUi ui;
    TFParaProjet f(*etat_);
    f.show();
    f.Edit1->setText("1024");
    f.close();
    QCOMPARE(f.result(), 2);
    QCOMPARE(etat_->Projet.line(1), QString("640"));
    QVERIFY(!winfs::exists(base_ + "\\$inip.ini"));
  }

  // A size the player would refuse is refused here, in words, and nothing is saved.
  void aSizeThePlayerCannotShowSavesNothing_data() {
    QTest::addColumn<QString>("width");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("said");
    QTest::newRow("width no number") << "wide" << "480" << "width \"wide\" is not a whole number";
    QTest::newRow("height with a fraction") << "640" << "480.5" << "height \"480.5\" is not a whole number";
    QTest::newRow("twenty digits") << "12345678901234567890" << "480" << "is not a whole number";
    QTest::newRow("zero") << "0" << "0" << "A page of 0 x 0 pixels cannot be shown";
    QTest::newRow("negative") << "-1" << "-1" << "A page of -1 x -1 pixels";
    QTest::newRow("wider than a window") << "100000" << "480" << "from 1 to 32767 pixels";
    QTest::newRow("largest integer") << "2147483647" << "2147483647" << "no larger than 67108864 pixels";
    QTest::newRow("over the bitmap budget") << "20000" << "20000" << "A page of 20000 x 20000 pixels";
  }
  void aSizeThePlayerCannotShowSavesNothing() {
    QFETCH(QString, width);
    QFETCH(QString, height);
    QFETCH(QString, said);
    ScriptedUi ui;
    TFParaProjet f(*etat_);
    f.show();
    f.Edit1->setText(width);
    f.Edit2->setText(height);
    f.OKBtn->click();
    QCOMPARE(ui.shown.size(), 1);
    QCOMPARE(ui.shown[0].what, ScriptedUi::Shown::Message);
    QVERIFY2(ui.shown[0].text.contains(said), qPrintable(ui.shown[0].text));
    QCOMPARE(f.result(), 0);
    QVERIFY(!winfs::exists(base_ + "\\$inip.ini"));
    QCOMPARE(etat_->Projet.line(1), QString("640"));
    QCOMPARE(etat_->LargeurPage, 640);
  }

  void theLargestPageThePlayerShowsIsTaken() {
    ScriptedUi ui;
    TFParaProjet f(*etat_);
    f.show();
    f.Edit1->setText("8192");
    f.Edit2->setText(" 8192 ");
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(etat_->Projet.line(2), QString("8192"));
    QCOMPARE(etat_->HauteurPage, 8192);
  }

  void aNewHeightFitsEveryBackground() {
    ScriptedUi ui;
    writeRecords<TEnregPage>(base_ + "\\PAGES.TAE", {pageRecord(1, "one"), pageRecord(2, " "), pageRecord(3, "three")});
    const std::vector<TEnregElement> one{element(3, 1, "\\f.jpg", 640, 480), element(4, 1, "\\p.jpg", 50, 60),
                                         element(3, 2, "\\g.jpg", 10, 10)};
    writeRecords<TEnregElement>(base_ + "\\1.jou", one);
    writeRecords<TEnregElement>(base_ + "\\2.jou", {element(3, 1, "\\x.jpg", 1, 1)});  // deleted page
    writeRecords<TEnregElement>(base_ + "\\3.jou", {element(30, 1, "text", 9, 9)});    // no background
    winfs::writeAll(base_ + "\\3.act", "untouched");
    etat_->PageCourante = 1;
    TFParaProjet f(*etat_);
    f.show();
    f.Edit2->setText("600");
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QVERIFY(ui.messages().endsWith("T65"));
    const auto got = readRecords<TEnregElement>(base_ + "\\1.jou");
    QCOMPARE(got.size(), size_t(3));
    QCOMPARE(got[0].Largeur(), 640);
    QCOMPARE(got[0].Hauteur(), 600);
    QCOMPARE(got[0].Gauche(), 5);
    QCOMPARE(got[0].Haut(), 7);
    QCOMPARE(got[1].Hauteur(), 60);
    QCOMPARE(got[2].Largeur(), 640);
    QCOMPARE(got[2].Hauteur(), 600);
    QCOMPARE(winfs::readAll(base_ + "\\1.act"), winfs::readAll(base_ + "\\1.jou"));
    QCOMPARE(readRecords<TEnregElement>(base_ + "\\2.jou")[0].Hauteur(), 1);
    QCOMPARE(winfs::readAll(base_ + "\\3.act"), QByteArray("untouched"));
    QVERIFY(etat_->FichierAct.isOpen());
    QVERIFY(etat_->TablePages.isOpen());
  }
};

QTEST_MAIN(TestParaProjet)
#include "test_paraprojet.moc"
