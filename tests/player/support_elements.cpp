#include "support_elements.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "platform/imagecontrol.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

LecteurElements::LecteurElements() {
  doc = banc.tmp.path() + "/doc";
  media = banc.tmp.path() + "/media";
  QDir().mkpath(doc);
  QDir().mkpath(media);
}

void LecteurElements::ouvre(const std::vector<Page>& pages, const QStringList& ini) {
  writePresentation(doc, "demo", pages, ini);
  etat.Arguments = QStringList{banc.win(doc + "/demo.OSV")};
  etat.NomProgramme = "tovique";
  static int serial = 0;
  instance = std::make_unique<SingleInstance>(
      QStringLiteral("TestElements%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial));
  form = std::make_unique<TForm1>(etat, &boucle, *instance);
}

void LecteurElements::start() {
  form->show();
  boucle.drain();
}

void LecteurElements::finit() { boucle.stepUntil([this] { return etat.PageFinie; }); }

QString LecteurElements::image(const QString& file, const QImage& picture, const char* format) {
  const QString path = media + "/" + file;
  picture.save(path, format);
  return nom(path);
}

QString LecteurElements::fichier(const QString& file, const QByteArray& bytes) {
  const QString path = media + "/" + file;
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return nom(path);
}

QString LecteurElements::nom(const QString& hostPath) const { return banc.win(hostPath).mid(2); }

QImage uni(QSize size, quint32 rgb) {
  QImage i(size, QImage::Format_RGB32);
  i.fill(QColor::fromRgb(rgb));
  return i;
}

quint32 win(quint32 rgb) { return fromQRgb(rgb); }

QImage panoramaDegrade() {
  QImage p(1600, 480, QImage::Format_RGB32);
  for (int y = 0; y < p.height(); ++y)
    for (int x = 0; x < p.width(); ++x) p.setPixel(x, y, qRgb(x / 8, y / 2, 0));
  return p;
}
