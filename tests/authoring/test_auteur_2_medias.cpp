// The authoring run, second step: the editor started again on the project
// the first step saved, its grid as that step left it; then, through the
// element dialogs, a character built with the frame-strip builder, an
// animation, a panorama and a video picked in the media library, a sound,
// and a long rich text; the character placed on the stage; a page previewed
// in the player; the storyboard; the project saved and read back.
#include <QtTest>

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include "authoring/parcours.h"
#include "authoring/pilote.h"
#include "model/langue.h"
#include "model/recordfile.h"
#include "model/settings.h"
#include "model/records.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::testing;
using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

// The character's frames: three flat colours; where it ends up on the page,
// set in the stage's tool window.
const QColor kCouleursPerso[3] = {QColor(parcours::kCouleursPerso[0]), QColor(parcours::kCouleursPerso[1]),
                                  QColor(parcours::kCouleursPerso[2])};
constexpr int kCotePerso = parcours::kCotePerso;
constexpr int kPersoX = parcours::kPerso.x(), kPersoY = parcours::kPerso.y();
// The grid's rows of the elements added here, and their columns.
constexpr int kLigneSon = 1, kLigneVideo = 2, kLignePerso = 24, kLignePano = 25, kLigneAnim = 26, kLigneTexteLong = 61;
constexpr int kColonnePerso = 1, kColonneSon = 1, kColonneAnim = 1, kColonnePano = 2, kColonneVideo = 3,
              kColonneTexteLong = 1;
// The long text's known words.
const QString kDebutTexte = parcours::texteLongDebut();
const QString kFinTexte = QStringLiteral("Fin du long texte.");

bool procheDe(const QColor& a, const QColor& b, int tolerance = 40) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QString hote(const QString& relatif) { return parcours::dossier() + '/' + relatif; }

// The drive-less form the dialogs store a file in.
QString sansLecteur(const QString& hostPath) { return winfs::fromHost(hostPath).mid(2); }

QString nomFichier(const QString& hostPath) { return QFileInfo(hostPath).fileName(); }

// A rich text of several paragraphs, long enough to scroll in its box.
QByteArray texteRtf() {
  QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red0\\green0\\blue160;}\n";
  rtf += "\\f0\\fs28\\cf1 " + kDebutTexte.toLatin1() + "\\par\n";
  for (int i = 1; i <= 30; ++i)
    rtf += "\\fs22 Paragraphe " + QByteArray::number(i) + " : la mer monte, la lumiere tourne, le gardien veille.\\par\n";
  rtf += "\\b " + kFinTexte.toLatin1() + "\\b0\\par\n}";
  return rtf;
}

}  // namespace

class TestAuteur2Medias : public QObject {
  Q_OBJECT
  QTemporaryDir tmp_;
  std::unique_ptr<Pilote> pilote_;
  qint64 editeur_ = 0;
  QStringList cadres_;  // the character's frames (host paths)
  QString bande_, rtf_, son_, film_, anim_, pano_;
  QElapsedTimer duree_;
  bool enPanne_ = false;
  TableLangue langue_;  // the editor's texts, for the fields that store one  // a step failed: the later ones would only click into the wrong windows

  Pilote& p() { return *pilote_; }

  // ---- Driving the editor ----

  Widget grille() { return p().wait(editeur_, Critere{.classe = "QTableWidget", .nom = "StringGrid1"}); }

  // The grid's cell (1-based row and column, as the records count them),
  // brought into view with the keys when it is not shown.
  QRect cellule(int ligne, int colonne) {
    Widget g = grille();
    QRect r = g.cellRect(ligne - 1, colonne - 1);
    if (!r.isEmpty() && r.height() >= 12) return r;
    int vue = -1;
    for (const QJsonValue& v : g.items()) {
      const QJsonObject item = v.toObject();
      if (item["column"].toInt() == colonne - 1 && item.contains("rect")) {
        vue = item["row"].toInt();
        const QRect ir = g.cellRect(vue, colonne - 1);
        if (ir.height() >= 12) break;
      }
    }
    if (vue < 0) return QRect();
    p().click(g.cellRect(vue, colonne - 1).center());
    const int pas = ligne - 1 - vue;
    QStringList touches;
    for (int i = 0; i < std::abs(pas); ++i) touches << (pas > 0 ? "Down" : "Up");
    if (!touches.isEmpty()) p().key(touches.join(' '));
    g = grille();
    return g.cellRect(ligne - 1, colonne - 1);
  }

  // Double-clicks the cell: its element dialog, of the given class, waited for.
  Widget ouvreDialogue(int ligne, int colonne, const QString& classe) {
    const QRect r = cellule(ligne, colonne);
    if (r.isEmpty()) return Widget{};
    p().doubleClick(r.center());
    return p().wait(editeur_, Critere{.classe = classe}, 15000);
  }

