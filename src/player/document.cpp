#include "player/document.h"

#include <QCoreApplication>
#include <functional>

#include "model/elementdata.h"
#include "model/langue.h"
#include "model/messageboxes.h"
#include "model/settings.h"
#include "platform/errors.h"
#include "platform/numeric.h"
#include "platform/singleinstance.h"
#include "platform/ui.h"
#include "platform/winfs.h"
#include "player/etatlecteur.h"
#include "player/lignecommande.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {

const QString kLangue = QStringLiteral("rlang.asc");

// The line as an integer; a settings file written by hand may hold anything.
int lineAsInt(const ParamProjet& p, int line, int fallback) {
  return strToIntDef(p.line(line).trimmed(), fallback);
}

// Where the document is when the command line names none.
QString documentBesideProgram(EtatLecteur& etat) {
  const QString name = programBaseName(etat.NomProgramme);
  const QString dir = etat.DossierProgramme;
  const QString twp = winfs::join(dir, name + ".TWP");
  if (winfs::fileExists(twp)) return twp;
  const QString ini = winfs::join(dir, name + ".INI");
  if (winfs::fileExists(ini)) {
    ParamProjet p;
    p.load(ini);
    const QString named = p.line(ParamLigne::FichierDonnees).trimmed();
    if (!named.isEmpty() && winfs::fileExists(named)) return named;
  }
  FileDialogRequest req;
  req.mode = FileDialogRequest::Open;
  req.filter = QStringLiteral("OSV  File|*.OSV");
  const QString exemples = winfs::join(dir, QStringLiteral("exemples"));
  if (winfs::folderExists(exemples)) req.initialFolder = exemples;
  const std::optional<QString> chosen = ui().fileDialog(req);
  return chosen ? *chosen : QString();
}

}  // namespace

QString settingsFileOf(const QString& document) { return document.left(document.size() - 4) + ".INI"; }

QString makePrivateScratch(const QString& programFolder) {
  const QString runtime = winfs::fromHost(SingleInstance::runtimeFolder());
  if (runtime.isEmpty()) throw IoError(QStringLiteral("No drive holds the runtime folder \"%1\".").arg(SingleInstance::runtimeFolder()));
  const QString stem = QStringLiteral("tovique-%1").arg(QCoreApplication::applicationPid());
  QString root = winfs::join(runtime, stem);
  for (int n = 1; winfs::exists(root); ++n) root = winfs::join(runtime, stem + '-' + QString::number(n));
  winfs::makeFolder(winfs::join(root, QStringLiteral("base")));
  const QString table = winfs::join(programFolder, kLangue);
  if (winfs::fileExists(table)) winfs::copyFile(table, winfs::join(root, kLangue));
  return root;
}

void removePrivateScratch(EtatLecteur& etat) {
  if (etat.DossierPrive.isEmpty()) return;
  const QString base = winfs::join(etat.DossierPrive, QStringLiteral("base"));
  if (winfs::folderExists(base)) {
    for (const QString& f : winfs::list(base)) winfs::tryRemoveFile(winfs::join(base, f));
    winfs::tryRemoveFolder(base);
  }
  winfs::tryRemoveFile(winfs::join(etat.DossierPrive, kLangue));
  winfs::tryRemoveFolder(etat.DossierPrive);
  etat.DossierPrive.clear();
}

bool SplitPages(const QString& dataFile, const TableLangue& langue, std::map<int, QByteArray>& pages) {
  if (!winfs::fileExists(dataFile)) {
    MessageOk(dataFile + ' ' + langue.Traduction(3));
    return false;
  }
  // The scratch folder is this run's own: a page's file is written only when
  // the page is first played, so that the first page comes without waiting for the others.
  pages.clear();
  const auto keep = [&](int page, const QByteArray& records) {
    auto [at, added] = pages.try_emplace(page);
    if (added) at->second = QByteArray(TEnregElement::Size, '\0');  // record 0 is never data
    at->second += records;
  };
  if (readElementData(dataFile, keep) == 0) {
    MessageOk(langue.Traduction(18));
    return false;
  }
  return true;
}

void WritePendingPage(EtatLecteur& etat, int page) {
  const auto found = etat.PagesEnAttente.find(page);
  if (found == etat.PagesEnAttente.end()) return;
  const QString base = winfs::join(etat.DossierRacine, QStringLiteral("base"));
  winfs::writeAll(winfs::join(base, QString::number(page) + QStringLiteral(".Jou")), found->second);
  etat.PagesEnAttente.erase(found);
}

void OpenDocument(EtatLecteur& etat) {
  etat.PageCourante = 1;
  const LigneCommande ligne = analyseLigneCommande(etat.Arguments);
  QString document = ligne.document.isEmpty() ? documentBesideProgram(etat) : cheminDocumentWindows(ligne.document);
  if (document.isEmpty()) {
    etat.CheminDocument.clear();
    etat.Terminer = true;
    return;
  }
  // A private root for this run, made before anything is read: the player
  // never plays from a folder that anyone else uses, not even when the import fails.
  etat.DossierPrive = makePrivateScratch(etat.DossierProgramme);
  etat.DossierRacine = etat.DossierPrive;
  etat.CheminDocument = document;
  const QString ini = settingsFileOf(document);
  if (!winfs::fileExists(ini)) {
    etat.CheminDocument.clear();
    return;
  }
  ParamProjet p;
  p.load(ini);
  etat.LargeurPage = lineAsInt(p, ParamLigne::Largeur, 640);
  etat.HauteurPage = lineAsInt(p, ParamLigne::Hauteur, 480);
  etat.PageCourante = lineAsInt(p, ParamLigne::PremierePage, 1);
  const QString archives = p.line(ParamLigne::ImagesArchivees);
  etat.ImagesArchivees = !archives.isEmpty() && archives == QLatin1String("1");
  if (!archives.isEmpty()) etat.DossierArchives = p.line(ParamLigne::DossierImages);
  etat.TitreApplication = winfs::fileName(document);

  const QString base = winfs::join(etat.DossierRacine, QStringLiteral("base"));
  for (const QString& f : winfs::list(base)) winfs::tryRemoveFile(winfs::join(base, f));
  const QString motsCles = document.left(document.size() - 4) + ".PMG";
  if (winfs::fileExists(motsCles)) winfs::tryCopyFile(motsCles, winfs::join(base, QStringLiteral("MOTS.PMG")));
  // The split reads the scratch copy, so that what plays is what was copied;
  // a missing document is the split's to say.
  QString source = document;
  if (winfs::fileExists(document)) {
    source = winfs::join(base, QStringLiteral("pages.tae"));
    winfs::copyFile(document, source);
  }
  const bool imported = SplitPages(source, etat.MemoLang, etat.PagesEnAttente);
  if (!imported) MessageOk(etat.MemoLang.Traduction(16));
}

}  // namespace ostrivane::player
