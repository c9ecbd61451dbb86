// The editor's main window over a temporary program folder: start-up, the
// command line, the grid and page list, the close sequence.
#include <QtTest>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "common/projet.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "editor/sommaire.h"
#include "editor/tform50.h"
#include "dialogs/nouvellepage.h"
#include "model/recordfile.h"
#include "model/settings.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

namespace {

// A program folder as the editor ships: settings, a language table whose
// text n reads "t<n>", 39 small transition pictures, the project template.
struct Banc {
  QTemporaryDir tmp;
  QString host;  // the temporary folder
  ScriptedUi ui;

  explicit Banc(const QStringList& config = {}) {
    host = tmp.path();
    for (const char* d : {"data", "config", "run", "shows"}) QDir(host).mkpath(d);
    qputenv("XDG_DATA_HOME", (host + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (host + "/config").toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (host + "/run").toLocal8Bit());
    setDriveTable(DriveTable::fromSetting(QStringLiteral("C=/;T=%1").arg(host)));
    setProgramFolder(QStringLiteral("T:\\prog"));
    writeEditorProgramFolder(host + "/prog", "TEST", "t", config);
  }

  // A saved project: its pages with their elements, in T:\<folder>.
  QString projet(const QString& folder, const std::vector<Page>& pages) {
    QDir(host).mkpath(folder);
    return writeSavedProject(QStringLiteral("T:\\") + folder, "demo", pages);
  }

  QStringList baseFiles() const { return QDir(host + "/prog/base").entryList(QDir::Files); }
  QString settingsLine(int n) const {
    LineSettings s;
    s.load("T:\\prog\\ostrivane.ini");
    return s.line(n);
  }
};

TSommaire::Demarrage demarrage(const QStringList& arguments = {}) {
  TSommaire::Demarrage d;
  d.arguments = arguments;
  d.largeurEcran = 800;
  d.montreIntroEtAccueil = false;
  return d;
}

TEnregElement el(int ligne, int colonne, const QString& nom, QRect r = QRect(10, 20, 30, 40)) {
  return element(ligne, colonne, nom, r);
}

}  // namespace

class TestSommaire : public QObject {
  Q_OBJECT
 private slots:

  void startUpPreparesTheStateAndTheWorkingFolder() {
    QStringList config(15, LineSettings::Unset);
    config[ConfigLigne::Recent1] = "T:\\a\\one.PSV";
    config[ConfigLigne::Recent1 + 2] = "T:\\c\\three.PSV";
    config[ConfigLigne::Langue] = "TEST";
    Banc banc(config);
    // What an earlier run left in the working folder goes; a sub-folder stays.
    QFile(banc.host + "/prog/base/7.ACT").open(QIODevice::WriteOnly);
    QFile(banc.host + "/prog/base/pages.tae").open(QIODevice::WriteOnly);
    QDir(banc.host).mkpath("prog/base/keep");

    EtatEditeur etat;
    TSommaire w(etat, demarrage());
    QVERIFY(w.creationReussie());
    QCOMPARE(banc.baseFiles(), QStringList({"PAGES.TAE"}));
    QVERIFY(QFileInfo(banc.host + "/prog/base/keep").isDir());
    QCOMPARE(QFileInfo(banc.host + "/prog/base/PAGES.TAE").size(), 0);
    QCOMPARE(etat.DossierProg, QString("T:\\prog"));
    QCOMPARE(etat.NomLangue, QString("TEST"));
    QCOMPARE(etat.CurrentProjectFile, QString("t91"));
    QCOMPARE(w.windowTitle(), QString("t150"));
    QCOMPARE(etat.PageCourante, 0);
    QCOMPARE(QSize(etat.LargeurPage, etat.HauteurPage), QSize(800, 600));
    QCOMPARE(w.size(), QSize(800, 600));
    QCOMPARE(w.actionRecent(0)->text(), QString("1- T:\\a\\one.PSV"));
    QCOMPARE(w.actionRecent(1)->text(), QString("2-"));
    QCOMPARE(w.actionRecent(2)->text(), QString("3- T:\\c\\three.PSV"));
    QCOMPARE(w.grille()->rowCount(), 61);
    QCOMPARE(w.grille()->columnCount(), 20);
    QCOMPARE(w.grille()->verticalHeaderItem(0)->text(), QString("t300"));
    QCOMPARE(w.grille()->verticalHeaderItem(60)->text(), QString("t360"));
    QCOMPARE(w.grille()->horizontalHeaderItem(19)->text(), QString("20"));
    QCOMPARE(w.grille()->columnWidth(0), 60);
    QCOMPARE(w.grille()->rowHeight(0), 20);
    QVERIFY(w.ImagesTransitions().chargees());
    QCOMPARE(etat.LigneLargeur[EtatEditeur::rowIndex(3)], 800);
    QCOMPARE(etat.Couleur2, quint32(0x0000FF));
    QVERIFY(banc.ui.messages().isEmpty());
  }

