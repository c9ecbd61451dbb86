// A text element with its shadow, composed over the page under it.
#include <QtTest>

#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

class TestTexte : public QObject {
  Q_OBJECT
 private slots:
  void textWithShadowOverThePage() {
    LecteurElements l;
    TEnregElement fond = element(geFond, 1, T(120), QRect(0, 0, 640, 480));
    fond.setValeur1(qint32(win(0x0000FF)));
    const QRect rect(50, 60, 300, 100);
    TEnregElement texte = element(geTexte, 2, "HH", rect);
    texte.setTexte1("\"Liberation Sans\"," + T(131) + ",48");
    texte.setFiltre(T(145) + ",0,5,3");
    texte.setValeur1(qint32(win(0xFF0000)));  // text
    texte.setValeur2(qint32(win(0xFFFF00)));  // shadow
    l.ouvre({{1, {fond, texte}}});
    l.start();
    l.finit();

    QRect rouge, jaune;
    int autres = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) {
        const quint32 c = l.at(x, y);
        if (c == 0xFF0000u) rouge |= QRect(x, y, 1, 1);
        else if (c == 0xFFFF00u) jaune |= QRect(x, y, 1, 1);
        else if (c != 0x0000FFu) ++autres;
      }
    QVERIFY(!rouge.isEmpty());
    QCOMPARE(autres, 0);  // text, shadow and the page through the rest: no key colour left
    // The shadow lies behind the text, 5 to the right and 3 down.
    QCOMPARE(jaune.bottomRight(), rouge.bottomRight() + QPoint(5, 3));
    QVERIFY(rect.contains(jaune));
    QCOMPARE(l.at(rect.left() - 1, rect.top()), 0x0000FFu);
  }
};

QTEST_MAIN(TestTexte)
#include "test_texte.moc"
