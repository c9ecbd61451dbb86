// The first step of the authoring run: a project made from nothing in the
// real editor on a fresh program folder.  The author's pictures and the media
// library are made here, as an author would bring them; everything else is
// done through the editor's windows with the mouse and the keys, then checked
// on the screen, on the grid after a restart and in the saved files.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QPainter>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstring>

#include "authoring/parcours.h"
#include "authoring/pilote.h"
#include "model/commatext.h"
#include "model/elementdata.h"
#include "model/recordfile.h"
#include "model/records.h"
#include "model/settings.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::testing;
using namespace ostrivane::model;
using namespace ostrivane::platform;
namespace run = ostrivane::testing::parcours;

namespace {

// A placeable metafile of one filled rectangle without outline: an author's
// clip-art file at its simplest.
QByteArray wmfRectangle(int w, int h, QRgb colour) {
  QByteArray records;
  auto word = [](QByteArray& b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  auto record = [&](int function, const QList<int>& params) {
    const int size = 3 + int(params.size());
    word(records, size & 0xFFFF);
    word(records, size >> 16);
    word(records, function);
    for (int p : params) word(records, p);
  };
  record(0x020B, {0, 0});                                                       // window origin
  record(0x020C, {h, w});                                                       // window extent
  record(0x02FC, {0, qRed(colour) | qGreen(colour) << 8, qBlue(colour), 0});    // solid brush
  record(0x012D, {0});
  record(0x02FA, {5, 0, 0, 0, 0});                                              // null pen
  record(0x012D, {1});
  record(0x041B, {h, w, 0, 0});                                                 // rectangle
  record(0x0000, {});
  QByteArray header;
  const int words = (18 + int(records.size())) / 2;
  for (int v : {1, 9, 0x0300, words & 0xFFFF, words >> 16, 2, 7, 0, 0}) word(header, v);
  QByteArray placeable;
  for (int v : {0xCDD7, 0x9AC6, 0, 0, 0, w, h, 96, 0, 0}) word(placeable, v);
  quint16 sum = 0;
  for (int i = 0; i < 20; i += 2) sum ^= quint16(quint8(placeable[i]) | quint8(placeable[i + 1]) << 8);
  word(placeable, sum);
  return placeable + header + records;
}

QImage solid(QSize size, QColor colour) {
  QImage img(size, QImage::Format_RGB32);
  img.fill(colour);
  return img;
}

// Colours as the records keep them: red in the low byte.
quint32 windowsRgb(QRgb c) { return quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16; }

bool near(QRgb a, QRgb b, int tolerance = 24) {
  return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance &&
         qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

QString describeColour(QRgb c) { return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)); }

using Grille = QMap<QPair<int, int>, QString>;  // (row, column), both from 1, to the cell's text

// The element records of each page of an element-data file.
QMap<int, std::vector<TEnregElement>> pagesOf(const QString& winPath) {
  QMap<int, std::vector<TEnregElement>> pages;
  readElementData(winPath, [&](int page, const QByteArray& records) {
    for (qsizetype at = 0; at + TEnregElement::Size <= records.size(); at += TEnregElement::Size) {
      TEnregElement e;
      std::memcpy(e.bytes.data(), records.constData() + at, TEnregElement::Size);
      pages[page].push_back(e);
    }
  });
  return pages;
}

const TEnregElement* cellOf(const std::vector<TEnregElement>& page, int ligne, int colonne) {
  for (const TEnregElement& e : page)
    if (e.estVivant() && e.Ligne() == ligne && e.Colonne() == colonne) return &e;
  return nullptr;
}

QRect rectOf(const TEnregElement& e) { return QRect(e.Gauche(), e.Haut(), e.Largeur(), e.Hauteur()); }

}  // namespace

class TestAuteur1Projet : public QObject {
  Q_OBJECT
  QTemporaryDir tmp_;
  std::unique_ptr<Pilote> pilote_;
  qint64 pid_ = 0;
  Grille avant_[run::kPages + 1];  // the grid of each page before the editor closed

  Pilote& p() { return *pilote_; }

