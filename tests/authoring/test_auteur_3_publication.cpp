// The authoring run, last step: the project the first two steps made is
// exported from the editor's File menu into a folder of the run, the
// published folder's setup is run as a user runs it (in a terminal, typing
// where to install), and the installed presentation is played by its
// installed player to its end: a zone clicked, the keyword list used, the
// closing picture.  What the pages show is checked on the screen against the
// published records and pictures.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QJsonArray>
#include <QProcess>
#include <QThread>
#include <map>
#include <vector>

#include "authoring/parcours.h"
#include "authoring/pilote.h"
#include "media/wmf.h"
#include "model/archive.h"
#include "model/elementdata.h"
#include "model/langue.h"
#include "model/recordfile.h"
#include "model/records.h"
#include "model/settings.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::media;
using namespace ostrivane::model;
using namespace ostrivane::platform;
using namespace ostrivane::testing;

namespace {

using Pages = std::map<int, std::vector<TEnregElement>>;

// The export folder the author makes in the run's folder, where setup
// installs, and the home folder the user runs setup with.
QString publie() { return parcours::dossier() + "/publie"; }
QString installe() { return parcours::dossier() + "/installe"; }
QString maison() { return parcours::dossier() + "/maison"; }
// The title the export proposes: the project's name.
const QString kTitre = QStringLiteral("essai");

QString windowsForm(const QString& host) { return winfs::fromHost(QDir::cleanPath(host)); }

// The element records of each page of a presentation's data file.
Pages pagesOf(const QString& dataFile) {
  Pages pages;
  readElementData(windowsForm(dataFile), [&](int page, const QByteArray& records) {
    for (qsizetype at = 0; at + TEnregElement::Size <= records.size(); at += TEnregElement::Size) {
      TEnregElement r;
      std::memcpy(r.data(), records.constData() + at, TEnregElement::Size);
      if (r.estVivant()) pages[page].push_back(r);
    }
  });
  return pages;
}

QRect rectOf(const TEnregElement& r) { return QRect(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur()); }
bool estImage(const TEnregElement& r) { return r.Ligne() >= geFond && r.Ligne() < geImage + 20; }
// What the player draws over the page (zones and sounds draw nothing).
bool couvre(const TEnregElement& r) { return r.Ligne() != geSon && !(r.Ligne() >= geZone && r.Ligne() < geZone + 10); }

const TEnregElement* premier(const std::vector<TEnregElement>& recs, const std::function<bool(const TEnregElement&)>& f) {
  for (const TEnregElement& r : recs)
    if (f(r)) return &r;
  return nullptr;
}

bool proche(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

QRgb couleurWindows(qint32 v) { return qRgb(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

// A place of the page where an element draws a known colour.
struct PointConnu {
  QPoint at;
  QRgb couleur;
  QString quoi;
};

// A picture's bytes drawn at the size of its place: metafiles by our own
// player of them, the other kinds by Qt's readers.
QImage dessin(const QByteArray& bytes, const QString& nom, QSize taille) {
  if (nom.endsWith(QLatin1String(".wmf"), Qt::CaseInsensitive)) {
    const std::optional<WmfPicture> wmf = WmfPicture::parse(bytes);
    if (!wmf) return QImage();
    QImage image(taille, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    wmf->play(painter, QRectF(QPointF(0, 0), QSizeF(taille)));
    return image;
  }
  const QImage source = QImage::fromData(bytes);
  return source.isNull() ? source : source.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Whether p lies under an element that plays after the one at index i.
bool recouvert(const std::vector<TEnregElement>& recs, size_t i, QPoint p) {
  const auto apres = [&](const TEnregElement& o) {
    const TEnregElement& r = recs[i];
    return o.Colonne() > r.Colonne() || (o.Colonne() == r.Colonne() && o.Ligne() > r.Ligne());
  };
  for (size_t k = 0; k < recs.size(); ++k)
    if (k != i && couvre(recs[k]) && apres(recs[k]) && rectOf(recs[k]).adjusted(-3, -3, 3, 3).contains(p)) return true;
  return false;
}

// The known colours of a page: its colour background where nothing covers
// it, and each unfiltered picture where it is of one colour around the
// point (so that neither scaling nor JPEG blur moves it), read from the
// page's picture archive under the record's own key.
// couleurUnie and sansFiltre are the words the player's table gives for "no filter".
QList<PointConnu> pointsConnus(const std::vector<TEnregElement>& recs, const QString& archive,
                               const QString& couleurUnie, const QString& sansFiltre) {
  QList<PointConnu> out;
  ArchiveImages cds;
  if (QFile::exists(archive)) cds.open(windowsForm(archive));
  for (size_t i = 0; i < recs.size(); ++i) {
    const TEnregElement& r = recs[i];
    if (!estImage(r) || !(r.Filtre().isEmpty() || r.Filtre() == sansFiltre)) continue;
    const QRect place = rectOf(r);
    if (!r.Nom().startsWith('\\')) {
      if (r.Ligne() != geFond || r.Nom() != couleurUnie) continue;
      // A colour: three places nothing else covers.
      int n = 0;
      for (int y = 20; y < place.height() && n < 3; y += 40)
        for (int x = 20; x < place.width() && n < 3; x += 40)
          if (!recouvert(recs, i, place.topLeft() + QPoint(x, y))) {
            out.append({place.topLeft() + QPoint(x, y), couleurWindows(r.Valeur1()), "the background colour"});
            ++n;
          }
      continue;
    }
    if (!cds.isOpen() || !cds.find(r.Nom())) continue;
    const QImage vue = dessin(cds.LitImage(), r.Nom(), place.size());
    if (vue.isNull()) continue;
    int n = 0;
    for (const QPointF f : {QPointF(0.5, 0.5), QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75),
                            QPointF(0.75, 0.75)}) {
      const QPoint local(int(f.x() * vue.width()), int(f.y() * vue.height()));
      const QPoint p = place.topLeft() + local;
      if (n >= 2 || recouvert(recs, i, p)) continue;
      const QRgb c = vue.pixel(local);
      bool uni = true;
      for (int dy = -6; dy <= 6 && uni; dy += 3)
        for (int dx = -6; dx <= 6 && uni; dx += 3) {
          const QPoint q = local + QPoint(dx, dy);
          uni = vue.rect().contains(q) && proche(vue.pixel(q), c, 6);
        }
      if (!uni) continue;
      out.append({p, c, QStringLiteral("the picture %1").arg(r.Nom())});
      ++n;
    }
  }
  return out;
}

// The first known point the screen does not show, or an empty string.
QString ecart(const QImage& screen, QPoint origine, const QList<PointConnu>& points) {
  for (const PointConnu& p : points) {
    const QRgb seen = screen.pixel(origine + p.at);
    if (!proche(seen, p.couleur, 40))
      return QStringLiteral("%1 at (%2, %3) of the page: %4 on the screen, %5 expected")
          .arg(p.quoi)
          .arg(p.at.x())
          .arg(p.at.y())
          .arg(QColor(seen).name(), QColor(p.couleur).name());
  }
  return QString();
}

// A drive-less media path on the first drive that holds it.
QString surUnLecteur(const QString& nom) {
  for (const Drive& d : driveTable().drives())
    if (winfs::fileExists(QString(d.letter) + ':' + nom)) return QString(d.letter) + ':' + nom;
  return nom;
}

// Colours to 3 bits a channel, for comparing pictures drawn at another scale.
QRgb grossiere(QRgb c) { return qRgb(qRed(c) & 0xE0, qGreen(c) & 0xE0, qBlue(c) & 0xE0); }

// The number of coarse colours of a picture.
int couleurs(const QImage& image) {
  QSet<QRgb> seen;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) seen.insert(grossiere(image.pixel(x, y)));
  return int(seen.size());
}

// The share of a screen area drawn in the colours of a picture, leaving out
// its white and black (the usual key colours and outlines).
double partEnCouleurs(const QImage& area, const QImage& picture) {
  QSet<QRgb> own;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      const QRgb c = grossiere(picture.pixel(x, y));
      if (c != qRgb(0xE0, 0xE0, 0xE0) && c != qRgb(0, 0, 0)) own.insert(c);
    }
  int in = 0, all = 0;
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x, ++all) in += own.contains(grossiere(area.pixel(x, y))) ? 1 : 0;
  return all ? double(in) / all : 0;
}

// Whether a screen area shows a picture of its size: nine in ten places of a grid alike.
bool ressemble(const QImage& area, const QImage& picture) {
  if (area.size() != picture.size()) return false;
  int alike = 0, all = 0;
  for (int y = 20; y < area.height(); y += 40)
    for (int x = 20; x < area.width(); x += 40, ++all) alike += proche(area.pixel(x, y), picture.pixel(x, y), 24) ? 1 : 0;
  return alike * 10 >= all * 9;
}

QString lecture(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

class TestAuteur3Publication : public QObject {
  Q_OBJECT
  QTemporaryDir tmp_;
  std::unique_ptr<Pilote> pilote_;
  QString sousDossiers_[4];  // video, sound, images, text, as the export dialog named them
  Pages pages_;              // the published pages
  QString joueur_;           // the installed player, as the desktop entry starts it

  // Answers every message box of the program with OK, until one whose text
  // holds `attendu`; the others' texts are kept in `autres`.
  bool attendMessage(qint64 pid, const QString& attendu, QStringList& autres, int timeoutMs) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < timeoutMs) {
      const Widget box = pilote_->wait(pid, Critere{.classe = "TMessOk"}, 2000);
      if (!box.valid()) continue;
      const Widget label = pilote_->find(pid, Critere{.fenetre = box.window, .classe = "QLabel", .rang = 1});
      const QString text = label.text().simplified();
      if (text.contains(attendu)) return true;
      autres << text;
      pilote_->click(pilote_->wait(pid, Critere{.fenetre = box.window, .classe = "QPushButton", .texte = "OK"}));
      pilote_->waitGone(pid, Critere{.classe = "TMessOk"}, 5000);
    }
    return false;
  }

 private slots:
  void initTestCase() {
    QVERIFY2(QFile::exists(parcours::projet()),
             qPrintable("The project " + parcours::projet() +
                        " is missing: the run's first two steps (authoring.test_auteur_1_projet, "
                        "authoring.test_auteur_2_medias) make it; run them first."));
    QVERIFY2(QFile::exists(parcours::programme() + "/Ostrivane"),
             qPrintable("The run's program folder " + parcours::programme() + " is missing: run the first step."));
    // What the second step adds: without it there is nothing to play on pages 2 and 3.
    setDriveTable(DriveTable::fromSetting(parcours::drives()));
    const Pages projet = pagesOf(parcours::projets() + "/essai.OSV");
    const auto tient = [&](int page, int ligne) {
      return projet.count(page) && premier(projet.at(page), [&](const TEnregElement& r) { return r.Ligne() == ligne; });
    };
    QVERIFY2(tient(2, geVideo) && tient(3, geTexteLong),
             "The project has no video on page 2 or no long text on page 3: the run's second step "
             "(authoring.test_auteur_2_medias) adds them; run it first.");
    // What this step made last time goes; the project and the program folder stay.
    for (const QString& d : {publie(), installe(), maison()}) QVERIFY(QDir(d).removeRecursively());
    QVERIFY(QDir().mkpath(maison()));
    pilote_ = std::make_unique<Pilote>(tmp_.path());
    QVERIFY2(pilote_->ready(), "Xvfb gave no display");
    pilote_->setDrives(parcours::drives());
  }

  // File > Export Presentation..., the folder made in the run's folder
  // through "Create directory", the proposed title and sub-folders, Start.
  void exportedFromTheMenu() {
    Pilote& p = *pilote_;
    QProcess* editor = p.start(parcours::programme() + "/Ostrivane", {parcours::projet()}, parcours::projets());
    QVERIFY(editor->state() == QProcess::Running);
    const qint64 pid = p.pid("Ostrivane");
    QVERIFY(pid > 0);
    const Widget main = p.wait(pid, Critere{.classe = "TSommaire"}, 30000);
    QVERIFY2(main.valid(), "the editor shows no main window");
    p.screenshot("3-editeur");
    QVERIFY(p.menu(pid, main.window, {"File", "Export Presentation..."}));

    const QString choix = QStringLiteral("Select a directory for your presentation");
    QVERIFY2(p.wait(pid, Critere{.fenetre = choix}).valid(), "no folder dialog");
    const QString cible = windowsForm(parcours::dossier());
    // Up from the project's folder to the run's folder, as a user double-clicks "..".
    for (int n = 0; n < 4; ++n) {
      const QString ici = p.find(pid, Critere{.fenetre = choix, .classe = "QLabel"}).text();
      if (winfs::samePath(ici, cible)) break;
      QVERIFY2(winfs::isInside(ici, cible), qPrintable("the folder dialog is at " + ici));
      const Widget liste = p.find(pid, Critere{.fenetre = choix, .classe = "QListWidget"});
      const QRect parent = liste.itemRect("..");
      QVERIFY(!parent.isEmpty());
      p.doubleClick(parent.center());
      QVERIFY(p.waitUntil(pid, [&](const QJsonObject&) {
        return p.find(pid, Critere{.fenetre = choix, .classe = "QLabel"}).text() != ici;
      }));
    }
    QVERIFY(winfs::samePath(p.find(pid, Critere{.fenetre = choix, .classe = "QLabel"}).text(), cible));
    p.screenshot("3-export-dossier");
    p.click(p.find(pid, Critere{.fenetre = choix, .classe = "QPushButton", .texte = "Create directory"}));
    const Widget nom = p.wait(pid, Critere{.fenetre = "New directory", .classe = "QLineEdit"});
    QVERIFY2(nom.valid(), "no New directory dialog");
    p.fill(nom, "publie");
    p.screenshot("3-export-nouveau-dossier");
    p.click(p.find(pid, Critere{.fenetre = "New directory", .classe = "QPushButton", .texte = "OK"}));
    QVERIFY(p.waitGone(pid, Critere{.fenetre = "New directory"}));
    QVERIFY(QFileInfo(publie()).isDir());
    QTRY_VERIFY(winfs::samePath(p.find(pid, Critere{.fenetre = choix, .classe = "QLabel"}).text(),
                                windowsForm(publie())));
    p.click(p.find(pid, Critere{.fenetre = choix, .classe = "QPushButton", .texte = "OK"}));

    const QString titre = QStringLiteral("Export Presentation");
    const Widget edit = p.wait(pid, Critere{.fenetre = titre, .classe = "QLineEdit"});
    QVERIFY2(edit.valid(), "no Export Presentation dialog");
    QCOMPARE(edit.text(), kTitre);
    for (int i = 0; i < 4; ++i) {
      sousDossiers_[i] = p.find(pid, Critere{.fenetre = titre, .classe = "QLineEdit", .rang = i + 1}).text();
      QVERIFY(!sousDossiers_[i].isEmpty());
    }
    p.screenshot("3-export-titre");
    p.click(p.find(pid, Critere{.fenetre = titre, .classe = "QPushButton", .texte = "OK"}));

    const QString copie = QStringLiteral("Copy Presentation and Files");
    const Widget start = p.wait(pid, Critere{.fenetre = copie, .classe = "QPushButton", .texte = "Start"});
    QVERIFY2(start.valid(), "no Copy Presentation and Files dialog");
    p.screenshot("3-export-copie");
    p.click(start);
    QStringList autres;
    QVERIFY2(attendMessage(pid, "\"" + kTitre + "\"", autres, 60000),
             qPrintable("no end-of-export message; the export said: " + autres.join(" | ")));
    p.screenshot("3-export-fini");
    QVERIFY2(autres.isEmpty(), qPrintable("the export said: " + autres.join(" | ")));
    p.click(p.find(pid, Critere{.fenetre = "Warning", .classe = "QPushButton", .texte = "OK"}));
    QVERIFY(p.waitGone(pid, Critere{.fenetre = copie}));

    // The editor closed as a user closes it.
    QVERIFY(p.menu(pid, main.window, {"File", "Quit"}));
    for (int n = 0; n < 3 && !editor->waitForFinished(1500); ++n) {
      for (const char* oui : {"Yes", "OK"}) {
        const Widget b = p.find(pid, Critere{.fenetre = "Warning", .classe = "QPushButton", .texte = oui});
        if (b.valid()) p.click(b);
      }
    }
    QVERIFY2(editor->state() == QProcess::NotRunning, "the editor did not close");
  }

  // The published folder: the data, settings and keywords under the title,
  // the player, the installer, and the media in their sub-folders.
  void publishedFolderHoldsThePresentation() {
    const QString dir = publie();
    for (const QString& f : {kTitre + ".osv", kTitre + ".ini", kTitre + ".pmg", kTitre + ".res", QString("rlang.asc"),
                             QString("xpl.bmp"), QString("setup.ini"), QString("setup.res"), QString("README.txt")})
      QVERIFY2(QFileInfo(dir + '/' + f).isFile(), qPrintable(f + " is not in the published folder"));
    for (const QString& program : {kTitre, QString("setup")}) {
      const QFileInfo f(dir + '/' + program);
      QVERIFY2(f.isFile() && f.isExecutable(), qPrintable(program + " is not an executable of the published folder"));
    }
    QCOMPARE(QFileInfo(dir + '/' + kTitre).size(), QFileInfo(parcours::programme() + "/tovique").size());
    // Handed out without its debug information, which stays beside the build's own player.
    for (const QString& program : {kTitre, QString("libostrivane_qtmedia.so")}) {
      QFile f(dir + '/' + program);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QVERIFY2(!f.readAll().contains(".debug_info"), qPrintable(program + " carries its debug information"));
    }
    QVERIFY(!QDir(dir).entryList({"$export*", "base"}, QDir::Dirs).size());  // the scratch copy went

    ParamProjet ini;
    ini.load(windowsForm(dir + '/' + kTitre + ".ini"));
    QCOMPARE(ini.line(ParamLigne::FichierDonnees), windowsForm(dir + '/' + kTitre + ".osv"));
    QCOMPARE(ini.line(ParamLigne::Largeur), QString("640"));
    QCOMPARE(ini.line(ParamLigne::Hauteur), QString("480"));
    QCOMPARE(ini.line(ParamLigne::ImagesArchivees), QString("1"));
    const int lignes[] = {ParamLigne::DossierVideo, ParamLigne::DossierSon, ParamLigne::DossierImages,
                          ParamLigne::DossierTexte};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(ini.line(lignes[i]), windowsForm(dir + '/' + sousDossiers_[i]));
      QVERIFY(QFileInfo(dir + '/' + sousDossiers_[i]).isDir());
    }
    LineSettings setup;
    setup.load(windowsForm(dir + "/setup.ini"));
    QCOMPARE(setup.line(0), windowsForm(dir + '/' + kTitre + ".osv").mid(2));

    pages_ = pagesOf(dir + '/' + kTitre + ".osv");
    QCOMPARE(int(pages_.size()), parcours::kPages);

    // The keywords as the author gave them.
    std::map<QString, QString> mots;
    for (const TEnregMotCle& m : readRecords<TEnregMotCle>(windowsForm(dir + '/' + kTitre + ".pmg")))
      if (m.estVivant()) mots[m.MotCle()] = m.PageCible();
    QCOMPARE(mots[parcours::motPage3()], QString("3"));
    QCOMPARE(mots[parcours::motPage1()], QString("1"));

    // Every page, each media of it published: pictures in the page's
    // archive under their own key, byte for byte; sounds, videos and long
    // texts copied into their folders and the records pointing there.
    const QString source = windowsForm(parcours::projets() + "/essai.OSV");
    const Pages auteur = pagesOf(winfs::toHost(source));
    for (const auto& [page, recs] : pages_) {
      QCOMPARE(recs.size(), auteur.at(page).size());
      const QString archive = dir + '/' + sousDossiers_[2] + QStringLiteral("/%1.cds").arg(page);
      QVERIFY2(QFile::exists(archive), qPrintable(QStringLiteral("page %1 has no picture archive").arg(page)));
      ArchiveImages cds;
      cds.open(windowsForm(archive));
      for (size_t i = 0; i < recs.size(); ++i) {
        const TEnregElement& r = recs[i];
        const TEnregElement& a = auteur.at(page)[i];
        const QString quoi = QStringLiteral("page %1, row %2, column %3").arg(page).arg(r.Ligne()).arg(r.Colonne());
        QCOMPARE(r.Ligne(), a.Ligne());
        QCOMPARE(r.Colonne(), a.Colonne());
        QCOMPARE(rectOf(r), rectOf(a));
        QCOMPARE(r.NomAction(), a.NomAction());
        QCOMPARE(r.Parametre1(), a.Parametre1());
        if (!a.Nom().startsWith('\\')) {
          QCOMPARE(r.Nom(), a.Nom());
          continue;
        }
        const QString dossier = r.Ligne() == geSon ? sousDossiers_[1] : r.Ligne() == geVideo ? sousDossiers_[0]
                                : r.Ligne() == geTexteLong                              ? sousDossiers_[3]
                                                                                         : QString();
        if (dossier.isEmpty()) {
          // A picture keeps its path: the key of its entry in the archive.
          QCOMPARE(r.Nom(), a.Nom());
          QVERIFY2(cds.find(r.Nom()), qPrintable(quoi + ": " + r.Nom() + " is not in " + archive));
          QCOMPARE(cds.LitImage(), winfs::readAll(surUnLecteur(a.Nom())));
        } else {
          const QString copie = windowsForm(dir + '/' + dossier + '/' + winfs::fileName(a.Nom()));
          QCOMPARE(r.Nom(), copie.mid(2));
          QVERIFY2(winfs::fileExists(copie), qPrintable(quoi + ": " + copie + " was not copied"));
        }
      }
    }
  }

