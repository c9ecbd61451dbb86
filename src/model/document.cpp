#include "model/document.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

#include "model/commit.h"
#include "model/elementdata.h"
#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"
#include "model/messageboxes.h"
#include "model/paquet.h"
#include "model/pagesdifferees.h"
#include "model/services.h"
#include "model/temporaires.h"
#include "platform/codepage.h"
#include "platform/errorguard.h"
#include "platform/errors.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

namespace {

const QString kPagesTae = QStringLiteral("PAGES.TAE");
const QString kInip = QStringLiteral("$inip.ini");
const QString kMots = QStringLiteral("MOTS.PMG");

bool unset(const QString& line) { return line.isEmpty() || line == LineSettings::Unset; }

QString withDefaultExtension(const QString& path) {
  return winfs::extension(path).isEmpty() ? path + QStringLiteral(".PSV") : path;
}

// The temporaries a killed save of this set left beside it.
void removeKilledSave(const QString& projectBase) {
  const QString stem = QRegularExpression::escape(winfs::fileName(projectBase));
  removeKilledTemporaries(winfs::folderOf(projectBase),
                          QRegularExpression(stem + QStringLiteral("\\.(?:PSV|ini|OSV|PMG|JNL)")));
}

// Said after a refusal: nothing was opened, and what the author can do.
QString notOpened(const QString& document) {
  return QStringLiteral("The project \"%1\" was not opened, and the editor keeps what it had open. Mend or replace "
                        "the file named above (with a copy saved earlier, for instance), then open the project again.")
      .arg(document);
}

}  // namespace

DocumentProjet::DocumentProjet(EtatEditeur& etat, FenetrePrincipale& fenetre) : etat_(etat), fenetre_(fenetre) {}

bool DocumentProjet::untitled() const { return etat_.CurrentProjectFile == etat_.Traduction(91); }

QString DocumentProjet::configPath() const { return winfs::join(etat_.DossierProg, QStringLiteral("ostrivane.ini")); }

QString DocumentProjet::inBase(const QString& name) const { return winfs::join(etat_.Base(), name); }

DocumentProjet::Identity DocumentProjet::identity() const {
  return {etat_.CurrentProjectFile, etat_.ProjectDir, etat_.ProjectBase};
}

DocumentProjet::Identity DocumentProjet::identityOf(const QString& documentPath) {
  const QString dir = winfs::folderOf(documentPath);
  const QString name = winfs::fileName(documentPath);
  return {documentPath, dir, winfs::join(dir, name.left(name.size() - 4))};
}

void DocumentProjet::setIdentity(const Identity& id) {
  etat_.CurrentProjectFile = id.file;
  etat_.ProjectDir = id.dir;
  etat_.ProjectBase = id.base;
  fenetre_.setCaption(etat_.Traduction(150) + QStringLiteral("  ") + id.file);
}

void DocumentProjet::closeFiles() {
  if (etat_.PageCourante != 0) etat_.FichierAct.close();
  etat_.TablePages.close();
}

void DocumentProjet::emptyBase() {
  const QString base = etat_.Base();
  if (!winfs::folderExists(base)) winfs::makeFolder(base);
  etat_.Differees.clear();
  winfs::tryRemoveFiles(base, winfs::list(base));
}

