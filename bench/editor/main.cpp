// Opening a project in the editor: the document set copied into the working
// folder, the element data read (each page's files written when first
// needed), and the first page loaded into the grid, timed in process against
// copying the same files in process.
//   bench_editor [runs]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/projet.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "editor/sommaire.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// A project of `pages` pages of 40 elements; page 1 fills every cell.
QString writeProject(const QString& folder, int pages) {
  std::vector<Page> all;
  for (int p = 1; p <= pages; ++p) {
    Page page{p, {}};
    if (p == 1) {
      for (int c = 1; c <= 20; ++c)
        for (int r = 1; r <= 61; ++r) page.elements.push_back(elementRecord(r, c, QStringLiteral("\\m\\%1-%2.jpg").arg(r).arg(c)));
    } else {
      for (int i = 0; i < 40; ++i) page.elements.push_back(elementRecord(3 + i % 21, 1 + i / 21, "\\m\\picture.jpg"));
    }
    all.push_back(page);
  }
  return writeSavedProject(folder, "projet", all);
}

struct Figures {
  double editor, copy;
};

// The main window's own start-up, with no project to open: what every
// opening pays before the project's files are touched.
double startUpAlone(int runs) {
  std::vector<double> times;
  for (int r = 0; r < runs; ++r) {
    QElapsedTimer t;
    t.start();
    EtatEditeur etat;
    TSommaire::Demarrage d;
    d.largeurEcran = 1024;
    d.montreIntroEtAccueil = false;
    TSommaire w(etat, d);
    times.push_back(t.nsecsElapsed() / 1e6);
  }
  return median(times);
}

Figures measure(const QString& host, int pages, int runs) {
  const QString folder = QStringLiteral("T:\\p%1").arg(pages);
  QDir(host).mkpath(QStringLiteral("p%1").arg(pages));
  QDir(host).mkpath(QStringLiteral("copy%1").arg(pages));
  const QString document = writeProject(folder, pages);
  std::vector<double> editor, copy;
  for (int r = 0; r < runs; ++r) {
    QElapsedTimer t;
    t.start();
    {
      EtatEditeur etat;
      TSommaire::Demarrage d;
      d.arguments = {document};
      d.largeurEcran = 1024;
      d.montreIntroEtAccueil = false;
      TSommaire w(etat, d);
      if (!w.creationReussie() || w.cellule(20, 61).isEmpty()) {
        std::fprintf(stderr, "the project did not open\n");
        std::exit(1);
      }
      editor.push_back(t.nsecsElapsed() / 1e6);
    }
    t.start();
    for (const char* ext : {".PSV", ".OSV", ".ini"})
      winfs::copyFile(winfs::join(folder, QStringLiteral("projet") + ext),
                      QStringLiteral("T:\\copy%1\\projet%2").arg(pages).arg(ext));
    copy.push_back(t.nsecsElapsed() / 1e6);
  }
  return {median(editor), median(copy)};
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir tmp;
  const QString host = tmp.path();
  for (const char* d : {"data", "config", "run"}) QDir(host).mkpath(d);
  qputenv("XDG_DATA_HOME", (host + "/data").toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (host + "/config").toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", (host + "/run").toLocal8Bit());
  setDriveTable(DriveTable::fromSetting("C=/;T=" + host));
  setProgramFolder("T:\\prog");
  ScriptedUi ui;
  writeEditorProgramFolder(host + "/prog", "BENCH", "T");

  const double alone = startUpAlone(runs);
  // The target holds at every size: the cost per page must not grow with the project.
  const int sizes[] = {500, 4000};
  bool met = true;
  std::vector<Figures> figures;
  for (int pages : sizes) figures.push_back(measure(host, pages, runs));
  std::printf("pages  editor (ms)  copy (ms)  ratio\n");
  for (size_t i = 0; i < figures.size(); ++i)
    std::printf("%5d  %11.1f  %9.1f  %5.2f\n", sizes[i], figures[i].editor, figures[i].copy,
                figures[i].editor / figures[i].copy);
  std::printf("of which the main window's start-up without a project: %.1f ms\n", alone);
  std::printf("growth from %d to %d pages: editor x%.2f, copy x%.2f\n", sizes[0], sizes[1],
              figures[1].editor / figures[0].editor, figures[1].copy / figures[0].copy);
  for (size_t i = 0; i < figures.size(); ++i) {
    const double ratio = figures[i].editor / figures[i].copy;
    const bool ok = ratio <= 3;
    met = met && ok;
    std::printf("target: opening %d pages within 3 times the copy of its files: %s (%.2f)\n", sizes[i],
                ok ? "met" : "MISSED", ratio);
    if (!ok)
      std::printf("  held back by: the element data read whole into memory (its pages' files are written only "
                  "when needed), the first page's two files and the main window's start-up (%.1f ms)\n",
                  alone);
  }
  return met ? 0 : 1;
}
