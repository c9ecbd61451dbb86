#include <QtTest>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "browser/animatedpicture.h"
#include "browser/etatnavigateur.h"
#include "browser/mediafiles.h"
#include "browser/slidesettings.h"
#include "browser/slidewindow.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/imagecontrol.h"
#include "common/scriptedui.h"
#include "platform/windowtimer.h"
#include "platform/winfs.h"
#include "support_mediafolder.h"

using namespace ostrivane::platform;
using namespace ostrivane::browser;
using namespace ostrivane::testing;

using namespace browsertest;

class TestSlideShow : public QObject {
  Q_OBJECT
  QTemporaryDir sound_;
  std::unique_ptr<MediaFolder> media_;
  std::unique_ptr<ScriptedUi> ui_;
  EtatNavigateur etat_;
  FileListBox files_;

  void use(const QString& folderName, const QStringList& names) {
    files_.Directory = media_->makeFolder(folderName, names);
    files_.Update();
    QCOMPARE(files_.Items.size(), names.size());
  }
  // Shows the window as the settings window does, and waits for the first slide.
  void start(TForm3& show) {
    show.show();
    QVERIFY(QTest::qWaitFor([&] { return !show.shownIndexes().isEmpty() || !show.isVisible(); }, 10000));
  }
  QString path(const QString& name) const { return winfs::join(files_.Directory, name); }

 private slots:
  void initTestCase() {
    // No sound server: the media device plays to its end notification all the same.
    qputenv("PULSE_SERVER", ("unix:" + sound_.filePath("nobody-here")).toUtf8());
    setDriveTable(DriveTable::fromSetting("C=/"));
    media_ = std::make_unique<MediaFolder>();
    QVERIFY2(media_->ok(), qPrintable(media_->why()));
  }
  void init() {
    ui_ = std::make_unique<ScriptedUi>();  // a 1024 x 768 screen
    etat_ = EtatNavigateur{};
    etat_.DossierNavigateur = media_->programWin();
  }
  void cleanup() { ui_.reset(); }

  void settingsWindow() {
    use("settings", {"photo.jpg"});
    TForm4 f(etat_, files_);
    etat_.CouleurFond = kWhite;
    f.show();
    QCOMPARE(etat_.CouleurFond, kBlack);  // activation
    ui_->colourAnswers = {winRgb(0, 128, 255), std::nullopt};
    f.PaintBox1Click();
    QCOMPARE(etat_.CouleurFond, winRgb(0, 128, 255));
    f.PaintBox1Click();  // cancelled: kept
    QCOMPARE(etat_.CouleurFond, winRgb(0, 128, 255));

    f.takeSettings();
    QCOMPARE(etat_.IntervalleDiapo, -1);
    QVERIFY(!etat_.Boucle && !etat_.PleineTaille && !etat_.AfficheNoms);
    f.RadioButton2->setChecked(true);
    f.Edit1->setText("3");
    f.CheckBox1->setChecked(true);
    f.CheckBox3->setChecked(true);
    f.takeSettings();
    QCOMPARE(etat_.IntervalleDiapo, 3);
    QVERIFY(etat_.Boucle && !etat_.PleineTaille && etat_.AfficheNoms);
    // No number: the show does not start.
    f.Edit1->setText("five");
    QVERIFY_THROWS_EXCEPTION(ConvertError, f.BitBtn1Click(ModalResult::Ok));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  // OK and Cancel both run the show, and the settings window closes with the button's result.
  void okAndCancelBothStartTheShow_data() {
    QTest::addColumn<int>("button");
    QTest::newRow("OK") << int(ModalResult::Ok);
    QTest::newRow("Cancel") << int(ModalResult::Cancel);
  }
  void okAndCancelBothStartTheShow() {
    QFETCH(int, button);
    use("buttons", {"photo.jpg", "wide.bmp"});
    TForm4 f(etat_, files_);
    f.show();
    QList<int> shown;
    QTimer::singleShot(0, [&] {
      QVERIFY(QTest::qWaitFor([&] {
        auto* s = dynamic_cast<TForm3*>(QApplication::activeModalWidget());
        if (!s || s->shownIndexes().isEmpty()) return false;
        shown = s->shownIndexes();
        s->Suivant();
        s->Suivant();  // past the last file: the show ends
        return true;
      }, 10000));
    });
    f.BitBtn1Click(button);
    QCOMPARE(shown, QList<int>{0});
    QCOMPARE(f.result(), button);
    QVERIFY(!f.isVisible());
  }

  void clickOrderWithAndWithoutLoop() {
    use("order", {"anim.gif", "photo.jpg", "wide.bmp"});
    {
      TForm3 show(etat_, files_);
      start(show);
      QWidget* canvas = show.childAt(5, 5);  // a click on the window
      QVERIFY(canvas);
      QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(2, 2));
      show.Suivant();
      QCOMPARE(show.shownIndexes(), (QList<int>{0, 1, 2}));
      QVERIFY(show.isVisible());
      QVERIFY(!show.Timer1->enabled());  // on a click only
      show.Suivant();
      QVERIFY(!show.isVisible());  // after the last file without loop
    }
    etat_.Boucle = true;
    {
      TForm3 show(etat_, files_);
      start(show);
      for (int i = 0; i < 4; ++i) show.Suivant();
      QCOMPARE(show.shownIndexes(), (QList<int>{0, 1, 2, 0, 1}));
      QVERIFY(show.isVisible());
    }
  }

