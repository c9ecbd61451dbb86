// The Edit menu's cell clipboard, clear and undo, and the Pages menu's page
// clipboard.  A command edits the page's elements in memory and writes the
// page once, so that a whole page costs no more than a few cells; what it
// leaves in the files is what one write per cell would leave.
#include <QAction>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include "dialogs/pagefiles.h"
#include "editor/sommaire.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "model/recordfile.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::editor {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;

namespace {

bool est(QObject* sender, const char* nom) { return sender && sender->objectName() == QLatin1String(nom); }

// Shows the progress bar for a command's cells and hides it afterwards.
class Avancement {
 public:
  Avancement(QProgressBar* barre, int maximum) : barre_(barre) {
    barre_->setRange(0, std::max(1, maximum));
    barre_->setValue(0);
    barre_->show();
  }
  ~Avancement() { barre_->hide(); }
  void avance() { barre_->setValue(++valeur_); }

 private:
  QProgressBar* barre_;
  int valeur_ = 0;
};

}  // namespace

QString TSommaire::fichierPage(const char* extension) const {
  return pageFileOf(etat_, etat_.PageCourante, QLatin1StringView(extension));
}
QString TSommaire::pressePapierFichier() const { return winfs::join(etat_.Base(), QStringLiteral("Couper.cop")); }
QString TSommaire::pressePapierPage() const { return winfs::join(etat_.DossierProg, QStringLiteral("page.cop")); }

void TSommaire::setUndoEnabled(bool enabled) { Dfaire1->setEnabled(enabled); }

void TSommaire::setPasteEnabled(bool enabled) {
  Coller1->setEnabled(enabled);
  Collspec1->setEnabled(enabled);
  BColler->setEnabled(enabled);
}

QRect TSommaire::selection() const {
  const QList<QTableWidgetSelectionRange> ranges = StringGrid1->selectedRanges();
  if (ranges.isEmpty()) {
    const QPoint c(StringGrid1->currentColumn() + 1, StringGrid1->currentRow() + 1);
    return QRect(c, c);
  }
  const QTableWidgetSelectionRange& g = ranges.first();
  return QRect(QPoint(g.leftColumn() + 1, g.topRow() + 1), QPoint(g.rightColumn() + 1, g.bottomRow() + 1));
}

void TSommaire::setSelection(int gauche, int haut, int droite, int bas) {
  if (gauche < 1 || haut < 1 || droite > kColumns || bas > kRows || gauche > droite || haut > bas) return;
  // The current cell stays: the selected row and column are kept.
  StringGrid1->clearSelection();
  StringGrid1->setRangeSelected(QTableWidgetSelectionRange(haut - 1, gauche - 1, bas - 1, droite - 1), true);
}

// ---- The page's files during a command ----

void TSommaire::commandePage(const std::function<void()>& travail) {
  if (commandeEnCours_ > 0) {
    travail();
    return;
  }
  EtatEditeur& e = etat_;
  const QString act = fichierPage(".ACT");
  const QString jou = fichierPage(".Jou");
  const bool avecAct = winfs::fileExists(act), avecJou = winfs::fileExists(jou);
  const QByteArray actAvant = avecAct ? winfs::readAll(act) : QByteArray();
  const QByteArray jouAvant = avecJou ? winfs::readAll(jou) : QByteArray();
  const bool modifie = e.Modifie;
  ++commandeEnCours_;
  try {
    travail();
  } catch (...) {
    --commandeEnCours_;
    try {
      e.FichierAct.close();
      e.FichierJou.close();
      if (avecAct) winfs::writeAllAtomic(act, actAvant);
      if (avecJou) winfs::writeAllAtomic(jou, jouAvant);
      e.Modifie = modifie;
      EffaceGrille();
      if (avecAct) {
        e.FichierAct.open(act);
        ChargeGrilleAct();
        CalculEtatLignes(e);
      }
    } catch (...) {
      // The first failure is the one to report.
    }
    throw;
  }
  --commandeEnCours_;
}

void TSommaire::editePage(const std::function<void(PageEnEdition&)>& travail) {
  EtatEditeur& e = etat_;
  PageEnEdition page(e, *this, e.FichierAct.readAll());
  travail(page);
  if (!page.modifiee()) return;
  const QString act = fichierPage(".ACT");
  e.FichierAct.close();
  writeRecords(act, page.records());
  e.FichierAct.open(act);
  e.IndexAct = 0;
  EcritJou(e.PageCourante);
}

// ---- Copy, cut, insert and delete column ----

