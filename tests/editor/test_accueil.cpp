#include <QtTest>
#include <QtWidgets>

#include "editor/tform50.h"
#include "model/document.h"
#include "platform/winfs.h"
#include "common/projet.h"
#include "common/recordinglauncher.h"
#include "common/scriptedui.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

namespace {

// The main window as the welcome dialog sees it, with what was visible when
// the document set called back.
class Fenetre : public FenetreEnregistreuse {
 public:
  using FenetreEnregistreuse::FenetreEnregistreuse;
  QWidget* welcome = nullptr;
  bool welcomeShownAtNewProject = true;
  bool tutorialButton = false;
  bool tutorialButtonAtHelp = false;
  void showProjectProperties() override {
    welcomeShownAtNewProject = welcome && welcome->isVisible();
    FenetreEnregistreuse::showProjectProperties();
  }
  void PageAide(const QString& fr, const QString& en) override {
    tutorialButtonAtHelp = tutorialButton;
    FenetreEnregistreuse::PageAide(fr, en);
  }
};

struct Welcome {
  ProjetTemporaire p;
  ScriptedUi ui;
  RecordingLauncher launcher;
  Fenetre fen{p.etat};
  DocumentProjet doc{p.etat, fen};
  int terminated = 0;
  QList<bool> tutorialButton;
  std::unique_ptr<TForm50> d;

  Welcome(const QString& line11 = "$", const QString& line12 = "$") {
    p.etat.Config.setLine(ConfigLigne::DernierProjet, line11);
    p.etat.Config.setLine(ConfigLigne::Intro, line12);
    p.etat.PageCourante = 0;
    QDir().mkpath(p.dir.path() + "/shows");
  }
  // A saved project of two pages, T:\shows\demo.PSV, and a working folder as after start-up.
  QString savedProject() {
    writeProject(p, {{4, "Quatre", {elementRecord(3, 1, "\\fond.jpg")}}, {7, "Sept", {}}});
    p.etat.TablePages.open(p.base("PAGES.TAE"));
    p.etat.PageCourante = 4;
    if (!doc.EnregistrerSous(p.win("shows\\demo"))) return {};
    p.etat.TablePages.close();
    p.etat.FichierAct.close();
    for (const QString& f : p.baseFiles()) winfs::removeFile(p.base(f));
    p.etat.PageCourante = 0;
    p.etat.CurrentProjectFile = p.etat.Traduction(91);
    fen.pageItems = {"stale"};
    fen.pasteEnabled = true;
    return p.win("shows\\demo.PSV");
  }
  TForm50& show() {
    ActionsAccueil actions{[this] { ++terminated; }, [this](bool shown) {
                             tutorialButton << shown;
                             fen.tutorialButton = shown;
                           }};
    d = std::make_unique<TForm50>(p.etat, doc, fen, actions);
    fen.welcome = d.get();
    d->show();
    return *d;
  }
  void choose(int choice) {
    QRadioButton* buttons[] = {d->RadioButton1, d->RadioButton2, d->RadioButton3, d->RadioButton4, d->RadioButton5};
    buttons[choice - 1]->click();
    QCOMPARE(d->ChoixAccueil, choice);
    d->BitBtn1->click();
  }
};

}  // namespace

class TestAccueil : public QObject {
  Q_OBJECT

