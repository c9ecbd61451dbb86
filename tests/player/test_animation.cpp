// Animations on the page: the frame positions tick by tick against the
// positions of equal real steps, the page restored behind them, and the
// click zone following them.
#include <QtTest>

#include "platform/numeric.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

class TestAnimation : public QObject {
  Q_OBJECT
 private slots:
  void framesMoveToTheArrival() {
    LecteurElements l;
    QImage strip(40, 20, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 0));
    for (int y = 0; y < 20; ++y)
      for (int x = 20; x < 40; ++x) strip.setPixel(x, y, qRgb(0, 255, 0));
    TEnregElement fond = element(geFond, 1, T(120), QRect(0, 0, 640, 480));
    fond.setValeur1(qint32(win(0x0000FF)));
    TEnregElement anim = element(geAnimation, 2, l.image("anim.bmp", strip), QRect(10, 20, 20, 20));
    anim.setValeur1(2);     // frames
    anim.setValeur2(7);     // steps
    anim.setTexte1("301");  // arrival
    anim.setTexte2("124");
    anim.setParamEffet(0);  // ends on the frame where it stands
    l.ouvre({{1, {fond, anim}}});
    l.start();
    QVERIFY(l.boucle.step());  // the background's end of display starts the animation
    QCOMPARE(l.form->Timer1->interval(), 30);

    const auto position = [](int k) {
      return QPoint(10 + roundHalfEven(k * (301.0 - 10) / 7), 20 + roundHalfEven(k * (124.0 - 20) / 7));
    };
    const size_t slot = size_t(geAnimation - 2);
    for (int k = 0; k <= 7; ++k) {
      QVERIFY(l.boucle.step());
      const QPoint at = position(k);
      const quint32 frame = k % 2 == 0 ? 0xFF0000u : 0x00FF00u;
      QCOMPARE(l.at(at.x(), at.y()), frame);
      QCOMPARE(l.at(at.x() + 19, at.y() + 19), frame);
      QCOMPARE(l.at(at.x() + 20, at.y() + 10), 0x0000FFu);
      if (k > 0) QCOMPARE(l.at(position(k - 1).x(), position(k - 1).y()), 0x0000FFu);  // the page back behind it
      QCOMPARE(QPoint(l.etat.Zones.ZoneGauche[slot], l.etat.Zones.ZoneHaut[slot]), at);
    }
    QVERIFY(!l.etat.PageFinie);
    QVERIFY(l.boucle.step());  // the end: the next frame at exactly the arrival
    QCOMPARE(l.at(301, 124), 0xFF0000u);
    QCOMPARE(l.at(300, 124), 0x0000FFu);
    QCOMPARE(QPoint(l.etat.Zones.ZoneGauche[slot], l.etat.Zones.ZoneHaut[slot]), QPoint(301, 124));
    l.finit();
    QVERIFY(l.etat.PageFinie);
  }
};

QTEST_MAIN(TestAnimation)
#include "test_animation.moc"
