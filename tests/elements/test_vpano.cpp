// The panorama dialog: the picture's natural size stored whatever window is
// set, the wrap, the steps, the disappear kind, a picture that does not load,
// the records read back from both page files, and Cancel.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

#include "common/projet.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/vpano.h"
#include "model/etatediteur.h"
#include "platform/imagecontrol.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

QString rect(const Tvpan& f) {
  return f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text();
}

QString image(Banc& b, const QString& name, QSize size) {
  QDir(b.projet.dir.path()).mkpath("img");
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(QColor(200, 90, 30));
  picture.save(b.projet.dir.path() + "/img/" + name, "BMP");
  return "T:\\img\\" + name;
}

// Everything the dialog writes, so that .ACT and .Jou can be compared as the player reads them.
QStringList champs(const TEnregElement& e) {
  return {QString::number(e.Ligne()), QString::number(e.Colonne()), e.Nom(), texteRectangle(e),
          QString::number(e.Vitesse()), e.Effet(), QString::number(e.ParamEffet()), e.InsereFond(), e.DisparitionAuto(),
          QString::number(e.Valeur1()), QString::number(e.Valeur2()), e.Texte1(), e.Texte2(), e.Parametre2(),
          e.Filtre(), QString::number(e.Pause()), e.NomAction(), e.Parametre1(), e.TransitionInverse(), e.ApresClic()};
}

}  // namespace

class TestPanorama : public QObject {
  Q_OBJECT

