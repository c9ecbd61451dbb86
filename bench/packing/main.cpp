// Packing and unpacking a project of 500 pages with 40 elements each (about
// 19 MB of element data), against copying the same bytes with cp.  Targets:
// packing within 2 times cp of the element data (the copy forced to disk, as
// a save forces the files it commits), unpacking within 2 times cp -r of the
// files it writes.
// Usage: bench_packing [work folder] [runs]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "model/etatediteur.h"
#include "model/paquet.h"
#include "model/recordfile.h"
#include "platform/drives.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {

constexpr int kPages = 500;
constexpr int kElements = 40;

TEnregElement element(int i) {
  TEnregElement e;
  e.setLigne(1 + i % 61);
  e.setColonne(1 + i / 61 % 20);
  e.setEffet(QStringLiteral("Effet %1").arg(i));
  e.setNom(QStringLiteral("\\media\\pictures\\picture number %1.jpg").arg(i));
  e.setTexte1(QStringLiteral("Texte %1").arg(i));
  e.setGauche(i);
  e.setPause(1.5);
  return e;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void emptyFolder(const QString& host) {
  QDir d(host);
  for (const QString& f : d.entryList(QDir::Files)) d.remove(f);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  ScriptedUi ui;
  const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
  const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
  QTemporaryDir tmp(root + "/bench_packing_XXXXXX");
  const QString host = tmp.path();
  QDir(host).mkpath("prog/base");
  QDir(host).mkpath("out");
  setDriveTable(DriveTable::fromSetting("C=/;T=" + host));
  setProgramFolder("T:\\prog");
  EtatEditeur etat;
  etat.initialise("T:\\prog", 1024);
  const QString base = etat.Base();

  std::vector<TEnregPage> pages;
  for (int p = 1; p <= kPages; ++p) {
    TEnregPage page;
    page.setNumeroPage(p);
    page.setTitrePage(QStringLiteral("Page %1").arg(p));
    pages.push_back(page);
    std::vector<TEnregElement> elements;
    for (int i = 0; i < kElements; ++i) elements.push_back(element(p * kElements + i));
    writeRecords(QStringLiteral("%1\\%2.Jou").arg(base).arg(p), elements);
  }
  writeRecords(base + "\\PAGES.TAE", pages);

  const QString osv = "T:\\out\\demo.OSV";
  const QString unpackDir = "T:\\out\\unpacked";
  QDir(host).mkpath("out/unpacked");
  std::vector<double> pack, unpack, copy, copyFolder;
  QElapsedTimer t;
  for (int r = 0; r < runs; ++r) {
    t.start();
    if (!PaqueterDonnees(etat, osv, base)) return 1;
    pack.push_back(t.nsecsElapsed() / 1e6);

    emptyFolder(host + "/out/unpacked");
    t.start();
    if (!DepaqueterDonnees(etat, osv, unpackDir)) return 1;
    unpack.push_back(t.nsecsElapsed() / 1e6);

    // Over the copy of the previous run, as saving replaces the previous file,
    // and on the disk as a save's files are before its commit counts.
    t.start();
    if (QProcess::execute("cp", {host + "/out/demo.OSV", host + "/out/copy.OSV"}) != 0) return 1;
    winfs::syncFile("T:\\out\\copy.OSV");
    copy.push_back(t.nsecsElapsed() / 1e6);

    // The files unpacking writes (every page's .Jou and .ACT), copied by cp.
    QDir(host + "/out/copied").removeRecursively();
    t.start();
    if (QProcess::execute("cp", {"-r", host + "/out/unpacked", host + "/out/copied"}) != 0) return 1;
    copyFolder.push_back(t.nsecsElapsed() / 1e6);
  }
  const double mb = winfs::fileSize(osv) / 1e6;
  std::printf("element data: %d pages x %d elements, %.1f MB; medians of %d runs\n", kPages, kElements, mb, runs);
  std::printf("cp, synced: %4.1f ms\n", median(copy));
  std::printf("pack:   %8.1f ms  (%.2f x cp)\n", median(pack), median(pack) / median(copy));
  std::printf("cp -r of the %d unpacked files: %8.1f ms\n", 2 * kPages, median(copyFolder));
  std::printf("unpack: %8.1f ms  (%.2f x cp of the element data, %.2f x cp -r of the files it writes)\n",
              median(unpack), median(unpack) / median(copy), median(unpack) / median(copyFolder));
  const bool packMet = median(pack) <= 2 * median(copy), unpackMet = median(unpack) <= 2 * median(copyFolder);
  std::printf("target: pack within 2 x cp synced: %s; unpack within 2 x cp -r of its files: %s\n", packMet ? "met" : "MISSED",
              unpackMet ? "met" : "MISSED");
  return packMet && unpackMet ? 0 : 1;
}
