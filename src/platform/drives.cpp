#include "platform/drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <optional>

namespace ostrivane::platform {

namespace {

QString cleanRoot(const QString& path) {
  QString root = QDir::cleanPath(QDir(path).absolutePath());
  return root.isEmpty() ? QStringLiteral("/") : root;
}

// Mount points arrive with blanks and the like escaped as octal (\040).
QString unescapeMount(const QString& s) {
  QString out;
  auto octal = [](QChar c) { return c >= '0' && c <= '7'; };
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 3 < s.size() && octal(s[i + 1]) && octal(s[i + 2]) && octal(s[i + 3])) {
      out.append(QChar(s.mid(i + 1, 3).toInt(nullptr, 8)));
      i += 3;
      continue;
    }
    out.append(s[i]);
  }
  return out;
}

std::optional<DriveKind> mountKind(const QString& fsType, const QString& device, const QString& mountPoint) {
  static const QStringList optical = {"iso9660", "udf"};
  static const QStringList network = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "afs", "ncpfs"};
  static const QStringList removable = {"vfat", "exfat", "msdos", "ntfs", "ntfs3", "fuseblk"};
  if (optical.contains(fsType)) return DriveKind::CdRom;
  if (network.contains(fsType)) return DriveKind::Network;
  // A removable disk is a drive the author can use, but of no kind the system names.
  if (removable.contains(fsType) && device.startsWith("/dev/") &&
      (mountPoint.startsWith("/media/") || mountPoint.startsWith("/run/media/") || mountPoint.startsWith("/mnt/")))
    return DriveKind::Unknown;
  return std::nullopt;
}

}  // namespace

const Drive* DriveTable::find(QChar letter) const {
  QChar up = letter.toUpper();
  for (const Drive& d : drives_)
    if (d.letter == up) return &d;
  return nullptr;
}

QString DriveTable::rootOf(QChar letter) const {
  const Drive* d = find(letter);
  return d ? d->root : QString();
}

DriveKind DriveTable::kindOf(QChar letter) const {
  const Drive* d = find(letter);
  return d ? d->kind : DriveKind::Unknown;
}

void DriveTable::add(QChar letter, const QString& root, DriveKind kind) {
  QChar up = letter.toUpper();
  for (Drive& d : drives_)
    if (d.letter == up) {
      d.root = cleanRoot(root);
      d.kind = kind;
      return;
    }
  drives_.append(Drive{up, cleanRoot(root), kind});
}

QString DriveTable::toWindows(const QString& hostPath) const {
  const QString path = QDir::cleanPath(QDir(hostPath).absolutePath());
  const Drive* best = nullptr;
  for (const Drive& d : drives_) {
    bool match = d.root == "/" ? path.startsWith('/')
                               : (path == d.root || path.startsWith(d.root + '/'));
    if (match && (!best || d.root.size() > best->root.size())) best = &d;
  }
  if (!best) return QString();
  QString rest = best->root == "/" ? path.mid(1) : path.mid(best->root.size() + 1);
  rest.replace('/', '\\');
  return QString(best->letter) + ":\\" + rest;
}

DriveTable DriveTable::fromSetting(const QString& setting) {
  DriveTable table;
  for (const QString& entry : setting.split(';', Qt::SkipEmptyParts)) {
    int eq = entry.indexOf('=');
    if (eq != 1) continue;
    QChar letter = entry[0].toUpper();
    if (letter < 'A' || letter > 'Z') continue;
    QString root = entry.mid(2);
    DriveKind kind = DriveKind::Fixed;
    int colon = root.lastIndexOf(':');
    if (colon > 0) {
      QString k = root.mid(colon + 1).toLower();
      if (k == "cd") kind = DriveKind::CdRom;
      else if (k == "net") kind = DriveKind::Network;
      else if (k == "unknown" || k == "removable") kind = DriveKind::Unknown;
      root = root.left(colon);
    }
    if (!root.isEmpty()) table.add(letter, root, kind);
  }
  return table;
}

DriveTable DriveTable::fromMounts(const QString& mountsText) {
  DriveTable table;
  table.add('C', "/", DriveKind::Fixed);
  char next = 'D';
  for (const QString& line : mountsText.split('\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split(' ', Qt::SkipEmptyParts);
    if (f.size() < 3 || next > 'Z') continue;
    const QString mountPoint = unescapeMount(f[1]);
    auto kind = mountKind(f[2], f[0], mountPoint);
    if (!kind) continue;
    table.add(QChar(next++), mountPoint, *kind);
  }
  return table;
}

DriveTable DriveTable::fromEnvironment() {
  const QString setting = qEnvironmentVariable("OSTRIVANE_DRIVES");
  if (!setting.isEmpty()) return fromSetting(setting);
  QFile mounts("/proc/self/mounts");
  QString text;
  if (mounts.open(QIODevice::ReadOnly)) text = QString::fromUtf8(mounts.readAll());
  return fromMounts(text);
}

namespace {
std::optional<DriveTable>& currentTable() {
  static std::optional<DriveTable> table;
  return table;
}
}  // namespace

const DriveTable& driveTable() {
  auto& t = currentTable();
  if (!t) t = DriveTable::fromEnvironment();
  return *t;
}

void setDriveTable(const DriveTable& table) { currentTable() = table; }

bool driveReady(QChar letter) {
  const Drive* d = driveTable().find(letter);
  if (!d) return false;
  const QFileInfo root(d->root);
  return root.isDir() && root.isReadable() && root.isExecutable();
}

}  // namespace ostrivane::platform