int TSommaire::TrouveEnregistrementAct(int colonne, int ligne) {
  if (cellule(colonne, ligne).isEmpty()) return -1;
  return PageEnEdition(etat_, *this, etat_.FichierAct.readAll()).trouve(colonne, ligne);
}

void TSommaire::Copier1Click(QObject* sender) {
  EtatEditeur& e = etat_;
  StringGrid1->setFocus();
  if (e.PageCourante == 0) return;
  BusyCursor sablier;
  PressePapierCellules& pp = pressePapier_;
  const bool insere = est(sender, "InsCol"), supprime = est(sender, "SupprCol2");
  QRect s = selection();
  int L = s.left(), T = s.top(), R = s.right(), B = s.bottom();
  if (insere) {
    T = 1;
    B = kRows;
    if (R == kColumns) {
      MessageOk(e.Traduction(78));
      return;
    }
    R = kColumns - 1;
  }
  if (supprime) {
    T = 1;
    B = kRows;
    if (L == kColumns) {
      MessageOk(e.Traduction(423));
      return;
    }
    L = L + 1;
    R = kColumns;
  }
  pp.CouperActif = false;
  pp.PageSource = e.PageCourante;
  pp.MemoCopy.clear();
  {
    const PageEnEdition page(e, *this, e.FichierAct.readAll());
    for (int c = L; c <= R; ++c)
      for (int r = T; r <= B; ++r)
        pp.MemoCopy << QString::number(cellule(c, r).isEmpty() ? -1 : page.trouve(c, r));
  }
  setPasteEnabled(true);

  // The elements are taken now, whatever happens to the page before the paste.
  const int index = e.IndexAct;
  const QString act = fichierPage(".act");
  e.FichierAct.close();
  if (!winfs::fileExists(act)) {
    MessageOk(e.Traduction(2) + QLatin1Char(' ') + QString::number(e.PageCourante) + QLatin1Char(' ') +
              e.Traduction(3));
    return;
  }
  try {
    winfs::copyFile(act, pressePapierFichier());
  } catch (...) {
    e.FichierAct.open(fichierPage(".ACT"));
    throw;
  }
  e.FichierAct.open(fichierPage(".ACT"));
  e.IndexAct = index;

  if (est(sender, "Couper1")) {
    pp.CouperActif = true;
    Supprimer1Click(Couper1);
  } else if (insere || supprime) {
    pp.CouperActif = true;
    commandePage([&] {
      Supprimer1Click(sender);
      Coller1Click(sender);
    });
  }
}

void TSommaire::BCouperClick() {
  StringGrid1->setFocus();
  Copier1Click(Couper1);
  focusBack();
}

// ---- Paste ----

void TSommaire::Coller1Click(QObject* sender) {
  EtatEditeur& e = etat_;
  if (e.PageCourante == 0) return;
  BusyCursor sablier;
  PressePapierCellules& pp = pressePapier_;
  if (!est(sender, "Collspec1")) {
    pp.CollageSpecial = false;
    pp.groupes = 0;
  }
  const bool insere = est(sender, "InsCol"), supprime = est(sender, "SupprCol2");
  const QRect s = selection();
  int L = s.left(), T = s.top(), R = s.right(), B = s.bottom();
  if (insere || supprime) {
    T = 1;
    B = kRows;
    if (insere) {
      L = L + 1;
      if (L == kColumns + 1) {
        MessageOk(e.Traduction(78));
        return;
      }
      R = kColumns;
    } else {
      R = kColumns - 1;
    }
  } else {
    setUndoEnabled(true);
    e.IndexAct = 0;
    if (!MemoriseAnnuler(e)) return;
  }
  std::vector<int> lignes;
  lignes.reserve(pp.MemoCopy.size());
  for (const QString& l : pp.MemoCopy) lignes.push_back(l.toInt());
  if (lignes.empty()) return;

  const QString source = pressePapierFichier();
  const bool avecSource = winfs::fileExists(source);
  const std::vector<TEnregElement> elements = avecSource ? readRecords<TEnregElement>(source) : std::vector<TEnregElement>();
  // Whether the source element may go into the cell: same row group.
  auto compatible = [&](int r, int index) {
    if (!avecSource) {
      MessageOk(e.Traduction(pp.CouperActif ? 55 : 54));
      return false;
    }
    if (index < 1 || index > int(elements.size())) return false;
    const int groupe = GroupeLigne(elements[index - 1].Ligne());
    if (groupe < 0) {
      MessageOk(e.Traduction(58));
      return false;
    }
    return GroupeLigne(r) == groupe;
  };

  bool erreur = false;
  commandePage([&] {
    Avancement barre(ProgressBar1, (R - L + 1) * (B - T + 1));
    editePage([&](PageEnEdition& page) {
      size_t k = 0;
      for (int c = L; c <= R; ++c)
        for (int r = T; r <= B; ++r) {
          if (c < 1 || c > kColumns || r < 1 || r > kRows) {
            erreur = true;
          } else if (const int index = lignes[k]; index != -1) {
            if (!compatible(r, index) || !page.colle(c, r, elements[index - 1], pp.CollageSpecial, pp.groupes))
              erreur = true;
          }
          if (++k == lignes.size()) k = 0;
          barre.avance();
        }
    });
  });
  if (erreur) MessageOk(e.Traduction(79));
  e.Modifie = true;
}

