#include "support_elements.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <cstdlib>
#include <uemf.h>
#include <uwmf.h>

#include "dialogs/pagefiles.h"
#include "elements/vanim.h"
#include "elements/vdial.h"
#include "elements/vlgt.h"
#include "elements/vmot.h"
#include "elements/vpano.h"
#include "elements/vperso.h"
#include "elements/vson.h"
#include "elements/vtexte.h"
#include "elements/vvideo.h"
#include "elements/vzone.h"
#include "model/etatediteur.h"
#include "model/recordfile.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace elementstest {

std::unique_ptr<ostrivane::elements::DialogueElement> dialogueDeLigne(ostrivane::elements::Contexte& c, int ligne) {
  using namespace ostrivane::elements;
  if (ligne == geSon) return std::make_unique<TFormSon>(c);
  if (ligne == geVideo) return std::make_unique<TFormvid>(c);
  if (ligne <= 23) return std::make_unique<TFormVis>(c);
  if (ligne == gePersonnage) return std::make_unique<Tformperso>(c);
  if (ligne == gePanorama) return std::make_unique<Tvpan>(c);
  if (ligne <= 29) return std::make_unique<TFormanim>(c);
  if (ligne <= 49) return std::make_unique<TFormtext>(c);
  if (ligne <= 59) return std::make_unique<TFormZone>(c);
  if (ligne == geMotsCles) return std::make_unique<TFormmot>(c);
  return std::make_unique<TFormLgT>(c);
}

void FenetreGrille::EcritJou(int page) {
  FenetreEnregistreuse::EcritJou(page);
  ostrivane::dialogs::EcritJou(etat_, page, [this](int colonne, int ligne) {
    if (colonne == sauteColonne && ligne == sauteLigne) return false;
    return !cellule(colonne, ligne).isEmpty();
  });
}

void FenetreGrille::ChargeGrilleAct() {
  FenetreEnregistreuse::ChargeGrilleAct();
  for (const TEnregElement& e : etat_.FichierAct.readAll())
    if (ostrivane::dialogs::insideGrid(e) && e.estVivant()) setCellule(e.Colonne(), e.Ligne(), ostrivane::dialogs::texteCellule(e));
}

Banc::Banc()
    : etat(projet.etat),
      fenetre(projet.etat),
      contexte{projet.etat, fenetre, transitions,
               [this](int ligne, const QString& fichier) { outils << QString::number(ligne) + ' ' + fichier; },
               [this] {
                 ++scenes;
                 if (surScene) surScene();
               },
               {}} {
  QDir(projet.dir.path()).mkpath("prog/transitions");
  for (int i = 0; i < 39; ++i) {
    QImage picture(16, 14, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(i * 9, 200, 200));
    // A red corner, which the list shows see-through.
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) picture.setPixel(x, y, qRgb(255, 0, 0));
    picture.save(QStringLiteral("%1/prog/transitions/%2.bmp").arg(projet.dir.path()).arg(i), "BMP");
  }
  transitions.ChargeTransitions(etat.DossierProg);
  // The browser's program name, as the shipped tables give it.
  QStringList lignes = etat.Langue.lines();
  lignes[158] = QStringLiteral("158,preview");
  etat.Langue.setLines(lignes);
  etat.LargeurPage = 640;
  etat.HauteurPage = 480;
  etat.PageCourante = 1;
}

Banc::~Banc() { etat.FichierJou.close(); }

void Banc::page(const std::vector<TEnregElement>& elements, int colonne, int ligne) {
  writeProject(projet, {{1, "Page 1", elements}});
  etat.FichierAct.open(projet.base("1.ACT"));
  etat.IndexAct = 0;
  fenetre.grille.clear();
  fenetre.ChargeGrilleAct();
  fenetre.log.clear();
  ostrivane::dialogs::CalculEtatLignes(etat);
  etat.PageCourante = 1;
  etat.ColonneCourante = colonne;
  etat.LigneCourante = ligne;
  etat.ModeModif = !fenetre.cellule(colonne, ligne).isEmpty();
}

std::vector<TEnregElement> Banc::act() const { return readRecords<TEnregElement>(projet.base("1.ACT")); }
std::vector<TEnregElement> Banc::jou() const { return readRecords<TEnregElement>(projet.base("1.Jou")); }

QMap<QString, QByteArray> Banc::fichiers() const {
  QMap<QString, QByteArray> out;
  for (const QString& name : projet.baseFiles()) out[name] = projet.bytes(projet.base(name));
  return out;
}

void Banc::valideScene() {
  etat.FichierAct.close();
  winfs::copyFile(projet.base("1.Jou"), projet.base("1.ACT"));
  etat.FichierAct.open(projet.base("1.ACT"));
  etat.Passage.PosiModifie = true;
}

