// Sounds on a machine without sound devices: nothing plays and nothing
// waits for a sound, but the action of a sound whose action runs at its end
// still runs once the sound's duration has passed (Timer2), at once for a
// sound of no duration; the stop-sound element ends that wait too.
#include <QtTest>

#include "platform/drives.h"
#include "player/son.h"
#include "support_son.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

using sontest::Joueur;
using sontest::nomMedia;

namespace {

constexpr quint32 kBleu = 0xFF0000, kVert = 0x00FF00;
constexpr quint32 pBleu = 0x0000FF, pVert = 0x00FF00;
const QRect kRectBleu(100, 100, 100, 100);
const QRect kRectVert(300, 100, 100, 100);

}  // namespace

class TestSonSansPilote : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

  TEnregElement son(int option, int debut, int fin, bool action) {
    TEnregElement s = element(geSon, 1, nomMedia(dir_.filePath("tone.wav")), QRect());
    s.setTexte1(T(option));
    s.setValeur1(debut);
    s.setValeur2(fin);
    if (action) {
      s.setNomAction(T(281));
      s.setParametre1("2");
      s.setApresClic(kNon);
    }
    return s;
  }

 private slots:
  void initTestCase() {
    // A server address that nothing answers: as good as no sound server at all.
    qputenv("PULSE_SERVER", ("unix:" + dir_.filePath("nobody-here")).toUtf8());
    QString why;
    if (!mediatest::makeMediaFiles(dir_.path(), why)) QSKIP(qPrintable(why));
    setDriveTable(DriveTable::fromSetting("C=/"));
  }

  // The action of a sound runs after its duration, the walk having gone on meanwhile.
  void actionAfterTheDuration_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<int>("debut");
    QTest::addColumn<int>("fin");
    QTest::addColumn<double>("attente");
    QTest::newRow("381 from 2000 to 5000 ms") << 381 << 2000 << 5000 << 3000.0;
    QTest::newRow("380 of one second") << 380 << 0 << 1000 << 1000.0;
    QTest::newRow("start at the end: at once") << 381 << 700 << 700 << 0.0;
  }
  void actionAfterTheDuration() {
    QFETCH(int, option);
    QFETCH(int, debut);
    QFETCH(int, fin);
    QFETCH(double, attente);
    Joueur j({{1, {son(option, debut, fin, true), colourElement(geImage, 2, kBleu, kRectBleu)}},
              {2, {colourElement(geImage + 1, 1, kVert, kRectVert)}}});
    const double t0 = j.boucle.now;
    j.start();
    QVERIFY(!j.etat.PeripheriquesSon);
    QVERIFY(!j.form->Son->MediaSon);
    j.boucle.stepUntil([&] { return j.at(350, 150) == pVert; });
    QCOMPARE(j.at(350, 150), pVert);
    QCOMPARE(j.boucle.now - t0, attente);
    QCOMPARE(j.at(150, 150), attente > 0 ? pBleu : 0u);  // the walk went on, unless the action ran at once
    QVERIFY(j.ui.messages().isEmpty());
  }

  // Nothing holds the walk; without an action nothing runs later.
  void waitForTheEndDoesNotWait() {
    Joueur j({{1, {son(381, 0, 1000, false), colourElement(geImage, 2, kBleu, kRectBleu)}}, {2, {}}});
    j.start();
    j.boucle.stepUntil([&] { return j.fini(); });
    QCOMPARE(j.at(150, 150), pBleu);
    QVERIFY(!j.form->Timer2->enabled());
  }

  // The stop-sound element lets the walk go on and the stopped sound's action never runs.
  void stopSoundElement() {
    TEnregElement arret = element(geSon, 2, T(124), QRect());
    Joueur j({{1, {son(380, 0, 1000, true), arret, colourElement(geImage, 3, kBleu, kRectBleu)}},
              {2, {colourElement(geImage + 1, 1, kVert, kRectVert)}}});
    j.start();
    j.boucle.stepUntil([&] { return j.fini(); });
    QCOMPARE(j.at(150, 150), pBleu);
    QVERIFY(!j.form->Timer2->enabled());
    QCOMPARE(j.etat.PageCourante, 1);
  }
};

QTEST_MAIN(TestSonSansPilote)
#include "test_son_sanspilote.moc"
