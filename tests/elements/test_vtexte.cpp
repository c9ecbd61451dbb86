// The text dialog: the memo measured and shown in the editor's font and
// colours, the comma texts it stores and the player reads back, the field
// limits the memo keeps, the disappear element, Cancel.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/vdial.h"
#include "elements/vtexte.h"
#include "media/textrender.h"
#include "model/commatext.h"
#include "model/etatediteur.h"
#include "platform/imagecontrol.h"
#include "player/textrendu.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

// A picture in (1, 5), a text in (2, 30) and a disappear element in (4, 30).
std::vector<TEnregElement> page() {
  TEnregElement texte = element(30, 2, "\"Bonjour tout\",le,monde", QRect(40, 50, 120, 60));
  texte.setTexte1("\"Liberation Sans\",T132,18");
  texte.setFiltre("T146,4,2,-3");
  texte.setValeur1(0x00FF00);
  texte.setValeur2(0x808080);
  texte.setPause(1.5);
  texte.setVitesse(30);
  texte.setEffet("T225");
  texte.setApresClic(kNon);
  texte.setDisparitionAuto(kOui);
  TEnregElement disparait = element(30, 4, "T122", QRect(0, 0, 10, 10));
  return {elementRecord(5, 1, "\\img\\a.bmp"), texte, disparait};
}

QFont fonte(int points, bool bold = false) {
  QFont f("Liberation Sans", points);
  f.setBold(bold);
  return f;
}

// The pixels of colour c in the image, as a bounding box.
QRect boite(const QImage& image, QRgb c) {
  QRect r;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF)) r |= QRect(x, y, 1, 1);
  return r;
}


}  // namespace

class TestTexte : public QObject {
  Q_OBJECT

