// The media device on a machine without a sound server: no wave or MIDI
// output is counted, yet every format opens with its length and plays to
// its end notification.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/errors.h"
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

  // The framework's MIDI parser trusts a track's length: a standard MIDI
  // file whose chunk does not fit in it is refused before it is handed over,
  // whatever its name says.
  void damagedMidiIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray whole = mediatest::smallMidi();
    QByteArray huge = whole;
    huge.replace(18, 4, QByteArray("\x7F\xFF\xFF\xF0", 4));  // the track's length
    QByteArray header = whole;
    header.replace(4, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    QTest::newRow("track of a huge length") << "huge.mid" << huge;
    QTest::newRow("header of a huge length") << "header.mid" << header;
    QTest::newRow("last track cut short") << "cut.mid" << whole.left(whole.size() - 3);
    QTest::newRow("named as a wave") << "huge.wav" << huge;
  }
  void damagedMidiIsRefused() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFile f(dir_.filePath(name));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    MediaDevice device;
    device.setFileName(dir_.filePath(name));
    try {
      device.open();
      QFAIL("opened");
    } catch (const IoError& e) {
      QVERIFY2(e.message().contains("damaged"), qPrintable(e.message()));
    }
    QVERIFY(!device.isOpen());
  }
};

QTEST_MAIN(TestMediaDeviceNoSound)
#include "test_mediadevice_nosound.moc"