  Widget attend(const Critere& c, int timeoutMs = 15000) { return p().wait(pid_, c, timeoutMs); }
  // Waits for the widget and clicks it; false when it never showed.
  bool clique(const Critere& c, int count = 1) {
    const Widget w = attend(c);
    if (!w.valid()) {
      qWarning().noquote() << "not shown:" << c.fenetre << c.classe << c.nom << c.texte;
      return false;
    }
    p().click(w, 1, count);
    return true;
  }
  bool bouton(const QString& fenetre, const QString& texte) {
    return clique(Critere{.fenetre = fenetre, .classe = "QPushButton", .texte = texte});
  }
  // The edit (or spin box) a label names in a window, filled.
  bool remplit(const QString& fenetre, const QString& libelle, const QString& texte, const QString& classe = "QLineEdit") {
    const Widget e = p().beside(pid_, Critere{.fenetre = fenetre, .classe = "QLabel", .texte = libelle}, classe);
    if (!e.valid()) {
      qWarning().noquote() << "no edit beside" << libelle << "in" << fenetre;
      return false;
    }
    p().fill(e, texte);
    return true;
  }
  bool fenetre(const QString& titre, int timeoutMs = 15000) {
    const bool shown = attend(Critere{.fenetre = titre}, timeoutMs).valid();
    if (!shown) qWarning().noquote() << "no window" << titre;
    return shown;
  }
  bool fermee(const QString& titre) { return p().waitGone(pid_, Critere{.fenetre = titre}); }

  Widget grille() { return attend(Critere{.classe = "QTableWidget", .nom = "StringGrid1"}); }
  Grille textes() {
    Grille g;
    for (const QJsonValue& v : grille().items()) {
      const QJsonObject o = v.toObject();
      if (!o["text"].toString().isEmpty()) g[{o["row"].toInt() + 1, o["column"].toInt() + 1}] = o["text"].toString();
    }
    return g;
  }
  // The cell on the screen, the grid scrolled with the wheel until it shows.
  QRect cellule(int ligne, int colonne) {
    for (int essai = 0; essai < 40; ++essai) {
      const Widget g = grille();
      const QRect r = g.cellRect(ligne - 1, colonne - 1);
      if (!r.isEmpty() && r.height() >= 15) return r;
      int derniere = 0;  // the last row shown
      for (const QJsonValue& v : g.items())
        if (v.toObject().contains("rect")) derniere = qMax(derniere, v.toObject()["row"].toInt() + 1);
      const QRect zone = g.rect();
      p().display().xdotool({"mousemove", "--sync", QString::number(zone.center().x()), QString::number(zone.center().y())});
      p().display().xdotool({"click", "--repeat", "3", "--delay", "40", ligne >= derniere ? "5" : "4"});
      QThread::msleep(200);
    }
    return QRect();
  }
  bool ouvreCellule(int ligne, int colonne) {
    const QRect r = cellule(ligne, colonne);
    if (r.isEmpty()) return false;
    p().doubleClick(r.center());
    return true;
  }
  bool selectionne(int ligne, int colonne) {
    const QRect r = cellule(ligne, colonne);
    if (r.isEmpty()) return false;
    p().click(r.center());
    return true;
  }
  bool menu(const QStringList& chemin) {
    const Widget main = attend(Critere{.classe = "TSommaire"});
    return main.valid() && p().menu(pid_, main.window, chemin);
  }
  bool page(int numero) {
    const Widget combo = attend(Critere{.classe = "QComboBox", .nom = "ComboPage"});
    for (const QJsonValue& v : combo.items())
      if (v.toString().startsWith(QString::number(numero) + "  ")) {
        if (combo.text() == v.toString()) return true;
        return p().choose(pid_, combo, v.toString()) &&
               p().waitUntil(pid_, [&](const QJsonObject&) {
                 return attend(Critere{.classe = "QComboBox", .nom = "ComboPage"}).text() == v.toString();
               });
      }
    return false;
  }
  // The open or save dialog of the toolkit: the path typed, Return.
  bool fichier(const QString& hostPath) {
    const Widget edit = attend(Critere{.classe = "QLineEdit", .nom = "fileNameEdit"});
    if (!edit.valid()) return false;
    p().fill(edit, hostPath);
    p().key("Return");
    return p().waitGone(pid_, Critere{.classe = "QLineEdit", .nom = "fileNameEdit"});
  }
  // The colour dialog: the colour typed as HTML, OK.
  bool couleur(QRgb c) {
    if (!fenetre("Select Color")) return false;
    if (!remplit("Select Color", "HTML:", QColor(c).name())) return false;
    p().key("Tab");
    return bouton("Select Color", "OK") && fermee("Select Color");
  }
  bool choisit(const QString& fenetre, const QString& courant, const QString& texte) {
    const Widget combo = attend(Critere{.fenetre = fenetre, .classe = "QComboBox", .texte = courant});
    return combo.valid() && p().choose(pid_, combo, texte) &&
           attend(Critere{.fenetre = fenetre, .classe = "QComboBox", .texte = texte}).valid();
  }
  // A screenshot, kept in the driver's folder of shots.
  QImage photo(const QString& nom) { return p().screenshot(nom); }

