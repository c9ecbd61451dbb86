// The real player on a virtual display: a presentation that cannot be opened
// ends the process once its messages are answered, with a failure status and
// no scratch folder left; a copy ended by Ctrl+C closes as Escape does, and
// one that was killed leaves a scratch folder that the next start removes.
// After each of them a new start plays.
#include <QtTest>

#include <QProcess>
#include <csignal>
#include <sys/stat.h>

#include "common/records.h"
#include "common/virtualdisplay.h"
#include "model/langue.h"
#include "model/records.h"
#include "platform/winfs.h"

using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {

// The page's red background, as the screen shows it, and where the page is:
// 640 x 480 in the middle of the 1024 x 768 screen.
constexpr QRgb kPageRed = 0xFFFF0000;
const QPoint kPageMiddle(512, 384);

bool pageShown(const QImage& shot) { return !shot.isNull() && shot.pixel(kPageMiddle) == kPageRed; }
// A cold start of the player built with the sanitizers, beside other tests,
// can take over 15 s to show its page; the wait ends as soon as it shows.
constexpr int kPageWaitMs = 60000;

}  // namespace

class TestFermeture : public QObject {
  Q_OBJECT
  VirtualDisplay display_;
  QTemporaryDir tmp_;
  QString runtime_;
  QString good_;
  TableLangue langue_;  // the player's own texts, which the records store
  QString texte(int n) const { return langue_.Traduction(n); }

  std::unique_ptr<QProcess> start(const QStringList& args) {
    auto player = std::make_unique<QProcess>();
    player->setProcessEnvironment(display_.programEnvironment(runtime_));
    player->start(QStringLiteral(PROGRAM_DIR) + "/tovique", args);
    return player;
  }

  QStringList scratchFolders() const { return QDir(runtime_).entryList({"tovique-*"}, QDir::Dirs | QDir::NoDotAndDotDot); }
  static QStringList sorted(QStringList l) {
    l.sort();
    return l;
  }

  // Answers every message box until the player ends; the number answered.
  int answerUntilItEnds(QProcess& player) {
    int answered = 0;
    QElapsedTimer t;
    t.start();
    while (player.state() != QProcess::NotRunning && t.elapsed() < 60000) {
      const QString box = display_.window("^Warning$", 1000);
      if (!box.isEmpty()) {
        display_.xdotool({"key", "--window", box, "Return"});
        ++answered;
        // The next box, if any, comes once this one has gone.
        QElapsedTimer gone;
        gone.start();
        while (display_.xdotool({"search", "--onlyvisible", "--name", "^Warning$"}).split('\n').contains(box) &&
               gone.elapsed() < 5000)
          QThread::msleep(100);
      }
      player.waitForFinished(200);
    }
    return answered;
  }

  // A start of the good presentation shows its page and ends on Escape, status 0, no scratch left.
  void playsAndEndsOnEscape() {
    auto player = start({good_});
    QVERIFY(player->waitForStarted(10000));
    QVERIFY2(pageShown(display_.waitForScreen(pageShown, kPageWaitMs)), "the page is not shown");
    QCOMPARE(scratchFolders().size(), 1);
    const QString form = display_.window("^Form1");
    QVERIFY(!form.isEmpty());
    display_.xdotool({"key", "--window", form, "Escape"});
    QVERIFY2(player->waitForFinished(20000), "the player stays alive after Escape");
    QCOMPARE(player->exitStatus(), QProcess::NormalExit);
    QCOMPARE(player->exitCode(), 0);
    QCOMPARE(scratchFolders(), QStringList());
  }

  TEnregElement fond() const {
    return colourElement(geFond, 1, 0xFF, QRect(0, 0, 640, 480), [this](int n) { return texte(n); });
  }

  void writeGood() {
    const QString folder = tmp_.filePath("good");
    QDir().mkpath(folder);
    writePresentation(folder, "demo", {{1, {fond()}}}, {"x", "640", "480", "1"});
    good_ = folder + "/demo.OSV";
  }

