// Select all and clear on a full page (61 rows x 20 columns of elements), and
// pastes of blocks of cells, in the editor's main window, timed at 300, 600
// and 1220 cells against copying the page's .ACT and .Jou: in process (the
// peer on the same terms) and with the cp program.
//   bench_clipboard [runs]
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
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

double time(const std::function<void()>& work) {
  QElapsedTimer t;
  t.start();
  work();
  return t.nsecsElapsed() / 1e6;
}

// The block of about n cells, column by column from column 1 (300: 5 x 60,
// 600: 10 x 60, 1220: the whole page).
QRect block(int n) {
  if (n >= 1220) return QRect(QPoint(1, 1), QPoint(20, 61));
  return QRect(QPoint(1, 1), QPoint(n / 60, 60));
}

void select(TSommaire& w, QRect r) { w.setSelection(r.left(), r.top(), r.right(), r.bottom()); }

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  QTemporaryDir tmp;
  const QString host = tmp.path();
  for (const char* d : {"data", "config", "run", "shows", "copy"}) QDir(host).mkpath(d);
  qputenv("XDG_DATA_HOME", (host + "/data").toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (host + "/config").toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", (host + "/run").toLocal8Bit());
  setDriveTable(DriveTable::fromSetting("C=/;T=" + host));
  setProgramFolder("T:\\prog");
  ScriptedUi ui;
  writeEditorProgramFolder(host + "/prog", "BENCH", "T");

  Page plein{1, {}};
  for (int c = 1; c <= 20; ++c)
    for (int r = 1; r <= 61; ++r) plein.elements.push_back(elementRecord(r, c, QStringLiteral("\\m\\%1-%2.jpg").arg(r).arg(c)));
  const QString document = writeSavedProject("T:\\shows", "plein", {plein, Page{2, {}}});

  EtatEditeur etat;
  TSommaire::Demarrage d;
  d.arguments = {document};
  d.largeurEcran = 1024;
  d.montreIntroEtAccueil = false;
  TSommaire w(etat, d);
  if (!w.creationReussie() || w.cellule(20, 61).isEmpty()) {
    std::fprintf(stderr, "the page did not open\n");
    return 1;
  }
  auto page = [&](int n) {
    w.ComboPage->setCurrentIndex(n - 1);
    w.ComboPageChange();
  };
  const QString act = etat.Base() + "\\1.ACT", jou = etat.Base() + "\\1.Jou";

  const int sizes[] = {300, 600, 1220};
  double clear[3], paste[3];
  for (int i = 0; i < 3; ++i) {
    std::vector<double> c, p;
    for (int r = 0; r < runs; ++r) {
      page(1);
      select(w, block(sizes[i]));
      c.push_back(time([&] { w.Supprimer1Click(w.Supprimer1); }));
      w.Dfaire1Click();
      if (w.cellule(block(sizes[i]).right(), 1).isEmpty()) {
        std::fprintf(stderr, "undo did not bring the page back\n");
        return 1;
      }
      select(w, block(sizes[i]));
      w.Copier1Click(w.Copier1);
      page(2);
      select(w, block(sizes[i]));
      p.push_back(time([&] { w.Coller1Click(w.Coller1); }));
      if (w.cellule(block(sizes[i]).right(), block(sizes[i]).bottom()).isEmpty()) {
        std::fprintf(stderr, "the paste did not land\n");
        return 1;
      }
      w.Toutselec1Click(w.Toutselec1);
      w.Supprimer1Click(w.Supprimer1);
    }
    clear[i] = median(c);
    paste[i] = median(p);
  }

  page(1);
  std::vector<double> copie, cp;
  for (int r = 0; r < runs; ++r) {
    copie.push_back(time([&] {
      winfs::copyFile(act, "T:\\copy\\1.ACT");
      winfs::copyFile(jou, "T:\\copy\\1.Jou");
    }));
    cp.push_back(time([&] {
      QProcess::execute("cp", {winfs::toHost(act), winfs::toHost(jou), host + "/copy/"});
    }));
  }
  const double enProcessus = median(copie), parCp = median(cp);

  std::printf("cells  clear (ms)  paste (ms)\n");
  for (int i = 0; i < 3; ++i) std::printf("%5d  %10.2f  %10.2f\n", sizes[i], clear[i], paste[i]);
  std::printf("copying the full page's .ACT and .Jou: %.2f ms in process, %.2f ms with cp\n", enProcessus, parCp);
  const double cellules = 1220.0 / 300.0;
  const double gClear = clear[2] / clear[0], gPaste = paste[2] / paste[0];
  std::printf("growth from 300 to 1220 cells (x%.2f): clear x%.2f, paste x%.2f\n", cellules, gClear, gPaste);
  const bool lineaire = gClear <= cellules * 1.2 && gPaste <= cellules * 1.2;
  std::printf("target: the time grows no faster than the number of cells: %s\n", lineaire ? "met" : "MISSED");
  const bool vite = clear[2] <= 20 * enProcessus;
  std::printf("target: a full clear within 20 times copying the page's files in process: %s (%.1f times; %.1f times cp)\n",
              vite ? "met" : "MISSED", clear[2] / enProcessus, clear[2] / parCp);
  return lineaire && vite ? 0 : 1;
}
