// The animation dialog's "Visual positioning" on the real stage: the start
// and the arrival dragged and keyed on the stage, the placement kept or
// refused on closing, and the dialog reloaded from the page file.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "common/projet.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/vanim.h"
#include "model/etatediteur.h"
#include "support_elements.h"
#include "test_scene_dialogue.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;
using namespace scenedialogue;

namespace {

QString points(const TFormanim& f) {
  return f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text() + " -> " +
         f.Edit7->text() + ',' + f.Edit8->text();
}

QString points(const TEnregElement& e) { return texteRectangle(e) + " -> " + e.Texte1() + ',' + e.Texte2(); }

void compareAnimation(const TEnregElement& e, int colonne, const QString& attendu, int segments) {
  QCOMPARE(e.Ligne(), 26);
  QCOMPARE(e.Colonne(), colonne);
  QCOMPARE(e.Nom(), QString("\\img\\a.bmp"));
  QCOMPARE(points(e), attendu);
  QCOMPARE(e.Valeur1(), 4);
  QCOMPARE(e.Valeur2(), segments);
}

// Page 1 of the elements with row 26's cell of column 3 selected, the strip of four 50 x 40
// frames written, and the real stage behind "Visual positioning"; the strip's path.
QString prepare(Banc& b, ScriptedUi& ui, const std::vector<TEnregElement>& elements = {}) {
  ui.screen = QSize(1280, 1024);
  b.page(elements, 3, 26);
  b.contexte.scene = [&b] { OuvreScene(b.etat, b.etat.Passage, b.fenetre); };
  return ecritBande(b, "a.bmp", {50, 40}, {Qt::red, Qt::green, Qt::blue, Qt::yellow});
}

// A new animation on that strip.
void choisitBande(ScriptedUi& ui, TFormanim& f, const QString& bande) {
  ui.fileAnswers.push_back(bande);
  f.BitBtn1->click();
  f.SpinEdit2->setValue(4);
}

}  // namespace

class TestAnimationScene : public QObject {
  Q_OBJECT

