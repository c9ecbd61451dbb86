// Writes the seed corpora of the fuzz targets under <out>/<target>/corpus,
// built with the tests' record builders; picture seeds come from the
// existing picture, WMF and EMF corpora under <fuzz folder>.
//   fuzz_seedmaker <fuzz folder> <out>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>
#include <limits>

#include "common/projet.h"
#include "common/records.h"
#include "fuzzing.h"
#include "model/archive.h"
#include "model/recordfile.h"
#include "model/settings.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {

QString out;
QString fuzzDir;
QTemporaryDir work;

void seed(const QString& target, const QString& name, const QByteArray& bytes) {
  const QString dir = out + "/" + target + "/corpus";
  QDir().mkpath(dir);
  QFile f(dir + "/" + name);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
    std::exit(1);
  }
  f.write(bytes);
}

QByteArray readHost(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
    std::exit(1);
  }
  return f.readAll();
}

QString win(const QString& name) { return winfs::fromHost(work.filePath(name)); }

template <class T>
QByteArray recordsFile(const std::vector<T>& recs) {
  writeRecords(win("r.bin"), recs);
  return readHost(work.filePath("r.bin"));
}

QByteArray settingsFile(const QStringList& lines) {
  LineSettings s;
  s.setLines(lines);
  s.save(win("s.ini"));
  return readHost(work.filePath("s.ini"));
}

QByteArray joined(const QList<QByteArray>& files) {
  QByteArray all;
  for (int i = 0; i < files.size(); ++i) all += (i ? fuzzing::kSeparator : QByteArray()) + files[i];
  return all;
}

