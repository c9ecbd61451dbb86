#include "dialogs/pagefiles.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <vector>

#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "model/recordfile.h"
#include "model/records.h"
#include "model/vues.h"
#include "platform/errors.h"
#include "platform/numeric.h"
#include "platform/winfs.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

QString pageFile(const EtatEditeur& etat, int page, const char* extension) {
  return pageFileOf(etat, page, QLatin1StringView(extension));
}

struct Rectangle {
  int gauche = 0, haut = 0, largeur = 0, hauteur = 0;
};

// A rectangle read from a damaged file may hold any value: the tables keep it within the limits every reader keeps.
Rectangle rectangleOf(qint64 gauche, qint64 haut, qint64 largeur, qint64 hauteur) {
  const QRect r = clampedRect(gauche, haut, largeur, hauteur);
  return {r.x(), r.y(), r.width(), r.height()};
}
Rectangle rectangleOf(const TEnregElement& e) { return rectangleOf(e.Gauche(), e.Haut(), e.Largeur(), e.Hauteur()); }

// Slot of a row in the per-row tables (rows 2..63), -1 for a row without one.
int slotOf(int row) {
  const int slot = EtatEditeur::rowIndex(row);
  return slot >= 0 && slot < int(TableLignes().size()) ? slot : -1;
}

void setRow(EtatEditeur& etat, int row, const Rectangle& r) {
  const int slot = slotOf(row);
  if (slot < 0) return;
  etat.LigneGauche[slot] = r.gauche;
  etat.LigneHaut[slot] = r.haut;
  etat.LigneLargeur[slot] = r.largeur;
  etat.LigneHauteur[slot] = r.hauteur;
}

Rectangle rowOf(const EtatEditeur& etat, int row) {
  const int slot = slotOf(row);
  if (slot < 0) return {};
  return {etat.LigneGauche[slot], etat.LigneHaut[slot], etat.LigneLargeur[slot], etat.LigneHauteur[slot]};
}

// The rectangles and play-order indexes back to nothing, the background row covering the page.
void resetRows(EtatEditeur& etat) {
  for (TableLignes* t : {&etat.LigneGauche, &etat.LigneHaut, &etat.LigneLargeur, &etat.LigneHauteur, &etat.LigneIndexJou})
    t->fill(0);
  setRow(etat, geFond, {0, 0, etat.LargeurPage, etat.HauteurPage});
}

bool isPictureRow(int row) { return aCapacite(row, capRectangleParLigne); }

// Index (into records) of the last live record of the row before the column
// that the filter accepts: the highest column, the first in file order on a tie.
int lastBefore(const std::vector<TEnregElement>& records, int colonne, int ligne,
               const std::function<bool(const TEnregElement&)>& accept) {
  int found = -1;
  for (int i = 0; i < int(records.size()); ++i) {
    const TEnregElement& e = records[i];
    if (!e.estVivant() || !insideGrid(e) || e.Ligne() != ligne || e.Colonne() >= colonne || !accept(e)) continue;
    if (found < 0 || e.Colonne() > records[found].Colonne()) found = i;
  }
  return found;
}

void reopenAct(EtatEditeur& etat) {
  etat.FichierAct.open(pageFile(etat, etat.PageCourante, ".ACT"));
  etat.IndexAct = 0;
}

bool openPageFile(EtatEditeur& etat, Curseur<TEnregElement>& curseur, const char* extension, QWidget* form) {
  const QString path = pageFile(etat, etat.PageCourante, extension);
  if (!winfs::fileExists(path)) {
    MessageOk(etat.Traduction(19));
    if (form) form->close();
    return false;
  }
  curseur.Fichier.open(path);
  curseur.Index = 0;
  return true;
}

// Writes the rectangle into the element that follows in the row when it is a
// "disappear" element.  The file's cursor cell is the caller's and stays as it was.
bool handOnRectangle(const EtatEditeur& etat, RecordFile<TEnregElement>& file, int ligne, int colonne,
                     QRect rectangle) {
  if (!estLigne(ligne)) return true;
  const std::vector<TEnregElement> records = file.readAll();
  int found = -1;
  for (int i = 0; i < int(records.size()); ++i) {
    const TEnregElement& e = records[i];
    if (e.Nom().isEmpty() || e.Ligne() != ligne || e.Colonne() <= colonne || e.Colonne() > kColumns) continue;
    if (found < 0 || e.Colonne() < records[found].Colonne()) found = i;
  }
  if (found < 0) return true;
  TEnregElement next = records[found];
  const QString nom = next.Nom();
  if (!nomMarqueFin(nom, etat.Langue)) return true;
  next.setGauche(rectangle.x());
  next.setHaut(rectangle.y());
  next.setLargeur(rectangle.width());
  next.setHauteur(rectangle.height());
  try {
    file.write(found + 1, next);
  } catch (const IoError&) {
    MessageOk(etat.Traduction(14));
    return false;
  }
  return true;
}

}  // namespace

