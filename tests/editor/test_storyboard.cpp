// The storyboard of a page written by the test: one item per element in play
// order, a placeholder per gap, the thumbnails' pixels where a kind draws a
// known colour, the captions, the selection back to the grid, and the files
// left exactly as they were.
#include <QtTest>

#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QThread>

#include "editor/storyboard.h"
#include "model/etatediteur.h"
#include "support_fenetre.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

namespace {

constexpr quint32 kRouge = 0x0000FF;  // Windows colours: red in the low byte

TEnregElement el(int ligne, int colonne, const QString& nom, QRect r) { return element(ligne, colonne, nom, r); }

// Within a few levels of the colour (the thumbnails are scaled smoothly).
bool proche(QRgb pixel, QColor attendu) {
  return std::abs(qRed(pixel) - attendu.red()) < 12 && std::abs(qGreen(pixel) - attendu.green()) < 12 &&
         std::abs(qBlue(pixel) - attendu.blue()) < 12;
}

}  // namespace

class TestStoryboard : public QObject {
  Q_OBJECT

  std::unique_ptr<BancFenetre> banc_;
  TSommaire* w_ = nullptr;

  QImage vignette(int i) { return Storyboard::of(*w_).ImageList1.image(i); }
  void verifiePixel(int item, QPoint at, QColor attendu) {
    const QRgb p = vignette(item).pixel(at);
    QVERIFY2(proche(p, attendu), qPrintable(QStringLiteral("item %1 at (%2, %3): %4 instead of %5")
                                                .arg(item).arg(at.x()).arg(at.y())
                                                .arg(QColor(p).name(), attendu.name())));
  }

 private slots:
  void init() {
    banc_ = std::make_unique<BancFenetre>();
    BancFenetre& b = *banc_;
    b.image("pics/blue.bmp", {32, 24}, {Qt::blue});
    b.image("pics/perso.bmp", {64, 48}, {Qt::green, Qt::yellow});
    b.image("pics/anim.bmp", {64, 48}, {Qt::cyan, Qt::magenta});
    b.image("pics/anim2.bmp", {64, 48}, {Qt::magenta, Qt::cyan});
    b.image("pics/pano.bmp", {200, 100}, {QColor(0, 100, 0)});
    b.texte("txt/long.txt", "Some long text\r\n");

    TEnregElement fond = colourElement(3, 1, kRouge, QRect(0, 0, 640, 480));
    TEnregElement photo = el(4, 1, "\\pics\\blue.bmp", QRect(0, 0, 320, 240));
    photo.setNomAction(T(281));
    photo.setParametre1("2");
    TEnregElement texte = el(30, 2, "Hello", QRect(400, 300, 200, 100));
    texte.setTexte1("\"DejaVu Sans\",T130,20");
    texte.setFiltre("T145,0,0,0");
    texte.setValeur1(0);
    texte.setValeur2(0);
    texte.setDisparitionAuto(kOui);
    TEnregElement perso = el(24, 2, "\\pics\\perso.bmp", QRect(320, 0, 64, 48));
    perso.setValeur1(2);
    TEnregElement anim = el(26, 5, "\\pics\\anim.bmp", QRect(0, 300, 64, 48));
    anim.setValeur1(2);
    anim.setTexte1("500");
    anim.setTexte2("400");
    TEnregElement pano = el(25, 6, "\\pics\\pano.bmp", QRect(100, 380, 100, 50));
    pano.setTexte2("200");
    pano.setParametre2("100");
    TEnregElement mots1 = el(60, 7, "Mots", QRect(10, 10, 120, 24));
    TEnregElement mots2 = el(60, 8, "Mots", QRect(10, 40, 120, 24));
    for (TEnregElement* m : {&mots1, &mots2}) {
      m->setTexte1("DejaVu Sans");
      m->setParamEffet(10);
      m->setTexte2("T130");
      m->setValeur1(0);
      m->setValeur2(0x00FFFF);  // yellow
    }
    TEnregElement video = el(2, 9, "\\vid\\v.avi", QRect(300, 300, 100, 80));
    TEnregElement longTexte = el(61, 9, "\\txt\\long.txt", QRect(400, 10, 200, 100));
    longTexte.setTexte1("DejaVu Sans");
    longTexte.setParamEffet(10);
    longTexte.setTexte2("T130");
    longTexte.setValeur2(0xC0C0C0);
    TEnregElement efface = el(4, 10, T(122), QRect(0, 0, 320, 240));
    // Malformed numbers: an arrival point and an action page that are no numbers.
    TEnregElement mal = el(27, 10, "\\pics\\anim2.bmp", QRect(0, 300, 64, 48));
    mal.setValeur1(2);
    mal.setTexte1("x");
    mal.setTexte2("y");
    mal.setNomAction(T(281));
    mal.setParametre1("x1");

    w_ = &b.ouvre({{1,
                    {el(1, 1, "\\snd\\s.wav", QRect()), fond, photo, perso, texte, anim, pano, el(50, 6, "Zone 1", QRect(5, 5, 20, 20)),
                     mots1, mots2, video, longTexte, efface, mal}},
                   {2, {}},
                   {3, {el(50, 1, "Zone 9", QRect(5, 5, 20, 20)), el(4, 3, "\\pics\\blue.bmp", QRect(0, 0, 320, 240))}}});
    w_->show();
    QCOMPARE(b.etat.PageCourante, 1);
    QCOMPARE(b.etat.LargeurPage, 640);
  }
  void cleanup() {
    w_ = nullptr;
    banc_.reset();
  }

