#include "media/export.h"

#include "model/vues.h"
#include "platform/mediadevice.h"

#include <QDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

#include "media/lookup.h"
#include "model/commit.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/paquet.h"
#include "model/recordfile.h"
#include "model/temporaires.h"
#include "platform/errors.h"
#include "platform/installfiles.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::media {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

QString copyRefused(const QString& from, const QString& to) {
  return QStringLiteral("The file \"%1\" could not be copied to \"%2\". The export has stopped.").arg(from, to);
}

QString withoutDrive(const QString& path) { return path.mid(2); }

bool readCurrent(const QString& path, QByteArray& bytes) {
  if (path.size() < 3 || path[1] != ':') return false;  // no current drive: the lookup decides
  try {
    bytes = winfs::readAll(path);
    return true;
  } catch (const IoError&) {
    return false;
  }
}

// A free name in folder for name, not taken by this run: "a.jpg", "a_2.jpg", "a_3.jpg"...
QString numbered(const QString& name, int n) {
  const int dot = name.lastIndexOf('.');
  const QString stem = dot > 0 ? name.left(dot) : name;
  const QString ext = dot > 0 ? name.mid(dot) : QString();
  return QStringLiteral("%1_%2%3").arg(stem).arg(n).arg(ext);
}

}  // namespace

Exportation::Exportation(EtatEditeur& etat) : etat_(etat) {
  showModal = [](QDialog& d) { return d.exec(); };
}

QString Exportation::nomProjet() const {
  const QString file = winfs::fileName(etat_.CurrentProjectFile);
  return file.left(file.size() - 4);
}

QString Exportation::dossierProjet() const { return winfs::folderOf(etat_.CurrentProjectFile); }

void Exportation::aide() {
  if (PageAide) PageAide(QStringLiteral("appli.htm"), QStringLiteral("export_presentation.htm"));
}

QString Exportation::dossierRefuse(const QString& folder) const {
  // The program folder holds the editor's working folder BASE.
  if (winfs::isInside(folder, etat_.DossierProg) || winfs::isInside(folder, etat_.Base()) ||
      folder.compare(etat_.DossierProg, Qt::CaseInsensitive) == 0)
    return etat_.Traduction(441);
  return QString();
}

QString Exportation::titreRefuse(const QString& title) const {
  for (QChar c : title)
    if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c))
      return QStringLiteral("The title \"%1\" cannot name the presentation's files: leave out \\ / : * ? \" < > |.")
          .arg(title);
  if (title == QLatin1String(".") || title == QLatin1String(".."))
    return QStringLiteral("The title \"%1\" cannot name the presentation's files.").arg(title);
  if (etat_.CurrentProjectFile != etat_.Traduction(91) && title.compare(nomProjet(), Qt::CaseInsensitive) == 0 &&
      winfs::samePath(Export.RepExport, dossierProjet()))
    return QStringLiteral("The presentation would replace the project's own files: choose another folder, or "
                          "another title than \"%1\".")
        .arg(title);
  return QString();
}

bool Exportation::CreeRepertoire(const QString& path) {
  try {
    if (!winfs::folderExists(path)) winfs::makeFolder(path);
    return true;
  } catch (const IoError&) {
    MessageOk(etat_.Traduction(28) + QLatin1Char(' ') + path);
  } catch (const std::exception&) {
    MessageOk(etat_.Traduction(29) + QLatin1Char(' ') + path);
  }
  return false;
}

bool Exportation::copyFixed(const QString& from, const QString& to, bool program) {
  if (program ? tryCopyProgram(from, to) : winfs::tryCopyFile(from, to)) return true;
  MessageOk(copyRefused(from, to));
  return false;
}

