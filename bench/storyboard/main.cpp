// The storyboard of each page of a project, built in the editor's main
// window until every thumbnail shows, against vipsthumbnail making
// thumbnails of the same size from the same photographs.  Also reported: the
// longest time the window could not answer input during a build.
//   bench_storyboard [pages] [runs] [photo folder]
// The photographs (4000 x 3000, photograph-like: smooth light with grain) are
// made once and kept, by default under the temporary folder.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include "common/projet.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "editor/sommaire.h"
#include "editor/storyboard.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

namespace {

constexpr int kWidth = 4000, kHeight = 3000, kPerPage = 5;

QString photoName(int i) { return QString("photo%1.jpg").arg(i, 4, 10, QChar('0')); }

QImage photo(int i) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient light(0, 0, kWidth, kHeight);
  light.setColorAt(0, QColor::fromHsv((i * 37) % 360, 120, 230));
  light.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 90));
  p.fillRect(image.rect(), light);
  p.end();
  QRandomGenerator grain(quint32(i + 1));
  for (int y = 0; y < kHeight; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < kWidth; ++x) {
      const int n = int(grain.bounded(24)) - 12;
      const QRgb c = line[x];
      line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255), std::clamp(qBlue(c) + n, 0, 255));
    }
  }
  return image;
}

// Makes the photographs that are not there yet, on every core (setting up only).
void makePhotos(const QString& folder, int count) {
  QDir().mkpath(folder);
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
    workers.emplace_back([&] {
      for (int i = next++; i < count; i = next++) {
        const QString path = folder + '/' + photoName(i);
        if (QFile::exists(path)) continue;
        photo(i).save(path + ".part", "JPG", 90);
        QFile::rename(path + ".part", path);
      }
    });
  for (auto& w : workers) w.join();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct StoryboardRun {
  double totalMs = 0;
  double longestBuildMs = 0;
  double longestGapMs = 0;  // longest time the event loop did not come round
  int thumbnails = 0;
  QSize tile;
};

StoryboardRun runStoryboards(TSommaire& w, EtatEditeur& etat, int pages) {
  StoryboardRun run;
  Storyboard& s = Storyboard::of(w);
  QElapsedTimer clock;
  QTimer probe;
  probe.setInterval(0);
  double last = 0;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const double now = double(clock.nsecsElapsed()) / 1e6;
    run.longestGapMs = std::max(run.longestGapMs, now - last);
    last = now;
  });
  int page = 0;
  bool done = false;
  QElapsedTimer build;
  // One page after the other from the event loop, as the author switches pages;
  // each build runs in its steps from the event loop, and the next page follows its end.
  std::function<void()> next = [&] {
    if (page == pages) {
      done = true;
      return;
    }
    ++page;
    w.listePages()->setCurrentIndex(page - 1);
    w.ComboPageChange();
    build.start();
    s.ConstruitStoryboard();
  };
  QObject builds;
  QObject::connect(&s, &Storyboard::storyboardConstruit, &builds, [&] {
    run.longestBuildMs = std::max(run.longestBuildMs, double(build.nsecsElapsed()) / 1e6);
    run.thumbnails += w.vueStoryboard()->count();
    QTimer::singleShot(0, next);
  });
  clock.start();
  probe.start();
  QTimer::singleShot(0, next);
  while (!done) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  run.totalMs = double(clock.nsecsElapsed()) / 1e6;
  probe.stop();
  run.tile = QSize(s.ImageList1.width(), s.ImageList1.height());
  (void)etat;
  return run;
}