bool insideGrid(const TEnregElement& e) {
  return estCellule(e.Colonne(), e.Ligne());
}

void setRowRectangle(EtatEditeur& etat, const TEnregElement& e) { setRow(etat, e.Ligne(), rectangleOf(e)); }

QString texteCellule(const TEnregElement& e) {
  const int row = e.Ligne();
  if (aCapacite(row, capTexteDansGrille)) return e.Nom();
  return winfs::fileName(e.Nom());
}

void AlloueTableauxLignes(EtatEditeur& etat) {
  etat.LigneDisparait.fill(0);
  resetRows(etat);
}

void CalculEtatLignes(EtatEditeur& etat) {
  resetRows(etat);
  for (const TEnregElement& e : etat.FichierAct.readAll()) {
    if (!e.estVivant() || !insideGrid(e) || e.Ligne() == geSon) continue;
    if (e.Ligne() == geFond)
      setRow(etat, geFond, {0, 0, etat.LargeurPage, etat.HauteurPage});
    else
      setRow(etat, e.Ligne(), rectangleOf(e));
  }
}

void CalculEtatLignesAvant(EtatEditeur& etat, int colonne, int ligne) {
  resetRows(etat);
  const std::vector<TEnregElement> records = etat.FichierAct.readAll();
  const int found = lastBefore(records, colonne, ligne, [](const TEnregElement&) { return true; });
  if (found >= 0 && ligne != geSon) setRow(etat, ligne, rectangleOf(records[found]));
}

void CalculEtatLignesAnim(EtatEditeur& etat, int colonne, int ligne) {
  resetRows(etat);
  const std::vector<TEnregElement> records = etat.FichierAct.readAll();
  const QString disparait = etat.Traduction(kTexteDisparition);
  const int found = lastBefore(records, colonne, ligne, [&](const TEnregElement& e) { return e.Nom() != disparait; });
  if (found < 0 || ligne == geSon) return;
  const TEnregElement& e = records[found];
  // Converted before anything is set: a text that is no number stops the caller.
  const int gauche = strToInt(VueAnimation(e).arriveeGauche());
  const int haut = strToInt(VueAnimation(e).arriveeHaut());
  setRow(etat, ligne, rectangleOf(gauche, haut, e.Largeur(), e.Hauteur()));
}

void CompacteAct(EtatEditeur& etat) {
  const QString act = pageFile(etat, etat.PageCourante, ".ACT");
  const QString bis = pageFile(etat, etat.PageCourante, ".bis");
  etat.FichierAct.close();
  try {
    std::vector<TEnregElement> live;
    for (TEnregElement e : readRecords<TEnregElement>(act)) {
      if (!e.estVivant()) continue;
      // The pictures of a row share the row's one rectangle.
      if (isPictureRow(e.Ligne())) {
        const Rectangle r = rowOf(etat, e.Ligne());
        e.setGauche(r.gauche);
        e.setHaut(r.haut);
        e.setLargeur(r.largeur);
        e.setHauteur(r.hauteur);
      }
      live.push_back(e);
    }
    // Written whole beside the element file and renamed over it: a failure leaves the old file.
    writeRecords(bis, live);
    winfs::replaceFile(bis, act);
  } catch (...) {
    winfs::tryRemoveFile(bis);
    reopenAct(etat);
    throw;
  }
  reopenAct(etat);
}