// Everything a document set must be before the open project is given up for it.
bool DocumentProjet::checkDocumentSet(const Identity& id, QByteArray& pages, QByteArray& settings) {
  const QString ini = id.base + QStringLiteral(".ini");
  auto refuseWith = [&](const QString& message) {
    MessageOk(message);
    MessageOk(notOpened(id.file));
    return false;
  };
  auto refuse = [&](const QString& path, const QString& reason) { return refuseWith(damagedFileMessage(path, reason)); };
  for (const QString& path : {id.file, ini})
    if (!winfs::fileExists(path)) return refuseWith(path + QLatin1Char(' ') + etat_.Traduction(3));
  try {
    pages = winfs::readAll(id.file);
    settings = winfs::readAll(ini);
  } catch (const IoError& e) {
    return refuseWith(e.message());
  }
  int livePages = 0;
  if (QString why = checkPageTable(pages, &livePages); !why.isEmpty()) return refuse(id.file, why);
  // A page size the player cannot show would be saved back as it is.
  ParamProjet probe;
  probe.setLines(splitLines(settings));
  if (QString why = pageSizeFault(probe, ini); !why.isEmpty()) return refuseWith(why);

  const QString osv = id.base + QStringLiteral(".OSV");
  qint64 needed = pages.size() + settings.size();
  if (winfs::fileExists(osv)) {
    const qint64 maxRecords = qint64(livePages) * kMaxElementsPerPage;
    if (QString why = checkElementData(osv, maxRecords); !why.isEmpty()) return refuse(osv, why);
    // Each element lands twice, in <n>.Jou and <n>.ACT.
    needed += 2 * (winfs::fileSize(osv) / TEnregElementPaque::Size) * TEnregElement::Size;
  }
  const QString pmg = keywordFileOf(osv);
  if (winfs::fileExists(pmg)) {
    if (QString why = checkKeywordFile(winfs::readAll(pmg)); !why.isEmpty()) return refuse(pmg, why);
    needed += winfs::fileSize(pmg);
  }
  // The working files of the open project make room as they go.
  qint64 free = winfs::freeSpace(etat_.Base());
  if (free >= 0)
    for (const QString& name : winfs::list(etat_.Base())) free += std::max<qint64>(0, winfs::fileSize(inBase(name)));
  if (free >= 0 && free < needed)
    return refuseWith(QStringLiteral("Not enough free disk space to open \"%1\".").arg(id.file));
  return true;
}

void DocumentProjet::reopenPageTable(int select) {
  etat_.PagesPresentes = false;
  fenetre_.clearPageList();
  const QString table = inBase(kPagesTae);
  if (winfs::fileExists(table)) {
    etat_.TablePages.open(table);
    if (etat_.TablePages.slotCount() > 1) {
      fenetre_.RemplitComboPages(select);
      etat_.PagesPresentes = true;
      etat_.IndexAct = 0;
      fenetre_.EffaceGrille();
      if (etat_.PageCourante != 0) {
        // The page about to show is the first one the open writes.
        assurePage(etat_, etat_.PageCourante);
        fenetre_.OuvrirPage(etat_.PageCourante);
      }
    } else {
      etat_.PageCourante = 0;
    }
  } else {
    etat_.PageCourante = 0;
    etat_.TablePages.create(table);
    etat_.IndexPage = 1;
  }
}

bool DocumentProjet::finishKilledSave(const QString& base) {
  if (!finishFileSet(journalOf(base))) return false;
  removeKilledSave(base);
  return true;
}

bool DocumentProjet::OuvrirProjet(const QString& path) {
  BusyCursor busy;
  // One spelling of the document, whichever road it came by.
  const Identity id = identityOf(winfs::canonicalForm(path));
  // A save killed on its way is finished (or undone) before the set is read.
  if (!finishKilledSave(id.base)) {
    MessageOk(notOpened(id.file));
    return false;
  }
  QByteArray pages, settings;
  if (!checkDocumentSet(id, pages, settings)) return false;

  closeFiles();
  emptyBase();
  setIdentity(id);
  // The bytes already read and checked, so that what was checked is what opens.
  winfs::writeAll(inBase(kPagesTae), pages);
  winfs::writeAll(inBase(kInip), settings);

  etat_.Projet.load(inBase(kInip));
  etat_.Projet.setLine(ParamLigne::FichierDonnees, id.base + QStringLiteral(".osv"));
  pageSizeFault(etat_.Projet, inBase(kInip), &etat_.LargeurPage, &etat_.HauteurPage);  // checked above
  etat_.Projet.save(inBase(kInip));

  const QString osv = id.base + QStringLiteral(".OSV");
  Unplaced unplaced;
  if (!DepaqueterDonnees(etat_, osv, etat_.Base(), &unplaced, &etat_.Differees)) MessageOk(etat_.Traduction(16));
  if (unplaced.count > 0) MessageOk(unplacedMessage(winfs::canonicalForm(osv), unplaced));

  reopenPageTable(-100);
  etat_.Modifie = false;
  MajMenuRecents(etat_.CurrentProjectFile);
  fenetre_.setUndoEnabled(false);
  if (fenetre_.storyboardShown()) fenetre_.showGrid();
  if (!untitled()) etat_.Config.setLine(ConfigLigne::DernierProjet, etat_.CurrentProjectFile);
  etat_.Config.save(configPath());
  return true;
}

