// Pictures above the bitmap budget in the slide show and the thumbnails: each
// is passed over with its beep (and, in the show, its message), before any
// memory is given for it.  The process's peak memory shows that nothing of
// that size was allocated (every fixture is a few bytes, or a sparse file).
#include <QtTest>

#include "browser/etatnavigateur.h"
#include "browser/mediafiles.h"
#include "browser/slidewindow.h"
#include "common/oversized.h"
#include "platform/drives.h"
#include "platform/imagecontrol.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"
#include "support_browser.h"
#include "support_mediafolder.h"

namespace ostrivane::browser {

using namespace ostrivane::testing;

namespace {

constexpr qint64 kPeakLimitMb = 200;

bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

}  // namespace

class TestBudget : public QObject {
  Q_OBJECT
  std::unique_ptr<browsertest::MediaFolder> media_;

  // A folder with photo.jpg and the oversized files named; its Windows form.
  QString folder(const QString& name, const QStringList& oversized) {
    const QString win = media_->makeFolder(name, {"photo.jpg"});
    const QString host = media_->host() + '/' + name + '/';
    for (const QString& file : oversized) {
      bool made = false;
      if (file == "affiche.wmf") made = writeBytes(host + file, ostrivane::testing::placeableMetafile(30000, 30000));
      if (file == "images.gif") made = writeBytes(host + file, ostrivane::testing::gifOfFrames(QSize(4000, 4000), 6));
      if (file == "enorme.bmp") made = ostrivane::testing::sparseFile(host + file, qint64(300) << 20);
      if (!made) return QString();
    }
    return win;
  }

 private slots:
  void initTestCase() {
    setDriveTable(DriveTable::fromSetting("C=/"));
    media_ = std::make_unique<browsertest::MediaFolder>(false);
    QVERIFY2(media_->ok(), qPrintable(media_->why()));
  }

  void fullSizeShowPassesThemOver() {
    ScriptedUi ui;
    EtatNavigateur etat;
    etat.DossierNavigateur = media_->programWin();
    etat.PleineTaille = true;  // each picture as large as its header says
    FileListBox files;
    files.Directory = folder("show", {"affiche.wmf", "enorme.bmp", "images.gif"});
    QVERIFY(!files.Directory.isEmpty());
    files.Update();
    QCOMPARE(files.Items, (QStringList{"affiche.wmf", "enorme.bmp", "images.gif", "photo.jpg"}));
    TForm3 show(etat, files);
    show.show();
    QVERIFY(QTest::qWaitFor([&] { return show.shownIndexes().size() == 4 || !show.isVisible(); }, 10000));
    QStringList expected;
    for (const char* name : {"affiche.wmf", "enorme.bmp", "images.gif"})
      expected << "Can not read the file " + winfs::join(files.Directory, name);
    QCOMPARE(ui.messages(), expected);
    QCOMPARE(ui.beeps, 3);
    QCOMPARE(show.Image1->geometry().size(), QSize(640, 480));  // the photo, at its own size
    const qint64 peak = ostrivane::testing::peakMegabytes();
    QVERIFY2(peak < kPeakLimitMb, qPrintable(QStringLiteral("peak %1 MB").arg(peak)));
  }

  void thumbnailsPassOverAFileTooLargeToRead() {
    // The metafile is drawn at the tile's size, whatever its header says: it gets its tile.
    ScriptedUi ui;
    const QString start = folder("tiles", {"affiche.wmf", "enorme.bmp"});
    QVERIFY(!start.isEmpty());
    browsertest::Browser b(media_->programWin(), true, start);
    QVERIFY(b.showAndBuild());
    QCOMPARE(b.captions(), (QStringList{"affiche.wmf", "enorme.bmp", "photo.jpg"}));
    QCOMPARE(ui.beeps, 1);
    QVERIFY(ui.messages().isEmpty());
    const qint64 peak = ostrivane::testing::peakMegabytes();
    QVERIFY2(peak < kPeakLimitMb, qPrintable(QStringLiteral("peak %1 MB").arg(peak)));
  }
};

}  // namespace ostrivane::browser

QTEST_MAIN(ostrivane::browser::TestBudget)
#include "test_budget.moc"
