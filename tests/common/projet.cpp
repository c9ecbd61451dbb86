#include "common/projet.h"

#include <QDir>
#include <QFile>

#include <QImage>

#include "model/recordfile.h"
#include "model/settings.h"
#include "platform/drives.h"
#include "platform/winfs.h"

namespace ostrivane::testing {

using namespace ostrivane::platform;
using namespace ostrivane::model;

ProjetTemporaire::ProjetTemporaire() {
  QDir(dir.path()).mkpath(QStringLiteral("prog/base"));
  QDir(dir.path()).mkpath(QStringLiteral("cd"));
  setDriveTable(DriveTable::fromSetting(QStringLiteral("C=/;T=%1;D=%1/cd:cd").arg(dir.path())));
  setProgramFolder(QStringLiteral("T:\\prog"));
  etat.initialise(QStringLiteral("T:\\prog"), 1024);
  QStringList lang;
  for (int n = 0; n < 500; ++n) lang << QStringLiteral("%1,T%1").arg(n);
  etat.Langue.setLines(lang);
  QStringList config(15, QStringLiteral("$"));
  config[14] = QStringLiteral("FRENCH");
  etat.Config.setLines(config);
  etat.Config.save(QStringLiteral("T:\\prog\\ostrivane.ini"));
  QStringList modele(16, QStringLiteral("$"));
  modele[1] = QStringLiteral("800");
  modele[2] = QStringLiteral("600");
  modele[3] = QStringLiteral("1");
  ParamProjet p;
  p.setLines(modele);
  p.save(QStringLiteral("T:\\prog\\$ini.ini"));
  etat.CurrentProjectFile = etat.Traduction(91);
  etat.Projet.setLines(modele);
  etat.Projet.save(base(QStringLiteral("$inip.ini")));
}

ProjetTemporaire::~ProjetTemporaire() {
  etat.TablePages.close();
  etat.FichierAct.close();
  etat.FichierMotsCles.close();
}

QString ProjetTemporaire::host(const QString& winPath) const { return winfs::toHost(winPath); }

QByteArray ProjetTemporaire::bytes(const QString& winPath) const {
  QFile f(host(winPath));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ProjetTemporaire::write(const QString& winPath, const QByteArray& b) const {
  QDir().mkpath(QFileInfo(host(winPath)).absolutePath());
  QFile f(host(winPath));
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(b);
}

bool ProjetTemporaire::exists(const QString& winPath) const { return winfs::exists(winPath); }

QStringList ProjetTemporaire::baseFiles() const { return winfs::list(etat.Base()); }

void FenetreEnregistreuse::RemplitComboPages(int page) {
  clearPageList();
  const std::vector<TEnregPage> pages = etat_.TablePages.readAll();
  for (const TEnregPage& p : pages) {
    if (!p.estVivant()) continue;
    if (selectedItem < 0 && (page == -100 || p.NumeroPage() == page)) {
      selectedItem = int(pageItems.size());
      etat_.PageCourante = p.NumeroPage();
    }
    pageItems << QStringLiteral("%1  %2").arg(p.NumeroPage()).arg(p.TitrePage());
  }
  if (selectedItem < 0) etat_.PageCourante = 0;
  log << QStringLiteral("RemplitComboPages %1").arg(page);
}

void FenetreEnregistreuse::OuvrirPage(int page) {
  etat_.FichierAct.open(etat_.Base() + QStringLiteral("\\%1.ACT").arg(page));
  etat_.IndexAct = 0;
  undoEnabled = false;
  log << QStringLiteral("OuvrirPage %1").arg(page);
}

void writeProject(ProjetTemporaire& p, const std::vector<PageFixture>& pages) {
  std::vector<TEnregPage> table;
  for (const PageFixture& f : pages) {
    table.push_back(pageRecord(f.numero, f.titre));
    writeRecords(p.base(QStringLiteral("%1.Jou").arg(f.numero)), f.elements);
    writeRecords(p.base(QStringLiteral("%1.ACT").arg(f.numero)), f.elements);
  }
  writeRecords(p.base(QStringLiteral("PAGES.TAE")), table);
}

QStringList projectSettingsLines(int largeur, int hauteur) {
  QStringList lines(16, LineSettings::Unset);
  lines[ParamLigne::Largeur] = QString::number(largeur);
  lines[ParamLigne::Hauteur] = QString::number(hauteur);
  lines[ParamLigne::PremierePage] = QStringLiteral("1");
  return lines;
}

QString writeSavedProject(const QString& winFolder, const QString& name, const std::vector<Page>& pages) {
  const QString base = winfs::join(winFolder, name);
  std::vector<TEnregPage> table;
  for (const Page& p : pages) table.push_back(pageRecord(p.numero, QStringLiteral("Page %1").arg(p.numero)));
  writeRecords(base + QStringLiteral(".PSV"), table);
  writeRecords(base + QStringLiteral(".OSV"), packPages(pages));
  LineSettings ini;
  ini.setLines(projectSettingsLines(640, 480));
  ini.save(base + QStringLiteral(".ini"));
  return base + QStringLiteral(".PSV");
}

void writeEditorProgramFolder(const QString& hostProg, const QString& language, const QString& prefix,
                              const QStringList& config) {
  for (const char* d : {"base", "lang", "transitions"}) QDir(hostProg).mkpath(QLatin1String(d));
  const QString prog = winfs::fromHost(hostProg);
  QStringList lines(15, LineSettings::Unset);
  lines[ConfigLigne::Langue] = language;
  LineSettings ini;
  ini.setLines(config.isEmpty() ? lines : config);
  ini.save(winfs::join(prog, QStringLiteral("ostrivane.ini")));
  QStringList texts;
  for (int n = 0; n <= 500; ++n) texts << QString::number(n) + QLatin1Char(',') + prefix + QString::number(n);
  LineSettings table;
  table.setLines(texts);
  table.save(winfs::join(prog, QStringLiteral("lang\\") + language + QStringLiteral(".asc")));
  for (int i = 0; i < 39; ++i) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(i * 9, 200, 200));
    picture.save(QStringLiteral("%1/transitions/%2.bmp").arg(hostProg).arg(i), "BMP");
  }
  LineSettings modele;
  modele.setLines(projectSettingsLines(640, 480));
  modele.save(winfs::join(prog, QStringLiteral("$ini.ini")));
}

}  // namespace ostrivane::testing
