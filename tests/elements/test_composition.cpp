// The stage's page: the same page shown by the stage up to its last element
// and by the player after its last element gives the same picture, and the
// composition's rules (gaps, replacements, restored backgrounds, zones,
// arrival points) on small pages.
//
// The player runs in this process on its stepped loop (its library is linked
// into this test only): both pictures then come from the same fonts, widget
// style and painting, and the player's walk ends after a known number of
// ticks, so the comparison can be exact.
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "model/commatext.h"
#include "player/support_elements.h"
#include "test_scene_banc.h"

using ostrivane::platform::ImageControl;

namespace {

constexpr quint32 kFond = 0x203040;

// A picture with a pattern, so that a shifted or scaled copy shows.
QImage motif(QSize size, QRgb a, QRgb b) {
  QImage i(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) i.setPixel(x, y, ((x / 8 + y / 8) % 2) ? a : b);
  return i;
}

bool gif(const QString& path, QSize size) {
  if (QStandardPaths::findExecutable("convert").isEmpty()) return false;
  QProcess p;
  const QString g = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
  p.start("convert", {"-size", g, "pattern:checkerboard", "-colors", "8", path});
  return p.waitForFinished(30000) && p.exitCode() == 0;
}

// The stage's own picture with its handles out of the way.
QImage vueScene(scenetest::Banc& b) {
  for (QWidget* p : b.scene->Poignees) p->hide();
  return b.scene->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Pixels that differ outside the excluded rectangles.
int differences(const QImage& a, const QImage& b, const QList<QRect>& hors, QPoint* premier) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      bool exclu = false;
      for (const QRect& r : hors) exclu = exclu || r.contains(x, y);
      if (exclu || (a.pixel(x, y) & 0xFFFFFF) == (b.pixel(x, y) & 0xFFFFFF)) continue;
      if (n++ == 0 && premier) *premier = QPoint(x, y);
    }
  return n;
}

TEnregElement bandeEnreg(int ligne, int colonne, const QString& nom, QRect rect, int images) {
  TEnregElement e = element(ligne, colonne, nom, rect);
  e.setValeur1(images);
  e.setValeur2(1);
  e.setParamEffet(1);  // ends on its first frame
  e.setTexte2("T195");
  return e;
}

}  // namespace

class TestComposition : public QObject {
  Q_OBJECT

