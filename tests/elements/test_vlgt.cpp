// The long-text dialog: the file chosen and stored drive-less, the preview
// of rich text and of plain Windows-1252 text, the font group shown for plain
// text only, border and colours, the text editor started, Cancel.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/vdial.h"
#include "elements/vlgt.h"
#include "media/lookup.h"
#include "media/textfile.h"
#include "model/etatediteur.h"
#include "platform/imagecontrol.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

const QByteArray kRtf =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Liberation Sans;}}"
    "{\\colortbl;\\red255\\green0\\blue0;}"
    "\\f0\\fs24 Il \\b \\'e9tait\\b0  une \\i fois\\i0 , \\cf1 rouge\\cf0  \\u8364? fin.\\par}";
// "Caf\xe9 \x80 10" in Windows-1252: an e acute and the euro sign.
const QByteArray kTexte = "Caf\xe9 \x80 10\r\nligne deux\r\n";

std::vector<TEnregElement> page() {
  TEnregElement texte = element(61, 2, "\\docs\\note.txt", QRect(20, 30, 300, 150));
  texte.setVitesse(0);
  texte.setTexte1("Liberation Serif");
  texte.setTexte2("T131");
  texte.setParamEffet(14);
  texte.setValeur1(0x0000FF);
  texte.setValeur2(0x00FFFF);
  return {elementRecord(5, 1, "\\img\\a.bmp"), texte};
}

struct BancTexte : Banc {
  BancTexte() {
    QDir(projet.dir.path()).mkpath("docs");
    projet.write("T:\\docs\\story.rtf", kRtf);
    projet.write("T:\\docs\\note.txt", kTexte);
  }
};


bool groupeFonte(const TFormLgT& f) {
  return f.Fonte.Labfont->isVisible() && f.Fonte.Labstyle->isVisible() && f.Fonte.Labtaill->isVisible() &&
         f.PaintBox1->isVisible() && f.Label16->isVisible();
}

// The format at the first occurrence of word in the preview.
QTextCharFormat formatDe(QTextEdit& edit, const QString& word) {
  QTextCursor c = edit.document()->find(word);
  return c.charFormat();
}

}  // namespace

class TestLongTexte : public QObject {
  Q_OBJECT

 private slots:
  void aNewRichTextIsStoredFieldByField() {
    ScriptedUi ui;
    BancTexte b;
    b.page(page(), 3, 61);
    b.etat.FonteCourante = QFont("Liberation Sans", 12);
    TFormLgT f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("Place a text file"));
    QCOMPARE(f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text(), QString("2,2,401,193"));
    QVERIFY(f.CheckBox1->isChecked());
    QVERIFY(f.GroupBoxAction->isHidden());
    ui.fileAnswers.push_back(QString("T:\\docs\\story.rtf"));
    f.BitBtn2->click();
    QCOMPARE(ui.fileRequests.size(), 1);
    QCOMPARE(ui.fileRequests[0].title, QString("Choose text file"));
    QCOMPARE(ui.fileRequests[0].filter, QString("Text (RTF,TXT)|*.RTF;*.TXT"));
    QCOMPARE(f.Edit1->text(), QString("\\docs\\story.rtf"));
    QVERIFY(!groupeFonte(f));
    // The file's own formatting: bold, italic, its colour, accents through \'hh and \uN.
    const QString texte = f.RichEdit1->toPlainText();
    QVERIFY2(texte.contains(QString::fromUtf8("Il était une fois, rouge € fin.")), qPrintable(texte));
    QVERIFY(formatDe(*f.RichEdit1, QString::fromUtf8("était")).font().bold());
    QVERIFY(formatDe(*f.RichEdit1, "fois").font().italic());
    QCOMPARE(formatDe(*f.RichEdit1, "rouge").foreground().color(), QColor(255, 0, 0));
    QVERIFY(!formatDe(*f.RichEdit1, "une").font().bold());

