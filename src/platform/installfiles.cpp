#include "platform/installfiles.h"

#include <QFile>
#include <QStandardPaths>

#include "platform/winfs.h"

namespace ostrivane::platform {

bool tryCopyProgram(const QString& from, const QString& to) {
  if (!winfs::tryCopyFile(from, to)) return false;
  const QString src = winfs::toHost(from);
  const QString dst = winfs::toHost(to);
  return QFile::setPermissions(dst, QFile::permissions(src));
}

QString autostartFolder() {
  const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  return winfs::fromHost(config + QStringLiteral("/autostart"));
}

}  // namespace ostrivane::platform
