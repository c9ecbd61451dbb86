// The animation dialog: a strip from each route with its arrival point, the
// arrival checked as a number, the segments, the disappear element placed at
// the arrival point in both page files, and Cancel.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "common/projet.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/vanim.h"
#include "elements/vbande.h"
#include "model/etatediteur.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

class Anim : public TFormanim {
 public:
  using TFormanim::TFormanim;
  void bibliotheque(const QString& chemin) { choixFichier(chemin); }
};

QString rect(const TFormanim& f) {
  return f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text() + " -> " +
         f.Edit7->text() + ',' + f.Edit8->text();
}

QString rect(const TEnregElement& e) { return texteRectangle(e); }

// An animation of 50 x 40 frames in row 26 that moves from (10, 10) to (300, 200).
TEnregElement animation(int colonne) {
  TEnregElement e = element(26, colonne, "\\img\\a.bmp", QRect(10, 10, 50, 40));
  e.setValeur1(4);
  e.setValeur2(25);
  e.setTexte1("300");
  e.setTexte2("200");
  e.setParamEffet(1);
  return e;
}

}  // namespace

class TestAnimation : public QObject {
  Q_OBJECT

 private slots:
  void aStripChosenDoesNotMove() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 3, 26);
    const QString bande = ecritBande(b, "a.bmp", {50, 40}, {Qt::red, Qt::green, Qt::blue, Qt::yellow});
    TFormanim f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("Create an animation"));
    QCOMPARE(f.SpinEdit1->value(), 10);
    QCOMPARE(f.SpinEdit1->maximum(), 500);
    QCOMPARE(f.ComboBox3->currentText(), T(187));
    ui.fileAnswers.push_back(bande);
    f.BitBtn1->click();
    QCOMPARE(rect(f), QString("220,220,200,40 -> 220,220"));
    f.SpinEdit2->setValue(4);
    QCOMPARE(rect(f), QString("220,220,50,40 -> 220,220"));
    QVERIFY(f.Edit7->isVisibleTo(&f) && f.Label8->isVisibleTo(&f));
    f.SpinEdit1->setValue(500);
    TEnregElement scene;
    b.surScene = [&] { scene = b.jou().at(0); };
    f.Button1->setEnabled(true);
    f.Button1->click();
    QCOMPARE(b.scenes, 1);
    f.OKBtn->click();
    QVERIFY2(ui.messages().isEmpty(), qPrintable(ui.messages().join('|')));
    QCOMPARE(f.result(), 6);
    // The same fields in the play-order copy the stage drew and in the page file.
    for (const TEnregElement& e : {scene, b.act().at(0)}) {
      QCOMPARE(e.Ligne(), 26);
      QCOMPARE(e.Colonne(), 3);
      QCOMPARE(e.Nom(), QString("\\img\\a.bmp"));
      QCOMPARE(e.Effet(), T(220));
      QCOMPARE(e.Filtre(), T(200));
      QCOMPARE(e.Vitesse(), 100);
      QCOMPARE(e.Pause(), 0.0);
      QCOMPARE(rect(e), QString("220,220,50,40"));
      QCOMPARE(e.Valeur1(), 4);
      QCOMPARE(e.Valeur2(), 500);
      QCOMPARE(e.Texte1(), QString("220"));
      QCOMPARE(e.Texte2(), QString("220"));
      QCOMPARE(e.ParamEffet(), 0);
      QCOMPARE(e.NomAction(), T(280));
      QCOMPARE(e.ApresClic(), kOui);
      QCOMPARE(e.InsereFond(), kNon);
      QCOMPARE(e.DisparitionAuto(), kNon);
    }
    QCOMPARE(b.etat.LibelleCellule, QString("a.bmp"));
  }

  void theLibraryAndTheBuilderStartWithoutMovement() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 3, 26);
    ecritBande(b, "l.bmp", {50, 40}, {Qt::red, Qt::green});
    Anim f(b.contexte);
    f.show();
    f.bibliotheque("T:\\img\\l.bmp");
    QCOMPARE(rect(f), QString("270,220,100,40 -> 270,220"));
    QCOMPARE(f.SpinEdit2->value(), 1);

    // The builder hands its strip back to the animation dialog.
    QDir(b.projet.dir.path()).mkpath("img");
    for (const char* nom : {"c1.bmp", "c2.bmp"}) {
      QImage cadre(30, 20, QImage::Format_RGB32);
      cadre.fill(Qt::magenta);
      cadre.save(b.projet.dir.path() + "/img/" + nom, "BMP");
    }
    onNextModal<TForm17>([&](TForm17* c) {
      ui.filesAnswers.push_back(QStringList{"T:\\img\\c1.bmp", "T:\\img\\c2.bmp"});
      c->BitBtn1->click();
      ui.fileAnswers.push_back(QString("T:\\img\\fait.bmp"));
      c->OKBtn->click();
    });
    f.BitBtn2->click();
    QCOMPARE(f.Edit1->text(), QString("\\img\\fait.bmp"));
    QCOMPARE(rect(f), QString("305,230,30,20 -> 305,230"));
    QCOMPARE(f.SpinEdit2->value(), 2);
  }

  // The arrival point is a number: what the stage and the player read later.
  void theArrivalIsChecked_data() {
    QTest::addColumn<QString>("gauche");
    QTest::addColumn<QString>("stocke");  // empty: refused
    QTest::newRow("plain") << "300" << "300";
    QTest::newRow("leading blank") << " 300" << "300";
    QTest::newRow("plus sign") << "+42" << "42";
    QTest::newRow("negative") << "-20" << "-20";
    QTest::newRow("leading zeros") << "007" << "7";
    QTest::newRow("hexadecimal") << "$1F" << "31";
    QTest::newRow("letter O for zero") << "3OO" << "";
    QTest::newRow("decimal") << "12.5" << "";
    QTest::newRow("trailing blank") << "300 " << "";
    QTest::newRow("a sign alone") << "-" << "";
    QTest::newRow("too large") << "99999999999" << "";
  }
  void theArrivalIsChecked() {
    QFETCH(QString, gauche);
    QFETCH(QString, stocke);
    ScriptedUi ui;
    Banc b;
    b.page({}, 3, 26);
    const QString bande = ecritBande(b, "a.bmp", {50, 40}, {Qt::red});
    TFormanim f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(bande);
    f.BitBtn1->click();
    f.Edit7->setText(gauche);
    f.Edit8->setText("$10");
    const auto avant = b.fichiers();
    ui.clear();
    // Before the stage first: a refused text opens no stage and leaves the play-order file alone.
    f.Button1->setEnabled(true);
    f.Button1->click();
    if (stocke.isEmpty()) {
      QCOMPARE(b.scenes, 0);
      QCOMPARE(ui.shown.size(), 1);
      QCOMPARE(ui.shown.first().what, ScriptedUi::Shown::Error);
      QCOMPARE(b.fichiers(), avant);
    } else {
      QCOMPARE(b.scenes, 1);
      QCOMPARE(b.jou().at(0).Texte1(), stocke);
      QCOMPARE(b.jou().at(0).Texte2(), QString("16"));
    }
    ui.clear();
    f.OKBtn->click();
    if (stocke.isEmpty()) {
      QCOMPARE(ui.shown.size(), 1);
      QCOMPARE(ui.shown.first().what, ScriptedUi::Shown::Error);
      QCOMPARE(f.result(), 0);
      QVERIFY(b.act().empty());
      return;
    }
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act().at(0).Texte1(), stocke);
    QCOMPARE(b.act().at(0).Texte2(), QString("16"));
  }

  void anEmptyArrivalIsRefusedFirst_data() {
    QTest::addColumn<bool>("gauche");
    QTest::newRow("left 2 empty") << true;
    QTest::newRow("top 2 empty") << false;
  }
  void anEmptyArrivalIsRefusedFirst() {
    QFETCH(bool, gauche);
    ScriptedUi ui;
    Banc b;
    b.page({}, 3, 26);
    TFormanim f(b.contexte);
    f.show();
    (gauche ? f.Edit7 : f.Edit8)->setText("5");
    f.OKBtn->click();
    // Before the missing strip's message.
    QCOMPARE(ui.messages(), QStringList{"T84"});
    QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.Edit7));
    QCOMPARE(f.result(), 0);
  }

  // An animation edited: its next disappear element goes to the arrival point, in .Jou before the stage and in .ACT on OK.
  void theNextDisappearElementGoesToTheArrival() {
    ScriptedUi ui;
    Banc b;
    b.page({animation(2), element(26, 6, T(122), QRect(1, 1, 1, 1))}, 2, 26);
    ecritBande(b, "a.bmp", {50, 40}, {Qt::red, Qt::green, Qt::blue, Qt::yellow});
    TFormanim f(b.contexte);
    f.show();
    QVERIFY2(ui.messages().isEmpty(), qPrintable(ui.messages().join('|')));
    QCOMPARE(rect(f), QString("10,10,50,40 -> 300,200"));
    QCOMPARE(f.SpinEdit1->value(), 25);
    QCOMPARE(f.SpinEdit2->value(), 4);
    QCOMPARE(f.ComboBox3->currentIndex(), 1);
    f.Button1->setEnabled(true);
    f.Button1->click();
    QCOMPARE(b.scenes, 1);
    QCOMPARE(rect(b.jou().at(1)), QString("300,200,50,40"));
    QCOMPARE(rect(b.act().at(1)), QString("1,1,1,1"));
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(rect(b.act().at(1)), QString("300,200,50,40"));
    QCOMPARE(b.act().at(0).Texte1(), QString("300"));
  }

  void theDisappearKindTakesTheArrival() {
    ScriptedUi ui;
    Banc b;
    b.page({animation(2)}, 5, 26);
    TFormanim f(b.contexte);
    f.show();
    ui.clear();
    f.RadioButton4->setChecked(true);
    emit f.RadioButton4->clicked(true);
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text(), QString("300,200,50,40"));
    QVERIFY(!f.Edit7->isVisibleTo(&f) && !f.Label7->isVisibleTo(&f));
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act().at(1).Nom(), T(122));
    QCOMPARE(rect(b.act().at(1)), QString("300,200,50,40"));

    Banc vide;
    vide.page({}, 5, 26);
    TFormanim g(vide.contexte);
    g.show();
    ui.clear();
    g.RadioButton4->setChecked(true);
    emit g.RadioButton4->clicked(true);
    QCOMPARE(ui.messages().first(), QString("T444"));
  }

  void cancelLeavesEveryFileAlone() {
    ScriptedUi ui;
    Banc b;
    b.page({animation(2)}, 2, 26);
    ecritBande(b, "a.bmp", {50, 40}, {Qt::red, Qt::green, Qt::blue, Qt::yellow});
    const auto avant = b.fichiers();
    TFormanim f(b.contexte);
    f.show();
    f.Edit7->setText("3OO");
    f.SpinEdit2->setValue(2);
    f.CancelBtn->click();
    QCOMPARE(f.result(), 2);
    QCOMPARE(b.fichiers(), avant);
  }

  void theToolsAndHelp() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 26);
    TFormanim f(b.contexte);
    f.show();
    f.BRetouch->click();
    f.BitBtn5->click();
    QCOMPARE(b.outils, (QStringList{"0 ", "1 "}));
    QTest::keyClick(f.Edit7, Qt::Key_F1);
    QCOMPARE(b.fenetre.log, QStringList{"PageAide animation.htm animation.htm"});
  }
};

QTEST_MAIN(TestAnimation)
#include "test_vanim.moc"
