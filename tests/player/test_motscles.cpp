// The keyword list: filled from the presentation's keyword file, a pick
// jumping to its page (at its column), and no jump while the page plays.
#include <QtTest>

#include <QComboBox>

#include "model/recordfile.h"
#include "platform/winfs.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

namespace {

TEnregMotCle mot(const QString& word, const QString& page, const QString& column) {
  TEnregMotCle m;
  m.setMotCle(word);
  m.setPageCible(page);
  m.setColonneCible(column);
  return m;
}

struct Banc2 {
  LecteurElements l;
  explicit Banc2(double pause) {
    writeRecords(winfs::join(winfs::fromHost(l.doc), "demo.PMG"),
                 std::vector<TEnregMotCle>{mot("alpha", "2", ""), mot("", "9", ""), mot("beta", "3", "3")});
    TEnregElement liste = element(geMotsCles, 1, "liste", QRect(400, 10, 200, 24));
    liste.setTexte1("Liberation Sans");
    liste.setParamEffet(12);
    liste.setVitesse(5);
    liste.setValeur2(qint32(win(0x00FFFF)));
    TEnregElement attente = colourElement(geImage, 2, win(0x808080), QRect(0, 0, 10, 10));
    attente.setPause(pause);
    TEnregElement vert = colourElement(geImage, 1, win(0x00FF00), QRect(0, 100, 100, 100));
    TEnregElement bleu = colourElement(geImage + 1, 3, win(0x0000FF), QRect(200, 100, 100, 100));
    TEnregElement rouge = colourElement(geImage, 1, win(0xFF0000), QRect(0, 100, 100, 100));
    l.ouvre({{1, {liste, attente}}, {2, {rouge}}, {3, {vert, bleu}}});
    l.start();
  }
  void choisit(int index) {
    l.form->ComboBox1->setCurrentIndex(index);
    emit l.form->ComboBox1->activated(index);
    l.boucle.drain();
  }
};

}  // namespace

class TestMotsCles : public QObject {
  Q_OBJECT
 private slots:
  void listShownWithItsKeywords() {
    Banc2 b(0);
    b.l.finit();
    QComboBox& combo = *b.l.form->ComboBox1;
    QVERIFY(combo.isVisible());
    QCOMPARE(combo.geometry(), QRect(400, 10, 200, 24));
    QCOMPARE(combo.count(), 2);  // the empty keyword is left out
    QCOMPARE(combo.itemText(1), QStringLiteral("beta"));
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.maxVisibleItems(), 5);
  }

  void pickJumpsToPageAndColumn() {
    Banc2 b(0);
    b.l.finit();
    b.choisit(1);  // beta: page 3 from column 3
    b.l.finit();
    QCOMPARE(b.l.etat.PageCourante, 3);
    QCOMPARE(b.l.etat.ColonneDebut, 3);
    QCOMPARE(b.l.at(250, 150), 0x0000FFu);
    QCOMPARE(b.l.at(50, 150), 0x000000u);  // column 1 of page 3 is not played
    QVERIFY(b.l.form->ComboBox1->isHidden());  // the jump took the list off the page

    b.choisit(0);  // alpha, from page 3: page 2 from its start
    b.l.finit();
    QCOMPARE(b.l.etat.PageCourante, 2);
    QCOMPARE(b.l.etat.ColonneDebut, 1);
    QCOMPARE(b.l.at(50, 150), 0xFF0000u);
  }

  void pickDuringTheWalkDoesNothing() {
    Banc2 b(2.0);
    QVERIFY(b.l.etat.EnPause || b.l.boucle.step());
    QVERIFY(!b.l.etat.PageFinie);
    b.choisit(1);
    QCOMPARE(b.l.etat.PageCourante, 1);
    b.l.finit();
    QCOMPARE(b.l.etat.PageCourante, 1);
  }
};

QTEST_MAIN(TestMotsCles)
#include "test_motscles.moc"