TEnregElement celluleJou(const Banc& b, int colonne, int ligne) {
  for (const TEnregElement& e : b.jou())
    if (e.Ligne() == ligne && e.Colonne() == colonne) return e;
  return {};
}

void verifieSansTransitionNiAction(const TEnregElement& e) {
  QCOMPARE(e.Pause(), 0.0);
  QCOMPARE(e.Effet() + e.Filtre() + e.NomAction() + e.Parametre1() + e.Parametre2(), QString());
  QCOMPARE(e.InsereFond() + e.TransitionInverse() + e.ApresClic(), kNon + kNon + kNon);
  QCOMPARE(e.DisparitionAuto(), kOui);
}

int comptePixels(const QImage& image, QRgb c) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (c & 0xFFFFFF);
  return n;
}

bool ecritImage(const QString& hostPath, QSize size, QColor colour, const char* format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image.save(hostPath, format, 95);
}

bool ecritWmf(const QString& hostPath) {
  WMFTRACK* wt = nullptr;
  WMFHANDLES* wht = nullptr;
  if (wmf_start(hostPath.toLocal8Bit().constData(), 1 << 16, 1 << 16, &wt) != 0) return false;
  wmf_htable_create(128, 128, &wht);
  U_PAIRF* inches = U_PAIRF_set(2.0f, 1.0f);
  wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(inches, 96)), wt, 1);
  std::free(inches);
  auto add = [&](char* record) { wmf_append(reinterpret_cast<U_METARECORD*>(record), wt, 1); };
  add(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
  add(U_WMRSETWINDOWEXT_set(point16_set(192, 96)));
  add(U_WMRRECTANGLE_set(U_RECT16_set(point16_set(0, 0), point16_set(193, 97))));
  add(U_WMREOF_set());
  const int rc = wmf_finish(wt);
  wmf_free(&wt);
  wmf_htable_free(&wht);
  return rc == 0;
}

bool ecritEmf(const QString& hostPath) {
  EMFTRACK* et = nullptr;
  EMFHANDLES* eht = nullptr;
  if (emf_start(hostPath.toLocal8Bit().constData(), 1 << 16, 1 << 16, &et) != 0) return false;
  emf_htable_create(128, 128, &eht);
  auto add = [&](char* record) { emf_append(reinterpret_cast<U_ENHMETARECORD*>(record), et, 1); };
  // 200 x 100 device pixels at 96 an inch; the frame in hundredths of a millimetre.
  add(U_EMRHEADER_set(rectl_set(pointl_set(0, 0), pointl_set(199, 99)), rectl_set(pointl_set(0, 0), pointl_set(5291, 2646)),
                      nullptr, 0, nullptr, sizel_set(960, 960), sizel_set(254, 254), 0));
  add(U_EMRRECTANGLE_set(rectl_set(pointl_set(0, 0), pointl_set(199, 99))));
  add(U_EMREOF_set(0, nullptr, et));
  const int rc = emf_finish(et, eht);
  emf_free(&et);
  emf_htable_free(&eht);
  return rc == 0;
}

bool ecritGif(const QString& hostPath, QSize size) {
  if (QStandardPaths::findExecutable("convert").isEmpty()) return false;
  QProcess p;
  p.start("convert", {"-size", QString("%1x%2").arg(size.width()).arg(size.height()), "xc:#3080c0", hostPath});
  return p.waitForFinished(30000) && p.exitCode() == 0 && QFile::exists(hostPath);
}

QString texteRectangle(const TEnregElement& e) {
  return QString("%1,%2,%3,%4").arg(e.Gauche()).arg(e.Haut()).arg(e.Largeur()).arg(e.Hauteur());
}

QByteArray litFichier(const QString& hostPath) {
  QFile f(hostPath);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ecritGifAnime(const QString& hostPath, QSize size, const QList<QColor>& couleurs) {
  if (QStandardPaths::findExecutable("convert").isEmpty()) return false;
  QStringList arguments{"-size", QString("%1x%2").arg(size.width()).arg(size.height())};
  for (const QColor& c : couleurs) arguments << "xc:" + c.name();
  arguments << hostPath;
  QProcess p;
  p.start("convert", arguments);
  return p.waitForFinished(30000) && p.exitCode() == 0 && QFile::exists(hostPath);
}

QString ecritBande(Banc& banc, const QString& name, QSize image, const QList<QColor>& couleurs) {
  QDir(banc.projet.dir.path()).mkpath("img");
  QImage bande(image.width() * int(couleurs.size()), image.height(), QImage::Format_RGB32);
  for (int i = 0; i < couleurs.size(); ++i)
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) bande.setPixelColor(i * image.width() + x, y, couleurs[i]);
  if (!bande.save(banc.projet.dir.path() + "/img/" + name, "BMP")) return {};
  return "T:\\img\\" + name;
}

}  // namespace elementstest
