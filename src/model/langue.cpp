#include "model/langue.h"

#include "platform/errors.h"
#include "platform/winfs.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

bool TableLangue::load(const QString& winPath) {
  lines_.clear();
  if (!winfs::fileExists(winPath)) return false;
  try {
    lines_ = winfs::readLines(winPath);
  } catch (const IoError&) {
    return false;
  }
  return true;
}

QString TableLangue::Traduction(int n) const {
  if (n < 0 || n >= lines_.size()) return QString();
  // The line is read through a 250-character buffer.
  const QString line = lines_[n].left(250);
  const int comma = line.indexOf(',');
  return comma < 0 ? QString() : line.mid(comma + 1);
}

}  // namespace ostrivane::model
