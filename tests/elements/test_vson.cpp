// The sound dialog on real sound files: a new and an edited element read
// back field by field, the special element, the excerpt's bounds for every
// format and for a file of no known length, the player's position taken as
// start and end, the validations, Cancel, the tool and help buttons.  Run with
// a sound server and once more without one.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/vson.h"
#include "model/etatediteur.h"
#include "support_elements.h"
#include "support_media.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

// A sound in (2, 1) between a picture in (1, 5) and a text in (3, 30).
std::vector<TEnregElement> page(const TEnregElement& son) {
  return {elementRecord(5, 1, "\\img\\a.bmp"), son, elementRecord(30, 3, "bonjour")};
}

void choisitAction(TFormSon& f, int texte) {
  f.ComboBox2->setCurrentIndex(texte - 280);
  emit f.ComboBox2->activated(texte - 280);
}

}  // namespace

class TestSon : public QObject {
  Q_OBJECT
  Medias medias_;

  // The file dialog answered with one of the media files.
 private slots:
  void initTestCase() { medias_.prepare(); }

  void aNewSoundIsWrittenFieldByField_data() {
    QTest::addColumn<QString>("fichier");
    QTest::newRow("wav") << "tone.wav";
    QTest::newRow("mid") << "tune.mid";
    QTest::newRow("mp3") << "tone.mp3";
  }
  void aNewSoundIsWrittenFieldByField() {
    QFETCH(QString, fichier);
    ScriptedUi ui;
    Banc b;
    b.page(page(elementRecord(2, 1, "\\img\\b.bmp")), 4, 1);
    TFormSon f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("Place a sound file"));
    QVERIFY(f.RadioButton1->isChecked() && f.RadioButton6->isChecked() && f.RadioButton5->isHidden());
    QCOMPARE(f.ComboBox4->currentText(), QString("T380"));
    QCOMPARE(f.ComboBox4->count(), 3);
    QCOMPARE(f.ComboBox2->currentText(), QString("T280"));
    QVERIFY(extraitCache(f));
    QVERIFY(f.GroupBoxPosition->isHidden());

    medias_.choisit(ui, f, fichier);
    QCOMPARE(ui.shown.size(), 1);
    QCOMPARE(ui.shown[0].text, QString("Choix d'un son"));
    QCOMPARE(f.Edit1->text(), medias_.sansLecteur(fichier));
    QVERIFY(f.Edit1->text().startsWith('\\'));
    QVERIFY(extraitMontre(f));
    // The whole sound: about one second, bounded by its length.
    const int longueur = f.longueur();
    QVERIFY2(qAbs(longueur - 1000) <= 100, qPrintable(QString::number(longueur)));
    QCOMPARE(f.SpinEdit1->value(), 0);
    QCOMPARE(f.SpinEdit2->value(), longueur);
    QCOMPARE(f.SpinEdit3->value(), 0);
    for (QSpinBox* s : {f.SpinEdit1, f.SpinEdit2, f.SpinEdit3}) QCOMPARE(s->maximum(), longueur);
    f.SpinEdit2->setValue(longueur + 500);
    QCOMPARE(f.SpinEdit2->value(), longueur);