  void thumbnailsCaptionsAndOrder() {
    BancFenetre& b = *banc_;
    const auto avant = b.sommesBase();
    QVERIFY(avant.contains("1.Jou") || avant.contains("1.JOU"));
    Storyboard& s = Storyboard::of(*w_);
    s.ConstruitStoryboardEntier();
    QCOMPARE(b.sommesBase(), avant);  // nothing written, nothing added
    QVERIFY(w_->storyboardShown());
    QVERIFY2(b.ui.messages().isEmpty(), qPrintable(b.ui.messages().join('|')));
    QCOMPARE(b.ui.busyDepth, 0);

    QListWidget* vue = w_->vueStoryboard();
    const QStringList legendes{"T161: \\snd\\s.wav ",
                               "T163: T120 ",
                               "T163: \\pics\\blue.bmp T417 T281 2 Page 2",
                               "T164: \\pics\\perso.bmp ",
                               "T167: Hello ",
                               "T160",
                               "T166: \\pics\\anim.bmp ",
                               "T165: \\pics\\pano.bmp ",
                               "Zone 1 ",
                               "Mots ",
                               "Mots ",
                               "T162: \\vid\\v.avi ",
                               "T169: \\txt\\long.txt",
                               "T163: T122 ",
                               "T166: \\pics\\anim2.bmp T417 T281 x1 "};
    QStringList vues;
    for (int i = 0; i < vue->count(); ++i) vues << vue->item(i)->text();
    QCOMPARE(vues, legendes);
    QCOMPARE(s.ListBoxView, QStringList({"1", "2", "3", "4", "5", "3", "6", "7", "8", "9", "10", "11", "12", "13", "14"}));
    QCOMPARE(s.ImageList1.count(), 15);
    QCOMPARE(QSize(s.ImageList1.width(), s.ImageList1.height()), QSize(100, 75));
    QCOMPARE(vue->iconSize(), QSize(100, 75));

    const QColor rouge(255, 0, 0);
    verifiePixel(0, {50, 37}, Qt::black);  // the sound comes first: nothing drawn yet
    verifiePixel(1, {50, 37}, rouge);
    verifiePixel(2, {25, 18}, Qt::blue);
    verifiePixel(2, {75, 55}, rouge);
    verifiePixel(3, {55, 3}, Qt::green);  // the character's first frame, at its size
    verifiePixel(3, {65, 3}, rouge);
    verifiePixel(3, {55, 12}, rouge);
    QVERIFY(vignette(3) != vignette(4));  // the text
    verifiePixel(5, {2, 2}, Qt::white);   // the placeholder of column 3
    verifiePixel(6, {83, 66}, Qt::cyan);  // the animation at its arrival point
    verifiePixel(6, {4, 50}, rouge);      // ... not where it starts
    // The text disappeared at the gap: its area shows the background again.
    for (QPoint p : {QPoint(64, 49), QPoint(70, 52), QPoint(92, 60)}) verifiePixel(6, p, rouge);
    verifiePixel(7, {23, 63}, QColor(0, 100, 0));  // the panorama's centre
    QVERIFY(!proche(vignette(9).pixel(9, 3), rouge));
    verifiePixel(10, {9, 3}, rouge);  // the second keyword list replaced the first
    QVERIFY(!proche(vignette(10).pixel(9, 8), rouge));
    verifiePixel(11, {48, 48}, Qt::white);  // the video's stand-in
    QVERIFY(!proche(vignette(12).pixel(90, 14), rouge));  // the long text
    verifiePixel(13, {25, 18}, rouge);  // the picture's row erased
    verifiePixel(14, {4, 3}, Qt::magenta);  // a malformed arrival point counts 0

    // The row tables describe the storyboard's last state.
    QCOMPARE(b.etat.LigneIndexJou[EtatEditeur::rowIndex(26)], 6);
    QCOMPARE(b.etat.LigneGauche[EtatEditeur::rowIndex(26)], 500);
    QCOMPARE(b.etat.LigneDisparait[EtatEditeur::rowIndex(30)], 0);
  }

