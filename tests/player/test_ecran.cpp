// What the real player shows on a virtual display, read on screenshots: a
// video's frames inside its panel (the window system draws them, so only a
// real screen shows them), and the demo played page by page, its keyword
// list used with the keyboard to jump.
#include <algorithm>
#include <QtTest>

#include <QProcess>
#include <QStandardPaths>

#include "common/records.h"
#include "common/virtualdisplay.h"
#include "model/langue.h"
#include "model/records.h"
#include "platform/winfs.h"

using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {

// The 640 x 480 page in the middle of the 1024 x 768 screen.
const QPoint kPage(192, 144);

bool near(QRgb pixel, QColor want, int tolerance = 24) {
  return qAbs(qRed(pixel) - want.red()) <= tolerance && qAbs(qGreen(pixel) - want.green()) <= tolerance &&
         qAbs(qBlue(pixel) - want.blue()) <= tolerance;
}

// The page pixel at (x, y) of a screenshot.
QRgb at(const QImage& shot, int x, int y) { return shot.isNull() ? 0 : shot.pixel(kPage + QPoint(x, y)); }

}  // namespace

class TestEcran : public QObject {
  Q_OBJECT
  VirtualDisplay display_;
  QTemporaryDir tmp_;
  TableLangue langue_;  // the player's own texts, which the records store
  QString shots_;       // where the screenshots are kept for a person to look at

  std::unique_ptr<QProcess> play(const QString& document) {
    const QString runtime = tmp_.filePath("runtime-" + QString::number(QDateTime::currentMSecsSinceEpoch()));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto player = std::make_unique<QProcess>();
    player->setProcessEnvironment(display_.programEnvironment(runtime));
    player->start(QStringLiteral(PROGRAM_DIR) + "/tovique", {document});
    return player;
  }
  void end(QProcess& player) {
    display_.xdotool({"key", "--window", display_.window("^Form1"), "Escape"});
    QVERIFY2(player.waitForFinished(20000), "the player does not end on Escape");
    QCOMPARE(player.exitCode(), 0);
  }
  // Waits for a screen that pass accepts, keeping it as <name>.png.  The wait
  // is long: under the sanitizers the player decodes and draws several times slower.
  QImage shot(const QString& name, const std::function<bool(const QImage&)>& pass, int timeoutMs = 60000) {
    const QImage screen = display_.waitForScreen(pass, timeoutMs);
    screen.save(shots_ + "/" + name + ".png");
    return screen;
  }

