// The video preview on a machine without a sound server, on the real
// MediaDevice.
#include <QTemporaryDir>

#include "test_scene_video.h"

class TestSceneVideoSansSon : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  void initTestCase() {
    // A server address that nothing answers: as good as no sound server at all.
    qputenv("PULSE_SERVER", ("unix:" + dir_.filePath("nobody-here")).toUtf8());
    QString why;
    if (!mediatest::makeMediaFiles(dir_.path(), why)) QSKIP(qPrintable(why));
  }
  void playsToItsEnd() { scenetest::apercuVideo(dir_.path()); }
  void boundedWaitEndsOnce() { scenetest::attenteBornee(dir_.path()); }
};

QTEST_MAIN(TestSceneVideoSansSon)
#include "test_scene_video_sanson.moc"