  // The file dialog the editor shows: the files typed into its name box.
  bool choisitFichiers(const QStringList& fichiers) {
    const Widget nom = p().wait(editeur_, Critere{.classe = "QLineEdit", .nom = "fileNameEdit"}, 15000);
    if (!nom.valid()) return false;
    if (fichiers.size() == 1) {
      p().fill(nom, fichiers.first());
    } else {
      // The folder first, then the names in quotes.
      p().fill(nom, QFileInfo(fichiers.first()).absolutePath() + '/');
      p().key("Return");
      QThread::msleep(300);
      QStringList noms;
      for (const QString& f : fichiers) noms << '"' + nomFichier(f) + '"';
      p().fill(p().wait(editeur_, Critere{.classe = "QLineEdit", .nom = "fileNameEdit"}), noms.join(' '));
    }
    p().key("Return");
    // A Return the name box's completer took: once more for the dialog.
    if (!p().waitGone(editeur_, Critere{.classe = "QFileDialog"}, 2000)) p().key("Return");
    return p().waitGone(editeur_, Critere{.classe = "QFileDialog"}, 10000);
  }

  // The content browser started by a dialog's "Library" button: the folder
  // opened in its folder list (none: the library itself, where it starts),
  // the file's thumbnail clicked, OK.
  void choisitDansBibliotheque(const QString& dossier, const QString& fichier, const QString& capture) {
    const qint64 nav = p().pid("preview", 20000);
    QVERIFY2(nav > 0, "the library button started no browser");
    const Widget ok = p().wait(nav, Critere{.fenetre = "Content Browser", .classe = "QPushButton", .texte = "OK"}, 30000);
    QVERIFY2(ok.valid(), "no browser window");
    if (!dossier.isEmpty()) {
      QRect r;
      QVERIFY2(p().waitUntil(nav, [&](const QJsonObject&) { return !(r = elementListe(nav, dossier)).isEmpty(); }),
               qPrintable("no folder " + dossier + " in the browser's folder list"));
      p().doubleClick(r.center());
    }
    QRect vignette;
    QVERIFY2(p().waitUntil(nav, [&](const QJsonObject&) { return !(vignette = elementListe(nav, fichier)).isEmpty(); },
                           20000),
             qPrintable("no thumbnail of " + fichier));
    p().click(vignette.center());
    p().screenshot(capture);
    p().click(ok);
    QVERIFY2(p().waitGone(nav, Critere{.fenetre = "Content Browser"}, 10000), "the browser stayed open");
  }

  // Clicks OK on the dialog of this class and waits for it to close.
  void valideDialogue(const QString& classe) {
    const Widget ok = p().wait(editeur_, Critere{.classe = "QPushButton", .texte = "OK"});
    QVERIFY(ok.valid());
    // The OK of this dialog, not of a message over it.
    Widget w;
    for (int rang = 0; rang < 5 && !w.valid(); ++rang) {
      const Widget b = p().find(editeur_, Critere{.classe = "QPushButton", .texte = "OK", .rang = rang});
      if (!b.valid()) break;
      const Widget fenetre = p().find(editeur_, Critere{.fenetre = b.window, .classe = classe});
      if (fenetre.valid()) w = b;
    }
    QVERIFY2(w.valid(), qPrintable("no OK button in " + classe));
    p().click(w);
    QVERIFY2(p().waitGone(editeur_, Critere{.classe = classe}, 10000),
             qPrintable(classe + " did not close on OK (a message?)"));
  }

  Widget dans(const QString& classeFenetre, Critere c) {
    for (const Widget& f : p().windows(editeur_))
      if (f.cls().endsWith(classeFenetre)) {
        c.fenetre = f.window;
        return p().wait(editeur_, c, 5000);
      }
    return Widget{};
  }

  // The grid shows the element's file name in its cell.
  bool celluleMontre(int ligne, int colonne, const QString& texte) {
    const bool ok = p().waitUntil(editeur_, [&](const QJsonObject&) { return grille().cellText(ligne - 1, colonne - 1) == texte; });
    if (!ok) qWarning().noquote() << "the grid shows" << grille().cellText(ligne - 1, colonne - 1) << "instead of" << texte;
    return ok;
  }

  // The stage: the editor's window of the page's size.
  Widget fenetreScene() {
    for (const Widget& f : p().windows(editeur_))
      if (f.rect().size() == QSize(640, 480)) return f;
    return Widget{};
  }

  // The browser's list holding an item of this text (its folder list or its thumbnails).
  QRect elementListe(qint64 nav, const QString& texte) {
    for (int rang = 0; rang < 2; ++rang) {
      const Widget l = p().find(nav, Critere{.fenetre = "Content Browser", .classe = "QListWidget", .rang = rang});
      const QRect r = l.valid() ? l.itemRect(texte) : QRect();
      if (!r.isEmpty()) return r;
    }
    return QRect();
  }