 private slots:
  void initTestCase() {
    runtime_ = tmp_.filePath("runtime");
    QDir().mkpath(runtime_);
    QFile::setPermissions(runtime_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY(langue_.load(ostrivane::platform::winfs::fromHost(QStringLiteral(PROGRAM_DIR) + "/rlang.asc")));
    writeGood();
    QVERIFY2(display_.start(), "Xvfb gave no display");
  }

  void missingPresentationEndsWithItsStatus() {
    auto player = start({tmp_.filePath("nowhere/none.OSV")});
    QVERIFY(player->waitForStarted(10000));
    QVERIFY(answerUntilItEnds(*player) >= 1);
    QCOMPARE(player->state(), QProcess::NotRunning);
    QCOMPARE(player->exitStatus(), QProcess::NormalExit);
    QCOMPARE(player->exitCode(), 1);
    QCOMPARE(scratchFolders(), QStringList());
    playsAndEndsOnEscape();
  }

  // Ctrl+C while the message that the presentation cannot be opened is up:
  // the player ends without waiting for an answer.
  void ctrlCDuringAMessageEnds() {
    auto player = start({tmp_.filePath("nowhere/none.OSV")});
    QVERIFY(player->waitForStarted(10000));
    QVERIFY(!display_.window("^Warning$").isEmpty());
    ::kill(pid_t(player->processId()), SIGINT);
    QVERIFY2(player->waitForFinished(20000), "Ctrl+C waits for the message's answer");
    QCOMPARE(player->exitStatus(), QProcess::NormalExit);
    QCOMPARE(player->exitCode(), 1);
    QCOMPARE(scratchFolders(), QStringList());
  }

  void ctrlCClosesLikeEscape() {
    auto player = start({good_});
    QVERIFY(player->waitForStarted(10000));
    QVERIFY(pageShown(display_.waitForScreen(pageShown, kPageWaitMs)));
    ::kill(pid_t(player->processId()), SIGINT);
    QVERIFY2(player->waitForFinished(20000), "Ctrl+C does not end the player");
    QCOMPARE(player->exitStatus(), QProcess::NormalExit);
    QCOMPARE(player->exitCode(), 0);
    QCOMPARE(scratchFolders(), QStringList());
    playsAndEndsOnEscape();
  }

  void aKilledCopyBlocksNothing() {
    // A live copy's folder (this test's own id stands for one) is never taken.
    const QString live = QStringLiteral("tovique-%1").arg(QCoreApplication::applicationPid());
    QVERIFY(QDir(runtime_).mkpath(live + "/base"));
    auto player = start({good_});
    QVERIFY(player->waitForStarted(10000));
    QVERIFY(pageShown(display_.waitForScreen(pageShown, kPageWaitMs)));
    const QString killed = QStringLiteral("tovique-%1").arg(player->processId());
    player->kill();
    player->waitForFinished();
    QCOMPARE(scratchFolders(), sorted({killed, live}));
    // The next start plays, and takes the dead copy's folder away.
    auto next = start({good_});
    QVERIFY(next->waitForStarted(10000));
    QVERIFY2(pageShown(display_.waitForScreen(pageShown, kPageWaitMs)), "a killed copy blocks the next start");
    QCOMPARE(scratchFolders(), sorted({live, QStringLiteral("tovique-%1").arg(next->processId())}));
    display_.xdotool({"key", "--window", display_.window("^Form1"), "Escape"});
    QVERIFY(next->waitForFinished(20000));
    QCOMPARE(next->exitCode(), 0);
    QCOMPARE(scratchFolders(), QStringList{live});
    QVERIFY(QDir(runtime_ + "/" + live).removeRecursively());
  }

  void damagedPresentations_data() {
    QTest::addColumn<QString>("damage");
    for (const char* d : {"OSV missing", "OSV empty", "INI missing", "INI empty", "first page missing",
                          "picture missing", "picture is a folder", "picture is a FIFO", "page 0 x 480",
                          "page -1 x 480", "page 30000 x 30000", "drive missing"})
      QTest::newRow(d) << QString(d);
  }
  void damagedPresentations() {
    QFETCH(QString, damage);
    const QString folder = tmp_.filePath("damaged-" + QString(damage).replace(' ', '-'));
    QDir().mkpath(folder);
    const QString picture = folder + "/photo.bmp";
    const QString stored = "C:" + QString(picture).replace('/', '\\');
    TEnregElement image = element(geImage, 1, stored.mid(2), QRect(0, 0, 100, 100), [this](int n) { return texte(n); });
    QStringList ini{"x", "640", "480", "1"};
    std::vector<Page> pages{{1, {fond()}}};
    if (damage.startsWith("picture")) pages = {{1, {image}}};
    if (damage == "first page missing") ini = {"x", "640", "480", "7"};
    if (damage.startsWith("page ")) {
      const QStringList size = damage.mid(5).split(" x ");
      ini = {"x", size[0], size[1], "1"};
    }
    writePresentation(folder, "demo", pages, ini);
    const QString osv = folder + "/demo.OSV", settings = folder + "/demo.INI";
    QString argument = osv;
    if (damage == "OSV missing") QVERIFY(QFile::remove(osv));
    if (damage == "OSV empty") QVERIFY(QFile(osv).open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (damage == "INI missing") QVERIFY(QFile::remove(settings));
    if (damage == "INI empty") QVERIFY(QFile(settings).open(QIODevice::WriteOnly | QIODevice::Truncate));
    if (damage == "picture is a folder") QVERIFY(QDir().mkpath(picture));
    if (damage == "picture is a FIFO") QCOMPARE(::mkfifo(QFile::encodeName(picture).constData(), 0600), 0);
    if (damage == "drive missing") argument = "Q:\\demo\\demo.OSV";  // the table holds C: only

    auto player = start({argument});
    QVERIFY(player->waitForStarted(10000));
    const int answered = answerUntilItEnds(*player);
    QVERIFY2(answered >= 1, "no message");
    QCOMPARE(player->state(), QProcess::NotRunning);
    QCOMPARE(player->exitStatus(), QProcess::NormalExit);
    QCOMPARE(player->exitCode(), 1);
    QCOMPARE(scratchFolders(), QStringList());
  }
};

QTEST_MAIN(TestFermeture)
#include "test_fermeture.moc"
