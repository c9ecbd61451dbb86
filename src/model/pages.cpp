#include "model/pages.h"

#include <algorithm>

#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "model/recordfile.h"
#include "platform/errors.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

namespace {

QString inBase(const EtatEditeur& etat, const QString& name) { return winfs::join(etat.Base(), name); }
QString tableFile(const EtatEditeur& etat) { return inBase(etat, QStringLiteral("PAGES.TAE")); }
QString actFile(const EtatEditeur& etat, int n) { return pageFileOf(etat, n, QLatin1StringView(".ACT")); }
QString jouFile(const EtatEditeur& etat, int n) { return pageFileOf(etat, n, QLatin1StringView(".Jou")); }

// Writes pages through pages.bis over the table, then reopens it.
void rewriteTable(EtatEditeur& etat, const std::vector<TEnregPage>& pages) {
  const QString bis = inBase(etat, QStringLiteral("pages.bis"));
  etat.TablePages.close();
  writeRecords(bis, pages);
  winfs::copyFile(bis, tableFile(etat));
  winfs::tryRemoveFile(bis);
  etat.TablePages.open(tableFile(etat));
  if (etat.TablePages.slotCount() > 1) etat.IndexPage = 0;
}

// Moves a page's file to its new number; when the page has none, a stale
// file under the new number (a deleted page's) goes, so that it is not taken
// for this page's.
void moveOrClear(const QString& from, const QString& to) {
  if (winfs::fileExists(from))
    winfs::replaceFile(from, to);
  else if (winfs::fileExists(to))
    winfs::removeFile(to);
}

}  // namespace

std::vector<TEnregPage> pagesVivantes(EtatEditeur& etat) {
  std::vector<TEnregPage> live;
  for (const TEnregPage& p : etat.TablePages.readAll())
    if (p.estVivant()) live.push_back(p);
  return live;
}

QString libellePage(const TEnregPage& page) {
  return QString::number(page.NumeroPage()) + QStringLiteral("  ") + page.TitrePage();
}

int appendIndex(EtatEditeur& etat) { return std::max(1, etat.TablePages.slotCount()); }

bool PageExiste(EtatEditeur& etat, int n) {
  const std::vector<TEnregPage> all = etat.TablePages.readAll();
  for (size_t i = 0; i < all.size(); ++i) {
    etat.IndexPage = int(i) + 1;
    etat.TamponPage = all[i];
    if (all[i].estVivant() && all[i].NumeroPage() == n) return true;
  }
  return false;
}

int NumeroPropose(EtatEditeur& etat) {
  int candidat = 1;
  for (const TEnregPage& p : pagesVivantes(etat))
    if (p.NumeroPage() == candidat) ++candidat;
  return candidat;
}

void CompactePages(EtatEditeur& etat) { rewriteTable(etat, pagesVivantes(etat)); }

void TriePages(EtatEditeur& etat) {
  BusyCursor busy;
  std::vector<TEnregPage> pages = pagesVivantes(etat);
  std::stable_sort(pages.begin(), pages.end(),
                   [](const TEnregPage& a, const TEnregPage& b) { return a.NumeroPage() < b.NumeroPage(); });
  rewriteTable(etat, pages);
}

bool RenommePage(EtatEditeur& etat, int ancien, int nouveau) {
  etat.FichierAct.close();
  const bool actMoved = winfs::fileExists(actFile(etat, ancien));
  try {
    moveOrClear(actFile(etat, ancien), actFile(etat, nouveau));
    try {
      moveOrClear(jouFile(etat, ancien), jouFile(etat, nouveau));
    } catch (const IoError&) {
      if (actMoved) winfs::replaceFile(actFile(etat, nouveau), actFile(etat, ancien));
      throw;
    }
  } catch (const IoError& e) {
    MessageOk(e.message());
    etat.FichierAct.open(actFile(etat, ancien));
    etat.IndexAct = 0;
    return false;
  }
  etat.PageCourante = nouveau;
  // A page that had no element file yet gets an empty one, as a new page does.
  etat.FichierAct.open(actFile(etat, nouveau));
  etat.IndexAct = 0;
  return true;
}

}  // namespace ostrivane::model
