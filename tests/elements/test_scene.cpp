// The positioning stage driven with mouse and keys on pages written by the
// tests: drag, the eight handles, the arrow keys, the click that picks
// another element, the refusals and the question on closing.
#include <QFile>
#include <QWindow>
#include <QTest>

#include "test_scene_banc.h"

using namespace scenetest;
using namespace ostrivane::platform;

namespace {

constexpr QRect kImage(100, 100, 50, 40);

TEnregElement animation(int colonne, QPoint depart, QPoint arrivee) {
  TEnregElement a = colourElement(geAnimation, colonne, 0x00FF00, QRect(depart, QSize(30, 20)));
  a.setValeur1(1);
  a.setValeur2(10);
  a.setTexte1(QString::number(arrivee.x()));
  a.setTexte2(QString::number(arrivee.y()));
  return a;
}

}  // namespace

class TestScene : public QObject {
  Q_OBJECT

 private slots:
  void dragMovesTheElementAndCommits() {
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, kImage)});
    b.ouvre(1);
    QVERIFY(b.outils());
    QVERIFY(!b.scene->OccupePosi2);
    b.glisse(QPoint(300, 200));
    QCOMPARE(b.rect(1), QRect(275, 180, 50, 40));
    QVERIFY(b.p.etat.Passage.PosiModifie);
    // At rest again: the handles around the new place and a tool window.
    QCOMPARE(b.scene->Poignees[PGH]->pos(), QPoint(271, 176));
    QVERIFY(b.outils());
    QCOMPARE(b.outils()->Edit1->text(), QStringLiteral("275"));
  }

  // The same drag as the window system delivers it: the element hides under
  // the mouse at the press, and its moves and release still reach the stage.
  void dragThroughTheWindow() {
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, kImage)});
    b.ouvre(1);
    QWindow* w = b.scene->windowHandle();
    QVERIFY(w);
    QTest::mousePress(w, Qt::LeftButton, {}, b.scene->Image1->geometry().center());
    QTest::mouseMove(w, QPoint(300, 200));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY(!b.scene->DeplacementEnCours);
    QVERIFY(b.scene->Image1->isVisible());
    QCOMPARE(b.rect(1), QRect(275, 180, 50, 40));
    QVERIFY(b.outils());
  }

  void handleResizes_data() {
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QRect>("expected");
    // L 100, T 100, W 50, H 40; 8-pixel handles 4 pixels off the edges.
    QTest::newRow("PGH") << int(PGH) << QPoint(-10, -10) << QRect(90, 90, 60, 48);
    QTest::newRow("PGB") << int(PGB) << QPoint(-10, 0) << QRect(90, 100, 60, 48);
    QTest::newRow("PDH") << int(PDH) << QPoint(10, -10) << QRect(100, 90, 60, 48);
    QTest::newRow("PDB") << int(PDB) << QPoint(10, 5) << QRect(100, 100, 60, 48);
    QTest::newRow("PCG") << int(PCG) << QPoint(-20, 3) << QRect(80, 100, 70, 40);
    QTest::newRow("PCD") << int(PCD) << QPoint(20, 3) << QRect(100, 100, 70, 40);
    QTest::newRow("PCH") << int(PCH) << QPoint(3, -15) << QRect(100, 85, 50, 55);
    QTest::newRow("PCB") << int(PCB) << QPoint(3, 15) << QRect(100, 100, 50, 55);
    // Released where it was, an 8-pixel handle leaves the rectangle as it was.
    QTest::newRow("PDB still") << int(PDB) << QPoint(0, 0) << QRect(100, 100, 50, 40);
    // Past the opposite edge: never an empty or negative size.
    QTest::newRow("PCD past left") << int(PCD) << QPoint(-200, 0) << QRect(100, 100, 1, 40);
    QTest::newRow("PCB past top") << int(PCB) << QPoint(0, -200) << QRect(100, 100, 50, 1);
    QTest::newRow("PDB past left") << int(PDB) << QPoint(-200, 0) << QRect(100, 100, 1, 1);
    QTest::newRow("PGH past right") << int(PGH) << QPoint(300, 0) << QRect(400, 100, 1, 1);
  }
  void handleResizes() {
    QFETCH(int, handle);
    QFETCH(QPoint, delta);
    QFETCH(QRect, expected);
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, kImage)});
    b.ouvre(1);
    b.poignee(Poignee(handle), delta);
    QCOMPARE(b.rect(1), expected);
    QCOMPARE(b.scene->Image1->geometry(), expected);
    QVERIFY(!b.scene->OccupePosi2);
    QVERIFY(b.ui.messages().isEmpty());
  }

  void refusals_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("handle");
    QTest::addColumn<QString>("message");
    QTest::newRow("background") << int(geFond) << int(PDB) << "T66";
    QTest::newRow("character") << int(gePersonnage) << int(PCD) << "T119";
    QTest::newRow("animation") << int(geAnimation + 2) << int(PDB) << "T119";
    QTest::newRow("text") << int(geTexte) << int(PCD) << "T118";
    QTest::newRow("keyword list corner") << int(geMotsCles) << int(PDB) << "T400";
    QTest::newRow("keyword list top") << int(geMotsCles) << int(PCH) << "T400";
  }
  void refusals() {
    QFETCH(int, row);
    QFETCH(int, handle);
    QFETCH(QString, message);
    Banc b;
    TEnregElement e = colourElement(row, 1, 0x00FF00, kImage);
    if (row >= geTexte && row <= 49) {
      e.setNom("Bonjour");
      e.setTexte1("Sans,T130,12");
      e.setFiltre("T146,0,0,0");
    }
    if (row == geMotsCles) e.setNom("Mots");
    b.page({e});
    const QByteArray avant = b.octets("1.JOU");
    b.ouvre(1);
    b.ui.clear();
    b.poignee(Poignee(handle), QPoint(10, 10));
    QCOMPARE(b.ui.messages(), QStringList{message});
    if (row == geFond) {
      b.ui.clear();
      b.glisse(QPoint(300, 300));
      QCOMPARE(b.ui.messages(), QStringList{"T66"});
    }
    QCOMPARE(b.octets("1.JOU"), avant);
    QVERIFY(!b.scene->OccupePosi2);
  }

  void keywordListWidthOnly() {
    Banc b;
    TEnregElement e = colourElement(geMotsCles, 1, 0xFFFFFF, kImage);
    e.setNom("Mots");
    b.page({e});
    b.ouvre(1);
    b.poignee(PCD, QPoint(30, 12));
    QCOMPARE(b.rect(1), QRect(100, 100, 80, 40));
  }

  void smallElementGetsSmallHandles() {
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, QRect(100, 100, 60, 20))});
    b.ouvre(1);
    QCOMPARE(b.scene->Poignees[PGH]->geometry(), QRect(98, 98, 4, 4));
    QCOMPARE(b.scene->Poignees[PDB]->geometry(), QRect(158, 118, 4, 4));
    // Released where it was, a 4-pixel handle moves its edge by 2 pixels.
    b.poignee(PCD, QPoint(0, 0));
    QCOMPARE(b.rect(1), QRect(100, 100, 62, 20));
  }

  void arrowKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("move");
    QTest::newRow("right") << int(Qt::Key_Right) << QPoint(1, 0);
    QTest::newRow("left") << int(Qt::Key_Left) << QPoint(-1, 0);
    QTest::newRow("down") << int(Qt::Key_Down) << QPoint(0, 1);
    QTest::newRow("up") << int(Qt::Key_Up) << QPoint(0, -1);
  }
  void arrowKeys() {
    QFETCH(int, key);
    QFETCH(QPoint, move);
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, kImage)});
    b.ouvre(1);
    QTest::keyClick(b.scene.get(), Qt::Key(key));
    QCOMPARE(b.rect(1), kImage.translated(move));
    QTest::keyClick(b.scene.get(), Qt::Key(key));
    QCOMPARE(b.rect(1), kImage.translated(move * 2));
    QVERIFY(!b.scene->OccupePosi2);
  }

  // The background never moves, and keys other than the arrows commit nothing.
  void keysThatCommitNothing_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::newRow("background right") << int(geFond) << int(Qt::Key_Right);
    QTest::newRow("background down") << int(geFond) << int(Qt::Key_Down);
    QTest::newRow("picture A") << int(geImage) << int(Qt::Key_A);
    QTest::newRow("picture return") << int(geImage) << int(Qt::Key_Return);
  }
  void keysThatCommitNothing() {
    QFETCH(int, row);
    QFETCH(int, key);
    Banc b;
    b.page({colourElement(row, 1, 0x0000FF, row == geFond ? QRect(0, 0, 640, 480) : kImage)});
    const QByteArray avant = b.octets("1.JOU");
    b.ouvre(1);
    QTest::keyClick(b.scene.get(), Qt::Key(key));
    QCOMPARE(b.octets("1.JOU"), avant);
    QVERIFY(!b.p.etat.Passage.PosiModifie);
    QVERIFY(!b.scene->OccupePosi2);
  }

  // With its arrival shown, an animation's arrows move the arrival point, and
  // its start stays where it is.
  void arrowKeysMoveTheShownArrival() {
    Banc b;
    b.page({animation(1, QPoint(10, 20), QPoint(200, 150))});
    b.ouvre(1);
    b.outils()->BitBtn3->click();  // See arrival
    QVERIFY(b.scene->ArriveeAffichee);
    QCOMPARE(b.scene->Image1->pos(), QPoint(200, 150));
    QTest::keyClick(b.scene.get(), Qt::Key_Right);
    QTest::keyClick(b.scene.get(), Qt::Key_Down);
    const TEnregElement r = b.jou(1);
    QCOMPARE(QPoint(r.Gauche(), r.Haut()), QPoint(10, 20));
    QCOMPARE(r.Texte1(), QStringLiteral("201"));
    QCOMPARE(r.Texte2(), QStringLiteral("151"));
    QCOMPARE(b.scene->Image1->pos(), QPoint(201, 151));
    QVERIFY(b.scene->ArriveeAffichee);
    // Back to the start: unchanged.
    b.outils()->BitBtn3->click();
    QVERIFY(!b.scene->ArriveeAffichee);
    QCOMPARE(b.scene->Image1->pos(), QPoint(10, 20));
    QCOMPARE(b.jou(1).Texte1(), QStringLiteral("201"));
  }

  // "See arrival" then a drag changes only the arrival point.
  void dragOfTheArrival() {
    Banc b;
    b.page({animation(1, QPoint(10, 20), QPoint(200, 150))});
    b.ouvre(1);
    b.outils()->BitBtn3->click();
    b.glisse(QPoint(315, 310));
    const TEnregElement r = b.jou(1);
    QCOMPARE(QPoint(r.Gauche(), r.Haut()), QPoint(10, 20));
    QCOMPARE(QPoint(r.Texte1().toInt(), r.Texte2().toInt()), QPoint(300, 300));
  }

  // A picture whose white is seen through stays so while it is dragged.
  void dragKeepsTransparency() {
    Banc b;
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::white);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 20; ++x) picture.setPixel(x, y, qRgb(0, 0, 255));
    picture.save(b.p.host("T:\\moitie.bmp"), "BMP");
    TEnregElement e = element(geImage, 1, "\\moitie.bmp", QRect(100, 100, 40, 40));
    e.setFiltre("T201");
    b.page({colourElement(geFond, 1, 0x0000FF, QRect(0, 0, 640, 480)), e});
    b.ouvre(2);
    QWidget* i1 = b.scene->Image1;
    souris(i1, QEvent::MouseButtonPress, QPoint(20, 20));
    souris(i1, QEvent::MouseMove, QPoint(120, 120));  // centre to (220, 220)
    const QImage& page = b.scene->Image2->picture();
    QCOMPARE(page.pixel(205, 220) & 0xFFFFFF, 0x0000FFu);  // the picture's blue half
    QCOMPARE(page.pixel(230, 220) & 0xFFFFFF, 0xFF0000u);  // the red background through its white
    QCOMPARE(page.pixel(110, 110) & 0xFFFFFF, 0xFF0000u);  // and where it was
    souris(i1, QEvent::MouseButtonRelease, QPoint(20, 20));
    QCOMPARE(b.rect(2), QRect(200, 200, 40, 40));
  }

  void clickPicksAnotherElement() {
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, QRect(10, 10, 100, 100)),
            colourElement(geImage + 1, 1, 0x00FF00, QRect(300, 300, 50, 50))});
    b.ouvre(2);
    QCOMPARE(b.p.etat.Passage.LignePosi2, geImage + 1);
    souris(b.scene->Image2, QEvent::MouseButtonPress, QPoint(50, 60));
    QCOMPARE(b.p.etat.Passage.IndexPosi2, 1);
    QCOMPARE(b.p.etat.Passage.LignePosi2, int(geImage));
    QCOMPARE(b.scene->Image1->geometry(), QRect(10, 10, 100, 100));
    QVERIFY(b.outils());
    // An empty place: the handles come back around the element, which stays current.
    souris(b.scene->Image2, QEvent::MouseButtonPress, QPoint(600, 20));
    QCOMPARE(b.p.etat.Passage.IndexPosi2, 1);
    QCOMPARE(b.scene->Poignees[PDB]->pos(), QPoint(106, 106));
    QVERIFY(b.scene->Poignees[PDB]->isVisible());
    QVERIFY(b.outils());
  }

  // A release during a preview, with no drag, does nothing.
  void releaseWhileBusyIsIgnored() {
    Banc b;
    TEnregElement e = colourElement(geImage, 1, 0x0000FF, kImage);
    e.setEffet("T221");
    e.setVitesse(5);
    b.page({e});
    b.ouvre(1, true);
    QVERIFY(b.scene->Timer1->enabled());
    souris(b.scene->Image1, QEvent::MouseButtonRelease, QPoint(5, 5));
    QVERIFY(!b.outils());
    QVERIFY(b.scene->Poignees[PGH]->isHidden());
    QVERIFY(b.scene->OccupePosi2);
  }

  void toolWindowPlace_data() {
    QTest::addColumn<QRect>("element");
    QTest::addColumn<bool>("atRight");
    QTest::newRow("clear of it") << QRect(100, 100, 50, 40) << true;
    QTest::newRow("under it") << QRect(500, 100, 50, 40) << false;
    QTest::newRow("from the left edge") << QRect(0, 100, 600, 40) << true;
  }
  void toolWindowPlace() {
    QFETCH(QRect, element);
    QFETCH(bool, atRight);
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, element)});
    b.ouvre(1);
    const QRect scene = b.scene->geometry();
    TForm101* o = b.outils();
    QCOMPARE(o->x(), atRight ? scene.right() + 1 - o->width() : scene.left());
    QCOMPARE(o->y(), (480 - o->height()) / 2 + scene.top());
  }

  void closeAsksToKeep_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << int(ModalResult::Ok);
    QTest::newRow("Cancel") << int(ModalResult::Cancel);
  }
  void closeAsksToKeep() {
    QFETCH(int, answer);
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, kImage), colourElement(geImage + 1, 2, 0x00FF00, kImage)});
    const QByteArray act = b.octets("1.ACT");
    b.ouvre(1);
    b.glisse(QPoint(200, 200));
    b.ui.clear();
    b.ui.messageAnswers.push_back(answer);
    QPointer<TForm101> outils = b.outils();
    QTest::keyClick(b.scene.get(), Qt::Key_Escape);
    QVERIFY(!b.scene->isVisible());
    QVERIFY(!outils || outils->isHidden());
    QCOMPARE(b.ui.messages(), QStringList{"T113"});
    QVERIFY(b.fenetre.log.contains("EcritJou 1"));
    if (answer == ModalResult::Ok) {
      QVERIFY(b.p.etat.Passage.PosiModifie);
      QCOMPARE(b.octets("1.ACT"), b.octets("1.JOU"));
      QVERIFY(b.octets("1.ACT") != act);
      QCOMPARE(b.p.bytes(dialogs::SauvegardeAnnuler(b.p.etat)), act);
      QVERIFY(b.fenetre.undoEnabled);
      QVERIFY(b.p.etat.FichierAct.isOpen());
    } else {
      QVERIFY(!b.p.etat.Passage.PosiModifie);
      QCOMPARE(b.octets("1.ACT"), act);
    }
  }

  void closeWithoutChangeAsksNothing() {
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, kImage)});
    const QByteArray act = b.octets("1.ACT");
    b.ouvre(1);
    b.ui.clear();
    b.outils()->BitBtn2->click();
    QVERIFY(!b.scene->isVisible());
    QVERIFY(b.ui.messages().isEmpty());
    QCOMPARE(b.octets("1.ACT"), act);
  }

  // Without a play-order file the stage says so and closes.
  void missingPlayOrderFile() {
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, kImage)});
    QFile::remove(b.p.host(b.p.base("1.JOU")));
    b.ouvre(1);
    QCOMPARE(b.ui.messages(), QStringList{"T19"});
    QVERIFY(!b.scene->isVisible());
    QVERIFY(!b.p.etat.Passage.PosiModifie);
  }

  // The modal entry: a page opened, the author's drag kept.
  void ouvreSceneModal() {
    Banc b;
    b.page({colourElement(geImage, 1, 0x0000FF, kImage)});
    b.p.etat.Passage.IndexPosi2 = 1;
    b.ui.messageAnswers.push_back(ModalResult::Ok);
    QTimer::singleShot(100, [&] {
      auto* scene = qobject_cast<QWidget*>(QApplication::activeModalWidget());
      TForm200* s = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* t = dynamic_cast<TForm200*>(w); t && t->isVisible()) s = t;
      Q_UNUSED(scene);
      if (!s) return;
      QTest::keyClick(s, Qt::Key_Right);
      QTest::keyClick(s, Qt::Key_Escape);
    });
    OuvreScene(b.p.etat, b.p.etat.Passage, b.fenetre);
    QVERIFY(b.p.etat.Passage.PosiModifie);
    QCOMPARE(b.rect(1), kImage.translated(1, 0));
    RecordFile<TEnregElement> act;
    act.open(b.p.base("1.ACT"));
    QCOMPARE(act.read(1).Gauche(), 101);
  }
};

QTEST_MAIN(TestScene)
#include "test_scene.moc"
