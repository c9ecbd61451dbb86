#include "model/installation.h"

#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "platform/errors.h"
#include "platform/installfiles.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

namespace {

const QString kAutostartTag = QStringLiteral("autostart\\");

QString sysPath(const QString& sys, const QString& name) { return winfs::join(sys, name); }

}  // namespace

ExportAuto::ExportAuto(EtatEditeur& etat) : etat_(etat), sys_(systemFolder()) {}

QString ExportAuto::listeInstalles() { return winfs::join(systemFolder(), QStringLiteral("ostrivane-installed.lst")); }

bool ExportAuto::nomValide(const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return false;
  for (QChar ch : name)
    if (ch.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(ch)) return false;
  // Names of the files every installation shares.
  return name.compare(QLatin1String("rlang.asc"), Qt::CaseInsensitive) != 0 &&
         name.compare(winfs::fileName(listeInstalles()), Qt::CaseInsensitive) != 0;
}

QString ExportAuto::execValue(const QString& programHostPath) {
  // Inside double quotes '"', '`', '$' and '\' take a backslash and '%' is
  // doubled; then the entry's own escapes for backslashes and line breaks.
  QString quoted;
  for (QChar c : programHostPath) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    if (c == '%') quoted += '%';
    quoted += c;
  }
  QString v = '"' + quoted + '"';
  v.replace('\\', QLatin1String("\\\\"));
  v.replace('\n', QLatin1String("\\n")).replace('\r', QLatin1String("\\r")).replace('\t', QLatin1String("\\t"));
  return v;
}

void ExportAuto::loadList() {
  installes_.clear();
  if (winfs::fileExists(listeInstalles())) installes_ = winfs::readLines(listeInstalles());
}

bool ExportAuto::saveList() {
  try {
    winfs::makeFolder(sys_);
    winfs::writeLines(listeInstalles(), installes_);
    return true;
  } catch (const IoError& e) {
    MessageOk(e.message());
    return false;
  }
}

