// The video preview with a sound server (a private null sink), on the
// real MediaDevice.
#include <QTemporaryDir>

#include "test_scene_video.h"

class TestSceneVideo : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  std::unique_ptr<mediatest::NullSink> sink_;

 private slots:
  void initTestCase() {
    sink_ = std::make_unique<mediatest::NullSink>(dir_.filePath("pulse"));
    if (!sink_->start()) QSKIP("no PulseAudio to give a sound server");
    qputenv("PULSE_SERVER", sink_->server().toUtf8());
    QString why;
    if (!mediatest::makeMediaFiles(dir_.path(), why)) QSKIP(qPrintable(why));
  }
  void playsToItsEnd() { scenetest::apercuVideo(dir_.path()); }
};

QTEST_MAIN(TestSceneVideo)
#include "test_scene_video.moc"