 private slots:
  // Every kind on one page: the player after the walk, the stage on the last element.
  void sameAsThePlayer() {
    LecteurElements j;
    const QString jpeg = j.image("photo.jpg", motif({120, 90}, qRgb(200, 30, 30), qRgb(30, 200, 30)), "JPG");
    const QString bmp = j.image("carte.bmp", motif({64, 48}, qRgb(250, 250, 250), qRgb(10, 10, 200)), "BMP");
    const QString strip = j.image("perso.bmp", motif({80, 40}, qRgb(120, 60, 0), qRgb(0, 60, 120)), "BMP");
    const QString pano = j.image("pano.bmp", motif({400, 300}, qRgb(90, 90, 0), qRgb(0, 90, 90)), "BMP");
    const QString anim = j.image("anim.bmp", motif({30, 30}, qRgb(255, 0, 255), qRgb(0, 0, 0)), "BMP");
    QString gifNom;
    if (gif(j.media + "/damier.gif", {48, 48})) gifNom = j.nom(j.media + "/damier.gif");
    j.fichier("lire.txt", "Premier\r\nSecond\r\n");
    const QString txt = j.nom(j.media + "/lire.txt");

    std::vector<TEnregElement> els;
    els.push_back(colourElement(geFond, 1, fromQRgb(kFond), QRect(0, 0, 640, 480)));
    els.push_back(element(geImage, 1, jpeg, QRect(20, 20, 120, 90)));
    TEnregElement b = element(geImage + 1, 1, bmp, QRect(160, 20, 64, 48));
    b.setFiltre("T201");  // white seen through
    els.push_back(b);
    if (!gifNom.isEmpty()) els.push_back(element(geImage + 2, 1, gifNom, QRect(240, 20, 48, 48)));
    els.push_back(bandeEnreg(gePersonnage, 1, strip, QRect(300, 20, 40, 40), 2));
    TEnregElement p = element(gePanorama, 1, pano, QRect(360, 20, 200, 100));
    p.setTexte2("400");
    p.setParametre2("300");
    els.push_back(p);
    TEnregElement a = bandeEnreg(geAnimation, 1, anim, QRect(20, 140, 30, 30), 1);
    a.setTexte1("80");
    a.setTexte2("150");
    a.setValeur2(2);
    els.push_back(a);
    TEnregElement t = element(geTexte, 1, "Bonjour,le monde", QRect(140, 140, 200, 60));
    t.setTexte1(joinCommaText({"DejaVu Sans", "T131", "14"}));
    t.setFiltre("T145,0,2,2");
    t.setValeur1(0x00FFFF);
    t.setValeur2(0x000080);
    els.push_back(t);
    TEnregElement z = element(geZone, 1, "Zone", QRect(400, 200, 100, 60));
    els.push_back(z);
    TEnregElement k = element(geMotsCles, 1, "Mots", QRect(20, 220, 150, 24));
    k.setTexte1("DejaVu Sans");
    k.setTexte2("T130");
    k.setParamEffet(10);
    k.setValeur1(0x000000);
    k.setValeur2(0xC0FFFF);
    els.push_back(k);
    TEnregElement l = element(geTexteLong, 1, txt, QRect(200, 260, 200, 100));
    l.setTexte1("DejaVu Sans");
    l.setTexte2("T130");
    l.setParamEffet(11);
    l.setValeur1(0x000080);
    l.setValeur2(0xFFFFFF);
    l.setVitesse(1);
    els.push_back(l);
    // The last element: a solid picture in column 2.
    els.push_back(colourElement(geImage + 5, 2, 0x00A0FF, QRect(500, 380, 100, 60)));

    // The player: keywords beside the presentation.
    QByteArray mots(TEnregMotCle::Size, '\0');
    const TEnregMotCle m = motCleRecord(QStringLiteral("Mot-Clé"), "1");
    mots.append(m.data(), TEnregMotCle::Size);
    QFile f(j.doc + "/demo.PMG");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(mots);
    f.close();
    j.ouvre({{1, els}});
    j.start();
    j.finit();
    QVERIFY2(j.etat.PageFinie, qPrintable(j.ui.messages().join(' ') + QString(" index %1").arg(j.etat.IndexJou)));
    const QImage joueur = j.form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(j.ui.messages().isEmpty());

    // The stage over the same records.
    scenetest::Banc s;
    s.p.etat.LecteurCourant = QStringLiteral("C:");
    s.page(els);
    s.ouvre(int(els.size()));
    QVERIFY2(s.ui.messages().isEmpty(), qPrintable(s.ui.messages().join(' ')));
    const QImage scene = vueScene(s);
    QCOMPARE(scene.size(), joueur.size());
    QPoint premier;
    const int n = differences(scene, joueur, {QRect(400, 200, 100, 60)}, &premier);
    if (n) {
      scene.save(QDir::tempPath() + "/composition-scene.png");
      joueur.save(QDir::tempPath() + "/composition-joueur.png");
    }
    QVERIFY2(n == 0, qPrintable(QStringLiteral("%1 pixels differ, first at %2,%3: stage %4, player %5")
                                    .arg(n)
                                    .arg(premier.x())
                                    .arg(premier.y())
                                    .arg(scene.pixel(premier) & 0xFFFFFF, 6, 16)
                                    .arg(joueur.pixel(premier) & 0xFFFFFF, 6, 16)));
    // The zone's label is there on the stage only.
    bool label = false;
    for (int y = 200; y < 260 && !label; ++y)
      for (int x = 400; x < 500 && !label; ++x) label = (scene.pixel(x, y) & 0xFFFFFF) != kFond;
    QVERIFY(label);
  }

