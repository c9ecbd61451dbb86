// The picker as the editor uses it: the real program started on a folder in
// a virtual X display, a choice made with the mouse, the answer read back.
#include <QtTest>

#include <QProcess>
#include <QStandardPaths>
#include <sys/stat.h>

#include "browser/browserwindow.h"
#include "platform/drives.h"
#include "platform/winfs.h"
#include "common/virtualdisplay.h"
#include "support_mediafolder.h"

using namespace ostrivane::platform;
using namespace ostrivane::browser;
using namespace ostrivane::testing;

using namespace browsertest;

namespace {

// Where the first thumbnail and the buttons lie in the window at its design size.
const QPoint kFirstItem(160 + 4 + 32, 8 + 4 + 32);
const QPoint kOk(160 + 37, TForm1::kDesignHeight - 60 + 12);
const QPoint kClose(TForm1::kDesignWidth - 20 - 37, TForm1::kDesignHeight - 60 + 12);

}  // namespace

class TestPicker : public QObject {
  Q_OBJECT
  VirtualDisplay display_;
  QTemporaryDir program_;
  QTemporaryDir media_;

  // Starts the picker on the media folder and clicks at the points, again
  // and again until the program ends (its thumbnails may still be coming).
  QString pick(const QList<QPoint>& clicks) {
    QFile::remove(program_.filePath("repbiblio.txt"));
    QProcess preview;
    preview.setProcessEnvironment(display_.programEnvironment());
    preview.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Like the editor: the library folder, then the editor's own folder, which is ignored.
    preview.start(program_.filePath("preview"), {winfs::fromHost(media_.path()), "C:\\editor"});
    if (!preview.waitForStarted(10000)) return "<not started>";
    const QString window = display_.window("^Content Browser$", 10000);
    if (window.isEmpty()) {
      preview.kill();
      preview.waitForFinished();
      return "<no window>";
    }
    for (int attempt = 0; attempt < 20 && preview.state() != QProcess::NotRunning; ++attempt) {
      for (const QPoint& at : clicks) {
        display_.xdotool({"mousemove", "--window", window, QString::number(at.x()), QString::number(at.y()), "click", "1"});
        QTest::qWait(100);
      }
      preview.waitForFinished(500);
    }
    if (preview.state() != QProcess::NotRunning) {
      preview.kill();
      preview.waitForFinished();
      return "<still running>";
    }
    QFile answer(program_.filePath("repbiblio.txt"));
    if (!answer.open(QIODevice::ReadOnly)) return "<no answer>";
    return QString::fromLatin1(answer.readAll());
  }

 private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
      QSKIP("Xvfb and xdotool are needed (scripts/install-deps.sh installs them)");
    setDriveTable(DriveTable::fromSetting("C=/"));
    // The program in a folder of its own: the answer goes beside it.
    QVERIFY(QFile::copy(QStringLiteral(PROGRAM_DIR) + "/preview", program_.filePath("preview")));
    QVERIFY(copyPlaceholders(program_.path()));
    QVERIFY(writePicture(media_.filePath("a.bmp"), {100, 80}, kPhoto, "bmp"));
    QVERIFY(writePicture(media_.filePath("b.jpg"), {80, 100}, kTall, "jpg"));

    QVERIFY2(display_.start(), "Xvfb gave no display");
  }

  void aChoiceIsAnsweredWithItsPath() {
    QCOMPARE(pick({kFirstItem, kOk}), winfs::join(winfs::fromHost(media_.path()), "a.bmp") + "\r\n");
  }

  void closingWithoutAChoiceAnswersDollar() { QCOMPARE(pick({kClose}), QString("$\r\n")); }

  // A FIFO and a link to an endless device, named like pictures: neither is
  // listed nor read, the window answers, and Escape closes it.
  void specialFilesNamedLikePicturesAreLeftAlone() {
    QTemporaryDir folder;
    QVERIFY(writePicture(folder.filePath("a.bmp"), {100, 80}, kPhoto, "bmp"));
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("trap.bmp")).constData(), 0600), 0);
    QVERIFY(QFile::link("/dev/zero", folder.filePath("zero.jpg")));
    QProcess preview;
    preview.setProcessEnvironment(display_.programEnvironment());
    preview.start(program_.filePath("preview"), {winfs::fromHost(folder.path()), "C:\\editor"});
    QVERIFY(preview.waitForStarted(10000));
    const QString window = display_.window("^Content Browser$", 10000);
    QVERIFY2(!window.isEmpty(), "no window");
    // Still answering once the thumbnails are built: a fresh window's name is read back.
    QTest::qWait(1500);
    QCOMPARE(preview.state(), QProcess::Running);
    bool ok = false;
    QCOMPARE(display_.xdotool({"getwindowname", window}, &ok), QString("Content Browser"));
    QVERIFY(ok);
    display_.xdotool({"key", "--window", window, "Escape"});
    QVERIFY2(preview.waitForFinished(10000), "the browser does not answer Escape");
    QFile answer(program_.filePath("repbiblio.txt"));
    QVERIFY(answer.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromLatin1(answer.readAll()), QString("$\r\n"));
  }
};

QTEST_MAIN(TestPicker)
#include "test_picker.moc"
