// Clearing and pasting blocks of cells in the editor's main window, timed at
// 300, 600 and 1200 cells (rows 1 to 60 of 5, 10 and 20 columns) and on the
// whole page (1220 cells: 61 rows x 20 columns), against
// copying the page's .ACT and .Jou: in process (the peer on the same terms)
// and with the cp program.
//
// Linearity is judged on the cost per cell.  Each size is its own page,
// holding just the block it clears or pastes, so that the work grows with
// the cells; the cost of one cell on its own (the command's fixed part) is
// taken off, and the cost per cell at 1200 cells must stay within 1.3 times
// that at 600.  It is judged for the commands whose cells take at least half
// their time at 1200 (a command whose fixed part takes more is said so, and
// left to the full clear's target); with none to judge, it is missed.
//   bench_clipboard [runs]   (25 by default: a cell costs about a microsecond)
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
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

// The block of about n cells, column by column from column 1 (1: the first
// cell, 300: 5 x 60, 600: 10 x 60, 1200: 20 x 60, 1220: the whole page).
QRect block(int n) {
  if (n >= 1220) return QRect(QPoint(1, 1), QPoint(20, 61));
  if (n < 60) return QRect(1, 1, 1, 1);
  return QRect(QPoint(1, 1), QPoint(n / 60, 60));
}

void select(TSommaire& w, QRect r) { w.setSelection(r.left(), r.top(), r.right(), r.bottom()); }

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 25;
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

  // Page k + 1 holds the block of sizes[k] cells; the last page stays empty
  // to paste into.
  const int sizes[] = {1, 300, 600, 1200, 1220};
  constexpr int kSizes = 5;
  std::vector<Page> pages;
  for (int k = 0; k < kSizes; ++k) {
    Page p{k + 1, {}};
    const QRect b = block(sizes[k]);
    for (int c = b.left(); c <= b.right(); ++c)
      for (int r = b.top(); r <= b.bottom(); ++r)
        p.elements.push_back(elementRecord(r, c, QStringLiteral("\\m\\%1-%2.jpg").arg(r).arg(c)));
    pages.push_back(p);
  }
  const int vide = kSizes + 1;
  pages.push_back(Page{vide, {}});
  const QString document = writeSavedProject("T:\\shows", "plein", pages);

  EtatEditeur etat;
  TSommaire::Demarrage d;
  d.arguments = {document};
  d.largeurEcran = 1024;
  d.montreIntroEtAccueil = false;
  TSommaire w(etat, d);
  if (!w.creationReussie() || w.cellule(1, 1).isEmpty()) {
    std::fprintf(stderr, "the page did not open\n");
    return 1;
  }
  auto page = [&](int n) {
    w.listePages()->setCurrentIndex(n - 1);
    w.ComboPageChange();
  };
  // The full page's files.
  const QString act = etat.Base() + QStringLiteral("\\%1.ACT").arg(kSizes), jou = etat.Base() + QStringLiteral("\\%1.Jou").arg(kSizes);

  double clear[kSizes], paste[kSizes];
  for (int i = 0; i < kSizes; ++i) {
    std::vector<double> c, p;
    for (int r = 0; r < runs; ++r) {
      page(i + 1);
      select(w, block(sizes[i]));
      c.push_back(time([&] { w.Supprimer1Click(w.actionEffacer()); }));
      w.Dfaire1Click();
      if (w.cellule(block(sizes[i]).right(), 1).isEmpty()) {
        std::fprintf(stderr, "undo did not bring the page back\n");
        return 1;
      }
      select(w, block(sizes[i]));
      w.Copier1Click(w.actionCopier());
      page(vide);
      select(w, block(sizes[i]));
      p.push_back(time([&] { w.Coller1Click(w.actionColler()); }));
      if (w.cellule(block(sizes[i]).right(), block(sizes[i]).bottom()).isEmpty()) {
        std::fprintf(stderr, "the paste did not land\n");
        return 1;
      }
      w.Toutselec1Click(w.actionToutSelectionner());
      w.Supprimer1Click(w.actionEffacer());
    }
    clear[i] = median(c);
    paste[i] = median(p);
  }

  page(kSizes);  // the full page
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

  std::printf("cells  clear (ms)  paste (ms)   clear per cell (us)  paste per cell (us)\n");
  // The fixed part of a command is that of one cell.
  const auto perCell = [&](const double* t, int i) { return (t[i] - t[0]) / (sizes[i] - 1) * 1000; };
  for (int i = 0; i < kSizes; ++i) {
    if (i == 0) std::printf("%5d  %10.2f  %10.2f   (the fixed part)\n", sizes[i], clear[i], paste[i]);
    else std::printf("%5d  %10.2f  %10.2f   %19.2f  %19.2f\n", sizes[i], clear[i], paste[i], perCell(clear, i), perCell(paste, i));
  }
  std::printf("copying the full page's .ACT and .Jou: %.2f ms in process, %.2f ms with cp\n", enProcessus, parCp);
  // Judged between 600 and 1200 cells, on the same rows; the cells' share of the time at 1200.
  const int mid = 2, top = 3, full = 4;
  const double shareClear = 1 - clear[0] / clear[top], sharePaste = 1 - paste[0] / paste[top];
  const double gClear = perCell(clear, top) / perCell(clear, mid), gPaste = perCell(paste, top) / perCell(paste, mid);
  std::printf("cost per cell at %d cells against %d: clear x%.2f, paste x%.2f; the cells' share of the time at %d: "
              "clear %.0f %%, paste %.0f %%\n",
              sizes[top], sizes[mid], gClear, gPaste, sizes[top], 100 * shareClear, 100 * sharePaste);
  struct Judged {
    const char* name;
    double share, growth;
  };
  int judged = 0;
  bool lineaire = true;
  QStringList notes;
  for (const Judged& j : {Judged{"clear", shareClear, gClear}, Judged{"paste", sharePaste, gPaste}}) {
    if (j.share < 0.5) {
      notes << QStringLiteral("%1 not judged: its fixed part takes more than half its time").arg(j.name);
      continue;
    }
    ++judged;
    if (j.growth > 1.3) {
      lineaire = false;
      notes << QStringLiteral("%1: the cost per cell grows with the number of cells (x%2)").arg(j.name).arg(j.growth, 0, 'f', 2);
    }
  }
  if (!judged) lineaire = false;
  std::printf("target: the cost per cell at %d cells within 1.3 x that at %d, where the cells take at least half the time: %s%s%s%s\n",
              sizes[top], sizes[mid], lineaire ? "met" : "MISSED", notes.isEmpty() ? "" : " (", qPrintable(notes.join("; ")),
              notes.isEmpty() ? "" : ")");
  const bool vite = clear[full] <= 20 * enProcessus;
  std::printf("target: a full clear within 20 times copying the page's files in process: %s (%.1f times; %.1f times cp)\n",
              vite ? "met" : "MISSED", clear[full] / enProcessus, clear[full] / parCp);
  return lineaire && vite ? 0 : 1;
}