  // Timed pictures: one tick of the window timer per slide with an interval of 0 s.
  void timedShowCountedInTicks() {
    use("timed", {"icon.ico", "photo.jpg", "scene.wmf"});
    etat_.IntervalleDiapo = 0;
    TForm3 show(etat_, files_);
    start(show);
    QVERIFY(show.Timer1->enabled());
    QCOMPARE(show.Timer1->interval(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!show.isVisible(), 5000);
    QCOMPARE(show.shownIndexes(), (QList<int>{0, 1, 2}));
    QCOMPARE(show.Timer1->ticks(), 3);  // the third one ends the show

    etat_.IntervalleDiapo = 5;
    TForm3 slow(etat_, files_);
    start(slow);
    QVERIFY(slow.Timer1->enabled());
    QCOMPARE(slow.Timer1->interval(), 5000);
    QCOMPARE(slow.Timer1->ticks(), 0);
    slow.Timer1Timer();  // the tick after five seconds
    QCOMPARE(slow.shownIndexes(), (QList<int>{0, 1}));
  }

  // A video in a timed show: the timer waits for the end of the video, then the full interval.
  void timedVideoWaitsForItsEnd() {
    use("video", {"clip.mov"});
    etat_.IntervalleDiapo = 0;
    TForm3 show(etat_, files_);
    QElapsedTimer clock;
    clock.start();
    start(show);
    QVERIFY(show.isVisible());
    QVERIFY(!show.Timer1->enabled());
    QVERIFY(show.Panel1->isVisible());
    QVERIFY(!show.Image1->isVisible());
    QCOMPARE(show.Panel1->size(), QSize(64, 48));
    QCOMPARE(show.Panel1->pos(), QPoint((1024 - 64) / 2, (768 - 48) / 2));
    QCOMPARE(show.MediaPlayer1.mode(), MediaDevice::Mode::Playing);
    QTRY_VERIFY_WITH_TIMEOUT(!show.isVisible(), 10000);
    QVERIFY2(clock.elapsed() >= 700, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(show.Timer1->ticks(), 1);
  }

  void soundShowsThePlayerButtons() {
    use("sound", {"tone.wav"});
    TForm3 show(etat_, files_);
    start(show);
    QVERIFY(show.MediaPlayerButtons->isVisible());
    QCOMPARE(show.MediaPlayerButtons->pos(), QPoint(1, 1));
    QVERIFY(!show.Image1->isVisible() && !show.Panel1->isVisible());
    QCOMPARE(show.MediaPlayer1.mode(), MediaDevice::Mode::Playing);
    QTest::keyClick(&show, Qt::Key_Escape);  // Esc ends the show and the sound
    QVERIFY(!show.isVisible());
    QVERIFY(!show.MediaPlayer1.isOpen());
  }

  void mp3ShowsTheSoundPlaceholder() {
    use("mp3", {"photo.jpg", "tone.mp3"});
    TForm3 show(etat_, files_);
    start(show);
    show.Suivant();
    QCOMPARE(show.shownIndexes(), (QList<int>{0, 1}));
    QVERIFY(show.Image1->isVisible());
    QCOMPARE(show.Image1->geometry(), QRect((1024 - 64) / 2, (768 - 64) / 2, 64, 64));
    QImage son(media_->programHost() + "/son.bmp");
    QCOMPARE(show.Image1->picture(), son.convertToFormat(QImage::Format_RGB32));
    QVERIFY(!show.MediaPlayer1.isOpen());
  }

  void unreadableFilesAreSkippedWithTheirMessage() {
    QFile bad(media_->host() + "/bad.avi");
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write(QByteArray(4000, 'x'));
    bad.close();
    use("unreadable", {"broken.jpg", "gone.bmp", "bad.avi", "photo.jpg"});
    TForm3 show(etat_, files_);
    start(show);
    QCOMPARE(show.shownIndexes(), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(ui_->messages().size(), 3);
    QCOMPARE(files_.Items, (QStringList{"bad.avi", "broken.jpg", "gone.bmp", "photo.jpg"}));
    QVERIFY2(ui_->messages()[0].contains(path("bad.avi")), qPrintable(ui_->messages()[0]));
    QCOMPARE(ui_->messages()[1], "Can not read the file " + path("broken.jpg"));
    QCOMPARE(ui_->messages()[2], "Can not read the file " + path("gone.bmp"));
    QCOMPARE(ui_->beeps, 3);
    QVERIFY(show.Image1->isVisible());
    QCOMPARE(show.Image1->size(), QSize(640, 480));
  }

  void aLoopOfUnreadableFilesEnds() {
    use("allbad", {"broken.jpg", "gone.bmp"});
    etat_.Boucle = true;
    TForm3 show(etat_, files_);
    start(show);
    QTRY_VERIFY(!show.isVisible());
    QCOMPARE(ui_->messages().size(), 2);
  }

  void sizesAndPlaces() {
    QVERIFY(writePicture(media_->host() + "/big.jpg", {4000, 3000}, kPhoto, "jpg"));
    QVERIFY(writePicture(media_->host() + "/portrait.bmp", {1000, 2000}, kTall, "bmp"));
    use("sizes", {"big.jpg", "portrait.bmp"});
    etat_.AfficheNoms = true;
    {
      TForm3 show(etat_, files_);
      start(show);
      QCOMPARE(show.areaSize(), QSize(1024, 768));
      QCOMPARE(show.Image1->geometry(), QRect(0, 0, 1024, 768));
      QVERIFY(allOf(show.Image1->picture(), QRect(0, 0, 1024, 768), kPhoto, 12));
      QCOMPARE(show.Label1->text(), path("big.jpg"));
      QVERIFY(show.Label1->isVisible());
      QCOMPARE(show.Label1->y(), 768 - 20);
      QCOMPARE(show.windowTitle(), path("big.jpg"));
      show.Suivant();
      // A portrait taller than the window: the height decides.
      QCOMPARE(show.Image1->geometry(), QRect((1024 - 384) / 2, 0, 384, 768));
      QVERIFY(!show.horzScrollBarVisible() && !show.vertScrollBarVisible());
    }
    etat_.PleineTaille = true;
    {
      TForm3 show(etat_, files_);
      start(show);
      QCOMPARE(show.Image1->geometry(), QRect(0, 0, 4000, 3000));
      QVERIFY(show.horzScrollBarVisible() && show.vertScrollBarVisible());
      QVERIFY(!show.Label1->isVisible());
      QCOMPARE(show.geometry().size(), QSize(1024, 768));
    }
  }

  void fullSizeCentresASmallPicture() {
    use("small", {"wide.bmp"});
    etat_.PleineTaille = true;
    TForm3 show(etat_, files_);
    start(show);
    QCOMPARE(show.windowTitle(), QString("Slide Show"));
    // (1024 - 1000) div 2, (768 - 100 - 20) div 2
    QCOMPARE(show.Image1->geometry(), QRect(12, 324, 1000, 100));
    QVERIFY(!show.horzScrollBarVisible() && !show.vertScrollBarVisible());
  }

  void animatedGifPlaysInALoop() {
    use("gif", {"anim.gif"});
    TForm3 show(etat_, files_);
    start(show);
    QVERIFY(show.gifimage1->isVisible());
    QVERIFY(!show.Image1->isVisible());
    QCOMPARE(show.gifimage1->frameCount(), 3);
    QCOMPARE(show.gifimage1->geometry(), QRect((1024 - 40) / 2, (768 - 30) / 2, 40, 30));
    QVERIFY(show.gifimage1->stretch());
    // Three frames of 100 ms go round.
    QTRY_VERIFY_WITH_TIMEOUT(show.gifimage1->currentFrame() == 2, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(show.gifimage1->currentFrame() == 0, 3000);
  }

  void theShowStartsOncePerRequest() {
    use("once", {"photo.jpg", "wide.bmp"});
    TForm3 show(etat_, files_);
    start(show);
    show.Suivant();
    // The window losing and getting back the focus, or being shown again, does not restart it.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&show, &activate);
    show.hide();
    show.show();
    QTest::qWait(20);
    QCOMPARE(show.shownIndexes(), (QList<int>{0, 1}));
  }

  void backgroundColour() {
    use("colour", {"icon.ico"});
    etat_.CouleurFond = winRgb(10, 20, 30);
    TForm3 show(etat_, files_);
    start(show);
    const QImage grab = show.grab().toImage();
    QCOMPARE(grab.pixelColor(5, 5), QColor(10, 20, 30));
  }
};

QTEST_MAIN(TestSlideShow)
#include "test_slideshow.moc"
