// How long the positioning stage takes to compose a 1920 x 1080 page of 30
// picture elements (JPEG and BMP pictures, GIF strips of characters and
// animations, texts) up to its last element, against the player showing the
// same page to the end of its walk.  Both run in this process over the same
// media files; the player runs on its tests' stepped loop, so that its ticks
// cost their work and no waiting.  Target: the stage within 1.5 times the
// player.
//
//   bench_stage [runs]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/projet.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "dialogs/pagefiles.h"
#include "elements/outilsposition.h"
#include "elements/scene.h"
#include "model/commatext.h"
#include "platform/winfs.h"
#include "support_elements.h"

using namespace ostrivane;
using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {

constexpr int kLargeur = 1920, kHauteur = 1080;

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

QImage motif(QSize size, int graine) {
  QImage i(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) i.setPixel(x, y, qRgb((x * 3 + graine * 40) & 255, (y * 5) & 255, (x ^ y) & 255));
  return i;
}

// The 30 elements: 12 JPEG and 6 BMP pictures, 4 GIF strips, 8 texts, the
// last of them in column 2 so that the stage has the whole page before it.
std::vector<TEnregElement> page(const QString& dossier, bool& gifs) {
  const auto nom = [&](const QString& f) { return platform::winfs::fromHost(dossier + "/" + f).mid(2); };
  std::vector<TEnregElement> els;
  for (int i = 0; i < 12; ++i) {
    const QString f = QStringLiteral("photo%1.jpg").arg(i);
    motif({400, 300}, i).save(dossier + "/" + f, "JPG", 85);
    els.push_back(element(geImage + i, 1, nom(f), QRect(20 + (i % 4) * 470, 20 + (i / 4) * 320, 400, 300)));
  }
  for (int i = 0; i < 6; ++i) {
    const QString f = QStringLiteral("carte%1.bmp").arg(i);
    motif({256, 192}, 20 + i).save(dossier + "/" + f, "BMP");
    els.push_back(element(geImage + 12 + i, 1, nom(f), QRect(40 + i * 300, 860, 256, 192)));
  }
  gifs = !QStandardPaths::findExecutable("convert").isEmpty();
  const int lignes[4] = {gePersonnage, geAnimation, geAnimation + 1, geAnimation + 2};
  for (int i = 0; i < 4; ++i) {
    const QString f = QStringLiteral("bande%1.gif").arg(i);
    if (gifs) {
      QProcess p;
      p.start("convert", {"-size", "480x120", "pattern:checkerboard", "-colors", "16", dossier + "/" + f});
      gifs = p.waitForFinished(30000) && p.exitCode() == 0;
    }
    if (!gifs) motif({480, 120}, 40 + i).save(dossier + "/" + f.chopped(3) + "bmp", "BMP");
    TEnregElement e = element(lignes[i], 1, nom(gifs ? f : f.chopped(3) + "bmp"), QRect(100 + i * 450, 700, 120, 120));
    e.setValeur1(4);
    e.setValeur2(1);
    e.setParamEffet(1);
    e.setTexte2("T195");
    if (lignes[i] != gePersonnage) {
      e.setTexte1(QString::number(120 + i * 450));
      e.setTexte2(QString::number(720));
    }
    els.push_back(e);
  }
  for (int i = 0; i < 8; ++i) {
    TEnregElement t = element(geTexte + i, i < 7 ? 1 : 2, QStringLiteral("Texte %1,sur deux lignes").arg(i),
                              QRect(60 + (i % 4) * 470, 400 + (i / 4) * 150, 400, 120));
    t.setTexte1(joinCommaText({"DejaVu Sans", "T131", "24"}));
    t.setFiltre("T146,0,2,2");
    t.setValeur1(0x00FFFF);
    t.setValeur2(0x202020);
    els.push_back(t);
  }
  return els;
}

double joueur(const std::vector<TEnregElement>& els, bool& ok) {
  LecteurElements j;
  QElapsedTimer t;
  t.start();
  j.ouvre({{1, els}}, {"x", QString::number(kLargeur), QString::number(kHauteur), "1", ""});
  j.start();
  j.finit();
  const double ms = t.nsecsElapsed() / 1e6;
  ok = j.etat.PageFinie && j.ui.messages().isEmpty();
  if (!ok) std::fprintf(stderr, "player: %s\n", qPrintable(j.ui.messages().join(' ')));
  return ms;
}

double scene(const std::vector<TEnregElement>& els, bool& ok) {
  ProjetTemporaire p;
  ScriptedUi ui;
  ui.screen = QSize(kLargeur, kHauteur);
  FenetreEnregistreuse fenetre(p.etat);
  p.etat.LargeurPage = kLargeur;
  p.etat.HauteurPage = kHauteur;
  p.etat.LecteurCourant = QStringLiteral("C:");
  writeProject(p, {{1, QStringLiteral("P"), els}});
  p.etat.PageCourante = 1;
  dialogs::OuvreAct(p.etat, nullptr);
  p.etat.Passage.IndexPosi2 = int(els.size());
  QElapsedTimer t;
  t.start();
  elements::TForm200 s(p.etat, p.etat.Passage, fenetre);
  s.show();
  s.FormActivate();
  const double ms = t.nsecsElapsed() / 1e6;
  ok = s.Form101 && !s.OccupePosi2 && ui.messages().isEmpty();
  if (!ok) std::fprintf(stderr, "stage: %s\n", qPrintable(ui.messages().join(' ')));
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  QTemporaryDir media(QDir::tempPath() + "/bench-stage-XXXXXX");
  bool gifs = false;
  const std::vector<TEnregElement> els = page(media.path(), gifs);
  std::vector<double> j, s;
  for (int run = 0; run < runs; ++run) {
    bool ok1 = false, ok2 = false;
    const double a = joueur(els, ok1);
    const double b = scene(els, ok2);
    if (!ok1 || !ok2) {
      std::fprintf(stderr, "a run failed (player %s, stage %s)\n", ok1 ? "ok" : "failed", ok2 ? "ok" : "failed");
      return 2;
    }
    j.push_back(a);
    s.push_back(b);
  }
  const double mj = median(j), ms = median(s);
  std::printf("%dx%d page of %zu elements (%s strips), in process, medians of %d runs\n", kLargeur, kHauteur,
              els.size(), gifs ? "GIF" : "BMP, no convert for GIF", runs);
  std::printf("player, page shown to the end of its walk: %8.2f ms\n", mj);
  std::printf("stage, page composed up to its last element: %8.2f ms\n", ms);
  const bool met = ms <= 1.5 * mj;
  std::printf("target: the stage within 1.5 x the player: %s (%.2f x)\n", met ? "met" : "MISSED", ms / mj);
  return met ? 0 : 1;
}