// Page table, settings, element data and keywords of the current document.
// Every copy is checked; a failure is reported with the file it concerns.
bool DocumentProjet::writeDocumentFiles(bool removeForeignKeywords) {
  try {
    if (!finishKilledSave(etat_.ProjectBase)) {
      MessageOk(etat_.Traduction(17));
      return false;
    }
    etat_.Projet.load(inBase(kInip));
    etat_.Projet.setLine(ParamLigne::FichierDonnees, etat_.ProjectBase + QStringLiteral(".OSV"));
    if (QString why = pageSizeFault(etat_.Projet, inBase(kInip), &etat_.LargeurPage, &etat_.HauteurPage);
        !why.isEmpty()) {
      MessageOk(why);
      MessageOk(etat_.Traduction(17));
      return false;
    }
    etat_.Projet.save(inBase(kInip));
    // The four files are replaced as one change: a save killed at any
    // moment leaves the old set or, once the next open has finished it, the new.
    FileSetCommit commit(journalOf(etat_.ProjectBase));
    const QString osv = etat_.ProjectBase + QStringLiteral(".OSV");
    if (!PaqueterDonnees(etat_, osv, etat_.Base(), commit)) {
      MessageOk(etat_.Traduction(17));
      return false;
    }
    commit.stageCopy(inBase(kPagesTae), etat_.CurrentProjectFile);
    commit.stageCopy(inBase(kInip), etat_.ProjectBase + QStringLiteral(".ini"));
    // A project without keywords must not take over the keywords of the
    // document it replaces.
    const QString pmg = keywordFileOf(osv);
    if (removeForeignKeywords && !winfs::fileExists(inBase(kMots)) && winfs::fileExists(pmg)) commit.stageRemoval(pmg);
    commit.commit();
    return true;
  } catch (const ConvertError& e) {
    ui().errorBox(e.message());
  } catch (const IoError& e) {
    MessageOk(e.message());
    MessageOk(etat_.Traduction(17));
  }
  return false;
}

bool DocumentProjet::EnregistrerProjet() {
  BusyCursor busy;
  closeFiles();
  const bool saved = writeDocumentFiles(false);
  reopenPageTable(etat_.PageCourante);
  if (!saved) return false;
  etat_.Modifie = false;
  fenetre_.setUndoEnabled(false);
  if (!untitled()) etat_.Config.setLine(ConfigLigne::DernierProjet, etat_.CurrentProjectFile);
  etat_.Config.save(configPath());
  return true;
}

bool DocumentProjet::EnregistrerSous(const QString& chosen) {
  if (!chosen.isEmpty() && TypeLecteur(chosen[0]) == kLecteurCD) {
    MessageOk(etat_.Traduction(448));
    return false;
  }
  BusyCursor busy;
  const QString path = winfs::canonicalForm(withDefaultExtension(chosen));
  if (winfs::fileExists(path) && MessageOuiNonAnnuler(etat_.Traduction(90)) != ModalResult::Yes) return false;

  closeFiles();
  const Identity before = identity();
  const bool otherDocument = untitled() || !winfs::samePath(path, before.file);
  setIdentity(identityOf(path));
  const bool saved = writeDocumentFiles(otherDocument);
  // A failed save keeps the project under the name it had.
  if (!saved) setIdentity(before);
  reopenPageTable(etat_.PageCourante);
  if (!saved) return false;

  etat_.Modifie = false;
  if (!etat_.RecentEnAttente) MajMenuRecents(etat_.CurrentProjectFile);
  fenetre_.setUndoEnabled(false);
  etat_.Config.setLine(ConfigLigne::DernierProjet, etat_.CurrentProjectFile);
  etat_.Config.save(configPath());
  if (InstallationsEnregistrerSous) InstallationsEnregistrerSous();
  return true;
}

