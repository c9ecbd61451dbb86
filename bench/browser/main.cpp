// The browser's thumbnails of a folder of photographs against vipsthumbnail
// run over all cores (xargs -P <cores>) on the same files, at 500 files and
// at a large folder.
//   bench_browser [large] [runs] [folder] [--photo WxH]
// large: files of the large folder (default 5000); runs: default 3; folder:
// where the photographs are made once and kept (default under the temporary
// folder); --photo: their size (default 4000x3000).  500 distinct
// photographs are made, photograph-like (smooth light and colour with grain,
// so that the entropy decoder has a photograph's work); each folder holds
// links to them in turn, so the large folder costs no more disk.
// Targets: the time per file at the large folder within 1.3 times that at
// 500; the browser within 1.5 times vipsthumbnail at both sizes; no wait of
// the browser's event loop over 50 ms.  Exits non-zero on any miss.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <jpeglib.h>

#include "browser/browserwindow.h"
#include "browser/etatnavigateur.h"
#include "browser/loadingwindow.h"
#include "common/scriptedui.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::browser;
using namespace ostrivane::testing;

namespace {

constexpr int kSmall = 500;
constexpr int kDistinct = 500;
constexpr double kFlatTarget = 1.3;
constexpr double kRatioTarget = 1.5;
constexpr double kWaitTarget = 50;

QByteArray makePhoto(int seed, QSize size) {
  const int width = size.width(), height = size.height();
  QRandomGenerator random(quint32(seed) * 7919u + 1u);
  const int tilt = int(random.bounded(200)), hue = int(random.bounded(120));
  std::vector<unsigned char> row(size_t(width) * 3);
  jpeg_compress_struct cinfo{};
  jpeg_error_mgr err{};
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = JDIMENSION(width);
  cinfo.image_height = JDIMENSION(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = int(cinfo.next_scanline);
    for (int x = 0; x < width; ++x) {
      const int grain = int(random.bounded(24)) - 12;
      const int r = x * 255 / width + (y / 7 + tilt) % 40 + grain;
      const int g = y * 255 / height + hue / 4 + grain;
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
void makePhotos(const QString& folder, int count, QSize size) {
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
        f.write(makePhoto(i, size));
        f.close();
        QFile::rename(path + ".part", path);
      }
    });
  for (auto& w : workers) w.join();
}

// A folder of count links to the photographs, in turn; the file names.
QStringList linkFolder(const QString& folder, const QString& photos, int count) {
  QDir().mkpath(folder);
  QStringList files;
  for (int i = 0; i < count; ++i) {
    const QString path = folder + '/' + photoName(i);
    if (!QFile::exists(path)) {
      const QByteArray from = QFile::encodeName(photos + '/' + photoName(i % kDistinct));
      const QByteArray to = QFile::encodeName(path);
      if (::link(from.constData(), to.constData()) != 0 && ::symlink(from.constData(), to.constData()) != 0) {
        std::fprintf(stderr, "cannot link %s\n", to.constData());
        std::exit(1);
      }
    }
    files.append(path);
  }
  return files;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double processCpuMs() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(u.ru_utime) + ms(u.ru_stime);
}

QString load() {
  QFile f("/proc/loadavg");
  return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(' ', 0, 2) : QString("?");
}

struct BrowserRun {
  double totalMs = 0;
  double firstMs = -1;      // first thumbnail in the list view
  double longestGapMs = 0;  // longest time the event loop did not come round
  double longestAtMs = 0;   // when that wait began
  double guiCpuMs = 0;      // CPU time of the GUI thread
  double cpuMs = 0;         // CPU time of the whole process (decoding threads included)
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
    if (now - last > run.longestGapMs) {
      run.longestGapMs = now - last;
      run.longestAtMs = last;
    }
    last = now;
  });
  QObject::connect(form.ListView1->model(), &QAbstractItemModel::rowsInserted, [&] {
    if (run.firstMs < 0) run.firstMs = double(clock.nsecsElapsed()) / 1e6;
  });
  const double gui0 = threadCpuMs(), cpu0 = processCpuMs();
  clock.start();
  probe.start();
  form.show();
  while (form.buildsDone() < 1) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  // What the build left to the event loop (laying out the view) counts too.
  QCoreApplication::processEvents();
  run.totalMs = double(clock.nsecsElapsed()) / 1e6;
  probe.stop();
  run.guiCpuMs = threadCpuMs() - gui0;
  run.cpuMs = processCpuMs() - cpu0;
  run.thumbnails = form.ImageList1.count();
  run.tile = QSize(form.ImageList1.width(), form.ImageList1.height());
  return run;
}