  void demarreEditeur(const QStringList& args) {
    p().start(run::programme() + "/Ostrivane", args, run::dossier());
    pid_ = p().pid("Ostrivane", 30000);
  }

  // A picture element from a file, placed by its edits (the question that
  // follows answered "Change the positions").
  bool image(int ligne, int colonne, const QString& nom, QPoint at) {
    const QString titre = "Place an image";
    if (!ouvreCellule(ligne, colonne) || !fenetre(titre)) return false;
    if (!bouton(titre, "...") || !fichier(run::medias() + "/" + nom)) return false;
    if (!remplit(titre, "Left:", QString::number(at.x())) || !remplit(titre, "Top:", QString::number(at.y())))
      return false;
    if (!bouton(titre, "OK") || !fenetre("Image positions")) return false;
    return bouton("Image positions", "Change the positions") && fermee(titre);
  }
  // A text with a drop shadow: 24 points, red shadow 3 pixels off.
  bool texte(int ligne, int colonne, const QStringList& lignes, QPoint at, QRgb couleurTexte) {
    const QString titre = "Create text";
    if (!ouvreCellule(ligne, colonne) || !fenetre(titre)) return false;
    if (!clique(Critere{.fenetre = titre, .classe = "QPlainTextEdit"})) return false;
    for (int i = 0; i < lignes.size(); ++i) {
      if (i) p().key("Return");
      p().type(lignes[i]);
    }
    if (!clique(Critere{.fenetre = titre, .nom = "PaintBox1"}) || !couleur(couleurTexte)) return false;
    if (!clique(Critere{.fenetre = titre, .nom = "PaintBox2"}) || !couleur(qRgb(255, 0, 0))) return false;
    if (!clique(Critere{.fenetre = titre, .nom = "Labtaill"}) || !fenetre("Select Font")) return false;
    if (!remplit("Select Font", "Size", "24")) return false;
    p().key("Tab");
    if (!bouton("Select Font", "OK") || !fermee("Select Font")) return false;
    if (!remplit(titre, "X:", "3", "QSpinBox") || !remplit(titre, "Y:", "3", "QSpinBox")) return false;
    if (!remplit(titre, "Left:", QString::number(at.x())) || !remplit(titre, "Top:", QString::number(at.y())))
      return false;
    photo(QStringLiteral("texte-%1-%2").arg(ligne).arg(colonne));
    return bouton(titre, "OK") && fermee(titre);
  }
  // A zone with its action, placed by its edits.
  bool zone(int ligne, int colonne, QRect r, const QString& action, const QString& parametre) {
    const QString titre = "Create a hot-zone";
    if (!ouvreCellule(ligne, colonne) || !fenetre(titre)) return false;
    if (!choisit(titre, "aucune action", action)) return false;
    if (!parametre.isEmpty()) {
      const Widget edit =
          p().beside(pid_, Critere{.fenetre = titre, .classe = "QComboBox", .texte = action}, "QLineEdit");
      if (!edit.valid()) return false;
      p().fill(edit, parametre);
    }
    if (!remplit(titre, "Left:", QString::number(r.x())) || !remplit(titre, "Top:", QString::number(r.y())) ||
        !remplit(titre, "Width:", QString::number(r.width())) || !remplit(titre, "Height:", QString::number(r.height())))
      return false;
    photo(QStringLiteral("zone-%1-%2").arg(ligne).arg(colonne));
    return bouton(titre, "OK") && fermee(titre);
  }
  bool nouvellePage(const QString& titre) {
    if (!fenetre("New Page")) return false;
    if (!remplit("New Page", "Title:", titre)) return false;
    return bouton("New Page", "OK") && fermee("New Page");
  }
  bool motCle(const QString& mot, int page) {
    if (!bouton("Keywords list", "New") || !fenetre("New Keyword")) return false;
    if (!remplit("New Keyword", "Keyword:", mot) || !remplit("New Keyword", "Go to Page:", QString::number(page)))
      return false;
    return bouton("New Keyword", "OK") && fermee("New Keyword");
  }

 private slots:
  void cleanup() {
    if (QTest::currentTestFailed() && pilote_) photo(QStringLiteral("echec-") + QTest::currentTestFunction());
  }

