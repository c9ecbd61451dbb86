// Writes the demo presentation: its pictures and sound drawn here, and the
// element-data file, settings and keywords written through the project's
// own records, with every stored name taken from the player's language table.
//
//   demo_generator <rlang.asc> <host folder> <long text, UTF-8>
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/projet.h"
#include "common/records.h"
#include "model/commatext.h"
#include "model/langue.h"
#include "model/recordfile.h"
#include "model/records.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {

constexpr int W = 640, H = 480;

quint32 rgb(int r, int g, int b) { return quint32(r) | quint32(g) << 8 | quint32(b) << 16; }

struct Demo {
  TableLangue t;
  QString host;    // output folder, host form
  QString media;   // media folder, host form

  QString T(int n) const { return t.Traduction(n); }
  // A media path as records keep it: without its drive.
  QString stored(const QString& name) const { return winfs::fromHost(media + "/" + name).mid(2); }

  TEnregElement base(int ligne, int colonne, QRect r) const {
    TEnregElement e = element(ligne, colonne, QString(), r, [this](int n) { return T(n); });
    e.setVitesse(60);
    return e;
  }
  TEnregElement picture(int ligne, int colonne, const QString& nom, QRect r, int effet, double pause = 0.5) const {
    TEnregElement e = base(ligne, colonne, r);
    e.setNom(nom);
    e.setEffet(T(effet));
    e.setPause(pause);
    e.setParamEffet(effet >= 239 && effet <= 242 ? 4 : 0);  // strips: four of them
    return e;
  }
  // Lines, font (name, style word, size), alignment and shadow offset.
  TEnregElement text(int ligne, int colonne, const QStringList& lines, QRect r, int effet, int size,
                     quint32 colour, quint32 shadow, int shadowOffset) const {
    TEnregElement e = base(ligne, colonne, r);
    e.setNom(joinCommaText(lines));
    e.setEffet(T(effet));
    e.setTexte1(joinCommaText({"Liberation Sans", T(131), QString::number(size)}));
    e.setFiltre(joinCommaText({T(147), "0", QString::number(shadowOffset), QString::number(shadowOffset)}));
    e.setValeur1(qint32(colour));
    e.setValeur2(qint32(shadow));
    e.setPause(0.5);
    return e;
  }
  TEnregElement zone(int colonne, int numero, QRect r, int action, const QString& p1) const {
    TEnregElement e = base(geZone + numero - 1, colonne, r);
    e.setNom(T(168) + ' ' + QString::number(numero));
    e.setEffet(QString());
    e.setFiltre(QString());
    e.setVitesse(0);
    e.setNomAction(T(action));
    e.setParametre1(p1);
    return e;
  }
  // A page's background of one colour, wiped in.
  TEnregElement solid(quint32 colour) const {
    TEnregElement e = picture(geFond, 1, T(120), QRect(0, 0, W, H), 248, 0.3);
    e.setValeur1(qint32(colour));
    return e;
  }
  // The last element of a page goes on to the next page by itself after its pause.
  TEnregElement goOn(TEnregElement e, int page, double pause) const {
    e.setNomAction(T(281));
    e.setParametre1(QString::number(page));
    e.setApresClic(kNon);
    e.setPause(pause);
    return e;
  }
};

