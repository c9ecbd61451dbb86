// Many files of one folder through the Windows-form paths: writing new files
// one by one, copying them to new names and over existing copies (under
// another letter case), against cp -r of the same folder, at several folder
// sizes.  Targets: each within 2 times cp -r at every size, and the time per
// file flat (the largest size within 1.5 times the smallest per file).
// Usage: bench_winfs [work folder] [runs] [sizes...]   (default: /tmp 5 500 4000 16000)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

struct Figures {
  int files = 0;
  double cp = 0, write = 0, copyNew = 0, copyOver = 0;  // medians, ms
};

// This file system skips inodes freed in the last minutes when it gives new
// ones, at a cost that grows with their number: each run works in folders of
// its own, spread over the disk, and nothing is removed until all runs of a
// size are done, so that no step pays for what an earlier one removed.  The
// copies replaced over are freed within a run: cp -r is timed right after the
// writes and once more at the end, and the faster kept.
void spreadSubfolders(const QString& host) {
  const int fd = ::open(QFile::encodeName(host).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int flags = 0;
  if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
    flags |= FS_TOPDIR_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
  }
  if (fd >= 0) ::close(fd);
}

Figures measure(const QString& host, int files, int runs) {
  const QByteArray bytes(8 * 1024, 'x');
  std::vector<double> write, copyNew, copyOver, cp;
  QElapsedTimer t;
  for (int r = 0; r < runs; ++r) {
    const QString run = QStringLiteral("run %1-%2").arg(files).arg(r);
    const QString win = "T:\\" + run + "\\";
    winfs::makeFolder(win + "made");
    winfs::makeFolder(win + "copies");
    t.start();
    for (int i = 0; i < files; ++i) winfs::writeAll(win + QStringLiteral("made\\file %1.jpg").arg(i), bytes);
    write.push_back(t.nsecsElapsed() / 1e6);
    const auto copyTree = [&](const char* to) {
      t.start();
      if (QProcess::execute("cp", {"-r", host + "/" + run + "/made", host + "/" + run + "/" + to}) != 0)
        throw IoError("cp -r failed");
      return t.nsecsElapsed() / 1e6;
    };
    const double first = copyTree("copied");

    t.start();
    for (int i = 0; i < files; ++i)
      winfs::copyFile(win + QStringLiteral("made\\file %1.jpg").arg(i), win + QStringLiteral("copies\\file %1.jpg").arg(i));
    copyNew.push_back(t.nsecsElapsed() / 1e6);

    t.start();
    for (int i = 0; i < files; ++i)
      winfs::copyFile(win + QStringLiteral("MADE\\File %1.JPG").arg(i), win + QStringLiteral("copies\\FILE %1.JPG").arg(i));
    copyOver.push_back(t.nsecsElapsed() / 1e6);
    cp.push_back(std::min(first, copyTree("copied again")));
  }
  for (int r = 0; r < runs; ++r) QDir(host + QStringLiteral("/run %1-%2").arg(files).arg(r)).removeRecursively();
  return {files, median(cp), median(write), median(copyNew), median(copyOver)};
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
  const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
  std::vector<int> sizes;
  for (int i = 3; i < argc; ++i) sizes.push_back(std::max(1, atoi(argv[i])));
  if (sizes.empty()) sizes = {500, 4000, 16000};
  QTemporaryDir tmp(root + "/bench_winfs_XXXXXX");
  setDriveTable(DriveTable::fromSetting("C=/;T=" + tmp.path()));
  spreadSubfolders(tmp.path());

  std::vector<Figures> all;
  try {
    for (int files : sizes) all.push_back(measure(tmp.path(), files, runs));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  std::printf("files of 8192 bytes in one folder under %s; medians of %d runs; ms (x cp -r) and us per file\n",
              qPrintable(root), runs);
  std::printf("| files | cp -r | write new | copy to new name | copy over (other case) |\n|---|---|---|---|---|\n");
  bool met = true;
  double worst = 0;
  for (const Figures& f : all) {
    const auto cell = [&](double ms) {
      worst = std::max(worst, ms / f.cp);
      met = met && ms <= 2 * f.cp;
      std::printf(" %.1f (%.2f x, %.1f us) |", ms, ms / f.cp, 1000 * ms / f.files);
    };
    std::printf("| %d | %.1f (%.1f us) |", f.files, f.cp, 1000 * f.cp / f.files);
    cell(f.write);
    cell(f.copyNew);
    cell(f.copyOver);
    std::printf("\n");
  }
  std::printf("target: every operation within 2 x cp -r at every size: %s (worst %.2f x)\n", met ? "met" : "MISSED",
              worst);
  bool flat = true;
  if (all.size() > 1) {
    const Figures& a = all.front();
    const Figures& b = all.back();
    const double growth[] = {(b.write / b.files) / (a.write / a.files), (b.copyNew / b.files) / (a.copyNew / a.files),
                             (b.copyOver / b.files) / (a.copyOver / a.files)};
    const double most = *std::max_element(std::begin(growth), std::end(growth));
    flat = most <= 1.5;
    std::printf("target: time per file at %d files within 1.5 x that at %d: %s (write %.2f x, copy %.2f x, over %.2f x)\n",
                b.files, a.files, flat ? "met" : "MISSED", growth[0], growth[1], growth[2]);
  }
  return met && flat ? 0 : 1;
}