  void initTestCase() {
    QVERIFY(tmp_.isValid());
    QDir(run::dossier()).removeRecursively();
    // The screenshots stay with the run's folder unless asked elsewhere.
    if (!qEnvironmentVariableIsSet("OSTRIVANE_SHOTS")) qputenv("OSTRIVANE_SHOTS", QFile::encodeName(run::dossier() + "/shots/1"));
    QVERIFY2(dossierProgrammeNeuf(run::programme()), "the program folder could not be copied");
    for (const QString& d : {run::medias(), run::lecteurD() + "/biblio", run::projets()}) QVERIFY(QDir().mkpath(d));

    // The author's pictures, each of one known colour, and a background with bands.
    QImage fond(640, 480, QImage::Format_RGB32);
    fond.fill(Qt::white);
    {
      QPainter painter(&fond);
      painter.fillRect(0, 0, 640, 120, QColor(224, 128, 32));
      painter.fillRect(0, 240, 640, 120, QColor(224, 128, 32));
    }
    QVERIFY(fond.save(run::medias() + "/fond.jpg", "JPG", 95));
    QVERIFY(solid({100, 80}, QColor(220, 30, 30)).save(run::medias() + "/image1.jpg", "JPG", 95));
    QVERIFY(solid({100, 80}, QColor(30, 180, 60)).save(run::medias() + "/image2.bmp", "BMP"));
    // The toolkit writes no GIF: ImageMagick makes it from a BMP, as the demo's are made.
    const QString bmp = tmp_.filePath("image3.bmp");
    QVERIFY(solid({100, 80}, QColor(40, 60, 220)).save(bmp, "BMP"));
    QCOMPARE(QProcess::execute("convert", {bmp, run::medias() + "/image3.gif"}), 0);
    QFile wmf(run::medias() + "/image4.wmf");
    QVERIFY(wmf.open(QIODevice::WriteOnly));
    wmf.write(wmfRectangle(100, 80, qRgb(240, 220, 20)));
    wmf.close();

    // The library on drive D: a sound and the demo's film.
    const QString demo = dossierConstruit() + "/exemples/demo/media/";
    QVERIFY2(QFile::copy(demo + "accord.wav", run::lecteurD() + "/biblio/accord.wav"), "the demo's sound is not built");
    QVERIFY2(QFile::copy(demo + "film.avi", run::lecteurD() + "/biblio/film.avi"), "the demo's film is not built");

    setDriveTable(DriveTable::fromSetting(run::drives()));
    pilote_ = std::make_unique<Pilote>(tmp_.path());
    QVERIFY2(p().ready(), "Xvfb gave no display");
    p().setDrives(run::drives());
  }

  void newProjectFromTheWelcome() {
    demarreEditeur({});
    QVERIFY(pid_ > 0);
    // The intro first, then the welcome window; its texts in the forms' language.
    QVERIFY2(attend(Critere{.classe = "Tformintro"}, 30000).valid() || attend(Critere{.classe = "TForm50"}).valid(),
             "neither the intro nor the welcome window");
    QVERIFY2(attend(Critere{.classe = "TForm50"}, 30000).valid(), "no welcome window");
    QVERIFY(attend(Critere{.classe = "QRadioButton", .texte = "Read the first steps guide?"}).valid());
    photo("accueil");
    QVERIFY(clique(Critere{.classe = "QRadioButton", .texte = "Create a new project?"}));
    QVERIFY(attend(Critere{.classe = "QRadioButton", .texte = "Create a new project?"}).checked());
    QVERIFY(bouton("Welcome to Ostrivane", "OK"));

    QVERIFY(fenetre("Project Properties"));
    QVERIFY(remplit("Project Properties", "Width of your presentation (in pixels):", "640"));
    QVERIFY(remplit("Project Properties", "Height of your presentation (in pixels):", "480"));
    QVERIFY(remplit("Project Properties", "First page of your project:", "1"));
    photo("proprietes");
    QVERIFY(bouton("Project Properties", "OK"));
    // A new project goes on to its first page.
    QVERIFY(nouvellePage("Accueil"));
    photo("grille-vide");
    QCOMPARE(attend(Critere{.classe = "QComboBox", .nom = "ComboPage"}).text(), QString("1  Accueil"));
    for (int n = 2; n <= run::kPages; ++n) {
      QVERIFY(menu({"Pages", "New Page"}));
      QVERIFY(nouvellePage(n == 2 ? "Mots" : "Fin"));
    }
    const QJsonArray pages = attend(Critere{.classe = "QComboBox", .nom = "ComboPage"}).items();
    QCOMPARE(pages.size(), run::kPages);
    QCOMPARE(pages[2].toString(), QString("3  Fin"));
  }