void save(const QImage& image, const QString& path, const char* format) {
  if (!image.save(path, format)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

// A landscape: sky, sun, hills, as a JPEG.
QImage landscape() {
  QImage img(W, H, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, H);
  sky.setColorAt(0, QColor(30, 60, 140));
  sky.setColorAt(0.6, QColor(240, 170, 90));
  p.fillRect(img.rect(), sky);
  QRadialGradient sun(470, 200, 70);
  sun.setColorAt(0, QColor(255, 250, 200));
  sun.setColorAt(1, QColor(255, 200, 80, 0));
  p.setBrush(sun);
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPoint(470, 200), 70, 70);
  const QColor hills[] = {QColor(70, 110, 60), QColor(40, 80, 45), QColor(25, 55, 35)};
  for (int k = 0; k < 3; ++k) {
    QPainterPath path(QPointF(0, H));
    for (int x = 0; x <= W; x += 8)
      path.lineTo(x, 300 + k * 50 + 30 * qSin((x + k * 170) / (90.0 + k * 25)));
    path.lineTo(W, H);
    p.setBrush(hills[k]);
    p.drawPath(path);
  }
  return img;
}

// An emblem on white, as a BMP: the white around it is keyed out on the page.
QImage emblem() {
  QImage img(200, 200, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(QColor(20, 20, 80), 6));
  p.setBrush(QColor(200, 40, 60));
  p.drawEllipse(QRect(20, 20, 160, 160));
  p.setBrush(QColor(250, 210, 60));
  QPolygon star;
  for (int i = 0; i < 10; ++i) {
    const double a = -M_PI / 2 + i * M_PI / 5;
    const double r = i % 2 ? 30 : 70;
    star << QPoint(100 + int(r * qCos(a)), 100 + int(r * qSin(a)));
  }
  p.drawPolygon(star);
  return img;
}

// A small icon, as an ICO.
QImage icon() {
  QImage img(64, 64, QImage::Format_ARGB32);
  img.fill(QColor(40, 150, 200));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::white);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRect(12, 12, 40, 40), 8, 8);
  p.setBrush(QColor(40, 150, 200));
  p.drawEllipse(QRect(22, 22, 20, 20));
  return img;
}

// The frames of a turning star, joined into an animated GIF by the build.
QImage starFrame(int i) {
  QImage img(160, 160, QImage::Format_RGB32);
  img.fill(QColor(20, 20, 40));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(80, 80);
  p.rotate(i * 9);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromHsv((i * 40) % 360, 200, 255));
  QPolygonF star;
  for (int k = 0; k < 10; ++k) {
    const double a = -M_PI / 2 + k * M_PI / 5;
    const double r = k % 2 ? 25 : 65;
    star << QPointF(r * qCos(a), r * qSin(a));
  }
  p.drawPolygon(star);
  return img;
}

// A short tune, 16-bit mono WAV.
QByteArray tune() {
  const int rate = 22050;
  const double notes[] = {523.25, 659.25, 783.99, 1046.5, 783.99, 1046.5};
  QByteArray pcm;
  for (double f : notes)
    for (int i = 0; i < rate / 4; ++i) {
      const double env = std::min(1.0, (rate / 4 - i) / 2000.0);
      const qint16 s = qint16(9000 * env * qSin(2 * M_PI * f * i / rate));
      pcm.append(char(s & 0xFF)).append(char((s >> 8) & 0xFF));
    }
  auto le = [](quint32 v, int bytes) {
    QByteArray b;
    for (int i = 0; i < bytes; ++i) b.append(char((v >> (8 * i)) & 0xFF));
    return b;
  };
  auto le32 = [&](quint32 v) { return le(v, 4); };
  auto le16 = [&](quint16 v) { return le(v, 2); };
  QByteArray wav = QByteArray("RIFF") + le32(36 + pcm.size()) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(rate) +
                   le32(rate * 2) + le16(2) + le16(16) + "data" + le32(pcm.size());
  return wav + pcm;
}

// A walking figure: eight frames of 80 x 100 side by side on white, which is
// keyed out on the page.
QImage walkerStrip() {
  constexpr int fw = 80, fh = 100, frames = 8;
  QImage img(fw * frames, fh, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);  // no grey edge around the keyed white
  for (int i = 0; i < frames; ++i) {
    p.save();
    p.translate(i * fw + fw / 2, 0);
    const double swing = qSin(i * 2 * M_PI / frames);
    p.setPen(QPen(QColor(30, 60, 150), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 58), QPointF(-16 * swing, 92));  // legs
    p.drawLine(QPointF(0, 58), QPointF(16 * swing, 92));
    p.setPen(QPen(QColor(200, 60, 40), 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 34), QPointF(14 * swing, 56));  // arms
    p.drawLine(QPointF(0, 34), QPointF(-14 * swing, 56));
    p.setPen(QPen(QColor(200, 60, 40), 9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 28), QPointF(0, 60));  // body
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 190, 140));
    p.drawEllipse(QPointF(0, 16), 11, 11);  // head
    p.restore();
  }
  return img;
}