  // The storyboard greys the Edit menu out: its title still shows on the silver bar.
  void greyedEditMenuStillShows() {
    Storyboard& s = Storyboard::of(*w_);
    s.ConstruitStoryboard();
    QVERIFY(!w_->menuEdition()->menuAction()->isEnabled());
    QMenuBar* bar = w_->menuBar();
    const QImage img = bar->grab().toImage();
    const QRect titre = bar->actionGeometry(w_->menuEdition()->menuAction());
    QVERIFY(!titre.isEmpty());
    const QColor fond = img.pixelColor(titre.topLeft() + QPoint(1, 1));
    int ecrits = 0;
    for (int y = titre.top(); y <= titre.bottom(); ++y)
      for (int x = titre.left(); x <= titre.right(); ++x) {
        const QColor c = img.pixelColor(x, y);
        ecrits += qAbs(c.red() - fond.red()) + qAbs(c.green() - fond.green()) + qAbs(c.blue() - fond.blue()) > 90;
      }
    QVERIFY2(ecrits > 10, qPrintable(QStringLiteral("%1 pixels of the title stand out").arg(ecrits)));
  }

  void selectionAndDoubleClick() {
    BancFenetre& b = *banc_;
    Storyboard& s = Storyboard::of(*w_);
    s.ConstruitStoryboardEntier();
    QListWidget* vue = w_->vueStoryboard();
    vue->setCurrentRow(6);
    s.ListView1Click();
    QCOMPARE(b.etat.LigneCourante, 26);
    QCOMPARE(b.etat.ColonneCourante, 5);
    QCOMPARE(w_->grille()->currentRow(), 25);
    QCOMPARE(w_->grille()->currentColumn(), 4);

    vue->setCurrentRow(5);  // the placeholder: row 1 of its empty column
    b.etat.ModeModif = false;
    QVERIFY(!s.ListView1DblClick());
    QCOMPARE(b.etat.LigneCourante, 1);
    QCOMPARE(b.etat.ColonneCourante, 3);
    QVERIFY(!b.etat.ModeModif);

    vue->setCurrentRow(12);
    QVERIFY(s.ListView1DblClick());
    QCOMPARE(b.etat.LigneCourante, 61);
    QCOMPARE(b.etat.ColonneCourante, 9);
    QVERIFY(b.etat.ModeModif);

    s.MontreGrille();
    QVERIFY(!w_->storyboardShown());
    QCOMPARE(vue->count(), 0);
    QCOMPARE(s.ImageList1.count(), 0);
    QCOMPARE(w_->grille()->currentRow(), 60);
  }

