// The zone dialog, and through it the skeleton every element dialog shares:
// a new and an edited element written and read back, Cancel, the record the
// cell's element is looked up in, the play-order copy for the stage, the
// undo snapshot, help on the button and on F1.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "common/records.h"
#include "common/scriptedui.h"
#include "dialogs/pagefiles.h"
#include "elements/vzone.h"
#include "model/etatediteur.h"
#include "platform/winfs.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

// A page with a picture in (1, 5), a zone in (2, 52) and a text in (3, 30).
std::vector<TEnregElement> troisElements() {
  TEnregElement zone = elementRecord(52, 2, "T168 3");
  zone.setTransitionInverse(kOui);
  return {elementRecord(5, 1, "\\img\\a.bmp"), zone, elementRecord(30, 3, "bonjour")};
}

void choisitAction(TFormZone& f, int texte) {
  f.ComboBox2->setCurrentIndex(texte - 280);
  emit f.ComboBox2->activated(texte - 280);
}

}  // namespace

class TestZone : public QObject {
  Q_OBJECT

 private slots:
  void aNewZoneIsAppendedWithItsLabelAndDefaults() {
    ScriptedUi ui;
    Banc b;
    b.page(troisElements(), 4, 55);
    TFormZone f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("Create a hot-zone"));
    QCOMPARE(f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text(), QString("2,2,100,30"));
    QVERIFY(f.RadioButton5->isChecked());
    QCOMPARE(f.ComboBox2->currentText(), QString("T280"));
    QVERIFY(f.Edit6->isHidden() && f.BtAct->isHidden());
    // "Go to a page at a position": page number with its picker, and a position.
    choisitAction(f, 283);
    QVERIFY(!f.Edit6->isHidden() && !f.BtAct->isHidden() && !f.Editd->isHidden() && f.BtAct2->isHidden());
    f.Edit6->setText("7");
    f.Editd->setText("3");
    f.Edit2->setText("-5");
    f.CheckBox3->setChecked(true);
    f.RadioButton6->setChecked(true);
    b.etat.Couleur1 = 0x123456;
    b.etat.Couleur2 = 0x00FF00;
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(b.etat.LibelleCellule, QString("T168 6"));
    QVERIFY(!b.etat.ModeModif);

    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 4);
    QCOMPARE(b.etat.IndexAct, 4);  // the first free index, never 0
    const TEnregElement& z = act[3];
    QCOMPARE(z.Ligne(), 55);
    QCOMPARE(z.Colonne(), 4);
    QCOMPARE(z.Nom(), QString("T168 6"));
    QCOMPARE(z.Effet(), QString());
    QCOMPARE(z.Vitesse(), 0);
    QCOMPARE(z.Pause(), 0.0);
    QCOMPARE(QRect(z.Gauche(), z.Haut(), z.Largeur(), z.Hauteur()), QRect(-5, 2, 100, 30));
    QCOMPARE(z.NomAction(), QString("T283"));
    QCOMPARE(z.Parametre1(), QString("7"));
    QCOMPARE(z.Parametre2(), QString("3"));
    QCOMPARE(z.TransitionInverse(), kOui);
    QCOMPARE(z.InsereFond(), kNon);
    QCOMPARE(z.ApresClic(), kNon);
    QCOMPARE(z.DisparitionAuto(), kNon);
    QCOMPARE(z.Valeur1(), 0x123456);
    QCOMPARE(z.Valeur2(), 0x00FF00);
    QCOMPARE(z.ParamEffet(), 0);
    QCOMPARE(z.Filtre() + z.Texte1() + z.Texte2(), QString());
    // The other records are untouched, and the snapshot holds the page as it was.
    QVERIFY(act[0] == troisElements()[0] && act[1] == troisElements()[1] && act[2] == troisElements()[2]);
    QCOMPARE(readRecords<TEnregElement>(b.projet.base("def.cop")).size(), size_t(3));
  }

  void anEditedZoneIsRewrittenInPlace() {
    ScriptedUi ui;
    Banc b;
    b.page(troisElements(), 2, 52);
    QVERIFY(b.etat.ModeModif);
    TFormZone f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("T439"));
    const TEnregElement avant = troisElements()[1];
    QCOMPARE(f.Edit2->text(), QString::number(avant.Gauche()));
    QCOMPARE(f.Edit5->text(), QString::number(avant.Hauteur()));
    QVERIFY(f.CheckBox3->isChecked());
    QVERIFY(f.RadioButton5->isChecked());
    QCOMPARE(f.Edit6->text(), avant.Parametre1());
    // "action 5202" is no action of the list: nothing is selected.
    QCOMPARE(f.ComboBox2->currentIndex(), -1);
    choisitAction(f, 280);
    f.Edit4->setText("321");
    f.CheckBox3->setChecked(false);
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 3);
    const TEnregElement& z = act[1];
    QCOMPARE(z.Largeur(), 321);
    QCOMPARE(z.NomAction(), QString("T280"));
    // Without an action the reverse transition keeps the stored value.
    QCOMPARE(z.TransitionInverse(), kOui);
    // Fields the zone does not set keep nothing of the old record but what it writes.
    QCOMPARE(z.Effet(), QString());
    QCOMPARE(z.Texte1(), QString());
    QVERIFY(act[0] == troisElements()[0] && act[2] == troisElements()[2]);
    QCOMPARE(b.projet.bytes(b.projet.base("def.cop")), b.projet.bytes(b.projet.base("1.Jou")));
  }

  void cancelLeavesEveryFileAsItWas_data() {
    QTest::addColumn<int>("colonne");
    QTest::newRow("new") << 5;
    QTest::newRow("edit") << 2;
  }
  void cancelLeavesEveryFileAsItWas() {
    QFETCH(int, colonne);
    ScriptedUi ui;
    Banc b;
    b.page(troisElements(), colonne, 52);
    const auto avant = b.fichiers();
    TFormZone f(b.contexte);
    f.show();
    f.Edit2->setText("99");
    f.CancelBtn->click();
    QCOMPARE(f.result(), 2);
    QCOMPARE(b.fichiers(), avant);
    QCOMPARE(b.fenetre.grille.value({colonne, 52}), colonne == 2 ? QString("T168 3") : QString());
  }

  // Staying in edit mode would write past the end of the file.
  void aCellWithoutItsRecordBecomesANewElement() {
    ScriptedUi ui;
    Banc b;
    b.page(troisElements(), 6, 51);
    b.fenetre.setCellule(6, 51, "T168 2");  // the grid shows what the file does not hold
    b.etat.ModeModif = true;
    TFormZone f(b.contexte);
    f.show();
    QCOMPARE(ui.messages(), QStringList{"T10"});
    QVERIFY(!b.etat.ModeModif);
    QCOMPARE(f.windowTitle(), QString("Create a hot-zone"));
    QCOMPARE(f.Edit4->text(), QString("100"));
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 4);
    QCOMPARE(act[3].Ligne(), 51);
    QCOMPARE(act[3].Colonne(), 6);
    QCOMPARE(act[3].TransitionInverse(), kNon);
    QCOMPARE(b.projet.bytes(b.projet.base("1.ACT")).size(), 5 * 952);
  }

  // Nothing is written, and the previous snapshot stays, when an edit holds no number.
  void aTypoStopsBeforeTheUndoSnapshot_data() {
    QTest::addColumn<int>("which");
    for (int i = 2; i <= 5; ++i) QTest::newRow(qPrintable(QString("Edit%1").arg(i))) << i;
  }
  void aTypoStopsBeforeTheUndoSnapshot() {
    QFETCH(int, which);
    ScriptedUi ui;
    Banc b;
    b.page(troisElements(), 2, 52);
    b.projet.write(b.projet.base("def.cop"), "previous snapshot");
    const auto avant = b.fichiers();
    TFormZone f(b.contexte);
    f.show();
    QLineEdit* e[] = {f.Edit2, f.Edit3, f.Edit4, f.Edit5};
    e[which - 2]->setText("1O");
    f.OKBtn->click();
    QCOMPARE(ui.messages().size(), 1);
    QVERIFY(ui.shown[0].what == ScriptedUi::Shown::Error);
    QVERIFY(f.isVisible());
    QCOMPARE(f.result(), 0);
    QCOMPARE(b.fichiers(), avant);
    // The stage's copy refuses the same way.
    f.Button1->setEnabled(true);
    f.Button1->click();
    QCOMPARE(b.scenes, 0);
    QCOMPARE(b.fichiers(), avant);
  }

  void helpOnTheButtonAndOnF1() {
    ScriptedUi ui;
    Banc b;
    b.page(troisElements(), 5, 52);
    TFormZone f(b.contexte);
    f.show();
    f.BoutonAide->click();
    QTest::keyClick(f.Edit3, Qt::Key_F1);
    QTest::keyClick(f.ComboBox2, Qt::Key_F1);
    const QString page = "PageAide zoneclic.htm hot_zone.htm";
    QCOMPARE(b.fenetre.log, (QStringList{page, page, page}));
  }

  void theStageButtonIsThereButDisabledWithoutTheStage() {
    ScriptedUi ui;
    Banc b;
    b.contexte.scene = {};
    b.page(troisElements(), 5, 52);
    TFormZone f(b.contexte);
    f.show();
    QVERIFY(f.Button1->isVisible());
    QVERIFY(!f.Button1->isEnabled());
  }

  // A new zone placed on the stage and left without validating: nothing of it stays.
  void aNewZoneLeftOnTheStageLeavesNothing() {
    ScriptedUi ui;
    Banc b;
    b.page(troisElements(), 2, 51);
    const QByteArray act = b.projet.bytes(b.projet.base("1.ACT"));
    QByteArray jouSurScene;
    b.surScene = [&] { jouSurScene = b.projet.bytes(b.projet.base("1.Jou")); };
    TFormZone f(b.contexte);
    f.show();
    f.Edit2->setText("40");
    f.Button1->click();
    QCOMPARE(b.scenes, 1);
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(b.etat.Passage.LignePosi2, 51);
    QCOMPARE(b.etat.Passage.ColonnePosi2, 2);
    // What the stage saw: the page in play order, the new zone in its column before row 52.
    const std::vector<TEnregElement> jou = readRecords<TEnregElement>(b.projet.base("1.Jou"));
    QCOMPARE(int(jou.size()), 4);
    QStringList ordre;
    for (const TEnregElement& e : jou) ordre << QString("%1/%2").arg(e.Colonne()).arg(e.Ligne());
    QCOMPARE(ordre, (QStringList{"1/5", "2/51", "2/52", "3/30"}));
    QCOMPARE(b.etat.Passage.IndexPosi2, 2);
    QCOMPARE(jou[1].Nom(), QString("T168 2"));
    QCOMPARE(jou[1].Gauche(), 40);
    QCOMPARE(jou[1].TransitionInverse(), kNon);
    QVERIFY(!jouSurScene.isEmpty());
    QCOMPARE(b.projet.bytes(b.projet.base("1.ACT")), act);
    QCOMPARE(b.fenetre.cellule(2, 51), QString());
    QVERIFY(!b.etat.ModeModif);
    QVERIFY(f.isVisible());
  }

  // Validated on the stage, then OK: the placed record is rewritten, never appended twice.
  void aPlacedZoneIsRewrittenByOk() {
    ScriptedUi ui;
    Banc b;
    b.page(troisElements(), 2, 51);
    b.surScene = [&] {
      b.valideScene();
      // The stage moved it.
      RecordFile<TEnregElement> jou;
      b.etat.FichierAct.close();
      jou.open(b.projet.base("1.ACT"));
      TEnregElement e = jou.read(b.etat.Passage.IndexPosi2);
      e.setHaut(77);
      jou.write(b.etat.Passage.IndexPosi2, e);
      jou.close();
      b.etat.FichierAct.open(b.projet.base("1.ACT"));
    };
    TFormZone f(b.contexte);
    f.show();
    f.Button1->click();
    QVERIFY(ui.messages().isEmpty());
    QVERIFY(b.etat.ModeModif);
    QCOMPARE(f.Edit3->text(), QString("77"));  // reloaded from the placed record
    QCOMPARE(b.fenetre.cellule(2, 51), QString("T168 2"));
    QVERIFY(b.fenetre.log.contains("ChargeGrilleAct") && b.fenetre.log.contains("EcritJou 1"));
    f.Edit4->setText("150");
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 4);
    int zones = 0;
    for (const TEnregElement& e : act)
      if (e.Ligne() == 51) {
        ++zones;
        QCOMPARE(e.Haut(), 77);
        QCOMPARE(e.Largeur(), 150);
      }
    QCOMPARE(zones, 1);
  }

  // An edited zone sent to the stage: its .Jou copy carries the dialog's values.
  void anEditedZoneIsCopiedIntoThePlayOrder() {
    ScriptedUi ui;
    Banc b;
    b.page(troisElements(), 2, 52);
    TFormZone f(b.contexte);
    f.show();
    f.Edit2->setText("12");
    choisitAction(f, 291);
    f.CheckBox3->setChecked(false);
    f.Button1->click();
    QCOMPARE(b.scenes, 1);
    const std::vector<TEnregElement> jou = b.jou();
    QCOMPARE(int(jou.size()), 3);
    QCOMPARE(jou[1].Ligne(), 52);
    QCOMPARE(jou[1].Gauche(), 12);
    QCOMPARE(jou[1].NomAction(), QString("T291"));
    QCOMPARE(jou[1].TransitionInverse(), kNon);
    QCOMPARE(b.etat.Passage.IndexPosi2, 2);
    // Not validated: the element file is as it was and the dialog edits the same record.
    QVERIFY(b.act()[1] == troisElements()[1]);
    QCOMPARE(b.etat.IndexAct, 2);
    QVERIFY(b.etat.ModeModif);
  }

  void aPageWithoutPlayOrderFileGetsOne() {
    ScriptedUi ui;
    Banc b;
    b.page(troisElements(), 7, 59);
    QFile::remove(b.projet.host(b.projet.base("1.Jou")));
    TFormZone f(b.contexte);
    f.show();
    f.Button1->click();
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(b.scenes, 1);
    const std::vector<TEnregElement> jou = b.jou();
    QVERIFY(!jou.empty());
    QCOMPARE(jou.back().Nom(), QString("T168 10"));
    QCOMPARE(b.etat.Passage.IndexPosi2, int(jou.size()));
  }

  void anEditedZoneMissingFromThePlayOrderStaysOffTheStage() {
    ScriptedUi ui;
    Banc b;
    b.page(troisElements(), 2, 52);
    writeRecords(b.projet.base("1.Jou"), std::vector<TEnregElement>{troisElements()[0]});
    TFormZone f(b.contexte);
    f.show();
    f.Button1->click();
    QCOMPARE(ui.messages(), QStringList{"T11"});
    QCOMPARE(b.scenes, 0);
  }

  // Opening the stage anyway would work on an index that may be another element's.
  void anElementLostInTheResortStaysOffTheStage_data() {
    QTest::addColumn<int>("colonne");
    QTest::newRow("new") << 4;
    QTest::newRow("edit") << 2;
  }
  void anElementLostInTheResortStaysOffTheStage() {
    QFETCH(int, colonne);
    ScriptedUi ui;
    Banc b;
    b.page(troisElements(), colonne, 52);
    const QString avant = b.fenetre.cellule(colonne, 52);
    b.fenetre.sauteColonne = colonne;
    b.fenetre.sauteLigne = 52;
    TFormZone f(b.contexte);
    f.show();
    f.Button1->click();
    QCOMPARE(ui.messages(), QStringList{"T13"});
    QCOMPARE(b.scenes, 0);
    QCOMPARE(b.fenetre.cellule(colonne, 52), avant);
    QVERIFY(f.isVisible());
  }

  // The play-order buffer held the last record read; a new element starts from a cleared one.
  void aNewElementsPlayOrderCopyStartsCleared() {
    ScriptedUi ui;
    Banc b;
    std::vector<TEnregElement> page = troisElements();
    page[2].setTransitionInverse(kOui);
    b.page(page, 9, 50);
    TEnregElement lu = page[2];
    for (int i : {390, 391, 711, 716, 717, 718, 719}) lu.bytes[i] = 0xAA;
    b.etat.TamponJou = lu;
    TFormZone f(b.contexte);
    f.show();
    f.Button1->click();
    const std::vector<TEnregElement> jou = b.jou();
    QCOMPARE(int(jou.size()), 4);
    const TEnregElement& z = jou[3];
    QCOMPARE(z.Ligne(), 50);
    QCOMPARE(z.TransitionInverse(), kNon);
    // The gaps between fields and the tail of the name hold nothing of another record.
    for (int i : {390, 391, 711, 716, 717, 718, 719}) QCOMPARE(int(z.bytes[i]), 0);
    for (int i = 109 + 1 + z.Nom().size(); i < 359; ++i) QCOMPARE(int(z.bytes[i]), 0);
  }
};

QTEST_MAIN(TestZone)
#include "test_vzone.moc"