// A wide view for the panorama, 1600 x 300: mountains under a sky, a
// numbered post every 200 pixels so that its moves can be seen.
QImage panoramaView() {
  constexpr int pw = 1600, ph = 300;
  QImage img(pw, ph, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, ph);
  sky.setColorAt(0, QColor(90, 150, 220));
  sky.setColorAt(1, QColor(200, 230, 250));
  p.fillRect(img.rect(), sky);
  QPainterPath mountains(QPointF(0, ph));
  for (int x = 0; x <= pw; x += 10)
    mountains.lineTo(x, 150 + 60 * qSin(x * 2 * M_PI / pw * 3) + 25 * qSin(x * 2 * M_PI / pw * 11));
  mountains.lineTo(pw, ph);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(90, 100, 120));
  p.drawPath(mountains);
  p.fillRect(QRect(0, 250, pw, 50), QColor(60, 120, 60));
  QFont f(QStringLiteral("Liberation Sans"));
  f.setPixelSize(22);
  f.setBold(true);
  p.setFont(f);
  for (int k = 0; k < 8; ++k) {
    const int x = k * 200 + 100;
    p.fillRect(QRect(x - 3, 200, 6, 60), QColor(120, 80, 40));
    p.fillRect(QRect(x - 24, 184, 48, 30), QColor(250, 240, 200));
    p.setPen(QColor(40, 30, 20));
    p.drawText(QRect(x - 24, 184, 48, 30), Qt::AlignCenter, QString::number(k + 1));
    p.setPen(Qt::NoPen);
  }
  return img;
}

// A short film, an AVI of motion-JPEG frames: a ball crossing a changing
// sky, 4 s at 10 frames a second, 192 x 144.
QByteArray film(int& lengthMs) {
  constexpr int fw = 192, fh = 144, fps = 10, count = 40;
  lengthMs = count * 1000 / fps;
  std::vector<QByteArray> frames;
  for (int i = 0; i < count; ++i) {
    QImage img(fw, fh, QImage::Format_RGB32);
    img.fill(QColor::fromHsv((i * 9) % 360, 120, 230));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 60));
    p.drawRect(QRect(0, 120, fw, 24));
    const double t = double(i) / (count - 1);
    const double x = 16 + t * (fw - 32), y = 110 - 80 * qAbs(qSin(t * 3 * M_PI));
    p.setBrush(QColor(230, 50, 50));
    p.drawEllipse(QPointF(x, y), 12, 12);
    p.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "JPG", 85);
    frames.push_back(jpeg);
  }
  auto le32 = [](quint32 v) {
    QByteArray b(4, '\0');
    for (int k = 0; k < 4; ++k) b[k] = char((v >> (8 * k)) & 0xFF);
    return b;
  };
  auto le16 = [](quint16 v) { return QByteArray(1, char(v & 0xFF)) + QByteArray(1, char(v >> 8)); };
  auto chunk = [&](const char* id, const QByteArray& data) {
    QByteArray c = QByteArray(id, 4) + le32(quint32(data.size())) + data;
    if (data.size() % 2) c.append('\0');
    return c;
  };
  auto list = [&](const char* type, const QByteArray& data) { return chunk("LIST", QByteArray(type, 4) + data); };
  quint32 largest = 0;
  for (const QByteArray& f : frames) largest = std::max(largest, quint32(f.size()));
  const QByteArray avih = le32(1000000 / fps) + le32(largest * fps) + le32(0) + le32(0x10) + le32(count) + le32(0) +
                          le32(1) + le32(largest) + le32(fw) + le32(fh) + QByteArray(16, '\0');
  const QByteArray strh = QByteArray("vidsMJPG", 8) + le32(0) + le16(0) + le16(0) + le32(0) + le32(1) + le32(fps) +
                          le32(0) + le32(count) + le32(largest) + le32(quint32(-1)) + le32(0) + le16(0) + le16(0) +
                          le16(fw) + le16(fh);
  const QByteArray strf = le32(40) + le32(fw) + le32(fh) + le16(1) + le16(24) + QByteArray("MJPG", 4) +
                          le32(fw * fh * 3) + QByteArray(16, '\0');
  const QByteArray hdrl = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));
  QByteArray movi, index;
  for (const QByteArray& f : frames) {
    index += QByteArray("00dc", 4) + le32(0x10) + le32(quint32(movi.size() + 4)) + le32(quint32(f.size()));
    movi += chunk("00dc", f);
  }
  return chunk("RIFF", QByteArray("AVI ", 4) + hdrl + list("movi", movi) + chunk("idx1", index));
}

