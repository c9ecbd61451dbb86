// Records of every kind holding the numbers a damaged file may hold, opened
// in their dialogs, placed on the real stage and validated: the dialog shows
// and writes the rectangle within the limits every reader keeps, the stage
// comes to rest with its tool window, a picture too large to be given memory
// says so as a picture that cannot be opened, and the editor's memory stays
// bounded throughout.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <limits>

#include "common/oversized.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/dialogueelement.h"
#include "elements/scene.h"
#include "elements/vmot.h"
#include "model/etatediteur.h"
#include "platform/bitmapbudget.h"
#include "support_elements.h"
#include "test_scene_dialogue.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;
using namespace scenedialogue;

namespace {

constexpr qint32 kMost = std::numeric_limits<qint32>::max();
constexpr qint32 kLeast = std::numeric_limits<qint32>::min();
constexpr qint64 kPeakLimitMb = 300;
// Under AddressSanitizer its shadow memory and quarantine count in the resident
// size: the figure is printed, not held to the limit.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSousAsan = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSousAsan = true;
#else
constexpr bool kSousAsan = false;
#endif
#else
constexpr bool kSousAsan = false;
#endif

// A live record of the row over the numbers given, on the page's media.
TEnregElement extreme(int ligne, qint32 gauche, qint32 haut, qint32 largeur, qint32 hauteur, const QString& nom) {
  TEnregElement e = element(ligne, 2, nom, QRect());
  e.setGauche(gauche);
  e.setHaut(haut);
  e.setLargeur(largeur);
  e.setHauteur(hauteur);
  // The strip of the page's media is four frames of 50 x 40.
  if (ligne >= gePersonnage && ligne <= 29) e.setValeur1(4);
  if (ligne >= geTexte && ligne <= 49) {
    e.setFiltre(T(145) + ",0,2,2");
    e.setTexte1("\"Liberation Sans\"," + T(130) + ",14");
  }
  if (ligne == geVideo) e.setValeur2(1000);
  if (ligne == gePanorama) {
    e.setTexte2(QString::number(kMost));
    e.setParametre2(QString::number(kMost));
  }
  if (ligne >= geAnimation && ligne <= 29) {
    e.setTexte1(QString::number(kMost));
    e.setTexte2(QString::number(kLeast));
  }
  return e;
}

QString rectangleDes(const DialogueElement& f) {
  return f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text();
}


}  // namespace

class TestEnregistrementsExtremes : public QObject {
  Q_OBJECT

