// The editor's saving in a process of its own, for the kill test: an editor
// state over the program folder <folder>/prog (drive T: = <folder>), a
// project of many pages, and one save that the test may kill at any point.
//   save_probe prepare <folder> [add|delete]
//       writes the old sets T:\shows\demo.* and T:\shows\copie.*, then
//       leaves demo open in BASE with every page, its settings and keywords
//       changed and one page more (add, the default) or its last page
//       deleted (delete)
//   save_probe prepare-export <folder> [add|delete]
//       the same, then publishes demo to T:\pub with its pictures and sounds
//       in T:\media, and saves demo again with other elements and media, a
//       page more or its last page deleted
//   save_probe <save|saveas|settings|export> <folder>
//       takes up that state, prints "ready", waits for a line on its input,
//       then saves (Save of demo, Save As over copie.PSV, the editor's
//       settings file, the export of demo over T:\pub) and prints "saved".
//   save_probe <timed-save|timed-saveas> <folder>
//       the same save, then prints when each file of the set was renamed
//       into place, "renamed <name> <us after the first>", in that order.
// With OSTRIVANE_COMMIT_STOP=n in its environment the save ends itself, as a
// kill would, right after the n-th step of its commit.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <sys/stat.h>

#include "common/records.h"
#include "media/export.h"
#include "common/scriptedui.h"
#include "model/document.h"
#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"
#include "model/recordfile.h"
#include "model/settings.h"
#include "platform/drives.h"
#include "platform/winfs.h"
#include "common/projet.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {

constexpr int kPages = 300;
constexpr int kElementsPerPage = 6;

// The pages of one version of the project in BASE: titles, elements and
// keywords all carry the version's word.
void writeVersion(EtatEditeur& etat, const QString& word, int pages = kPages) {
  const QString base = etat.Base();
  std::vector<TEnregPage> table;
  for (int n = 1; n <= pages; ++n) {
    table.push_back(pageRecord(n, QStringLiteral("%1 %2").arg(word).arg(n)));
    std::vector<TEnregElement> elements;
    for (int k = 1; k <= kElementsPerPage; ++k)
      elements.push_back(elementRecord(geImage + k, k, QStringLiteral("\\%1\\%2-%3.bmp").arg(word).arg(n).arg(k)));
    writeRecords(base + QStringLiteral("\\%1.Jou").arg(n), elements);
    writeRecords(base + QStringLiteral("\\%1.ACT").arg(n), elements);
  }
  writeRecords(base + QStringLiteral("\\PAGES.TAE"), table);
  writeRecords(base + QStringLiteral("\\MOTS.PMG"),
               std::vector<TEnregMotCle>{motCleRecord(word, QStringLiteral("2")), motCleRecord(word + 's', QStringLiteral("3"))});
  etat.Projet.setLine(ParamLigne::SansCurseur, word);
  etat.Projet.save(base + QStringLiteral("\\$inip.ini"));
}

// The published project: pictures on every page (archived), a sound on every
// tenth (copied), all under the same names in both versions, and a text
// element that says which version.
void writeExportVersion(EtatEditeur& etat, const QString& word, int pages = kPages) {
  const QString base = etat.Base();
  std::vector<TEnregPage> table;
  for (int n = 1; n <= pages; ++n) {
    table.push_back(pageRecord(n, QStringLiteral("%1 %2").arg(word).arg(n)));
    std::vector<TEnregElement> elements{elementRecord(30, 1, QStringLiteral("%1 %2").arg(word).arg(n))};
    for (int k = 1; k <= 3; ++k) {
      const QString media = QStringLiteral("\\media\\%1-%2.bmp").arg(n).arg(k);
      elements.push_back(elementRecord(geImage + k, k, media));
      winfs::writeAll(QStringLiteral("T:") + media,
                      QStringLiteral("BM %1 %2 ").arg(word, media).toLatin1().repeated(40));
    }
    if (n % 10 == 0) {
      const QString sound = QStringLiteral("\\media\\s%1.wav").arg(n);
      elements.push_back(elementRecord(geSon, 4, sound));
      winfs::writeAll(QStringLiteral("T:") + sound,
                      QStringLiteral("RIFF %1 %2 ").arg(word, sound).toLatin1().repeated(40));
    }
    writeRecords(base + QStringLiteral("\\%1.Jou").arg(n), elements);
    writeRecords(base + QStringLiteral("\\%1.ACT").arg(n), elements);
  }
  writeRecords(base + QStringLiteral("\\PAGES.TAE"), table);
  writeRecords(base + QStringLiteral("\\MOTS.PMG"), std::vector<TEnregMotCle>{motCleRecord(word, QStringLiteral("2"))});
  etat.Projet.save(base + QStringLiteral("\\$inip.ini"));
}

