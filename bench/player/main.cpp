// How long the player takes from its start to the first page on screen for
// a presentation of 500 pages (the import splits it into 500 page files),
// against copying the same element-data file with cp.
//
//   bench_player [pages] [runs]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/recordfile.h"
#include "model/records.h"
#include "model/settings.h"
#include "platform/drives.h"
#include "platform/imagecontrol.h"
#include "platform/singleinstance.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"
#include "player/etatlecteur.h"
#include "player/tform1.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

namespace {

constexpr quint32 kColour = 0x336699;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir tmp;
  // The scratch folder lives in the runtime folder, which a desktop session
  // keeps in memory (/run/user/<uid>); /dev/shm stands in for it here.
  QTemporaryDir runtime(QDir("/dev/shm").exists() ? QStringLiteral("/dev/shm/bench-player-XXXXXX") : tmp.path() + "/run-XXXXXX");
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QApplication app(argc, argv);
  const int pages = argc > 1 ? std::atoi(argv[1]) : 500;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 9;
  setDriveTable(DriveTable::fromSetting("C=/"));
  ScriptedUi ui;

  const QString prog = tmp.path() + "/prog";
  QDir().mkpath(prog);
  writeLangue(prog);
  setProgramFolder(winfs::fromHost(prog));

  // Ten elements a page: a background and nine pictures over three columns.
  std::vector<TEnregElementPaque> records;
  for (int p = 1; p <= pages; ++p)
    for (int i = 0; i < 10; ++i) {
      const TEnregElement e = i == 0 ? colourElement(geFond, 1, kColour, QRect(0, 0, 640, 480))
                                     : colourElement(geImage + i, 1 + i / 4, kColour, QRect(20 * i, 20 * i, 100, 80));
      TEnregElementPaque packed;
      paqueteElement(e, p, packed);
      records.push_back(packed);
    }
  const QString doc = winfs::fromHost(tmp.path() + "/bench.OSV");
  writeRecords(doc, records);
  LineSettings ini;
  ini.setLines({doc, "640", "480", "1", "0"});
  ini.save(winfs::fromHost(tmp.path() + "/bench.INI"));

  std::vector<double> player, cp, created;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer clock;
    clock.start();
    EtatLecteur etat;
    etat.Arguments = {doc};
    etat.NomProgramme = "tovique";
    SingleInstance instance(QStringLiteral("BenchPlayer"));
    TForm1 form(etat, nullptr, instance);
    created.push_back(double(clock.nsecsElapsed()) / 1e6);
    form.show();
    // The background is on the page once the first activation has prepared page 1.
    const bool shown = (form.Im1->picture().pixel(320, 240) & 0xFFFFFF) == 0x996633;
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!shown || etat.PageCourante != 1) {
      std::fprintf(stderr, "the first page was not shown\n");
      return 1;
    }
    player.push_back(ms);
    form.close();

    const QString copy = tmp.path() + "/copy.OSV";
    QFile::remove(copy);
    clock.restart();
    QProcess::execute("cp", {tmp.path() + "/bench.OSV", copy});
    cp.push_back(double(clock.nsecsElapsed()) / 1e6);
  }
  const double p = median(player), c = median(cp);
  std::printf("%d pages, %zu records (%.1f MB), median of %d runs\n", pages, records.size(),
              records.size() * 949 / 1e6, runs);
  std::printf("player, start to first page: %8.2f ms\n", p);
  std::printf("  of which creation and import: %8.2f ms\n", median(created));
  std::printf("cp of the .osv:              %8.2f ms\n", c);
  std::printf("ratio:                       %8.2f (target: within 3)\n", p / c);
  return 0;
}
