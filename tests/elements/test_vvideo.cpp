// The video dialog on real video files: a new and an edited element read
// back field by field, the size and centre a chosen video gives, the end
// option that decides when the action runs, the special element with the
// previous video's rectangle, the next disappearance taking the rectangle,
// the excerpt's bounds (a file of no known length included, from the file
// dialog and from the library), the validations, the stage protocol around
// the player, Cancel, the tools and help.  Run with a sound server and once
// more without one.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "common/recordinglauncher.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/vvideo.h"
#include "model/etatediteur.h"
#include "support_elements.h"
#include "support_media.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

QRect rectangle(const TEnregElement& e) { return QRect(e.Gauche(), e.Haut(), e.Largeur(), e.Hauteur()); }
QString edits(const TFormvid& f) {
  return f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text();
}

void choisitFin(TFormvid& f, int texte) {
  f.ComboBox4->setCurrentIndex(texte - 395);
  emit f.ComboBox4->activated(texte - 395);
}

// The content browser in the program folder: the launcher records its start
// and answers in its place with the chosen file.
void bibliothequeRepond(Banc& b, RecordingLauncher& lanceur, const QString& choix) {
  QFile navigateur(b.projet.dir.path() + "/prog/preview");
  QVERIFY(navigateur.open(QIODevice::WriteOnly));
  navigateur.write("#!/bin/sh\n");
  navigateur.close();
  QVERIFY(navigateur.setPermissions(navigateur.permissions() | QFile::ExeOwner));
  lanceur.onStart = [&b, choix](const RecordingLauncher::Start&) {
    QFile reponse(b.projet.dir.path() + "/prog/repbiblio.txt");
    reponse.open(QIODevice::WriteOnly);
    reponse.write(choix.toLocal8Bit() + "\r\n");
  };
}

}  // namespace

class TestVideo : public QObject {
  Q_OBJECT
  Medias medias_;

 private slots:
  void initTestCase() { medias_.prepare(); }

