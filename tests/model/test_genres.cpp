#include <QtTest>

#include "model/genres.h"
#include "model/langue.h"

using namespace ostrivane::model;

namespace {

// The grid's rows as the file format fixes them, written out independently of
// the table: each range with its kind, its row group and what it can do.
struct Rangee {
  int premiere, derniere;
  TGenreElement genre;
  int groupe;
  bool image, bande, media, entier, transmet, parLigne, texteGrille;
};
const Rangee kRangees[] = {
    // rows    kind          grp  image  strip  media  whole  passes shared text
    {1, 1, geSon, 0, false, false, true, true, false, false, false},
    {2, 2, geVideo, 1, false, false, true, true, true, false, false},
    {3, 3, geFond, 2, true, false, true, false, false, true, false},
    {4, 23, geImage, 2, true, false, true, false, false, true, false},
    {24, 24, gePersonnage, 3, true, true, true, false, true, false, false},
    {25, 25, gePanorama, 4, true, false, true, false, true, false, false},
    {26, 29, geAnimation, 5, true, true, true, false, true, false, false},
    {30, 49, geTexte, 6, false, false, false, false, true, false, true},
    {50, 59, geZone, 7, false, false, false, false, false, false, true},
    {60, 60, geMotsCles, 8, false, false, false, false, false, false, true},
    {61, 61, geTexteLong, 9, false, false, true, true, false, false, false},
};

TableLangue langueAvec(std::initializer_list<std::pair<int, QString>> textes) {
  QStringList lignes;
  for (int n = 0; n <= 130; ++n) lignes << QString::number(n) + QStringLiteral(",texte ") + QString::number(n);
  for (const auto& [n, texte] : textes) lignes[n] = QString::number(n) + QLatin1Char(',') + texte;
  TableLangue t;
  t.setLines(lignes);
  return t;
}

}  // namespace

class TestGenres : public QObject {
  Q_OBJECT
 private slots:
  void chaqueLigneDeLaGrille_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("rangee");
    for (int i = 0; i < int(std::size(kRangees)); ++i)
      for (int l = kRangees[i].premiere; l <= kRangees[i].derniere; ++l)
        QTest::addRow("row %d", l) << l << i;
  }
  void chaqueLigneDeLaGrille() {
    QFETCH(int, ligne);
    QFETCH(int, rangee);
    const Rangee& r = kRangees[rangee];
    QVERIFY(estLigne(ligne));
    QCOMPARE(genreOfRow(ligne), r.genre);
    QCOMPARE(genreDeLigne(ligne)->genre, r.genre);
    QCOMPARE(groupeDeLigne(ligne), r.groupe);
    QCOMPARE(premiereLigne(r.genre), r.premiere);
    QCOMPARE(derniereLigne(r.genre), r.derniere);
    QCOMPARE(aUneImage(ligne), r.image);
    QCOMPARE(estBande(ligne), r.bande);
    QCOMPARE(aCapacite(ligne, capFichierMedia), r.media);
    QCOMPARE(aCapacite(ligne, capCopieEntiere), r.entier);
    QCOMPARE(aCapacite(ligne, capTransmetRectangle), r.transmet);
    QCOMPARE(aCapacite(ligne, capRectangleParLigne), r.parLigne);
    QCOMPARE(aCapacite(ligne, capTexteDansGrille), r.texteGrille);
    QCOMPARE(estImage(ligne), r.groupe == 2);
    QCOMPARE(estAnimation(ligne), r.genre == geAnimation);
    QCOMPARE(estTexte(ligne), r.genre == geTexte);
    QCOMPARE(estZone(ligne), r.genre == geZone);
  }

  // Rows outside the grid belong to no kind and can do nothing; genreOfRow
  // hands them back as they are.
  void horsDeLaGrille() {
    for (int ligne : {-1, 0, kRows + 1, 100}) {
      QVERIFY(!estLigne(ligne));
      QVERIFY(!genreDeLigne(ligne));
      QCOMPARE(groupeDeLigne(ligne), -1);
      QCOMPARE(int(genreOfRow(ligne)), ligne);
      QVERIFY(!aUneImage(ligne) && !estImage(ligne) && !estBande(ligne) && !estTexte(ligne));
      QVERIFY(!aCapacite(ligne, capFichierMedia));
    }
    QCOMPARE(kRows, 61);
    QCOMPARE(kColumns, 20);
    QVERIFY(estCellule(1, 1) && estCellule(kColumns, kRows));
    QVERIFY(!estCellule(0, 1) && !estCellule(kColumns + 1, 1) && !estCellule(1, 0) && !estCellule(1, kRows + 1));
  }

  // The per-row tables start at the video's row and hold 62 entries; the
  // player's picture and text slots are as many as those rows.
  void tablesParLigne() {
    QCOMPARE(indexTable(2), 0);
    QCOMPARE(indexTable(63), 61);
    QCOMPARE(ligneDeTable(23), 25);
    QVERIFY(!dansTables(1));
    QVERIFY(dansTables(2) && dansTables(61) && dansTables(63));
    QVERIFY(!dansTables(64));
    QCOMPARE(kLignesTables, 62);
    QCOMPARE(nombreLignes(capImage), 27);  // rows 3..29
    QCOMPARE(nombreLignes(geTexte), 20);
    QCOMPARE(numeroZone(50), 1);
    QCOMPARE(numeroZone(59), 10);
  }

  // The names that end another element are compared with the language in use.
  void nomsDeFin_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("disparition");
    QTest::addColumn<bool>("arret");
    QTest::newRow("disappear") << "vanish" << true << false;
    QTest::newRow("background disappears") << "vanish bg" << true << false;
    QTest::newRow("stop the sound") << "hush" << false << true;
    QTest::newRow("a file") << "\\media\\a.wav" << false << false;
    QTest::newRow("another text") << "texte 121" << false << false;
    QTest::newRow("case differs") << "Vanish" << false << false;
  }
  void nomsDeFin() {
    QFETCH(QString, nom);
    QFETCH(bool, disparition);
    QFETCH(bool, arret);
    const TableLangue t = langueAvec({{122, "vanish"}, {123, "vanish bg"}, {124, "hush"}});
    QCOMPARE(nomDisparition(nom, t), disparition);
    QCOMPARE(nomArretSon(nom, t), arret);
    QCOMPARE(nomMarqueFin(nom, t), disparition || arret);
  }
};

QTEST_APPLESS_MAIN(TestGenres)
#include "test_genres.moc"