  // setup, run from a terminal in the published folder: it asks where to
  // install, the user types the folder; it copies the presentation there and
  // makes a desktop entry in the user's data folder.
  void setupInstallsIntoTheChosenFolder() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A terminal without a desktop: setup asks on its input.
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) env.remove(v);
    env.insert("HOME", maison());
    env.insert("XDG_DATA_HOME", maison() + "/.local/share");
    env.insert("XDG_CONFIG_HOME", maison() + "/.config");
    QProcess setup;
    setup.setProcessEnvironment(env);
    setup.setWorkingDirectory(publie());
    setup.start(publie() + "/setup", {});
    QVERIFY(setup.waitForStarted(5000));
    QTRY_VERIFY_WITH_TIMEOUT(QString::fromLocal8Bit(setup.peek(4096)).contains("Install \"" + kTitre + "\" into"),
                             10000);
    setup.write(installe().toLocal8Bit() + "\n");
    setup.closeWriteChannel();
    QVERIFY(setup.waitForFinished(60000));
    const QString sortie = QString::fromLocal8Bit(setup.readAllStandardOutput());
    const QString erreurs = QString::fromLocal8Bit(setup.readAllStandardError());
    QVERIFY2(setup.exitStatus() == QProcess::NormalExit && setup.exitCode() == 0, qPrintable(sortie + erreurs));
    QVERIFY2(sortie.contains("has been installed in " + installe()), qPrintable(sortie));

    // Everything the published folder holds, in the chosen folder.
    QDirIterator it(publie(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      const QString copie = installe() + f.mid(publie().size());
      QVERIFY2(QFile::exists(copie), qPrintable(copie + " was not installed"));
      // The settings are rewritten for their new place; the rest is copied as it is.
      if (QFileInfo(f).fileName() != kTitre + ".ini") QCOMPARE(QFileInfo(copie).size(), QFileInfo(f).size());
    }
    // Its settings name the installed folders.
    ParamProjet ini;
    ini.load(windowsForm(installe() + '/' + kTitre + ".ini"));
    QCOMPARE(ini.line(ParamLigne::FichierDonnees), windowsForm(installe() + '/' + kTitre + ".osv"));
    QCOMPARE(ini.line(ParamLigne::DossierImages), windowsForm(installe() + '/' + sousDossiers_[2]));
    QCOMPARE(ini.line(ParamLigne::DossierSon), windowsForm(installe() + '/' + sousDossiers_[1]));

    // The desktop entry starts the installed player.
    const QString entree = lecture(maison() + "/.local/share/applications/" + kTitre + ".desktop");
    QVERIFY2(!entree.isEmpty(), "setup made no desktop entry in the user's data folder");
    static const QRegularExpression exec(QStringLiteral("^Exec=\"(.*)\"$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = exec.match(entree);
    QVERIFY2(m.hasMatch(), qPrintable(entree));
    joueur_ = m.captured(1);
    QCOMPARE(joueur_, installe() + '/' + kTitre);
    QVERIFY(QFileInfo(joueur_).isExecutable());
  }

  // The installed player, started as its desktop entry starts it, plays the
  // presentation from page 1 to its end.
  void installedPresentationPlaysToItsEnd() {
    QVERIFY(!joueur_.isEmpty());
    for (int n = 1; n <= parcours::kPages; ++n) QVERIFY(pages_.count(n));
    Pilote& p = *pilote_;
    QProcess* joueur = p.start(joueur_, {}, maison());
    QVERIFY(joueur->state() == QProcess::Running);
    const qint64 pid = p.pid(kTitre);
    QVERIFY(pid > 0);
    const Widget form = p.wait(pid, Critere{.classe = "TForm1"}, 20000);
    QVERIFY2(form.valid(), "the installed player shows no window");
    const QPoint origine = form.rect().topLeft();
    QCOMPARE(form.rect().size(), QSize(640, 480));
    TableLangue langue;
    QVERIFY(langue.load(windowsForm(installe() + "/rlang.asc")));
    const QString archives = installe() + '/' + sousDossiers_[2];
    // Waits until the page's known colours show; the screen then.
    QImage ecran;
    qsizetype connus = 0;  // the known points of the last page waited for
    const auto montre = [&](int n, const QString& nom) {
      const QList<PointConnu> points = pointsConnus(pages_.at(n), archives + QStringLiteral("/%1.cds").arg(n),
                                                    langue.Traduction(120), langue.Traduction(200));
      connus = points.size();
      // A page without pictures or colour of its own has nothing to compare.
      QString manque;
      ecran = p.display().waitForScreen([&](const QImage& s) { return (manque = ecart(s, origine, points)).isEmpty(); },
                                        30000);
      ecran.save(p.shots() + '/' + nom + ".png");
      return manque;
    };
    // A page is played to its end when its screen stays the same a while:
    // its zones are there then.
    const auto joueeJusquAuBout = [&] {
      const QRect page(origine, QSize(640, 480));
      QImage avant = p.screenshot().copy(page);
      QElapsedTimer t;
      t.start();
      for (int pareils = 0; pareils < 4 && t.elapsed() < 20000;) {
        QThread::msleep(300);
        const QImage maintenant = p.screenshot().copy(page);
        pareils = maintenant == avant ? pareils + 1 : 0;
        avant = maintenant;
      }
    };
    const auto zone = [&](int n) {
      return premier(pages_.at(n), [](const TEnregElement& r) { return r.Ligne() >= geZone && r.Ligne() < geZone + 10; });
    };

    // Page 1: its background and pictures; its zone goes to page 2.
    QString manque = montre(1, "3-page-1");
    QVERIFY2(manque.isEmpty(), qPrintable("page 1: " + manque));
    // Its background and pictures give several.
    QVERIFY2(connus >= 3, qPrintable(QStringLiteral("page 1: only %1 known points").arg(connus)));
    // The author's four pictures, one colour each, where the first step put them.
    const struct {
      QPoint at;
      const char* quoi;
      std::function<bool(QRgb)> teinte;
    } images[] = {
        {parcours::kImage1, "the JPEG, red", [](QRgb c) { return qRed(c) > 150 && qGreen(c) < 100 && qBlue(c) < 100; }},
        {parcours::kImage2, "the BMP, green", [](QRgb c) { return qGreen(c) > 120 && qRed(c) < 100 && qBlue(c) < 100; }},
        {parcours::kImage3, "the GIF, blue", [](QRgb c) { return qBlue(c) > 150 && qRed(c) < 100 && qGreen(c) < 100; }},
        {parcours::kImage4, "the WMF, yellow", [](QRgb c) { return qRed(c) > 150 && qGreen(c) > 150 && qBlue(c) < 100; }},
    };
    for (const auto& image : images) {
      const QRgb vu = ecran.pixel(origine + image.at + QPoint(50, 40));
      QVERIFY2(image.teinte(vu), qPrintable(QStringLiteral("page 1: %1 shows %2").arg(image.quoi, QColor(vu).name())));
    }
    const TEnregElement* zone1 = zone(1);
    QVERIFY(zone1);
    QCOMPARE(rectOf(*zone1), QRect(parcours::kZone1X, parcours::kZone1Y, parcours::kZone1W, parcours::kZone1H));
    joueeJusquAuBout();
    p.click(origine + rectOf(*zone1).center());

    // Page 2: the video playing (its place changes from one screen to the
    // next), the character drawn in its colours, then the keyword list.
    const TEnregElement* video = premier(pages_.at(2), [](const TEnregElement& r) { return r.Ligne() == geVideo; });
    QVERIFY(video);
    const QRect ecranVideo = rectOf(*video).translated(origine);
    const QImage page1 = ecran;
    QImage avant = p.display().waitForScreen(
        [&](const QImage& s) { return s.copy(ecranVideo) != page1.copy(ecranVideo); }, 20000);
    for (int changes = 0; changes < 2; ++changes) {
      const QImage apres = p.display().waitForScreen(
          [&](const QImage& s) { return s.copy(ecranVideo) != avant.copy(ecranVideo); }, 10000);
      QVERIFY2(apres.copy(ecranVideo) != avant.copy(ecranVideo), "the video does not play on page 2");
      avant = apres;
    }
    avant.save(p.shots() + "/3-page-2-video.png");
    if (const TEnregElement* perso = premier(pages_.at(2), [](const TEnregElement& r) { return r.Ligne() == gePersonnage; })) {
      ArchiveImages cds;
      cds.open(windowsForm(archives + "/2.cds"));
      QVERIFY(cds.find(perso->Nom()));
      const QImage bande = QImage::fromData(cds.LitImage());
      QVERIFY(!bande.isNull());
      const QRect ecranPerso = rectOf(*perso).translated(origine);
      const auto dessine = [&](const QImage& s) { return partEnCouleurs(s.copy(ecranPerso), bande) >= 0.05; };
      const QImage vu = p.display().waitForScreen(dessine, 15000);
      QVERIFY2(dessine(vu), "page 2 does not show its character");
    }
    const Widget combo = p.wait(pid, Critere{.classe = "QComboBox"}, 30000);
    QVERIFY2(combo.valid(), "page 2 shows no keyword list");
    p.screenshot("3-page-2");
    // A pick while the page is still being played is not taken: the viewer picks again.
    Widget texte;
    for (int essai = 0; essai < 3 && !texte.valid(); ++essai) {
      QVERIFY(p.choose(pid, p.wait(pid, Critere{.classe = "QComboBox"}), parcours::motPage3()));
      texte = p.wait(pid, Critere{.classe = "QTextEdit"}, 8000);
    }

    // Page 3: the long text's words, from its published file; its zone
    // ends the presentation.
    QVERIFY2(texte.valid(), "page 3 shows no long text");
    const TEnregElement* long3 = premier(pages_.at(3), [](const TEnregElement& r) { return r.Ligne() == geTexteLong; });
    QVERIFY(long3);
    const QByteArray fichier = winfs::readAll(surUnLecteur(long3->Nom()));
    const QStringList mots = texte.text().split(QRegularExpression("\\W+"), Qt::SkipEmptyParts);
    QVERIFY2(mots.size() >= 3, qPrintable("the long text shows: " + texte.text()));
    for (const QString& mot : mots.mid(0, 3))
      QVERIFY2(fichier.contains(mot.toLatin1()) || fichier.contains(mot.toUtf8()),
               qPrintable(mot + " is not in " + long3->Nom()));
    manque = montre(3, "3-page-3");
    QVERIFY2(manque.isEmpty(), qPrintable("page 3: " + manque));
    // Glyphs on the screen where the text box is.
    QVERIFY2(couleurs(ecran.copy(texte.rect())) >= 2, "the long text's box is blank on the screen");
    const TEnregElement* zone3 = zone(3);
    QVERIFY(zone3);
    QCOMPARE(rectOf(*zone3), QRect(parcours::kZone3X, parcours::kZone3Y, parcours::kZone3W, parcours::kZone3H));

    // The closing picture, the player's own, over the page; then the end.
    const QImage xpl(installe() + "/xpl.bmp");
    QVERIFY(!xpl.isNull());
    const auto fermeture = [&](const QImage& s) { return ressemble(s.copy(QRect(origine, QSize(640, 480))), xpl); };
    // A page that waits for a click somewhere takes the first one as that.
    QImage fin;
    for (int essai = 0; essai < 3 && !(!fin.isNull() && fermeture(fin)); ++essai) {
      joueeJusquAuBout();
      p.click(origine + rectOf(*zone3).center());
      fin = p.display().waitForScreen(fermeture, 6000);
    }
    fin.save(p.shots() + "/3-fin.png");
    QVERIFY2(fermeture(fin), "no closing picture");
    QVERIFY(joueur->waitForFinished(20000));
    QCOMPARE(joueur->exitStatus(), QProcess::NormalExit);
    QCOMPARE(joueur->exitCode(), 0);
  }
};

QTEST_MAIN(TestAuteur3Publication)
#include "test_auteur_3_publication.moc"