  void lastPage() {
    QVERIFY(page(3));
    QVERIFY(texte(geTexte, run::kTexte3Colonne, {"Au revoir"}, run::kTexte3, run::kCouleurTexte3));
    QVERIFY(zone(geZone, run::kZone3Colonne, QRect(run::kZone3X, run::kZone3Y, run::kZone3W, run::kZone3H), "quitter", {}));
    const Grille g = textes();
    // The lines are kept as a comma text: one with a space is quoted.
    QCOMPARE(g.value({geTexte, run::kTexte3Colonne}), joinCommaText({"Au revoir"}));
    QVERIFY(!g.value({geZone, run::kZone3Colonne}).isEmpty());
  }

  void keywordPage() {
    QVERIFY(page(2));
    const QString titre = "Create keywords";
    QVERIFY(ouvreCellule(geMotsCles, run::kMotsColonne));
    QVERIFY(fenetre(titre));
    QVERIFY(bouton(titre, "View/add keywords"));
    QVERIFY(fenetre("Keywords list"));
    QVERIFY(motCle(run::motPage3(), 3));
    QVERIFY(motCle(run::motPage1(), 1));
    photo("mots-cles");
    QVERIFY(bouton("Keywords list", "Close"));
    QVERIFY(fermee("Keywords list"));
    const Widget liste = attend(Critere{.fenetre = titre, .classe = "QComboBox"});
    QVERIFY(liste.items().contains(run::motPage3()) && liste.items().contains(run::motPage1()));
    photo("liste-mots");
    QVERIFY(bouton(titre, "OK"));
    QVERIFY(fermee(titre));
    QVERIFY(!textes().value({geMotsCles, run::kMotsColonne}).isEmpty());
  }

