// The browser's thumbnails of a folder of photographs against vipsthumbnail
// making thumbnails of the same size from the same files.
//   bench_browser [files] [runs] [folder]
// The photographs (4000 x 3000, made here once and kept in the folder, by
// default under the temporary folder) are photograph-like: smooth light and
// colour with grain, so that the entropy decoder has a photograph's work.
// Besides the total time it shows how soon the first thumbnail is in the
// window and the longest stretch during which the window could not answer.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QListWidget>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

#include <jpeglib.h>

#include "browser/browserwindow.h"
#include "browser/etatnavigateur.h"
#include "browser/fitting.h"
#include "browser/loadingwindow.h"
#include "platform/drives.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::browser;
using namespace ostrivane::testing;

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

QByteArray makePhoto(int seed) {
  QRandomGenerator random(quint32(seed) * 7919u + 1u);
  const int tilt = int(random.bounded(200)), hue = int(random.bounded(120));
  std::vector<unsigned char> row(size_t(kWidth) * 3);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = kWidth;
  cinfo.image_height = kHeight;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = int(cinfo.next_scanline);
    for (int x = 0; x < kWidth; ++x) {
      const int grain = int(random.bounded(24)) - 12;
      const int r = x * 255 / kWidth + (y / 7 + tilt) % 40 + grain;
      const int g = y * 255 / kHeight + hue / 4 + grain;
      const int b = (x + y + hue) % 511 / 2 + grain;
      row[size_t(3 * x)] = (unsigned char)std::clamp(r, 0, 255);
      row[size_t(3 * x + 1)] = (unsigned char)std::clamp(g, 0, 255);
      row[size_t(3 * x + 2)] = (unsigned char)std::clamp(b, 0, 255);
    }
    JSAMPROW p = row.data();
    jpeg_write_scanlines(&cinfo, &p, 1);
  }
  jpeg_finish_compress(&cinfo);
  QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(outSize));
  free(out);
  jpeg_destroy_compress(&cinfo);
  return bytes;
}

QString photoName(int i) { return QString("photo%1.jpg").arg(i, 4, 10, QChar('0')); }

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
        QFile f(path + ".part");
        if (!f.open(QIODevice::WriteOnly)) continue;
        f.write(makePhoto(i));
        f.close();
        QFile::rename(path + ".part", path);
      }
    });
  for (auto& w : workers) w.join();
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct BrowserRun {
  double totalMs = 0;
  double firstMs = -1;    // first thumbnail in the list view
  double longestGapMs = 0;  // longest time the event loop did not come round
  int thumbnails = 0;
  QSize tile;
};

BrowserRun runBrowser(const QString& folderWin) {
  EtatNavigateur etat;
  etat.DossierNavigateur = programFolder();
  etat.picker = true;
  etat.startFolder = folderWin;
  TForm2 loading(etat);
  TForm1 form(etat, loading);
  BrowserRun run;
  QElapsedTimer clock;
  // A zero timer runs each time the event loop comes round.
  QTimer probe;
  probe.setInterval(0);
  double last = 0;
  QObject::connect(&probe, &QTimer::timeout, [&] {
    const double now = double(clock.nsecsElapsed()) / 1e6;
    run.longestGapMs = std::max(run.longestGapMs, now - last);
    last = now;
  });
  QObject::connect(form.ListView1->model(), &QAbstractItemModel::rowsInserted, [&] {
    if (run.firstMs < 0) run.firstMs = double(clock.nsecsElapsed()) / 1e6;
  });
  clock.start();
  probe.start();
  form.show();
  while (form.buildsDone() < 1) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  run.totalMs = double(clock.nsecsElapsed()) / 1e6;
  probe.stop();
  run.thumbnails = form.ImageList1.count();
  run.tile = QSize(form.ImageList1.width(), form.ImageList1.height());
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
  p.start("vipsthumbnail", QStringList{"--size", "64x64", "-o", out + "/%s.jpg"} + files);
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
  const int count = argc > 1 ? std::max(1, atoi(argv[1])) : 500;
  const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
  const QString folder = argc > 3 ? QString::fromLocal8Bit(argv[3])
                                  : QDir::tempPath() + QString("/ostrivane-bench-browser-%1").arg(count);
  if (QStandardPaths::findExecutable("vipsthumbnail").isEmpty()) {
    std::fprintf(stderr, "vipsthumbnail is needed (libvips-tools)\n");
    return 1;
  }
  setDriveTable(DriveTable::fromSetting("C=/"));
  ScriptedUi quiet;  // no boxes; a beep would mean a file failed

  QElapsedTimer setup;
  setup.start();
  makePhotos(folder, count);
  QStringList files;
  qint64 bytes = 0;
  for (int i = 0; i < count; ++i) {
    files.append(folder + '/' + photoName(i));
    bytes += QFile(files.last()).size();
  }
  std::printf("%d photographs of %d x %d, %.0f MB in %s (ready in %.1f s)\n", count, kWidth, kHeight,
              double(bytes) / 1e6, qPrintable(folder), double(setup.elapsed()) / 1000);

  // Warm the page cache so that neither side pays for the disk.
  for (const QString& f : files) {
    QFile file(f);
    if (file.open(QIODevice::ReadOnly)) file.readAll();
  }
  const QString out = QDir::tempPath() + "/ostrivane-bench-browser-vips";

  std::vector<double> vips, vipsOne, ours, first, gaps;
  BrowserRun last;
  for (int r = 0; r < runs; ++r) {
    vips.push_back(runVips(files, out, false));
    vipsOne.push_back(runVips(files, out, true));
    last = runBrowser(winfs::fromHost(folder));
    ours.push_back(last.totalMs);
    first.push_back(last.firstMs);
    gaps.push_back(last.longestGapMs);
  }
  QImageReader sample(out + "/" + photoName(0));
  const QSize vipsSize = sample.size();
  const QSize oursSize = fittedSize(QSize(kWidth, kHeight), last.tile);

  const double v = median(vips), v1 = median(vipsOne), o = median(ours);
  std::printf("median of %d runs\n", runs);
  std::printf("  vipsthumbnail --size 64x64         %8.0f ms  (%.1f ms a file), thumbnails %dx%d\n", v, v / count,
              vipsSize.width(), vipsSize.height());
  std::printf("  vipsthumbnail, VIPS_CONCURRENCY=1  %8.0f ms  (%.1f ms a file)\n", v1, v1 / count);
  std::printf("  browser thumbnails                 %8.0f ms  (%.1f ms a file), %d tiles of %dx%d, pictures %dx%d\n", o,
              o / count, last.thumbnails, last.tile.width(), last.tile.height(), oursSize.width(), oursSize.height());
  std::printf("  first thumbnail in the window      %8.1f ms after the window was shown\n", median(first));
  std::printf("  longest wait of the event loop     %8.1f ms\n", median(gaps));
  std::printf("  beeps (failed files)               %8d\n", quiet.beeps);
  const double ratio = o / v;
  std::printf("ratio browser / vipsthumbnail: %.2f (target 1.5 or less): %s\n", ratio, ratio <= 1.5 ? "met" : "NOT met");
  return ratio <= 1.5 && last.thumbnails == count && quiet.beeps == 0 ? 0 : 2;
}
