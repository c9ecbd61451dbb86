// Sounds on the real media device with a sound output (a private null sink):
// the walk waits for a sound with option 381 until its end, goes on at once
// with 380 and is not advanced again by that sound's end, background music
// plays on into the next page, the stop-sound element stops whatever played,
// repeating sounds repeat, and an end action jumps.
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

constexpr quint32 kBleu = 0xFF0000, kVert = 0x00FF00;  // Windows RGB
constexpr quint32 pBleu = 0x0000FF, pVert = 0x00FF00, pNoir = 0;
const QRect kRectBleu(100, 100, 100, 100);
const QRect kRectVert(300, 100, 100, 100);

}  // namespace

class TestSon : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  std::unique_ptr<mediatest::NullSink> sink_;

  TEnregElement son(const char* file, int colonne, int option) {
    TEnregElement s = element(geSon, colonne, nomMedia(dir_.filePath(file)), QRect());
    s.setTexte1(T(option));
    s.setValeur1(0);
    s.setValeur2(1000);
    s.setVitesse(0);
    return s;
  }
  bool joue(Joueur& j) {
    return j.form->Son->MediaSon && j.form->Son->MediaSon->mode() == MediaDevice::Mode::Playing;
  }

 private slots:
  void initTestCase() {
    const QString why = sontest::prepareSound(dir_.path(), sink_);
    if (!why.isEmpty()) QSKIP(qPrintable(why));
    setDriveTable(DriveTable::fromSetting("C=/"));
  }
  void cleanupTestCase() { sink_.reset(); }

  void walkWaitsForTheEnd_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("WAV") << "tone.wav";
    QTest::newRow("MID") << "tune.mid";
    QTest::newRow("MP3") << "tone.mp3";
  }
  void walkWaitsForTheEnd() {
    QFETCH(QString, file);
    TEnregElement s = son(qPrintable(file), 1, 381);
    Joueur j({{1, {s, colourElement(geImage, 2, kBleu, kRectBleu)}}});
    QElapsedTimer t;
    t.start();
    j.start();
    QVERIFY(j.etat.PeripheriquesSon);
    QVERIFY(joue(j));
    j.laisse(300);
    QCOMPARE(j.at(150, 150), pNoir);  // still waiting for the sound
    QVERIFY(j.attends([&] { return j.fini(); }));
    QVERIFY2(t.elapsed() >= 700, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(j.at(150, 150), pBleu);
    QVERIFY(j.ui.messages().isEmpty());
  }

  // A sound played with 380 and a click action: the walk goes on at once,
  // and the sound's end does not move it on a second time.
  void playAndGoOnIsNotAdvancedAgain() {
    TEnregElement s = son("tone.wav", 1, 380);
    s.setNomAction(T(281));
    s.setParametre1("2");
    TEnregElement bleu = colourElement(geImage, 2, kBleu, kRectBleu);
    bleu.setPause(30);
    Joueur j({{1, {s, bleu, colourElement(geImage + 1, 3, kVert, kRectVert)}}, {2, {}}});
    j.start();
    QVERIFY(j.attends([&] { return j.etat.EnPause; }));
    QVERIFY(joue(j));
    QCOMPARE(j.at(150, 150), pBleu);
    // The sound ends meanwhile; the pause is not stepped.
    QVERIFY(j.laisse([&] { return !joue(j); }));
    j.laisse(100);
    QVERIFY(j.etat.EnPause);
    QCOMPARE(j.at(350, 150), pNoir);
    QCOMPARE(j.etat.PageCourante, 1);
  }

  void endActionJumps() {
    TEnregElement s = son("tone.wav", 1, 381);
    s.setNomAction(T(281));
    s.setParametre1("2");
    s.setApresClic(kNon);
    Joueur j({{1, {s, colourElement(geImage, 2, kBleu, kRectBleu)}}, {2, {colourElement(geImage + 1, 1, kVert, kRectVert)}}});
    j.start();
    QVERIFY(j.attends([&] { return j.at(350, 150) == pVert; }));
    QCOMPARE(j.etat.PageCourante, 2);
    QCOMPARE(j.at(150, 150), pNoir);  // the walk of page 1 ended with the sound
  }

  // A repeating sound starts again at its end, with an action or without.
  void repeatingSoundRepeats_data() {
    QTest::addColumn<bool>("action");
    QTest::newRow("without action") << false;
    QTest::newRow("with an end action") << true;
  }
  void repeatingSoundRepeats() {
    QFETCH(bool, action);
    TEnregElement s = son("tone.wav", 1, 380);
    s.setVitesse(1);
    s.setValeur2(400);
    if (action) {
      s.setNomAction(T(281));
      s.setParametre1("2");
      s.setApresClic(kNon);
    }
    Joueur j({{1, {s}}, {2, {}}});
    j.start();
    QVERIFY(j.attends([&] { return j.fini(); }));
    // Two ends of 400 ms, each followed by a play from the start.
    int reprises = 0;
    qint64 avant = 0;
    QVERIFY(j.laisse([&] {
      const qint64 maintenant = j.form->Son->MediaSon->position();
      if (maintenant + 100 < avant) ++reprises;
      avant = maintenant;
      return reprises >= 2;
    }));
    QVERIFY(joue(j));
    QCOMPARE(j.etat.PageCourante, 1);
  }

  // Background music plays on into the next page, unless that page's run
  // holds a sound element of its own.
  void backgroundMusicAcrossPages_data() {
    QTest::addColumn<bool>("autreSon");
    QTest::newRow("next page without sound") << false;
    QTest::newRow("next page with a sound element") << true;
  }
  void backgroundMusicAcrossPages() {
    QFETCH(bool, autreSon);
    TEnregElement musique = son("tone.wav", 1, 380);
    musique.setParamEffet(1);
    TEnregElement saut = colourElement(geImage, 2, kBleu, kRectBleu);
    saut.setNomAction(T(281));
    saut.setParametre1("2");
    saut.setApresClic(kNon);
    TEnregElement vert = colourElement(geImage + 1, 1, kVert, kRectVert);
    vert.setPause(30);
    Page deux{2, {vert}};
    if (autreSon) deux.elements.push_back(son("tone.mp3", 2, 382));  // loaded, not played
    Joueur j({{1, {musique, saut}}, deux});
    j.start();
    const MediaDevice* device = j.form->Son->MediaSon.get();
    QVERIFY(device);
    QVERIFY(j.attends([&] { return j.at(350, 150) == pVert; }));
    QCOMPARE(j.etat.PageCourante, 2);
    QCOMPARE(joue(j), !autreSon);
    if (!autreSon) QVERIFY(j.form->Son->MediaSon.get() == device);
  }

  // A sound found on no drive is said so and skipped, even one the walk would wait for.
  void missingSound() {
    TEnregElement s = element(geSon, 1, "\\absent\\air.wav", QRect());
    s.setTexte1(T(381));
    Joueur j({{1, {s, colourElement(geImage, 2, kBleu, kRectBleu)}}});
    j.start();
    QVERIFY(j.attends([&] { return j.fini(); }));
    QCOMPARE(j.at(150, 150), pBleu);
    QCOMPARE(j.ui.messages(), (QStringList{T(41), "jouson1" + T(43) + " \\absent\\air.wav " + T(44)}));
    QVERIFY(!j.form->Son->existe());
  }

  // 290: a loaded sound plays from its start position; again, it stops.
  void musicOnAndOff() {
    TEnregElement s = son("tone.wav", 1, 382);
    s.setValeur1(300);
    s.setValeur2(800);
    Joueur j({{1, {s}}});
    j.start();
    QVERIFY(j.attends([&] { return j.fini(); }));
    QVERIFY(j.form->Son->MediaSon);
    QVERIFY(!joue(j));
    j.etat.Occupe = true;
    j.form->ExecuteAction(T(290), "", "");
    QVERIFY(!j.etat.Occupe);
    QVERIFY(joue(j));
    MediaDevice& d = *j.form->Son->MediaSon;
    QVERIFY(j.laisse([&] { return d.position() >= 600; }));
    j.form->ExecuteAction(T(290), "", "");
    QVERIFY(!joue(j));
    j.form->ExecuteAction(T(290), "", "");
    QVERIFY(joue(j));
    QVERIFY2(d.position() >= 250 && d.position() < 550, qPrintable(QString::number(d.position())));
    QVERIFY(j.laisse([&] { return !joue(j); }));
    QVERIFY2(qAbs(j.form->Son->MediaSon->position() - 800) <= 60,
             qPrintable(QString::number(j.form->Son->MediaSon->position())));
  }

  // The stop-sound element stops the sound, whatever its options, and the
  // walk goes on; the stopped sound's action never runs.
  void stopSoundElementAlwaysGoesOn_data() {
    QTest::addColumn<bool>("repete");
    QTest::addColumn<bool>("fond");
    QTest::newRow("plain, with an end action") << false << false;
    QTest::newRow("repeating background music with an end action") << true << true;
  }
  void stopSoundElementAlwaysGoesOn() {
    QFETCH(bool, repete);
    QFETCH(bool, fond);
    TEnregElement s = son("tone.wav", 1, 380);
    s.setVitesse(repete ? 1 : 0);
    s.setParamEffet(fond ? 1 : 0);
    s.setNomAction(T(281));
    s.setParametre1("2");
    s.setApresClic(kNon);
    Joueur j({{1, {s, element(geSon, 2, T(124), QRect()), colourElement(geImage, 3, kBleu, kRectBleu)}},
              {2, {colourElement(geImage + 1, 1, kVert, kRectVert)}}});
    j.start();
    QVERIFY(j.attends([&] { return j.fini(); }));
    QCOMPARE(j.at(150, 150), pBleu);
    QVERIFY(!joue(j));
    j.laisse(1500);
    QCOMPARE(j.etat.PageCourante, 1);
    QVERIFY(!joue(j));
  }
};

QTEST_MAIN(TestSon)
#include "test_son.moc"