  void firstPage() {
    QVERIFY(page(1));
    // The background: a solid colour, then a picture.
    QVERIFY(ouvreCellule(geFond, 1));
    QVERIFY(fenetre("Background picture"));
    QVERIFY(clique(Critere{.fenetre = "Background picture", .classe = "QRadioButton", .texte = "Create a solid image"}));
    QVERIFY(clique(Critere{.fenetre = "Background picture", .nom = "PaintBox1"}));
    QVERIFY(couleur(run::kCouleurFond));
    const QImage colourShot = photo("fond-couleur");
    // The dialog's preview shows the colour chosen, over a good part of it.
    const QRect dialogue = attend(Critere{.fenetre = "Background picture", .classe = "TFormVis"}).rect();
    int apercu = 0;
    for (int y = dialogue.top(); y < dialogue.bottom(); ++y)
      for (int x = dialogue.left(); x < dialogue.right(); ++x) apercu += near(colourShot.pixel(x, y), run::kCouleurFond, 4);
    QVERIFY2(apercu > 5000, qPrintable(QStringLiteral("the colour shows on %1 pixels of the dialog").arg(apercu)));
    QVERIFY(bouton("Background picture", "OK"));
    QVERIFY(fermee("Background picture"));
    QVERIFY(ouvreCellule(geFond, 2));
    QVERIFY(fenetre("Background picture"));
    QVERIFY(bouton("Background picture", "..."));
    QVERIFY(fichier(run::medias() + "/fond.jpg"));
    photo("fond-image");
    QVERIFY(bouton("Background picture", "OK"));
    QVERIFY(fermee("Background picture"));

    QVERIFY(image(geImage, 3, "image1.jpg", run::kImage1));
    QVERIFY(image(geImage + 1, 4, "image2.bmp", run::kImage2));
    QVERIFY(image(geImage + 2, 5, "image3.gif", run::kImage3));

    // The metafile is placed on the stage: dragged there with the mouse.
    const QString titre = "Place an image";
    QVERIFY(ouvreCellule(geImage + 3, 6));
    QVERIFY(fenetre(titre));
    QVERIFY(bouton(titre, "..."));
    QVERIFY(fichier(run::medias() + "/image4.wmf"));
    photo("image");
    QVERIFY(bouton(titre, "Visual positioning"));
    const Widget scene = attend(Critere{.nom = "Form200"});
    QVERIFY2(scene.valid(), "no stage");
    QVERIFY(fenetre("Positioning"));
    const QPoint origine = scene.rect().topLeft();
    QRect place;
    for (int rang = 0; rang < 3 && place.isEmpty(); ++rang) {
      const Widget w = attend(Critere{.nom = "Image1", .rang = rang}, 2000);
      if (w.valid() && w.window == scene.window) place = w.rect();
    }
    QVERIFY2(!place.isEmpty(), "the element is not on the stage");
    const QImage avantGlisse = photo("scene");
    QVERIFY2(near(avantGlisse.pixel(place.center()), qRgb(240, 220, 20)),
             qPrintable("the metafile shows " + describeColour(avantGlisse.pixel(place.center()))));
    // The element's middle follows the mouse: pressed on its middle, let go on the middle of its new place.
    p().drag(place.topLeft() + QPoint(50, 40), origine + run::kImage4 + QPoint(50, 40));
    QVERIFY(p().waitUntil(pid_, [&](const QJsonObject&) {
      return p().beside(pid_, Critere{.fenetre = "Positioning", .classe = "QLabel", .texte = "Left:"}, "QLineEdit").text() ==
             QString::number(run::kImage4.x());
    }));
    QCOMPARE(p().beside(pid_, Critere{.fenetre = "Positioning", .classe = "QLabel", .texte = "Top:"}, "QLineEdit").text(),
             QString::number(run::kImage4.y()));
    const QImage stage = photo("scene-outils");
    // Every picture where it was put, in its own colour, over the bands of the background.
    const struct {
      QPoint at;
      QRgb colour;
    } vus[] = {{run::kImage1 + QPoint(50, 40), qRgb(220, 30, 30)},  {run::kImage2 + QPoint(50, 40), qRgb(30, 180, 60)},
               {run::kImage3 + QPoint(50, 40), qRgb(40, 60, 220)},  {run::kImage4 + QPoint(50, 40), qRgb(240, 220, 20)},
               {QPoint(20, 20), qRgb(224, 128, 32)},                 {QPoint(20, 180), qRgb(255, 255, 255)}};
    for (const auto& v : vus)
      QVERIFY2(near(stage.pixel(origine + v.at), v.colour),
               qPrintable(QStringLiteral("at %1,%2 the stage shows %3, not %4")
                              .arg(v.at.x()).arg(v.at.y()).arg(describeColour(stage.pixel(origine + v.at)), describeColour(v.colour))));
    QVERIFY(bouton("Positioning", "Close"));
    QVERIFY(fenetre("Warning"));
    photo("scene-question");
    QVERIFY(bouton("Warning", "OK"));
    // The dialog comes back on the element, with the place the stage gave it.
    QVERIFY(fenetre("Edit picture"));
    QCOMPARE(p().beside(pid_, Critere{.fenetre = "Edit picture", .classe = "QLabel", .texte = "Left:"}, "QLineEdit").text(),
             QString::number(run::kImage4.x()));
    QVERIFY(bouton("Edit picture", "OK"));
    QVERIFY(fermee("Edit picture"));

    QVERIFY(texte(geTexte, 7, {"Bienvenue", "ici"}, run::kTexte1, run::kCouleurTexte1));
    QVERIFY(zone(geZone, 8, QRect(run::kZone1X, run::kZone1Y, run::kZone1W, run::kZone1H), "aller à la page", "2"));

    const Grille g = textes();
    QCOMPARE(g.value({geFond, 1}), QString("couleur unie"));
    QCOMPARE(g.value({geFond, 2}), QString("fond.jpg"));
    QCOMPARE(g.value({geImage, 3}), QString("image1.jpg"));
    QCOMPARE(g.value({geImage + 1, 4}), QString("image2.bmp"));
    QCOMPARE(g.value({geImage + 2, 5}), QString("image3.gif"));
    QCOMPARE(g.value({geImage + 3, 6}), QString("image4.wmf"));
    QCOMPARE(g.value({geTexte, 7}), QString("Bienvenue,ici"));
    QVERIFY(!g.value({geZone, 8}).isEmpty());
    photo("grille-page1");

    // The storyboard of the page, then back to the grid.
    QVERIFY(menu({"Mode", "Storyboard"}));
    // One picture a column that shows something: the eight columns of the page.
    QVERIFY(p().waitUntil(pid_, [&](const QJsonObject&) {
      return p().find(pid_, Critere{.classe = "QListWidget"}).items().size() >= 8;
    }, 10000));
    photo("storyboard");
    // A double click on the text's picture opens its dialog on the element.
    const QRect vignette = p().find(pid_, Critere{.classe = "QListWidget"}).itemRect("Text: Bienvenue,ici ");
    QVERIFY2(!vignette.isEmpty(), "the text has no picture in the storyboard");
    p().doubleClick(vignette.center());
    QVERIFY(fenetre("Edit text", 4000));
    QCOMPARE(attend(Critere{.fenetre = "Edit text", .classe = "QPlainTextEdit"}).text(), QString("Bienvenue\nici"));
    photo("storyboard-double-clic");
    QVERIFY(bouton("Edit text", "Cancel"));
    QVERIFY(fermee("Edit text"));
    QVERIFY(menu({"Mode", "Grid"}));
    QVERIFY(grille().valid());
  }