  void anUnsetLanguageBecomesFrench() {
    QStringList config(15, LineSettings::Unset);
    Banc banc(config);
    QVERIFY(QFile::copy(banc.host + "/prog/lang/TEST.asc", banc.host + "/prog/lang/FRENCH.asc"));
    EtatEditeur etat;
    TSommaire w(etat, demarrage());
    QCOMPARE(etat.NomLangue, QString("FRENCH"));
    QCOMPARE(etat.Config.line(ConfigLigne::Langue), QString("FRENCH"));
    QCOMPARE(etat.Traduction(150), QString("t150"));
  }

  void missingStartUpFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<QString>("shown");
    QTest::newRow("settings") << "ostrivane.ini" << false << "ostrivane.ini";
    QTest::newRow("transition picture") << "transitions/17.bmp" << false << "17.bmp";
    QTest::newRow("language table") << "lang/TEST.asc" << true << "Fichier traduction introuvable.";
  }
  void missingStartUpFiles() {
    QFETCH(QString, file);
    QFETCH(bool, starts);
    QFETCH(QString, shown);
    Banc banc;
    QVERIFY(QFile::remove(banc.host + "/prog/" + file));
    EtatEditeur etat;
    TSommaire w(etat, demarrage());
    QCOMPARE(w.creationReussie(), starts);
    QCOMPARE(banc.ui.messages().size(), 1);
    QVERIFY2(banc.ui.messages().first().contains(shown, Qt::CaseInsensitive), qPrintable(banc.ui.messages().first()));
  }

  void aWorkingFolderThatIsALinkIsNeverEmptied() {
    Banc banc;
    QDir(banc.host).mkpath("mine");
    QFile mine(banc.host + "/mine/letter.txt");
    QVERIFY(mine.open(QIODevice::WriteOnly));
    mine.close();
    QVERIFY(QDir(banc.host + "/prog/base").removeRecursively());
    QVERIFY(QFile::link(banc.host + "/mine", banc.host + "/prog/base"));
    EtatEditeur etat;
    TSommaire w(etat, demarrage());
    QVERIFY(!w.creationReussie());
    QVERIFY(QFile::exists(banc.host + "/mine/letter.txt"));
    QCOMPARE(banc.ui.messages().size(), 1);
  }