 private slots:
  void aNewPanoramaKeepsItsPictureSize_data() {
    QTest::addColumn<bool>("cercle");
    QTest::newRow("360") << true;
    QTest::newRow("no wrap") << false;
  }
  void aNewPanoramaKeepsItsPictureSize() {
    QFETCH(bool, cercle);
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 25);
    const QString chemin = image(b, "pano.bmp", {1600, 480});
    TEnregElement scene;
    b.surScene = [&] { scene = b.jou().at(0); };
    Tvpan f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), QString("Place a panorama"));
    QCOMPARE(f.ComboBox3->count(), 39);
    QCOMPARE(f.ComboBox3->currentText(), T(220));
    QCOMPARE(f.ComboBox4->currentText(), QString("100"));
    QVERIFY(!f.GroupBoxAction->isVisibleTo(&f));
    for (QSpinBox* s : {f.SpinEdit1, f.SpinEdit2}) {
      QCOMPARE(s->value(), 20);
      QCOMPARE(s->minimum(), 1);
      QCOMPARE(s->maximum(), 100);
    }
    ui.fileAnswers.push_back(chemin);
    f.BitBtn1->click();
    QVERIFY2(ui.messages().isEmpty(), qPrintable(ui.messages().join('|')));
    QCOMPARE(rect(f), QString("-480,0,1600,480"));
    QVERIFY(f.Edit4->isEnabled() && f.Edit5->isEnabled());
    QVERIFY(f.Image1->hasPicture());
    const QImage apercu = f.Panel->grab().toImage();
    QCOMPARE(apercu.pixelColor(apercu.width() / 2, apercu.height() / 2), QColor(200, 90, 30));
    // The author sets the window; the picture's extent is stored as it is.
    f.Edit2->setText("0");
    f.Edit4->setText("640");
    f.Cercle->setChecked(cercle);
    f.SpinEdit2->setValue(5);
    f.SpinEdit1->setValue(100);
    f.Button1->setEnabled(true);
    f.Button1->click();
    QCOMPARE(b.scenes, 1);
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.etat.LibelleCellule, QString("pano.bmp"));
    const TEnregElement e = b.act().at(0);
    const QStringList attendu{"25", "2", "\\img\\pano.bmp", "0,0,640,480", "100", T(220), "0", "non", "non", "5", "100",
                              cercle ? "oui" : "non", "1600", "480", T(200), "0", T(280), "", "non", "non"};
    QCOMPARE(champs(e), attendu);
    QCOMPARE(champs(scene), attendu);
  }

  void anEditedPanoramaIsReadBack() {
    ScriptedUi ui;
    Banc b;
    TEnregElement pano = element(25, 2, "\\img\\pano.bmp", QRect(10, 20, 300, 200));
    pano.setValeur1(7);
    pano.setValeur2(9);
    pano.setTexte1(kOui);
    pano.setTexte2("1600");
    pano.setParametre2("480");
    pano.setVitesse(40);
    pano.setDisparitionAuto(kOui);
    b.page({pano, element(25, 4, T(122), QRect(0, 0, 0, 0))}, 2, 25);
    image(b, "pano.bmp", {1600, 480});
    Tvpan f(b.contexte);
    f.show();
    QVERIFY2(ui.messages().isEmpty(), qPrintable(ui.messages().join('|')));
    QCOMPARE(f.windowTitle(), T(438));
    QCOMPARE(rect(f), QString("10,20,300,200"));
    QCOMPARE(f.SpinEdit2->value(), 7);
    QCOMPARE(f.SpinEdit1->value(), 9);
    QVERIFY(f.Cercle->isChecked());
    QCOMPARE(f.ComboBox4->currentText(), QString("40"));
    QVERIFY(f.CheckBox2->isChecked());
    f.Edit3->setText("30");
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act().size(), size_t(2));
    QCOMPARE(texteRectangle(b.act().at(0)), QString("10,30,300,200"));
    QCOMPARE(b.act().at(0).Texte2(), QString("1600"));
    // The next disappear element takes the window.
    QCOMPARE(texteRectangle(b.act().at(1)), QString("10,30,300,200"));
  }

  // The picture is gone: the extent stored with the element stays.
  void anEditedPanoramaWhosePictureIsMissingKeepsItsExtent() {
    ScriptedUi ui;
    Banc b;
    TEnregElement pano = element(25, 2, "\\img\\absent.bmp", QRect(10, 20, 300, 200));
    pano.setTexte2("1600");
    pano.setParametre2("480");
    pano.setValeur1(20);
    pano.setValeur2(20);
    b.page({pano}, 2, 25);
    Tvpan f(b.contexte);
    f.show();
    QCOMPARE(ui.messages().size(), 1);
    ui.clear();
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act().at(0).Texte2(), QString("1600"));
    QCOMPARE(b.act().at(0).Parametre2(), QString("480"));
  }

  // A new picture that does not load is not saved with the size of the one chosen before it.
  void aPictureThatDoesNotLoadCannotBeSaved() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 25);
    const QString bonne = image(b, "bonne.bmp", {800, 600});
    QFile casse(b.projet.dir.path() + "/img/casse.bmp");
    QVERIFY(casse.open(QIODevice::WriteOnly));
    casse.write("BM this is no picture");
    casse.close();
    Tvpan f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(bonne);
    f.BitBtn1->click();
    ui.fileAnswers.push_back(QString("T:\\img\\casse.bmp"));
    f.BitBtn1->click();
    QCOMPARE(ui.messages().size(), 1);
    const QString chargement = ui.messages().first();
    QCOMPARE(f.Edit1->text(), QString("\\img\\casse.bmp"));
    const auto avant = b.fichiers();
    ui.clear();
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList{chargement});
    QCOMPARE(f.result(), 0);
    QCOMPARE(b.fichiers(), avant);
    f.Button1->setEnabled(true);
    ui.clear();
    f.Button1->click();
    QCOMPARE(b.scenes, 0);
    QCOMPARE(ui.messages(), QStringList{chargement});

    // A picture that loads: OK passes with its size.
    ui.fileAnswers.push_back(bonne);
    f.BitBtn1->click();
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act().at(0).Texte2(), QString("800"));
    QCOMPARE(b.act().at(0).Parametre2(), QString("600"));
  }

  void aDisappearPanoramaStoresNoExtent() {
    ScriptedUi ui;
    Banc b;
    TEnregElement pano = element(25, 2, "\\img\\pano.bmp", QRect(10, 20, 300, 200));
    pano.setTexte2("1600");
    pano.setParametre2("480");
    b.page({pano}, 5, 25);
    Tvpan f(b.contexte);
    f.show();
    f.RadioButton4->setChecked(true);
    emit f.RadioButton4->clicked(true);
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(rect(f), QString("10,20,300,200"));
    QVERIFY(!f.Edit2->isEnabled() && !f.Button1->isVisibleTo(&f) && !f.BVisualis->isVisibleTo(&f));
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const TEnregElement e = b.act().at(1);
    QCOMPARE(e.Nom(), T(122));
    QCOMPARE(texteRectangle(e), QString("10,20,300,200"));
    QVERIFY(e.Texte2().isEmpty());
    QVERIFY(e.Parametre2().isEmpty());
    QCOMPARE(e.Filtre(), T(200));
    QCOMPARE(e.NomAction(), T(280));

    Banc vide;
    vide.page({}, 5, 25);
    Tvpan g(vide.contexte);
    g.show();
    ui.clear();
    g.RadioButton4->setChecked(true);
    emit g.RadioButton4->clicked(true);
    QCOMPARE(ui.messages().first(), QString("T446"));
  }

  void okWantsAPicture() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 25);
    Tvpan f(b.contexte);
    f.show();
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList{"T0"});
    QCOMPARE(f.result(), 0);
    QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.BitBtn1));
  }

  void cancelLeavesEveryFileAlone() {
    ScriptedUi ui;
    Banc b;
    TEnregElement pano = element(25, 2, "\\img\\pano.bmp", QRect(10, 20, 300, 200));
    pano.setTexte2("1600");
    pano.setParametre2("480");
    b.page({pano}, 2, 25);
    image(b, "pano.bmp", {1600, 480});
    const QString autre = image(b, "autre.bmp", {900, 300});
    const auto avant = b.fichiers();
    Tvpan f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(autre);
    f.BitBtn1->click();
    f.Cercle->setChecked(false);
    f.CancelBtn->click();
    QCOMPARE(f.result(), 2);
    QCOMPARE(b.fichiers(), avant);
  }

  void theToolsAndHelp() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 25);
    Tvpan f(b.contexte);
    f.show();
    f.BRetouch->click();
    f.BitBtn5->click();
    QCOMPARE(b.outils, (QStringList{"0 ", "1 "}));
    QTest::keyClick(f.Edit2, Qt::Key_F1);
    QCOMPARE(b.fenetre.log, QStringList{"PageAide panorama.htm panorama.htm"});
  }
};

QTEST_MAIN(TestPanorama)
#include "test_vpano.moc"