  // A cell copied and pasted with the keys, then the paste undone from the menu.
  void copyPasteUndo() {
    QVERIFY(page(1));
    const QString act = run::programme() + "/base/1.ACT";
    auto vivants = [&] {
      int n = 0;
      for (const TEnregElement& e : readRecords<TEnregElement>(winfs::fromHost(act)))
        n += e.estVivant() && e.Ligne() == geImage + 4 && e.Colonne() == 3;
      return n;
    };
    const Grille avant = textes();
    QVERIFY(selectionne(geImage, 3));
    p().key("ctrl+c");
    QVERIFY(selectionne(geImage + 4, 3));
    p().key("ctrl+v");
    QVERIFY(p().waitUntil(pid_, [&](const QJsonObject&) { return textes().value({geImage + 4, 3}) == "image1.jpg"; }));
    photo("collage");
    QCOMPARE(vivants(), 1);
    // The copy keeps everything but its row.
    for (const TEnregElement& e : readRecords<TEnregElement>(winfs::fromHost(act)))
      if (e.estVivant() && e.Ligne() == geImage + 4) {
        QVERIFY(e.Nom().endsWith("image1.jpg"));
        QCOMPARE(rectOf(e), QRect(run::kImage1, QSize(100, 80)));
      }
    QVERIFY(menu({"Edit", "Undo"}));
    QVERIFY(p().waitUntil(pid_, [&](const QJsonObject&) { return textes().value({geImage + 4, 3}).isEmpty(); }));
    QCOMPARE(textes(), avant);
    QCOMPARE(vivants(), 0);
    photo("annulation");
  }