void EcritJou(EtatEditeur& etat, int page, const CelluleRemplie& remplie) {
  etat.Modifie = true;
  CompacteAct(etat);
  const std::vector<TEnregElement> records = etat.FichierAct.readAll();
  // The first record of each cell in file order is the cell's element.
  std::array<int, kColumns * kRows> first;
  first.fill(-1);
  auto cell = [](int colonne, int ligne) { return (colonne - 1) * kRows + (ligne - 1); };
  for (int i = 0; i < int(records.size()); ++i) {
    const TEnregElement& e = records[i];
    if (e.estVivant() && insideGrid(e) && first[cell(e.Colonne(), e.Ligne())] < 0) first[cell(e.Colonne(), e.Ligne())] = i;
  }
  std::vector<TEnregElement> ordre;
  for (int colonne = 1; colonne <= kColumns; ++colonne)
    for (int ligne = 1; ligne <= kRows; ++ligne)
      if (first[cell(colonne, ligne)] >= 0 && remplie(colonne, ligne)) ordre.push_back(records[first[cell(colonne, ligne)]]);
  etat.FichierJou.close();
  // Written whole beside the play-order file and renamed over it.
  writeRecords(pageFile(etat, page, ".Jou"), ordre);
  etat.IndexJou = 0;
}

bool OuvreJou(EtatEditeur& etat, QWidget* form) { return openPageFile(etat, etat.Jou, ".JOU", form); }

bool OuvreAct(EtatEditeur& etat, QWidget* form) { return openPageFile(etat, etat.Act, ".ACT", form); }

QString SauvegardeAnnuler(const EtatEditeur& etat) { return winfs::join(etat.Base(), QStringLiteral("def.cop")); }

bool MemoriseAnnuler(EtatEditeur& etat) {
  const int page = etat.PageCourante;
  if (page == 0) return true;
  const int index = etat.IndexAct;
  const QString act = pageFile(etat, page, ".act");
  etat.FichierAct.close();
  if (!winfs::fileExists(act)) {
    MessageOk(etat.Traduction(2) + QLatin1Char(' ') + QString::number(page) + QLatin1Char(' ') + etat.Traduction(3));
    return false;
  }
  try {
    winfs::copyFile(act, SauvegardeAnnuler(etat));
  } catch (...) {
    reopenAct(etat);
    throw;
  }
  reopenAct(etat);
  if (etat.FichierAct.slotCount() > 0) {
    const int at = std::clamp(index, 0, etat.FichierAct.slotCount() - 1);
    etat.TamponAct = etat.FichierAct.read(at);
    etat.IndexAct = at;
  } else {
    etat.IndexAct = index;
  }
  return true;
}

void ReordonneJou(EtatEditeur& etat, FenetrePrincipale& fenetre) {
  const int page = etat.PageCourante;
  if (page == 0) return;  // no page open: nothing to put in order
  const QString act = pageFile(etat, page, ".act");
  const QString anc = pageFile(etat, page, ".anc");
  const QString jou = pageFile(etat, page, ".jou");

  auto reopen = [&] {
    if (!winfs::fileExists(act)) {
      MessageOk(etat.Traduction(2) + QLatin1Char(' ') + QString::number(page) + QLatin1Char(' ') + etat.Traduction(3));
      return false;
    }
    reopenAct(etat);
    if (etat.FichierAct.slotCount() > 0) etat.TamponAct = etat.FichierAct.read(0);
    return true;
  };
  // The element file as it was stands in <page>.act again afterwards.
  auto restore = [&] {
    etat.FichierAct.close();
    winfs::copyFile(anc, act);
    reopen();
  };

  etat.FichierAct.close();
  try {
    // A page without an element file gets back an empty one, never a stale backup.
    if (winfs::fileExists(act))
      winfs::copyFile(act, anc);
    else
      writeRecords<TEnregElement>(anc, {});
  } catch (...) {
    if (winfs::fileExists(act)) reopenAct(etat);
    throw;
  }
  try {
    // The rebuild reads the element file: for its time it holds the play-order file.
    if (winfs::fileExists(jou)) winfs::copyFile(jou, act);
    if (reopen()) fenetre.EcritJou(page);
  } catch (...) {
    try {
      restore();
    } catch (...) {
      // The first failure is the one to report.
    }
    throw;
  }
  restore();
}

bool PositionDisparitionAct(EtatEditeur& etat, int ligne, int colonne, QRect rectangle) {
  return handOnRectangle(etat, etat.FichierAct, ligne, colonne, rectangle);
}

bool PositionDisparitionJou(EtatEditeur& etat, int ligne, int colonne, QRect rectangle) {
  return handOnRectangle(etat, etat.FichierJou, ligne, colonne, rectangle);
}

QString PointEnVirgule(const QString& text) { return QString(text).replace(QLatin1Char('.'), QLatin1Char(',')); }

}  // namespace ostrivane::dialogs
