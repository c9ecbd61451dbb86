#include "common/projet.h"

#include <QDir>
#include <QFile>

#include "model/recordfile.h"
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

}  // namespace ostrivane::testing
