// The main window's external programs, help and tutorial, with a recording
// launcher: each "Create" item and Open Media on each kind of cell, the "$"
// lines that open General Properties, and the help page of every window that
// has one, in both languages.
#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "common/projet.h"
#include "common/recordinglauncher.h"
#include "dialogs/listefichiers.h"
#include "dialogs/copiemedia.h"
#include "dialogs/creerlog.h"
#include "media/export.h"
#include "dialogs/motscles.h"
#include "dialogs/nouvellepage.h"
#include "dialogs/paraprojet.h"
#include "dialogs/proprietesgenerales.h"
#include "editor/outils.h"
#include "editor/storyboard.h"
#include "editor/tform50.h"
#include "model/settings.h"
#include "support_fenetre.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

using Lanceur = void (*)(TSommaire&);
Q_DECLARE_METATYPE(Lanceur)

namespace {

const char* const kProgrammes[] = {"draw", "scan", "record", "view", "montage", "", "", "", "", "", "", "", "", "write"};

TEnregElement el(int ligne, int colonne, const QString& nom) { return element(ligne, colonne, nom, QRect(0, 0, 64, 48)); }

// The program folder's help pages, as the build stages them.
void copieAide(const QString& vers) {
  const QString depuis = QStringLiteral(PROGRAM_DIR) + "/aide";
  QDirIterator it(depuis, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next();
    const QString cible = vers + f.mid(depuis.size());
    QDir().mkpath(QFileInfo(cible).path());
    QFile::copy(f, cible);
  }
}

}  // namespace

class TestOutils : public QObject {
  Q_OBJECT
  std::unique_ptr<BancFenetre> banc_;
  std::unique_ptr<RecordingLauncher> launcher_;
  TSommaire* w_ = nullptr;