  // A double click of the mouse on an item, as the window system sends it,
  // opens the dialog of the item's row in edit mode; on a placeholder it only
  // selects the empty column's cell.
  void aMouseDoubleClickOpensTheElementsDialog() {
    BancFenetre& b = *banc_;
    Storyboard::of(*w_).ConstruitStoryboardEntier();
    QStringList ouverts;
    OuvreurDialogues& o = w_->Ouvreurs;
    for (auto [slot, nom] : {std::pair{&o.OuvreDialogueSon, "Son"}, {&o.OuvreDialogueImage, "Image"},
                             {&o.OuvreDialogueTexte, "Texte"}, {&o.OuvreDialogueLgT, "LgT"},
                             {&o.OuvreDialogueAnim, "Anim"}})
      *slot = [&ouverts, &b, nom = QString(nom)] {
        ouverts << nom + (b.etat.ModeModif ? " edit" : " new");
        return 2;
      };
    QListWidget* vue = w_->vueStoryboard();
    const auto doubleClic = [&](int item) {
      vue->scrollToItem(vue->item(item));
      // As the window system sends it: a click, then the second press that makes it double.
      const QPoint at = vue->visualItemRect(vue->item(item)).center();
      QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(vue->viewport(), Qt::LeftButton, {}, at);
    };
    const struct {
      int item;
      int ligne, colonne;
      QString ouvert;
    } cas[] = {{4, 30, 2, "Texte edit"}, {12, 61, 9, "LgT edit"}, {5, 1, 3, ""}};
    for (const auto& c : cas) {
      ouverts.clear();
      b.etat.ModeModif = false;
      doubleClic(c.item);
      QCOMPARE(b.etat.LigneCourante, c.ligne);
      QCOMPARE(b.etat.ColonneCourante, c.colonne);
      QCOMPARE(ouverts.join('|'), c.ouvert);
    }
  }

  // The window answers between thumbnails: a return to the grid, or a new
  // build (the page changed), meanwhile ends the build under way untouched.
  void theWindowAnswersDuringTheBuild_data() {
    QTest::addColumn<int>("quoi");
    QTest::newRow("back to the grid") << 0;
    QTest::newRow("the list hidden by another command") << 1;
    QTest::newRow("built again") << 2;
  }
  void theWindowAnswersDuringTheBuild() {
    QFETCH(int, quoi);
    const bool grille = quoi != 2;
    BancFenetre& b = *banc_;
    Storyboard& s = Storyboard::of(*w_);
    int vues = 0;
    bool fait = false;
    QObject::connect(w_->vueStoryboard()->model(), &QAbstractItemModel::rowsInserted, w_, [&] {
      if (++vues != 3 || fait) return;
      fait = true;
      QTimer::singleShot(0, w_, [&] {
        if (quoi == 0) s.MontreGrille();
        else if (quoi == 1) w_->vueStoryboard()->hide();
        else s.ConstruitStoryboard();
      });
    });
    s.ConstruitStoryboard();
    QTRY_VERIFY(fait);
    QCOMPARE(w_->storyboardShown(), !grille);
    // Nothing more was added once the build was left; the new build follows it.
    QTRY_COMPARE(w_->vueStoryboard()->count(), quoi == 0 ? 0 : quoi == 1 ? 3 : 15);
    QTRY_COMPARE(b.ui.busyDepth, 0);
    // The first build stopped at its next step; a build asked again ran after it, whole.
    QCOMPARE(vues, grille ? 3 : 3 + 15);
    QCOMPARE(w_->vueStoryboard()->count(), quoi == 0 ? 0 : quoi == 1 ? 3 : 15);
    QCOMPARE(s.ListBoxView.size(), quoi == 0 ? 0 : quoi == 1 ? 3 : 15);
    QVERIFY(b.ui.messages().isEmpty());
  }