void DocumentProjet::NouveauProjet() {
  BusyCursor busy;
  // Read before the open project is given up: a missing template stops here.
  ParamProjet modele;
  modele.load(winfs::join(etat_.DossierProg, QStringLiteral("$ini.ini")));

  closeFiles();
  emptyBase();
  setIdentity({etat_.Traduction(91), etat_.DossierProg, etat_.Base()});
  etat_.PagesPresentes = true;

  modele.setLine(ParamLigne::FichierDonnees, etat_.CurrentProjectFile);
  modele.setLine(ParamLigne::Largeur, QStringLiteral("640"));
  modele.setLine(ParamLigne::Hauteur, QStringLiteral("480"));
  modele.setLine(ParamLigne::PremierePage, QStringLiteral("1"));
  modele.save(inBase(kInip));
  etat_.Projet = modele;
  etat_.LargeurPage = 640;
  etat_.HauteurPage = 480;

  etat_.TablePages.create(inBase(kPagesTae));
  etat_.IndexPage = 1;
  etat_.PageCourante = 0;
  etat_.IndexAct = 0;
  fenetre_.EffaceGrille();
  fenetre_.clearPageList();
  etat_.Modifie = false;
  fenetre_.setUndoEnabled(false);
  if (fenetre_.storyboardShown()) fenetre_.showGrid();

  fenetre_.showProjectProperties();
  fenetre_.runNewPageButton();
  fenetre_.setPasteEnabled(false);
}

DocumentProjet::SaveChoice DocumentProjet::chooseSaveTarget(bool pendingRecent) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    FileDialogRequest request;
    request.mode = FileDialogRequest::Save;
    request.filter = kFiltre;
    request.initialFolder = etat_.ProjectDir;
    const std::optional<QString> chosen = ui().fileDialog(request);
    if (!chosen) return SaveChoice::Cancelled;
    if (winfs::samePath(winfs::folderOf(*chosen), etat_.Base())) {
      MessageOk(etat_.Traduction(464));
      continue;
    }
    if (pendingRecent) {
      etat_.RecentEnAttente = true;
      etat_.CheminEnAttente = winfs::canonicalForm(withDefaultExtension(*chosen));
    }
    if (EnregistrerSous(*chosen)) return SaveChoice::Saved;
    // Nothing was saved, so there is nothing to enter in the recent list.
    etat_.RecentEnAttente = false;
    etat_.CheminEnAttente.clear();
    return SaveChoice::NotSaved;
  }
  return SaveChoice::Refused;
}

// After Yes to "save first?": whether the project was saved.
bool DocumentProjet::saveAfterQuestion() {
  if (!untitled()) return EnregistrerProjet();
  return chooseSaveTarget() == SaveChoice::Saved;
}

void DocumentProjet::nouveauAfterQuestion() {
  if (etat_.Modifie) {
    const int answer = MessageOuiNonAnnuler(etat_.Traduction(92));
    if (answer != ModalResult::Yes && answer != ModalResult::No) return;
    if (answer == ModalResult::Yes && !saveAfterQuestion()) {
      fenetre_.focusBack();
      return;
    }
  }
  NouveauProjet();
}

void DocumentProjet::Nouveau1Click() {
  guarded([&] { nouveauAfterQuestion(); });
}

void DocumentProjet::PageClickBOpen() {
  if (etat_.Modifie) {
    const int answer = MessageOuiNonAnnuler(etat_.Traduction(92));
    if (answer != ModalResult::Yes && answer != ModalResult::No) return;
    if (answer == ModalResult::Yes && !saveAfterQuestion()) return;
  }
  FileDialogRequest request;
  request.mode = FileDialogRequest::Open;
  request.filter = kFiltre;
  request.initialFolder = etat_.ProjectDir;
  const std::optional<QString> chosen = ui().fileDialog(request);
  if (!chosen) {
    // Nothing opened or created yet: start a new project rather than none.
    if (fenetre_.caption() == etat_.Traduction(150)) nouveauAfterQuestion();
    return;
  }
  if (!chosen->isEmpty() && TypeLecteur((*chosen)[0]) == kLecteurCD) {
    MessageOk(etat_.Traduction(448));
    return;
  }
  if (OuvrirProjet(*chosen)) fenetre_.setPasteEnabled(false);
}