 private slots:
  // A new animation: the start dragged, the arrival shown, dragged and keyed, the placement kept.
  void aNewAnimationPlacedOnTheStage() {
    ScriptedUi ui;
    Banc b;
    const QString bande = prepare(b, ui);
    TFormanim f(b.contexte);
    f.show();
    QVERIFY(f.Button1->isEnabled());
    choisitBande(ui, f, bande);
    f.SpinEdit1->setValue(30);
    QCOMPARE(points(f), QString("220,220,50,40 -> 220,220"));

    bool vu = false;
    surLaScene([&](TForm200& s) {
      QCOMPARE(s.Image1->geometry(), QRect(220, 220, 50, 40));
      glisse(s, QPoint(125, 120));
      QCOMPARE(s.Image1->pos(), QPoint(100, 100));
      s.Form101->BitBtn3->click();  // "See arrival"
      QVERIFY(s.ArriveeAffichee);
      QCOMPARE(s.Image1->pos(), QPoint(220, 220));
      glisse(s, QPoint(425, 320));
      QTest::keyClick(&s, Qt::Key_Right);
      QCOMPARE(s.Image1->pos(), QPoint(401, 300));
      vu = true;
    });
    ui.clear();
    f.Button1->click();
    QVERIFY(vu);
    QCOMPARE(ui.messages(), QStringList{"T113"});
    // The dialog now edits the placed element, its controls read again from the page file.
    QVERIFY(b.etat.ModeModif);
    QCOMPARE(f.windowTitle(), T(435));
    QCOMPARE(points(f), QString("100,100,50,40 -> 401,300"));
    QCOMPARE(f.SpinEdit1->value(), 30);
    QCOMPARE(f.SpinEdit2->value(), 4);
    QCOMPARE(f.Edit1->text(), QString("\\img\\a.bmp"));
    QCOMPARE(b.act().size(), size_t(1));
    compareAnimation(b.act().at(0), 3, "100,100,50,40 -> 401,300", 30);
    compareAnimation(b.jou().at(0), 3, "100,100,50,40 -> 401,300", 30);
    QCOMPARE(b.act().at(0).Effet(), T(220));
    QCOMPARE(b.act().at(0).NomAction(), T(280));
    QVERIFY(!b.fenetre.cellule(3, 26).isEmpty());

    // OK writes it back at its own index: no second copy.
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act().size(), size_t(1));
    compareAnimation(b.act().at(0), 3, "100,100,50,40 -> 401,300", 30);
    compareAnimation(b.jou().at(0), 3, "100,100,50,40 -> 401,300", 30);
  }

  // An edited animation placed on the stage: written at its index, and the row's next disappear
  // element given the frame where the animation arrives, in both page files.
  void anEditedAnimationPlacedOnTheStage() {
    ScriptedUi ui;
    Banc b;
    TEnregElement anim = element(26, 3, "\\img\\a.bmp", QRect(10, 10, 50, 40));
    anim.setValeur1(4);
    anim.setValeur2(25);
    anim.setTexte1("300");
    anim.setTexte2("200");
    TEnregElement image = element(5, 1, "\\img\\a.bmp", QRect(0, 0, 50, 40));
    TEnregElement disparait = element(26, 5, T(122), QRect(0, 0, 0, 0));
    prepare(b, ui, {image, anim, disparait});
    TFormanim f(b.contexte);
    f.show();
    QCOMPARE(points(f), QString("10,10,50,40 -> 300,200"));
    surLaScene([&](TForm200& s) {
      glisse(s, QPoint(125, 120));
      s.Form101->BitBtn3->click();
      QCOMPARE(s.Image1->pos(), QPoint(300, 200));
      glisse(s, QPoint(425, 320));
      QTest::keyClick(&s, Qt::Key_Down);
    });
    f.Button1->click();
    QCOMPARE(points(f), QString("100,100,50,40 -> 400,301"));
    for (const std::vector<TEnregElement>& fichier : {b.act(), b.jou()}) {
      QCOMPARE(fichier.size(), size_t(3));
      compareAnimation(fichier.at(1), 3, "100,100,50,40 -> 400,301", 25);
      QCOMPARE(texteRectangle(fichier.at(2)), QString("400,301,50,40"));
    }
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const std::vector<TEnregElement> ecrit = b.act();
    QCOMPARE(ecrit.size(), size_t(3));
    compareAnimation(ecrit.at(1), 3, "100,100,50,40 -> 400,301", 25);
    QCOMPARE(texteRectangle(ecrit.at(2)), QString("400,301,50,40"));
  }

  // "Preview" plays the movement on the stage and comes back to rest at the start; nothing is placed.
  void thePreviewPlaysAndPlacesNothing() {
    ScriptedUi ui;
    Banc b;
    const QString bande = prepare(b, ui);
    TFormanim f(b.contexte);
    f.show();
    choisitBande(ui, f, bande);
    f.SpinEdit1->setValue(5);
    f.Edit7->setText("400");
    f.Edit8->setText("300");
    bool vu = false;
    surLaScene([&](TForm200& s) {
      QVERIFY(!b.etat.Passage.ApercuPosi2);
      QCOMPARE(s.Image1->geometry(), QRect(220, 220, 50, 40));
      vu = true;
    });
    ui.clear();
    f.BVisualis->click();
    QVERIFY(vu);
    QVERIFY(ui.messages().isEmpty());
    QVERIFY(b.act().empty());
    QVERIFY(!b.etat.ModeModif);
    QCOMPARE(points(f), QString("220,220,50,40 -> 400,300"));
  }

  // The stage left without keeping the placement: the page file and the dialog as they were.
  void aPlacementRefusedChangesNothing_data() {
    QTest::addColumn<bool>("existant");
    QTest::newRow("new") << false;
    QTest::newRow("edited") << true;
  }
  void aPlacementRefusedChangesNothing() {
    QFETCH(bool, existant);
    ScriptedUi ui;
    Banc b;
    TEnregElement avant = element(26, 2, "\\img\\a.bmp", QRect(10, 10, 50, 40));
    avant.setValeur1(4);
    avant.setValeur2(25);
    avant.setTexte1("300");
    avant.setTexte2("200");
    TEnregElement anim = avant;
    anim.setColonne(3);
    const QString bande = prepare(b, ui, existant ? std::vector<TEnregElement>{avant, anim} : std::vector<TEnregElement>{avant});
    const QByteArray act = b.fichiers().value("1.ACT");
    QVERIFY(!act.isEmpty());
    TFormanim f(b.contexte);
    f.show();
    const int index = b.etat.IndexAct;
    if (!existant) choisitBande(ui, f, bande);
    const QString affiche = points(f);
    bool vu = false;
    surLaScene([&](TForm200& s) {
      glisse(s, QPoint(125, 120));
      s.Form101->BitBtn3->click();
      glisse(s, QPoint(425, 320));
      ui.messageAnswers.push_back(ModalResult::Cancel);
      vu = true;
    });
    f.Button1->click();
    QVERIFY(vu);
    QCOMPARE(b.fichiers().value("1.ACT"), act);
    QCOMPARE(b.etat.ModeModif, existant);
    QCOMPARE(b.etat.IndexAct, index);
    QCOMPARE(points(f), affiche);
    QCOMPARE(b.fenetre.cellule(3, 26).isEmpty(), !existant);

    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const std::vector<TEnregElement> ecrit = b.act();
    QCOMPARE(ecrit.size(), size_t(2));
    QCOMPARE(points(ecrit.at(0)), points(avant));
    compareAnimation(ecrit.at(1), 3, existant ? "10,10,50,40 -> 300,200" : "220,220,50,40 -> 220,220",
                     existant ? 25 : 10);
  }
};

QTEST_MAIN(TestAnimationScene)
#include "test_vanim_scene.moc"
