#include "support_mediafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <uwmf.h>

#include <algorithm>
#include <cstdlib>

#include "platform/test_mediadevice_files.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;

namespace browsertest {

namespace {

bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QString sourcePlaceholder(const QString& name) {
  const QString built = QStringLiteral(PROGRAM_DIR) + '/' + name;
  if (QFile::exists(built)) return built;
  return QStringLiteral(TEST_DATA_DIR) + "/../../data/stage/" + name;
}

}  // namespace

bool writePicture(const QString& hostPath, QSize size, QColor colour, const char* format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image.save(hostPath, format, 95);
}

bool writeMetafile(const QString& hostPath, QColor colour) {
  WMFTRACK* wt = nullptr;
  WMFHANDLES* wht = nullptr;
  if (wmf_start(hostPath.toLocal8Bit().constData(), 1 << 16, 1 << 16, &wt) != 0) return false;
  wmf_htable_create(128, 128, &wht);
  U_PAIRF* inches = U_PAIRF_set(2.0f, 1.0f);
  wmf_header_append(reinterpret_cast<U_METARECORD*>(U_WMRHEADER_set(inches, 96)), wt, 1);
  std::free(inches);
  auto add = [&](char* record) { wmf_append(reinterpret_cast<U_METARECORD*>(record), wt, 1); };
  add(U_WMRSETWINDOWORG_set(point16_set(0, 0)));
  add(U_WMRSETWINDOWEXT_set(point16_set(192, 96)));
  uint32_t brush = 0;
  const U_COLORREF c = U_RGB(colour.red(), colour.green(), colour.blue());
  add(wcreatebrushindirect_set(&brush, wht, U_WLOGBRUSH_set(U_BS_SOLID, c, 0)));
  add(wselectobject_set(brush, wht));
  uint32_t pen = 0;
  add(wcreatepenindirect_set(&pen, wht, U_PEN_set(U_PS_NULL, 0, c)));
  add(wselectobject_set(pen, wht));
  add(U_WMRRECTANGLE_set(U_RECT16_set(point16_set(0, 0), point16_set(193, 97))));
  add(U_WMREOF_set());
  const int rc = wmf_finish(wt);
  wmf_free(&wt);
  wmf_htable_free(&wht);
  return rc == 0;
}

bool writeAnimatedGif(const QString& hostPath, QSize size, QColor first) {
  if (QStandardPaths::findExecutable("convert").isEmpty()) return false;
  const QString geometry = QString("%1x%2").arg(size.width()).arg(size.height());
  QProcess p;
  p.start("convert", {"-delay", "10", "-size", geometry, "xc:" + first.name(), "-size", geometry, "xc:#000000",
                      "-size", geometry, "xc:#ffffff", "-loop", "0", hostPath});
  return p.waitForFinished(30000) && p.exitCode() == 0 && QFile::exists(hostPath);
}

bool copyPlaceholders(const QString& hostFolder, const QStringList& which) {
  for (const QString& name : which) {
    QFile::remove(hostFolder + '/' + name);
    if (!QFile::copy(sourcePlaceholder(name), hostFolder + '/' + name)) return false;
  }
  return true;
}

bool allOf(const QImage& image, const QRect& rect, QColor colour, int tolerance) {
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) > tolerance || std::abs(c.green() - colour.green()) > tolerance ||
          std::abs(c.blue() - colour.blue()) > tolerance)
        return false;
    }
  return true;
}

MediaFolder::MediaFolder(bool withMedia) {
  const QString d = media_.path() + '/';
  bool ok = writePicture(d + "photo.jpg", {640, 480}, kPhoto, "jpg") &&
            writePicture(d + "tall.jpg", {480, 640}, kTall, "jpg") &&
            writePicture(d + "wide.bmp", {1000, 100}, kWide, "bmp") &&
            writePicture(d + "icon.ico", {32, 32}, kIcon, "ico") && writeMetafile(d + "scene.wmf", kWmf) &&
            writeAnimatedGif(d + "anim.gif", {40, 30}, kGif) &&
            writeBytes(d + "broken.jpg", QByteArray(500, '\x17')) &&
            QFile::link(d + "no-such-file.bmp", d + "gone.bmp") &&  // listed, but cannot be read
            writeBytes(d + "notes.txt", "not a picture") && writeBytes(d + "vector.emf", "not listed either");
  if (!ok) {
    why_ = "the pictures could not be made";
    return;
  }
  listed_ = {"anim.gif", "broken.jpg", "gone.bmp", "icon.ico", "photo.jpg", "scene.wmf", "tall.jpg", "wide.bmp"};
  if (withMedia) {
    QString why;
    if (!mediatest::makeMediaFiles(media_.path(), why)) {
      why_ = why;
      return;
    }
    listed_ += {"clip.avi", "clip.mov", "clip.mpg", "tone.mp3", "tone.wav", "tune.mid"};
    std::sort(listed_.begin(), listed_.end());
  }
  if (!copyPlaceholders(program_.path())) why_ = "the placeholder pictures are missing";
}

QString MediaFolder::win() const { return winfs::fromHost(media_.path()); }

QString MediaFolder::programWin() const { return winfs::fromHost(program_.path()); }

QString MediaFolder::makeFolder(const QString& name, const QStringList& files) const {
  const QString host = media_.path() + '/' + name;
  QDir().mkpath(host);
  for (const QString& f : files) {
    const QFileInfo source(media_.path() + '/' + f);
    if (source.isSymLink())
      QFile::link(source.symLinkTarget(), host + '/' + f);
    else
      QFile::copy(source.filePath(), host + '/' + f);
  }
  return winfs::fromHost(host);
}

}  // namespace browsertest
