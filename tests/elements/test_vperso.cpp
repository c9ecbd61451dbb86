// The character dialog: a strip from the file dialog, an animated GIF and the
// library, its frame count and centring, the sound and play mode, the end
// mode, the disappear kind, and the records read back from both page files.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/vperso.h"
#include "model/etatediteur.h"
#include "platform/imagecontrol.h"
#include "platform/mediadevice.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

// The library's answer handed to the dialog as the picker hands it.
class Perso : public Tformperso {
 public:
  using Tformperso::Tformperso;
  void bibliotheque(const QString& chemin) { choixFichier(chemin); }
};

QString rect(const Tformperso& f) {
  return f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text();
}

QString rect(const TEnregElement& e) { return texteRectangle(e); }

void clique(QRadioButton* r) {
  r->setChecked(true);
  emit r->clicked(true);
}

void choisitMode(QComboBox* c, int index) {
  c->setCurrentIndex(index);
  emit c->activated(index);
}

// The fields the dialog writes, the same in .ACT and in .Jou.
void compareChamps(const TEnregElement& e, const QString& nom, const QString& rectangle, int images, int repetitions,
                   const QString& son, const QString& mode, int fin, int vitesse = 100) {
  QCOMPARE(e.Ligne(), 24);
  QCOMPARE(e.Nom(), nom);
  QCOMPARE(e.Effet(), T(220));
  QCOMPARE(e.Filtre(), T(200));
  QCOMPARE(e.Vitesse(), vitesse);
  QCOMPARE(e.Pause(), 0.0);
  QCOMPARE(rect(e), rectangle);
  QCOMPARE(e.NomAction(), T(280));
  QCOMPARE(e.ApresClic(), kOui);
  QCOMPARE(e.Valeur1(), images);
  QCOMPARE(e.Valeur2(), repetitions);
  QCOMPARE(e.Texte1(), son);
  QCOMPARE(e.Texte2(), mode);
  QCOMPARE(e.ParamEffet(), fin);
}

}  // namespace

class TestCharacter : public QObject {
  Q_OBJECT

