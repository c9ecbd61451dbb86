// Texts, keyword lists and long texts authored through their dialogs, then
// played: the player shows the same words in the same fonts at the places
// the dialogs stored.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

#include "common/scriptedui.h"
#include "elements/vdial.h"
#include "elements/vlgt.h"
#include "elements/vmot.h"
#include "elements/vtexte.h"
#include "model/recordfile.h"
#include "platform/winfs.h"
#include "player/support_elements.h"
#include "player/textrendu.h"
#include "support_elements.h"

using namespace ostrivane::elements;

namespace {

// The record a dialog writes on OK, authored on an empty page.
template <class Dialogue>
TEnregElement auteur(int ligne, const std::function<void(Dialogue&, ScriptedUi&)>& saisie) {
  ScriptedUi ui;
  elementstest::Banc b;
  b.page({}, 1, ligne);  // the column the player starts with
  Dialogue f(b.contexte);
  f.show();
  saisie(f, ui);
  f.OKBtn->click();
  if (f.result() != 6 || b.act().empty()) return {};
  return b.act().back();
}

TEnregElement fondBleu() { return colourElement(geFond, 1, win(0x0000FF), QRect(0, 0, 640, 480)); }

}  // namespace

class TestTextesLecteur : public QObject {
  Q_OBJECT