 private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty() || QStandardPaths::findExecutable("import").isEmpty())
      QSKIP("ffmpeg and ImageMagick are needed (scripts/install-deps.sh installs them)");
    QVERIFY(langue_.load(ostrivane::platform::winfs::fromHost(QStringLiteral(PROGRAM_DIR) + "/rlang.asc")));
    shots_ = QStringLiteral(TEST_BIN_DIR) + "/screens";
    QDir().mkpath(shots_);
    QVERIFY2(display_.start(), "Xvfb gave no display");
  }

  // A video of solid green frames on a red page: green inside its panel,
  // red around it.
  void videoFramesShowInsideTheirPanel() {
    const QString clip = tmp_.filePath("green.avi");
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=0x00ff00:s=160x120:d=4:r=10",
                            "-c:v", "mjpeg", "-q:v", "2", clip});
    QVERIFY(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0);
    const auto texts = [this](int n) { return langue_.Traduction(n); };
    const QRect panel(100, 100, 160, 120);
    TEnregElement video = element(geVideo, 2, QString("C:" + clip).replace('/', '\\').mid(2), panel, texts);
    video.setTexte1(texts(395));  // the page waits for its end
    video.setFiltre(texts(390));  // no bar
    video.setValeur1(0);
    video.setValeur2(4000);
    video.setVitesse(0);
    writePresentation(tmp_.path(), "video", {{1, {colourElement(geFond, 1, 0x0000FF, QRect(0, 0, 640, 480), texts), video}}},
                      {"x", "640", "480", "1"});
    auto player = play(tmp_.filePath("video.OSV"));
    QVERIFY(player->waitForStarted(10000));
    const QColor green(0, 255, 0), red(255, 0, 0);
    // Green as the video's colour conversion gives it.
    const auto frame = [&](QRgb p) { return near(p, green, 48); };
    const QPoint inside[] = {panel.topLeft() + QPoint(2, 2), panel.center(), panel.bottomRight() - QPoint(2, 2)};
    // The first frames may come while the video's window is still being placed: wait for the panel filled.
    const QImage screen = shot("video-panel", [&](const QImage& s) {
      return std::all_of(std::begin(inside), std::end(inside), [&](QPoint p) { return frame(at(s, p.x(), p.y())); });
    });
    for (const QPoint p : inside)
      QVERIFY2(frame(at(screen, p.x(), p.y())),
               qPrintable(QStringLiteral("%1,%2: %3").arg(p.x()).arg(p.y()).arg(at(screen, p.x(), p.y()), 0, 16)));
    for (const QPoint outside : {panel.topLeft() - QPoint(3, 3), panel.bottomRight() + QPoint(3, 3), QPoint(400, 300)})
      QVERIFY2(near(at(screen, outside.x(), outside.y()), red),
               qPrintable(QStringLiteral("%1,%2: %3").arg(outside.x()).arg(outside.y()).arg(at(screen, outside.x(), outside.y()), 0, 16)));
    end(*player);
  }

  // The demo page by page: the welcome page, the page with the film, the
  // reading page, whose keyword list jumps to "Personnages", and the last
  // page, which that one goes on to by itself.
  void theDemoPlaysAndItsKeywordListJumps() {
    auto player = play(QStringLiteral(PROGRAM_DIR) + "/exemples/demo/demo.OSV");
    QVERIFY(player->waitForStarted(10000));
    // Page 1: the emblem's yellow star, keyed on its white (the landscape shows around its circle).
    QImage s = shot("demo-1", [](const QImage& s) { return near(at(s, 160, 320), QColor(250, 210, 60)); });
    QVERIFY2(near(at(s, 160, 320), QColor(250, 210, 60)), "page 1 not shown");
    QVERIFY2(!near(at(s, 63, 223), Qt::white, 30), "the emblem's white is not keyed");
    // Page 2: the film inside its panel (bright frames over the dark gradient).
    const auto bright = [](QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}) > 200; };
    // Its sky bright, its ground dark, the page's gradient around it.
    s = shot("demo-2", [&](const QImage& s) {
      return bright(at(s, 240, 270)) && near(at(s, 240, 385), QColor(40, 40, 60), 30) &&
             near(at(s, 5, 5), QColor(20, 40, 90), 16) && near(at(s, 5, 475), QColor(120, 20, 80), 30);
    });
    QVERIFY2(bright(at(s, 240, 270)), "the film is not shown in its panel");
    // Page 3: the long text and the keyword list, waiting for the reader.
    s = shot("demo-3", [](const QImage& s) { return near(at(s, 5, 5), QColor(235, 225, 200), 6); });
    QVERIFY2(near(at(s, 5, 5), QColor(235, 225, 200), 6), "page 3 not shown");
    // The page stays: it waits for the reader (and its walk is over, so that a keyword is taken).
    QTest::qWait(6000);
    s = shot("demo-3-later", [](const QImage&) { return true; }, 0);
    QVERIFY2(near(at(s, 5, 5), QColor(235, 225, 200), 6), "page 3 does not wait for the reader");
    // The keyword list: a click opens it, the keys pick the fourth keyword.
    const QPoint list = kPage + QPoint(160 + 110, 402 + 13);
    display_.xdotool({"mousemove", QString::number(list.x()), QString::number(list.y()), "click", "1"});
    QTest::qWait(500);
    for (int i = 0; i < 3; ++i) display_.xdotool({"key", "Down"});
    display_.xdotool({"key", "Return"});
    // Page 4: the panorama's sky under the dark page.
    s = shot("demo-4", [](const QImage& s) { return near(at(s, 5, 5), QColor(30, 30, 50), 8) && near(at(s, 320, 72), QColor(90, 150, 220), 30); }, 15000);
    QVERIFY2(near(at(s, 5, 5), QColor(30, 30, 50), 8), "the keyword list did not jump to page 4");
    shot("demo-4-walker", [](const QImage& s) { return near(at(s, 320, 270), QColor(240, 190, 140), 30); }, 10000);
    // Page 5 comes by itself.
    // Once its last element, the strip along the bottom, is drawn.
    s = shot("demo-5", [](const QImage& s) {
      return near(at(s, 5, 5), QColor(240, 235, 220), 4) && near(at(s, 320, 475), QColor(40, 40, 120), 10);
    }, 60000);
    QVERIFY2(near(at(s, 160, 360), QColor(250, 210, 60)), "the emblem is not on page 5");
    QVERIFY2(!near(at(s, 63, 263), Qt::white, 30), "the emblem's white is not keyed");
    QVERIFY2(near(at(s, 5, 5), QColor(240, 235, 220), 4), "page 5 not shown");
    end(*player);
  }
};

QTEST_MAIN(TestEcran)
#include "test_ecran.moc"