void DocumentProjet::BOpenClick() {
  guarded([&] { PageClickBOpen(); });
  fenetre_.focusBack();
}

void DocumentProjet::EnregClick() {
  guarded([&] {
    if (etat_.PageCourante == 0)
      MessageOk(etat_.Traduction(60));
    else if (untitled())
      chooseSaveTarget();
    else
      EnregistrerProjet();
  });
  fenetre_.focusBack();
}

void DocumentProjet::Enregistrersous1Click() {
  guarded([&] {
    if (etat_.PageCourante == 0)
      MessageOk(etat_.Traduction(60));
    else
      chooseSaveTarget();
  });
  fenetre_.focusBack();
}

bool DocumentProjet::OuvrirRecent() {
  etat_.CheminEnAttente.clear();
  if (!etat_.Modifie) return true;
  const int answer = MessageOuiNonAnnuler(etat_.Traduction(92));
  if (answer == ModalResult::No) return true;
  if (answer != ModalResult::Yes) return false;
  if (!untitled()) return EnregistrerProjet();
  return chooseSaveTarget(true) == SaveChoice::Saved;
}

void DocumentProjet::proj1Click(const QString& itemName) {
  guarded([&] {
    const int k = itemName.mid(4).toInt();
    if (k < 1 || k > 5) return;
    const int line = ConfigLigne::Recent1 - 1 + k;
    if (!OuvrirRecent()) return;
    const QString path = etat_.Config.line(line);
    if (unset(path)) {
      MajMenuRecentsDifferee(true);
    } else if (winfs::fileExists(path)) {
      OuvrirProjet(path);
      MajMenuRecentsDifferee(false);
    } else {
      etat_.Config.setLine(line, LineSettings::Unset);
      fenetre_.setRecentCaption(k, QString::number(k) + QLatin1Char('-'));
      MajMenuRecentsDifferee(true);
      MessageOk(etat_.Traduction(77));
      PageClickBOpen();
    }
  });
  fenetre_.focusBack();
}

// Puts path at the head of the list; an older entry of the same path goes,
// the others move down and empty slots come last.  False when path already
// was the head and nothing changed.
bool DocumentProjet::enterRecent(const QString& path) {
  // An entry in another spelling of the same document is that entry.
  auto same = [&](const QString& entry) { return entry == path || winfs::canonicalForm(entry) == path; };
  const QString head = etat_.Config.line(ConfigLigne::Recent1);
  if (head == path) return false;
  QStringList list{path};
  for (int line = ConfigLigne::Recent1; line <= ConfigLigne::Recent5; ++line) {
    const QString entry = etat_.Config.line(line);
    if (!unset(entry) && !same(entry)) list.append(entry);
  }
  for (int i = 0; i < 5; ++i)
    etat_.Config.setLine(ConfigLigne::Recent1 + i, i < list.size() ? list[i] : LineSettings::Unset);
  refreshRecentCaptions();
  return true;
}

void DocumentProjet::refreshRecentCaptions() {
  for (int k = 1; k <= 5; ++k) {
    const QString entry = etat_.Config.line(ConfigLigne::Recent1 - 1 + k);
    fenetre_.setRecentCaption(k, unset(entry) ? QString::number(k) + QLatin1Char('-')
                                              : QString::number(k) + QStringLiteral("- ") + entry);
  }
}

void DocumentProjet::MajMenuRecents(const QString& path) {
  enterRecent(path);
  etat_.Config.setLine(ConfigLigne::DernierProjet, path);
}

void DocumentProjet::MajMenuRecentsDifferee(bool setLast) {
  if (!etat_.RecentEnAttente) return;
  etat_.RecentEnAttente = false;
  enterRecent(etat_.CheminEnAttente);
  if (setLast) etat_.Config.setLine(ConfigLigne::DernierProjet, etat_.CheminEnAttente);
}

}  // namespace ostrivane::model