bool Exportation::Execute(SuiviExport& suivi) {
  EtatExport& x = Export;
  failed_ = false;
  published_.clear();
  suivi.pending();

  const QString dir = dossierProjet();
  const QString name = nomProjet();
  const QString prog = etat_.DossierProg;
  const QString src = winfs::join(dir, name);
  const QString out = winfs::join(x.RepExport, x.TitreExport);
  const QString data = out + QStringLiteral(".osv");
  auto inProg = [&](const char* f) { return winfs::join(prog, QString::fromLatin1(f)); };

  if (!x.ExportAnnule) {
    suivi.status(etat_.Traduction(102));
    const struct {
      QString path;
      int text;
    } required[] = {{etat_.CurrentProjectFile, 5}, {src + ".ini", 6},           {inProg("tovique"), 7},
                    {inProg("tovique.res"), 8},    {inProg("rlang.asc"), 401},  {inProg("xpl.bmp"), 461},
                    {inProg("$setup.ini"), 419},   {inProg("$setup.ex_"), 421}, {inProg("$setup.res"), 420}};
    for (const auto& r : required)
      if (!winfs::fileExists(r.path)) {
        MessageOk(etat_.Traduction(r.text));
        return false;
      }
    for (const QString& refused : {dossierRefuse(x.RepExport), titreRefuse(x.TitreExport)})
      if (!refused.isEmpty()) {
        MessageOk(refused);
        return false;
      }
    // A publication killed on its way is finished first, then what it left goes.
    if (!finishFileSet(journalOf(out))) return false;
    removeKilledRun();
  }
  // The data, the keywords and both settings files are published as one
  // change at the end of the run: a run killed at any point leaves the
  // previous publication's, or a journal that the next run or the player finishes.
  FileSetCommit commit(journalOf(out));

  if (!x.ExportAnnule) {
    const QString projectData = src + ".osv";
    if (!winfs::fileExists(projectData)) {
      MessageOk(copyRefused(projectData, data));
      return false;
    }
    const bool keywords = winfs::fileExists(src + ".pmg");
    struct Fixed {
      QString from, to;
      bool program;
    };
    QList<Fixed> files;
    files.append({{inProg("tovique"), out, true},
                  {inProg("tovique.res"), out + ".res", false},
                  {inProg("rlang.asc"), winfs::join(x.RepExport, "rlang.asc"), false},
                  {inProg("xpl.bmp"), winfs::join(x.RepExport, "xpl.bmp"), false},
                  {inProg("$setup.ex_"), winfs::join(x.RepExport, etat_.Traduction(465)), true},
                  {inProg("$setup.res"), winfs::join(x.RepExport, "setup.res"), false},
                  // What the machine it reaches must have, for whoever installs it.
                  {inProg("$readme.txt"), winfs::join(x.RepExport, "README.txt"), false}});
    // The player loads its sound and video module from beside itself: a
    // published player without it would play no media.
    if (winfs::fileExists(inProg(platform::kMediaModule)))
      files.append({inProg(platform::kMediaModule), winfs::join(x.RepExport, QString::fromLatin1(platform::kMediaModule)), false});
    const int maximum = int(files.size()) + (keywords ? 1 : 0);
    int step = 0;
    suivi.progress(0, maximum);
    if (keywords) {
      // Staged with the data: published together at the end.
      try {
        commit.stageCopy(src + ".pmg", out + ".pmg");
      } catch (const IoError&) {
        MessageOk(copyRefused(src + ".pmg", out + ".pmg"));
        return false;
      }
      suivi.progress(++step, maximum);
    }
    for (const Fixed& f : files) {
      if (!copyFixed(f.from, f.to, f.program)) return false;
      suivi.progress(++step, maximum);
    }
  }

  // The scratch copy: a folder of the run's own, holding the saved page table
  // and the unpacked pages, so that both passes walk the saved project.
  EtatEditeur scratch;
  scratch.Langue = etat_.Langue;
  if (!x.ExportAnnule) {
    suivi.status(etat_.Traduction(103));
    try {
      int n = 1;
      do scratch_ = winfs::join(x.RepExport, QStringLiteral("$export%1").arg(n++));
      while (winfs::exists(scratch_));
      scratch.DossierProg = scratch_;
      winfs::makeFolder(scratch.Base());
      winfs::copyFile(etat_.CurrentProjectFile, winfs::join(scratch.Base(), QStringLiteral("PAGES.TAE")));
      if (!DepaqueterDonnees(scratch, src + ".osv", scratch.Base())) {
        MessageOk(etat_.Traduction(20));
        return false;
      }
      // The project keeps the elements of no page; the presentation, which
      // only plays its pages, is published without them.
      winfs::tryRemoveFile(winfs::join(scratch.Base(), kUnplacedFile));
    } catch (const AppError& e) {
      MessageOk(etat_.Traduction(20) + QLatin1Char('\n') + e.message());
      return false;
    }
  } else {
    scratch_.clear();
  }

  if (x.ExportAnnule) {
    MessageOk(etat_.Traduction(404));
  } else {
    suivi.status(etat_.Traduction(104));
    const bool compressed = CompressImages(suivi);
    removeKilledCopies();
    if (!compressed) return false;

    suivi.status(etat_.Traduction(105));
    suivi.progress(0, 3);
    try {
      if (!PaqueterDonnees(scratch, data, scratch.Base(), commit)) {
        MessageOk(etat_.Traduction(21));
        return false;
      }
    } catch (const AppError& e) {
      MessageOk(etat_.Traduction(21) + QLatin1Char('\n') + e.message());
      return false;
    }
    suivi.status(etat_.Traduction(106));
    suivi.progress(1, 3);
    try {
      ParamProjet ini;
      ini.load(src + ".ini");
      // The published player plays the published data.
      ini.setLine(ParamLigne::FichierDonnees, data);
      ini.setLine(ParamLigne::ImagesArchivees, QStringLiteral("1"));
      ini.setLine(ParamLigne::DossierImages, x.RepImages);
      ini.setLine(ParamLigne::DossierVideo, x.RepVideo);
      ini.setLine(ParamLigne::DossierSon, x.RepSon);
      ini.setLine(ParamLigne::DossierTexte, x.RepTexte);
      const QStringList setupValues{withoutDrive(data), ini.line(ParamLigne::EconomiseurEcran),
                                    ini.line(ParamLigne::HeureOuverture), ini.line(ParamLigne::HeureFermeture)};
      ini.save(commit.stage(out + ".ini"));
      LineSettings setup;
      const QString setupPath = winfs::join(x.RepExport, QStringLiteral("setup.ini"));
      setup.load(inProg("$setup.ini"));
      // Replaced in place: a line the template does not have is not added.
      for (int i = 0; i < setupValues.size() && i < setup.count(); ++i) setup.setLine(i, setupValues[i]);
      setup.save(commit.stage(setupPath));
      commit.commit();
    } catch (const AppError& e) {
      MessageOk(e.message());
      return false;
    }
  }

  suivi.status(etat_.Traduction(107));
  suivi.progress(2, 3);
  if (!cleanScratch()) failed_ = true;
  suivi.progress(3, 3);

  if (!x.ExportAnnule && !failed_)
    MessageOk(etat_.Traduction(23) + QStringLiteral(" \"") + x.TitreExport + QStringLiteral("\" ") +
              etat_.Traduction(24));
  return true;
}