 private slots:
  void settingsLinesShapeTheChoices_data() {
    QTest::addColumn<QString>("line11");
    QTest::addColumn<QString>("line12");
    QTest::addColumn<bool>("intro");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("fifth");
    QTest::addColumn<QString>("line12After");
    QTest::newRow("no last project") << "$" << "$" << false << 5 << "T100" << "Launch the tutorial?" << "$";
    QTest::newRow("empty last line") << "" << "$" << false << 5 << "T100" << "Launch the tutorial?" << "$";
    QTest::newRow("after the intro") << "T:\\a.PSV" << "O" << true << 1 << "Open a project?" << "T472" << "O";
    QTest::newRow("intro line unset") << "T:\\a.PSV" << "" << false << 1 << "T100" << "Launch the tutorial?" << "$";
  }
  void settingsLinesShapeTheChoices() {
    QFETCH(QString, line11);
    QFETCH(QString, line12);
    QFETCH(bool, intro);
    QFETCH(int, selected);
    QFETCH(QString, first);
    QFETCH(QString, fifth);
    QFETCH(QString, line12After);
    Welcome w(line11, line12);
    w.p.etat.IntroLancee = intro;
    TForm50& d = w.show();
    QCOMPARE(d.windowTitle(), QString("Welcome to Ostrivane"));
    QCOMPARE(d.ChoixAccueil, selected);
    QVERIFY((selected == 5 ? d.RadioButton5 : d.RadioButton1)->isChecked());
    QCOMPARE(d.RadioButton2->isEnabled(), selected == 1);
    QCOMPARE(d.RadioButton1->text(), first);
    QCOMPARE(d.RadioButton5->text(), fifth);
    QCOMPARE(d.CheckBox1->isChecked(), line12 != "O");
    QVERIFY(d.CheckBox1->isHidden());
    w.choose(4);
    QCOMPARE(w.p.etat.Config.line(ConfigLigne::Intro), line12After);
  }

  void cancellingTheOpenDialogKeepsTheWelcome() {
    Welcome w;
    TForm50& d = w.show();
    w.choose(1);
    QCOMPARE(w.ui.fileRequests.size(), 1);
    QCOMPARE(w.ui.fileRequests[0].mode, FileDialogRequest::Open);
    QCOMPARE(w.ui.fileRequests[0].initialFolder, QString("T:\\prog"));
    QCOMPARE(w.ui.fileRequests[0].filter, DocumentProjet::kFiltre);
    QVERIFY(d.isVisible());
    QVERIFY(!d.ChoixFait);
    QCOMPARE(w.terminated, 0);
  }

  void aChosenOrLastProjectIsOpened_data() {
    QTest::addColumn<int>("choice");
    QTest::newRow("open dialog") << 1;
    QTest::newRow("last project") << 2;
  }
  void aChosenOrLastProjectIsOpened() {
    QFETCH(int, choice);
    Welcome w;
    const QString demo = w.savedProject();
    QVERIFY(!demo.isEmpty());
    w.p.etat.Config.setLine(ConfigLigne::DernierProjet, choice == 2 ? demo : "$");
    w.ui.fileAnswers.push_back(demo);
    TForm50& d = w.show();
    w.choose(choice);
    QVERIFY(!d.isVisible());
    QVERIFY(d.ChoixFait);
    QCOMPARE(d.result(), int(ModalResult::Ok));
    QCOMPARE(w.terminated, 0);
    QCOMPARE(w.ui.fileRequests.size(), choice == 1 ? 1 : 0);
    QCOMPARE(w.p.etat.CurrentProjectFile, demo);
    QCOMPARE(w.fen.pageItems, (QStringList{"4  Quatre", "7  Sept"}));
    QCOMPARE(w.p.etat.PageCourante, 4);
    QCOMPARE(w.fen.pasteEnabled, choice != 1);
    QCOMPARE(w.p.baseFiles(), (QStringList{"$inip.ini", "4.ACT", "4.Jou", "PAGES.TAE"}));
    QCOMPARE(w.p.etat.Config.line(ConfigLigne::DernierProjet), demo);
    QVERIFY(w.ui.messages().isEmpty());
  }

  void aDocumentTheModelRefusesKeepsTheWelcome() {
    Welcome w;
    w.p.write(w.p.win("shows\\broken.PSV"), QByteArray(100, 'x'));
    w.p.write(w.p.win("shows\\broken.ini"), "$\r\n640\r\n480\r\n");
    w.ui.fileAnswers.push_back(w.p.win("shows\\broken.PSV"));
    TForm50& d = w.show();
    w.choose(1);
    QVERIFY(!w.ui.messages().isEmpty());
    QVERIFY(d.isVisible());
    QVERIFY(!d.ChoixFait);
    QCOMPARE(w.terminated, 0);
  }