  void saveAsAndQuit() {
    for (int n = 1; n <= run::kPages; ++n) {
      QVERIFY(page(n));
      avant_[n] = textes();
      photo(QStringLiteral("page-%1").arg(n));
    }
    QVERIFY(menu({"File", "Save as..."}));
    QVERIFY(fenetre("Save As"));
    photo("enregistrer-sous");
    QVERIFY(fichier(run::projet()));
    QVERIFY(p().waitUntil(pid_, [&](const QJsonObject&) {
      return attend(Critere{.classe = "TSommaire"}).window.endsWith("essai.PSV");
    }));
    QVERIFY(QFile::exists(run::projet()));
    QVERIFY(menu({"File", "Quit"}));
    QVERIFY(fenetre("Warning"));
    QVERIFY(attend(Critere{.fenetre = "Warning", .classe = "QLabel", .texte = "Do you want to quit Ostrivane?"}).valid());
    photo("quitter");
    QVERIFY(bouton("Warning", "Yes"));
    QVERIFY2(QTest::qWaitFor([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid_)); }, 15000),
             "the editor did not end");
  }

  // Started again on the saved project from the command line: the same grid on every page.
  void reopenedShowsTheSameGrid() {
    demarreEditeur({winfs::fromHost(run::projet())});
    QVERIFY(pid_ > 0);
    QVERIFY(p().waitUntil(
        pid_, [&](const QJsonObject&) { return attend(Critere{.classe = "TSommaire"}, 1000).window.endsWith("essai.PSV"); },
        30000));
    for (int n = 1; n <= run::kPages; ++n) {
      QVERIFY(page(n));
      QCOMPARE(textes(), avant_[n]);
    }
    photo("reouvert");
    QVERIFY(menu({"File", "Quit"}));
    QVERIFY(fenetre("Warning"));
    QVERIFY(bouton("Warning", "Yes"));
    QVERIFY(QTest::qWaitFor([&] { return !QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid_)); }, 15000));
  }

  // The saved files, record by record.
  void savedFiles() {
    const QString base = run::projets() + "/essai";
    const std::vector<TEnregPage> pages = readRecords<TEnregPage>(winfs::fromHost(base + ".PSV"));
    QCOMPARE(int(pages.size()), run::kPages);
    const QStringList titres{"Accueil", "Mots", "Fin"};
    for (int i = 0; i < run::kPages; ++i) {
      QCOMPARE(pages[size_t(i)].NumeroPage(), i + 1);
      QCOMPARE(pages[size_t(i)].TitrePage(), titres[i]);
    }

    ParamProjet ini;
    ini.load(winfs::fromHost(base + ".ini"));
    QCOMPARE(ini.line(ParamLigne::Largeur), QString("640"));
    QCOMPARE(ini.line(ParamLigne::Hauteur), QString("480"));
    QCOMPARE(ini.line(ParamLigne::PremierePage), QString("1"));

    const std::vector<TEnregMotCle> mots = readRecords<TEnregMotCle>(winfs::fromHost(base + ".PMG"));
    QMap<QString, QString> cibles;
    for (const TEnregMotCle& m : mots)
      if (!m.MotCle().isEmpty()) cibles[m.MotCle()] = m.PageCible();
    QCOMPARE(cibles.value(run::motPage3()), QString("3"));
    QCOMPARE(cibles.value(run::motPage1()), QString("1"));
    QCOMPARE(cibles.size(), 2);

    const QMap<int, std::vector<TEnregElement>> elements = pagesOf(winfs::fromHost(base + ".OSV"));
    const std::vector<TEnregElement>& p1 = elements.value(1);
    const TEnregElement* couleurFond = cellOf(p1, geFond, 1);
    QVERIFY(couleurFond);
    QCOMPARE(couleurFond->Nom(), QString("couleur unie"));
    QCOMPARE(quint32(couleurFond->Valeur1()), windowsRgb(run::kCouleurFond));
    QCOMPARE(rectOf(*couleurFond), QRect(0, 0, 640, 480));
    const struct {
      int ligne, colonne;
      QString nom;
      QRect rect;
    } images[] = {{geFond, 2, "fond.jpg", QRect(0, 0, 640, 480)},
                  {geImage, 3, "image1.jpg", QRect(run::kImage1, QSize(100, 80))},
                  {geImage + 1, 4, "image2.bmp", QRect(run::kImage2, QSize(100, 80))},
                  {geImage + 2, 5, "image3.gif", QRect(run::kImage3, QSize(100, 80))},
                  {geImage + 3, 6, "image4.wmf", QRect(run::kImage4, QSize(100, 80))}};
    for (const auto& i : images) {
      const TEnregElement* e = cellOf(p1, i.ligne, i.colonne);
      QVERIFY2(e, qPrintable(i.nom));
      // Kept without its drive, as the author's folder on the same drive.
      QCOMPARE(e->Nom(), winfs::fromHost(run::medias() + "/" + i.nom).mid(2));
      QCOMPARE(rectOf(*e), i.rect);
      QCOMPARE(e->Effet(), QString("sans transition"));
      QCOMPARE(e->Filtre(), QString("aucun filtre"));
    }
    QVERIFY2(!cellOf(p1, geImage + 4, 3), "the undone paste was saved");
    const TEnregElement* texte1 = cellOf(p1, geTexte, 7);
    QVERIFY(texte1);
    QCOMPARE(texte1->Nom(), QString("Bienvenue,ici"));
    QCOMPARE(texte1->Gauche(), run::kTexte1.x());
    QCOMPARE(texte1->Haut(), run::kTexte1.y());
    QCOMPARE(quint32(texte1->Valeur1()), windowsRgb(run::kCouleurTexte1));
    QCOMPARE(quint32(texte1->Valeur2()), windowsRgb(qRgb(255, 0, 0)));
    QVERIFY2(texte1->Texte1().endsWith(",24"), qPrintable(texte1->Texte1()));
    QVERIFY2(texte1->Filtre().endsWith(",3,3"), qPrintable(texte1->Filtre()));
    const TEnregElement* zone1 = cellOf(p1, geZone, 8);
    QVERIFY(zone1);
    QCOMPARE(rectOf(*zone1), QRect(run::kZone1X, run::kZone1Y, run::kZone1W, run::kZone1H));
    QCOMPARE(zone1->NomAction(), QString("aller à la page"));
    QCOMPARE(zone1->Parametre1(), QString("2"));
    QCOMPARE(int(std::count_if(p1.begin(), p1.end(), [](const TEnregElement& e) { return e.estVivant(); })), 8);

    const std::vector<TEnregElement>& p2 = elements.value(2);
    QVERIFY(cellOf(p2, geMotsCles, run::kMotsColonne));

    const std::vector<TEnregElement>& p3 = elements.value(3);
    const TEnregElement* texte3 = cellOf(p3, geTexte, run::kTexte3Colonne);
    QVERIFY(texte3);
    QCOMPARE(texte3->Nom(), joinCommaText({"Au revoir"}));
    QCOMPARE(quint32(texte3->Valeur1()), windowsRgb(run::kCouleurTexte3));
    QCOMPARE(quint32(texte3->Valeur2()), windowsRgb(qRgb(255, 0, 0)));
    const TEnregElement* zone3 = cellOf(p3, geZone, run::kZone3Colonne);
    QVERIFY(zone3);
    QCOMPARE(rectOf(*zone3), QRect(run::kZone3X, run::kZone3Y, run::kZone3W, run::kZone3H));
    QCOMPARE(zone3->NomAction(), QString("quitter"));
  }
};

QTEST_MAIN(TestAuteur1Projet)
#include "test_auteur_1_projet.moc"
