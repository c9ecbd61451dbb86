// Videos on the real media device: the walk waits for a video with end
// option 395 and goes on at its end; with 396 and 397 it goes on at once and
// the video's end leaves it and the element in hand alone; the bar above or
// below, its play, stop and eject buttons; erasing at the end; a missing file.
#include <QtTest>

#include "platform/drives.h"
#include "player/video.h"
#include "support_son.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

using sontest::Joueur;
using sontest::nomMedia;

namespace {

constexpr quint32 kRouge = 0x0000FF, kBleu = 0xFF0000, kVert = 0x00FF00;
constexpr quint32 pRouge = 0xFF0000, pBleu = 0x0000FF, pVert = 0x00FF00, pNoir = 0;
const QRect kPleinePage(0, 0, 640, 480);
const QRect kRectVideo(100, 100, 160, 120);
const QRect kRectVert(400, 300, 100, 100);

}  // namespace

class TestVideo : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  std::unique_ptr<mediatest::NullSink> sink_;

  TEnregElement video(const char* file, int colonne, int fin, int mode = 390) {
    TEnregElement v = element(geVideo, colonne, nomMedia(dir_.filePath(file)), kRectVideo);
    v.setTexte1(T(fin));
    v.setFiltre(T(mode));
    v.setValeur1(0);
    v.setValeur2(1000);
    v.setVitesse(0);
    return v;
  }
  static bool joue(Joueur& j) {
    const auto& d = j.form->Video->MediaVideo;
    return d && d->mode() == MediaDevice::Mode::Playing;
  }
  static bool panneauVisible(Joueur& j) {
    const QWidget* p = j.form->Video->panneau();
    return p && !p->isHidden();
  }
  // A red background and a blue picture where the video will be: an erased
  // video shows the red background again.
  static std::vector<TEnregElement> dessous() {
    return {colourElement(geFond, 1, kRouge, kPleinePage), colourElement(geImage, 1, kBleu, kRectVideo)};
  }

 private slots:
  void initTestCase() {
    QString why;
    if (!mediatest::makeMediaFiles(dir_.path(), why)) QSKIP(qPrintable(why));
    sink_ = std::make_unique<mediatest::NullSink>(dir_.filePath("pulse"));
    if (sink_->start()) qputenv("PULSE_SERVER", sink_->server().toUtf8());
    setDriveTable(DriveTable::fromSetting("C=/"));
  }
  void cleanupTestCase() { sink_.reset(); }

  void walkWaitsForTheEnd_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("AVI") << "clip.avi";
    QTest::newRow("MPEG") << "clip.mpg";
  }
  void walkWaitsForTheEnd() {
    QFETCH(QString, file);
    Joueur j({{1, {video(qPrintable(file), 1, 395), colourElement(geImage + 1, 2, kVert, kRectVert)}}});
    j.start();
    QVERIFY(joue(j));
    QVERIFY(panneauVisible(j));
    QCOMPARE(j.form->Video->panneau()->geometry(), kRectVideo);
    j.laisse(300);
    QCOMPARE(j.at(450, 350), pNoir);
    QVERIFY(j.attends([&] { return j.fini(); }));
    QCOMPARE(j.at(450, 350), pVert);
    QVERIFY(panneauVisible(j));  // kept on its last picture
    QVERIFY(j.ui.messages().isEmpty());
  }

  // 396 plays on while the walk goes ahead, 397 waits for the viewer.  The
  // end of a 396 video erases it, and leaves the walk and the element in hand alone.
  void goOnWithoutWaiting() {
    TEnregElement v = video("clip.avi", 2, 396);
    v.setVitesse(1);  // erased at its end
    TEnregElement vert = colourElement(geImage + 1, 3, kVert, kRectVert);
    vert.setPause(30);
    std::vector<TEnregElement> els = dessous();
    els.push_back(v);
    els.push_back(vert);
    els.push_back(colourElement(geImage + 2, 4, kBleu, QRect(0, 0, 10, 10)));
    Joueur j({{1, els}});
    j.start();
    QVERIFY(j.attends([&] { return j.etat.EnPause; }));
    QVERIFY(joue(j));
    QCOMPARE(j.at(450, 350), pVert);
    QCOMPARE(j.at(120, 120), pBleu);
    QVERIFY(j.laisse([&] { return !panneauVisible(j); }));
    j.laisse(100);
    QCOMPARE(j.at(120, 120), pRouge);  // erased: the background again
    QVERIFY(j.etat.EnPause);           // the walk still at the green picture
    QCOMPARE(j.etat.Enreg.Ligne(), geImage + 1);
    QCOMPARE(j.etat.Enreg.Gauche(), kRectVert.left());
    QCOMPARE(j.at(5, 5), pRouge);
  }

  void waitForThePlayButton() {
    Joueur j({{1, {video("clip.avi", 1, 397, 392), colourElement(geImage + 1, 2, kVert, kRectVert)}}});
    j.start();
    QVERIFY(j.attends([&] { return j.fini(); }));
    QCOMPARE(j.at(450, 350), pVert);
    QVERIFY(panneauVisible(j));
    QVERIFY(!joue(j));
    BarreVideo* barre = j.form->Video->Barre;
    QVERIFY(barre && !barre->isHidden());
    QVERIFY(barre->buttonEnabled(BarreVideo::Jouer));
    QVERIFY(!barre->buttonEnabled(BarreVideo::Arreter));
    QVERIFY(!barre->buttonEnabled(BarreVideo::Ejecter));
    barre->click(BarreVideo::Jouer);
    QVERIFY(joue(j));
    QVERIFY(!barre->buttonEnabled(BarreVideo::Jouer));
    QVERIFY(barre->buttonEnabled(BarreVideo::Arreter));
  }

  void barAboveOrBelow_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("haut");
    QTest::addColumn<int>("position");
    QTest::newRow("none") << 390 << -1 << 0;
    QTest::newRow("above") << 391 << kRectVideo.top() - BarreVideo::kHauteur << 1;
    QTest::newRow("below") << 392 << kRectVideo.top() + kRectVideo.height() << 2;
  }
  void barAboveOrBelow() {
    QFETCH(int, mode);
    QFETCH(int, haut);
    QFETCH(int, position);
    Joueur j({{1, {video("clip.avi", 1, 397, mode)}}});
    j.start();
    LecteurVideo& v = *j.form->Video;
    QCOMPARE(v.PositionBarre, position);
    QCOMPARE(!v.Barre->isHidden(), position != 0);
    if (position == 0) return;
    // (160 - 87) / 2 = 36.5, to the even 36.
    QCOMPARE(v.Barre->geometry(), QRect(kRectVideo.left() + 36, haut, 87, 30));
    const QRect zone = v.zoneAffichee();
    QCOMPARE(zone, QRect(kRectVideo.left(), std::min(haut, kRectVideo.top()), 160, 150));
  }

  // Stop on the bar stops the video and its end action never runs; eject erases it.
  void stopAndEjectButtons() {
    TEnregElement v = video("clip.avi", 2, 396, 391);
    v.setNomAction(T(281));
    v.setParametre1("2");
    v.setApresClic(kNon);
    std::vector<TEnregElement> els = dessous();
    els.push_back(v);
    Joueur j({{1, els}, {2, {colourElement(geImage + 1, 1, kVert, kRectVert)}}});
    j.start();
    QVERIFY(j.attends([&] { return j.fini(); }));
    BarreVideo* barre = j.form->Video->Barre;
    QVERIFY(joue(j));
    barre->click(BarreVideo::Arreter);
    QVERIFY(!joue(j));
    QVERIFY(barre->buttonEnabled(BarreVideo::Jouer));
    j.laisse(1500);
    QCOMPARE(j.etat.PageCourante, 1);
    QCOMPARE(j.at(120, 120), pBleu);
    barre->click(BarreVideo::Ejecter);
    QVERIFY(!panneauVisible(j));
    QVERIFY(barre->isHidden());
    QCOMPARE(j.at(120, 120), pRouge);
    QCOMPARE(j.at(120, 100 - 15), pRouge);  // where the bar was
    j.laisse(300);
    QCOMPARE(j.etat.PageCourante, 1);
  }

  // A 395 video erased at its end: the background shows, then the walk goes on.
  void erasedAtTheEndThenTheWalkGoesOn() {
    TEnregElement v = video("clip.avi", 2, 395);
    v.setVitesse(1);
    std::vector<TEnregElement> els = dessous();
    els.push_back(v);
    els.push_back(colourElement(geImage + 1, 3, kVert, kRectVert));
    Joueur j({{1, els}});
    j.start();
    QVERIFY(j.attends([&] { return j.fini(); }));
    QCOMPARE(j.at(120, 120), pRouge);
    QCOMPARE(j.at(450, 350), pVert);
    QVERIFY(!panneauVisible(j));
  }

  // The stop-video element erases the video, then the walk goes on.
  void stopVideoElement() {
    std::vector<TEnregElement> els = dessous();
    els.push_back(video("clip.avi", 2, 396));
    els.push_back(element(geVideo, 3, T(122), QRect()));
    els.push_back(colourElement(geImage + 1, 4, kVert, kRectVert));
    Joueur j({{1, els}});
    j.start();
    QVERIFY(j.attends([&] { return j.fini(); }));
    QVERIFY(!panneauVisible(j));
    QVERIFY(!joue(j));
    QCOMPARE(j.at(120, 120), pRouge);
    QCOMPARE(j.at(450, 350), pVert);
  }

  // A click on a video with an action, once the walk is over, stops it and runs the action.
  void clickOnTheVideo() {
    TEnregElement v = video("clip.avi", 1, 396);
    v.setNomAction(T(281));
    v.setParametre1("2");
    Joueur j({{1, {v}}, {2, {colourElement(geImage + 1, 1, kVert, kRectVert)}}});
    j.start();
    QVERIFY(j.attends([&] { return j.fini(); }));
    QVERIFY(joue(j));
    QTest::mouseClick(j.form->Video->panneau(), Qt::LeftButton, {}, QPoint(10, 10));
    QVERIFY(!joue(j));
    QVERIFY(j.attends([&] { return j.at(450, 350) == pVert; }));
    QCOMPARE(j.etat.PageCourante, 2);
    QVERIFY(!j.form->Video->existe());  // released with page 1
  }

  // A video without action whose author asked for it is erased before a jump;
  // otherwise what lay under it shows again once its panel is gone.
  void erasedBeforeAJump_data() {
    QTest::addColumn<bool>("efface");
    QTest::newRow("erased") << true;
    QTest::newRow("kept") << false;
  }
  void erasedBeforeAJump() {
    QFETCH(bool, efface);
    TEnregElement v = video("clip.avi", 2, 396);
    v.setPause(efface ? 1.0 : 0.0);
    TEnregElement saut = colourElement(geImage + 2, 3, kBleu, QRect(0, 0, 10, 10));
    saut.setNomAction(T(281));
    saut.setParametre1("2");
    saut.setApresClic(kNon);
    std::vector<TEnregElement> els = dessous();
    els.push_back(v);
    els.push_back(saut);
    Joueur j({{1, els}, {2, {colourElement(geImage + 1, 1, kVert, kRectVert)}}});
    j.start();
    QVERIFY(j.attends([&] { return j.at(450, 350) == pVert; }));
    QVERIFY(!j.form->Video->existe());
    QCOMPARE(j.at(120, 120), efface ? pRouge : pBleu);
  }

  void missingFile() {
    TEnregElement v = element(geVideo, 1, "\\absent\\film.avi", kRectVideo);
    v.setTexte1(T(395));
    v.setFiltre(T(390));
    Joueur j({{1, {v, colourElement(geImage + 1, 2, kVert, kRectVert)}}});
    j.start();
    QVERIFY(j.attends([&] { return j.fini(); }));
    QCOMPARE(j.at(450, 350), pVert);
    QCOMPARE(j.ui.messages(), (QStringList{T(41), "jouvideo1" + T(43) + " \\absent\\film.avi " + T(44),
                                           "\\absent\\film.avi " + T(44)}));
    QVERIFY(!j.form->Video->existe());
  }
};

QTEST_MAIN(TestVideo)
#include "test_video.moc"