  void commandLinePaths_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("one") << QStringList{"T:\\a.PSV"} << "T:\\a.PSV";
    QTest::newRow("split at blanks") << QStringList{"T:\\my", "shows\\a", "b.PSV"} << "T:\\my shows\\a b.PSV";
    QTest::newRow("stops at an empty one") << QStringList{"T:\\a", "", "c"} << "T:\\a";
    QTest::newRow("empty first") << QStringList{"", "T:\\a.PSV"} << QString();
  }
  void commandLinePaths() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    QCOMPARE(cheminLigneCommande(arguments), path);
  }

  void theCommandLineOpensTheProjectIntoTheGrid() {
    Banc banc;
    const QString path = banc.projet("my shows", {{1,
                                                   {el(3, 1, "\\media\\fond.jpg"), el(30, 2, "Bonjour"),
                                                    el(1, 3, "C:\\sons\\air.wav"), el(5, 4, "x:pic.bmp"),
                                                    el(62, 5, "\\hors.jpg"), el(4, 21, "\\hors.jpg"),
                                                    el(0, 6, "\\gone.jpg"), el(61, 7, "\\textes\\long.rtf")}},
                                                  {2, {el(50, 1, "Zone 1")}}});
    EtatEditeur etat;
    TSommaire w(etat, demarrage(path.split(' ')));
    QVERIFY(w.creationReussie());
    QCOMPARE(etat.CurrentProjectFile, path);
    QCOMPARE(w.windowTitle(), "t150  " + path);
    QCOMPARE(etat.PageCourante, 1);
    QCOMPARE(w.listePages()->count(), 2);
    QCOMPARE(w.listePages()->itemText(1), QString("2  Page 2"));
    QCOMPARE(w.listePages()->currentIndex(), 0);
    // Names of files show without their folders; texts and labels whole.
    QCOMPARE(w.cellule(1, 3), QString("fond.jpg"));
    QCOMPARE(w.cellule(2, 30), QString("Bonjour"));
    QCOMPARE(w.cellule(3, 1), QString("air.wav"));
    QCOMPARE(w.cellule(4, 5), QString("pic.bmp"));
    QCOMPARE(w.cellule(7, 61), QString("long.rtf"));
    // Records outside the grid, and deleted ones, show nowhere; the first
    // are said and kept aside, so that no rebuild of the page drops them.
    QCOMPARE(banc.ui.messages().size(), 1);
    QVERIFY2(banc.ui.messages()[0].contains("lie outside the grid of their page (page 1: 2)"),
             qPrintable(banc.ui.messages()[0]));
    QVERIFY(QFileInfo::exists(banc.host + "/prog/base/UNPLACED.OSV"));
    int filled = 0;
    for (int c = 1; c <= 20; ++c)
      for (int r = 1; r <= 61; ++r) filled += !w.cellule(c, r).isEmpty();
    QCOMPARE(filled, 5);
    QCOMPARE(etat.LigneGauche[EtatEditeur::rowIndex(5)], 10);
    QCOMPARE(etat.LigneHauteur[EtatEditeur::rowIndex(5)], 40);

    // The page list switches the grid to another page.
    w.listePages()->setCurrentIndex(1);
    w.ComboPageChange();
    QCOMPARE(etat.PageCourante, 2);
    QCOMPARE(w.cellule(1, 50), QString("Zone 1"));
    QVERIFY(w.cellule(1, 3).isEmpty());
    QVERIFY(!w.GrilleVide());
    w.EffaceGrille();
    QVERIFY(w.GrilleVide());
  }

  // One spelling of the project's path whichever road opened it: the caption,
  // the recent list, settings line 0 and the last project all take the drive
  // table's Windows form, and a save without a change leaves the four files
  // of the set byte for byte as they were.
  void onePathSpellingWhicheverRoadOpenedTheProject_data() {
    QTest::addColumn<QString>("road");
    QTest::addColumn<QString>("given");  // %1: the temporary folder on the host
    QTest::newRow("command line, host path") << "command line" << "%1/shows/demo.PSV";
    QTest::newRow("command line, through drive C") << "command line" << "C:%1\\shows\\demo.PSV";
    QTest::newRow("Open, other letter case") << "open" << "t:\\SHOWS\\Demo.psv";
    QTest::newRow("Open, through drive C") << "open" << "C:%1\\shows\\demo.PSV";
    QTest::newRow("welcome, last project") << "welcome" << "C:%1\\shows\\demo.PSV";
    QTest::newRow("recent project") << "recent" << "C:%1\\shows\\demo.PSV";
  }
  void onePathSpellingWhicheverRoadOpenedTheProject() {
    QFETCH(QString, road);
    QFETCH(QString, given);
    const QString canonical = "T:\\shows\\demo.PSV";
    QByteArrayList saved;
    auto setFiles = [&] {
      QByteArrayList out;
      for (const char* ext : {".PSV", ".ini", ".OSV", ".PMG"}) {
        out << winfs::readAll("T:\\shows\\demo" + QLatin1String(ext));
      }
      return out;
    };
    QStringList config(15, LineSettings::Unset);
    config[ConfigLigne::Langue] = "TEST";
    Banc banc(config);
    const QString path = banc.projet("shows", {{1, {el(3, 1, "\\fond.jpg"), el(30, 2, "Bonjour")}}, {2, {el(4, 1, "\\a.jpg")}}});
    QCOMPARE(path, canonical);
    writeRecords(QStringLiteral("T:\\shows\\demo.PMG"), std::vector<TEnregMotCle>{motCleRecord("mot", "2")});
    {
      // The set as the editor saves it.
      EtatEditeur etat;
      TSommaire w(etat, demarrage({canonical}));
      w.document().EnregClick();
      saved = setFiles();
    }
    const QString hostForm = road == "command line" && !given.startsWith("C:") ? banc.host
                                                                                : QString(banc.host).replace('/', '\\');
    const QString spelt = given.contains("%1") ? given.arg(hostForm) : given;
    LineSettings settings;
    settings.load("T:\\prog\\ostrivane.ini");
    if (road == "welcome") settings.setLine(ConfigLigne::DernierProjet, spelt);
    // An older entry of the same project, in another spelling, is that entry.
    settings.setLine(ConfigLigne::Recent1, road == "recent" ? spelt : QStringLiteral("C:") + QString(banc.host).replace('/', '\\') + "\\shows\\demo.PSV");
    settings.setLine(ConfigLigne::Recent1 + 1, "T:\\other.PSV");
    settings.save("T:\\prog\\ostrivane.ini");

    EtatEditeur etat;
    TSommaire w(etat, demarrage(road == "command line" ? QStringList{spelt} : QStringList{}));
    if (road == "open") {
      banc.ui.fileAnswers = {spelt};
      w.document().BOpenClick();
    } else if (road == "welcome") {
      ActionsAccueil actions;
      TForm50 d(etat, w.document(), w, actions);
      d.show();
      d.RadioButton2->click();
      d.BitBtn1->click();
    } else if (road == "recent") {
      w.document().proj1Click("proj1");
    }
    QVERIFY2(banc.ui.messages().isEmpty(), qPrintable(banc.ui.messages().join(" / ")));
    QCOMPARE(etat.CurrentProjectFile, canonical);
    QCOMPARE(w.windowTitle(), "t150  " + canonical);
    QCOMPARE(etat.Config.line(ConfigLigne::Recent1), canonical);
    QCOMPARE(etat.Config.line(ConfigLigne::Recent1 + 1), QString("T:\\other.PSV"));
    QCOMPARE(etat.Config.line(ConfigLigne::Recent1 + 2), QString("$"));
    QCOMPARE(etat.Config.line(ConfigLigne::DernierProjet), canonical);
    QCOMPARE(etat.Projet.line(ParamLigne::FichierDonnees), "T:\\shows\\demo.osv");

    w.document().EnregClick();
    QVERIFY2(banc.ui.messages().isEmpty(), qPrintable(banc.ui.messages().join(" / ")));
    QCOMPARE(setFiles(), saved);
    QCOMPARE(winfs::readLines("T:\\shows\\demo.ini").value(0), "T:\\shows\\demo.OSV");
    QCOMPARE(banc.settingsLine(ConfigLigne::Recent1), canonical);
  }

  void thePlayOrderFileFollowsTheGrid() {
    Banc banc;
    const QString path = banc.projet("p", {{1, {el(3, 3, "\\c.jpg"), el(40, 3, "texte"), el(2, 1, "\\v.avi"),
                                                el(4, 3, "\\d.jpg")}}});
    EtatEditeur etat;
    TSommaire w(etat, demarrage({path}));
    w.setCellule(3, 4, QString());  // emptied in the grid: not played
    w.EcritJou(1);
    QVERIFY(etat.Modifie);
    RecordFile<TEnregElement> jou;
    jou.open(etat.Base() + "\\1.Jou");
    QStringList order;
    for (const TEnregElement& e : jou.readAll()) order << QStringLiteral("%1,%2").arg(e.Colonne()).arg(e.Ligne());
    QCOMPARE(order, QStringList({"1,2", "3,3", "3,40"}));
  }

  void pageNumbersOfThePageList() {
    Banc banc;
    EtatEditeur etat;
    TSommaire w(etat, demarrage());
    w.listePages()->addItem("12  A title with blanks");
    QCOMPARE(w.NumeroPageCombo(0), 12);
  }

  void cellColours_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("colour");
    QTest::newRow("solid colour") << "t120" << quint32(0x0000FF);
    QTest::newRow("gradient") << "t121" << quint32(0x000080);
    QTest::newRow("stop the sound") << "t124" << quint32(0x008000);
    QTest::newRow("disappear") << "t122" << quint32(0xFF00FF);
    QTest::newRow("disappear too") << "t123" << quint32(0xFF00FF);
    QTest::newRow("anything else") << "photo.jpg" << quint32(0xFF0000);
  }
  void cellColours() {
    QFETCH(QString, text);
    QFETCH(quint32, colour);
    Banc banc;
    EtatEditeur etat;
    TSommaire w(etat, demarrage());
    QCOMPARE(DessinCellules::couleurTexte(etat, text), colour);
  }

  // A disabled menu title (the storyboard disables Edit) still shows on the silver window.
  void aDisabledMenuTitleShows() {
    Banc banc;
    EtatEditeur etat;
    TSommaire w(etat, demarrage());
    w.resize(800, 600);
    w.menuEdition()->menuAction()->setEnabled(false);
    const QImage shot = w.menuBar()->grab().toImage();
    const QRect titre = w.menuBar()->actionGeometry(w.menuEdition()->menuAction());
    const QColor fond = w.menuBar()->palette().color(QPalette::Window);
    int visibles = 0;
    for (int x = titre.left(); x <= titre.right(); ++x)
      for (int y = titre.top(); y <= titre.bottom(); ++y)
        visibles += std::abs(QColor(shot.pixel(x, y)).lightness() - fond.lightness()) > 40;
    QVERIFY2(visibles > 10, qPrintable(QStringLiteral("%1 pixels of the title stand out").arg(visibles)));
  }

  void cellsArePaintedByRow() {
    Banc banc;
    const QString path = banc.projet("p", {{1, {el(3, 1, "\\fond.jpg")}}});
    EtatEditeur etat;
    TSommaire w(etat, demarrage({path}));
    w.grille()->clearSelection();
    w.grille()->setCurrentCell(-1, -1);
    w.resize(800, 600);
    const QImage shot = w.grille()->viewport()->grab().toImage();
    const QRect odd = w.grille()->visualRect(w.grille()->model()->index(0, 5));
    const QRect even = w.grille()->visualRect(w.grille()->model()->index(1, 5));
    QCOMPARE(QColor(shot.pixel(odd.center())), QColor(203, 253, 254));
    QCOMPARE(QColor(shot.pixel(even.center())), QColor(Qt::white));
    // Row 3 holds the background's name, drawn in blue.
    const QRect cell = w.grille()->visualRect(w.grille()->model()->index(2, 0));
    bool blue = false;
    for (int x = cell.left(); x < cell.right() && !blue; ++x)
      for (int y = cell.top(); y < cell.bottom() && !blue; ++y) {
        const QColor c(shot.pixel(x, y));
        blue = c.blue() > 150 && c.red() < 100 && c.green() < 100;
      }
    QVERIFY(blue);
  }

  void aDoubleClickWithoutAPageAsksForOne() {
    Banc banc;
    EtatEditeur etat;
    TSommaire w(etat, demarrage());
    bool newPage = false;
    onNextModal<TForm2>([&](TForm2*) { newPage = true; });
    w.Grille1DblClick();
    QCOMPARE(banc.ui.messages(), QStringList({"t59"}));
    QVERIFY(newPage);
  }

  void theQuitQuestion_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("yes") << int(ModalResult::Yes) << true;
    QTest::newRow("no") << int(ModalResult::No) << false;
    QTest::newRow("cancel") << int(ModalResult::Cancel) << false;
  }
  void theQuitQuestion() {
    QFETCH(int, answer);
    QFETCH(bool, closes);
    Banc banc;
    EtatEditeur etat;
    TSommaire w(etat, demarrage());
    banc.ui.messageAnswers = {answer};
    QCOMPARE(w.close(), closes);
    QCOMPARE(banc.ui.messages().first(), QString("t148"));
    QCOMPARE(banc.baseFiles().isEmpty(), closes);
  }

  // The close with unsaved changes: each answer and what it leaves behind.
  void theCloseSequence_data() {
    QTest::addColumn<bool>("titled");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("saveAs");  // the save dialog's answer, "" for Cancel
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::newRow("cancel") << true << int(ModalResult::Cancel) << "" << false << false;
    QTest::newRow("no") << true << int(ModalResult::No) << "" << true << false;
    QTest::newRow("yes, titled") << true << int(ModalResult::Yes) << "" << true << true;
    QTest::newRow("yes, untitled, cancelled") << false << int(ModalResult::Yes) << "" << false << false;
    QTest::newRow("yes, untitled, saved") << false << int(ModalResult::Yes) << "T:\\shows\\new.PSV" << true << true;
  }
  void theCloseSequence() {
    QFETCH(bool, titled);
    QFETCH(int, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    Banc banc;
    const QString path = banc.projet("p", {{1, {el(3, 1, "\\fond.jpg")}}});
    EtatEditeur etat;
    TSommaire w(etat, demarrage({path}));
    if (!titled) etat.CurrentProjectFile = etat.Traduction(91);
    w.setCellule(2, 30, "nouveau");
    RecordFile<TEnregElement>& act = etat.FichierAct;
    act.append(el(30, 2, "nouveau"));
    w.EcritJou(1);
    const QString settingsBefore = QString(winfs::readAll("T:\\prog\\ostrivane.ini"));
    banc.ui.messageAnswers = {ModalResult::Yes, answer};
    banc.ui.fileAnswers = {saveAs.isEmpty() ? std::optional<QString>() : std::optional<QString>(saveAs)};
    QCOMPARE(w.close(), closes);
    QCOMPARE(banc.ui.messages().mid(0, 2), QStringList({"t148", "t93"}));
    const QString target = titled ? path : saveAs;
    if (saved) {
      // The element added before the close is in the saved element data.
      const QString data = target.left(target.size() - 4) + ".OSV";
      QCOMPARE(winfs::fileSize(data), qint64(3 * TEnregElementPaque::Size));
    }
    if (closes) {
      QCOMPARE(banc.baseFiles(), QStringList());
      QCOMPARE(banc.settingsLine(ConfigLigne::DernierProjet), titled || saved ? target : QString("$"));
    } else {
      // The editor stays open with its work: nothing written, nothing emptied.
      QVERIFY(banc.baseFiles().contains("1.ACT"));
      QCOMPARE(QString(winfs::readAll("T:\\prog\\ostrivane.ini")), settingsBefore);
    }
  }

  void theWelcomeDialogShowsOnceAtTheFirstActivation() {
    Banc banc;
    EtatEditeur etat;
    TSommaire::Demarrage d = demarrage();
    d.montreIntroEtAccueil = true;
    TSommaire w(etat, d);
    int shown = 0;
    auto answer = [&] {
      onNextModal<TForm50>([&](TForm50* f) {
        ++shown;
        f->ChoixFait = true;
        f->done(ModalResult::Cancel);
      });
    };
    answer();
    w.show();
    QTRY_COMPARE(shown, 1);
    w.hide();
    answer();
    w.show();
    QTest::qWait(200);
    QCOMPARE(shown, 1);
    banc.ui.messageAnswers = {ModalResult::No};
    w.close();
  }

  void thePreviewIsClosedThroughItsProcess() {
    Banc banc;
    // The player takes the request as its own close: it ends, leaving no
    // scratch folder behind it.
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    EtatEditeur etat;
    {
      TSommaire w(etat, demarrage());
      QVERIFY(w.apercu().lance(QStringLiteral(PROGRAM_DIR) + "/tovique",
                               {QStringLiteral(PROGRAM_DIR) + "/exemples/demo/demo.OSV"}, QString()));
      QTest::qWait(1500);
      QVERIFY(w.apercu().enCours());
      QElapsedTimer t;
      t.start();
      w.apercu().FermetureLecteur(10000);
      QVERIFY(!w.apercu().enCours());
      QVERIFY2(t.elapsed() < 10000, "the player did not take the request as its close");
      w.apercu().FermetureLecteur();  // nothing runs: nothing is sent
    }
    QCOMPARE(QDir(runtime.path()).entryList(QStringList{"tovique*"}, QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
  }
};

QTEST_MAIN(TestSommaire)
#include "test_sommaire.moc"