 private slots:
  void dialogueEtScene_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<qint32>("gauche");
    QTest::addColumn<qint32>("haut");
    QTest::addColumn<qint32>("largeur");
    QTest::addColumn<qint32>("hauteur");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<bool>("trop");
    const QString M = QString::number(kMaxCoordinate), m = QString::number(-kMaxCoordinate);
    // The picture row's height and width at the int limit: the stage once sized a control, and
    // a picture of it, from them.
    QTest::newRow("picture tall") << 4 << 100 << 100 << 200 << kMost << "100,100,200," + M << true;
    QTest::newRow("picture wide") << 4 << 100 << 100 << kMost << 200 << "100,100," + M + ",200" << true;
    // The largest picture the budget takes: drawn, painted stretched without a copy of its size.
    QTest::newRow("picture at the budget") << 4 << 0 << 0 << 8000 << 8000 << "0,0,8000,8000" << false;
    // The background takes the page whatever its record holds.
    QTest::newRow("background most") << 3 << kMost << kMost << kMost << kMost << "0,0,640,480" << false;
    // A corner and a width at the minimum: the row's rectangle summed them in an int.
    QTest::newRow("picture least") << 4 << kLeast << 0 << kLeast << 50 << m + ",0," + m + ",50" << false;
    // The text dialog measures its text for the size.
    QTest::newRow("text left and width most") << 30 << kMost << 10 << kMost << 40 << M + ",10," << false;
    QTest::newRow("zone least") << 50 << kLeast << kLeast << 100 << 30 << m + ',' + m + ",100,30" << false;
    QTest::newRow("character tall") << 24 << 10 << 10 << 50 << kMost << "10,10,50," + M << true;
    QTest::newRow("panorama most") << 25 << kMost << kMost << kMost << kMost << M + ',' + M + ',' + M + ',' + M << true;
    QTest::newRow("animation most") << 26 << kMost << kMost << 50 << kMost << M + ',' + M + ",50," + M << true;
    QTest::newRow("keyword list most") << 60 << kMost << kMost << kMost << kMost << M + ',' + M + ',' + M + ',' << false;
    QTest::newRow("long text least") << 61 << kLeast << kLeast << kLeast << kLeast << m + ',' + m + ',' + m + ',' + m << false;
    QTest::newRow("video most") << 2 << kMost << kMost << kMost << kMost << M + ',' + M + ',' + M + ',' + M << false;
  }

  void dialogueEtScene() {
    QFETCH(int, ligne);
    QFETCH(qint32, gauche);
    QFETCH(qint32, haut);
    QFETCH(qint32, largeur);
    QFETCH(qint32, hauteur);
    QFETCH(QString, attendu);
    QFETCH(bool, trop);
    ScriptedUi ui;
    ui.screen = QSize(1280, 1024);
    Banc b;
    const QString bande = ecritBande(b, "a.bmp", {50, 40}, {Qt::red, Qt::green, Qt::blue, Qt::yellow});
    const QString nom = ligne == geVideo ? QStringLiteral("\\img\\absent.avi")
                        : ligne == geTexteLong ? QStringLiteral("\\img\\absent.txt")
                        : (ligne >= geTexte && ligne <= geMotsCles) ? QStringLiteral("Bonjour")
                                                                     : bande.mid(2);
    // An element of another kind before it, as extreme, is drawn under it on the stage.
    const TEnregElement avant = extreme(geZone + 1, kLeast, kMost, kMost, kLeast, QStringLiteral("zone"));
    TEnregElement avantColonne1 = avant;
    avantColonne1.setColonne(1);
    b.page({colourElement(geFond, 1, 0x00FF00, QRect(0, 0, 640, 480)), avantColonne1,
            extreme(ligne, gauche, haut, largeur, hauteur, nom)},
           2, ligne);
    b.contexte.scene = [&b] { OuvreScene(b.etat, b.etat.Passage, b.fenetre); };

    std::unique_ptr<DialogueElement> f = dialogueDeLigne(b.contexte, ligne);
    f->show();
    QVERIFY2(rectangleDes(*f).startsWith(attendu), qPrintable(rectangleDes(*f)));
    bool auRepos = false;
    QString messages;
    surLaScene([&](TForm200& s) {
      s.grab();  // painted, the element and its handles with it
      auRepos = s.Form101 != nullptr && s.Image1->isVisible();
      messages = ui.messages().join('|');
    });
    ui.clear();
    f->Button1->click();
    QVERIFY2(auRepos, qPrintable(ui.messages().join('|')));
    if (trop) {
      const QString message = QStringLiteral("Position 2 ") + T(43) + ' ' + nom + ' ' + T(45);
      QVERIFY2(messages.contains(message), qPrintable(messages));
    }
    // The dialog is still usable: OK writes the element.
    f->OKBtn->click();
    QCOMPARE(f->result(), 6);
    const std::vector<TEnregElement> act = b.act();
    const auto ecrit = std::find_if(act.begin(), act.end(), [&](const TEnregElement& e) {
      return e.estVivant() && e.Ligne() == ligne && e.Colonne() == 2;
    });
    QVERIFY(ecrit != act.end());
    QVERIFY2(texteRectangle(*ecrit).startsWith(attendu), qPrintable(texteRectangle(*ecrit)));
  }

  // A frame width at the limit times a hundred frames: the strip check says the width does not
  // match, computed in 64 bits, and the dialog stays open.
  void largeurDeBandeAuxLimites() {
    ScriptedUi ui;
    Banc b;
    const QString bande = ecritBande(b, "a.bmp", {50, 40}, {Qt::red, Qt::green, Qt::blue, Qt::yellow});
    TEnregElement e = extreme(gePersonnage, 0, 0, kMost, 40, bande.mid(2));
    e.setValeur1(100);
    b.page({e}, 2, gePersonnage);
    std::unique_ptr<DialogueElement> f = dialogueDeLigne(b.contexte, gePersonnage);
    f->show();
    ui.clear();
    f->OKBtn->click();
    QCOMPARE(f->result(), 0);
    QCOMPARE(ui.messages(), QStringList{T(85)});
  }

  // A keyword list of a font of 3072 points on a width of 38,400: its preview
  // in the dialog, which the style paints through a picture of its size, is
  // cut at the dialog's edge, and the width edit keeps the record's.
  void apercuDeListeBorne() {
    ScriptedUi ui;
    Banc b;
    TEnregElement e = extreme(geMotsCles, 10, 10, 38400, 100, T(170));
    e.setTexte1("Liberation Sans");
    e.setTexte2(T(130));
    e.setParamEffet(3072);
    b.page({e}, 2, geMotsCles);
    TFormmot f(b.contexte);
    f.show();
    QCoreApplication::processEvents();  // painted
    QCOMPARE(f.Edit4->text(), QString("38400"));
    const QComboBox* liste = f.ComboBox1;
    QVERIFY(liste->height() > 1000);
    QCOMPARE(liste->width(), f.width());
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act().at(0).Largeur(), 38400);
  }

  // The stage opened on a record as the page file holds it: it comes to rest
  // with its handles and tool window on the rectangle within the limits.
  void sceneSurEnregistrementBrut_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<qint32>("gauche");
    QTest::addColumn<qint32>("largeur");
    QTest::addColumn<int>("attendu");  // left and width on the stage
    QTest::newRow("zone least") << 50 << kLeast << kLeast << -kMaxCoordinate;
    QTest::newRow("picture most") << 4 << kMost << kMost << kMaxCoordinate;
    QTest::newRow("text most") << 30 << kMost << kMost << kMaxCoordinate;
    // Its natural size at the minimum as well: the panorama is centred on it.
    QTest::newRow("panorama least") << 25 << kLeast << kLeast << -kMaxCoordinate;
  }

  void sceneSurEnregistrementBrut() {
    QFETCH(int, ligne);
    QFETCH(qint32, gauche);
    QFETCH(qint32, largeur);
    QFETCH(int, attendu);
    scenetest::Banc b;
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(b.p.dir.filePath("a.bmp"), "BMP"));
    TEnregElement e = extreme(ligne, gauche, gauche, largeur, largeur, ligne == 50 ? QStringLiteral("zone") : QStringLiteral("\\a.bmp"));
    if (ligne == gePanorama) {
      e.setTexte2(QString::number(kLeast));
      e.setParametre2(QString::number(kLeast));
    }
    b.page({colourElement(geFond, 1, 0x00FF00, QRect(0, 0, 640, 480)), e});
    b.ouvre(2);
    QVERIFY(b.scene->Form101);
    QCOMPARE(b.outils()->Edit1->text(), QString::number(attendu));
    QCOMPARE(b.outils()->Edit3->text(), QString::number(attendu));
    QCOMPARE(b.scene->Image1->x(), attendu);
    // The file keeps its bytes until the author places the element.
    QCOMPARE(b.jou(2).Gauche(), gauche);
  }

  // Last: the whole run's peak, every record above opened in its dialog and on the stage.
  void memoireBornee() {
    const qint64 peak = peakMegabytes();
    qInfo("peak resident memory: %lld MB (limit %lld MB)", peak, kPeakLimitMb);
    QVERIFY2(kSousAsan || peak < kPeakLimitMb, qPrintable(QStringLiteral("peak %1 MB").arg(peak)));
  }
};

QTEST_MAIN(TestEnregistrementsExtremes)
#include "test_enregistrements_extremes.moc"