  void aMissingLastProjectIsDroppedFromTheChoices() {
    Welcome w("T:\\shows\\gone.PSV");
    TForm50& d = w.show();
    QVERIFY(d.RadioButton2->isEnabled());
    w.choose(2);
    QCOMPARE(w.ui.messages(), QStringList{"T:\\shows\\gone.PSV T76"});
    QCOMPARE(w.p.etat.Config.line(ConfigLigne::DernierProjet), QString("$"));
    QVERIFY(!d.RadioButton2->isEnabled());
    QVERIFY(d.RadioButton5->isChecked());
    QCOMPARE(d.ChoixAccueil, 5);
    QVERIFY(d.isVisible());
    QCOMPARE(w.terminated, 0);
  }

  void aNewProjectStartsOnceTheWelcomeHasClosed() {
    Welcome w;
    TForm50& d = w.show();
    w.choose(3);
    QVERIFY(!d.isVisible());
    QVERIFY(d.ChoixFait);
    QVERIFY(w.fen.log.contains("showProjectProperties"));
    QVERIFY(w.fen.log.contains("runNewPageButton"));
    QVERIFY(!w.fen.welcomeShownAtNewProject);
    QCOMPARE(w.p.etat.CurrentProjectFile, QString("T91"));
    QCOMPARE(w.terminated, 0);
  }

  void quittingOrClosingWithoutAChoiceTerminates_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("terminated");
    QTest::addColumn<bool>("open");
    QTest::newRow("quit") << "quit" << 1 << false;
    QTest::newRow("close box") << "close" << 1 << false;
    QTest::newRow("escape") << "escape" << 0 << true;
  }
  void quittingOrClosingWithoutAChoiceTerminates() {
    QFETCH(QString, how);
    QFETCH(int, terminated);
    QFETCH(bool, open);
    Welcome w("T:\\a.PSV");
    TForm50& d = w.show();
    if (how == "quit") {
      w.choose(4);
      QVERIFY(d.ChoixFait);
    } else if (how == "close") {
      d.close();
    } else {
      QTest::keyClick(&d, Qt::Key_Escape);
    }
    QCOMPARE(w.terminated, terminated);
    QCOMPARE(d.isVisible(), open);
  }

  void theTutorialIsStartedFromTheDriveThatHoldsIt_data() {
    QTest::addColumn<bool>("present");
    QTest::newRow("on the CD") << true;
    QTest::newRow("nowhere") << false;
  }
  void theTutorialIsStartedFromTheDriveThatHoldsIt() {
    QFETCH(bool, present);
    Welcome w;
    const QString tutor = w.p.dir.path() + "/cd/tutor/tutor.exe";
    if (present) {
      w.p.write("D:\\tutor\\tutor.exe", "#!/bin/sh\n");
      QFile::setPermissions(tutor, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    TForm50& d = w.show();
    QCOMPARE(d.ChoixAccueil, 5);
    d.BitBtn1->click();
    QVERIFY(d.isVisible());
    QVERIFY(!d.ChoixFait);
    if (present) {
      QCOMPARE(w.launcher.started.size(), 1);
      QCOMPARE(w.launcher.started[0].program, tutor);
      QVERIFY(w.ui.messages().isEmpty());
      QCOMPARE(w.p.etat.LecteurCourant, QString("D:"));
    } else {
      QVERIFY(w.launcher.started.isEmpty());
      QCOMPARE(w.ui.messages(), QStringList{"T41"});
    }
    QCOMPARE(w.terminated, 0);
  }

  void afterTheIntroTheFirstStepsPageOpens() {
    Welcome w;
    w.p.etat.IntroLancee = true;
    TForm50& d = w.show();
    d.BitBtn1->click();
    QCOMPARE(w.fen.log.last(), QString("PageAide demarrage.htm quickstart.htm"));
    QVERIFY(w.fen.tutorialButtonAtHelp);
    QCOMPARE(w.tutorialButton, (QList<bool>{true, false}));
    QVERIFY(w.launcher.started.isEmpty());
    QVERIFY(d.isVisible());
  }

  void helpOnTheButtonAndOnF1() {
    Welcome w;
    TForm50& d = w.show();
    d.BitBtn2->click();
    QTest::keyClick(&d, Qt::Key_F1);
    QCOMPARE(w.fen.log, (QStringList{"PageAide ouverture.htm openningqlv.htm", "PageAide ouverture.htm openningqlv.htm"}));
    QVERIFY(d.isVisible());
  }
};

QTEST_MAIN(TestAccueil)
#include "test_accueil.moc"