 private slots:
  void aNewCharacterHasItsListsAndDefaults() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    Tformperso f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("Create a Character"));
    QCOMPARE(f.ComboBox3->count(), 4);
    QCOMPARE(f.ComboBox3->itemText(3), T(190));
    QCOMPARE(f.ComboBox1->count(), 2);
    QCOMPARE(f.ComboBox1->currentText(), T(195));
    QVERIFY(f.SpinEdit1->isVisibleTo(&f));
    QCOMPARE(f.ComboBox5->currentText(), T(200));
    QCOMPARE(f.ComboBox4->currentText(), QString("100"));
    QVERIFY(f.RadioButton1->isChecked() && f.RadioButton5->isChecked());
    QCOMPARE(rect(f), QString(",,,"));
    QVERIFY(!f.MediaPlayer1->isVisibleTo(&f));
    choisitMode(f.ComboBox1, 0);
    QVERIFY(!f.SpinEdit1->isVisibleTo(&f));
  }

  // 300 x 80 cut into 1, 3 and 7 frames: 7 does not divide the strip and OK refuses.
  void theFrameCountCutsTheStrip_data() {
    QTest::addColumn<int>("images");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<bool>("accepte");
    QTest::newRow("one") << 1 << "170,200,300,80" << true;
    QTest::newRow("three") << 3 << "170,200,100,80" << true;
    QTest::newRow("seven") << 7 << "170,200,42,80" << false;
  }
  void theFrameCountCutsTheStrip() {
    QFETCH(int, images);
    QFETCH(QString, attendu);
    QFETCH(bool, accepte);
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    const QString bande = ecritBande(b, "bande.bmp", {100, 80}, {Qt::red, Qt::green, Qt::blue});
    Tformperso f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(bande);
    f.BitBtn1->click();
    QCOMPARE(f.Edit1->text(), QString("\\img\\bande.bmp"));
    QCOMPARE(f.SpinEdit2->value(), 1);
    QCOMPARE(rect(f), QString("170,200,300,80"));
    QVERIFY(!f.Edit4->isEnabled() && !f.Edit5->isEnabled());
    QVERIFY(f.Image1->hasPicture());
    // The preview shows the whole strip fitted into the panel: its middle frame at the centre.
    const QImage apercu = f.Panel->grab().toImage();
    QCOMPARE(apercu.pixelColor(apercu.width() / 2, apercu.height() / 2), QColor(Qt::green));
    QCOMPARE(apercu.pixelColor(apercu.width() / 2 - 30, apercu.height() / 2), QColor(Qt::red));
    QCOMPARE(apercu.pixelColor(apercu.width() / 2 + 30, apercu.height() / 2), QColor(Qt::blue));
    f.SpinEdit2->setValue(images);
    QCOMPARE(rect(f), attendu);
    choisitMode(f.ComboBox1, 1);
    f.SpinEdit1->setValue(5);
    const auto avant = b.fichiers();
    ui.clear();
    f.OKBtn->click();
    if (!accepte) {
      QCOMPARE(ui.messages(), QStringList{"T85"});
      QCOMPARE(f.result(), 0);
      QCOMPARE(b.fichiers(), avant);
      return;
    }
    QVERIFY2(ui.messages().isEmpty(), qPrintable(ui.messages().join('|')));
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.etat.LibelleCellule, QString("bande.bmp"));
    compareChamps(b.act().at(0), "\\img\\bande.bmp", attendu, images, 5, QString(), T(195), 0);
  }

  // The centring of each route: a file centres the whole strip, then recentres one frame only when off the page.
  void theStripIsCentredByItsRoute_data() {
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("images");
    QTest::addColumn<QString>("choisi");
    QTest::addColumn<QString>("coupe");
    QTest::newRow("on the page") << 600 << 2 << "20,200,600,80" << "20,200,300,80";
    QTest::newRow("wider than the page") << 1000 << 4 << "-180,200,1000,80" << "195,200,250,80";
    QTest::newRow("one pixel over, odd") << 641 << 1 << "0,200,641,80" << "0,200,641,80";
  }
  void theStripIsCentredByItsRoute() {
    QFETCH(int, largeur);
    QFETCH(int, images);
    QFETCH(QString, choisi);
    QFETCH(QString, coupe);
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    const QString bande = ecritBande(b, "large.bmp", {largeur, 80}, {Qt::darkCyan});
    Tformperso f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(bande);
    f.BitBtn1->click();
    QCOMPARE(rect(f), choisi);
    f.SpinEdit2->setValue(images);
    QCOMPARE(rect(f), coupe);
  }

  void anAnimatedGifGivesItsFrames() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    QDir(b.projet.dir.path()).mkpath("img");
    if (!ecritGifAnime(b.projet.dir.path() + "/img/anime.gif", {50, 40}, {Qt::red, Qt::green, Qt::blue, Qt::yellow}))
      QSKIP("no GIF writer here");
    Tformperso f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(QString("T:\\img\\anime.gif"));
    f.BitBtn1->click();
    QCOMPARE(QSize(f.cellules().LargeurImage, f.cellules().HauteurImage), QSize(200, 40));
    QCOMPARE(f.SpinEdit2->value(), 4);
    // Centred as a whole strip (not negative, so not recentred), one frame wide.
    QCOMPARE(rect(f), QString("220,220,50,40"));
    // The preview shows the strip: its four colours from left to right.
    const QImage apercu = f.Image1->rendered();
    const int y = apercu.height() / 2;
    for (int i = 0; i < 4; ++i) {
      const QColor attendu = QList<QColor>{Qt::red, Qt::green, Qt::blue, Qt::yellow}[i];
      const QColor vu = apercu.pixelColor(apercu.width() * (2 * i + 1) / 8, y);
      QVERIFY2(qAbs(vu.red() - attendu.red()) < 8 && qAbs(vu.green() - attendu.green()) < 8 && qAbs(vu.blue() - attendu.blue()) < 8,
               qPrintable(vu.name()));
    }
    ui.clear();
    choisitMode(f.ComboBox1, 1);
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act().at(0).Valeur1(), 4);
  }

  void theLibraryGivesOneFrame() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    ecritBande(b, "lib.bmp", {50, 40}, {Qt::red, Qt::green, Qt::blue, Qt::yellow});
    Perso f(b.contexte);
    f.show();
    f.SpinEdit2->setValue(3);
    f.bibliotheque("T:\\img\\lib.bmp");
    QCOMPARE(f.Edit1->text(), QString("\\img\\lib.bmp"));
    QCOMPARE(f.SpinEdit2->value(), 1);
    QCOMPARE(rect(f), QString("220,220,200,40"));
    f.SpinEdit2->setValue(4);
    QCOMPARE(rect(f), QString("220,220,50,40"));
  }

  void thePlayModeWantsASound() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    const QString bande = ecritBande(b, "s.bmp", {40, 40}, {Qt::red});
    Tformperso f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(bande);
    f.BitBtn1->click();
    choisitMode(f.ComboBox1, 0);
    ui.clear();
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList{"T87"});
    QCOMPARE(f.result(), 0);
    QVERIFY(b.act().empty());

    // A sound chosen: play with it; the sound dialog cancelled takes it away again.
    QDir(b.projet.dir.path()).mkpath("snd");
    QFile wav(b.projet.dir.path() + "/snd/voix.wav");
    QVERIFY(wav.open(QIODevice::WriteOnly));
    wav.write(QByteArray(64, '\0'));
    wav.close();
    choisitMode(f.ComboBox1, 1);
    ui.fileAnswers.push_back(QString("T:\\snd\\voix.wav"));
    f.BitBtn4->click();
    QCOMPARE(ui.fileRequests.last().filter, Tformperso::filtreSons());
    QCOMPARE(ui.fileRequests.last().title, QString("Choix du film vidéo"));
    QCOMPARE(f.Edit9->text(), QString("\\snd\\voix.wav"));
    QVERIFY(f.MediaPlayer1->isVisibleTo(&f));
    QCOMPARE(f.ComboBox1->currentIndex(), 0);
    QVERIFY(!f.SpinEdit1->isVisibleTo(&f));
    ui.fileAnswers.push_back(std::nullopt);
    f.BitBtn4->click();
    QVERIFY(f.Edit9->text().isEmpty());
    QVERIFY(!f.MediaPlayer1->isVisibleTo(&f));
    QVERIFY(!f.son().isOpen());
  }

  void theLastEndModeKeepsTheCharacter() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    const QString bande = ecritBande(b, "s.bmp", {40, 40}, {Qt::red});
    Tformperso f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(bande);
    f.BitBtn1->click();
    f.CheckBox2->setChecked(true);
    f.CheckBox4->setChecked(true);
    choisitMode(f.ComboBox3, 3);
    QVERIFY(!f.CheckBox2->isChecked() && !f.CheckBox2->isEnabled());
    QVERIFY(!f.CheckBox4->isChecked() && !f.CheckBox4->isEnabled());
    f.OKBtn->click();
    const TEnregElement e = b.act().at(0);
    QCOMPARE(e.ParamEffet(), 3);
    QCOMPARE(e.DisparitionAuto(), kNon);
    QCOMPARE(e.InsereFond(), kNon);
    choisitMode(f.ComboBox3, 1);
    QVERIFY(f.CheckBox2->isEnabled() && f.CheckBox4->isEnabled());
  }

  // An edited character: its controls from the record, written back at its own index, and the
  // row's next disappear element given its frame in both page files, through OK and before the stage.
  void anEditedCharacterIsWrittenBackInBothFiles() {
    ScriptedUi ui;
    Banc b;
    TEnregElement perso = element(24, 2, "\\img\\p.bmp", QRect(10, 20, 50, 40));
    perso.setValeur1(4);
    perso.setValeur2(7);
    perso.setTexte2(T(195));
    perso.setParamEffet(2);
    perso.setVitesse(30);
    perso.setInsereFond(kOui);
    TEnregElement disparait = element(24, 5, T(122), QRect(0, 0, 0, 0));
    b.page({perso, disparait}, 2, 24);
    ecritBande(b, "p.bmp", {50, 40}, {Qt::red, Qt::green, Qt::blue, Qt::yellow});
    TEnregElement scene;
    b.surScene = [&] { scene = b.jou().at(0); };
    Tformperso f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), T(434));
    QCOMPARE(rect(f), QString("10,20,50,40"));
    QCOMPARE(f.SpinEdit2->value(), 4);
    QCOMPARE(f.SpinEdit1->value(), 7);
    QCOMPARE(f.ComboBox1->currentText(), T(195));
    QCOMPARE(f.ComboBox3->currentIndex(), 2);
    QCOMPARE(f.ComboBox4->currentText(), QString("30"));
    QVERIFY(f.CheckBox4->isChecked());
    QCOMPARE(f.Edit1->text(), QString("\\img\\p.bmp"));
    QVERIFY(ui.messages().isEmpty());

    f.Edit2->setText("300");
    f.Edit3->setText("200");
    f.Button1->setEnabled(true);
    f.Button1->click();
    QCOMPARE(b.scenes, 1);
    compareChamps(scene, "\\img\\p.bmp", "300,200,50,40", 4, 7, QString(), T(195), 2, 30);
    QCOMPARE(rect(b.jou().at(1)), QString("300,200,50,40"));
    QCOMPARE(rect(b.act().at(1)), QString("0,0,0,0"));  // the stage was left: .ACT untouched

    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act().size(), size_t(2));
    compareChamps(b.act().at(0), "\\img\\p.bmp", "300,200,50,40", 4, 7, QString(), T(195), 2, 30);
    QCOMPARE(rect(b.act().at(1)), QString("300,200,50,40"));
  }

  void theDisappearKindTakesTheEarlierFrame() {
    ScriptedUi ui;
    Banc b;
    b.page({element(24, 2, "\\img\\p.bmp", QRect(10, 20, 50, 40))}, 4, 24);
    Tformperso f(b.contexte);
    f.show();
    ui.clear();
    clique(f.RadioButton4);
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(rect(f), QString("10,20,50,40"));
    QVERIFY(!f.Edit2->isEnabled() && !f.Edit4->isEnabled());
    QVERIFY(!f.Button1->isVisibleTo(&f) && !f.BVisualis->isVisibleTo(&f));
    choisitMode(f.ComboBox1, 1);
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const TEnregElement e = b.act().at(1);
    QCOMPARE(e.Nom(), T(122));
    QCOMPARE(rect(e), QString("10,20,50,40"));
    QCOMPARE(b.etat.LibelleCellule, T(122));

    // A row with nothing before the column.
    Banc vide;
    vide.page({}, 1, 24);
    Tformperso g(vide.contexte);
    g.show();
    ui.clear();
    clique(g.RadioButton4);
    QCOMPARE(ui.messages().first(), QString("T445"));
  }

  void cancelLeavesEveryFileAlone() {
    ScriptedUi ui;
    Banc b;
    TEnregElement perso = element(24, 2, "\\img\\p.bmp", QRect(10, 20, 50, 40));
    perso.setValeur1(1);
    perso.setTexte2(T(195));
    b.page({perso}, 2, 24);
    ecritBande(b, "p.bmp", {50, 40}, {Qt::red});
    const QString autre = ecritBande(b, "q.bmp", {30, 30}, {Qt::red, Qt::blue});
    const auto avant = b.fichiers();
    Tformperso f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(autre);
    f.BitBtn1->click();
    f.SpinEdit2->setValue(2);
    choisitMode(f.ComboBox3, 3);
    f.CancelBtn->click();
    QCOMPARE(f.result(), 2);
    QCOMPARE(b.fichiers(), avant);
  }

  void theToolsAndHelp() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    Tformperso f(b.contexte);
    f.show();
    f.Edit1->setText("\\img\\p.bmp");
    f.BRetouch->click();
    f.BitBtn3->click();
    f.BitBtn5->click();
    QCOMPARE(b.outils, (QStringList{"0 \\img\\p.bmp", "2 ", "1 "}));
    f.BoutonAide->click();
    QTest::keyClick(f.Edit2, Qt::Key_F1);
    QCOMPARE(b.fenetre.log, (QStringList{"PageAide personnage.htm characters.htm", "PageAide personnage.htm characters.htm"}));
  }
};

QTEST_MAIN(TestCharacter)
#include "test_vperso.moc"