// The long text as the box shows it: the source's lines joined into
// paragraphs, which the box wraps at its own width; a blank line parts them.
QString paragraphs(const QString& source) {
  QStringList out, current;
  for (const QString& line : QString(source).remove('\r').split('\n')) {
    if (line.trimmed().isEmpty()) {
      if (!current.isEmpty()) out.append(current.join(' '));
      current.clear();
    } else {
      current.append(line.trimmed());
    }
  }
  if (!current.isEmpty()) out.append(current.join(' '));
  return out.join("\n\n") + '\n';
}

using Pages = std::vector<std::pair<int, std::vector<TEnregElement>>>;

// The element-data records of the pages, page by page in play order.
std::vector<TEnregElementPaque> packAll(const Pages& pages) {
  std::vector<TEnregElementPaque> records;
  for (const auto& [numero, elements] : pages)
    for (const TEnregElement& e : elements) {
      TEnregElementPaque packed;
      paqueteElement(e, numero, packed);
      records.push_back(packed);
    }
  return records;
}

// The pages' titles, as the editor's page table and the keyword list name them.
const QStringList kTitres{QStringLiteral("Accueil"), QStringLiteral("Formats et transitions"), QStringLiteral("Lecture"),
                          QStringLiteral("Personnages"), QStringLiteral("Fin")};