// What an earlier run into this folder left when it was killed: the
// temporaries of the files it writes under fixed names and of the page
// archives, and its scratch folders when they hold nothing but page files.
void Exportation::removeKilledRun() {
  const EtatExport& x = Export;
  const QString fixed =
      QStringLiteral("%1(?:\\.(?:ini|osv|pmg|res|jnl))?|rlang\\.asc|xpl\\.bmp|setup\\.(?:ini|res)|README\\.txt|%2")
          .arg(QRegularExpression::escape(x.TitreExport), QRegularExpression::escape(etat_.Traduction(465)));
  removeKilledTemporaries(x.RepExport, QRegularExpression(fixed));
  removeKilledTemporaries(x.RepImages, QRegularExpression(QStringLiteral("\\d+\\.cds")));
  static const QRegularExpression scratchName(QStringLiteral("^\\$export\\d+$"));
  static const QRegularExpression pageFile(
      QStringLiteral("^(?:\\d+\\.(?:jou|act)|pages\\.tae|mots\\.pmg|unplaced\\.osv)(?:\\.part|\\.\\d+\\.\\d+)?$"),
      QRegularExpression::CaseInsensitiveOption);
  for (const QString& folder : winfs::list(x.RepExport, QStringLiteral("$export*"), winfs::ListKind::Folders)) {
    if (!scratchName.match(folder).hasMatch()) continue;
    const QString scratch = winfs::join(x.RepExport, folder);
    const QString base = winfs::join(scratch, QStringLiteral("base"));
    if (winfs::list(scratch, QStringLiteral("*"), winfs::ListKind::Both) != QStringList{QStringLiteral("base")})
      continue;
    const QStringList files = winfs::list(base, QStringLiteral("*"), winfs::ListKind::Both);
    const auto ours = [&](const QString& f) {
      const QFileInfo info(winfs::toHost(winfs::join(base, f)));
      return pageFile.match(f).hasMatch() && info.isFile() && !info.isSymLink();
    };
    if (!std::all_of(files.begin(), files.end(), ours)) continue;
    for (const QString& f : files) winfs::tryRemoveFile(winfs::join(base, f));
    if (winfs::tryRemoveFolder(base)) winfs::tryRemoveFolder(scratch);
  }
}

