// The media device on real files of every format, with a sound output (a
// private null sink): open, length, plays to the end and to an end position
// with their notifications, stop, and video frames reaching the video window.
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QWidget>
#include <QtTest>

#include "platform/errors.h"
#include "platform/mediadevice.h"
#include "common/scriptedui.h"
#include "test_mediadevice_files.h"

using namespace ostrivane::platform;
using namespace ostrivane::testing;

using Notify = MediaDevice::NotifyValue;

class TestMediaDevice : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  std::unique_ptr<mediatest::NullSink> sink_;
  bool haveSink_ = false;

  QString path(const char* name) const { return dir_.filePath(name); }

 private slots:
  void initTestCase() {
    QString why;
    if (!mediatest::makeMediaFiles(dir_.path(), why)) QSKIP(qPrintable(why));
    sink_ = std::make_unique<mediatest::NullSink>(dir_.filePath("pulse"));
    haveSink_ = sink_->start();
    // Set before the first use of the media framework, which connects once.
    if (haveSink_) qputenv("PULSE_SERVER", sink_->server().toUtf8());
  }
  void cleanupTestCase() { sink_.reset(); }

  void deviceCounts() {
    if (!haveSink_) QSKIP("no PulseAudio here");
    QVERIFY(MediaDevice::waveOutputCount() >= 1);
    QCOMPARE(MediaDevice::midiOutputCount(), MediaDevice::waveOutputCount());
  }

  void openAndPlayToEnd_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("video");
    for (const auto& f : mediatest::kFiles) QTest::newRow(f.name) << QString(f.name) << f.video;
  }
  void openAndPlayToEnd() {
    QFETCH(QString, name);
    QFETCH(bool, video);
    ScriptedUi ui;
    MediaDevice device;
    QList<Notify> notes;
    device.setNotifyHandler([&](Notify v) { notes.append(v); });
    device.setFileName(path(qPrintable(name)));
    device.open();
    QVERIFY(device.isOpen());
    QCOMPARE(device.mode(), MediaDevice::Mode::Stopped);
    QVERIFY2(qAbs(device.length() - 1000) <= 100, qPrintable(QString::number(device.length())));
    QCOMPARE(device.position(), 0);
    QCOMPARE(device.hasVideo(), video);
    if (video) QCOMPARE(device.displayRect(), QRect(0, 0, 64, 48));

    QElapsedTimer t;
    t.start();
    device.play();
    QCOMPARE(device.mode(), MediaDevice::Mode::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(!notes.isEmpty(), 8000);
    QCOMPARE(notes, QList<Notify>{Notify::Successful});
    QVERIFY2(t.elapsed() >= 700, qPrintable(QString::number(t.elapsed())));  // it really played
    QCOMPARE(device.mode(), MediaDevice::Mode::Stopped);
    QCOMPARE(device.position(), device.length());  // MPEG's overshoot is not shown
    if (video) QVERIFY(device.framesShown() > 0);
    QVERIFY(ui.shown.isEmpty());

    // Played again from the start (automatic rewind), then closed.
    notes.clear();
    device.play();
    QTRY_VERIFY_WITH_TIMEOUT(device.position() > 0 && device.position() < device.length(), 3000);
    device.close();
    QCOMPARE(device.mode(), MediaDevice::Mode::NotReady);
    QCOMPARE(device.length(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(notes, QList<Notify>{Notify::Aborted}, 1000);
  }

  // Start and end positions hold for one play; the play stops at its end.
  void playExcerptAndStop() {
    MediaDevice device;
    QList<Notify> notes;
    device.setNotifyHandler([&](Notify v) { notes.append(v); });
    device.setFileName(path("tone.wav"));
    device.open();
    device.setStartPos(200);
    device.setEndPos(600);
    QElapsedTimer t;
    t.start();
    device.play();
    QTRY_VERIFY_WITH_TIMEOUT(!notes.isEmpty(), 5000);
    QCOMPARE(notes.first(), Notify::Successful);
    QVERIFY2(qAbs(device.position() - 600) <= 60, qPrintable(QString::number(device.position())));
    QVERIFY2(t.elapsed() >= 300, qPrintable(QString::number(t.elapsed())));

    // Stop keeps the position and notifies the cut play as aborted.
    notes.clear();
    device.setPosition(100);
    device.play();
    QTest::qWait(300);
    device.stop();
    QCOMPARE(device.mode(), MediaDevice::Mode::Stopped);
    const qint64 at = device.position();
    QVERIFY2(at > 150 && at < 900, qPrintable(QString::number(at)));
    QTest::qWait(200);
    QCOMPARE(device.position(), at);
    QCOMPARE(notes, QList<Notify>{Notify::Aborted});

    // Switched off, or detached, nothing is notified.
    notes.clear();
    device.setNotify(false);
    device.setStartPos(800);
    device.play();
    QTRY_COMPARE_WITH_TIMEOUT(device.mode(), MediaDevice::Mode::Stopped, 3000);
    QTest::qWait(50);
    QVERIFY(notes.isEmpty());
  }

  // MPEG program streams count their time from their first time stamp; the
  // device still shows positions from 0 and keeps a stopped position.
  void mpegStopAndResume() {
    MediaDevice device;
    QList<Notify> notes;
    device.setNotifyHandler([&](Notify v) { notes.append(v); });
    device.setFileName(path("clip.mpg"));
    device.open();
    QCOMPARE(device.position(), 0);
    device.play();
    QTest::qWait(400);
    device.stop();
    const qint64 at = device.position();
    QVERIFY2(at > 100 && at < 900, qPrintable(QString::number(at)));
    QTRY_COMPARE_WITH_TIMEOUT(notes, QList<Notify>{Notify::Aborted}, 1000);
    QTest::qWait(200);
    QCOMPARE(device.position(), at);
    notes.clear();
    device.play();
    QTRY_VERIFY_WITH_TIMEOUT(!notes.isEmpty(), 5000);
    QCOMPARE(notes.first(), Notify::Successful);
    QCOMPARE(device.position(), device.length());
  }

  void videoInDisplay() {
    QWidget panel;
    panel.resize(200, 150);
    MediaDevice device;
    device.setDisplay(&panel);
    device.setFileName(path("clip.avi"));
    device.open();
    QCOMPARE(device.displayRect(), QRect(0, 0, 64, 48));
    device.setDisplayRect(QRect(2, 2, 196, 146));
    auto* window = panel.findChild<QVideoWidget*>();
    QVERIFY(window);
    QCOMPARE(window->geometry(), QRect(2, 2, 196, 146));
    QVERIFY(!window->isHidden());
    QVideoFrame last;
    connect(device.videoSink(), &QVideoSink::videoFrameChanged, this, [&](const QVideoFrame& f) { last = f; });
    device.play();
    QTRY_VERIFY_WITH_TIMEOUT(last.isValid(), 3000);
    QCOMPARE(last.size(), QSize(64, 48));
    // The test pattern is not one flat colour.
    const QImage picture = last.toImage();
    QVERIFY(!picture.isNull());
    QVERIFY(picture.pixel(2, 2) != picture.pixel(60, 2) || picture.pixel(2, 2) != picture.pixel(2, 40));
    device.close();
    QVERIFY(!panel.findChild<QVideoWidget*>());
  }

  void failures() {
    MediaDevice device;
    device.setFileName(path("missing.wav"));
    QVERIFY_THROWS_EXCEPTION(IoError, device.open());
    QFile junk(path("junk.avi"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4000, '\x5A'));
    junk.close();
    device.setFileName(path("junk.avi"));
    QVERIFY_THROWS_EXCEPTION(IoError, device.open());
    QVERIFY(!device.isOpen());
    QCOMPARE(device.mode(), MediaDevice::Mode::NotReady);
    QVERIFY_THROWS_EXCEPTION(MediaError, device.play());
    device.stop();  // harmless while closed
  }
};

QTEST_MAIN(TestMediaDevice)
#include "test_mediadevice.moc"
