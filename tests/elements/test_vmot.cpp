// The keyword-list dialog: the project's keywords in the live list, its font,
// colours, width and visible entries, the record written on OK and copied
// for the stage, the keyword list dialog reached from it, Cancel.
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "common/records.h"
#include "common/scriptedui.h"
#include "dialogs/motscles.h"
#include "elements/vdial.h"
#include "elements/vmot.h"
#include "model/etatediteur.h"
#include "model/recordfile.h"
#include "platform/imagecontrol.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::dialogs;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

std::vector<TEnregElement> page() {
  TEnregElement liste = element(60, 2, "T170", QRect(30, 40, 250, 26));
  liste.setVitesse(7);
  liste.setTexte1("Liberation Sans");
  liste.setTexte2("T135");
  liste.setParamEffet(16);
  liste.setValeur1(0x0000FF);
  liste.setValeur2(0xFFFF00);
  liste.setDisparitionAuto(kNon);
  return {elementRecord(5, 1, "\\img\\a.bmp"), liste};
}

QStringList entrees(const QComboBox& c) {
  QStringList out;
  for (int i = 0; i < c.count(); ++i) out << c.itemText(i);
  return out;
}


}  // namespace

class TestMot : public QObject {
  Q_OBJECT

 private slots:
  void theListShowsTheProjectsKeywords_data() {
    QTest::addColumn<QStringList>("mots");
    QTest::addColumn<QStringList>("montres");
    QTest::newRow("keywords") << QStringList{"accueil", "", "fin du jeu"} << QStringList{"accueil", "fin du jeu"};
    QTest::newRow("all deleted") << QStringList{"", ""} << QStringList{"T460"};
    QTest::newRow("empty file") << QStringList{} << QStringList{"T460"};
    QTest::newRow("no file") << QStringList{"-"} << QStringList{"T460"};
  }
  void theListShowsTheProjectsKeywords() {
    QFETCH(QStringList, mots);
    QFETCH(QStringList, montres);
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 60);
    const QString fichier = b.projet.base("MOTS.PMG");
    if (mots == QStringList{"-"}) {
      QFile::remove(b.projet.host(fichier));
    } else {
      std::vector<TEnregMotCle> records;
      for (const QString& m : mots) records.push_back(motCleRecord(m, "1"));
      writeRecords(fichier, records);
    }
    TFormmot f(b.contexte);
    f.show();
    QCOMPARE(entrees(*f.ComboBox1), montres);
    QCOMPARE(f.ComboBox1->currentIndex(), 0);
  }

  void aNewListIsStoredFieldByField() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 60);
    writeRecords(b.projet.base("MOTS.PMG"), std::vector<TEnregMotCle>{motCleRecord("un", "1")});
    b.etat.FonteCourante = QFont("Liberation Sans", 10);
    b.etat.Couleur1 = 0x000000;
    b.etat.Couleur2 = 0xFFFFFF;
    TFormmot f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("Create keywords"));
    QVERIFY(f.GroupBoxAction->isHidden());
    QCOMPARE(f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text(), QString("2,2,401"));
    QCOMPARE(f.Edit5->text().toInt(), f.ComboBox1->height());
    QVERIFY(!f.Edit5->isEnabled());
    QCOMPARE(f.SpinEdit1->value(), 10);
    QCOMPARE(f.ComboBox1->maxVisibleItems(), 10);
    const int hauteur = f.Edit5->text().toInt();

    // A larger font makes the list higher without the height being typed.
    ui.fontAnswers.push_back(QFont("Liberation Sans", 28));
    f.Fonte.Labtaill->clic();
    QVERIFY(f.Edit5->text().toInt() > hauteur);
    QCOMPARE(f.Edit5->text().toInt(), f.ComboBox1->height());
    ui.colourAnswers.push_back(0x0000FF);
    f.PaintBox1->clic();
    ui.colourAnswers.push_back(0x00FFFF);
    f.PaintBox2->clic();
    f.SpinEdit1->setValue(100);
    QCOMPARE(f.ComboBox1->maxVisibleItems(), 100);
    f.Edit4->setText("300");
    QCOMPARE(f.ComboBox1->width(), 300);
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.etat.LibelleCellule, QString("T170"));

    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 3);
    const TEnregElement& e = act[2];
    QCOMPARE(e.Ligne(), 60);
    QCOMPARE(e.Colonne(), 3);
    QCOMPARE(e.Nom(), QString("T170"));
    QCOMPARE(e.Vitesse(), 100);
    QCOMPARE(QRect(e.Gauche(), e.Haut(), e.Largeur(), e.Hauteur()), QRect(2, 2, 300, f.ComboBox1->height()));
    QCOMPARE(e.Valeur1(), 0x0000FF);
    QCOMPARE(e.Valeur2(), 0x00FFFF);
    QCOMPARE(e.Texte1(), QString("Liberation Sans"));
    QCOMPARE(e.Texte2(), QString("T130"));
    QCOMPARE(e.ParamEffet(), 28);
    verifieSansTransitionNiAction(e);
  }

  // The live list is drawn in the chosen colours.
  void theListIsShownInItsColours() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 60);
    writeRecords(b.projet.base("MOTS.PMG"), std::vector<TEnregMotCle>{motCleRecord("MMMMMMMM", "1")});
    b.etat.FonteCourante = QFont("Liberation Sans", 16);
    TFormmot f(b.contexte);
    f.show();
    ui.colourAnswers.push_back(0x0000FF);  // red text
    f.PaintBox1->clic();
    ui.colourAnswers.push_back(0x00FF00);  // green background
    f.PaintBox2->clic();
    QApplication::processEvents();
    const QImage vue = f.ComboBox1->grab().toImage();
    QVERIFY(comptePixels(vue, qRgb(255, 0, 0)) > 30);
    // The style shades the closed list from the background colour.
    int verts = 0;
    for (int y = 0; y < vue.height(); ++y)
      for (int x = 0; x < vue.width(); ++x) {
        const QColor c = vue.pixelColor(x, y);
        verts += c.green() > 170 && c.red() < 130 && c.blue() < 130;
      }
    QVERIFY(verts > vue.width() * vue.height() / 2);
  }

  void anEditedListIsReloadedAndRewritten() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 2, 60);
    TFormmot f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("T436"));
    QCOMPARE(f.SpinEdit1->value(), 7);
    QCOMPARE(f.ComboBox1->maxVisibleItems(), 7);
    QCOMPARE(f.Fonte.nom() + '|' + f.Fonte.style() + '|' + f.Fonte.taille(), QString("Liberation Sans|T135|16"));
    QVERIFY(b.etat.FonteCourante.bold() && b.etat.FonteCourante.italic());
    QCOMPARE(b.etat.FonteCourante.pointSize(), 16);
    QCOMPARE(b.etat.Couleur1, 0x0000FFu);
    QCOMPARE(b.etat.Couleur2, 0xFFFF00u);
    QCOMPARE(f.Edit4->text(), QString("250"));
    QCOMPARE(f.ComboBox1->width(), 250);
    QCOMPARE(f.Edit5->text().toInt(), f.ComboBox1->height());
    f.SpinEdit1->setValue(1);
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 2);
    QCOMPARE(act[1].Vitesse(), 1);
    QCOMPARE(act[1].Texte2(), QString("T135"));
    QCOMPARE(act[1].DisparitionAuto(), kOui);
  }

  // A "non" in the stage's copy would reach the page when the stage's validation copies it over.
  void theStagesCopyAlsoDisappearsWithThePage() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 60);
    b.surScene = [&] { b.valideScene(); };
    TFormmot f(b.contexte);
    f.show();
    f.Button1->click();
    QCOMPARE(b.scenes, 1);
    for (const TEnregElement& e : b.jou())
      if (e.Ligne() == 60 && e.Colonne() == 3) QCOMPARE(e.DisparitionAuto(), kOui);
    // Validated: the placed record is in the page file, then left with Cancel.
    f.CancelBtn->click();
    int listes = 0;
    for (const TEnregElement& e : b.act())
      if (e.Ligne() == 60 && e.Colonne() == 3) {
        ++listes;
        QCOMPARE(e.DisparitionAuto(), kOui);
      }
    QCOMPARE(listes, 1);
  }

  // While typing a width that is no number the list keeps its width; OK reports it and writes nothing.
  void aWidthThatIsNoNumberIsReportedOnOk() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 2, 60);
    writeRecords(b.projet.base("MOTS.PMG"), std::vector<TEnregMotCle>{motCleRecord("un", "1")});
    b.projet.write(b.projet.base("def.cop"), "previous snapshot");
    const auto avant = b.fichiers();
    TFormmot f(b.contexte);
    f.show();
    f.Edit4->setText("");
    f.Edit4->setText("3x");
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(f.ComboBox1->width(), 250);
    f.OKBtn->click();
    QCOMPARE(ui.messages().size(), 1);
    QVERIFY(ui.shown[0].what == ScriptedUi::Shown::Error);
    QCOMPARE(f.result(), 0);
    QCOMPARE(b.fichiers(), avant);
  }

  void aKeywordAddedInTheKeywordListIsShownAtOnce() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 60);
    writeRecords(b.projet.base("MOTS.PMG"), std::vector<TEnregMotCle>{motCleRecord("un", "1")});
    TFormmot f(b.contexte);
    f.show();
    QCOMPARE(entrees(*f.ComboBox1), QStringList{"un"});
    bool vue = false;
    onNextModal<TForm23>([&](TForm23* liste) {
      vue = true;
      onNextModal<TForm24>([](TForm24* nouveau) {
        nouveau->Edit1->setText("deux");
        nouveau->Edit2->setText("1");
        nouveau->BitBtn1->click();
      });
      liste->BitBtn1->click();
      liste->BitBtn4->click();
    });
    f.BitBtn2->click();
    QVERIFY(vue);
    QCOMPARE(entrees(*f.ComboBox1), (QStringList{"un", "deux"}));
    QVERIFY(!b.etat.FichierMotsCles.isOpen());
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
    b.page(page(), colonne, 60);
    writeRecords(b.projet.base("MOTS.PMG"), std::vector<TEnregMotCle>{motCleRecord("un", "1")});
    annuleSansTrace<TFormmot>(b, [](TFormmot& f) {
      f.Edit2->setText("99");
      f.SpinEdit1->setValue(3);
    });
  }

  void helpOnTheButtonAndOnF1() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 60);
    verifieAide<TFormmot>(b, [](TFormmot& f) { return f.SpinEdit1; }, "motscles.htm", "keywords.htm");
  }
};

QTEST_MAIN(TestMot)
#include "test_vmot.moc"