  // The test videos are 64 x 48: centred on the page, halves toward zero.
  void aNewVideoIsWrittenFieldByField_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QSize>("pageSize");
    QTest::addColumn<QString>("rect");
    QTest::newRow("avi") << "clip.avi" << QSize(640, 480) << "288,216,64,48";
    QTest::newRow("mpeg") << "clip.mpg" << QSize(601, 401) << "268,176,64,48";
    QTest::newRow("mov, page smaller than the video") << "clip.mov" << QSize(51, 41) << "-6,-3,64,48";
  }
  void aNewVideoIsWrittenFieldByField() {
    QFETCH(QString, fichier);
    QFETCH(QSize, pageSize);
    QFETCH(QString, rect);
    ScriptedUi ui;
    Banc b;
    b.page({element(5, 1, "\\img\\a.bmp", QRect(0, 0, 10, 10))}, 3, 2);
    b.etat.LargeurPage = pageSize.width();
    b.etat.HauteurPage = pageSize.height();
    TFormvid f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("Place a video"));
    QVERIFY(f.RadioButton1->isChecked() && f.RadioButton6->isChecked());
    QCOMPARE(f.ComboBox3->currentText(), QString("T390"));
    QCOMPARE(f.ComboBox4->currentText(), QString("T395"));
    QVERIFY(f.RadioButton6->isEnabled() && !f.RadioButton5->isEnabled());
    QVERIFY(extraitCache(f));

    medias_.choisit(ui, f, fichier);
    QCOMPARE(ui.shown.at(0).text, QString("Choose video file"));
    QCOMPARE(ui.messages(), QStringList());
    QCOMPARE(f.Edit1->text(), medias_.sansLecteur(fichier));
    QCOMPARE(edits(f), rect);
    QVERIFY(extraitMontre(f));
    QVERIFY(!f.Button1->isHidden() && !f.BVisualis->isHidden());
    // The video fills the panel within two pixels.
    QCOMPARE(f.Lecteur.displayRect(), QRect(2, 2, 117, 109));
    QCOMPARE(f.Lecteur.display(), f.Panel);
    const int longueur = f.longueur();
    QVERIFY2(qAbs(longueur - 1000) <= 150, qPrintable(QString::number(longueur)));
    QCOMPARE(f.SpinEdit2->value(), longueur);
    QCOMPARE(f.SpinEdit2->maximum(), longueur);

    f.SpinEdit1->setValue(800);
    f.SpinEdit2->setValue(300);
    f.ComboBox3->setCurrentIndex(1);
    // Another end option: the action runs after a click.
    choisitFin(f, 396);
    QVERIFY(f.RadioButton5->isChecked() && f.RadioButton5->isEnabled() && !f.RadioButton6->isEnabled());
    f.CheckBox5->setChecked(true);
    f.CheckBox2->setChecked(true);
    f.ComboBox2->setCurrentIndex(2);
    f.CheckBox3->setChecked(true);
    f.Edit2->setText("7");
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList());
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.etat.LibelleCellule, fichier);

    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 2);
    const TEnregElement& e = act[1];
    QCOMPARE(e.Ligne(), 2);
    QCOMPARE(e.Colonne(), 3);
    QCOMPARE(e.Nom(), medias_.sansLecteur(fichier));
    QCOMPARE(e.Effet(), QString());
    QCOMPARE(e.Filtre(), QString("T391"));
    QStringList r = rect.split(',');
    r[0] = "7";
    QCOMPARE(QString("%1,%2,%3,%4").arg(e.Gauche()).arg(e.Haut()).arg(e.Largeur()).arg(e.Hauteur()), r.join(','));
    QCOMPARE(e.NomAction(), QString("T282"));
    QCOMPARE(e.TransitionInverse(), QString("oui"));
    QCOMPARE(e.ApresClic(), QString("oui"));
    QCOMPARE(e.Pause(), 1.0);
    QCOMPARE(e.Vitesse(), 1);
    QCOMPARE(e.Valeur1(), 300);
    QCOMPARE(e.Valeur2(), 800);
    QCOMPARE(e.Texte1(), QString("T396"));
    QCOMPARE(e.DisparitionAuto(), QString());
    QCOMPARE(e.InsereFond(), QString());
    QCOMPARE(e.Texte2(), QString());
    QCOMPARE(e.ParamEffet(), 0);
  }

  void anEditedVideoLoadsAndGivesItsRectangleToTheNextDisappearance() {
    ScriptedUi ui;
    Banc b;
    TEnregElement video = element(2, 2, medias_.sansLecteur("clip.avi"), QRect(30, 40, 64, 48));
    video.setPause(0.5);
    video.setApresClic(kOui);  // the end option 395 runs the action at the end all the same
    video.setTexte1("T395");
    video.setFiltre("T392");
    video.setVitesse(0);
    video.setNomAction("T280");
    video.setTransitionInverse(kOui);
    video.setValeur1(100);
    video.setValeur2(900);
    const TEnregElement disparition = element(2, 5, "T122", QRect(1, 1, 1, 1));
    const TEnregElement plusLoin = element(2, 7, "T122", QRect(3, 3, 3, 3));
    b.page({video, disparition, plusLoin}, 2, 2);
    TFormvid f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("T432"));
    QCOMPARE(edits(f), QString("30,40,64,48"));
    QVERIFY(!f.CheckBox2->isChecked());  // 0.5 is not 1.0
    QVERIFY(!f.CheckBox5->isChecked());
    QVERIFY(f.CheckBox3->isChecked());
    QCOMPARE(f.ComboBox3->currentText(), QString("T392"));
    QVERIFY(f.RadioButton6->isChecked() && !f.RadioButton5->isEnabled());
    QVERIFY(extraitMontre(f));
    QCOMPARE(f.SpinEdit1->value(), 100);
    QCOMPARE(f.SpinEdit2->value(), 900);
    QCOMPARE(f.SpinEdit2->maximum(), f.longueur());

    f.Edit4->setText("100");
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 3);
    QCOMPARE(b.etat.IndexAct, 1);
    QCOMPARE(rectangle(act[0]), QRect(30, 40, 100, 48));
    QCOMPARE(act[0].ApresClic(), QString("non"));
    QCOMPARE(act[0].TransitionInverse(), QString("non"));  // no action
    QCOMPARE(act[0].Pause(), 0.0);
    QCOMPARE(act[0].Valeur1(), 100);
    QCOMPARE(act[0].Valeur2(), 900);
    // The next disappearance of the row, and only that one.
    QCOMPARE(rectangle(act[1]), QRect(30, 40, 100, 48));
    QCOMPARE(rectangle(act[2]), QRect(3, 3, 3, 3));
  }

  void makePreviousVideoDisappear() {
    ScriptedUi ui;
    Banc b;
    const TEnregElement avant = element(2, 1, medias_.sansLecteur("clip.avi"), QRect(10, 20, 64, 48));
    const TEnregElement apres = element(2, 6, "T122", QRect(1, 1, 1, 1));
    b.page({avant, apres}, 3, 2);
    TFormvid f(b.contexte);
    f.show();
    medias_.choisit(ui, f, "clip.mpg");
    f.RadioButton4->click();
    QCOMPARE(ui.messages(), QStringList());
    QCOMPARE(edits(f), QString("10,20,64,48"));
    QVERIFY(!f.Edit2->isEnabled() && !f.Edit5->isEnabled());
    QVERIFY(extraitCache(f));
    QVERIFY(f.Button1->isHidden() && f.BVisualis->isHidden());
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 3);
    QCOMPARE(act[2].Nom(), QString("T122"));
    QCOMPARE(rectangle(act[2]), QRect(10, 20, 64, 48));
    QCOMPARE(act[2].Valeur1(), 0);
    QCOMPARE(act[2].Valeur2(), 0);
    QCOMPARE(b.etat.LibelleCellule, QString("T122"));
    // A disappearance passes no rectangle on.
    QCOMPARE(rectangle(act[1]), QRect(1, 1, 1, 1));

    // Loaded back: the special element, in edit mode its index kept.
    b.page({avant, act[2]}, 3, 2);
    TFormvid g(b.contexte);
    g.show();
    QVERIFY(g.RadioButton4->isChecked());
    QCOMPARE(b.etat.IndexAct, 2);
    QVERIFY(extraitCache(g));
  }

  void noVideoBeforeItToMakeDisappear() {
    ScriptedUi ui;
    Banc b;
    // Only a later video in the row.
    b.page({element(2, 5, medias_.sansLecteur("clip.avi"), QRect(10, 20, 64, 48))}, 3, 2);
    TFormvid f(b.contexte);
    f.show();
    medias_.choisit(ui, f, "clip.avi");
    f.RadioButton4->click();
    QCOMPARE(ui.messages(), QStringList{"T447"});
    QVERIFY(f.RadioButton1->isChecked());
    QVERIFY(extraitMontre(f));
    QCOMPARE(edits(f), QString("288,216,64,48"));
  }

  // The text dialog's message (88) is not for a video: 89 on OK and before the stage.
  void validationMessages() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 2);
    const auto avant = b.fichiers();
    TFormvid f(b.contexte);
    f.show();
    f.OKBtn->click();
    f.Button1->click();
    f.BVisualis->click();
    QCOMPARE(ui.messages(), (QStringList{"T89", "T89", "T89"}));
    QCOMPARE(b.scenes, 0);
    QCOMPARE(f.result(), 0);
    QCOMPARE(f.focusWidget(), f.BitBtn1);
    medias_.choisit(ui, f, "clip.avi");
    f.SpinEdit1->setValue(500);
    f.SpinEdit2->setValue(500);
    f.OKBtn->click();
    QCOMPARE(ui.messages().last(), QString("T440"));
    QCOMPARE(f.focusWidget(), f.SpinEdit2);
    QCOMPARE(f.result(), 0);
    QCOMPARE(b.fichiers(), avant);
  }

  // A file of no known length: the fallback bound, from the file dialog and from the library.
  void aLengthOfZeroDoesNotPinTheExcerpt_data() {
    QTest::addColumn<bool>("bibliotheque");
    QTest::newRow("file dialog") << false;
    QTest::newRow("library") << true;
  }
  void aLengthOfZeroDoesNotPinTheExcerpt() {
    QFETCH(bool, bibliotheque);
    ScriptedUi ui;
    RecordingLauncher lanceur;
    Banc b;
    b.page({}, 1, 2);
    TFormvid f(b.contexte);
    f.show();
    if (bibliotheque) {
      bibliothequeRepond(b, lanceur, medias_.win("vide.mid"));
      f.BitBtn6->click();
      QCOMPARE(lanceur.started.size(), 1);
    } else {
      medias_.choisit(ui, f, "vide.mid");
    }
    QCOMPARE(f.Edit1->text(), medias_.sansLecteur("vide.mid"));
    QCOMPARE(f.longueur(), 0);
    QCOMPARE(f.SpinEdit1->maximum(), DialogueMedia::kBorneSansLongueur);
    QCOMPARE(f.SpinEdit2->value(), DialogueMedia::kBorneSansLongueur);
    f.Edit2->setText("0");
    f.Edit3->setText("0");
    f.Edit4->setText("10");
    f.Edit5->setText("10");
    f.SpinEdit1->setValue(2000);
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList());
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act()[0].Valeur1(), 2000);
    QCOMPARE(b.act()[0].Valeur2(), DialogueMedia::kBorneSansLongueur);
  }

  // A file from the library is a file choice, also after the special element was selected.
  void theLibraryChoosesTheFile() {
    ScriptedUi ui;
    RecordingLauncher lanceur;
    Banc b;
    b.page({element(2, 1, medias_.sansLecteur("clip.mpg"), QRect(10, 20, 30, 40))}, 3, 2);
    TFormvid f(b.contexte);
    f.show();
    f.RadioButton4->click();
    QCOMPARE(edits(f), QString("10,20,30,40"));
    bibliothequeRepond(b, lanceur, medias_.win("clip.avi"));
    f.BitBtn6->click();
    // The library folder and the program folder.
    QCOMPARE(lanceur.started.at(0).arguments, (QStringList{"T:\\prog", "T:\\prog"}));
    QCOMPARE(f.Edit1->text(), medias_.sansLecteur("clip.avi"));
    QVERIFY(f.RadioButton1->isChecked());
    QVERIFY(f.Edit2->isEnabled());
    QCOMPARE(edits(f), QString("288,216,64,48"));
    QVERIFY(extraitMontre(f));
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act()[1].Nom(), medias_.sansLecteur("clip.avi"));
    QCOMPARE(rectangle(b.act()[1]), QRect(288, 216, 64, 48));
  }

  void aVideoThatCannotBeOpened() {
    ScriptedUi ui;
    Banc b;
    b.page({element(2, 1, "\\nowhere\\lost.avi", QRect(1, 2, 3, 4))}, 1, 2);
    TFormvid f(b.contexte);
    f.show();
    QCOMPARE(ui.messages(), QStringList{" T43 \\nowhere\\lost.avi T44"});
    QVERIFY(extraitCache(f));
    QCOMPARE(edits(f), QString("1,2,3,4"));
    medias_.choisit(ui, f, "abime.wav");
    QCOMPARE(ui.messages().last(), " T43 " + medias_.win("abime.wav") + " T45");
    QVERIFY(extraitCache(f));
    QCOMPARE(edits(f), QString("1,2,3,4"));
  }

  void cancelLeavesEveryFileAlone() {
    ScriptedUi ui;
    Banc b;
    b.page({element(2, 1, medias_.sansLecteur("clip.avi"), QRect(1, 2, 3, 4)), element(2, 4, "T122", QRect())}, 1, 2);
    const auto avant = b.fichiers();
    TFormvid f(b.contexte);
    f.show();
    f.Edit2->setText("99");
    f.SpinEdit1->setValue(10);
    medias_.choisit(ui, f, "clip.mpg");
    f.CancelBtn->click();
    QCOMPARE(f.result(), 2);
    QCOMPARE(b.fichiers(), avant);
  }

  // The stage gets the record in play order with the player closed; left
  // without validation, the player opens the file again.
  void theStageAroundThePlayer() {
    ScriptedUi ui;
    Banc b;
    b.page({element(2, 1, medias_.sansLecteur("clip.avi"), QRect(1, 2, 64, 48)), element(2, 4, "T122", QRect())}, 1, 2);
    TFormvid f(b.contexte);
    f.show();
    f.SpinEdit1->setValue(200);
    f.SpinEdit2->setValue(700);
    bool ouvertPendant = true;
    TEnregElement copie;
    b.surScene = [&] {
      ouvertPendant = f.Lecteur.isOpen();
      copie = b.jou().at(b.etat.Passage.IndexPosi2 - 1);
    };
    f.BVisualis->click();
    QCOMPARE(b.scenes, 1);
    QVERIFY(b.etat.Passage.ApercuPosi2);
    QVERIFY(!ouvertPendant);
    QCOMPARE(copie.Nom(), medias_.sansLecteur("clip.avi"));
    QCOMPARE(copie.Valeur1(), 200);
    QCOMPARE(copie.Valeur2(), 700);
    // The next disappearance in the play-order file took the rectangle.
    QCOMPARE(rectangle(b.jou().at(1)), QRect(1, 2, 64, 48));
    QVERIFY(f.Lecteur.isOpen());
    QVERIFY(extraitMontre(f));
    QCOMPARE(f.SpinEdit1->value(), 200);
    QCOMPARE(b.etat.IndexAct, 1);

    // Validated: the dialog reloads the placed record.
    b.etat.Passage.ApercuPosi2 = false;
    b.surScene = [&] {
      TEnregElement placee = b.jou().at(b.etat.Passage.IndexPosi2 - 1);
      placee.setGauche(50);
      writeRecords(b.projet.base("1.Jou"), std::vector<TEnregElement>{placee, b.jou().at(1)});
      b.valideScene();
    };
    f.Button1->click();
    QVERIFY(!b.etat.Passage.ApercuPosi2);
    QCOMPARE(edits(f), QString("50,2,64,48"));
    QVERIFY(f.Lecteur.isOpen());
    QCOMPARE(f.SpinEdit2->value(), 700);
  }

  // The clip plays in the panel, and the position counter follows it while
  // it plays (following it never seeks the player); stopped, and at its end,
  // the counter shows where the player is.
  void theVideoIsShownInThePanel() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 2);
    TFormvid f(b.contexte);
    f.show();
    medias_.choisit(ui, f, "clip.avi");
    QCOMPARE(f.SpinEdit3->value(), 0);
    f.MediaPlayer1->Lecture->click();
    // Frames reach the panel's video window (drawn by the window system, so checked as frames).
    QTRY_VERIFY_WITH_TIMEOUT(f.Lecteur.framesShown() > 0, 5000);
    QVERIFY(f.Lecteur.videoSink() != nullptr);
    QList<int> vus;
    QElapsedTimer horloge;
    horloge.start();
    while (horloge.elapsed() < 500 && f.Lecteur.mode() == MediaDevice::Mode::Playing) {
      if (vus.isEmpty() || vus.last() != f.SpinEdit3->value()) vus << f.SpinEdit3->value();
      QTest::qWait(20);
    }
    QStringList montres;
    for (int v : vus) montres << QString::number(v);
    QVERIFY2(std::count_if(vus.begin(), vus.end(), [](int v) { return v > 0; }) >= 3,
             qPrintable("the counter showed " + montres.join(' ') + " while the clip played"));
    QVERIFY(std::is_sorted(vus.begin(), vus.end()));
    f.MediaPlayer1->Arret->click();
    QCOMPARE(f.SpinEdit3->value(), int(f.Lecteur.position()));
    f.MediaPlayer1->Lecture->click();
    QTRY_COMPARE_WITH_TIMEOUT(f.Lecteur.mode(), MediaDevice::Mode::Stopped, 5000);
    QTRY_COMPARE(f.SpinEdit3->value(), int(f.Lecteur.position()));
    QVERIFY(f.SpinEdit3->value() > f.longueur() / 2);
  }

  void theDialogAsShown() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 2);
    TFormvid f(b.contexte);
    f.show();
    medias_.choisit(ui, f, "clip.avi");
    QVERIFY(sansChevauchement(f));
    // The panel's bevel is drawn around the display: its edge is not the window's colour.
    const QImage image = f.grab().toImage();
    const QRgb fond = image.pixel(f.width() - 3, f.height() - 3);
    const QPoint coin = f.Panel->mapTo(&f, QPoint(0, 0));
    QCOMPARE(f.Panel->size(), QSize(121, 113));
    int bord = 0;
    for (int x = coin.x(); x < coin.x() + 121; ++x) bord += image.pixel(x, coin.y()) != fond;
    QVERIFY(bord > 100);
  }

  void toolsAndHelp() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 2);
    TFormvid f(b.contexte);
    f.show();
    f.BitBtn4->click();
    medias_.choisit(ui, f, "clip.avi");
    f.BitBtn4->click();
    f.BRetouch->click();
    QCOMPARE(b.outils, (QStringList{"3 ", "3 " + medias_.sansLecteur("clip.avi"), "4 "}));
    f.BoutonAide->click();
    QTest::keyClick(f.SpinEdit1, Qt::Key_F1);
    QCOMPARE(b.fenetre.log, (QStringList{"PageAide video.htm video.htm", "PageAide video.htm video.htm"}));
    QCOMPARE(f.BoutonAide->objectName(), QString("BitBtn7"));
  }
};

QTEST_MAIN(TestVideo)
#include "test_vvideo.moc"