std::vector<TEnregMotCle> motsCles() {
  std::vector<TEnregMotCle> keywords;
  for (int n = 1; n <= int(kTitres.size()); ++n) keywords.push_back(motCleRecord(kTitres[n - 1], QString::number(n)));
  return keywords;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr, "usage: demo_generator <rlang.asc> <folder> <long text> [<editor table> <project folder>]\n");
    return 2;
  }
  Demo d;
  if (!d.t.load(winfs::fromHost(QString::fromLocal8Bit(argv[1])))) {
    std::fprintf(stderr, "cannot read the language table %s\n", argv[1]);
    return 1;
  }
  d.host = QString::fromLocal8Bit(argv[2]);
  d.media = d.host + "/media";
  winfs::makeFolder(winfs::fromHost(d.media));

  save(landscape(), d.media + "/paysage.jpg", "JPG");
  save(emblem(), d.media + "/embleme.bmp", "BMP");
  save(icon(), d.media + "/icone.ico", "ICO");
  for (int i = 0; i < 8; ++i) save(starFrame(i), d.media + QStringLiteral("/etoile-%1.bmp").arg(i), "BMP");
  save(walkerStrip(), d.media + "/marcheur.bmp", "BMP");
  save(panoramaView(), d.media + "/panorama.jpg", "JPG");
  int filmMs = 0;
  winfs::writeAll(winfs::fromHost(d.media + "/film.avi"), film(filmMs));
  const QByteArray wav = tune();
  winfs::writeAll(winfs::fromHost(d.media + "/accord.wav"), wav);
  {
    QFile source(QString::fromLocal8Bit(argv[3]));
    if (!source.open(QIODevice::ReadOnly)) {
      std::fprintf(stderr, "cannot read %s\n", argv[3]);
      return 1;
    }
    const QString text = paragraphs(QString::fromUtf8(source.readAll()));
    winfs::writeAll(winfs::fromHost(d.media + "/histoire.txt"), cp1252::encode(QString(text).replace("\n", "\r\n")));
  }
  const int wavMs = int((wav.size() - 44) / 2 * 1000 / 22050);

  const quint32 blanc = rgb(255, 255, 255), noir = rgb(0, 0, 0), jaune = rgb(250, 220, 80);
  // The pages, their texts worded with the table d holds: the player's for
  // the presentation, the editor's for the project.
  auto construitPages = [&]() {
    Pages pages;

    // Page 1: the landscape, the title, the emblem keyed on its white, the
    // icon, the tune, a zone to page 2; it goes on by itself after a while.
    {
      std::vector<TEnregElement> p;
      TEnregElement son = d.base(geSon, 1, QRect());
      son.setNom(d.stored("accord.wav"));
      son.setEffet(QString());
      son.setFiltre(QString());
      son.setTexte1(d.T(380));
      son.setValeur2(wavMs);
      son.setVitesse(0);
      son.setApresClic(kNon);
      p.push_back(son);
      p.push_back(d.picture(geFond, 1, d.stored("paysage.jpg"), QRect(0, 0, W, H), 225, 0.3));
      p.push_back(d.text(geTexte, 2, {"Bienvenue"}, QRect(40, 30, 560, 80), 237, 40, blanc, noir, 3));
      p.push_back(d.text(geTexte + 1, 3, {"Une présentation jouée", "élément par élément"}, QRect(40, 110, 560, 70),
                         222, 20, jaune, noir, 2));
      TEnregElement embleme = d.picture(geImage, 4, d.stored("embleme.bmp"), QRect(60, 220, 200, 200), 222);
      embleme.setFiltre(d.T(201));  // white shows the page through
      p.push_back(embleme);
      p.push_back(d.picture(geImage + 1, 5, d.stored("icone.ico"), QRect(480, 220, 96, 96), 251));
      p.push_back(d.zone(6, 1, QRect(300, 380, 300, 80), 281, "2"));
      p.push_back(d.goOn(d.text(geTexte + 2, 7, {"Page suivante >"}, QRect(300, 400, 320, 40), 224, 18, blanc, noir, 2), 2, 5));
      pages.push_back({1, p});
    }
    // Page 2: a gradient, the star brought in and then moved along the top
    // band (nothing else lies on its path), a film that the page waits for,
    // and a zone back; then page 3.
    {
      std::vector<TEnregElement> p;
      TEnregElement fond = d.picture(geFond, 1, d.T(121), QRect(0, 0, W, H), 235, 0.3);
      fond.setValeur1(qint32(rgb(20, 40, 90)));
      fond.setValeur2(qint32(rgb(120, 20, 80)));
      fond.setTexte1(d.T(181));
      p.push_back(fond);
      p.push_back(d.text(geTexte, 2, {"Formats et transitions"}, QRect(20, 10, 600, 50), 233, 28, blanc, noir, 3));
      // Stars keyed on their dark ground: the bottom-left pixel shows the page through.
      TEnregElement etoile = d.picture(geImage, 3, d.stored("etoile-0.gif"), QRect(450, 250, 160, 160), 237);
      etoile.setFiltre(d.T(203));
      p.push_back(etoile);
      // The animated GIF is a strip of eight frames moved across the band.
      TEnregElement anim = d.base(geAnimation, 4, QRect(40, 70, 160, 160));
      anim.setNom(d.stored("etoile.gif"));
      anim.setValeur1(8);
      anim.setValeur2(40);
      anim.setTexte1("440");
      anim.setTexte2("70");
      anim.setParamEffet(2);  // ends on its last frame
      anim.setFiltre(d.T(203));
      p.push_back(anim);
      p.push_back(d.text(geTexte + 1, 5, {"Un film AVI :"}, QRect(40, 300, 180, 40), 222, 18, jaune, noir, 2));
      TEnregElement video = d.base(geVideo, 6, QRect(224, 250, 192, 144));
      video.setNom(d.stored("film.avi"));
      video.setEffet(QString());
      video.setFiltre(d.T(390));  // no bar
      video.setTexte1(d.T(395));  // the page waits for its end
      video.setValeur1(0);
      video.setValeur2(filmMs);
      video.setVitesse(0);
      video.setPause(0);
      video.setApresClic(kNon);
      p.push_back(video);
      p.push_back(d.zone(7, 1, QRect(20, 410, 200, 60), 281, "1"));
      p.push_back(d.text(geTexte + 2, 7, {"< Retour"}, QRect(20, 420, 200, 40), 226, 18, jaune, noir, 2));
      p.push_back(d.goOn(d.text(geTexte + 3, 8, {"Suite >"}, QRect(440, 420, 180, 40), 224, 18, blanc, noir, 2), 3, 2));
      pages.push_back({2, p});
    }
    // Page 3: the long text, read at leisure, and the keyword list: the page
    // waits for the viewer, whom a keyword or the zone takes on.
    {
      std::vector<TEnregElement> p;
      p.push_back(d.solid(rgb(235, 225, 200)));
      p.push_back(d.text(geTexte, 2, {"Lecture"}, QRect(20, 10, 600, 50), 222, 28, rgb(60, 40, 20), rgb(200, 190, 160), 2));
      TEnregElement histoire = d.base(geTexteLong, 3, QRect(40, 70, 560, 310));
      histoire.setNom(d.stored("histoire.txt"));
      histoire.setEffet(QString());
      histoire.setFiltre(QString());
      histoire.setTexte1("Liberation Serif");
      histoire.setTexte2(d.T(130));
      histoire.setParamEffet(12);
      histoire.setValeur1(qint32(rgb(30, 30, 30)));
      histoire.setValeur2(qint32(rgb(250, 245, 230)));
      histoire.setVitesse(1);
      histoire.setApresClic(kNon);
      histoire.setDisparitionAuto(kOui);
      histoire.setNomAction(QString());
      histoire.setPause(0);
      p.push_back(histoire);
      p.push_back(d.text(geTexte + 1, 4, {"Aller à :"}, QRect(40, 400, 120, 30), 222, 16, rgb(60, 40, 20), rgb(200, 190, 160), 1));
      TEnregElement mots = d.base(geMotsCles, 5, QRect(160, 402, 220, 26));
      mots.setNom(d.T(170));
      mots.setEffet(QString());
      mots.setFiltre(QString());
      mots.setTexte1("Liberation Sans");
      mots.setTexte2(d.T(130));
      mots.setParamEffet(12);
      mots.setValeur1(qint32(noir));
      mots.setValeur2(qint32(blanc));
      mots.setVitesse(5);
      mots.setApresClic(kNon);
      mots.setDisparitionAuto(kOui);
      mots.setNomAction(QString());
      mots.setPause(0);
      p.push_back(mots);
      p.push_back(d.zone(6, 1, QRect(440, 390, 180, 60), 281, "4"));
      TEnregElement suite = d.text(geTexte + 2, 6, {"Suite >"}, QRect(440, 400, 180, 40), 224, 18, rgb(40, 40, 120),
                                   rgb(200, 190, 160), 2);
      suite.setPause(0);
      p.push_back(suite);
      pages.push_back({3, p});
    }
    // Page 4: a panorama that a click on its left or right half moves along,
    // and a character walking on its strip, keyed on white.
    {
      std::vector<TEnregElement> p;
      p.push_back(d.solid(rgb(30, 30, 50)));
      p.push_back(d.text(geTexte, 2, {"Personnage et panorama"}, QRect(20, 10, 600, 50), 222, 28, blanc, noir, 3));
      TEnregElement panorama = d.base(gePanorama, 3, QRect(0, 70, W, 300));
      panorama.setNom(d.stored("panorama.jpg"));
      panorama.setEffet(d.T(222));
      panorama.setTexte2("1600");
      panorama.setParametre2("300");
      panorama.setValeur1(25);  // a quarter of the window a click
      panorama.setValeur2(0);
      panorama.setTexte1(kOui);  // the view goes round
      panorama.setPause(0.5);
      p.push_back(panorama);
      TEnregElement marcheur = d.base(gePersonnage, 4, QRect(280, 250, 80, 100));
      marcheur.setNom(d.stored("marcheur.bmp"));
      marcheur.setFiltre(d.T(201));  // white shows the page through
      marcheur.setValeur1(8);
      marcheur.setValeur2(6);
      marcheur.setTexte2(d.T(195));  // its frames n times
      marcheur.setParamEffet(2);    // ends on its last frame
      marcheur.setVitesse(10);
      p.push_back(marcheur);
      p.push_back(d.text(geTexte + 1, 5, {"Cliquez à gauche ou à droite du panorama"}, QRect(20, 380, 600, 30), 222, 16,
                         jaune, noir, 1));
      p.push_back(d.zone(6, 1, QRect(440, 420, 180, 50), 281, "5"));
      p.push_back(d.goOn(d.text(geTexte + 2, 6, {"Suite >"}, QRect(440, 425, 180, 40), 224, 18, blanc, noir, 2), 5, 10));
      pages.push_back({4, p});
    }
    // Page 5: pictures in their own aspect, keyed where they have a key
    // colour, and a zone that quits; then back to page 1.
    {
      std::vector<TEnregElement> p;
      p.push_back(d.solid(rgb(240, 235, 220)));
      p.push_back(d.picture(geImage, 2, d.stored("paysage.jpg"), QRect(30, 40, 256, 192), 238));
      TEnregElement etoile = d.picture(geImage + 1, 3, d.stored("etoile-3.bmp"), QRect(360, 56, 160, 160), 239);
      etoile.setFiltre(d.T(203));
      p.push_back(etoile);
      TEnregElement embleme = d.picture(geImage + 2, 4, d.stored("embleme.bmp"), QRect(60, 260, 200, 200), 254);
      embleme.setFiltre(d.T(201));
      p.push_back(embleme);
      p.push_back(d.text(geTexte, 5, {"Échap pour quitter"}, QRect(320, 330, 300, 60), 230, 22, rgb(40, 40, 120),
                         rgb(180, 180, 200), 2));
      p.push_back(d.zone(6, 1, QRect(320, 300, 300, 120), 291, QString()));
      p.push_back(d.goOn(d.picture(geImage + 3, 7, d.T(120), QRect(0, 470, W, 10), 222, 6), 1, 6));
      p.back().setValeur1(qint32(rgb(40, 40, 120)));
      pages.push_back({5, p});
    }
    // Play order: by column, and within a column by row.
    for (auto& [numero, elements] : pages)
      std::stable_sort(elements.begin(), elements.end(), [](const TEnregElement& a, const TEnregElement& b) {
        return a.Colonne() != b.Colonne() ? a.Colonne() < b.Colonne() : a.Ligne() < b.Ligne();
      });
    return pages;
  };
  auto pages = construitPages();

  const QString folder = winfs::fromHost(d.host);
  const QString document = winfs::join(folder, "demo.OSV");
  writeRecords(document, packAll(pages));
  ParamProjet settings;
  settings.setLines({document, QString::number(W), QString::number(H), "1", "0"});
  settings.save(winfs::join(folder, "demo.INI"));
  writeRecords(winfs::join(folder, "demo.PMG"), motsCles());

  if (argc == 6) {
    // The same presentation as a project the editor opens: its page table,
    // settings, element data and keywords, the texts in the editor's words.
    if (!d.t.load(winfs::fromHost(QString::fromLocal8Bit(argv[4])))) {
      std::fprintf(stderr, "cannot read the language table %s\n", argv[4]);
      return 1;
    }
    const QString projet = winfs::fromHost(QString::fromLocal8Bit(argv[5]));
    winfs::makeFolder(projet);
    std::vector<TEnregPage> table;
    for (int n = 1; n <= int(kTitres.size()); ++n) table.push_back(pageRecord(n, kTitres[n - 1]));
    writeRecords(winfs::join(projet, "demo.PSV"), table);
    writeRecords(winfs::join(projet, "demo.OSV"), packAll(construitPages()));
    ParamProjet parametres;
    parametres.setLines(projectSettingsLines(W, H));
    parametres.save(winfs::join(projet, "demo.ini"));
    writeRecords(winfs::join(projet, "demo.PMG"), motsCles());
  }
  return 0;
}