  // Of the buttons of this text in the dialog, the highest (the file group's "...").
  Widget boutonHaut(const QString& classeFenetre, const QString& texte) {
    Widget meilleur;
    for (const Widget& f : p().windows(editeur_)) {
      if (!f.cls().endsWith(classeFenetre)) continue;
      for (const QJsonValue& v : f.json["widgets"].toArray()) {
        const Widget b{v.toObject(), f.window};
        if (b.cls() == "QPushButton" && b.text() == texte && (!meilleur.valid() || b.rect().y() < meilleur.rect().y()))
          meilleur = b;
      }
    }
    return meilleur;
  }

  void choisitPage(int page) {
    const Widget combo = p().wait(editeur_, Critere{.classe = "QComboBox", .nom = "ComboPage"});
    QVERIFY(combo.valid());
    QString texte;
    for (const QJsonValue& v : combo.items())
      if (v.toString().startsWith(QString::number(page) + "  ")) texte = v.toString();
    QVERIFY2(!texte.isEmpty(), qPrintable(QStringLiteral("no page %1 in the page list").arg(page)));
    const auto choisie = [&] {
      return p().waitUntil(editeur_, [&](const QJsonObject&) {
        return p().find(editeur_, Critere{.classe = "QComboBox", .nom = "ComboPage"}).text() == texte;
      }, 3000);
    };
    // The list opens with the current page under the mouse: the entry is
    // clicked near its left end, off the point that opened the list (a
    // release there the list takes for the end of the opening click).
    bool ok = false;
    for (int essai = 0; essai < 3 && !ok; ++essai) {
      p().click(p().wait(editeur_, Critere{.classe = "QComboBox", .nom = "ComboPage"}));
      const Widget liste = p().wait(editeur_, Critere{.classe = "QComboBoxListView"}, 5000);
      const QRect r = liste.itemRect(texte);
      if (!r.isEmpty()) p().click(QPoint(r.left() + 8, r.center().y()));
      ok = choisie();
      if (!ok && p().find(editeur_, Critere{.classe = "QComboBoxListView"}).valid()) p().key("Escape");
    }
    QVERIFY2(ok, qPrintable(QStringLiteral("page %1 not chosen in the page list").arg(page)));
  }

  // ---- The media an author brings ----