// The media of this run are copied over those of the earlier runs: what a
// killed run left beside the files published now goes.
void Exportation::removeKilledCopies() {
  QHash<QString, QSet<QString>> names;  // folder (upper case) -> names published there (upper case)
  for (auto it = published_.constBegin(); it != published_.constEnd(); ++it)
    names[winfs::folderOf(it.key())].insert(winfs::fileName(it.key()));
  for (auto it = names.constBegin(); it != names.constEnd(); ++it)
    removeKilledTemporaries(it.key(), [&](const QString& name) { return it->contains(name.toUpper()); });
}

bool Exportation::cleanScratch() {
  if (scratch_.isEmpty()) return true;
  const QString base = winfs::join(scratch_, QStringLiteral("base"));
  bool ok = true;
  for (const QString& f : winfs::list(base))
    if (!winfs::tryRemoveFile(winfs::join(base, f))) {
      MessageOk(QStringLiteral("The file \"%1\" could not be deleted.").arg(winfs::join(base, f)));
      ok = false;
    }
  if (ok && !(winfs::tryRemoveFolder(base) && winfs::tryRemoveFolder(scratch_))) {
    MessageOk(QStringLiteral("The folder \"%1\" could not be removed.").arg(scratch_));
    ok = false;
  }
  scratch_.clear();
  return ok;
}

bool Exportation::CompressImages(SuiviExport& suivi) {
  EtatExport& x = Export;
  const QString base = winfs::join(scratch_, QStringLiteral("base"));
  const QString table = winfs::join(base, QStringLiteral("PAGES.TAE"));
  try {
    if (!winfs::fileExists(table)) return false;
    const std::vector<TEnregPage> pages = readRecords<TEnregPage>(table);
    int count = 0;
    for (const TEnregPage& p : pages) count += p.estVivant() ? 1 : 0;
    suivi.progress(0, count);
    if (pages.empty()) return false;

    DriveCells drives(etat_);
    const QString t285 = etat_.Traduction(285), t288 = etat_.Traduction(288);
    auto missing = [&](const QString& path) {
      MessageOk(etat_.Traduction(2) + QLatin1Char(' ') + path + QLatin1Char(' ') + etat_.Traduction(3));
    };
    // A file named as written, else looked up on the drives.
    auto locate = [&](const QString& path, QString& found) {
      if (winfs::fileExists(path)) {
        found = path;
        return true;
      }
      if (!ChercheFichier(drives, path)) return false;
      found = etat_.LecteurCourant + path;
      return true;
    };

    int done = 0;
    for (const TEnregPage& page : pages) {
      suivi.pending();
      if (x.ExportAnnule) break;
      if (!page.estVivant()) continue;
      const QString jou = winfs::join(base, QString::number(page.NumeroPage()) + QStringLiteral(".Jou"));
      if (!winfs::fileExists(jou)) continue;

      const QString archive = winfs::join(x.RepImages, QString::number(page.NumeroPage()) + QStringLiteral(".cds"));
      x.Cds.create(archive);
      published_.insert(archive.toUpper(), QString());  // no action file may take its name
      etat_.FichierJou.close();
      RecordFile<TEnregElement> file;
      file.open(jou);
      std::vector<TEnregElement> recs = file.readAll();
      for (size_t i = 0; i < recs.size(); ++i) {
        TEnregElement& rec = recs[i];
        const QByteArray before(rec.data(), TEnregElement::Size);

        const QString action = rec.NomAction();
        const int mode = action == t288 ? 2 : action == t285 ? 1 : 0;
        if (mode != 0 && !action.isEmpty()) {
          const QString param = mode == 2 ? rec.Parametre1() : rec.Parametre2();
          QString found;
          if (param.isEmpty()) {
          } else if (locate(param, found)) {
            CopieFichierAction(found, mode, rec);
          } else {
            missing(param);
          }
        }

        const int kind = rec.Ligne();
        const QString nom = rec.Nom();
        if (aCapacite(kind, capFichierMedia) && nom.startsWith('\\')) {
          const bool copied = aCapacite(kind, capCopieEntiere);
          QByteArray bytes;
          // The lookup tries the current drive first: a picture read there at
          // once needs no lookup of its own.
          const bool read = !copied && readCurrent(etat_.LecteurCourant + nom, bytes);
          if (read) {
            x.Cds.ajoute(bytes, nom);
          } else if (!ChercheFichier(drives, nom)) {
            MessageOk(nom + QLatin1Char(' ') + etat_.Traduction(3));
          } else if (copied) {
            CopieMediaCompresse(etat_.LecteurCourant + nom, kind, rec, false);
          } else {
            // The record keeps its path: it is the picture's key in the archive.
            x.Cds.EnvoiPageCds(etat_.LecteurCourant + nom, nom);
          }
          if (kind == gePersonnage && !VuePersonnage(rec).son().isEmpty()) {
            const QString son = VuePersonnage(rec).son();
            if (ChercheFichier(drives, son))
              CopieMediaCompresse(etat_.LecteurCourant + son, kind, rec, true);
            else
              missing(son);
          }
        }
        if (QByteArray(rec.data(), TEnregElement::Size) != before) file.write(int(i) + 1, rec);
      }
      file.close();
      x.Cds.close();
      suivi.progress(++done, count);
    }
    return true;
  } catch (const AppError& e) {
    x.Cds.abandon();
    MessageOk(etat_.Traduction(25) + QLatin1Char('\n') + e.message());
  } catch (const std::exception& e) {
    x.Cds.abandon();
    MessageOk(etat_.Traduction(25) + QLatin1Char('\n') + QString::fromLocal8Bit(e.what()));
  }
  return false;
}

