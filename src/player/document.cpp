#include "player/document.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <functional>

#include "model/commit.h"
#include "model/elementdata.h"
#include "model/langue.h"
#include "model/messageboxes.h"
#include "model/settings.h"
#include "platform/errors.h"
#include "platform/numeric.h"
#include "platform/launcher.h"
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

namespace {

// Empties and removes one scratch root: base and its files, the table copy, the root.
void removeScratchRoot(const QString& root) {
  const QString base = winfs::join(root, QStringLiteral("base"));
  if (winfs::folderExists(base)) {
    for (const QString& f : winfs::list(base)) winfs::tryRemoveFile(winfs::join(base, f));
    winfs::tryRemoveFolder(base);
  }
  winfs::tryRemoveFile(winfs::join(root, kLangue));
  winfs::tryRemoveFolder(root);
}

// Scratch roots of copies that were killed (or crashed) before their close:
// the process whose id the name holds no longer runs.  A live copy's root,
// and anything not named like a root, stays.
void removeStaleScratch(const QString& runtime) {
  static const QRegularExpression rootName(QStringLiteral("^tovique-(\\d+)(-\\d+)?$"));
  const qint64 self = QCoreApplication::applicationPid();
  for (const QString& name : winfs::list(runtime, QStringLiteral("tovique-*"), winfs::ListKind::Folders)) {
    const QRegularExpressionMatch m = rootName.match(name);
    if (!m.hasMatch()) continue;
    const qint64 pid = m.captured(1).toLongLong();
    if (pid == self || processRunning(pid)) continue;
    removeScratchRoot(winfs::join(runtime, name));
  }
}

}  // namespace

QString makePrivateScratch(const QString& programFolder) {
  const QString runtime = winfs::fromHost(SingleInstance::runtimeFolder());
  if (runtime.isEmpty()) throw IoError(QStringLiteral("No drive holds the runtime folder \"%1\".").arg(SingleInstance::runtimeFolder()));
  removeStaleScratch(runtime);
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
  removeScratchRoot(etat.DossierPrive);
  etat.DossierPrive.clear();
}

bool SplitPages(const QString& dataFile, const TableLangue& langue, PagesEnAttente& pages) {
  if (!winfs::fileExists(dataFile)) {
    MessageOk(dataFile + ' ' + langue.Traduction(3));
    return false;
  }
  // The scratch folder is this run's own: a page's file is written only when
  // the page is first played, and until then only where its records lie is kept.
  pages.source = dataFile;
  pages.positions.clear();
  const auto note = [&](int page, qint64 offset, const std::uint8_t*) { pages.positions[page].push_back(offset); };
  if (scanElementData(dataFile, note) == 0) {
    MessageOk(langue.Traduction(18));
    return false;
  }
  return true;
}

void WritePendingPage(EtatLecteur& etat, int page) {
  PagesEnAttente& pending = etat.PagesEnAttente;
  const auto found = pending.positions.find(page);
  if (found == pending.positions.end()) return;
  const std::vector<qint64>& positions = found->second;
  // Record 0 is never data: the hole holds zero bytes.
  QByteArray bytes(qsizetype(positions.size() + 1) * TEnregElement::Size, '\0');
  auto* out = reinterpret_cast<std::uint8_t*>(bytes.data()) + TEnregElement::Size;
  auto source = winfs::open(pending.source, QIODevice::ReadOnly);
  QByteArray run;
  for (size_t i = 0; i < positions.size();) {
    // The records of a page follow one another: each run of them is one read.
    size_t n = 1;
    while (i + n < positions.size() && positions[i + n] == positions[i] + qint64(n) * TEnregElementPaque::Size) ++n;
    const qint64 want = qint64(n) * TEnregElementPaque::Size;
    run.resize(want);
    if (!source->seek(positions[i]) || source->read(run.data(), want) != want)
      throw IoError(QStringLiteral("Cannot read file \"%1\". %2").arg(pending.source, source->errorString()));
    for (size_t k = 0; k < n; ++k, out += TEnregElement::Size)
      unpackElementRecord(reinterpret_cast<const std::uint8_t*>(run.constData()) + k * TEnregElementPaque::Size, out);
    i += n;
  }
  const QString base = winfs::join(etat.DossierRacine, QStringLiteral("base"));
  winfs::writeAll(winfs::join(base, QString::number(page) + QStringLiteral(".Jou")), bytes);
  pending.positions.erase(found);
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
  // A publication killed while it was written is finished where the folder
  // can be written; elsewhere (a CD) it plays as it is.
  try {
    completeFileSet(journalOf(document.left(document.size() - 4)));
  } catch (const AppError&) {
  }
  const QString ini = settingsFileOf(document);
  if (!winfs::fileExists(ini)) {
    etat.CheminDocument.clear();
    return;
  }
  ParamProjet p;
  p.load(ini);
  // A settings file that gives no page size (empty, cut short, not a number)
  // gives none: the start refuses it, naming the file.
  etat.LargeurPage = lineAsInt(p, ParamLigne::Largeur, 0);
  etat.HauteurPage = lineAsInt(p, ParamLigne::Hauteur, 0);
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
  if (!imported) {
    MessageOk(etat.MemoLang.Traduction(16));
    etat.OuvertureEchouee = true;
  }
}

}  // namespace ostrivane::player