// vipsthumbnail over all cores: xargs starts one process per core, each on
// its share of the files, one thread each (they run side by side).
double runVips(const QStringList& files, const QString& out, int cores) {
  QDir(out).removeRecursively();
  QDir().mkpath(out);
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VIPS_CONCURRENCY", "1");
  p.setProcessEnvironment(env);
  const int share = int((files.size() + cores - 1) / cores);
  QElapsedTimer t;
  t.start();
  p.start("xargs", {"-0", "-P", QString::number(cores), "-n", QString::number(share), "vipsthumbnail", "--size",
                    "64x64", "-o", out + "/%s.jpg"});
  p.waitForStarted(-1);
  p.write(QFile::encodeName(files.join(QChar('\0'))));
  p.closeWriteChannel();
  p.waitForFinished(-1);
  const double ms = double(t.nsecsElapsed()) / 1e6;
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::fprintf(stderr, "vipsthumbnail failed: %s\n", p.readAllStandardError().constData());
    std::exit(1);
  }
  return ms;
}

struct Size {
  int files = 0;
  QString folder;
  QStringList paths;
  std::vector<double> vips, ours, first, gaps, gapsAt, gui, cpu;
  int thumbnails = 0, beeps = 0;
  double perFile() const { return median(ours) / files; }
  double ratio() const { return median(ours) / median(vips); }
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments().mid(1);
  QSize photo(4000, 3000);
  if (const qsizetype at = args.indexOf("--photo"); at >= 0 && at + 1 < args.size()) {
    const QStringList wh = args[at + 1].split('x');
    if (wh.size() == 2) photo = QSize(wh[0].toInt(), wh[1].toInt());
    args.remove(at, 2);
  }
  if (photo.width() < 64 || photo.height() < 64) {
    std::fprintf(stderr, "--photo takes WxH, at least 64x64\n");
    return 1;
  }
  const int large = args.size() > 0 ? std::max(kSmall + 1, args[0].toInt()) : 5000;
  const int runs = args.size() > 1 ? std::max(1, args[1].toInt()) : 3;
  const QString root = args.size() > 2 ? args[2] : QDir::tempPath() + "/ostrivane-bench-browser";
  if (QStandardPaths::findExecutable("vipsthumbnail").isEmpty() || QStandardPaths::findExecutable("xargs").isEmpty()) {
    std::fprintf(stderr, "vipsthumbnail (libvips-tools) and xargs are needed\n");
    return 1;
  }
  setDriveTable(DriveTable::fromSetting("C=/"));
  ScriptedUi quiet;  // no boxes; a beep would mean a file failed
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));

  QElapsedTimer setup;
  setup.start();
  const QString kind = QString("%1x%2").arg(photo.width()).arg(photo.height());
  const QString photos = root + "/photos-" + kind;
  makePhotos(photos, kDistinct, photo);
  qint64 bytes = 0;
  for (int i = 0; i < kDistinct; ++i) bytes += QFile(photos + '/' + photoName(i)).size();
  std::vector<Size> sizes(2);
  sizes[0].files = kSmall;
  sizes[1].files = large;
  for (Size& s : sizes) {
    s.folder = root + QString("/%1-%2").arg(kind).arg(s.files);
    s.paths = linkFolder(s.folder, photos, s.files);
  }
  std::printf("%d photographs of %s, %.0f MB, linked in turn into folders of %d and %d files under %s (ready in %.1f s)\n",
              kDistinct, qPrintable(kind), double(bytes) / 1e6, kSmall, large, qPrintable(root),
              double(setup.elapsed()) / 1000);

  // Warm the page cache so that neither side pays for the disk.
  for (int i = 0; i < kDistinct; ++i) {
    QFile file(photos + '/' + photoName(i));
    if (file.open(QIODevice::ReadOnly)) file.readAll();
  }
  const QString out = QDir::tempPath() + "/ostrivane-bench-browser-vips";
  const QString loadBefore = load();
  for (int r = 0; r < runs; ++r)
    for (Size& s : sizes) {
      s.vips.push_back(runVips(s.paths, out, cores));
      const int beeps = quiet.beeps;
      const BrowserRun run = runBrowser(winfs::fromHost(s.folder));
      s.ours.push_back(run.totalMs);
      s.first.push_back(run.firstMs);
      s.gaps.push_back(run.longestGapMs);
      s.gapsAt.push_back(run.longestAtMs);
      s.gui.push_back(run.guiCpuMs);
      s.cpu.push_back(run.cpuMs);
      s.thumbnails = run.thumbnails;
      s.beeps += quiet.beeps - beeps;
    }
  QDir(out).removeRecursively();

  std::printf("medians of %d runs, %d cores, load average %s before and %s after (1, 5, 15 min)\n", runs, cores,
              qPrintable(loadBefore), qPrintable(load()));
  std::printf("| files | vipsthumbnail, xargs -P %d | browser | ratio | first thumbnail | longest wait | "
              "GUI thread busy | cores busy |\n|---|---|---|---|---|---|---|---|\n",
              cores);
  for (const Size& s : sizes) {
    const double o = median(s.ours), v = median(s.vips);
    std::printf("| %d | %.0f ms (%.2f ms a file) | %.0f ms (%.2f ms a file) | %.2f | %.1f ms | %.1f ms | %.0f %% | %.1f |\n",
                s.files, v, v / s.files, o, o / s.files, o / v, median(s.first), median(s.gaps),
                100 * median(s.gui) / o, median(s.cpu) / o);
  }

  const auto each = [](const std::vector<double>& v) {
    QStringList out;
    for (double x : v) out.append(QString::number(x, 'f', 0));
    return out.join(", ");
  };
  for (const Size& s : sizes)
    std::printf("runs at %d files: vipsthumbnail %s ms; browser %s ms\n", s.files, qPrintable(each(s.vips)),
                qPrintable(each(s.ours)));

  // What holds the browser back, from where its time went.
  const auto why = [&](const Size& s) {
    const double o = median(s.ours), gui = median(s.gui) / o, busy = median(s.cpu) / o;
    const QString figures = QString("the GUI thread busy %1 % of the time, %2 of %3 cores busy")
                                .arg(100 * gui, 0, 'f', 0)
                                .arg(busy, 0, 'f', 1)
                                .arg(cores);
    if (busy < 0.6 * cores && gui > 0.8) return "the GUI thread does the work: " + figures;
    if (gui > 0.8) return "the GUI thread cannot keep up showing the thumbnails: " + figures;
    if (busy < 0.6 * cores) return "decoding does not use all cores: " + figures;
    return "decoding is slower than vipsthumbnail's: " + figures;
  };
  bool allMet = true;
  const auto verdict = [&](bool met, const QString& holdsBack) {
    allMet = allMet && met;
    return met ? QString("met") : "MISSED (" + holdsBack + ")";
  };

  const Size &a = sizes[0], &b = sizes[1];
  const double growth = b.perFile() / a.perFile();
  const double guiGrowth = (median(b.gui) / b.files) / (median(a.gui) / a.files);
  std::printf("target: time per file at %d files within %.1f x that at %d: %.2f x: %s\n", b.files, kFlatTarget, a.files,
              growth,
              qPrintable(verdict(growth <= kFlatTarget,
                                 QString("the GUI thread's time per file grows %1 x: the view's work grows with the "
                                         "folder")
                                     .arg(guiGrowth, 0, 'f', 2))));
  for (const Size& s : sizes)
    std::printf("target: browser within %.1f x vipsthumbnail over all cores at %d files: %.2f x: %s\n", kRatioTarget,
                s.files, s.ratio(), qPrintable(verdict(s.ratio() <= kRatioTarget, why(s))));
  for (const Size& s : sizes) {
    const size_t w = size_t(std::max_element(s.gaps.begin(), s.gaps.end()) - s.gaps.begin());
    const double worst = s.gaps[w];
    std::printf("target: no wait of the event loop over %.0f ms at %d files: longest %.1f ms, from %.0f ms of %.0f: %s\n",
                kWaitTarget, s.files, worst, s.gapsAt[w], s.ours[w],
                qPrintable(verdict(worst <= kWaitTarget, "the GUI thread does long work between two turns of its "
                                                          "event loop")));
  }
  for (const Size& s : sizes)
    if (s.thumbnails != s.files || s.beeps != 0) {
      std::printf("MISSED: %d thumbnails of %d files at %d, %d beeps (failed files)\n", s.thumbnails, s.files, s.files,
                  s.beeps);
      allMet = false;
    }
  return allMet ? 0 : 2;
}
