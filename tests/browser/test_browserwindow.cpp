#include <QtTest>

#include <QComboBox>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

#include "browser/answerfile.h"
#include "browser/fitting.h"
#include "browser/folderlist.h"
#include "browser/lecteurpret.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "common/recordinglauncher.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"
#include "support_browser.h"
#include "support_mediafolder.h"

using namespace ostrivane::platform;
using namespace ostrivane::browser;
using namespace ostrivane::testing;

using namespace browsertest;

namespace {

QString answerText(const QString& programHost) {
  QFile f(programHost + "/repbiblio.txt");
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("<none>");
  return QString::fromLatin1(f.readAll());
}

int indexOf(const Browser& b, const QString& caption) { return int(b.captions().indexOf(caption)); }

void makeExecutable(const QString& path) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write("#!/bin/sh\n");
  f.close();
  f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

}  // namespace

class TestBrowserWindow : public QObject {
  Q_OBJECT
  std::unique_ptr<MediaFolder> media_;

 private slots:
  void initTestCase() {
    setDriveTable(DriveTable::fromSetting("C=/"));
    media_ = std::make_unique<MediaFolder>();
    QVERIFY2(media_->ok(), qPrintable(media_->why()));
  }
  void cleanup() { QFile::remove(media_->programHost() + "/repbiblio.txt"); }

  void fitsPicturesIntoTheBox_data() {
    QTest::addColumn<QSize>("natural");
    QTest::addColumn<QSize>("maximum");
    QTest::addColumn<QSize>("fitted");
    QTest::newRow("landscape") << QSize(640, 480) << QSize(64, 64) << QSize(64, 48);
    QTest::newRow("portrait") << QSize(480, 640) << QSize(64, 64) << QSize(48, 64);
    QTest::newRow("small icon is never enlarged") << QSize(32, 32) << QSize(64, 64) << QSize(32, 32);
    QTest::newRow("exactly the box") << QSize(64, 64) << QSize(64, 64) << QSize(64, 64);
    QTest::newRow("panorama cut step by step") << QSize(1000, 100) << QSize(200, 10) << QSize(97, 10);
    QTest::newRow("photo on a 1024 screen") << QSize(4000, 3000) << QSize(1024, 768) << QSize(1024, 768);
    QTest::newRow("half rounds to even") << QSize(128, 5) << QSize(64, 64) << QSize(64, 2);
    // Cut by 1 %, 2 %, ... of the current height: the result is smaller than the box allows.
    QTest::newRow("tall and narrow box") << QSize(300, 400) << QSize(30, 200) << QSize(26, 35);
  }
  void fitsPicturesIntoTheBox() {
    QFETCH(QSize, natural);
    QFETCH(QSize, maximum);
    QFETCH(QSize, fitted);
    QCOMPARE(fittedSize(natural, maximum), fitted);
  }