  // Which earlier elements stay on the stage, by the current element's place.
  void whatStays_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("shown");  // rows whose colour shows
    QTest::addColumn<QList<int>>("hidden");
    // 1: row 4 col 1 disappearing; 2: row 5 col 2 disappearing; 3: row 6 col 3; 4: row 7 col 5.
    QTest::newRow("column 1, row 4") << 1 << QList<int>{4} << QList<int>{5, 6, 7};
    QTest::newRow("column 3: the next column erases nothing") << 3 << QList<int>{4, 5, 6} << QList<int>{7};
    QTest::newRow("column 5 after an empty column") << 4 << QList<int>{6, 7} << QList<int>{4, 5};
  }
  void whatStays() {
    QFETCH(int, current);
    QFETCH(QList<int>, shown);
    QFETCH(QList<int>, hidden);
    scenetest::Banc b;
    const auto el = [](int row, int col) {
      TEnregElement e = colourElement(row, col, fromQRgb(qRgb(row * 30, 255, 0)), QRect(20 + (row - 4) * 100, 20, 60, 60));
      if (row == 4 || row == 5) e.setDisparitionAuto(kOui);
      return e;
    };
    b.page({el(4, 1), el(5, 2), el(6, 3), el(7, 5)});
    b.ouvre(current);
    const QImage page = b.scene->Image2->picture();
    for (int row : shown) {
      // The current element sits in Image1, the others on the stage picture.
      const bool courant = b.p.etat.Passage.LignePosi2 == row;
      const QImage vu = courant ? b.scene->Image1->rendered() : page.copy(20 + (row - 4) * 100, 20, 60, 60);
      QCOMPARE(vu.pixel(10, 10) & 0xFFFFFF, qRgb(row * 30, 255, 0) & 0xFFFFFF);
    }
    for (int row : hidden) QCOMPARE(page.pixel(20 + (row - 4) * 100 + 10, 30) & 0xFFFFFF, 0u);
  }

  void onlyCellsUpToTheCurrentOne() {
    scenetest::Banc b;
    b.page({colourElement(geImage, 1, 0xFF0000, QRect(0, 0, 10, 10)),
            colourElement(geImage + 1, 2, 0x00FF00, QRect(20, 0, 10, 10)),
            colourElement(geTexte + 5, 1, 0x0000FF, QRect(40, 0, 10, 10))});
    // Current: column 1, row 30 (an element before the one in row 35).
    TEnregElement t = element(geTexte, 1, "A", QRect(60, 0, 20, 20));
    t.setTexte1("Sans,T130,8");
    t.setFiltre("T146,0,0,0");
    writeProject(b.p, {{1, "P", {b.jou(1), t, b.jou(3), b.jou(2)}}});
    b.ouvre(2);
    const QImage page = b.scene->Image2->picture();
    QCOMPARE(page.pixel(5, 5) & 0xFFFFFF, 0x0000FFu);  // Windows 0xFF0000 is blue
    QCOMPARE(page.pixel(25, 5) & 0xFFFFFF, 0u);
    QCOMPARE(page.pixel(45, 5) & 0xFFFFFF, 0u);
  }

  void secondKeywordListReplacesTheFirst() {
    scenetest::Banc b;
    TEnregElement k1 = element(geMotsCles, 1, "Mots", QRect(10, 10, 200, 24));
    TEnregElement k2 = element(geMotsCles, 2, "Mots", QRect(10, 100, 100, 24));
    b.page({k1, k2, colourElement(geImage, 3, 0x00FF00, QRect(400, 400, 10, 10))});
    b.ouvre(3);
    const QImage page = b.scene->Image2->picture();
    for (int x = 10; x < 210; ++x) QCOMPARE(page.pixel(x, 20) & 0xFFFFFF, 0u);
    bool dessine = false;
    for (int x = 10; x < 110; ++x) dessine = dessine || (page.pixel(x, 110) & 0xFFFFFF) != 0;
    QVERIFY(dessine);
  }

  // An inserted element comes back where the row's "erase" element stands.
  void insertedElementRestored() {
    scenetest::Banc b;
    TEnregElement i = colourElement(geImage + 1, 1, 0x00FF00, QRect(50, 50, 40, 40));
    i.setInsereFond(kOui);
    TEnregElement e = colourElement(geImage + 1, 2, 0x0000FF, QRect(50, 50, 40, 40));
    TEnregElement efface = element(geImage + 1, 3, "T122", QRect(50, 50, 40, 40));
    b.page({i, e, efface, colourElement(geImage + 2, 3, 0xFFFFFF, QRect(300, 300, 10, 10))});
    b.ouvre(4);
    QCOMPARE(b.scene->Image2->picture().pixel(60, 60) & 0xFFFFFF, 0x00FF00u);
  }

  void zonesAndGaps_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("shown");
    QTest::newRow("next column") << 2 << true;
    QTest::newRow("after an empty column") << 3 << false;
  }
  void zonesAndGaps() {
    QFETCH(int, column);
    QFETCH(bool, shown);
    scenetest::Banc b;
    b.page({element(geZone, 1, "Zone", QRect(10, 10, 200, 100)),
            colourElement(geImage, column, 0x00FF00, QRect(400, 400, 10, 10))});
    b.ouvre(2);
    const QImage page = b.scene->Image2->picture();
    bool dessine = false;
    for (int y = 10; y < 110; ++y)
      for (int x = 10; x < 210; ++x) dessine = dessine || (page.pixel(x, y) & 0xFFFFFF) != 0;
    QCOMPARE(dessine, shown);
  }

  void stripsAndVideos() {
    scenetest::Banc b;
    TEnregElement sansFin = colourElement(gePersonnage, 1, 1, QRect(10, 10, 30, 30));
    sansFin.setParamEffet(3);
    TEnregElement anim = colourElement(geAnimation, 1, 1, QRect(100, 10, 30, 30));
    anim.setValeur1(1);
    anim.setTexte1("200");
    anim.setTexte2("300");
    TEnregElement video = element(geVideo, 1, "\\film.avi", QRect(300, 10, 100, 80));
    video.setVitesse(1);
    TEnregElement video2 = element(geVideo, 2, "\\film.avi", QRect(300, 200, 100, 80));
    b.page({sansFin, anim, video, video2, colourElement(geImage, 3, 0xFFFFFF, QRect(600, 400, 10, 10))});
    b.ouvre(5);
    const QImage page = b.scene->Image2->picture();
    // A strip of the solid-colour kind is drawn white.
    const int s = EtatEditeur::rowIndex(geAnimation);
    QCOMPARE(QPoint(b.p.etat.LigneGauche[size_t(s)], b.p.etat.LigneHaut[size_t(s)]), QPoint(200, 300));
    QCOMPARE(page.pixel(210, 310) & 0xFFFFFF, 0xFFFFFFu);
    QCOMPARE(page.pixel(110, 20) & 0xFFFFFF, 0u);
    QCOMPARE(page.pixel(20, 20) & 0xFFFFFF, 0u);  // the character ending without a frame
    bool label1 = false, label2 = false;
    for (int y = 10; y < 90; ++y)
      for (int x = 300; x < 400; ++x) label1 = label1 || (page.pixel(x, y) & 0xFFFFFF) != 0;
    for (int y = 200; y < 280; ++y)
      for (int x = 300; x < 400; ++x) label2 = label2 || (page.pixel(x, y) & 0xFFFFFF) != 0;
    QVERIFY(!label1);
    QVERIFY(label2);
  }
};

QTEST_MAIN(TestComposition)
#include "test_composition.moc"