  QString programme(const QString& nom) {
    const QString host = banc_->host + "/my programs/" + nom;
    QDir().mkpath(QFileInfo(host).path());
    QFile f(host);
    f.open(QIODevice::WriteOnly);
    f.write("#!/bin/sh\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return "T:\\my programs\\" + nom;
  }
  void ouvre(bool programmes) {
    QStringList config(15, LineSettings::Unset);
    config[ConfigLigne::Langue] = "TEST";
    banc_ = std::make_unique<BancFenetre>(config);
    launcher_ = std::make_unique<RecordingLauncher>();
    BancFenetre& b = *banc_;
    for (const char* f : {"pics/p.bmp", "snd/s.wav", "vid/v.avi", "txt/l.txt"}) b.texte(f, "x");
    w_ = &b.ouvre({{1,
                    {el(1, 2, "\\snd\\s.wav"), el(2, 3, "\\vid\\v.avi"), el(4, 1, "\\pics\\p.bmp"),
                     colourElement(5, 1, 0xFF, QRect(0, 0, 10, 10)), el(6, 6, "\\pics\\gone.jpg"), el(24, 7, "\\pics\\p.bmp"),
                     el(30, 4, "Bonjour"), el(61, 5, "\\txt\\l.txt")}}});
    if (programmes)
      for (int l : {0, 1, 2, 3, 4, 13}) b.etat.Config.setLine(l, programme(kProgrammes[l]));
    copieAide(b.host + "/prog/aide");
  }
  void choisit(int ligne, int colonne) { w_->grille()->setCurrentCell(ligne - 1, colonne - 1); }

 private slots:
  void cleanup() {
    w_ = nullptr;
    launcher_.reset();
    banc_.reset();
  }

  void launchers_data() {
    QTest::addColumn<Lanceur>("lanceur");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QString>("programme");
    QTest::addColumn<QString>("fichier");
    auto row = [](const char* nom, Lanceur l, int ligne, int colonne, const char* programme, const char* fichier) {
      QTest::newRow(nom) << l << ligne << colonne << QString(programme) << QString(fichier);
    };
    row("draw, picture", outils::Dessiner1Click, 4, 1, "draw", "pics/p.bmp");
    row("draw, character", outils::Dessiner1Click, 24, 7, "draw", "pics/p.bmp");
    row("draw, solid colour", outils::Dessiner1Click, 5, 1, "draw", "");
    row("draw, file on no drive", outils::Dessiner1Click, 6, 6, "draw", "");
    row("draw, text cell", outils::Dessiner1Click, 30, 4, "draw", "");
    row("draw, empty cell", outils::Dessiner1Click, 4, 9, "draw", "");
    row("scan never hands a file", outils::Scanner1Click, 4, 1, "scan", "");
    row("record sound, sound", outils::EnregistrerSon1Click, 1, 2, "record", "snd/s.wav");
    row("record sound, picture", outils::EnregistrerSon1Click, 4, 1, "record", "");
    row("view video", outils::Vido1Click, 2, 3, "view", "vid/v.avi");
    row("edit video never hands a file", outils::Son1Click, 2, 3, "montage", "");
    row("edit text, long text", outils::Editeurdetexte1Click, 61, 5, "write", "txt/l.txt");
    row("edit text, text", outils::Editeurdetexte1Click, 30, 4, "write", "");
    row("open media, picture", outils::OuvrirMedia1Click, 4, 1, "draw", "pics/p.bmp");
    row("open media, sound", outils::OuvrirMedia1Click, 1, 2, "record", "snd/s.wav");
    row("open media, video", outils::OuvrirMedia1Click, 2, 3, "view", "vid/v.avi");
    row("open media, text", outils::OuvrirMedia1Click, 30, 4, "write", "");
    row("open media, long text", outils::OuvrirMedia1Click, 61, 5, "write", "txt/l.txt");
  }
  void launchers() {
    QFETCH(Lanceur, lanceur);
    QFETCH(int, ligne);
    QFETCH(int, colonne);
    QFETCH(QString, programme);
    QFETCH(QString, fichier);
    ouvre(true);
    choisit(ligne, colonne);
    QCOMPARE(banc_->etat.LigneCourante, ligne);
    lanceur(*w_);
    QCOMPARE(launcher_->started.size(), 1);
    QCOMPARE(launcher_->started[0].program, banc_->host + "/my programs/" + programme);
    QCOMPARE(launcher_->started[0].arguments, fichier.isEmpty() ? QStringList() : QStringList{banc_->host + '/' + fichier});
    QVERIFY(banc_->ui.shown.isEmpty());
  }

  // A line still "$": General Properties first; drawing then starts with the
  // picture, scanning starts nothing after the dialog.
  void unsetLinesOpenGeneralProperties_data() {
    QTest::addColumn<Lanceur>("lanceur");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<bool>("demarre");
    QTest::newRow("draw") << Lanceur(outils::Dessiner1Click) << "BtChoixRet" << 0 << true;
    QTest::newRow("scan") << Lanceur(outils::Scanner1Click) << "BtChoixSca" << 1 << false;
    QTest::newRow("edit video") << Lanceur(outils::Son1Click) << "BtChoixMon" << 4 << false;
    QTest::newRow("edit text") << Lanceur(outils::Editeurdetexte1Click) << "BtEditeur" << 13 << true;
  }
  void unsetLinesOpenGeneralProperties() {
    QFETCH(Lanceur, lanceur);
    QFETCH(QString, bouton);
    QFETCH(int, ligne);
    QFETCH(bool, demarre);
    ouvre(false);
    choisit(ligne == 13 ? 61 : 4, ligne == 13 ? 5 : 1);
    const QString prog = programme("chosen tool");
    banc_->ui.fileAnswers = {prog};
    bool ouvert = false;
    onNextModal<TForm26>([&](TForm26* f) {
      ouvert = true;
      f->findChild<QPushButton*>(bouton)->click();
    });
    lanceur(*w_);
    QVERIFY(ouvert);
    QCOMPARE(banc_->etat.Config.line(ligne), prog);
    QCOMPARE(launcher_->started.size(), demarre ? 1 : 0);
    if (demarre)
      QCOMPARE(launcher_->started[0].arguments,
               QStringList{banc_->host + (ligne == 13 ? "/txt/l.txt" : "/pics/p.bmp")});
  }

  void generalPropertiesAndFocus() {
    ouvre(true);
    w_->show();
    Storyboard::of(*w_).ConstruitStoryboard();
    QVERIFY(w_->storyboardShown());
    onNextModal<TForm26>([](TForm26* f) { f->BSortir->click(); });
    outils::Param1Click(*w_);
    // The window's focus widget: the one that has the focus once it is active again.
    QCOMPARE(w_->focusWidget(), w_->grille());  // the grid, behind the storyboard
    choisit(4, 1);
    outils::Dessiner1Click(*w_);
    QCOMPARE(w_->focusWidget(), w_->vueStoryboard());
    outils::Editeurdetexte1Click(*w_);
    QCOMPARE(w_->focusWidget(), w_->grille());
  }

  void tutorial() {
    ouvre(true);
    outils::Tutorial1Click(*w_);
    QCOMPARE(banc_->ui.messages(), QStringList{"T41"});
    QVERIFY(launcher_->started.isEmpty());
    QDir().mkpath(banc_->host + "/tutor");
    const QString tutor = banc_->host + "/tutor/tutor.exe";
    QFile f(tutor);
    f.open(QIODevice::WriteOnly);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    outils::Tutorial1Click(*w_);
    QCOMPARE(launcher_->started.size(), 1);
    QCOMPARE(launcher_->started[0].program, tutor);
  }

  // Each window with help opens its own page, French for "FRENCH" only.
  void helpOfEveryWindow_data() {
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<QString>("francaise");
    QTest::addColumn<QString>("anglaise");
    QTest::newRow("main window") << "main" << "sommaire.htm" << "homeqlv.htm";
    QTest::newRow("general properties") << "TForm26" << "parametrage.htm" << "general_properties.htm";
    QTest::newRow("new page") << "TForm2" << "nouvelle_page.htm" << "new_page.htm";
    QTest::newRow("keywords") << "TForm23" << "motscles.htm" << "keywords.htm";
    QTest::newRow("project properties") << "TFParaProjet" << "parametre_projet.htm" << "project_properties.htm";
    QTest::newRow("project files") << "TForm28" << "fichier_projet.htm" << "project_files.htm";
    QTest::newRow("copy files") << "TForm1" << "fichier_projet.htm" << "project_files.htm";
    QTest::newRow("welcome") << "TForm50" << "ouverture.htm" << "openningqlv.htm";
    QTest::newRow("export") << "TFCreerLog" << "appli.htm" << "export_presentation.htm";
  }
  void helpOfEveryWindow() {
    QFETCH(QString, fenetre);
    QFETCH(QString, francaise);
    QFETCH(QString, anglaise);
    ouvre(true);
    EtatEditeur& e = banc_->etat;
    auto page = [&](const QString& langue) {
      e.NomLangue = langue;
      launcher_->opened.clear();
      auto aide = [this](const QString& fr, const QString& en) { w_->PageAide(fr, en); };
      auto f1 = [](QWidget& d) {
        d.show();
        QTest::keyClick(&d, Qt::Key_F1);
      };
      if (fenetre == "main") {
        outils::BaideClick(*w_);
        outils::Aide2Click(*w_);
      } else if (fenetre == "TForm26") {
        TForm26 d(e);
        f1(d);
      } else if (fenetre == "TForm2") {
        TForm2 d(e, *w_);
        f1(d);
      } else if (fenetre == "TForm23") {
        TForm23 d(e, *w_);
        f1(d);
      } else if (fenetre == "TFParaProjet") {
        TFParaProjet d(e);
        d.PageAide = aide;
        f1(d);
      } else if (fenetre == "TForm28") {
        TForm28 d(e);
        d.PageAide = aide;
        f1(d);
      } else if (fenetre == "TForm1") {
        fichiers::TForm1 d(e);
        d.PageAide = aide;
        f1(d);
      } else if (fenetre == "TFCreerLog") {
        ostrivane::media::Exportation exportation(e);
        exportation.PageAide = aide;
        TFCreerLog d(exportation);
        f1(d);
      } else if (fenetre == "TForm50") {
        ActionsAccueil actions;
        TForm50 d(e, w_->document(), *w_, actions);
        f1(d);
      }
      return launcher_->opened.isEmpty() ? QString() : launcher_->opened.first().toLocalFile();
    };
    const QString prog = banc_->host + "/prog/aide/";
    QCOMPARE(page("FRENCH"), prog + "aide_france/aideosv/" + francaise);
    QCOMPARE(page("TEST"), prog + "aide_us/aideqlv/" + anglaise);
    QCOMPARE(page("french"), prog + "aide_us/aideqlv/" + anglaise);
  }

  // Where no program opens a help page, F1, a Help button and the welcome
  // dialog's first steps each name the page's file, to open by hand.
  void helpWithoutAnOpenerNamesThePage() {
    ouvre(true);
    launcher_->result = false;
    EtatEditeur& e = banc_->etat;
    const QString us = banc_->host + "/prog/aide/aide_us/aideqlv/";
    const QString fr = banc_->host + "/prog/aide/aide_france/aideosv/";
    ScriptedUi& ui = banc_->ui;
    ui.clear();
    const auto messages = [&ui] { return ui.messages(); };

    outils::Aide2Click(*w_);
    QCOMPARE(messages().size(), 1);
    QVERIFY2(messages().last().contains(us + "homeqlv.htm"), qPrintable(messages().last()));

    e.NomLangue = "FRENCH";
    {
      TForm26 d(e);
      d.show();
      d.BitBtn5->click();
    }
    QCOMPARE(messages().size(), 2);
    QVERIFY2(messages().last().contains(fr + "parametrage.htm"), qPrintable(messages().last()));

    e.NomLangue = "TEST";
    e.IntroLancee = true;
    ActionsAccueil actions;
    TForm50 d(e, w_->document(), *w_, actions);
    d.show();
    d.RadioButton5->click();
    d.BitBtn1->click();
    QCOMPARE(messages().size(), 3);
    QVERIFY2(messages().last().contains(us + "quickstart.htm"), qPrintable(messages().last()));
    QVERIFY(d.isVisible());

    // With an opener that opens it, nothing is said.
    launcher_->result = true;
    outils::Aide2Click(*w_);
    QCOMPARE(messages().size(), 3);
  }
};

QTEST_MAIN(TestOutils)
#include "test_outils.moc"