  // Each thumbnail is a step run from the event loop: a call queued before the
  // build, and one queued after each thumbnail, run before the next thumbnail
  // and outside the call that began the build; no step runs in an event loop
  // of its own.
  void theBuildStepsFromTheEventLoop() {
    BancFenetre& b = *banc_;
    Storyboard& s = Storyboard::of(*w_);
    QListWidget* vue = w_->vueStoryboard();
    QEventLoop boucle;
    bool fini = false, dansLAppel = false;
    QList<int> vus;      // the items there when each queued call ran
    int imbriques = 0;   // queued calls run inside the call that began the build
    QList<int> niveaux;  // the event-loop level of each step
    const auto sonde = [&] {
      QMetaObject::invokeMethod(
          w_, [&] {
            imbriques += dansLAppel;
            vus << vue->count();
          },
          Qt::QueuedConnection);
    };
    QObject::connect(vue->model(), &QAbstractItemModel::rowsInserted, w_, [&] {
      niveaux << QThread::currentThread()->loopLevel();
      sonde();
    });
    QObject::connect(&s, &Storyboard::storyboardConstruit, &boucle, [&] {
      fini = true;
      boucle.quit();
    });
    sonde();
    dansLAppel = true;
    s.ConstruitStoryboard();
    dansLAppel = false;
    QCOMPARE(vue->count(), 0);  // the call only began the build
    QTimer::singleShot(10000, &boucle, &QEventLoop::quit);
    boucle.exec();
    QVERIFY(fini);
    QCOMPARE(imbriques, 0);
    QList<int> attendus;
    for (int i = 0; i <= 15; ++i) attendus << i;
    QCOMPARE(vus, attendus);
    QCOMPARE(niveaux, QList<int>(15, 1));
    // The build's end: the list has the focus on its first item; the clipboard commands stay off.
    QCOMPARE(vue->count(), 15);
    QCOMPARE(vue->currentRow(), 0);
    QCOMPARE(w_->focusWidget(), vue);
    QVERIFY(!w_->boutonCopier()->isEnabled());
    QVERIFY(!w_->menuEdition()->isEnabled());
    QCOMPARE(b.ui.busyDepth, 0);
  }

  // A second build asked during a build, interactive or whole, from the event
  // loop or from inside a step (as a message box of that step would let it):
  // never inside the first build; the first adds nothing more, and the list
  // ends as the second build makes it, for the page asked.
  void aSecondRequestStartsAfresh_data() {
    QTest::addColumn<bool>("entier");
    QTest::addColumn<bool>("dansUneEtape");
    QTest::newRow("asked between two steps") << false << false;
    QTest::newRow("asked inside a step") << false << true;
    QTest::newRow("whole build between two steps") << true << false;
    QTest::newRow("whole build inside a step") << true << true;
  }
  void aSecondRequestStartsAfresh() {
    QFETCH(bool, entier);
    QFETCH(bool, dansUneEtape);
    BancFenetre& b = *banc_;
    Storyboard& s = Storyboard::of(*w_);
    QListWidget* vue = w_->vueStoryboard();
    QSignalSpy construits(&s, &Storyboard::storyboardConstruit);
    QStringList ajouts;  // the caption of every item added, in order
    int dansUnAjout = 0, imbriques = 0;
    const auto demande = [&] {
      b.etat.PageCourante = 3;
      if (entier) s.ConstruitStoryboardEntier();
      else s.ConstruitStoryboard();
    };
    QObject::connect(vue->model(), &QAbstractItemModel::rowsInserted, w_, [&](const QModelIndex&, int premier) {
      imbriques += dansUnAjout > 0;
      ++dansUnAjout;
      ajouts << vue->item(premier)->text();
      if (ajouts.size() == 3) {
        if (dansUneEtape) demande();
        else QMetaObject::invokeMethod(w_, demande, Qt::QueuedConnection);
      }
      // The second build's steps let events through, as a message box of theirs would.
      if (ajouts.size() > 3) QCoreApplication::processEvents();
      --dansUnAjout;
    });
    s.ConstruitStoryboard();
    QTRY_COMPARE(construits.count(), 1);
    QCOMPARE(imbriques, 0);
    const QStringList page3{"Zone 9 ", "T160", "T163: \\pics\\blue.bmp "};
    QCOMPARE(ajouts, QStringList({"T161: \\snd\\s.wav ", "T163: T120 ", "T163: \\pics\\blue.bmp T417 T281 2 Page 2"}) + page3);
    QStringList vues;
    for (int i = 0; i < vue->count(); ++i) vues << vue->item(i)->text();
    QCOMPARE(vues, page3);
    QCOMPARE(s.ListBoxView, QStringList({"1", "2", "2"}));
    QCOMPARE(s.ImageList1.count(), 3);
    QCOMPARE(b.ui.busyDepth, 0);
    QVERIFY(b.ui.messages().isEmpty());
    QTest::qWait(50);
    QCOMPARE(construits.count(), 1);  // the first build never came back
    QCOMPARE(vue->count(), 3);
  }

