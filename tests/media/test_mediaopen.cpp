// Opening an element's sound or video: the special names, the lookup's
// messages, which files get the display, and the player's variants.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "media/mediaopen.h"
#include "model/langue.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/mediadevice.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::testing;

namespace {

TableLangue langue() {
  QStringList lines;
  for (int i = 0; i <= 130; ++i) lines << QString::number(i) + ",";
  auto set = [&](int n, const QString& t) { lines[n] = QString::number(n) + "," + t; };
  set(41, "Insert the presentation's disc.");
  set(43, "The file");
  set(44, "is missing.");
  set(45, "cannot be opened.");
  set(122, "(video off)");
  set(123, "(row off)");
  set(124, "(sound off)");
  TableLangue t;
  t.setLines(lines);
  return t;
}

// A quarter of a second of silence, 8 kHz mono.
QByteArray smallWave() {
  const quint32 samples = 2000;
  QByteArray data;
  QDataStream out(&data, QIODevice::WriteOnly);
  out.setByteOrder(QDataStream::LittleEndian);
  out.writeRawData("RIFF", 4);
  out << quint32(36 + samples * 2);
  out.writeRawData("WAVEfmt ", 8);
  out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
  out.writeRawData("data", 4);
  out << quint32(samples * 2);
  for (quint32 i = 0; i < samples; ++i) out << qint16(0);
  return data;
}

}  // namespace

class TestMediaOpen : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  TableLangue langue_ = langue();

  void put(const QString& relative, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(dir_.filePath(relative)).path());
    QFile f(dir_.filePath(relative));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

 private slots:
  void initTestCase() {
    qputenv("PULSE_SERVER", ("unix:" + dir_.filePath("no-server")).toUtf8());
    setDriveTable(DriveTable::fromSetting("C=" + dir_.path()));
    winfs::setCurrentDrive("C:");
    put("sons/bip.wav", smallWave());
    put("sons/broken.mp3", QByteArray(3000, '\x11'));
    put("films/broken.mpg", QByteArray(3000, '\x22'));
  }

  void editor() {
    ScriptedUi ui;
    Lecteurs drives{"C:", "", "C:", "", "", ""};
    MediaDevice device;
    QWidget panel;
    QVERIFY(AfficheMedia(drives, langue_, "(sound off)", device, "t1", "t2", &panel));
    QVERIFY(AfficheMedia(drives, langue_, "(row off)", device, "t1", "t2", &panel));
    QVERIFY(!device.isOpen());

    QVERIFY(AfficheMedia(drives, langue_, "\\SONS\\Bip.WAV", device, "t1", "t2", &panel));
    QVERIFY(device.isOpen());
    QVERIFY(qAbs(device.length() - 250) <= 30);
    QCOMPARE(device.display(), nullptr);  // WAV and MID get no display
    QVERIFY(ui.shown.isEmpty());

    // An MP3 gets the display in the editor; one that cannot be played is not opened.
    QVERIFY(!AfficheMedia(drives, langue_, "\\sons\\broken.mp3", device, "t1", "t2", &panel));
    QCOMPARE(device.display(), &panel);
    QVERIFY(!device.isOpen());
    QVERIFY(!AfficheMedia(drives, langue_, "\\sons\\none.wav", device, "t1", "t2", &panel));
    QCOMPARE(ui.messages(), QStringList({"t2 The file C:\\sons\\broken.mp3 cannot be opened.",
                                         "t1 The file \\sons\\none.wav is missing."}));
    QVERIFY_THROWS_EXCEPTION(IoError, OuvreMedia(device, "C:\\sons\\broken.mp3", &panel));
  }

  void player() {
    ScriptedUi ui;
    Lecteurs drives{"C:", "", "C:", "", "", ""};
    MediaDevice device;
    QWidget panel;
    QVERIFY(playerside::AfficheMedia(drives, langue_, "(video off)", device, "j1", "j2", &panel));
    QVERIFY(playerside::AfficheMedia(drives, langue_, "(row off)", device, "j1", "j2", &panel));
    // Text 124 is the editor's stop-sound name; the player takes it as a file name.
    QVERIFY(!playerside::AfficheMedia(drives, langue_, "(sound off)", device, "j1", "j2", &panel));
    ui.clear();
    drives.LecteurCourant = "C:";  // the failed lookup left it on the empty fourth slot

    bool mpeg = true;
    QVERIFY(playerside::AfficheMedia(drives, langue_, "\\sons\\bip.wav", device, "j1", "j2", &panel, &mpeg));
    QVERIFY(device.isOpen());
    QVERIFY(!mpeg);

    // MP3 plays without display in the player.
    QVERIFY(!playerside::MediaKind(device, "C:\\sons\\broken.mp3", &panel, &mpeg));
    QCOMPARE(device.display(), nullptr);
    QVERIFY(!playerside::MediaKind(device, "C:\\films\\broken.mpg", &panel, &mpeg));
    QCOMPARE(device.display(), &panel);
    QVERIFY(mpeg);
    QVERIFY(!device.isOpen());

    QVERIFY(!playerside::AfficheMedia(drives, langue_, "\\films\\broken.mpg", device, "j1", "j2", &panel));
    QVERIFY(!playerside::AfficheMedia(drives, langue_, "\\films\\none.avi", device, "j1", "j2", &panel));
    QCOMPARE(ui.messages(), QStringList({"j2The file C:\\films\\broken.mpg cannot be opened.",
                                         "Insert the presentation's disc.",
                                         "j1The file \\films\\none.avi is missing."}));
  }

  void minimumMaximum() {
    QCOMPARE(playerside::Minimum(3, -2), -2);
    QCOMPARE(playerside::Maximum(3, -2), 3);
  }
};

QTEST_MAIN(TestMediaOpen)
#include "test_mediaopen.moc"
