// The slide show's video as the screen shows it: the window system draws a
// video's frames, so the show runs on a virtual display of its own and a
// screenshot must find the frames of a solid green film inside the panel.
#include <QtTest>

#include <QApplication>
#include <QStandardPaths>

#include "browser/etatnavigateur.h"
#include "browser/mediafiles.h"
#include "browser/slidewindow.h"
#include "common/virtualdisplay.h"
#include "platform/drives.h"
#include "platform/mediadevice.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::browser;
using namespace ostrivane::testing;

namespace {

bool near(QRgb pixel, QColor want, int tolerance) {
  return qAbs(qRed(pixel) - want.red()) <= tolerance && qAbs(qGreen(pixel) - want.green()) <= tolerance &&
         qAbs(qBlue(pixel) - want.blue()) <= tolerance;
}

}  // namespace

class TestSlideShowEcran : public QObject {
  Q_OBJECT
  VirtualDisplay& display_;
  QTemporaryDir tmp_;

 public:
  explicit TestSlideShowEcran(VirtualDisplay& display) : display_(display) {}

 private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable("ffmpeg").isEmpty() || QStandardPaths::findExecutable("import").isEmpty())
      QSKIP("ffmpeg and ImageMagick are needed (scripts/install-deps.sh installs them)");
    QVERIFY2(!display_.name().isEmpty(), "Xvfb gave no display");
    // No sound server: the media device plays all the same.
    qputenv("PULSE_SERVER", ("unix:" + tmp_.filePath("nobody-here")).toUtf8());
    setDriveTable(DriveTable::fromSetting("C=/"));
  }

  void videoFramesShowInsideThePanel() {
    QDir().mkpath(tmp_.filePath("show"));
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "color=c=0x00ff00:s=320x240:d=6:r=10", "-c:v",
                            "mjpeg", "-q:v", "2", tmp_.filePath("show/green.avi")});
    QVERIFY(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0);
    EtatNavigateur etat;
    etat.DossierNavigateur = winfs::fromHost(tmp_.path());
    FileListBox files;
    files.Directory = winfs::fromHost(tmp_.filePath("show"));
    files.Update();
    QCOMPARE(files.Items, QStringList{"green.avi"});
    TForm3 show(etat, files);
    show.show();
    QTRY_VERIFY_WITH_TIMEOUT(show.Panel1->isVisible() && show.MediaPlayer1.mode() == MediaDevice::Mode::Playing, 10000);
    QCOMPARE(show.Panel1->size(), QSize(320, 240));
    const QRect panel(show.Panel1->mapToGlobal(QPoint(0, 0)), show.Panel1->size());
    const QColor green(0, 255, 0);
    QImage screen;
    QElapsedTimer waited;
    waited.start();
    do {
      QTest::qWait(200);
      screen = display_.screenshot();
    } while ((screen.isNull() || !near(screen.pixel(panel.center()), green, 48)) && waited.elapsed() < 10000);
    screen.save(QStringLiteral(TEST_BIN_DIR) + "/screens/slideshow-video.png");
    QVERIFY(!screen.isNull());
    for (const QPoint inside : {panel.center(), panel.topLeft() + QPoint(2, 2), panel.bottomRight() - QPoint(2, 2)})
      QVERIFY2(near(screen.pixel(inside), green, 48), qPrintable(QString::number(screen.pixel(inside), 16)));
    // Around the panel, the show's own background.
    for (const QPoint outside : {panel.topLeft() - QPoint(4, 4), panel.bottomRight() + QPoint(4, 4)})
      QVERIFY2(!near(screen.pixel(outside), green, 48), qPrintable(QString::number(screen.pixel(outside), 16)));
    show.done(0);
  }
};

int main(int argc, char** argv) {
  // The display comes before the application, which connects to it.
  VirtualDisplay display;
  if (display.start()) {
    qputenv("DISPLAY", display.name().toUtf8());
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  QApplication app(argc, argv);
  TestSlideShowEcran test(display);
  return QTest::qExec(&test, argc, argv);
}

#include "test_slideshow_ecran.moc"