QString Exportation::publie(const QString& source, const QString& folder, int capacity) {
  const QString name = winfs::fileName(source);
  QString target = winfs::join(folder, name);
  // A second file under a name this run has already published gets a name of its own.
  for (int n = 2;; ++n) {
    const auto it = published_.constFind(target.toUpper());
    if (it == published_.constEnd()) break;
    if (winfs::samePath(*it, source)) return withoutDrive(target);  // copied already
    target = winfs::join(folder, numbered(name, n));
  }
  const QString value = withoutDrive(target);
  if (value.size() > capacity) {
    MessageOk(QStringLiteral("The path \"%1\" is too long for the presentation's data (%2 characters at most): the "
                             "element keeps its path \"%3\".")
                  .arg(value)
                  .arg(capacity)
                  .arg(withoutDrive(source)));
    failed_ = true;
    return QString();
  }
  // A file left by an earlier export into this folder is replaced.
  if (!winfs::tryCopyFile(source, target))
    throw IoError(QStringLiteral("Cannot copy file \"%1\" to \"%2\".").arg(source, target));
  published_.insert(target.toUpper(), source);
  return value;
}

void Exportation::CopieMediaCompresse(const QString& source, int kind, TEnregElement& rec, bool son) {
  const EtatExport& x = Export;
  const QString folder = kind == geVideo ? x.RepVideo : kind == geTexteLong ? x.RepTexte : x.RepSon;
  const QString value = publie(source, folder, son ? Capacity::Texte1 : Capacity::Nom);
  if (value.isEmpty()) return;
  if (son)
    VuePersonnage(rec).setSon(value);
  else
    rec.setNom(value);
}

void Exportation::CopieFichierAction(const QString& source, int mode, TEnregElement& rec) {
  const QString value = publie(source, mode == 1 ? Export.RepImages : Export.RepTexte, Capacity::Parametre);
  if (value.isEmpty()) return;
  if (mode == 2)
    rec.setParametre1(value);
  else
    rec.setParametre2(value);
}

}  // namespace ostrivane::media
