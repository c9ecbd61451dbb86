#include "browser/mediafiles.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "platform/bitmapbudget.h"
#include "platform/winfs.h"

namespace ostrivane::browser {

using namespace ostrivane::platform;

const QString kMediaMask = QStringLiteral("*.BMP;*.ICO;*.JPG;*.JPEG;*.WMF;*.MOV;*.AVI;*.MPG;*.MPEG;*.GIF;*.WAV;*.MID;*.MP3");

MediaKind mediaKind(const QString& fileName) {
  const QString ext = winfs::extension(fileName).toUpper();
  static const QStringList videos{".AVI", ".MOV", ".MPG", ".MPEG"};
  static const QStringList sounds{".WAV", ".MP3", ".MID"};
  static const QStringList pictures{".JPG", ".JPEG", ".BMP", ".ICO", ".WMF", ".EMF", ".GIF", ".GIFF"};
  if (videos.contains(ext)) return MediaKind::Video;
  if (sounds.contains(ext)) return MediaKind::Sound;
  if (pictures.contains(ext)) return MediaKind::Picture;
  return MediaKind::Other;
}

QStringList listMatching(const QString& folder, const QString& mask) {
  QStringList patterns;
  for (const QString& pattern : mask.split(';', Qt::SkipEmptyParts)) patterns.append(pattern.trimmed());
  QStringList out = winfs::list(folder, patterns, winfs::ListKind::Files);
  // A link that leads nowhere stays listed: it fails at once when it is read.
  // The names are the folder's own spellings: one look at each by its host
  // path, not a search of every part of the path per file.
  const QDir host(winfs::toHost(folder));
  out.removeIf([&host](const QString& name) {
    const QFileInfo entry(host.filePath(name));
    return entry.exists() && !entry.isFile();
  });
  const auto before = [](const QString& a, const QString& b) {
    const int c = a.compare(b, Qt::CaseInsensitive);
    return c != 0 ? c < 0 : a < b;
  };
  // The listing mostly comes in this order already.
  if (!std::is_sorted(out.begin(), out.end(), before)) std::sort(out.begin(), out.end(), before);
  return out;
}

QString whyNotReadable(const QString& file) {
  // A link is judged by what it points to: a link to a device is no file.
  if (!winfs::fileExists(file)) return QStringLiteral("\"%1\" is not a regular file.").arg(file);
  const qint64 size = winfs::fileSize(file);
  if (!platform::fileWithinBudget(size))
    return QStringLiteral("\"%1\" is larger than %2 bytes.").arg(file).arg(platform::kBitmapBudget);
  return QString();
}

QString FileListBox::path(int i) const { return winfs::join(Directory, Items.value(i)); }

}  // namespace ostrivane::browser