    // The larger value first: stored the other way round.
    f.SpinEdit1->setValue(800);
    f.SpinEdit2->setValue(200);
    f.CheckBox5->setChecked(true);
    f.CheckBox4->setChecked(true);
    f.CheckBox2->setChecked(true);
    f.ComboBox4->setCurrentIndex(2);
    choisitAction(f, 283);
    f.Edit6->setText("7");
    f.Editd->setText("3");
    f.CheckBox3->setChecked(true);
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(ui.messages(), QStringList());
    QCOMPARE(b.etat.LibelleCellule, fichier);

    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 4);
    QCOMPARE(b.etat.IndexAct, 4);  // the first free index
    const TEnregElement& e = act[3];
    QCOMPARE(e.Ligne(), 1);
    QCOMPARE(e.Colonne(), 4);
    QCOMPARE(e.Nom(), medias_.sansLecteur(fichier));
    QCOMPARE(e.Effet(), QString());
    QCOMPARE(e.Filtre(), QString());
    QCOMPARE(e.Texte2(), QString());
    QCOMPARE(e.Gauche(), 0);
    QCOMPARE(e.Haut(), 0);
    QCOMPARE(e.Largeur(), 0);
    QCOMPARE(e.Hauteur(), 0);
    QCOMPARE(e.NomAction(), QString("T283"));
    QCOMPARE(e.Parametre1(), QString("7"));
    QCOMPARE(e.Parametre2(), QString("3"));
    QCOMPARE(e.TransitionInverse(), QString("oui"));
    QCOMPARE(e.ApresClic(), QString("non"));
    QCOMPARE(e.DisparitionAuto(), QString());
    QCOMPARE(e.InsereFond(), QString());
    QCOMPARE(e.Pause(), 1.0);
    QCOMPARE(e.Vitesse(), 1);
    QCOMPARE(e.Valeur1(), 200);
    QCOMPARE(e.Valeur2(), 800);
    QCOMPARE(e.Texte1(), QString("T382"));
    QCOMPARE(e.ParamEffet(), 1);
    // The other records are untouched.
    QCOMPARE(act[0].Nom(), QString("\\img\\a.bmp"));
    QCOMPARE(act[2].Nom(), QString("bonjour"));
  }

  void anEditedSoundLoadsAndIsRewrittenInPlace() {
    ScriptedUi ui;
    Banc b;
    TEnregElement son = elementRecord(1, 2, medias_.sansLecteur("tone.wav"));
    // What a sound never keeps: a rectangle, a click, an effect.
    son.setGauche(5);
    son.setHaut(6);
    son.setLargeur(7);
    son.setHauteur(8);
    son.setApresClic(kOui);
    son.setEffet("T221");
    son.setNomAction("T280");
    son.setTransitionInverse(kOui);
    son.setPause(0.5);
    son.setVitesse(1);
    son.setParamEffet(0);
    son.setTexte1("t381");
    son.setValeur1(100);
    son.setValeur2(600);
    b.page(page(son), 2, 1);
    QVERIFY(b.etat.ModeModif);
    TFormSon f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("T431"));
    QCOMPARE(f.Edit1->text(), medias_.sansLecteur("tone.wav"));
    QVERIFY(f.RadioButton1->isChecked() && f.RadioButton6->isChecked());
    QVERIFY(extraitMontre(f));
    QCOMPARE(f.SpinEdit1->value(), 100);
    QCOMPARE(f.SpinEdit2->value(), 600);
    QCOMPARE(f.SpinEdit1->maximum(), f.longueur());
    QVERIFY(f.CheckBox3->isChecked());
    QVERIFY(!f.CheckBox2->isChecked());  // 0.5 is not 1.0
    QVERIFY(f.CheckBox4->isChecked());
    QVERIFY(!f.CheckBox5->isChecked());
    QCOMPARE(f.ComboBox4->currentText(), QString("T381"));  // found ignoring case
    QCOMPARE(f.ComboBox2->currentText(), QString("T280"));

    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 3);
    QCOMPARE(b.etat.IndexAct, 2);
    const TEnregElement& e = act[1];
    QCOMPARE(e.Nom(), medias_.sansLecteur("tone.wav"));
    QCOMPARE(QRect(e.Gauche(), e.Haut(), e.Largeur(), e.Hauteur()), QRect(0, 0, 0, 0));
    QCOMPARE(e.ApresClic(), QString("non"));
    QCOMPARE(e.Effet(), QString());
    // No action: no reverse transition, whatever the box says.
    QCOMPARE(e.TransitionInverse(), QString("non"));
    QCOMPARE(e.Pause(), 0.0);
    QCOMPARE(e.Vitesse(), 1);
    QCOMPARE(e.ParamEffet(), 0);
    QCOMPARE(e.Texte1(), QString("T381"));
    QCOMPARE(e.Valeur1(), 100);
    QCOMPARE(e.Valeur2(), 600);
    QCOMPARE(b.etat.LibelleCellule, QString("tone.wav"));
    // The undo snapshot was taken.
    QVERIFY(b.projet.exists(b.projet.base("def.cop")));
  }

  void stopPreviousSound() {
    ScriptedUi ui;
    Banc b;
    b.page(page(elementRecord(2, 1, "\\img\\b.bmp")), 4, 1);
    TFormSon f(b.contexte);
    f.show();
    medias_.choisit(ui, f, "tone.wav");
    f.SpinEdit1->setValue(300);
    f.RadioButton4->click();
    QVERIFY(extraitCache(f));
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    TEnregElement e = b.act()[3];
    QCOMPARE(e.Nom(), QString("T124"));
    QCOMPARE(e.Valeur1(), 0);
    QCOMPARE(e.Valeur2(), 0);
    QCOMPARE(b.etat.LibelleCellule, QString("T124"));

    // And loaded back as the special element, the excerpt put away.
    b.page(page(e), 4, 1);
    TFormSon g(b.contexte);
    g.show();
    QVERIFY(g.RadioButton4->isChecked());
    QVERIFY(extraitCache(g));
    QCOMPARE(g.Edit1->text(), QString());
    g.OKBtn->click();
    QCOMPARE(g.result(), 6);
    QCOMPARE(int(b.act().size()), 3);
    QCOMPARE(b.act()[1].Nom(), QString("T124"));
  }

  // A file of no known length still gets an excerpt that OK accepts.
  void aLengthOfZeroDoesNotPinTheExcerpt() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 1);
    TFormSon f(b.contexte);
    f.show();
    medias_.choisit(ui, f, "vide.mid");
    QCOMPARE(ui.messages(), QStringList());
    QCOMPARE(f.longueur(), 0);
    QVERIFY(extraitMontre(f));
    QCOMPARE(f.SpinEdit1->maximum(), DialogueMedia::kBorneSansLongueur);
    QCOMPARE(f.SpinEdit2->maximum(), DialogueMedia::kBorneSansLongueur);
    QCOMPARE(f.SpinEdit2->value(), DialogueMedia::kBorneSansLongueur);
    f.SpinEdit1->setValue(1500);
    QCOMPARE(f.SpinEdit1->value(), 1500);
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList());
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act()[0].Valeur1(), 1500);
    QCOMPARE(b.act()[0].Valeur2(), DialogueMedia::kBorneSansLongueur);

    // Opened again from its record: the stored excerpt stays.
    b.page({b.act()[0]}, 1, 1);
    TFormSon g(b.contexte);
    g.show();
    QCOMPARE(g.SpinEdit1->value(), 1500);
    QCOMPARE(g.SpinEdit2->value(), DialogueMedia::kBorneSansLongueur);
  }

  void validationMessagesKeepTheDialogOpen() {
    ScriptedUi ui;
    Banc b;
    b.page(page(elementRecord(2, 1, "\\img\\b.bmp")), 4, 1);
    const auto avant = b.fichiers();
    TFormSon f(b.contexte);
    f.show();
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList{"T87"});
    QCOMPARE(f.result(), 0);
    QVERIFY(f.isVisible());
    QCOMPARE(f.focusWidget(), f.BitBtn1);

    medias_.choisit(ui, f, "tone.wav");
    f.SpinEdit1->setValue(400);
    f.SpinEdit2->setValue(400);
    f.OKBtn->click();
    QCOMPARE(ui.messages(), (QStringList{"T87", "T440"}));
    QCOMPARE(f.result(), 0);
    QCOMPARE(f.focusWidget(), f.SpinEdit2);
    QCOMPARE(b.fichiers(), avant);
  }

  void aSoundThatCannotBeOpenedKeepsTheExcerptAway() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 1);
    TFormSon f(b.contexte);
    f.show();
    medias_.choisit(ui, f, "abime.wav");
    QCOMPARE(ui.messages(), QStringList{" T43 " + medias_.win("abime.wav") + " T45"});
    QCOMPARE(f.Edit1->text(), medias_.sansLecteur("abime.wav"));
    QVERIFY(extraitCache(f));
    QVERIFY(!f.Lecteur.isOpen());

    // A file found on no drive.
    TEnregElement perdu = elementRecord(1, 1, "\\nowhere\\lost.wav");
    perdu.setValeur1(10);
    perdu.setValeur2(20);
    b.page({perdu}, 1, 1);
    ui.shown.clear();
    TFormSon g(b.contexte);
    g.show();
    QCOMPARE(ui.messages(), QStringList{" T43 \\nowhere\\lost.wav T44"});
    QVERIFY(extraitCache(g));
    // Its stored excerpt is kept.
    g.OKBtn->click();
    QCOMPARE(g.result(), 6);
    QCOMPARE(b.act()[0].Valeur1(), 10);
    QCOMPARE(b.act()[0].Valeur2(), 20);
  }

  void cancelLeavesEveryFileAlone() {
    ScriptedUi ui;
    Banc b;
    TEnregElement son = elementRecord(1, 2, medias_.sansLecteur("tone.mp3"));
    son.setValeur2(700);
    b.page(page(son), 2, 1);
    const auto avant = b.fichiers();
    TFormSon f(b.contexte);
    f.show();
    f.CheckBox5->setChecked(true);
    f.SpinEdit1->setValue(50);
    f.RadioButton4->click();
    f.CancelBtn->click();
    QCOMPARE(f.result(), 2);
    QCOMPARE(b.fichiers(), avant);
  }

  // Play, stop, take the position as start and end; rewind; seek while stopped.
  void thePlayersPositionMakesTheExcerpt() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 1);
    TFormSon f(b.contexte);
    f.show();
    medias_.choisit(ui, f, "tone.wav");
    const int longueur = f.longueur();
    f.MediaPlayer1->Lecture->click();
    QCOMPARE(f.Lecteur.mode(), MediaDevice::Mode::Playing);
    QVERIFY(!f.Lecteur.notify());
    QTRY_VERIFY_WITH_TIMEOUT(f.Lecteur.position() >= 200, 5000);
    f.MediaPlayer1->Arret->click();
    const int arret = int(f.Lecteur.position());
    QVERIFY(arret > 0 && arret < longueur);
    QCOMPARE(f.SpinEdit3->value(), arret);
    f.BitBtn2->click();
    QCOMPARE(f.SpinEdit1->value(), arret);

    // Seeking while stopped, never to the very end.
    f.SpinEdit3->setValue(longueur);
    QCOMPARE(f.SpinEdit3->value(), longueur - 1);
    QCOMPARE(int(f.Lecteur.position()), longueur - 1);
    f.BitBtn3->click();
    QCOMPARE(f.SpinEdit2->value(), longueur - 1);

    f.MediaPlayer1->Precedent->click();
    QVERIFY(f.Lecteur.notify());
    QCOMPARE(f.SpinEdit3->value(), 0);
    QCOMPARE(int(f.Lecteur.position()), 0);
    f.OKBtn->click();
    QCOMPARE(b.act()[0].Valeur1(), arret);
    QCOMPARE(b.act()[0].Valeur2(), longueur - 1);
  }

  void recordAndHelp() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 1);
    TFormSon f(b.contexte);
    f.show();
    f.BRetouch->click();
    QCOMPARE(b.outils, QStringList{"2 "});
    f.BoutonAide->click();
    QTest::keyClick(f.ComboBox4, Qt::Key_F1);
    QCOMPARE(b.fenetre.log, (QStringList{"PageAide son.htm sound.htm", "PageAide son.htm sound.htm"}));
    QCOMPARE(f.BoutonAide->objectName(), QString("BitBtn4"));
  }

  void theDialogAsShown() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 1);
    TFormSon f(b.contexte);
    f.show();
    medias_.choisit(ui, f, "tone.wav");
    const QImage image = f.grab().toImage();
    QVERIFY(sansChevauchement(f));
    // Every group and button lies inside the window.
    for (QWidget* w : std::initializer_list<QWidget*>{f.GroupBoxFichier, f.GroupBoxJeu, f.GroupBoxAction, f.CancelBtn})
      QVERIFY(QRect(QPoint(0, 0), f.size()).contains(w->geometry()));
    // The play button is drawn: its pixels are not all the window's colour.
    const QRect lecture(f.MediaPlayer1->Lecture->mapTo(&f, QPoint(0, 0)), f.MediaPlayer1->Lecture->size());
    const QRgb fond = image.pixel(f.width() - 3, f.height() - 3);
    int autres = 0;
    for (int y = lecture.top(); y <= lecture.bottom(); ++y)
      for (int x = lecture.left(); x <= lecture.right(); ++x) autres += image.pixel(x, y) != fond;
    QVERIFY(autres > 20);
  }
};

QTEST_MAIN(TestSon)
#include "test_vson.moc"