 private slots:
  void aNewTextIsStoredFieldByField() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 31);
    b.etat.FonteCourante = fonte(14);
    TFormtext f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("Create text"));
    QCOMPARE(f.Editinter->text(), QString("14"));  // a new text spaces its lines by the font size
    QCOMPARE(f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text(), QString("2,2,0,0"));
    QVERIFY(!f.Edit4->isEnabled() && !f.Edit5->isEnabled());
    QCOMPARE(f.Fonte.nom() + '|' + f.Fonte.style() + '|' + f.Fonte.taille(), QString("Liberation Sans|T130|14"));
    QCOMPARE(f.ComboBox5->currentText(), QString("T145"));
    QCOMPARE(f.ComboBox4->currentText(), QString("100"));
    QVERIFY(f.RadioButton1->isChecked() && f.RadioButton5->isChecked());

    ui.fontAnswers.push_back(fonte(20, true));
    f.Fonte.Labstyle->clic();
    QCOMPARE(f.Editinter->text(), QString("0"));  // a font change resets the spacing
    QCOMPARE(f.Fonte.nom() + '|' + f.Fonte.style() + '|' + f.Fonte.taille(), QString("Liberation Sans|T131|20"));
    ui.colourAnswers.push_back(0x0000FF);
    f.PaintBox1->clic();
    ui.colourAnswers.push_back(0x00FFFF);
    f.PaintBox2->clic();
    f.Memo1->setPlainText("Hello world\na,b\nx");
    const int largeur = f.Edit4->text().toInt(), hauteur = f.Edit5->text().toInt();
    QVERIFY(largeur > 0 && hauteur > 0);
    f.ComboBox5->setCurrentIndex(2);
    f.Editinter->setText("5");
    f.SpinEdit1->setValue(-2);
    f.SpinEdit2->setValue(3);
    f.Edit7->setText("2.5");
    f.ComboBox4->setCurrentIndex(5);
    f.CheckBox2->setChecked(true);
    f.CheckBox4->setChecked(true);
    f.Edit2->setText("15");
    f.Edit3->setText("25");
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QVERIFY(ui.messages().isEmpty());
    const QString nom = "\"Hello world\",\"a,b\",x";
    QCOMPARE(b.etat.LibelleCellule, nom);

    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 4);
    const TEnregElement& e = act[3];
    QCOMPARE(e.Ligne(), 31);
    QCOMPARE(e.Colonne(), 3);
    QCOMPARE(e.Nom(), nom);
    QCOMPARE(splitCommaText(e.Nom()), (QStringList{"Hello world", "a,b", "x"}));
    QCOMPARE(e.Effet(), QString("T220"));
    QCOMPARE(e.Vitesse(), 50);
    QCOMPARE(e.Pause(), 2.5);
    QCOMPARE(e.Gauche(), 15);
    QCOMPARE(e.Haut(), 25);
    QCOMPARE(e.Hauteur(), f.Edit5->text().toInt());
    QCOMPARE(e.Largeur(), f.Edit4->text().toInt());
    QCOMPARE(e.NomAction(), QString("T280"));
    QCOMPARE(e.TransitionInverse(), kNon);
    QCOMPARE(e.InsereFond(), kOui);
    QCOMPARE(e.ApresClic(), kOui);
    QCOMPARE(e.DisparitionAuto(), kOui);
    QCOMPARE(e.Valeur1(), 0x0000FF);
    QCOMPARE(e.Valeur2(), 0x00FFFF);
    QCOMPARE(e.ParamEffet(), 0);
    QCOMPARE(e.Texte1(), QString("\"Liberation Sans\",T131,20"));
    QCOMPARE(e.Filtre(), QString("T147,5,-2,3"));
    QCOMPARE(splitCommaText(e.Filtre()), (QStringList{"T147", "5", "-2", "3"}));
    QCOMPARE(e.Texte2(), QString());
    // The player's reader takes the font back from the comma text.
    const QFont lue = ostrivane::media::textFont(b.etat.Langue, e.Texte1());
    QCOMPARE(lue.family(), QString("Liberation Sans"));
    QCOMPARE(lue.pointSize(), 20);
    QVERIFY(lue.bold() && !lue.italic());
  }

  // The width and height the dialog measures hold what the player draws, placed by the alignment.
  void theMeasureHoldsWhatThePlayerDraws_data() {
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("alignement");
    QTest::addColumn<int>("ombre");
    for (const char* t : {"Wq", "Ligne un\nbien plus longue\nfin"})
      for (int a : {145, 146, 147})
        for (int o : {0, 3})
          QTest::newRow(qPrintable(QString("%1 lines, T%2, shadow %3").arg(QString(t).count('\n') + 1).arg(a).arg(o)))
              << QString(t) << a << o;
  }
  void theMeasureHoldsWhatThePlayerDraws() {
    QFETCH(QString, texte);
    QFETCH(int, alignement);
    QFETCH(int, ombre);
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 31);
    b.etat.FonteCourante = fonte(24);
    b.etat.Couleur1 = 0x0000FF;
    b.etat.Couleur2 = 0xFF0000;
    TFormtext f(b.contexte);
    f.show();
    f.ComboBox5->setCurrentIndex(alignement - 145);
    f.Editinter->setText("6");
    f.Memo1->setPlainText(texte);
    const int l0 = f.Edit4->text().toInt(), h0 = f.Edit5->text().toInt();
    f.SpinEdit1->setValue(ombre);
    f.SpinEdit2->setValue(ombre);
    // The shadow makes the measure grow by its offsets.
    const int lignes = texte.count('\n') + 1;
    QCOMPARE(f.Edit4->text().toInt(), l0 + ombre);
    QCOMPARE(f.Edit5->text().toInt(), h0 + lignes * ombre);
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const TEnregElement e = b.act().back();
    const QImage rendu = ostrivane::player::rendTexte(e, QSize(e.Largeur(), e.Hauteur()), b.etat.Langue);
    QCOMPARE(rendu.size(), QSize(e.Largeur(), e.Hauteur()));
    // Windows RGB 0x0000FF is red.
    QRect encre = boite(rendu, qRgb(255, 0, 0));
    const QRect ombreBoite = boite(rendu, qRgb(0, 0, 255));
    QVERIFY(!encre.isEmpty());
    QCOMPARE(ombreBoite.isEmpty(), ombre == 0);
    encre |= ombreBoite;
    const QRect tout(0, 0, e.Largeur(), e.Hauteur());
    QVERIFY2(tout.contains(encre), qPrintable(QString("%1,%2 %3x%4").arg(encre.x()).arg(encre.y()).arg(encre.width()).arg(encre.height())));
    // Nothing is cut and little is left over: the ink spans the measure but for the glyphs' own bearings.
    QVERIFY(encre.width() >= e.Largeur() - 6);
    // The measure counts the shadow once a line, the drawing once.
    QVERIFY(encre.top() <= 8 && encre.bottom() >= e.Hauteur() - 12 - (lignes - 1) * ombre);
    if (lignes == 1) {
      // One line fills its width whatever the alignment.
      QVERIFY(encre.left() <= 3);
      QVERIFY(encre.right() >= e.Largeur() - 4);
    }
  }

  // The memo shows the text in the text colour; white text on silver, any other colour on white.
  void theMemoShowsTheFontAndColour_data() {
    QTest::addColumn<quint32>("couleur");
    QTest::addColumn<QRgb>("fond");
    QTest::newRow("blue") << quint32(0xFF0000) << qRgb(255, 255, 255);
    QTest::newRow("white") << quint32(0xFFFFFF) << qRgb(192, 192, 192);
  }
  void theMemoShowsTheFontAndColour() {
    QFETCH(quint32, couleur);
    QFETCH(QRgb, fond);
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 31);
    b.etat.FonteCourante = fonte(20);
    TFormtext f(b.contexte);
    f.show();
    f.Memo1->setPlainText("MMMM");
    ui.colourAnswers.push_back(couleur);
    f.PaintBox1->clic();
    QCOMPARE(b.etat.Couleur1, couleur);
    QApplication::processEvents();
    const QImage vue = f.Memo1->viewport()->grab().toImage();
    const QRgb encre = toQRgb(WinColour(couleur));
    QVERIFY(comptePixels(vue, fond) > vue.width() * vue.height() / 2);
    QVERIFY(comptePixels(vue, encre) > 40);
    // In the font chosen: a larger font draws more ink.
    const int petit = comptePixels(vue, encre);
    ui.fontAnswers.push_back(fonte(40));
    f.Fonte.Labfont->clic();
    QApplication::processEvents();
    QVERIFY(comptePixels(f.Memo1->viewport()->grab().toImage(), encre) > 2 * petit);
  }

  // Cutting the comma text at 249 characters could end it inside a quoted value.
  void theMemoTakesNoMoreThanNomHolds_data() {
    QTest::addColumn<QString>("debut");
    QTest::addColumn<QString>("stocke");
    const QString bare(248, 'a');
    QTest::newRow("a bare line") << bare << bare + 'b';
    const QString quoted = "a " + QString(244, 'a');  // quotes included: 248
    QTest::newRow("a line in quotes") << quoted << '"' + quoted + "b\"";
    const QString lines = QString(120, 'a') + '\n' + QString(127, 'c');  // 120 + 1 + 127
    QTest::newRow("two lines") << lines << QString(120, 'a') + ',' + QString(127, 'c') + 'b';
  }
  void theMemoTakesNoMoreThanNomHolds() {
    QFETCH(QString, debut);
    QFETCH(QString, stocke);
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 31);
    TFormtext f(b.contexte);
    f.show();
    f.Memo1->setPlainText(debut);
    f.Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(f.Memo1, "bcd");  // the first fits, the others are refused
    QCOMPARE(f.texteNom(), stocke);
    QCOMPARE(f.texteNom().size(), 249);
    QCOMPARE(ui.beeps, 2);
    // A paste past the limit is refused whole.
    f.Memo1->insertPlainText("xyz");
    QCOMPARE(f.texteNom(), stocke);
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act().back().Nom(), stocke);
    QCOMPARE(splitCommaText(b.act().back().Nom()), splitCommaText(stocke));
  }

  void spacingAndShadowKeepFiltreWhole() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 31);
    b.etat.FonteCourante = fonte(12);
    TFormtext f(b.contexte);
    f.show();
    f.Memo1->setPlainText("abc");
    f.SpinEdit1->setValue(-2000000000);
    f.SpinEdit2->setValue(-2000000000);  // 31 characters: refused
    QCOMPARE(f.SpinEdit2->value(), 0);
    QCOMPARE(ui.beeps, 1);
    f.SpinEdit2->setValue(-200000000);
    QCOMPARE(f.texteFiltre(), QString("T145,12,-2000000000,-200000000"));  // 30: the field's width
    f.Editinter->end(false);
    QTest::keyClicks(f.Editinter, "3");
    QCOMPARE(f.Editinter->text(), QString("12"));
    QCOMPARE(ui.beeps, 2);
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act().back().Filtre(), QString("T145,12,-2000000000,-200000000"));
    QCOMPARE(splitCommaText(b.act().back().Filtre()), (QStringList{"T145", "12", "-2000000000", "-200000000"}));
  }

  // Texte1 holds the font's comma text whole, or the font is not taken.
  void aFontWhoseNameDoesNotFitIsRefused() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 31);
    b.etat.FonteCourante = fonte(14);
    TFormtext f(b.contexte);
    f.show();
    f.Memo1->setPlainText("abc");
    ui.fontAnswers.push_back(QFont(QString(143, 'n'), 12));  // with the style word and the size: 151
    f.Fonte.Labfont->clic();
    QCOMPARE(f.Fonte.nom(), QString("Liberation Sans"));
    QCOMPARE(b.etat.FonteCourante.pointSize(), 14);
    QCOMPARE(f.Editinter->text(), QString("14"));
    ui.fontAnswers.push_back(QFont(QString(142, 'n'), 12));  // 150: it fits
    f.Fonte.Labfont->clic();
    QCOMPARE(f.Fonte.nom(), QString(142, 'n'));
    f.OKBtn->click();
    QCOMPARE(splitCommaText(b.act().back().Texte1()), (QStringList{QString(142, 'n'), "T130", "12"}));
  }

  // A spacing being typed keeps the last measure and is reported on OK only, before anything is written.
  void aSpacingThatIsNoNumberIsReportedOnOk() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 31);
    b.projet.write(b.projet.base("def.cop"), "previous snapshot");
    const auto avant = b.fichiers();
    TFormtext f(b.contexte);
    f.show();
    f.Memo1->setPlainText("un\ndeux");
    f.Editinter->setText("");  // an empty spacing measures as 0 ...
    const QString hauteur = f.Edit5->text();
    f.Editinter->setText("x");
    f.Memo1->setPlainText("un\ndeux\ntrois");
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(f.Edit5->text(), hauteur);
    f.OKBtn->click();
    QCOMPARE(ui.messages().size(), 1);
    QVERIFY(ui.shown[0].what == ScriptedUi::Shown::Error);
    QCOMPARE(f.result(), 0);
    QCOMPARE(b.fichiers(), avant);
    f.Editinter->setText("2");
    QVERIFY(f.Edit5->text().toInt() > hauteur.toInt());
  }

  void anEmptyTextIsRefused() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 31);
    const auto avant = b.fichiers();
    TFormtext f(b.contexte);
    f.show();
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList{"T88"});
    QCOMPARE(f.result(), 0);
    QVERIFY(f.isVisible());
    QCOMPARE(b.fichiers(), avant);
  }

  void anEditedTextIsReloadedAndGivesItsRectangleOn() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 2, 30);
    TFormtext f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("T433"));
    QCOMPARE(f.Memo1->toPlainText(), QString("Bonjour tout\nle\nmonde"));
    QCOMPARE(f.Fonte.nom() + '|' + f.Fonte.style() + '|' + f.Fonte.taille(), QString("Liberation Sans|T132|18"));
    QVERIFY(b.etat.FonteCourante.italic() && b.etat.FonteCourante.pointSize() == 18);
    QCOMPARE(f.ComboBox5->currentText(), QString("T146"));
    QCOMPARE(f.Editinter->text(), QString("4"));
    QCOMPARE(f.SpinEdit1->value(), 2);
    QCOMPARE(f.SpinEdit2->value(), -3);
    QCOMPARE(b.etat.Couleur1, 0x00FF00u);
    QCOMPARE(b.etat.Couleur2, 0x808080u);
    QCOMPARE(f.Edit7->text(), QString("1.5"));
    QCOMPARE(f.ComboBox4->currentText(), QString("30"));
    QCOMPARE(f.ComboBox3->currentText(), QString("T225"));
    QVERIFY(f.RadioButton6->isChecked() && f.CheckBox2->isChecked());
    QCOMPARE(f.Edit2->text(), QString("40"));
    f.Memo1->setPlainText("Bonjour");
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 3);
    QCOMPARE(act[1].Nom(), QString("Bonjour"));
    QCOMPARE(act[1].Texte1(), QString("\"Liberation Sans\",T132,18"));
    QCOMPARE(act[1].Filtre(), QString("T146,4,2,-3"));
    // The disappear element later in the row covers this text.
    QCOMPARE(QRect(act[2].Gauche(), act[2].Haut(), act[2].Largeur(), act[2].Hauteur()),
             QRect(act[1].Gauche(), act[1].Haut(), act[1].Largeur(), act[1].Hauteur()));
  }

  void theDisappearElementTakesThePreviousText() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 30);
    TFormtext f(b.contexte);
    f.show();
    f.RadioButton2->click();
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text(), QString("40,50,120,60"));
    for (QLineEdit* e : {f.Edit2, f.Edit3, f.Edit4, f.Edit5}) QVERIFY(!e->isEnabled());
    QVERIFY(f.Button1->isHidden() && f.BVisualis->isHidden());
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.etat.LibelleCellule, QString("T122"));
    const TEnregElement e = b.act().back();
    QCOMPARE(e.Nom(), QString("T122"));
    QCOMPARE(QRect(e.Gauche(), e.Haut(), e.Largeur(), e.Hauteur()), QRect(40, 50, 120, 60));
    // The later disappear element is left alone.
    QCOMPARE(b.act()[2].Largeur(), 10);
  }

  void noDisappearElementWithoutAnEarlierText() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 33);
    TFormtext f(b.contexte);
    f.show();
    f.RadioButton2->click();
    QCOMPARE(ui.messages(), QStringList{"T442"});
    QVERIFY(f.RadioButton1->isChecked());
    QVERIFY(f.Edit2->isEnabled() && !f.Edit4->isEnabled());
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
    b.page(page(), colonne, 30);
    annuleSansTrace<TFormtext>(b, [](TFormtext& f) { f.Memo1->setPlainText("autre chose"); });
  }

  // The stage's copy is the very record OK writes.
  void thePlayOrderCopyHoldsTheSameFields() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 31);
    TFormtext f(b.contexte);
    f.show();
    f.Memo1->setPlainText("un deux");
    f.BVisualis->click();
    QCOMPARE(b.scenes, 1);
    QVERIFY(b.etat.Passage.ApercuPosi2);
    const TEnregElement copie = celluleJou(b, 3, 31);
    QCOMPARE(copie.Nom(), QString("\"un deux\""));
    f.OKBtn->click();
    QVERIFY(b.act().back() == copie);
  }

  void helpOnTheButtonAndOnF1() {
    ScriptedUi ui;
    Banc b;
    b.page(page(), 3, 31);
    verifieAide<TFormtext>(b, [](TFormtext& f) { return f.Memo1; }, "texte.htm", "text.htm");
  }
};

QTEST_MAIN(TestTexte)
#include "test_vtexte.moc"
