// A character with its sound: its frames cycle for as long as the sound
// plays in the page's sound player, then it ends on its end frame.
#include <QtTest>

#include "platform/drives.h"
#include "player/son.h"
#include "support_son.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

using namespace sontest;

class TestPersonnageSon : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  std::unique_ptr<mediatest::NullSink> sink_;

 private slots:
  void initTestCase() {
    const QString why = sontest::prepareSound(dir_.path(), sink_);
    if (!why.isEmpty()) QSKIP(qPrintable(why));
    setDriveTable(DriveTable::fromSetting("C=/"));
  }
  void cleanupTestCase() { sink_.reset(); }

  void framesFollowTheSound() {
    QImage strip(80, 30, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 0));
    for (int y = 0; y < 30; ++y)
      for (int x = 40; x < 80; ++x) strip.setPixel(x, y, qRgb(0, 255, 0));
    strip.save(dir_.filePath("perso.bmp"));
    TEnregElement perso = element(gePersonnage, 1, nomMedia(dir_.filePath("perso.bmp")), QRect(100, 100, 40, 30));
    perso.setValeur1(2);
    perso.setValeur2(1);
    perso.setTexte2(T(194));
    perso.setTexte1(nomMedia(dir_.filePath("tone.wav")));  // one second
    perso.setParamEffet(2);  // ends on its last frame
    perso.setPause(3.0);     // a character with its sound takes no pause
    Joueur j({{1, {perso}}});
    QElapsedTimer t;
    t.start();
    j.start();
    QVERIFY(j.etat.PeripheriquesSon);
    QVERIFY(j.form->Son->MediaSon && j.form->Son->MediaSon->mode() == MediaDevice::Mode::Playing);
    int ticks = 0;
    QVERIFY(j.attends([&] {
      ticks = j.boucle.ticks;
      return j.fini();
    }));
    QVERIFY2(t.elapsed() >= 700, qPrintable(QString::number(t.elapsed())));
    QVERIFY2(ticks > 10, qPrintable(QString::number(ticks)));  // far more than the two frames of one cycle
    QCOMPARE(j.at(120, 115), 0x00FF00u);
    QVERIFY(!j.form->Son->MediaSon);  // the character's sound player is released at its end
    QVERIFY(j.ui.messages().isEmpty());
  }
};

QTEST_MAIN(TestPersonnageSon)
#include "test_personnage_son.moc"
