// The video dialog in a virtual X display: the chosen video plays inside the
// dialog's panel, which only the window system draws, so it is looked at on
// screenshots of the display.
#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "common/scriptedui.h"
#include "common/virtualdisplay.h"
#include "elements/vvideo.h"
#include "model/etatediteur.h"
#include "support_elements.h"
#include "support_media.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

VirtualDisplay* ecran = nullptr;

QImage capture(const QString& fichier) {
  QProcess p;
  p.start("import", {"-display", ecran->name(), "-window", "root", fichier});
  if (!p.waitForFinished(20000)) return QImage();
  return QImage(fichier);
}

// The colours seen in a rectangle of the screen, and whether one is a strong colour.
QSet<QRgb> couleurs(const QImage& image, const QRect& r, bool& vive) {
  QSet<QRgb> out;
  vive = false;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      out.insert(c.rgb());
      vive = vive || c.hsvSaturation() > 150;
    }
  return out;
}

}  // namespace

class TestVideoEcran : public QObject {
  Q_OBJECT
  Medias medias_;
  QTemporaryDir dir_;

 private slots:
  void initTestCase() {
    if (!ecran) QSKIP("no virtual display (Xvfb) here");
    if (QStandardPaths::findExecutable("import").isEmpty()) QSKIP("no screenshot tool (import) here");
    medias_.prepare();
  }

  void theVideoPlaysInThePanel() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 2);
    TFormvid f(b.contexte);
    f.move(20, 20);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QRect video(f.Panel->mapToGlobal(QPoint(2, 2)), QSize(117, 109));
    bool vive = false;
    const QImage avant = capture(dir_.filePath("avant.png"));
    QVERIFY(!avant.isNull());
    const int couleursAvant = int(couleurs(avant, video, vive).size());
    QVERIFY(!vive);

    medias_.choisit(ui, f, "clip.avi");
    QCOMPARE(ui.messages(), QStringList());
    f.MediaPlayer1->Lecture->click();
    QTRY_VERIFY_WITH_TIMEOUT(f.Lecteur.framesShown() > 3, 5000);
    QTest::qWait(100);
    const QImage pendant = capture(dir_.filePath("pendant.png"));
    if (const QString photos = qEnvironmentVariable("OSTRIVANE_SHOTS"); !photos.isEmpty())
      pendant.save(QDir(photos).filePath("video-dialogue-lecture.png"));
    QVERIFY2(f.SpinEdit3->value() > 0, "the position counter does not follow the play");
    const int couleursPendant = int(couleurs(pendant, video, vive).size());
    // The test pattern's bars: many strong colours where the panel was plain.
    QVERIFY2(vive && couleursPendant > couleursAvant + 10,
             qPrintable(QString("%1 -> %2").arg(couleursAvant).arg(couleursPendant)));
    f.MediaPlayer1->Arret->click();
  }
};

int main(int argc, char** argv) {
  // The display comes before the application, which connects to it once.
  auto display = std::make_unique<VirtualDisplay>();
  if (!QStandardPaths::findExecutable("Xvfb").isEmpty() && display->start()) {
    ecran = display.get();
    qputenv("DISPLAY", display->name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  QApplication app(argc, argv);
  TestVideoEcran test;
  const int rc = QTest::qExec(&test, argc, argv);
  ecran = nullptr;
  return rc;
}

#include "test_vvideo_xvfb.moc"