  void prepareMedias() {
    QDir().mkpath(parcours::medias());
    QDir().mkpath(hote("d/biblio/images"));
    for (int i = 0; i < 3; ++i) {
      QImage cadre(kCotePerso, kCotePerso, QImage::Format_RGB32);
      cadre.fill(kCouleursPerso[i]);
      const QString f = parcours::medias() + QStringLiteral("/perso-%1.bmp").arg(i + 1);
      QVERIFY(cadre.save(f, "BMP"));
      cadres_ << f;
    }
    bande_ = parcours::medias() + "/perso.bmp";
    QFile::remove(bande_);
    rtf_ = parcours::medias() + "/phare.RTF";
    QFile rtf(rtf_);
    QVERIFY(rtf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rtf.write(texteRtf());
    rtf.close();
    // Two pictures the library did not hold yet: an animation's picture and a wide panorama.
    QImage anim(80, 50, QImage::Format_RGB32);
    anim.fill(QColor(parcours::kCouleurAnim));
    anim_ = hote("d/biblio/images/ballon.bmp");
    QVERIFY(anim.save(anim_, "BMP"));
    QImage pano(1280, 240, QImage::Format_RGB32);
    QPainter peintre(&pano);
    for (int x = 0; x < pano.width(); x += 80) peintre.fillRect(x, 0, 80, 240, QColor::fromHsv((x / 80) * 22, 180, 220));
    peintre.end();
    pano_ = hote("d/biblio/images/rivage.bmp");
    QVERIFY(pano.save(pano_, "BMP"));
    // The library's sound and film, as the first step put them there (in the library or a folder of it).
    QFileInfoList fichiers = QDir(hote("d/biblio")).entryInfoList(QDir::Files);
    for (const QFileInfo& f : QDir(hote("d/biblio")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
      fichiers += QDir(f.filePath()).entryInfoList(QDir::Files);
    for (const QFileInfo& m : fichiers) {
      const QString ext = m.suffix().toLower();
      if (ext == "wav" && son_.isEmpty()) son_ = m.filePath();
      if (ext == "avi" && film_.isEmpty()) film_ = m.filePath();
    }
    QVERIFY2(!son_.isEmpty(), "no WAV in a folder of the media library");
    QVERIFY2(!film_.isEmpty(), "no AVI film in a folder of the media library");
  }

  // The saved project's records, page by page.
  std::vector<TEnregElementPaque> enregistrements() {
    const QString osv = winfs::fromHost(parcours::projets() + "/essai.OSV");
    return readRecords<TEnregElementPaque>(osv);
  }
  static const TEnregElementPaque* trouve(const std::vector<TEnregElementPaque>& r, int page, int ligne, int colonne) {
    for (const TEnregElementPaque& e : r)
      if (e.Page() == page && e.Ligne() == ligne && e.Colonne() == colonne && e.estVivant()) return &e;
    return nullptr;
  }

 private slots:
  void init() {
    if (enPanne_) QFAIL("an earlier step of the run failed");
  }
  void cleanup() {
    if (QTest::currentTestFailed()) {
      enPanne_ = true;
      if (pilote_) p().screenshot(QStringLiteral("echec-") + QTest::currentTestFunction());
    }
  }

  void initTestCase() {
    duree_.start();
    QVERIFY2(QFileInfo::exists(parcours::projet()),
             qPrintable("the first step's project is missing: " + parcours::projet() +
                        " (run authoring.test_auteur_1_projet first)"));
    QVERIFY2(QFileInfo::exists(parcours::programme() + "/Ostrivane"),
             qPrintable("the first step's program folder is missing: " + parcours::programme()));
    setDriveTable(DriveTable::fromSetting(parcours::drives()));
    prepareMedias();
    LineSettings reglages;
    reglages.load(winfs::fromHost(parcours::programme() + "/ostrivane.ini"));
    const QString table = reglages.isSet(ConfigLigne::Langue) ? reglages.line(ConfigLigne::Langue) : QStringLiteral("FRENCH");
    QVERIFY2(langue_.load(winfs::fromHost(parcours::programme() + "/lang/" + table + ".asc")),
             qPrintable("no language table " + table));
    pilote_ = std::make_unique<Pilote>(tmp_.path());
    QVERIFY2(p().ready(), "Xvfb gave no display");
    p().setDrives(parcours::drives());
  }

  // Started on the saved project: page 1 shows what the project holds for it.
  void reopensTheSavedProject() {
    const std::vector<TEnregElementPaque> avant = enregistrements();
    QProcess* editeur = p().start(parcours::programme() + "/Ostrivane", {winfs::fromHost(parcours::projet())});
    QVERIFY(editeur->state() == QProcess::Running);
    editeur_ = p().pid("Ostrivane");
    QVERIFY(editeur_ > 0);
    QVERIFY2(p().wait(editeur_, Critere{.classe = "TSommaire"}, 30000).valid(), "no main window");
    // The grid is filled once the project is open: each live record of page 1 in its cell, nothing else.
    int attendus = 0;
    for (const TEnregElementPaque& e : avant) attendus += e.Page() == 1 && e.estVivant();
    QVERIFY2(attendus > 0, "page 1 of the saved project holds no element");
    QVERIFY(p().waitUntil(editeur_, [&](const QJsonObject&) {
      int pleines = 0;
      for (const QJsonValue& v : grille().items()) pleines += !v.toObject()["text"].toString().isEmpty();
      return pleines >= attendus;
    }, 20000));
    const Widget g = grille();
    for (const TEnregElementPaque& e : avant) {
      if (e.Page() != 1 || !e.estVivant()) continue;
      QVERIFY2(!g.cellText(e.Ligne() - 1, e.Colonne() - 1).isEmpty(),
               qPrintable(QStringLiteral("page 1, row %1 column %2: empty cell").arg(e.Ligne()).arg(e.Colonne())));
    }
    int pleines = 0;
    for (const QJsonValue& v : g.items()) pleines += !v.toObject()["text"].toString().isEmpty();
    QCOMPARE(pleines, attendus);
    p().screenshot("editeur-page1");
  }

  // Page 2: the character, its strip made from three frames in the builder,
  // placed on the stage by a drag and then exactly in the tool window.
  void characterFromTheBuilderPlacedOnTheStage() {
    choisitPage(2);
    const Widget dialogue = ouvreDialogue(kLignePerso, kColonnePerso, "Tformperso");
    QVERIFY2(dialogue.valid(), "no character dialog");
    p().screenshot("dialogue-personnage");
    const Widget nouveau = dans("Tformperso", Critere{.classe = "QPushButton", .texte = "New"});
    QVERIFY(nouveau.valid());
    p().click(nouveau);
    QVERIFY2(p().wait(editeur_, Critere{.classe = "TForm17"}).valid(), "no frame-strip builder");
    p().click(dans("TForm17", Critere{.classe = "QPushButton", .texte = "New"}));
    QVERIFY(choisitFichiers(cadres_));
    QVERIFY(p().waitUntil(editeur_, [&](const QJsonObject&) {
      return dans("TForm17", Critere{.classe = "QListWidget"}).items().size() == 3;
    }));
    p().screenshot("bande-images");
    p().click(dans("TForm17", Critere{.classe = "QPushButton", .texte = "Create Image"}));
    QVERIFY(choisitFichiers({bande_}));
    QVERIFY2(p().waitGone(editeur_, Critere{.classe = "TForm17"}), "the builder stayed open");
    QVERIFY(QFileInfo::exists(bande_));
    const QImage bande(bande_);
    QCOMPARE(bande.size(), QSize(3 * kCotePerso, kCotePerso));
    for (int i = 0; i < 3; ++i) QVERIFY(procheDe(bande.pixelColor(i * kCotePerso + 30, 30), kCouleursPerso[i], 4));

    // The dialog took the strip: its path, one frame's size, three frames.
    const Widget chemin = dans("Tformperso", Critere{.classe = "QLineEdit", .texte = sansLecteur(bande_)});
    QVERIFY2(chemin.valid(), "the strip is not in the character dialog");
    p().screenshot("dialogue-personnage-bande");

    // The stage.
    p().click(dans("Tformperso", Critere{.classe = "QPushButton", .texte = "Visual positioning"}));
    const Widget outils = p().wait(editeur_, Critere{.fenetre = "Positioning", .classe = "QLineEdit"}, 20000);
    QVERIFY2(outils.valid(), "no stage tool window");
    const Widget scene = fenetreScene();
    QVERIFY2(scene.valid(), "no stage");
    // The element's own picture: the image of one frame's size.
    Widget element;
    for (const QJsonValue& v : scene.json["widgets"].toArray()) {
      const Widget w{v.toObject(), scene.window};
      if (w.rect().size() == QSize(kCotePerso, kCotePerso)) element = w;
    }
    QVERIFY2(element.valid(), "the character is not on the stage");
    p().screenshot("scene-personnage");
    const QPoint depart = element.centre();
    p().drag(depart, depart + QPoint(-70, -50));
    const Widget gauche = p().wait(editeur_, Critere{.fenetre = "Positioning", .classe = "QLineEdit", .rang = 0});
    const Widget haut = p().wait(editeur_, Critere{.fenetre = "Positioning", .classe = "QLineEdit", .rang = 1});
    QVERIFY(gauche.valid() && haut.valid());
    const int xApres = gauche.text().toInt(), yApres = haut.text().toInt();
    const QRect avant = element.rect().translated(-scene.rect().topLeft());
    QVERIFY2(std::abs(xApres - (avant.x() - 70)) <= 3 && std::abs(yApres - (avant.y() - 50)) <= 3,
             qPrintable(QStringLiteral("the drag moved the character to %1,%2 from %3,%4")
                            .arg(xApres).arg(yApres).arg(avant.x()).arg(avant.y())));
    p().fill(gauche, QString::number(kPersoX));
    p().fill(haut, QString::number(kPersoY));
    p().click(p().wait(editeur_, Critere{.fenetre = "Positioning", .classe = "QPushButton", .texte = "Move"}));
    QVERIFY(p().waitUntil(editeur_, [&](const QJsonObject&) {
      const Widget f = fenetreScene();
      for (const QJsonValue& v : f.json["widgets"].toArray()) {
        const Widget w{v.toObject(), f.window};
        if (w.rect().size() == QSize(kCotePerso, kCotePerso) &&
            w.rect().topLeft() - f.rect().topLeft() == QPoint(kPersoX, kPersoY))
          return true;
      }
      return false;
    }));
    // On the stage's screen: the first frame's colour where the character now is.
    const QPoint ici = scene.rect().topLeft() + QPoint(kPersoX + kCotePerso / 2, kPersoY + kCotePerso / 2);
    const QImage vue = p().display().waitForScreen(
        [&](const QImage& s) { return procheDe(s.pixelColor(ici), kCouleursPerso[0]); }, 5000);
    p().screenshot("scene-personnage-place");
    QVERIFY2(procheDe(vue.pixelColor(ici), kCouleursPerso[0]), "the character is not drawn where it was put");
    p().click(p().wait(editeur_, Critere{.fenetre = "Positioning", .classe = "QPushButton", .texte = "Close"}));
    // Keep the placement.
    const Widget garde = p().wait(editeur_, Critere{.fenetre = "Warning", .classe = "QPushButton", .texte = "OK"});
    QVERIFY2(garde.valid(), "no question on closing the stage");
    p().screenshot("scene-question");
    p().click(garde);
    QVERIFY(p().waitGone(editeur_, Critere{.fenetre = "Positioning"}));
    // Back in the dialog, now editing the placed element.
    QVERIFY(p().waitUntil(editeur_, [&](const QJsonObject&) {
      return dans("Tformperso", Critere{.classe = "QLineEdit", .texte = QString::number(kPersoX)}).valid();
    }));
    valideDialogue("Tformperso");
    QVERIFY(celluleMontre(kLignePerso, kColonnePerso, nomFichier(bande_)));
  }

  // The animation's picture from the library, in a folder of its own.
  void animationFromTheLibrary() {
    const Widget dialogue = ouvreDialogue(kLigneAnim, kColonneAnim, "TFormanim");
    QVERIFY2(dialogue.valid(), "no animation dialog");
    p().screenshot("dialogue-animation");
    p().click(dans("TFormanim", Critere{.classe = "QPushButton", .texte = "Library"}));
    choisitDansBibliotheque("images", nomFichier(anim_), "bibliotheque-animation");
    QVERIFY(p().waitUntil(editeur_, [&](const QJsonObject&) {
      return dans("TFormanim", Critere{.classe = "QLineEdit", .texte = sansLecteur(anim_)}).valid();
    }));
    p().screenshot("dialogue-animation-choisie");
    valideDialogue("TFormanim");
    QVERIFY(celluleMontre(kLigneAnim, kColonneAnim, nomFichier(anim_)));
  }

  void panoramaFromTheLibrary() {
    const Widget dialogue = ouvreDialogue(kLignePano, kColonnePano, "Tvpan");
    QVERIFY2(dialogue.valid(), "no panorama dialog");
    p().click(dans("Tvpan", Critere{.classe = "QPushButton", .texte = "Library"}));
    choisitDansBibliotheque("images", nomFichier(pano_), "bibliotheque-panorama");
    QVERIFY(p().waitUntil(editeur_, [&](const QJsonObject&) {
      return dans("Tvpan", Critere{.classe = "QLineEdit", .texte = sansLecteur(pano_)}).valid();
    }));
    p().screenshot("dialogue-panorama");
    valideDialogue("Tvpan");
    QVERIFY(celluleMontre(kLignePano, kColonnePano, nomFichier(pano_)));
  }

  void videoFromTheLibrary() {
    const Widget dialogue = ouvreDialogue(kLigneVideo, kColonneVideo, "TFormvid");
    QVERIFY2(dialogue.valid(), "no video dialog");
    // A new video asks for its file at once: the library instead.
    if (p().find(editeur_, Critere{.classe = "QFileDialog"}).valid()) p().key("Escape");
    p().click(dans("TFormvid", Critere{.classe = "QPushButton", .texte = "Library"}));
    const QString dossier = QFileInfo(film_).dir().dirName();
    choisitDansBibliotheque(dossier == "biblio" ? QString() : dossier, nomFichier(film_), "bibliotheque-video");
    QVERIFY(p().waitUntil(editeur_, [&](const QJsonObject&) {
      return dans("TFormvid", Critere{.classe = "QLineEdit", .texte = sansLecteur(film_)}).valid();
    }));
    p().screenshot("dialogue-video");
    valideDialogue("TFormvid");
    QVERIFY(celluleMontre(kLigneVideo, kColonneVideo, nomFichier(film_)));
  }

  // The sound dialog has no library button: its file dialog, in the library's folder.
  void soundFromTheLibraryFolder() {
    const Widget dialogue = ouvreDialogue(kLigneSon, kColonneSon, "TFormSon");
    QVERIFY2(dialogue.valid(), "no sound dialog");
    if (!p().wait(editeur_, Critere{.classe = "QFileDialog"}, 3000).valid())
      p().click(boutonHaut("TFormSon", "..."));
    QVERIFY(choisitFichiers({son_}));
    QVERIFY(p().waitUntil(editeur_, [&](const QJsonObject&) {
      return dans("TFormSon", Critere{.classe = "QLineEdit", .texte = sansLecteur(son_)}).valid();
    }));
    p().screenshot("dialogue-son");
    valideDialogue("TFormSon");
    QVERIFY(celluleMontre(kLigneSon, kColonneSon, nomFichier(son_)));
  }

  // Page 3: the long rich text; its preview in the dialog shows the known words.
  void longTextOnPage3() {
    choisitPage(3);
    const Widget dialogue = ouvreDialogue(kLigneTexteLong, kColonneTexteLong, "TFormLgT");
    QVERIFY2(dialogue.valid(), "no long-text dialog");
    if (!p().wait(editeur_, Critere{.classe = "QFileDialog"}, 3000).valid())
      p().click(boutonHaut("TFormLgT", "..."));
    QVERIFY(choisitFichiers({rtf_}));
    QVERIFY(p().waitUntil(editeur_, [&](const QJsonObject&) {
      return dans("TFormLgT", Critere{.classe = "QTextEdit"}).text().contains(kDebutTexte);
    }));
    QVERIFY(dans("TFormLgT", Critere{.classe = "QTextEdit"}).text().contains(kFinTexte));
    p().screenshot("dialogue-texte-long");
    valideDialogue("TFormLgT");
    QVERIFY(celluleMontre(kLigneTexteLong, kColonneTexteLong, nomFichier(rtf_)));
  }

  // Page 2 in the player: the character in its first frame where it was put.
  void previewOfPage2() {
    choisitPage(2);
    p().click(p().wait(editeur_, Critere{.classe = "QPushButton", .nom = "BJouer"}));
    const qint64 lecteur = p().pid("tovique", 20000);
    QVERIFY2(lecteur > 0, "no player started");
    Widget page;
    QVERIFY(p().waitUntil(lecteur, [&](const QJsonObject& d) {
      for (const QJsonValue& w : d["windows"].toArray())
        for (const QJsonValue& v : w.toObject()["widgets"].toArray()) {
          const Widget c{v.toObject(), QString()};
          if (c.rect().size() == QSize(640, 480)) page = c;
        }
      return page.valid();
    }, 20000));
    const QPoint ici = page.rect().topLeft() + QPoint(kPersoX + kCotePerso / 2, kPersoY + kCotePerso / 2);
    const QImage vue = p().display().waitForScreen([&](const QImage& s) {
      const QColor c = s.pixelColor(ici);
      return procheDe(c, kCouleursPerso[0]) || procheDe(c, kCouleursPerso[1]) || procheDe(c, kCouleursPerso[2]);
    }, 20000);
    p().screenshot("apercu-page2");
    const QColor c = vue.pixelColor(ici);
    QVERIFY2(procheDe(c, kCouleursPerso[0]) || procheDe(c, kCouleursPerso[1]) || procheDe(c, kCouleursPerso[2]),
             qPrintable("no frame of the character at its place in the player: " + c.name()));
    // The animation, standing still at the page's centre.
    const QPoint centre = page.rect().topLeft() + QPoint(320, 240);
    QVERIFY2(procheDe(p().display().waitForScreen([&](const QImage& s) {
                        return procheDe(s.pixelColor(centre), QColor(parcours::kCouleurAnim));
                      }, 10000).pixelColor(centre), QColor(parcours::kCouleurAnim)),
             "no animation at the page's centre in the player");
    p().key("Escape");
    QElapsedTimer t;
    t.start();
    while (QFileInfo::exists(QStringLiteral("/proc/%1").arg(lecteur)) && t.elapsed() < 15000) QThread::msleep(100);
    QVERIFY2(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(lecteur)), "the player did not close on Escape");
  }

  void storyboard() {
    p().click(p().wait(editeur_, Critere{.classe = "QPushButton", .nom = "BListe"}));
    QVERIFY(p().waitUntil(editeur_, [&](const QJsonObject&) {
      const Widget liste = p().find(editeur_, Critere{.classe = "QListWidget"});
      return liste.valid() && liste.items().size() >= 5;
    }, 20000));
    p().screenshot("storyboard");
    p().click(p().wait(editeur_, Critere{.classe = "QPushButton", .nom = "BGrille"}));
    QVERIFY(grille().valid());
  }

  // File > Save, then every record added here read back from the saved project.
  void savedRecordsFieldByField() {
    const QDateTime avant = QFileInfo(parcours::projets() + "/essai.OSV").lastModified();
    Widget principale;
    for (const Widget& f : p().windows(editeur_))
      if (f.cls().endsWith("TSommaire")) principale = f;
    QVERIFY(p().menu(editeur_, principale.window, {"File", "Save"}));
    QVERIFY(p().waitUntil(editeur_, [&](const QJsonObject&) {
      return QFileInfo(parcours::projets() + "/essai.OSV").lastModified() != avant;
    }, 20000));
    QThread::msleep(500);
    const std::vector<TEnregElementPaque> r = enregistrements();

    const TEnregElementPaque* perso = trouve(r, 2, kLignePerso, kColonnePerso);
    QVERIFY2(perso, "no character in the saved project");
    QCOMPARE(perso->Nom(), sansLecteur(bande_));
    QCOMPARE(perso->Gauche(), kPersoX);
    QCOMPARE(perso->Haut(), kPersoY);
    QCOMPARE(perso->Largeur(), kCotePerso);
    QCOMPARE(perso->Hauteur(), kCotePerso);
    QCOMPARE(perso->Valeur1(), 3);
    QCOMPARE(perso->Texte1(), QString());
    QCOMPARE(perso->Texte2(), langue_.Traduction(195));  // played a number of times
    QCOMPARE(perso->Valeur2(), 1);
    QCOMPARE(perso->Effet(), langue_.Traduction(220));
    QCOMPARE(perso->Filtre(), langue_.Traduction(200));
    QCOMPARE(perso->NomAction(), langue_.Traduction(280));
    QCOMPARE(perso->Vitesse(), 100);
    QCOMPARE(perso->Pause(), 0.0);
    QCOMPARE(perso->ParamEffet(), 0);
    QCOMPARE(perso->ApresClic(), kOui);
    QCOMPARE(perso->DisparitionAuto(), kNon);
    QCOMPARE(perso->InsereFond(), kNon);

    const TEnregElementPaque* anim = trouve(r, 2, kLigneAnim, kColonneAnim);
    QVERIFY2(anim, "no animation in the saved project");
    QCOMPARE(anim->Nom(), sansLecteur(anim_));
    QCOMPARE(anim->Largeur(), 80);
    QCOMPARE(anim->Hauteur(), 50);
    QCOMPARE(anim->Valeur1(), 1);
    // Centred, its arrival point where it starts.
    QCOMPARE(anim->Gauche(), (640 - 80) / 2);
    QCOMPARE(anim->Haut(), (480 - 50) / 2);
    QCOMPARE(anim->Texte1(), QString::number((640 - 80) / 2));
    QCOMPARE(anim->Texte2(), QString::number((480 - 50) / 2));
    QCOMPARE(anim->Filtre(), langue_.Traduction(200));
    QCOMPARE(anim->NomAction(), langue_.Traduction(280));
    QCOMPARE(anim->Vitesse(), 100);
    QCOMPARE(anim->ApresClic(), kOui);
    QCOMPARE(anim->InsereFond(), kNon);

    const TEnregElementPaque* pano = trouve(r, 2, kLignePano, kColonnePano);
    QVERIFY2(pano, "no panorama in the saved project");
    QCOMPARE(pano->Nom(), sansLecteur(pano_));
    // Its own size, centred on the page.
    QCOMPARE(QRect(pano->Gauche(), pano->Haut(), pano->Largeur(), pano->Hauteur()), QRect(-320, 120, 1280, 240));
    QCOMPARE(pano->Vitesse(), 100);
    QCOMPARE(pano->InsereFond(), kNon);

    const TEnregElementPaque* video = trouve(r, 2, kLigneVideo, kColonneVideo);
    QVERIFY2(video, "no video in the saved project");
    QCOMPARE(video->Nom(), sansLecteur(film_));
    QCOMPARE(video->Valeur1(), 0);
    QVERIFY2(video->Valeur2() > 0, "the video's excerpt is empty");
    // The film's own size, centred.
    const QRect place(video->Gauche(), video->Haut(), video->Largeur(), video->Hauteur());
    QVERIFY2(place.width() > 0 && place.height() > 0 &&
                 place.topLeft() == QPoint((640 - place.width()) / 2, (480 - place.height()) / 2),
             qPrintable(QStringLiteral("video at %1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height())));
    QCOMPARE(video->NomAction(), langue_.Traduction(280));
    QCOMPARE(video->ApresClic(), kNon);

    const TEnregElementPaque* son = trouve(r, 2, kLigneSon, kColonneSon);
    QVERIFY2(son, "no sound in the saved project");
    QCOMPARE(son->Nom(), sansLecteur(son_));
    QCOMPARE(son->Valeur1(), 0);
    QVERIFY2(son->Valeur2() > 0, "the sound's excerpt is empty");
    QCOMPARE(QRect(son->Gauche(), son->Haut(), son->Largeur(), son->Hauteur()), QRect(0, 0, 0, 0));
    QCOMPARE(son->Texte1(), langue_.Traduction(380));
    QCOMPARE(son->NomAction(), langue_.Traduction(280));
    QCOMPARE(son->ApresClic(), kNon);
    QCOMPARE(son->ParamEffet(), 0);  // not background music
    QCOMPARE(son->Vitesse(), 0);     // not repeated

    const TEnregElementPaque* texte = trouve(r, 3, kLigneTexteLong, kColonneTexteLong);
    QVERIFY2(texte, "no long text in the saved project");
    QCOMPARE(texte->Nom(), sansLecteur(rtf_));
    QCOMPARE(QRect(texte->Gauche(), texte->Haut(), texte->Largeur(), texte->Hauteur()), QRect(2, 2, 401, 193));
    // Nothing else of page 2 or 3 moved into the wrong cell.
    int ajoutes = 0;
    for (const TEnregElementPaque& e : r) ajoutes += e.estVivant() && (e.Page() == 2 || e.Page() == 3);
    QVERIFY2(ajoutes >= 6, qPrintable(QStringLiteral("%1 elements on pages 2 and 3").arg(ajoutes)));
  }

  void cleanupTestCase() {
    if (editeur_ > 0 && pilote_) p().screenshot("fin");
    pilote_.reset();
    qInfo() << "step 2 took" << duree_.elapsed() / 1000.0 << "s";
  }
};

QTEST_MAIN(TestAuteur2Medias)
#include "test_auteur_2_medias.moc"
