#include "model/temporaires.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "platform/winfs.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

int removeKilledTemporaries(const QString& winFolder, const std::function<bool(const QString&)>& ours) {
  static const QRegularExpression temporary(QStringLiteral("^(.+)\\.(?:part|\\d+\\.\\d+)$"));
  if (winFolder.isEmpty()) return 0;
  int removed = 0;
  for (const QString& name : winfs::list(winFolder, QStringLiteral("*"))) {
    const QRegularExpressionMatch m = temporary.match(name);
    if (!m.hasMatch() || !ours(m.captured(1))) continue;
    const QString path = winfs::join(winFolder, name);
    const QFileInfo host(winfs::toHost(path));
    if (host.isSymLink() || !host.isFile()) continue;
    removed += winfs::tryRemoveFile(path) ? 1 : 0;
  }
  return removed;
}

int removeKilledTemporaries(const QString& winFolder, const QRegularExpression& finals) {
  const QRegularExpression whole(QRegularExpression::anchoredPattern(finals.pattern()),
                                 finals.patternOptions() | QRegularExpression::CaseInsensitiveOption);
  return removeKilledTemporaries(winFolder, [&](const QString& name) { return whole.match(name).hasMatch(); });
}

}  // namespace ostrivane::model