  // Every kind of file gets its tile: pictures shrunk and centred on white,
  // videos and sounds their placeholder, unreadable files a blank tile and a beep.
  void thumbnailsOfEveryKind_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("content");  // where the picture lies on the 64 x 64 tile
    QTest::addColumn<QColor>("colour");
    QTest::newRow("jpeg 640x480") << "photo.jpg" << QRect(0, 8, 64, 48) << kPhoto;
    QTest::newRow("jpeg portrait") << "tall.jpg" << QRect(8, 0, 48, 64) << kTall;
    QTest::newRow("bmp panorama") << "wide.bmp" << QRect(0, 29, 64, 6) << kWide;
    QTest::newRow("icon 32x32") << "icon.ico" << QRect(16, 16, 32, 32) << kIcon;
    QTest::newRow("metafile") << "scene.wmf" << QRect(0, 16, 64, 32) << kWmf;
    QTest::newRow("gif first frame") << "anim.gif" << QRect(12, 17, 40, 30) << kGif;
    QTest::newRow("undecodable") << "broken.jpg" << QRect() << QColor(Qt::white);
    QTest::newRow("unreadable") << "gone.bmp" << QRect() << QColor(Qt::white);
  }
  void thumbnailsOfEveryKind() {
    QFETCH(QString, file);
    QFETCH(QRect, content);
    QFETCH(QColor, colour);
    ScriptedUi scripted;
    Browser b(media_->programWin(), true, media_->win());
    QVERIFY(b.showAndBuild());
    const int i = indexOf(b, file);
    QVERIFY(i >= 0);
    const QImage tile = b.form->ImageList1.image(i);
    QCOMPARE(tile.size(), QSize(64, 64));
    if (!content.isEmpty()) QVERIFY2(allOf(tile, content, colour, 12), qPrintable(file));
    // Everything around the picture is white.
    const QRect whole(0, 0, 64, 64);
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        if (!content.contains(x, y) && !content.adjusted(-1, -1, 1, 1).contains(x, y))
          QVERIFY2(tile.pixelColor(x, y) == QColor(Qt::white), qPrintable(QString("%1 at %2,%3").arg(file).arg(x).arg(y)));
    Q_UNUSED(whole);
  }

  void captionsPlaceholdersAndBeeps() {
    ScriptedUi scripted;
    Browser b(media_->programWin(), true, media_->win());
    QVERIFY(b.showAndBuild());
    QCOMPARE(b.captions(), media_->listed());  // the mask leaves notes.txt and vector.emf out
    QCOMPARE(b.form->ImageList1.count(), int(media_->listed().size()));
    QImage video(media_->programHost() + "/video.bmp");
    QImage sound(media_->programHost() + "/son.bmp");
    video = video.convertToFormat(QImage::Format_RGB32);
    sound = sound.convertToFormat(QImage::Format_RGB32);
    for (const char* name : {"clip.avi", "clip.mov", "clip.mpg"})
      QCOMPARE(b.form->ImageList1.image(indexOf(b, name)).convertToFormat(QImage::Format_RGB32), video);
    for (const char* name : {"tone.wav", "tone.mp3", "tune.mid"})
      QCOMPARE(b.form->ImageList1.image(indexOf(b, name)).convertToFormat(QImage::Format_RGB32), sound);
    QCOMPARE(scripted.beeps, 2);  // broken.jpg and gone.bmp
    QVERIFY(scripted.messages().isEmpty());
    QVERIFY(b.form->BitBtn3->isEnabled() || b.etat.picker);
    // The first file has the focus and is not selected; the loading window is gone.
    QCOMPARE(b.form->ListView1->currentRow(), 0);
    QVERIFY(b.form->ListView1->selectedItems().isEmpty());
    QVERIFY(!b.loading->isVisible());
    QVERIFY(!b.loading->ProgressBar1->isVisible());
  }

  void sizeBoxesTakeEffectAtTheNextBuild() {
    ScriptedUi scripted;
    const QString folder = media_->makeFolder("sizes", {"photo.jpg"});
    Browser b(media_->programWin(), true, folder);
    QVERIFY(b.showAndBuild());
    b.form->SpinEdit1->setValue(32);
    b.form->SpinEdit2->setValue(20);
    QCOMPARE(b.form->ImageList1.image(0).size(), QSize(64, 64));
    b.form->Button1Click();
    const QImage tile = b.form->ImageList1.image(0);
    QCOMPARE(tile.size(), QSize(32, 20));
    // 640 x 480 into 32 x 20: the height decides, 27 x 20 (26.67 rounded).
    QVERIFY(allOf(tile, QRect(2, 0, 27, 20), kPhoto, 12));
    QVERIFY(allOf(tile, QRect(0, 0, 2, 20), Qt::white));
  }

  void emptyFolder() {
    ScriptedUi scripted;
    const QString empty = media_->makeFolder("empty");
    Browser b(media_->programWin(), false, QString());
    QVERIFY(b.showAndBuild());
    b.form->DirectoryListBox1->setDirectory(empty);
    QCOMPARE(b.form->ListView1->count(), 0);
    QVERIFY(!b.form->BitBtn3->isEnabled());
    QVERIFY(!b.loading->isVisible());
    QVERIFY(scripted.messages().isEmpty());
    RecordingLauncher rec;
    b.form->BitBtn2Click();
    QVERIFY(rec.started.isEmpty());
  }

  void startFolders() {
    QTemporaryDir d;
    QDir(d.path()).mkpath("biblio");
    writePicture(d.path() + "/biblio/a.bmp", {10, 10}, Qt::red, "bmp");
    setDriveTable(DriveTable::fromSetting("C=/;D=" + d.path()));
    {
      Browser b(media_->programWin());
      QCOMPARE(b.form->DirectoryListBox1->directory().toUpper(), QString("D:\\BIBLIO"));
      QVERIFY(!b.form->OK->isVisibleTo(b.form.get()));
      QVERIFY(b.form->BitBtn3->isVisibleTo(b.form.get()));
      // "Zoom" takes the place of the hidden OK.
      QCOMPARE(b.form->BitBtn2->text(), QString("Zoom"));
      QCOMPARE(b.form->BitBtn2->geometry().topLeft(), b.form->OK->geometry().topLeft());
      QCOMPARE(b.form->BitBtn2->width(), b.form->OK->width());
    }
    QDir(d.path() + "/biblio").removeRecursively();
    {
      Browser b(media_->programWin());
      QCOMPARE(b.form->DirectoryListBox1->directory(), media_->programWin());
    }
    setDriveTable(DriveTable::fromSetting("C=/"));
    {
      Browser b(media_->programWin(), true, media_->win());
      QCOMPARE(b.form->DirectoryListBox1->directory(), media_->win());
      QVERIFY(b.form->OK->isVisibleTo(b.form.get()));
      QVERIFY(!b.form->BitBtn3->isVisibleTo(b.form.get()));
    }
    {
      Browser b(media_->programWin(), true, media_->win() + "\\no such folder");
      QCOMPARE(b.form->DirectoryListBox1->directory(), media_->programWin());
    }
  }

  void pickerAnswers() {
    ScriptedUi scripted;
    {
      // OK without a selection does nothing; with one it answers the full path and closes.
      Browser b(media_->programWin(), true, media_->win());
      QVERIFY(b.showAndBuild());
      b.form->OKClick();
      QVERIFY(b.form->isVisible());
      QCOMPARE(answerText(media_->programHost()), QString("<none>"));
      const int i = indexOf(b, "photo.jpg");
      b.form->ListView1->setCurrentRow(i);
      QVERIFY(!b.form->ListView1->selectedItems().isEmpty());
      b.form->OKClick();
      QVERIFY(!b.form->isVisible());
      QCOMPARE(answerText(media_->programHost()), winfs::join(media_->win(), "photo.jpg") + "\r\n");
      // A second close leaves the answer as it is.
      b.form->show();
      b.form->close();
      QCOMPARE(answerText(media_->programHost()), winfs::join(media_->win(), "photo.jpg") + "\r\n");
    }
    QFile::remove(media_->programHost() + "/repbiblio.txt");
    {
      Browser b(media_->programWin(), true, media_->win());
      QVERIFY(b.showAndBuild());
      b.form->BitBtn1Click();
      QCOMPARE(answerText(media_->programHost()), QString("$\r\n"));
    }
    QFile::remove(media_->programHost() + "/repbiblio.txt");
    {
      // Esc closes too; the browser mode answers nothing.
      Browser b(media_->programWin());
      QVERIFY(b.showAndBuild());
      QTest::keyClick(b.form.get(), Qt::Key_Escape);
      QVERIFY(!b.form->isVisible());
      QCOMPARE(answerText(media_->programHost()), QString("<none>"));
    }
    QFile::remove(media_->programHost() + "/repbiblio.txt");
    {
      // A drive's root: one backslash between the folder and the name.
      setDriveTable(DriveTable::fromSetting("C=/;M=" + media_->host()));
      Browser b(media_->programWin(), true, "m:\\");
      QVERIFY(b.showAndBuild());
      b.form->ListView1->setCurrentRow(indexOf(b, "icon.ico"));
      b.form->OKClick();
      QCOMPARE(answerText(media_->programHost()), QString("M:\\icon.ico\r\n"));
      setDriveTable(DriveTable::fromSetting("C=/"));
    }
    // No temporary file is left beside the answer.
    const QStringList left = QDir(media_->programHost()).entryList(QDir::Files);
    QCOMPARE(left, (QStringList{"repbiblio.txt", "son.bmp", "video.bmp"}));
  }

  void zoomStartsOurViewerWithTheFile() {
    ScriptedUi scripted;
    makeExecutable(media_->programHost() + "/preview2");
    makeExecutable(media_->host() + "/preview2.exe");  // a viewer in the browsed folder is never used
    Browser b(media_->programWin(), true, media_->win());
    QVERIFY(b.showAndBuild());
    RecordingLauncher rec;
    b.form->ListView1->setCurrentRow(indexOf(b, "tall.jpg"));
    b.form->BitBtn2Click();
    QListWidgetItem* item = b.form->ListView1->currentItem();
    QTest::mouseDClick(b.form->ListView1->viewport(), Qt::LeftButton, {},
                       b.form->ListView1->visualItemRect(item).center());
    QCOMPARE(rec.started.size(), 2);
    QCOMPARE(rec.started[1].arguments, rec.started[0].arguments);
    QCOMPARE(rec.started[0].program, QFileInfo(media_->programHost() + "/preview2").absoluteFilePath());
    QCOMPARE(rec.started[0].arguments, QStringList{QFileInfo(media_->host() + "/tall.jpg").absoluteFilePath()});
    QCOMPARE(rec.started[0].workingFolder, media_->host());
    // Nothing has the focus: nothing starts.
    b.form->ListView1->setCurrentItem(nullptr);
    b.form->ListView1DblClick();
    QCOMPARE(rec.started.size(), 2);
    QFile::remove(media_->programHost() + "/preview2");
    QFile::remove(media_->host() + "/preview2.exe");
  }

  void driveReadiness() {
    QTemporaryDir d;
    setDriveTable(DriveTable::fromSetting("C=/;D=" + d.path() + "/cd;E=" + d.path() + "/disk"));
    QDir(d.path()).mkpath("disk/pictures");
    writePicture(d.path() + "/disk/pictures/a.bmp", {10, 10}, Qt::red, "bmp");
    QVERIFY(LecteurPret('c'));
    QVERIFY(LecteurPret('E'));
    QVERIFY(!LecteurPret('D'));  // its folder is missing: no disc
    QVERIFY(!LecteurPret('Q'));  // no such drive
    try {
      LecteurPret('1');
      QFAIL("no error");
    } catch (const AppError& e) {
      QCOMPARE(e.message(), QString("Drive enabled"));
    }

    ScriptedUi scripted;
    Browser b(media_->programWin());
    QVERIFY(b.showAndBuild());
    QComboBox* box = b.form->DriveComboBox1;
    QCOMPARE(box->currentData().toString(), QString("C"));
    // A drive without its disc: the message, and back to the browser's own folder.
    box->setCurrentIndex(box->findData("D"));
    b.form->DriveComboBox1Change();
    QCOMPARE(scripted.messages(), QStringList{"Please insert your disk inside the drive D"});
    QCOMPARE(b.form->DirectoryListBox1->directory(), media_->programWin());
    QCOMPARE(box->currentData().toString(), QString("C"));
    QCOMPARE(b.form->ListView1->count(), 2);  // the program folder's two placeholders, rebuilt
    // A ready drive: the folder list goes there and the view stays empty.
    scripted.clear();
    box->setCurrentIndex(box->findData("E"));
    b.form->DriveComboBox1Change();
    QVERIFY(scripted.messages().isEmpty());
    QCOMPARE(b.form->DirectoryListBox1->directory(), QString("E:\\"));
    QCOMPARE(b.form->ListView1->count(), 0);
    // A folder whose drive went away: the build says so and goes on.
    b.form->DirectoryListBox1->setDirectory("E:\\pictures");
    QCOMPARE(b.form->ListView1->count(), 1);
    QDir(d.path() + "/disk").removeRecursively();
    scripted.clear();
    b.form->Button1Click();
    QCOMPARE(scripted.messages(), QStringList{"Please insert the CD-ROM inside the drive!"});
    QCOMPARE(b.form->ListView1->count(), 0);
    // Leaving the drive box on a drive that is not ready.
    scripted.clear();
    b.form->DriveComboBox1Exit();
    QCOMPARE(scripted.messages(), QStringList{"Please insert your disk inside the drive E"});
    QCOMPARE(b.form->DirectoryListBox1->directory(), media_->programWin());
    setDriveTable(DriveTable::fromSetting("C=/"));
  }

  void cancelStopsTheBuild() {
    ScriptedUi scripted;
    Browser b(media_->programWin(), true, media_->win());
    QVERIFY(b.showAndBuild());
    // "Cancel" pressed while the third file is made.
    int progress = 0, shownSoFar = -1;
    QObject::connect(b.loading->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
      progress = v;
      if (v == 3) {
        shownSoFar = b.form->ListView1->count();  // the first thumbnails are there while the rest come
        QMetaObject::invokeMethod(b.loading->Button1, "click", Qt::QueuedConnection);
      }
    });
    b.form->Button1Click();
    QCOMPARE(b.form->ListView1->count(), 3);
    QVERIFY(!b.loading->isVisible());
    QVERIFY(!b.loading->ProgressBar1->isHidden());  // left as it was
    QVERIFY(b.etat.AnnuleChargement);
    QCOMPARE(progress, 3);
    QCOMPARE(shownSoFar, 2);
  }

  void aNewBuildReplacesOneInProgress() {
    ScriptedUi scripted;
    Browser b(media_->programWin(), true, media_->win());
    QVERIFY(b.showAndBuild());
    const int before = b.form->buildsDone();
    bool once = false;
    QObject::connect(b.loading->ProgressBar1, &QProgressBar::valueChanged, [&](int v) {
      if (v == 2 && !once) {
        once = true;
        QMetaObject::invokeMethod(b.form->Button1, "click", Qt::QueuedConnection);
      }
    });
    b.form->Button1Click();
    QVERIFY(once);
    QCOMPARE(b.captions(), media_->listed());  // each file once, not the two builds mixed
    QCOMPARE(b.form->ImageList1.count(), int(media_->listed().size()));
    QCOMPARE(b.form->buildsDone(), before + 1);
  }

  void missingPlaceholderStopsTheBuild() {
    ScriptedUi scripted;
    QTemporaryDir program;
    QVERIFY(copyPlaceholders(program.path(), {"video.bmp"}));
    Browser b(winfs::fromHost(program.path()), true, media_->win());
    QVERIFY(b.showAndBuild());
    // The files up to the first sound (tone.mp3) get tiles, then the build stops.
    const int firstSound = int(media_->listed().indexOf("tone.mp3"));
    QCOMPARE(b.form->ListView1->count(), firstSound + 1);
    QCOMPARE(b.form->ImageList1.image(firstSound).pixelColor(32, 32), QColor(Qt::white));
  }

  void resizeFollowsTheWindow() {
    Browser b(media_->programWin());
    b.form->show();
    b.form->resize(700, 500);
    TForm1& f = *b.form;
    QCOMPARE(f.ListView1->width(), 700 - f.ListView1->x() - 20);
    QCOMPARE(f.ListView1->height(), 500 - 125);
    QCOMPARE(f.DirectoryListBox1->height(), 500 - 118);
    QCOMPARE(f.BitBtn1->y(), 440);
    QCOMPARE(f.BitBtn1->x(), 700 - f.BitBtn1->width() - 20);
    QCOMPARE(f.BitBtn2->y(), 440);
    QCOMPARE(f.BitBtn3->y(), 440);
    QCOMPARE(f.OK->y(), 440);
  }

  void folderListShowsThePathAndSubfolders() {
    const QString folder = media_->makeFolder("tree/one");
    media_->makeFolder("tree/two");
    FolderList list;
    list.setDirectory(winfs::folderOf(folder));
    QStringList lines;
    for (int i = 0; i < list.count(); ++i) lines.append(list.item(i)->text().trimmed());
    QCOMPARE(lines.mid(lines.size() - 3), (QStringList{"tree", "one", "two"}));
    QCOMPARE(lines.first(), QString("C:\\"));
    int changes = 0;
    list.setOnChange([&] { ++changes; });
    list.setCurrentRow(int(lines.size()) - 1);
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(list.directory(), winfs::join(winfs::folderOf(folder), "two"));
    QCOMPARE(changes, 1);
  }
};

QTEST_MAIN(TestBrowserWindow)
#include "test_browserwindow.moc"
