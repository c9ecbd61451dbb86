// A character, an animation and a panorama made with the editor's element
// dialogs, on pages of a temporary project, then played: each element's
// records as written by its dialog go into a presentation, and the page
// picture is read at chosen ticks.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "common/projet.h"
#include "dialogs/pagefiles.h"
#include "dialogs/transitions.h"
#include "elements/vanim.h"
#include "elements/vpano.h"
#include "elements/vperso.h"
#include "model/etatediteur.h"
#include "platform/drives.h"
#include "platform/numeric.h"
#include "platform/winfs.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::player;
using namespace ostrivane::testing;
namespace elements = ostrivane::elements;

namespace {

// Page 1 of a new project, cell (1, ligne), one element dialog filled by saisie and confirmed:
// the records of the page file.  The player's drives and program folder are put back after.
template <class Dialogue>
std::vector<TEnregElement> auteur(LecteurElements& l, int ligne, const std::function<void(Dialogue&)>& saisie) {
  std::vector<TEnregElement> enregistrements;
  {
    ProjetTemporaire p;
    writeProject(p, {{1, "Page 1", {}}});
    EtatEditeur& etat = p.etat;
    etat.FichierAct.open(p.base("1.ACT"));
    etat.PageCourante = 1;
    etat.ColonneCourante = 1;
    etat.LigneCourante = ligne;
    etat.ModeModif = false;
    etat.LargeurPage = 640;
    etat.HauteurPage = 480;
    ostrivane::dialogs::CalculEtatLignes(etat);
    FenetreEnregistreuse fenetre(etat);
    ostrivane::dialogs::ImagesTransitions transitions;
    elements::Contexte contexte{etat, fenetre, transitions, {}, {}, {}};
    Dialogue d(contexte);
    d.show();
    saisie(d);
    d.OKBtn->click();
    if (d.result() == 6) enregistrements = etat.FichierAct.readAll();
  }
  setDriveTable(DriveTable::fromSetting("C=/"));
  setProgramFolder(winfs::fromHost(l.banc.prog));
  l.ui.clear();
  return enregistrements;
}

// The file dialog's answer for a file of the media folder.
void repond(LecteurElements& l, const QString& drivelessName) { l.ui.fileAnswers.push_back("C:" + drivelessName); }

}  // namespace

class TestAuteur : public QObject {
  Q_OBJECT
 private slots:
  void aCharacterCyclesItsFrames() {
    LecteurElements l;
    const QList<quint32> couleurs{0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00};
    QImage strip(160, 30, QImage::Format_RGB32);
    for (int i = 0; i < 4; ++i)
      for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) strip.setPixel(i * 40 + x, y, couleurs[i] | 0xFF000000u);
    const QString nom = l.image("perso.bmp", strip);
    const auto elements = auteur<elements::Tformperso>(l, gePersonnage, [&](elements::Tformperso& f) {
      repond(l, nom);
      f.BitBtn1->click();
      f.SpinEdit2->setValue(4);
      f.ComboBox1->setCurrentIndex(1);
      emit f.ComboBox1->activated(1);
      f.SpinEdit1->setValue(2);
      f.ComboBox3->setCurrentIndex(2);  // ends on its last frame
      emit f.ComboBox3->activated(2);
    });
    QCOMPARE(elements.size(), size_t(1));
    QCOMPARE(QRect(elements[0].Gauche(), elements[0].Haut(), elements[0].Largeur(), elements[0].Hauteur()), QRect(240, 225, 40, 30));

    l.ouvre({{1, elements}});
    l.start();
    QList<quint32> vu;
    while (!l.etat.PageFinie && vu.size() < 100) {
      QVERIFY(l.boucle.step());
      vu << l.at(260, 240);
    }
    QCOMPARE(vu, (couleurs + couleurs + QList<quint32>{0xFFFF00}));
    QCOMPARE(l.at(239, 240), 0x000000u);
    QCOMPARE(l.at(280, 240), 0x000000u);
  }

  void anAnimationMovesToItsArrival() {
    LecteurElements l;
    QImage strip(40, 20, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 0));
    for (int y = 0; y < 20; ++y)
      for (int x = 20; x < 40; ++x) strip.setPixel(x, y, qRgb(0, 255, 0));
    const QString nom = l.image("anim.bmp", strip);
    const auto elements = auteur<elements::TFormanim>(l, geAnimation, [&](elements::TFormanim& f) {
      repond(l, nom);
      f.BitBtn1->click();
      f.SpinEdit2->setValue(2);
      f.Edit2->setText("10");
      f.Edit3->setText("20");
      f.Edit7->setText("301");
      f.Edit8->setText("124");
      f.SpinEdit1->setValue(7);
    });
    QCOMPARE(elements.size(), size_t(1));
    TEnregElement anim = elements[0];
    anim.setColonne(2);
    TEnregElement fond = element(geFond, 1, T(120), QRect(0, 0, 640, 480));
    fond.setValeur1(qint32(win(0x0000FF)));

    l.ouvre({{1, {fond, anim}}});
    l.start();
    QVERIFY(l.boucle.step());  // the background's end of display starts the animation
    const auto position = [](int k) {
      return QPoint(10 + roundHalfEven(k * (301.0 - 10) / 7), 20 + roundHalfEven(k * (124.0 - 20) / 7));
    };
    for (int k = 0; k <= 7; ++k) {
      QVERIFY(l.boucle.step());
      const QPoint at = position(k);
      const quint32 image = k % 2 == 0 ? 0xFF0000u : 0x00FF00u;
      QCOMPARE(l.at(at.x(), at.y()), image);
      QCOMPARE(l.at(at.x() + 19, at.y() + 19), image);
      QCOMPARE(l.at(at.x() + 20, at.y() + 10), 0x0000FFu);
    }
    QVERIFY(l.boucle.step());
    QCOMPARE(l.at(301, 124), 0xFF0000u);
    QCOMPARE(l.at(300, 124), 0x0000FFu);
  }

  void aPanoramaPansAndWraps() {
    LecteurElements l;
    const QString nom = l.image("pano.bmp", panoramaDegrade());
    const auto elements = auteur<elements::Tvpan>(l, gePanorama, [&](elements::Tvpan& f) {
      repond(l, nom);
      f.BitBtn1->click();
      QCOMPARE(f.Edit2->text(), QString("-480"));
      f.Edit2->setText("0");
      f.Edit4->setText("640");
      f.SpinEdit2->setValue(50);  // 320 pixels a click
      f.SpinEdit1->setValue(25);
      f.Cercle->setChecked(true);
    });
    QCOMPARE(elements.size(), size_t(1));
    QCOMPARE(elements[0].Texte2(), QString("1600"));

    l.ouvre({{1, elements}});
    l.start();
    l.finit();
    const auto colonne = [&](int x) { return int((l.at(x, 200) >> 16) & 0xFF) * 8; };
    QCOMPARE(colonne(0), 480);  // its middle window
    QTest::mousePress(l.form->Im1, Qt::LeftButton, {}, QPoint(640, 240));  // right edge
    l.boucle.drain();
    QCOMPARE(colonne(0), 800);
    QTest::mousePress(l.form->Im1, Qt::LeftButton, {}, QPoint(640, 240));
    QTest::mousePress(l.form->Im1, Qt::LeftButton, {}, QPoint(640, 240));
    l.boucle.drain();
    QCOMPARE(colonne(0), 1440);
    QCOMPARE(colonne(159), 1592);
    QCOMPARE(colonne(160), 0);  // round to the picture's start
  }
};

QTEST_MAIN(TestAuteur)
#include "test_auteur.moc"