void TSommaire::BCollerClick() {
  if (Coller1->isEnabled()) Coller1Click(Coller1);
  focusBack();
}

// ---- Clear ----

void TSommaire::Supprimer1Click(QObject* sender) {
  EtatEditeur& e = etat_;
  // The window takes the focus and keeps it on the control that had it.
  activateWindow();
  if (e.PageCourante == 0) return;
  BusyCursor sablier;
  const QRect s = selection();
  int L = s.left(), T = s.top(), R = s.right(), B = s.bottom();
  if (est(sender, "SupprLig")) {
    L = 1;
    R = kColumns;
    B = T;
  } else if (est(sender, "SupprCol")) {
    R = L;
    T = 1;
    B = kRows;
  } else if (est(sender, "InsCol")) {
    R = kColumns - 1;
    T = 1;
    B = kRows;
  } else if (est(sender, "SupprCol2")) {
    R = kColumns;
    T = 1;
    B = kRows;
  }
  setUndoEnabled(true);
  e.IndexAct = 0;
  if (!MemoriseAnnuler(e)) return;
  commandePage([&] {
    Avancement barre(ProgressBar1, (R - L + 1) * (B - T + 1));
    editePage([&](PageEnEdition& page) {
      for (int r = T; r <= B; ++r)
        for (int c = L; c <= R; ++c) {
          if (!cellule(c, r).isEmpty()) {
            page.efface(c, r);
            e.Modifie = true;
          }
          barre.avance();
        }
    });
    CalculEtatLignes(e);
  });
}

// ---- Undo ----

void TSommaire::Dfaire1Click() {
  EtatEditeur& e = etat_;
  if (e.PageCourante == 0) return;
  const QString sauvegarde = SauvegardeAnnuler(e);
  if (!winfs::fileExists(sauvegarde)) return;
  commandePage([&] {
    e.FichierAct.close();
    winfs::writeAllAtomic(fichierPage(".ACT"), winfs::readAll(sauvegarde));
    EffaceGrille();
    setUndoEnabled(false);
    OuvrirPage(e.PageCourante);
    BusyCursor sablier;
    EcritJou(e.PageCourante);
  });
  StringGrid1->setFocus();
}

// ---- Selection ----

void TSommaire::Toutselec1Click(QObject* sender) {
  const EtatEditeur& e = etat_;
  BusyCursor sablier;
  if (est(sender, "SelecC"))
    setSelection(e.ColonneCourante, 1, e.ColonneCourante, kRows);
  else if (est(sender, "SelecL"))
    setSelection(1, e.LigneCourante, kColumns, e.LigneCourante);
  else
    setSelection(1, 1, kColumns, kRows);
}

// ---- The page clipboard ----

void TSommaire::CopierPage1Click() {
  EtatEditeur& e = etat_;
  const QString act = fichierPage(".act");
  if (e.PageCourante == 0 || !winfs::fileExists(act)) return;
  const int index = e.IndexAct;
  e.FichierAct.close();
  try {
    winfs::copyFile(act, pressePapierPage());
  } catch (...) {
    e.FichierAct.open(act);
    throw;
  }
  e.FichierAct.open(act);
  e.IndexAct = index;
  CollerPage1->setEnabled(true);
}

void TSommaire::CollerPage1Click() {
  EtatEditeur& e = etat_;
  if (e.PageCourante == 0) {
    MessageOk(e.Traduction(60));
    PageClick(BNewPage);
    return;
  }
  const QString copie = pressePapierPage();
  if (!winfs::fileExists(copie)) return;
  commandePage([&] {
    const QString act = fichierPage(".ACT");
    e.FichierAct.close();
    winfs::writeAllAtomic(act, winfs::readAll(copie));
    e.FichierAct.open(act);
    e.IndexAct = 0;
    if (e.FichierAct.slotCount() > 0) e.TamponAct = e.FichierAct.read(0);
    ComboPageChange();
    EcritJou(e.PageCourante);
  });
}

}  // namespace ostrivane::editor
