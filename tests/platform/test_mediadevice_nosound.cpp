// The media device on a machine without a sound server: no wave or MIDI
// output is counted, yet every format opens with its length and plays to
// its end notification.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/mediadevice.h"
#include "test_mediadevice_files.h"

using namespace ostrivane::platform;

using Notify = MediaDevice::NotifyValue;

class TestMediaDeviceNoSound : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;

 private slots:
  void initTestCase() {
    // A server address that nothing answers: as good as no sound server at all.
    qputenv("PULSE_SERVER", ("unix:" + dir_.filePath("nobody-here")).toUtf8());
    QString why;
    if (!mediatest::makeMediaFiles(dir_.path(), why)) QSKIP(qPrintable(why));
  }

  void noDevices() {
    QCOMPARE(MediaDevice::waveOutputCount(), 0);
    QCOMPARE(MediaDevice::midiOutputCount(), 0);
  }

  void opensAndPlays_data() {
    QTest::addColumn<QString>("name");
    for (const auto& f : mediatest::kFiles) QTest::newRow(f.name) << QString(f.name);
  }
  void opensAndPlays() {
    QFETCH(QString, name);
    MediaDevice device;
    QList<Notify> notes;
    device.setNotifyHandler([&](Notify v) { notes.append(v); });
    device.setFileName(dir_.filePath(name));
    device.open();
    QVERIFY2(qAbs(device.length() - 1000) <= 100, qPrintable(QString::number(device.length())));
    QElapsedTimer t;
    t.start();
    device.play();
    QTRY_VERIFY_WITH_TIMEOUT(!notes.isEmpty(), 8000);
    QCOMPARE(notes.first(), Notify::Successful);
    QVERIFY2(t.elapsed() >= 700, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(device.position(), device.length());
  }
};

QTEST_MAIN(TestMediaDeviceNoSound)
#include "test_mediadevice_nosound.moc"