    ui.colourAnswers.push_back(0x00FF00);
    f.PaintBox2->clic();
    f.CheckBox1->click();
    QCOMPARE(f.RichEdit1->frameStyle(), int(QFrame::NoFrame));
    f.Edit4->setText("350");
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.etat.LibelleCellule, QString("story.rtf"));
    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 3);
    const TEnregElement& e = act[2];
    QCOMPARE(e.Ligne(), 61);
    QCOMPARE(e.Colonne(), 3);
    QCOMPARE(e.Nom(), QString("\\docs\\story.rtf"));
    QCOMPARE(e.Vitesse(), 0);
    QCOMPARE(QRect(e.Gauche(), e.Haut(), e.Largeur(), e.Hauteur()), QRect(2, 2, 350, 193));
    QCOMPARE(e.Valeur2(), 0x00FF00);
    QCOMPARE(e.Valeur1(), qint32(b.etat.Couleur1));
    QCOMPARE(e.Texte1(), QString("Liberation Sans"));
    QCOMPARE(e.Texte2(), QString("T130"));
    QCOMPARE(e.ParamEffet(), 12);
    verifieSansTransitionNiAction(e);
  }

  void aPlainTextTakesTheFontAndColours() {
    ScriptedUi ui;
    BancTexte b;
    b.page(page(), 3, 61);
    b.etat.FonteCourante = QFont("Liberation Sans", 10);
    b.etat.Couleur1 = 0x000000;
    b.etat.Couleur2 = 0xFFFFFF;
    TFormLgT f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(QString("T:\\docs\\note.txt"));
    f.BitBtn2->click();
    QVERIFY(groupeFonte(f));
    QCOMPARE(f.RichEdit1->toPlainText(), QString::fromUtf8("Café € 10\nligne deux"));
    ui.colourAnswers.push_back(0x0000FF);  // red text
    f.PaintBox1->clic();
    ui.colourAnswers.push_back(0x00FFFF);  // yellow background
    f.PaintBox2->clic();
    QApplication::processEvents();
    const QImage avant = f.RichEdit1->viewport()->grab().toImage();
    const int encreAvant = comptePixels(avant, qRgb(255, 0, 0));
    QVERIFY(encreAvant > 20);
    QVERIFY(comptePixels(avant, qRgb(255, 255, 0)) > avant.width() * avant.height() / 2);
    // A font change shows at once.
    ui.fontAnswers.push_back(QFont("Liberation Sans", 24));
    f.Fonte.Labfont->clic();
    QApplication::processEvents();
    QCOMPARE(formatDe(*f.RichEdit1, "ligne").font().pointSize(), 24);
    QVERIFY(comptePixels(f.RichEdit1->viewport()->grab().toImage(), qRgb(255, 0, 0)) > 2 * encreAvant);
    f.OKBtn->click();
    const TEnregElement e = b.act().back();
    QCOMPARE(e.Nom(), QString("\\docs\\note.txt"));
    QCOMPARE(e.Valeur1(), 0x0000FF);
    QCOMPARE(e.Valeur2(), 0x00FFFF);
    QCOMPARE(e.ParamEffet(), 24);
    QCOMPARE(e.Vitesse(), 1);
    QCOMPARE(b.etat.LibelleCellule, QString("note.txt"));
  }

  // A rich text chosen after a plain one shows in its own formatting, not in the plain text's font and colour.
  void aRichTextAfterAPlainOneKeepsItsOwnFormatting() {
    ScriptedUi ui;
    BancTexte b;
    b.page(page(), 3, 61);
    b.etat.FonteCourante = QFont("Liberation Mono", 30);
    b.etat.Couleur1 = 0x0000FF;
    TFormLgT f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(QString("T:\\docs\\note.txt"));
    f.BitBtn2->click();
    QCOMPARE(f.RichEdit1->palette().color(QPalette::Text), QColor(255, 0, 0));
    ui.fileAnswers.push_back(QString("T:\\docs\\story.rtf"));
    f.BitBtn2->click();
    QVERIFY(f.RichEdit1->palette().color(QPalette::Text) != QColor(255, 0, 0));
    QVERIFY(formatDe(*f.RichEdit1, "une").font().family() != QString("Liberation Mono"));
    QCOMPARE(formatDe(*f.RichEdit1, "une").font().pointSize(), 12);
  }

  // One rule: only ".RTF" is rich text, whatever the case; ".TXT" and any other name are plain.
  void theKindFollowsTheExtension_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("simple");
    QTest::newRow("rtf") << "\\docs\\a.rtf" << false;
    QTest::newRow("RTF") << "\\docs\\A.RTF" << false;
    QTest::newRow("txt") << "\\docs\\a.txt" << true;
    QTest::newRow("text") << "\\docs\\a.text" << true;
    QTest::newRow("none") << "\\docs\\lisezmoi" << true;
  }
  void theKindFollowsTheExtension() {
    QFETCH(QString, nom);
    QFETCH(bool, simple);
    QCOMPARE(EstTexteSimple(nom), simple);
    ScriptedUi ui;
    BancTexte b;
    b.page(page(), 3, 61);
    b.projet.write("T:" + nom, kTexte);
    TFormLgT f(b.contexte);
    f.show();
    ui.fileAnswers.push_back("T:" + nom);
    f.BitBtn2->click();
    QCOMPARE(groupeFonte(f), simple);
    // The font applies to every plain file, not to ".TXT" alone.
    ui.fontAnswers.push_back(QFont("Liberation Sans", 30));
    f.Fonte.Labfont->clic();
    if (simple) QCOMPARE(formatDe(*f.RichEdit1, "ligne").font().pointSize(), 30);
  }

  void anEditedLongTextIsReloaded() {
    ScriptedUi ui;
    BancTexte b;
    b.page(page(), 2, 61);
    TFormLgT f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("T437"));
    QCOMPARE(f.Edit1->text(), QString("\\docs\\note.txt"));
    QVERIFY(!f.CheckBox1->isChecked());
    QCOMPARE(f.RichEdit1->frameStyle(), int(QFrame::NoFrame));
    QCOMPARE(f.Fonte.nom() + '|' + f.Fonte.style() + '|' + f.Fonte.taille(), QString("Liberation Serif|T131|14"));
    QVERIFY(b.etat.FonteCourante.bold());
    QCOMPARE(b.etat.Couleur1, 0x0000FFu);
    QCOMPARE(b.etat.Couleur2, 0x00FFFFu);
    QCOMPARE(f.RichEdit1->toPlainText(), QString::fromUtf8("Café € 10\nligne deux"));
    QCOMPARE(formatDe(*f.RichEdit1, "ligne").font().pointSize(), 14);
    QCOMPARE(f.Edit4->text(), QString("300"));
    f.CheckBox1->click();
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 2);
    QCOMPARE(act[1].Vitesse(), 1);
    QCOMPARE(act[1].Texte1(), QString("Liberation Serif"));
  }

  void aMissingFileLeavesThePreviewEmptyAndIsWrittenAllTheSame() {
    ScriptedUi ui;
    BancTexte b;
    std::vector<TEnregElement> p = page();
    p[1].setNom("\\ailleurs\\perdu.txt");
    b.page(p, 2, 61);
    TFormLgT f(b.contexte);
    f.show();
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(f.RichEdit1->toPlainText(), QString());
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act()[1].Nom(), QString("\\ailleurs\\perdu.txt"));
  }

  // Every number is converted before the undo snapshot: a typo writes nothing.
  void aTypoStopsBeforeTheUndoSnapshot_data() {
    QTest::addColumn<int>("which");
    for (int i = 2; i <= 5; ++i) QTest::newRow(qPrintable(QString("Edit%1").arg(i))) << i;
  }
  void aTypoStopsBeforeTheUndoSnapshot() {
    QFETCH(int, which);
    ScriptedUi ui;
    BancTexte b;
    b.page(page(), 2, 61);
    fauteDansLeRectangle<TFormLgT>(b, ui, which);
  }

  void noFileNoElement() {
    ScriptedUi ui;
    BancTexte b;
    b.page(page(), 3, 61);
    const auto avant = b.fichiers();
    TFormLgT f(b.contexte);
    f.show();
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList{"T86"});
    QCOMPARE(f.result(), 0);
    f.Button1->click();
    QCOMPARE(ui.messages(), (QStringList{"T86", "T86"}));
    QCOMPARE(b.scenes, 0);
    QCOMPARE(b.fichiers(), avant);
  }

  // The editor gets the file when it is found; without one, or when it is found nowhere, none.
  void theTextEditorIsStartedOnTheFile() {
    ScriptedUi ui;
    BancTexte b;
    b.page(page(), 3, 61);
    TFormLgT f(b.contexte);
    f.show();
    f.BRetouch->click();
    QCOMPARE(ui.messages(), QStringList{"T422"});
    ui.fileAnswers.push_back(QString("T:\\docs\\story.rtf"));
    f.BitBtn2->click();
    f.BRetouch->click();
    QCOMPARE(b.etat.LecteurCourant, QString("T:"));
    QFile::remove(b.projet.host("T:\\docs\\story.rtf"));
    f.BRetouch->click();
    QCOMPARE(b.outils, (QStringList{"13 ", "13 \\docs\\story.rtf", "13 "}));
    QCOMPARE(ui.messages(), QStringList{"T422"});
  }

  void cancelLeavesEveryFileAsItWas_data() {
    QTest::addColumn<int>("colonne");
    QTest::newRow("new") << 5;
    QTest::newRow("edit") << 2;
  }
  void cancelLeavesEveryFileAsItWas() {
    QFETCH(int, colonne);
    ScriptedUi ui;
    BancTexte b;
    b.page(page(), colonne, 61);
    ui.fileAnswers.push_back(QString("T:\\docs\\story.rtf"));
    annuleSansTrace<TFormLgT>(b, [](TFormLgT& f) { f.BitBtn2->click(); });
  }

  void thePlayOrderCopyHoldsTheSameFields() {
    ScriptedUi ui;
    BancTexte b;
    b.page(page(), 3, 61);
    TFormLgT f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(QString("T:\\docs\\story.rtf"));
    f.BitBtn2->click();
    f.Button1->click();
    QCOMPARE(b.scenes, 1);
    const TEnregElement copie = celluleJou(b, 3, 61);
    QCOMPARE(copie.Nom(), QString("\\docs\\story.rtf"));
    QCOMPARE(copie.DisparitionAuto(), kOui);
    f.OKBtn->click();
    QVERIFY(b.act().back() == copie);
  }

  void helpOnTheButtonAndOnF1() {
    ScriptedUi ui;
    BancTexte b;
    b.page(page(), 3, 61);
    verifieAide<TFormLgT>(b, [](TFormLgT& f) { return f.CheckBox1; }, "longtexte.htm", "long_text.htm");
  }
};

QTEST_MAIN(TestLongTexte)
#include "test_vlgt.moc"