QByteArray picture(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

QImage solid(int w, int h, QRgb rgb) {
  QImage i(w, h, QImage::Format_RGB32);
  i.fill(rgb);
  return i;
}

// Pages that hold an element of every kind the player plays, on media the
// player target provides (\media\a.bmp, \media\b.bmp, \media\t.txt).
std::vector<Page> everyKind() {
  const QRect page(0, 0, 640, 480);
  TEnregElement fond = colourElement(geFond, 1, 0x0000FF, page);
  TEnregElement image = element(geImage, 2, "\\media\\a.bmp", QRect(100, 100, 32, 24));
  TEnregElement texte = element(geTexte, 3, "Bonjour", QRect(20, 20, 200, 40));
  texte.setTexte1("Liberation Sans");
  texte.setParamEffet(14);
  texte.setParametre2("2,2");
  TEnregElement anim = element(geAnimation, 4, "\\media\\b.bmp", QRect(10, 20, 32, 24));
  anim.setValeur1(4);
  anim.setValeur2(5);
  anim.setTexte1("300");
  anim.setTexte2("200");
  TEnregElement perso = element(gePersonnage, 5, "\\media\\b.bmp", QRect(400, 300, 32, 24));
  perso.setValeur1(4);
  perso.setValeur2(2);
  perso.setTexte2(T(193));
  TEnregElement pano = element(gePanorama, 6, "\\media\\a.bmp", QRect(0, 300, 16, 12));
  pano.setTexte2("32");
  pano.setParametre2("24");
  TEnregElement longText = element(geTexteLong, 7, "\\media\\t.txt", QRect(300, 40, 200, 100));
  longText.setTexte1("Liberation Mono");
  longText.setParamEffet(12);
  TEnregElement mots = element(geMotsCles, 8, T(170), QRect(300, 200, 150, 100));
  mots.setTexte1("Liberation Sans");
  mots.setParamEffet(12);
  TEnregElement zone = element(geZone, 9, "zone", QRect(0, 0, 50, 50));
  zone.setNomAction(T(281));
  zone.setParametre1("2");
  TEnregElement video = element(geVideo, 10, "\\media\\absent.avi", QRect(50, 50, 160, 120));
  video.setTexte1(T(396));
  TEnregElement son = element(geSon, 11, "\\media\\absent.wav", QRect(0, 0, 0, 0));
  return {{1, {fond, image, texte, anim, perso, pano, longText, mots, zone, video, son}},
          {2, {colourElement(geFond, 1, 0x00FF00, page), element(geImage, 2, "\\media\\a.bmp", QRect(0, 0, 640, 480))}}};
}

QByteArray packed(const std::vector<Page>& pages) { return recordsFile(packPages(pages)); }

// The elements target's pages: each kind's record first (its dialog is the
// one opened) over the background, as written, then with the numbers a
// damaged file may hold: a side at the int limit, a corner and a side at the
// minimum, everything at the maximum, and the counts and texts read as
// numbers at their extremes.
void elementSeeds(const std::vector<Page>& pages) {
  constexpr qint32 kMost = std::numeric_limits<qint32>::max(), kLeast = std::numeric_limits<qint32>::min();
  const TEnregElement fond = pages[0].elements[0];
  const auto deux = [&](const TEnregElement& e) { return recordsFile(std::vector<TEnregElement>{e, fond}).mid(TEnregElement::Size); };
  for (TEnregElement e : pages[0].elements) {
    const QString nom = QStringLiteral("row%1").arg(e.Ligne());
    e.setColonne(2);
    seed("elements", nom, deux(e));
    TEnregElement haut = e;
    haut.setHauteur(kMost);
    seed("elements", nom + "-tall", deux(haut));
    TEnregElement bas = e;
    bas.setGauche(kLeast);
    bas.setLargeur(kLeast);
    seed("elements", nom + "-least", deux(bas));
    TEnregElement max = e;
    for (auto set : {&TEnregElement::setGauche, &TEnregElement::setHaut, &TEnregElement::setLargeur, &TEnregElement::setHauteur})
      (max.*set)(kMost);
    seed("elements", nom + "-most", deux(max));
    TEnregElement comptes = e;
    comptes.setValeur1(kMost);
    comptes.setValeur2(kLeast);
    comptes.setVitesse(kMost);
    comptes.setParamEffet(kMost);
    comptes.setTexte1(QString::number(kMost));
    comptes.setTexte2(QString::number(kLeast));
    comptes.setParametre2(QString::number(kMost));
    comptes.setFiltre(QStringLiteral("2147483647,2147483647,-2147483648,2147483647"));
    seed("elements", nom + "-counts", deux(comptes));
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seedmaker <fuzz folder> <out>\n");
    return 2;
  }
  fuzzDir = QString::fromLocal8Bit(argv[1]);
  out = QString::fromLocal8Bit(argv[2]);
  setDriveTable(DriveTable::fromSetting(QStringLiteral("C=/")));

  const std::vector<Page> pages = everyKind();
  const QByteArray osv = packed(pages);
  const QByteArray psv = recordsFile(std::vector<TEnregPage>{pageRecord(1, "Page 1"), pageRecord(2, "Page 2")});
  const QByteArray pmg = recordsFile(std::vector<TEnregMotCle>{motCleRecord("bonjour", "2", "1"), motCleRecord("fin", "1")});
  const QByteArray act = recordsFile(pages[0].elements);
  const QByteArray ini = settingsFile(projectSettingsLines(640, 480));
  const QByteArray playerIni = settingsFile({"x", "640", "480", "1", ""});

  seed("records", "element-data", QByteArray(1, '\0') + osv);
  seed("records", "page-table", QByteArray(1, '\1') + psv);
  seed("records", "keywords", QByteArray(1, '\2') + pmg);
  seed("records", "page-file", QByteArray(1, '\3') + act);

  seed("document", "project", joined({psv, ini, osv, pmg}));
  seed("document", "no-keywords", joined({psv, ini, osv}));

  seed("player", "every-kind", joined({osv, playerIni, pmg}));
  seed("player", "second-page-first", joined({osv, settingsFile({"x", "320", "240", "2", ""}), pmg}));

  elementSeeds(pages);

  seed("settings", "project", ini);
  seed("settings", "player", playerIni);
  seed("settings", "table", settingsFile(numberedLanguageLines(60)));

  const QByteArray bmp = picture(solid(8, 6, qRgb(200, 30, 30)), "BMP");
  const QByteArray jpg = picture(solid(16, 16, qRgb(30, 200, 30)), "JPG");
  const QByteArray ico = picture(solid(16, 16, qRgb(30, 30, 200)), "ICO");
  const QByteArray gif = readHost(fuzzDir + "/pictures/corpus/anim.gif");
  const QByteArray wmf = readHost(fuzzDir + "/wmf/corpus/" + QDir(fuzzDir + "/wmf/corpus").entryList(QDir::Files).value(0));
  const QByteArray emf = readHost(fuzzDir + "/emf/corpus/shapes.emf");

  // The loaders' first byte picks the extension: 0 .jpg, 1 .bmp, 2 .ico, 3 .gif, 4 .wmf, 5 .emf; +0x80 from a file.
  const QList<QByteArray> kinds{jpg, bmp, ico, gif, wmf, emf};
  const char* names[] = {"jpeg", "bmp", "ico", "gif", "wmf", "emf"};
  for (int k = 0; k < 6; ++k) seed("loaders", names[k], QByteArray(1, char(k)) + kinds[k]);
  seed("loaders", "bmp-file", QByteArray(1, char(0x81)) + bmp);

  FichierCds cds;
  cds.create(win("1.cds"));
  cds.ajoute(bmp, "\\media\\a.bmp");
  cds.ajoute(gif, "\\media\\b.gif");
  cds.ajoute(jpg, "\\media\\c.jpg");
  cds.ajoute(wmf, "\\media\\d.wmf");
  cds.close();
  seed("archive", "page", readHost(work.filePath("1.cds")));

  seed("text", "plain", QByteArray("Il \xE9tait une fois\r\nune histoire\r\n\r\nen trois lignes.\r\n"));
  seed("text", "rich", readHost(fuzzDir + "/rtf/corpus/seed1.rtf"));

  seed("cmdline", "preview", QByteArray("somm\0" "2", 6));
  seed("cmdline", "saver", QByteArray("/S"));
  seed("cmdline", "windows-path", QByteArray("C:\\Mes presentations\\demo.OSV"));
  seed("cmdline", "split-host-path", QByteArray("/tmp/mes\0presentations/demo.osv", 31));
  return 0;
}