bool ExportAuto::ajoutee(const QString& name) const {
  for (const QString& l : installes_)
    if (l.compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
}

void ExportAuto::noteInstalle(const QString& name, bool present) {
  for (qsizetype i = installes_.size() - 1; i >= 0; --i)
    if (installes_[i].compare(name, Qt::CaseInsensitive) == 0) installes_.removeAt(i);
  if (present) installes_.append(name);
}

bool ExportAuto::acceptee(const QString& question) { return MessageOuiNonAnnuler(question) == ModalResult::Yes; }

bool ExportAuto::cible(Cible& c, int untitledText, bool quiet) {
  if (etat_.CurrentProjectFile == etat_.Traduction(91)) {
    if (!quiet) MessageOk(etat_.Traduction(untitledText));
    return false;
  }
  const QString file = winfs::fileName(etat_.CurrentProjectFile);
  c.name = file.left(file.size() - 4);
  c.dir = winfs::folderOf(etat_.CurrentProjectFile);
  if (!nomValide(c.name)) {
    if (!quiet)
      MessageOk(QStringLiteral("The project name \"%1\" cannot name a presentation installed on this computer. "
                               "Save the project under another name.")
                    .arg(c.name));
    return false;
  }
  sys_ = systemFolder();
  loadList();
  return true;
}

bool ExportAuto::installe(const QString& from, const QString& name, bool program) {
  if (!winfs::fileExists(from)) return true;  // an optional file that was not shipped
  const QString to = sysPath(sys_, name);
  if (winfs::exists(to) && !ajoutee(name)) {
    MessageOk(QStringLiteral("The file \"%1\" was not installed by Ostrivane; it has been left as it is. "
                             "Nothing more is installed.")
                  .arg(to));
    return false;
  }
  try {
    winfs::makeFolder(sys_);
  } catch (const IoError& e) {
    MessageOk(e.message());
    return false;
  }
  const bool copied = program ? tryCopyProgram(from, to) : winfs::tryCopyFile(from, to);
  if (!copied) {
    MessageOk(QStringLiteral("The file \"%1\" could not be copied to \"%2\".").arg(from, to));
    if (!winfs::exists(to)) noteInstalle(name, false);
    saveList();
    return false;
  }
  noteInstalle(name, true);
  return saveList();
}

bool ExportAuto::retire(const QString& name) {
  const QString path = sysPath(sys_, name);
  if (!winfs::exists(path)) {
    noteInstalle(name, false);
    return saveList();
  }
  if (!ajoutee(name)) return true;  // not ours: left alone
  if (!winfs::tryRemoveFile(path)) {
    MessageOk(QStringLiteral("The file \"%1\" could not be deleted.").arg(path));
    return false;
  }
  noteInstalle(name, false);
  return saveList();
}

bool ExportAuto::copiesCommunes(const Cible& c) {
  const QString& prog = etat_.DossierProg;
  return installe(winfs::join(prog, QStringLiteral("rlang.asc")), QStringLiteral("rlang.asc"), false) &&
         installe(winfs::join(prog, QStringLiteral("tovique.res")), c.name + QStringLiteral(".res"), false) &&
         installe(winfs::join(c.dir, c.name + QStringLiteral(".ini")), c.name + QStringLiteral(".ini"), false);
}

bool ExportAuto::installeEconomiseur(const Cible& c, bool& nouveau) {
  const QString scr = economiseur(c.name);
  nouveau = !(winfs::fileExists(sysPath(sys_, scr)) && ajoutee(scr));
  const QString player = winfs::join(etat_.DossierProg, QStringLiteral("tovique"));
  if (!winfs::fileExists(player)) {
    MessageOk(etat_.Traduction(7));
    return false;
  }
  if (nouveau && !acceptee(QStringLiteral("This project asks to be installed on this computer as a screen saver: "
                                          "the player and the presentation's settings are copied to \"%1\" "
                                          "as \"%2\". Install it?")
                               .arg(sys_, scr)))
    return false;
  return installe(player, scr, true) && copiesCommunes(c);
}

bool ExportAuto::installeDemarrage(const Cible& c, bool& nouveau) {
  const QString prog = programme(c.name);
  const QString entry = winfs::join(autostartFolder(), autostartEntry(c.name));
  nouveau = !(winfs::fileExists(sysPath(sys_, prog)) && ajoutee(prog) && winfs::fileExists(entry) &&
              ajoutee(kAutostartTag + autostartEntry(c.name)));
  const QString player = winfs::join(etat_.DossierProg, QStringLiteral("tovique"));
  if (!winfs::fileExists(player)) {
    MessageOk(etat_.Traduction(7));
    return false;
  }
  if (nouveau && !acceptee(QStringLiteral("This project asks to start by itself each time you log in: the player "
                                          "and the presentation's settings are copied to \"%1\" as \"%2\", and the "
                                          "start entry \"%3\" is made. Install it?")
                               .arg(sys_, prog, entry)))
    return false;
  return installe(player, prog, true) && copiesCommunes(c) && ecritAutostart(c);
}

bool ExportAuto::ecritAutostart(const Cible& c) {
  const QString folder = autostartFolder();
  const QString tag = kAutostartTag + autostartEntry(c.name);
  const QString entry = winfs::join(folder, autostartEntry(c.name));
  if (winfs::exists(entry) && !ajoutee(tag)) {
    MessageOk(QStringLiteral("The start entry \"%1\" was not made by Ostrivane; it has been left as it is.").arg(entry));
    return false;
  }
  const QString program = winfs::toHost(sysPath(sys_, programme(c.name)));
  const QStringList lines{QStringLiteral("[Desktop Entry]"),
                          QStringLiteral("Type=Application"),
                          QStringLiteral("Name=") + c.name,
                          QStringLiteral("Exec=") + execValue(program),
                          QStringLiteral("Terminal=false"),
                          QStringLiteral("X-GNOME-Autostart-enabled=true")};
  try {
    winfs::makeFolder(folder);
    winfs::writeAllAtomic(entry, (lines.join('\n') + '\n').toUtf8());
  } catch (const IoError& e) {
    MessageOk(e.message());
    return false;
  }
  noteInstalle(tag, true);
  return saveList();
}

bool ExportAuto::retireAutostart(const Cible& c) {
  const QString tag = kAutostartTag + autostartEntry(c.name);
  const QString entry = winfs::join(autostartFolder(), autostartEntry(c.name));
  if (!winfs::exists(entry) || !ajoutee(tag)) {
    if (!winfs::exists(entry)) noteInstalle(tag, false);
    return saveList();
  }
  if (!winfs::tryRemoveFile(entry)) {
    MessageOk(QStringLiteral("The start entry \"%1\" could not be deleted.").arg(entry));
    return false;
  }
  noteInstalle(tag, false);
  return saveList();
}

void ExportAuto::ProprietesOK(const QString& ancien13, const QString& ancien14, const QString& ancien15) {
  const ParamProjet& p = etat_.Projet;
  const bool economiseurCoche = p.line(ParamLigne::EconomiseurEcran) != LineSettings::Unset;
  const bool heures = p.line(ParamLigne::HeureOuverture) != LineSettings::Unset ||
                      p.line(ParamLigne::HeureFermeture) != LineSettings::Unset;
  Cible c;

  if (economiseurCoche) {
    bool nouveau = false;
    if (cible(c, 467) && installeEconomiseur(c, nouveau) && (ancien13 == LineSettings::Unset || nouveau))
      MessageOk(etat_.Traduction(466));
  } else if (ancien13 != LineSettings::Unset && cible(c, 467, true)) {
    bool ok = retire(economiseur(c.name));
    if (!heures) ok = retire(c.name + QStringLiteral(".res")) && retire(c.name + QStringLiteral(".ini")) && ok;
    if (ok) MessageOk(etat_.Traduction(470));
  }

  if (heures) {
    bool nouveau = false;
    if (cible(c, 469) && installeDemarrage(c, nouveau) &&
        (ancien14 == LineSettings::Unset || ancien15 == LineSettings::Unset || nouveau))
      MessageOk(etat_.Traduction(468));
  } else if ((ancien14 != LineSettings::Unset || ancien15 != LineSettings::Unset) && cible(c, 469, true)) {
    bool ok = retire(programme(c.name));
    if (!economiseurCoche)
      ok = retire(c.name + QStringLiteral(".res")) && retire(c.name + QStringLiteral(".ini")) && ok;
    ok = retireAutostart(c) && ok;
    if (ok) MessageOk(etat_.Traduction(471));
  }
}

void ExportAuto::EnregistrerSous() {
  const ParamProjet& p = etat_.Projet;
  Cible c;
  if (p.line(ParamLigne::EconomiseurEcran) != LineSettings::Unset && cible(c, 467)) {
    bool nouveau = false;
    if (installeEconomiseur(c, nouveau) && nouveau) MessageOk(etat_.Traduction(466));
  }
  if (p.line(ParamLigne::HeureOuverture) == LineSettings::Unset &&
      p.line(ParamLigne::HeureFermeture) == LineSettings::Unset)
    return;
  if (!cible(c, 469)) return;
  bool nouveau = false;
  if (installeDemarrage(c, nouveau) && nouveau) MessageOk(etat_.Traduction(468));
}

}  // namespace ostrivane::model