 private slots:
  void aTextIsPlayedAsTheDialogMeasuredIt_data() {
    QTest::addColumn<int>("alignement");
    for (int a : {145, 146, 147}) QTest::newRow(qPrintable(QString("T%1").arg(a))) << a;
  }
  void aTextIsPlayedAsTheDialogMeasuredIt() {
    QFETCH(int, alignement);
    const TEnregElement texte = auteur<TFormtext>(31, [&](TFormtext& f, ScriptedUi& ui) {
      QFont fonte("Liberation Sans", 26);
      fonte.setBold(true);
      ui.fontAnswers.push_back(fonte);
      f.Fonte.Labfont->clic();
      ui.colourAnswers.push_back(win(0xFF0000));
      f.PaintBox1->clic();
      ui.colourAnswers.push_back(win(0xFFFF00));
      f.PaintBox2->clic();
      f.ComboBox5->setCurrentIndex(alignement - 145);
      f.SpinEdit1->setValue(3);
      f.SpinEdit2->setValue(2);
      f.Editinter->setText("4");
      f.Memo1->setPlainText("Bonjour, monde\nune ligne \"citée\"\nfin");
      f.Edit2->setText("100");
      f.Edit3->setText("120");
    });
    QVERIFY(texte.Largeur() > 0);
    QCOMPARE(texte.Gauche(), 100);
    QCOMPARE(texte.Haut(), 120);

    LecteurElements l;
    l.ouvre({{1, {fondBleu(), texte}}});
    l.start();
    l.finit();
    // The page shows exactly what the player's renderer makes of the record, where the record says.
    const QRect place(texte.Gauche(), texte.Haut(), texte.Largeur(), texte.Hauteur());
    const QImage rendu = rendTexte(texte, place.size(), l.etat.MemoLang);
    int encre = 0, ecarts = 0;
    for (int y = 0; y < rendu.height(); ++y)
      for (int x = 0; x < rendu.width(); ++x) {
        const QRgb r = rendu.pixel(x, y);
        const quint32 attendu = qAlpha(r) == 0 ? 0x0000FFu : (r & 0xFFFFFF);
        encre += qAlpha(r) != 0;
        ecarts += l.at(place.x() + x, place.y() + y) != attendu;
      }
    QVERIFY(encre > 500);
    QCOMPARE(ecarts, 0);
    // Outside the place the page is untouched.
    QRect rouge;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x)
        if (l.at(x, y) == 0xFF0000u || l.at(x, y) == 0xFFFF00u) rouge |= QRect(x, y, 1, 1);
    QVERIFY(place.contains(rouge));
  }

  void aKeywordListIsPlayedAsPreviewed() {
    QImage apercu;
    TEnregElement liste = auteur<TFormmot>(60, [&](TFormmot& f, ScriptedUi& ui) {
      QFont fonte("Liberation Serif", 18);
      fonte.setItalic(true);
      ui.fontAnswers.push_back(fonte);
      f.Fonte.Labfont->clic();
      ui.colourAnswers.push_back(win(0x000080));
      f.PaintBox1->clic();
      ui.colourAnswers.push_back(win(0xFFFFC0));
      f.PaintBox2->clic();
      f.SpinEdit1->setValue(4);
      f.Edit2->setText("200");
      f.Edit3->setText("50");
      f.Edit4->setText("240");
      f.ComboBox1->clear();
      f.ComboBox1->addItems({"alpha", "beta"});
      QApplication::processEvents();
      apercu = f.ComboBox1->grab().toImage();
    });
    QCOMPARE(liste.Largeur(), 240);

    LecteurElements l;
    writeRecords(winfs::join(winfs::fromHost(l.doc), "demo.PMG"),
                 std::vector<TEnregMotCle>{motCleRecord("alpha", "1"), motCleRecord("beta", "1")});
    l.ouvre({{1, {fondBleu(), liste}}});
    l.start();
    l.finit();
    QVERIFY(l.ui.messages().isEmpty());
    QComboBox& combo = *l.form->ComboBox1;
    QVERIFY(combo.isVisible());
    QCOMPARE(combo.geometry(), QRect(200, 50, 240, liste.Hauteur()));
    QCOMPARE(combo.font().family(), QString("Liberation Serif"));
    QCOMPARE(combo.font().pointSize(), 18);
    QVERIFY(combo.font().italic() && !combo.font().bold());
    QCOMPARE(combo.maxVisibleItems(), 4);
    QCOMPARE(combo.currentText(), QString("alpha"));
    QApplication::processEvents();
    QCOMPARE(combo.grab().toImage().convertToFormat(QImage::Format_RGB32), apercu.convertToFormat(QImage::Format_RGB32));
  }

  void aLongTextIsPlayedInTheChosenFont() {
    // Authored first: the player's bench keeps its scripted dialogs only while it is the last one made.
    QTemporaryDir dossier;
    QFile note(dossier.filePath("note.txt"));
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write("Caf\xe9 cr\xe8me\r\nseconde ligne\r\n");
    note.close();
    const QString fichier = winfs::fromHost(note.fileName()).mid(2);
    QString apercu;
    const TEnregElement texte = auteur<TFormLgT>(61, [&](TFormLgT& f, ScriptedUi& ui) {
      ui.fileAnswers.push_back("C:" + fichier);
      f.BitBtn2->click();
      ui.fontAnswers.push_back(QFont("Liberation Mono", 15));
      f.Fonte.Labfont->clic();
      ui.colourAnswers.push_back(win(0x008000));
      f.PaintBox1->clic();
      f.Edit2->setText("30");
      f.Edit3->setText("40");
      apercu = f.RichEdit1->toPlainText();
    });
    QCOMPARE(texte.Nom(), fichier);
    LecteurElements l;
    l.ouvre({{1, {fondBleu(), texte}}});
    l.start();
    l.finit();
    QVERIFY(l.ui.messages().isEmpty());
    QTextEdit& boite = *l.form->RichEdit1;
    QVERIFY(boite.isVisible());
    QCOMPARE(boite.geometry(), QRect(30, 40, 401, 193));
    QCOMPARE(boite.toPlainText(), apercu);
    QCOMPARE(apercu, QString::fromUtf8("Café crème\nseconde ligne"));
    QCOMPARE(boite.document()->defaultFont().family(), QString("Liberation Mono"));
    QCOMPARE(boite.document()->defaultFont().pointSize(), 15);
    QCOMPARE(boite.palette().color(QPalette::Text), QColor(0, 128, 0));
  }
};

QTEST_MAIN(TestTextesLecteur)
#include "test_textes_lecteur.moc"
