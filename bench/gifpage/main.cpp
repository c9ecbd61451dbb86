// The first page of a presentation whose one picture element shows an
// animated GIF (500 frames of 320 x 240, shown at 100 x 80) against the same
// page whose GIF holds its first frame only, the player as a whole process:
// from exec to the page painted on screen, and the process's peak memory
// (the frames decoded meanwhile included, which goes on while the page
// plays).  Targets: the animated page within 2 times the other, in time and
// in peak memory.  The two take turns, each after the same pause and in a
// new runtime folder.
//
//   bench_gifpage [frames] [runs] [player program, to time another build]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/gifwriter.h"
#include "common/records.h"
#include "common/timedstarts.h"
#include "model/langue.h"
#include "model/recordfile.h"
#include "model/records.h"
#include "model/settings.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {

constexpr quint32 kColour = 0x336699;  // the background, red in the low byte: 0x996633 on screen

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int frames = argc > 1 ? std::max(2, std::atoi(argv[1])) : 500;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  const QString player = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString::fromUtf8(PROGRAM_DIR "/tovique");
  setDriveTable(DriveTable::fromSetting("C=/"));
  QTemporaryDir tmp(QDir::tempPath() + "/bench-gifpage-XXXXXX");
  TableLangue langue;
  langue.load(winfs::fromHost(QString::fromUtf8(PROGRAM_DIR "/rlang.asc")));
  const Texts texts = [&](int n) { return langue.Traduction(n); };

  const QSize frameSize(320, 240);
  const QByteArray animated = movingSquareGif(frameSize, frames), still = movingSquareGif(frameSize, 1);
  const auto presentation = [&](const QString& name, const QByteArray& gif) {
    const QString picture = tmp.path() + "/" + name + ".gif";
    QFile f(picture);
    f.open(QIODevice::WriteOnly);
    f.write(gif);
    f.close();
    std::vector<TEnregElementPaque> records;
    const TEnregElement fond = colourElement(geFond, 1, kColour, QRect(0, 0, 640, 480), texts);
    const TEnregElement image = element(geImage, 2, winfs::fromHost(picture).mid(2), QRect(270, 200, 100, 80), texts);
    for (const TEnregElement& e : {fond, image}) {
      TEnregElementPaque packed;
      paqueteElement(e, 1, packed);
      records.push_back(packed);
    }
    const QString doc = winfs::fromHost(tmp.path() + "/" + name + ".OSV");
    writeRecords(doc, records);
    LineSettings ini;
    ini.setLines({doc, "640", "480", "1", "0"});
    ini.save(winfs::fromHost(tmp.path() + "/" + name + ".INI"));
    return doc;
  };
  const QString animatedDoc = presentation("anime", animated), stillDoc = presentation("fixe", still);

  const QProcessEnvironment env = firstPageEnvironment();
  const QString expected = QStringLiteral("first page 1 996633");
  TimedStarts starts(tmp.path(), env, 300);
  const auto start = [&](const QString& doc) { return starts.start(player, {doc}, expected, true); };

  std::vector<double> timeAnimated, timeStill, memAnimated, memStill;
  for (int run = 0; run < runs; ++run) {
    TimedStart a, s;
    if (run % 2 == 0) {
      a = start(animatedDoc);
      s = start(stillDoc);
    } else {
      s = start(stillDoc);
      a = start(animatedDoc);
    }
    if (a.ms < 0 || s.ms < 0) {
      std::fprintf(stderr, "a run failed (animated %.1f ms, first frame only %.1f ms)\n", a.ms, s.ms);
      return 2;
    }
    timeAnimated.push_back(a.ms);
    timeStill.push_back(s.ms);
    memAnimated.push_back(a.peakMb);
    memStill.push_back(s.peakMb);
  }
  const double ta = median(timeAnimated), ts = median(timeStill), ma = median(memAnimated), ms = median(memStill);
  std::printf("one picture element of a GIF of %d x %d shown at 100 x 80; whole processes, medians of %d runs taking "
              "turns, each start %d ms after the last process ended, in a new runtime folder\n",
              frameSize.width(), frameSize.height(), runs, starts.pauseMs());
  std::printf("| GIF | file (KB) | exec to first page (ms) | peak memory (MB) |\n|---|---|---|---|\n");
  std::printf("| %d frames | %.0f | %.2f | %.1f |\n", frames, animated.size() / 1024.0, ta, ma);
  std::printf("| first frame only | %.0f | %.2f | %.1f |\n", still.size() / 1024.0, ts, ms);
  const bool timeMet = ta <= 2 * ts, memMet = ma <= 2 * ms;
  std::printf("target: the animated page within 2 x the first frame's in time: %s (%.2f x)%s\n", timeMet ? "met" : "MISSED",
              ta / ts, timeMet ? "" : " (the page waits for the frames to be decoded)");
  std::printf("target: the animated page within 2 x the first frame's in peak memory: %s (%.2f x)%s\n",
              memMet ? "met" : "MISSED", ma / ms, memMet ? "" : " (the frames are held at full size)");
  return timeMet && memMet ? 0 : 1;
}