// The files the export copies from the program folder, as stand-ins.
void writeShippedFiles() {
  for (const char* name : {"tovique", "tovique.res", "rlang.asc", "xpl.bmp", "$setup.ex_", "$setup.res",
                          "$readme.txt"})
    winfs::writeAll(QStringLiteral("T:\\prog\\") + QLatin1String(name), QByteArray(name).repeated(500));
  winfs::writeLines(QStringLiteral("T:\\prog\\$setup.ini"), {"$", "$", "$", "$", "setup"});
}

class SansSuivi : public ostrivane::media::SuiviExport {
 public:
  void status(const QString&) override {}
  void progress(int, int) override {}
  void pending() override {}
};

bool publish(EtatEditeur& etat) {
  ostrivane::media::Exportation exportation(etat);
  auto& x = exportation.Export;
  x.RepExport = QStringLiteral("T:\\pub");
  x.TitreExport = QStringLiteral("demo");
  x.RepImages = QStringLiteral("T:\\pub\\Images");
  x.RepSon = QStringLiteral("T:\\pub\\Sound");
  x.RepVideo = QStringLiteral("T:\\pub\\Video");
  x.RepTexte = QStringLiteral("T:\\pub\\Text");
  for (const QString& folder : {x.RepExport, x.RepImages, x.RepSon, x.RepVideo, x.RepTexte}) winfs::makeFolder(folder);
  etat.LecteurCourant = etat.Lecteur1 = QStringLiteral("T:");
  SansSuivi suivi;
  return exportation.Execute(suivi);
}

// When each file of a set was renamed into place, after the first of them
// (us), in that order: a rename stamps the file's inode with its change time.
void printRenames(const QString& hostFolder, const QString& stem) {
  std::vector<std::pair<qint64, QString>> renamed;
  for (const char* ext : {".PSV", ".ini", ".OSV", ".PMG"}) {
    struct stat st {};
    const QString name = stem + QLatin1String(ext);
    if (::stat(QFile::encodeName(hostFolder + QLatin1Char('/') + name).constData(), &st) == 0)
      renamed.push_back({qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec, name});
  }
  std::sort(renamed.begin(), renamed.end());
  for (const auto& [at, name] : renamed)
    std::printf("renamed %s %lld\n", qPrintable(name), (at - renamed.front().first) / 1000);
}

}  // namespace

