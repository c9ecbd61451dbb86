// Exporting a project of 200 pages with 10 pictures each (2,000 small JPEG
// files packed into 200 page archives), against cp -r of the same media.
// Target: within 2 times cp -r.
// Usage: bench_export [work folder] [runs]
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "media/export.h"
#include "model/etatediteur.h"
#include "model/recordfile.h"
#include "platform/drives.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::testing;

namespace {

constexpr int kPages = 200;
constexpr int kPictures = 10;

// Keeps the time at which each step of the run began.
class Silent : public SuiviExport {
 public:
  QElapsedTimer clock;
  QList<QPair<QString, double>> steps;
  void status(const QString& s) override { steps.append({s, clock.nsecsElapsed() / 1e6}); }
  void progress(int, int) override {}
  void pending() override {}
};

QByteArray jpeg(std::mt19937& rng) {
  QImage img(160, 120, QImage::Format_RGB32);
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) img.setPixel(x, y, rng() & 0xFFFFFF);
  QByteArray bytes;
  QBuffer b(&bytes);
  b.open(QIODevice::WriteOnly);
  img.save(&b, "JPG", 80);
  return bytes;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ScriptedUi ui;
  const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
  const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 5;
  QTemporaryDir tmp(root + "/bench_export_XXXXXX");
  const QString host = tmp.path();
  setDriveTable(DriveTable::fromSetting("C=/;T=" + host));
  for (const char* d : {"prog/base", "shows", "media"}) QDir(host).mkpath(d);
  for (const char* f : {"tovique", "tovique.res", "rlang.asc", "xpl.bmp", "$setup.ini", "$setup.ex_", "$setup.res"})
    winfs::writeAll(QStringLiteral("T:\\prog\\") + f, "shipped\r\n");

  // The saved project: pictures on T:, one folder of media per page.
  std::mt19937 rng(7);
  std::vector<TEnregPage> pages;
  std::vector<TEnregElementPaque> data;
  qint64 mediaBytes = 0;
  for (int p = 1; p <= kPages; ++p) {
    TEnregPage page;
    page.setNumeroPage(p);
    page.setTitrePage(QStringLiteral("Page %1").arg(p));
    pages.push_back(page);
    QDir(host).mkpath(QStringLiteral("media/p%1").arg(p));
    for (int i = 0; i < kPictures; ++i) {
      const QString nom = QStringLiteral("\\media\\p%1\\picture %2.jpg").arg(p).arg(i);
      const QByteArray bytes = jpeg(rng);
      mediaBytes += bytes.size();
      winfs::writeAll("T:" + nom, bytes);
      TEnregElement e;
      e.setLigne(i == 0 ? 3 : 3 + i);
      e.setColonne(1 + i);
      e.setNom(nom);
      data.emplace_back();
      paqueteElement(e, p, data.back());
    }
  }
  writeRecords<TEnregPage>("T:\\shows\\demo.PSV", pages);
  writeRecords<TEnregElementPaque>("T:\\shows\\demo.osv", data);
  QStringList ini(16, QStringLiteral("$"));
  ini[1] = "640";
  ini[2] = "480";
  ini[3] = "1";
  winfs::writeLines("T:\\shows\\demo.ini", ini);

  EtatEditeur etat;
  etat.initialise("T:\\prog", 1024);
  etat.LecteurCourant = "T:";
  QStringList texts;
  for (int i = 0; i < 480; ++i) texts << QStringLiteral("%1,T%1").arg(i);
  etat.Langue.setLines(texts);
  etat.CurrentProjectFile = "T:\\shows\\demo.PSV";
  etat.ProjectDir = "T:\\shows";
  etat.ProjectBase = "T:\\shows\\demo";

  std::vector<double> exported, copied;
  QElapsedTimer t;
  for (int r = 0; r < runs; ++r) {
    QDir(host + "/out").removeRecursively();
    QDir(host).mkpath("out");
    Exportation x(etat);
    EtatExport& e = x.Export;
    e.RepExport = "T:\\out";
    e.TitreExport = "demo";
    e.RepVideo = "T:\\out\\Video";
    e.RepSon = "T:\\out\\Sound";
    e.RepImages = "T:\\out\\Images";
    e.RepTexte = "T:\\out\\Text";
    for (const char* d : {"out/Video", "out/Sound", "out/Images", "out/Text"}) QDir(host).mkpath(d);
    Silent silent;
    ui.clear();
    t.start();
    silent.clock.start();
    if (!x.Execute(silent) || ui.messages() != QStringList{"T23 \"demo\" T24"}) {
      std::fprintf(stderr, "export failed: %s\n", qPrintable(ui.messages().join(" | ")));
      return 1;
    }
    exported.push_back(t.nsecsElapsed() / 1e6);
    if (r == runs - 1) {
      std::printf("steps of the last run (ms from the start):");
      for (const auto& s : silent.steps) std::printf(" %s %.1f", qPrintable(s.first), s.second);
      std::printf(" end %.1f\n", exported.back());
    }

    QDir(host + "/copied").removeRecursively();
    t.start();
    if (QProcess::execute("cp", {"-r", host + "/media", host + "/copied"}) != 0) return 1;
    copied.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("%d pages x %d pictures, %.1f MB of JPEG; medians of %d runs\n", kPages, kPictures, mediaBytes / 1e6,
              runs);
  std::printf("cp -r of the media: %8.1f ms\n", median(copied));
  std::printf("export:             %8.1f ms  (%.2f x cp -r)\n", median(exported), median(exported) / median(copied));
  const bool met = median(exported) <= 2 * median(copied);
  std::printf("target: export within 2 x cp -r of the media: %s\n", met ? "met" : "MISSED");
  return met ? 0 : 1;
}
