// How long the player takes, as a whole process, from exec to its first page
// painted on screen for a presentation of 500 pages, against cp of the same
// element-data file as a whole process, and against a bare Qt Widgets program
// showing one picture (bench_qt_floor, the floor of any Qt program's start).
// The player's scratch pages go to its runtime folder, placed on the same file
// system as cp's copy.  Targets: within 3 times cp, within 1.5 times the bare
// Qt program.
//
// Fair terms: the player and the bare program take turns, which one goes
// first alternating from run to run; every start comes after the previous
// process has ended and the same pause, and gets a runtime folder of its own,
// new, so that neither inherits the other's lock, socket or scratch files.
//
//   bench_player [pages] [runs]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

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

constexpr quint32 kColour = 0x336699;  // red in the low byte: 0x996633 on screen

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int pages = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
  setDriveTable(DriveTable::fromSetting("C=/"));
  QTemporaryDir tmp(QDir::tempPath() + "/bench-player-XXXXXX");
  // The records name effects and actions in the player's own language table.
  TableLangue langue;
  langue.load(winfs::fromHost(QString::fromUtf8(PROGRAM_DIR "/rlang.asc")));
  const Texts texts = [&](int n) { return langue.Traduction(n); };
  // Ten elements a page: a background and nine pictures over three columns.
  std::vector<TEnregElementPaque> records;
  for (int p = 1; p <= pages; ++p)
    for (int i = 0; i < 10; ++i) {
      const TEnregElement e = i == 0 ? colourElement(geFond, 1, kColour, QRect(0, 0, 640, 480), texts)
                                     : colourElement(geImage + i, 1 + i / 4, kColour, QRect(20 * i, 20 * i, 100, 80), texts);
      TEnregElementPaque packed;
      paqueteElement(e, p, packed);
      records.push_back(packed);
    }
  const QString doc = winfs::fromHost(tmp.path() + "/bench.OSV");
  writeRecords(doc, records);
  LineSettings ini;
  ini.setLines({doc, "640", "480", "1", "0"});
  ini.save(winfs::fromHost(tmp.path() + "/bench.INI"));

  const QProcessEnvironment env = firstPageEnvironment();
  const QString expected = QStringLiteral("first page 1 996633");

  // Each start after the previous process has ended and this pause, in a new runtime folder.
  TimedStarts starts(tmp.path(), env, 300);
  const auto start = [&](const QString& program, const QStringList& args, const QString& line) {
    return starts.start(program, args, line).ms;
  };
  std::vector<double> player, floor, cp;
  for (int run = 0; run < runs; ++run) {
    double p = 0, f = 0;
    const auto startPlayer = [&] { p = start(QString::fromUtf8(PROGRAM_DIR "/tovique"), {doc}, expected); };
    const auto startFloor = [&] { f = start(QString::fromUtf8(BENCH_DIR "/bench_qt_floor"), {}, expected); };
    if (run % 2 == 0) {
      startPlayer();
      startFloor();
    } else {
      startFloor();
      startPlayer();
    }
    const QString copy = tmp.path() + "/copy.OSV";
    QFile::remove(copy);
    const double c = start(QStringLiteral("cp"), {tmp.path() + "/bench.OSV", copy}, QString());
    if (p < 0 || f < 0 || c < 0) {
      std::fprintf(stderr, "a run failed (player %.1f, bare Qt program %.1f, cp %.1f)\n", p, f, c);
      return 2;
    }
    player.push_back(p);
    floor.push_back(f);
    cp.push_back(c);
  }
  const double p = median(player), f = median(floor), c = median(cp);
  std::printf("%d pages, %zu records (%.1f MB), whole processes, medians of %d runs taking turns, each start %d ms "
              "after the last process ended, in a new runtime folder; scratch under %s\n",
              pages, records.size(), records.size() * 949 / 1e6, runs, starts.pauseMs(), qPrintable(QDir::tempPath()));
  std::printf("player, exec to first page painted: %8.2f ms\n", p);
  std::printf("bare Qt Widgets program, one picture: %8.2f ms\n", f);
  std::printf("cp of the .osv:                     %8.2f ms\n", c);
  const bool cpMet = p <= 3 * c, floorMet = p <= 1.5 * f;
  std::printf("target: within 3 x cp: %s (%.2f x)\n", cpMet ? "met" : "MISSED", p / c);
  std::printf("target: within 1.5 x the bare Qt program: %s (%.2f x)\n", floorMet ? "met" : "MISSED", p / f);
  return cpMet && floorMet ? 0 : 1;
}
