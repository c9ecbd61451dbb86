// The character's sound around the stage with a sound server (a private null sink).
#include <QTemporaryDir>

#include "test_vperso_scene.h"

class TestPersoScene : public QObject {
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
  void theSoundIsClosedForTheStage_data() { persoscene::sorties(); }
  void theSoundIsClosedForTheStage() { persoscene::sonAutourDeLaScene(dir_.path()); }
};

QTEST_MAIN(TestPersoScene)
#include "test_vperso_scene.moc"