  // The whole build runs the same steps: the same items, thumbnails,
  // composition, row tables and current item as the build from the event loop.
  void theWholeBuildMatchesTheSteppedOne() {
    BancFenetre& b = *banc_;
    Storyboard& s = Storyboard::of(*w_);
    QListWidget* vue = w_->vueStoryboard();
    struct Etat {
      QStringList textes, lignes;
      QList<QImage> vignettes;
      QImage composition;
      QList<int> tables;
      int courant = -1;
    };
    const auto releve = [&] {
      Etat e;
      for (int i = 0; i < vue->count(); ++i) e.textes << vue->item(i)->text();
      e.lignes = s.ListBoxView;
      for (int i = 0; i < s.ImageList1.count(); ++i) e.vignettes << s.ImageList1.image(i);
      e.composition = s.Image2;
      for (const auto* t : {&b.etat.LigneGauche, &b.etat.LigneHaut, &b.etat.LigneLargeur, &b.etat.LigneHauteur,
                            &b.etat.LigneIndexJou, &b.etat.LigneDisparait})
        for (auto v : *t) e.tables << int(v);
      e.courant = vue->currentRow();
      return e;
    };
    QSignalSpy construits(&s, &Storyboard::storyboardConstruit);
    s.ConstruitStoryboard();
    QVERIFY(construits.wait(10000));
    const Etat pasAPas = releve();
    s.MontreGrille();
    s.ConstruitStoryboardEntier();
    QCOMPARE(construits.count(), 2);
    const Etat entier = releve();
    QCOMPARE(entier.textes.size(), 15);
    QCOMPARE(entier.textes, pasAPas.textes);
    QCOMPARE(entier.lignes, pasAPas.lignes);
    QCOMPARE(entier.vignettes.size(), pasAPas.vignettes.size());
    for (int i = 0; i < entier.vignettes.size(); ++i) QVERIFY2(entier.vignettes[i] == pasAPas.vignettes[i], qPrintable(QString::number(i)));
    QVERIFY(entier.composition == pasAPas.composition);
    QCOMPARE(entier.tables, pasAPas.tables);
    QCOMPARE(entier.courant, 0);
    QCOMPARE(pasAPas.courant, 0);
  }

  void aPageWithoutPlayOrderFileStaysInTheGrid() {
    BancFenetre& b = *banc_;
    b.etat.PageCourante = 2;
    Storyboard::of(*w_).ConstruitStoryboard();
    QCOMPARE(b.ui.messages(), QStringList{"T19"});
    QVERIFY(!w_->storyboardShown());
    QCOMPARE(b.ui.busyDepth, 0);
  }

  void thumbnailSizes_data() {
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("vignette");
    QTest::newRow("landscape") << QSize(640, 480) << QSize(100, 75);
    QTest::newRow("portrait") << QSize(480, 640) << QSize(75, 100);
    QTest::newRow("square") << QSize(300, 300) << QSize(100, 100);
    QTest::newRow("rounds down") << QSize(800, 599) << QSize(100, 74);
  }
  void thumbnailSizes() {
    QFETCH(QSize, page);
    QFETCH(QSize, vignette);
    QCOMPARE(tailleVignette(page.width(), page.height()), vignette);
  }
};

QTEST_MAIN(TestStoryboard)
#include "test_storyboard.moc"