double runVips(const QStringList& files, const QString& out, bool oneThread) {
  QDir(out).removeRecursively();
  QDir().mkpath(out);
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  if (oneThread) env.insert("VIPS_CONCURRENCY", "1");
  p.setProcessEnvironment(env);
  QElapsedTimer t;
  t.start();
  p.start("vipsthumbnail", QStringList{"--size", "100x75", "-o", out + "/%s.jpg"} + files);
  p.waitForFinished(-1);
  const double ms = double(t.nsecsElapsed()) / 1e6;
  if (p.exitCode() != 0) {
    std::fprintf(stderr, "vipsthumbnail failed: %s\n", p.readAllStandardError().constData());
    std::exit(1);
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int pages = argc > 1 ? std::max(1, atoi(argv[1])) : 100;
  const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
  const int count = pages * kPerPage;
  const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                  : QDir::tempPath() + QString("/ostrivane-bench-storyboard-%1").arg(count);
  if (QStandardPaths::findExecutable("vipsthumbnail").isEmpty()) {
    std::fprintf(stderr, "vipsthumbnail is needed (libvips-tools)\n");
    return 1;
  }
  QElapsedTimer setup;
  setup.start();
  makePhotos(folder, count);
  QStringList files;
  qint64 bytes = 0;
  for (int i = 0; i < count; ++i) {
    files.append(folder + '/' + photoName(i));
    bytes += QFile(files.last()).size();
  }
  std::printf("%d pages, %d photographs of %d x %d, %.0f MB in %s (ready in %.1f s)\n", pages, count, kWidth, kHeight,
              double(bytes) / 1e6, qPrintable(folder), double(setup.elapsed()) / 1000);

  // The editor's program folder and a project whose pages show the photographs.
  QTemporaryDir tmp;
  const QString host = tmp.path();
  for (const char* d : {"data", "config", "run", "shows"}) QDir(host).mkpath(d);
  qputenv("XDG_DATA_HOME", (host + "/data").toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (host + "/config").toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", (host + "/run").toLocal8Bit());
  setDriveTable(DriveTable::fromSetting(QStringLiteral("C=/;T=%1;P=%2").arg(host, folder)));
  setProgramFolder(QStringLiteral("T:\\prog"));
  writeEditorProgramFolder(host + "/prog", "TEST", "T", {});
  ScriptedUi quiet;  // no boxes; a message would mean a picture failed
  std::vector<Page> all;
  for (int p = 0; p < pages; ++p) {
    Page page{p + 1, {}};
    page.elements.push_back(element(3, 1, "\\" + photoName(p * kPerPage), QRect(0, 0, 640, 480)));
    for (int k = 1; k < kPerPage; ++k)
      page.elements.push_back(element(3 + k, 1 + k, "\\" + photoName(p * kPerPage + k),
                                      QRect((k - 1) % 2 * 320, (k - 1) / 2 * 240, 320, 240)));
    all.push_back(page);
  }
  const QString document = writeSavedProject(QStringLiteral("T:\\shows"), "bench", all);
  EtatEditeur etat;
  TSommaire::Demarrage d;
  d.arguments = QStringList{document};
  d.largeurEcran = 800;
  d.montreIntroEtAccueil = false;
  TSommaire w(etat, d);
  w.show();
  etat.LecteurCourant = "P:";  // the photographs' drive, as a lookup would leave it

  // Warm the page cache so that neither side pays for the disk.
  for (const QString& f : files) {
    QFile file(f);
    if (file.open(QIODevice::ReadOnly)) file.readAll();
  }
  const QString out = QDir::tempPath() + "/ostrivane-bench-storyboard-vips";
  std::vector<double> vips, vipsOne, ours, builds, gaps;
  int thumbnails = 0;
  QSize tile;
  for (int r = 0; r < runs; ++r) {
    vips.push_back(runVips(files, out, false));
    vipsOne.push_back(runVips(files, out, true));
    const StoryboardRun s = runStoryboards(w, etat, pages);
    ours.push_back(s.totalMs);
    builds.push_back(s.longestBuildMs);
    gaps.push_back(s.longestGapMs);
    thumbnails = s.thumbnails;
    tile = s.tile;
  }
  if (!quiet.messages().isEmpty()) std::printf("messages shown: %s\n", qPrintable(quiet.messages().first()));
  QImageReader sample(out + "/" + photoName(0));
  const double v = median(vips), v1 = median(vipsOne), o = median(ours);
  std::printf("median of %d runs:\n", runs);
  std::printf("  vipsthumbnail --size 100x75        %8.0f ms  (%.1f ms a file), thumbnails %dx%d\n", v, v / count,
              sample.size().width(), sample.size().height());
  std::printf("  vipsthumbnail, VIPS_CONCURRENCY=1  %8.0f ms  (%.1f ms a file)\n", v1, v1 / count);
  std::printf("  storyboards of %d pages           %8.0f ms  (%.1f ms a page), %d thumbnails of %dx%d\n", pages, o,
              o / pages, thumbnails, tile.width(), tile.height());
  std::printf("  longest build of one page %.0f ms; longest time the window did not answer input %.0f ms\n",
              median(builds), median(gaps));
  const double ratio = o / v;
  const bool met = ratio <= 1.5;
  std::printf("target: the storyboards within 1.5 x vipsthumbnail: %s (%.2f x)\n", met ? "met" : "MISSED", ratio);
  if (ratio > 1.5)
    std::printf("  held back by: each page is composed at page size (the background decoded at 1/4 scale to cover "
                "640x480) before it is scaled, where vipsthumbnail decodes every file at 1/8 for 100x75 "
                "(one thread: ratio %.2f)\n", o / v1);
  return met ? 0 : 1;
}
