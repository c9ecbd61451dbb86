// The character's sound around the stage on a machine without a sound server.
#include <QTemporaryDir>

#include "test_vperso_scene.h"

class TestPersoSceneSansSon : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  void initTestCase() {
    // A server address that nothing answers: as good as no sound server at all.
    qputenv("PULSE_SERVER", ("unix:" + dir_.filePath("nobody-here")).toUtf8());
    QString why;
    if (!mediatest::makeMediaFiles(dir_.path(), why)) QSKIP(qPrintable(why));
  }
  void theSoundIsClosedForTheStage_data() { persoscene::sorties(); }
  void theSoundIsClosedForTheStage() { persoscene::sonAutourDeLaScene(dir_.path()); }
};

QTEST_MAIN(TestPersoSceneSansSon)
#include "test_vperso_scene_sanson.moc"
