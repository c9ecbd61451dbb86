// The tool window beside the stage: its fill for each kind and the commit of
// every kind through it, read back from the play-order file field by field.
#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "test_scene_banc.h"

using namespace scenetest;
using namespace ostrivane::platform;

namespace {

constexpr QRect kRect(100, 100, 50, 40);

void champs(TForm101* o, int l, int t, int w, int h) {
  o->Edit1->setText(QString::number(l));
  o->Edit2->setText(QString::number(t));
  o->Edit3->setText(QString::number(w));
  o->Edit4->setText(QString::number(h));
}

TEnregElement texte(int colonne) {
  TEnregElement e = element(geTexte, colonne, "Bonjour,Monde", kRect);
  e.setTexte1("Sans,T130,12");
  e.setFiltre("T146,0,1,1");
  e.setValeur1(0x0000FF);
  e.setValeur2(0x000000);
  return e;
}

TEnregElement bande(int ligne, int colonne, int images) {
  TEnregElement e = element(ligne, colonne, "T120", QRect(100, 100, 30, 20));
  e.setValeur1(images);
  e.setValeur2(5);
  e.setTexte1("200");
  e.setTexte2("150");
  return e;
}

}  // namespace

class TestSceneOutils : public QObject {
  Q_OBJECT

 private slots:
  void pictureCommit() {
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, kRect)});
    b.ouvre(1);
    TForm101* o = b.outils();
    QVERIFY(o->ComboBox3->isVisibleTo(o) && o->ComboBox5->isVisibleTo(o));
    QCOMPARE(o->ComboBox3->currentText(), QStringLiteral("T220"));
    Banc::choisit(o->ComboBox3, "T230");
    o->ComboBox3Change();
    QVERIFY(o->CheckBox1->isVisibleTo(o));
    o->CheckBox1->setChecked(true);
    Banc::choisit(o->ComboBox4, "50");
    Banc::choisit(o->ComboBox5, "T205");
    champs(o, 10, 20, 30, 40);
    o->BApplic->click();
    const TEnregElement r = b.jou(1);
    QCOMPARE(QRect(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur()), QRect(10, 20, 30, 40));
    QCOMPARE(r.Effet(), QStringLiteral("T230"));
    QCOMPARE(r.Vitesse(), 50);
    QCOMPARE(r.Filtre(), QStringLiteral("T205"));
    QCOMPARE(r.ParamEffet(), 1);
    QCOMPARE(r.Nom(), QStringLiteral("T120"));
    QVERIFY(b.outils());
    QVERIFY(b.outils()->x() > -10000);
  }

  // Three pictures of one row share one rectangle; the tool values go to the current one only.
  void pictureRowOfThree() {
    Banc b;
    TEnregElement a = colourElement(geImage, 2, 0x0000FF, kRect), c = a, d = a;
    c.setColonne(5);
    d.setColonne(9);
    b.page({a, c, d});
    b.ouvre(2);
    TForm101* o = b.outils();
    Banc::choisit(o->ComboBox3, "T225");
    champs(o, 5, 6, 70, 80);
    o->BApplic->click();
    for (int i = 1; i <= 3; ++i) QCOMPARE(b.rect(i), QRect(5, 6, 70, 80));
    QCOMPARE(b.jou(1).Effet(), QStringLiteral("T220"));
    QCOMPARE(b.jou(2).Effet(), QStringLiteral("T225"));
    QCOMPARE(b.jou(3).Effet(), QStringLiteral("T220"));
    QCOMPARE(b.scene->NbEcritsPosi2, 3);
    QCOMPARE(b.p.etat.Passage.IndexPosi2, 2);
    QCOMPARE(b.scene->Image1->geometry(), QRect(5, 6, 70, 80));
  }

  void characterCommit() {
    Banc b;
    TEnregElement e = bande(gePersonnage, 1, 3);
    e.setTexte2("T194");
    e.setValeur2(150);  // outside the dialog's 1..100
    b.page({e});
    b.ouvre(1);
    TForm101* o = b.outils();
    QVERIFY(!o->Edit3->isEnabled() && !o->Edit4->isEnabled());
    QVERIFY(o->SpinEdit3->isHidden());
    // Left as loaded, the repeats out of bounds are kept.
    o->BApplic->click();
    QCOMPARE(b.jou(1).Valeur2(), 150);
    o = b.outils();
    Banc::choisit(o->ComboBox4, "20");
    Banc::choisit(o->ComboBox5, "T201");
    o->ComboBox8->setCurrentIndex(2);
    Banc::choisit(o->ComboBox7, "T195");
    o->ComboBox7Change();
    QVERIFY(o->SpinEdit3->isVisibleTo(o));
    o->SpinEdit3->setValue(7);
    champs(o, 30, 40, 999, 999);
    o->BApplic->click();
    const TEnregElement r = b.jou(1);
    QCOMPARE(QPoint(r.Gauche(), r.Haut()), QPoint(30, 40));
    QCOMPARE(QSize(r.Largeur(), r.Hauteur()), QSize(999, 999));
    QCOMPARE(r.Vitesse(), 20);
    QCOMPARE(r.Filtre(), QStringLiteral("T201"));
    QCOMPARE(r.ParamEffet(), 2);
    QCOMPARE(r.Texte2(), QStringLiteral("T195"));
    QCOMPARE(r.Valeur2(), 7);
  }

  void panoramaKeepsItsFilter() {
    Banc b;
    TEnregElement e = element(gePanorama, 1, "T120", QRect(50, 60, 200, 100));
    e.setTexte2("800");
    e.setParametre2("600");
    e.setFiltre("T207");
    b.page({e});
    b.ouvre(1);
    TForm101* o = b.outils();
    QVERIFY(o->ComboBox5->isHidden());
    Banc::choisit(o->ComboBox3, "T226");
    Banc::choisit(o->ComboBox4, "10");
    champs(o, 1, 2, 300, 200);
    o->BApplic->click();
    const TEnregElement r = b.jou(1);
    QCOMPARE(QRect(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur()), QRect(1, 2, 300, 200));
    QCOMPARE(r.Effet(), QStringLiteral("T226"));
    QCOMPARE(r.Vitesse(), 10);
    QCOMPARE(r.Filtre(), QStringLiteral("T207"));
  }

  void animationCommit() {
    Banc b;
    TEnregElement e = bande(geAnimation + 1, 1, 2);
    e.setValeur2(700);  // segments above the dialog's 500
    b.page({e});
    b.ouvre(1);
    TForm101* o = b.outils();
    QCOMPARE(o->SpinEdit4->value(), 500);
    QCOMPARE(o->BitBtn3->text(), QStringLiteral("T116"));
    QCOMPARE(b.scene->ArriveeX, 200);
    o->BApplic->click();
    QCOMPARE(b.jou(1).Valeur2(), 700);
    o = b.outils();
    Banc::choisit(o->ComboBox4, "3");
    Banc::choisit(o->ComboBox5, "T202");
    o->ComboBox8->setCurrentIndex(1);
    o->SpinEdit4->setValue(250);
    o->Edit5->setText("300");
    o->Edit7->setText("310");
    champs(o, 11, 12, 30, 20);
    o->BApplic->click();
    const TEnregElement r = b.jou(1);
    QCOMPARE(QPoint(r.Gauche(), r.Haut()), QPoint(11, 12));
    QCOMPARE(r.Texte1(), QStringLiteral("300"));
    QCOMPARE(r.Texte2(), QStringLiteral("310"));
    QCOMPARE(r.Vitesse(), 3);
    QCOMPARE(r.Filtre(), QStringLiteral("T202"));
    QCOMPARE(r.ParamEffet(), 1);
    QCOMPARE(r.Valeur2(), 250);
    // The arrival point's own "Move".
    b.outils()->BitBtn3->click();
    o = b.outils();
    QVERIFY(o->BBougPoint2->isVisibleTo(o) && o->BApplic->isHidden());
    QCOMPARE(o->BitBtn3->text(), QStringLiteral("T117"));
    o->Edit5->setText("400");
    o->Edit7->setText("50");
    o->BBougPoint2->click();
    QCOMPARE(QPoint(b.jou(1).Gauche(), b.jou(1).Haut()), QPoint(11, 12));
    QCOMPARE(b.jou(1).Texte1(), QStringLiteral("400"));
    QCOMPARE(b.jou(1).Texte2(), QStringLiteral("50"));
  }

  void textCommit() {
    Banc b;
    TEnregElement later = element(geTexte, 3, "T122", QRect(0, 0, 1, 1));
    b.page({texte(1), later});
    b.ouvre(1);
    TForm101* o = b.outils();
    QCOMPARE(o->Labfont->text(), QStringLiteral("Sans"));
    QCOMPARE(o->Labstyle->text(), QStringLiteral("T130"));
    QCOMPARE(o->Labtaill->text(), QStringLiteral("12"));
    QCOMPARE(o->ComboBox1->currentText(), QStringLiteral("T146"));
    QCOMPARE(o->SpinEdit1->minimum() <= -200, true);
    QFont choisie(QStringLiteral("Serif"), 20);
    choisie.setBold(true);
    b.ui.fontAnswers.push_back(choisie);
    o->LabfontClick();
    TEnregElement r = b.jou(1);
    QCOMPARE(r.Texte1(), QStringLiteral("Serif,T131,20"));
    // The stage was rebuilt with the measured size.
    QVERIFY(r.Largeur() != kRect.width());
    o = b.outils();
    b.ui.colourAnswers.push_back(0x00FF00);
    o->PaintBox1Click();
    QCOMPARE(b.jou(1).Valeur1(), 0x00FF00);
    o = b.outils();
    b.ui.colourAnswers.push_back(std::nullopt);
    o->PaintBox2Click();
    QCOMPARE(b.jou(1).Valeur2(), 0);
    o = b.outils();
    Banc::choisit(o->ComboBox1, "T145");
    o->Editinter->setText("2");
    o->SpinEdit1->setValue(-150);
    o->SpinEdit2->setValue(4);
    Banc::choisit(o->ComboBox3, "T222");
    o->Edit1->setText("7");
    o->Edit2->setText("8");
    o->BApplic->click();
    r = b.jou(1);
    QCOMPARE(r.Filtre(), QStringLiteral("T145,2,-150,4"));
    QCOMPARE(r.Effet(), QStringLiteral("T222"));
    QCOMPARE(QPoint(r.Gauche(), r.Haut()), QPoint(7, 8));
    // The rectangle goes on to the row's next "disappear" element.
    const TEnregElement d = b.jou(2);
    QCOMPARE(QRect(d.Gauche(), d.Haut(), d.Largeur(), d.Hauteur()), QRect(7, 8, r.Largeur(), r.Hauteur()));
  }

  void rectangleOnlyKinds_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("heightEditable");
    QTest::newRow("video") << int(geVideo) << true;
    QTest::newRow("zone") << int(geZone + 3) << true;
    QTest::newRow("keyword list") << int(geMotsCles) << false;
  }
  void rectangleOnlyKinds() {
    QFETCH(int, row);
    QFETCH(bool, heightEditable);
    Banc b;
    b.page({element(row, 1, "Zone", kRect)});
    b.ouvre(1);
    TForm101* o = b.outils();
    QCOMPARE(o->Edit4->isEnabled(), heightEditable);
    QVERIFY(o->ComboBox3->isHidden());
    champs(o, 3, 4, 60, heightEditable ? 70 : 40);
    o->BApplic->click();
    QCOMPARE(b.rect(1), QRect(3, 4, 60, heightEditable ? 70 : 40));
    QCOMPARE(b.jou(1).Effet(), QStringLiteral("T220"));
  }

  // Every control the tool window shows for a kind lies inside it, down to Close.
  void everyShownControlInside_data() {
    QTest::addColumn<int>("row");
    for (int row : {int(geImage), int(geTexte), int(gePersonnage), int(geAnimation + 1)})
      QTest::newRow(qPrintable(QString::number(row))) << row;
  }
  void everyShownControlInside() {
    QFETCH(int, row);
    Banc b;
    b.page({row == geImage ? colourElement(geImage, 1, 0x0000FF, kRect) : row == geTexte ? texte(1) : bande(row, 1, 3)});
    b.ouvre(1);
    TForm101* o = b.outils();
    QVERIFY(o->BitBtn2->isVisibleTo(o));
    for (QWidget* w : o->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (w->isVisibleTo(o))
        QVERIFY2(o->rect().contains(w->geometry()),
                 qPrintable(QStringLiteral("%1 \"%2\" at %3,%4 %5x%6 outside %7x%8")
                                .arg(w->metaObject()->className(), w->property("text").toString())
                                .arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())
                                .arg(o->width()).arg(o->height())));
  }

  // A typed size of 0 is written as 1.
  void typedZeroSizeClamped() {
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, kRect)});
    b.ouvre(1);
    champs(b.outils(), 3, 4, 0, -5);
    b.outils()->BApplic->click();
    QCOMPARE(b.rect(1), QRect(3, 4, 1, 1));
  }

  // A stored speed that the list does not offer is kept.
  void unlistedSpeedKept() {
    Banc b;
    TEnregElement e = colourElement(geImage, 1, 0x0000FF, kRect);
    e.setVitesse(33);
    b.page({e});
    b.ouvre(1);
    QCOMPARE(b.outils()->ComboBox4->currentIndex(), -1);
    b.outils()->BApplic->click();
    QCOMPARE(b.jou(1).Vitesse(), 33);
  }

  // A list changed in the window and then a drag on the stage: the drag
  // writes only the rectangle; a list dropped down before the drag too.
  void dragWritesOnlyTheRectangle_data() {
    QTest::addColumn<bool>("droppedDown");
    QTest::newRow("chosen") << false;
    QTest::newRow("dropped down") << true;
  }
  void dragWritesOnlyTheRectangle() {
    QFETCH(bool, droppedDown);
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, kRect)});
    b.ouvre(1);
    TForm101* o = b.outils();
    Banc::choisit(o->ComboBox3, "T230");
    if (droppedDown) {
      o->ComboBox3->showPopup();
      QVERIFY(b.scene->OutilsAppliques);
      o->ComboBox3->hidePopup();
    } else {
      o->autreListe();
    }
    b.glisse(QPoint(200, 200));
    QCOMPARE(b.rect(1).topLeft(), QPoint(175, 180));
    QCOMPARE(b.jou(1).Effet(), QStringLiteral("T220"));
    Banc::choisit(b.outils()->ComboBox3, "T230");
    b.outils()->BApplic->click();
    QCOMPARE(b.jou(1).Effet(), QStringLiteral("T230"));
  }

  void linesParameter() {
    Banc b;
    TEnregElement e = colourElement(geImage, 1, 0x0000FF, kRect);
    e.setEffet("T239");
    b.page({e});
    b.ouvre(1);
    TForm101* o = b.outils();
    QVERIFY(o->Edit8->isVisibleTo(o));
    QCOMPARE(o->Edit8->text(), QStringLiteral("2"));
    o->Edit8->setText("6");
    o->BApplic->click();
    QCOMPARE(b.jou(1).ParamEffet(), 6);
  }

  void goTo() {
    Banc b;
    b.page({colourElement(geImage, 2, 0x0000FF, kRect), colourElement(geImage + 2, 3, 0x00FF00, QRect(5, 5, 10, 10))});
    b.ouvre(2);
    TForm101* o = b.outils();
    QCOMPARE(o->ComboBox2->currentIndex(), geImage + 2 - 1);
    QCOMPARE(o->ComboBox6->currentIndex(), 2);
    // Nothing at or before column 1.
    o->ComboBox6->setCurrentIndex(0);
    b.ui.clear();
    o->BitBtn1->click();
    QCOMPARE(b.ui.messages(), QStringList{"T68"});
    QCOMPARE(b.p.etat.Passage.IndexPosi2, 2);
    QCOMPARE(b.p.etat.Passage.LignePosi2, geImage + 2);
    QVERIFY(!b.scene->OccupePosi2);
    // Column 2, last row: the picture of column 2.
    o = b.outils();
    o->ComboBox6->setCurrentIndex(1);
    o->ComboBox2->setCurrentIndex(60);
    o->BitBtn1->click();
    QCOMPARE(b.p.etat.Passage.IndexPosi2, 1);
    QCOMPARE(b.p.etat.Passage.LignePosi2, int(geImage));
    QCOMPARE(b.scene->Image1->geometry(), kRect);
  }
};

QTEST_MAIN(TestSceneOutils)
#include "test_scene_outils.moc"