// The last page deleted as the page dialogs delete one: its record marked,
// its files gone.
void deleteLastPage(EtatEditeur& etat, int pages) {
  const QString base = etat.Base();
  std::vector<TEnregPage> table = readRecords<TEnregPage>(base + QStringLiteral("\\PAGES.TAE"));
  table[size_t(pages - 1)].setTitrePage(QStringLiteral(" "));
  writeRecords(base + QStringLiteral("\\PAGES.TAE"), table);
  for (const char* ext : {".Jou", ".ACT"}) winfs::removeFile(base + QStringLiteral("\\%1").arg(pages) + QLatin1String(ext));
}

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 3 && argc != 4) return 2;
  const bool deleting = argc == 4 && QLatin1String(argv[3]) == QLatin1String("delete");
  QString mode = QString::fromLocal8Bit(argv[1]);
  const bool timed = mode.startsWith(QLatin1String("timed-"));
  if (timed) mode = mode.mid(6);
  const QString folder = QString::fromLocal8Bit(argv[2]);
  ScriptedUi ui;  // every question gets its first answer: Yes, replace
  QDir(folder).mkpath(QStringLiteral("prog/base"));
  QDir(folder).mkpath(QStringLiteral("shows"));
  setDriveTable(DriveTable::fromSetting(QStringLiteral("C=/;T=%1").arg(folder)));
  setProgramFolder(QStringLiteral("T:\\prog"));
  EtatEditeur etat;
  etat.initialise(QStringLiteral("T:\\prog"), 1024);
  etat.Langue.setLines(numberedLanguageLines(500));
  FenetreEnregistreuse fenetre(etat);
  DocumentProjet document(etat, fenetre);

  const bool exporting = mode == QLatin1String("prepare-export");
  if (mode == QLatin1String("prepare") || exporting) {
    QStringList config(15, LineSettings::Unset);
    config[ConfigLigne::Langue] = QStringLiteral("FRENCH");
    etat.Config.setLines(config);
    etat.CurrentProjectFile = etat.Traduction(91);
    etat.Projet.setLines(projectSettingsLines(640, 480));
    writeVersion(etat, QStringLiteral("ancien"));
    const bool ok = document.EnregistrerSous(QStringLiteral("T:\\shows\\copie.PSV")) &&
                    document.EnregistrerSous(QStringLiteral("T:\\shows\\demo.PSV"));
    // The new version has one page more, or its last page deleted.
    writeVersion(etat, QStringLiteral("nouveau"), deleting ? kPages : kPages + 1);
    if (deleting) deleteLastPage(etat, kPages);
    if (!exporting || !ok) return ok ? 0 : 1;
    winfs::makeFolder(QStringLiteral("T:\\media"));
    writeShippedFiles();
    writeExportVersion(etat, QStringLiteral("ancien"));
    const bool published = document.EnregistrerProjet() && publish(etat);
    writeExportVersion(etat, QStringLiteral("nouveau"), deleting ? kPages : kPages + 1);
    if (deleting) deleteLastPage(etat, kPages);
    return published && document.EnregistrerProjet() ? 0 : 1;
  }

  // The editor as it stands with demo open and changed (what prepare left in BASE).
  etat.Config.load(QStringLiteral("T:\\prog\\ostrivane.ini"));
  etat.CurrentProjectFile = QStringLiteral("T:\\shows\\demo.PSV");
  etat.ProjectDir = QStringLiteral("T:\\shows");
  etat.ProjectBase = QStringLiteral("T:\\shows\\demo");
  etat.Projet.load(etat.Base() + QStringLiteral("\\$inip.ini"));
  // The settings file grows with the recent projects and a long last line.
  for (int line = ConfigLigne::Recent1; line <= ConfigLigne::Recent5; ++line)
    etat.Config.setLine(line, QStringLiteral("T:\\shows\\nouveau%1.PSV").arg(line));
  etat.Config.setLine(40000, QStringLiteral("nouveau"));
  std::printf("ready\n");
  std::fflush(stdout);
  // The test says when: a kill point then counts from the start of the save.
  if (std::getchar() == EOF) return 1;
  bool ok = false;
  if (mode == QLatin1String("save")) ok = document.EnregistrerProjet();
  else if (mode == QLatin1String("saveas")) ok = document.EnregistrerSous(QStringLiteral("T:\\shows\\copie.PSV"));
  else if (mode == QLatin1String("export")) ok = publish(etat);
  else if (mode == QLatin1String("settings")) {
    etat.Config.save(QStringLiteral("T:\\prog\\ostrivane.ini"));
    ok = true;
  }
  if (timed)
    printRenames(folder + QStringLiteral("/shows"), QLatin1String(mode == QLatin1String("save") ? "demo" : "copie"));
  std::printf(ok ? "saved\n" : "failed\n");
  std::fflush(stdout);
  return ok ? 0 : 1;
}
