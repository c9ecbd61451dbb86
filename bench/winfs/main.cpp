// Many files of one folder through the Windows-form paths: writing new files
// one by one, copying them to new names and over existing copies, against
// cp -r of the same folder.
// Usage: bench_winfs [work folder] [runs] [files]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;

namespace {

double best(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
  const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
  const int files = argc > 3 ? std::max(1, atoi(argv[3])) : 2000;
  QTemporaryDir tmp(root + "/bench_winfs_XXXXXX");
  const QString host = tmp.path();
  setDriveTable(DriveTable::fromSetting("C=/;T=" + host));
  const QByteArray bytes(8 * 1024, 'x');

  std::vector<double> write, copyNew, copyOver, cp;
  QElapsedTimer t;
  try {
    for (int r = 0; r < runs; ++r) {
      for (const char* d : {"made", "copies", "copied"}) QDir(host + "/" + d).removeRecursively();
      winfs::makeFolder("T:\\made");
      winfs::makeFolder("T:\\copies");
      t.start();
      for (int i = 0; i < files; ++i) winfs::writeAll(QStringLiteral("T:\\made\\file %1.jpg").arg(i), bytes);
      write.push_back(t.nsecsElapsed() / 1e6);

      t.start();
      for (int i = 0; i < files; ++i)
        winfs::copyFile(QStringLiteral("T:\\made\\file %1.jpg").arg(i), QStringLiteral("T:\\copies\\file %1.jpg").arg(i));
      copyNew.push_back(t.nsecsElapsed() / 1e6);

      t.start();
      for (int i = 0; i < files; ++i)
        winfs::copyFile(QStringLiteral("T:\\made\\file %1.jpg").arg(i), QStringLiteral("T:\\copies\\FILE %1.JPG").arg(i));
      copyOver.push_back(t.nsecsElapsed() / 1e6);

      t.start();
      if (QProcess::execute("cp", {"-r", host + "/made", host + "/copied"}) != 0) return 1;
      cp.push_back(t.nsecsElapsed() / 1e6);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("%d files of %d bytes in one folder; best of %d runs\n", files, int(bytes.size()), runs);
  std::printf("cp -r of the folder:          %8.1f ms\n", best(cp));
  std::printf("write each as a new file:     %8.1f ms  (%.2f x cp -r)\n", best(write), best(write) / best(cp));
  std::printf("copy each to a new name:      %8.1f ms  (%.2f x cp -r)\n", best(copyNew), best(copyNew) / best(cp));
  std::printf("copy each over its copy:      %8.1f ms  (%.2f x cp -r)\n", best(copyOver), best(copyOver) / best(cp));
  return 0;
}
