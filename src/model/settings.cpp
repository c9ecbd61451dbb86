#include "model/settings.h"

#include "platform/winfs.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

void LineSettings::load(const QString& winPath) { lines_ = winfs::readLines(winPath); }

void LineSettings::save(const QString& winPath) const { winfs::writeLines(winPath, lines_); }

QString LineSettings::line(int n) const { return n >= 0 && n < lines_.size() ? lines_[n] : QString(); }

void LineSettings::setLine(int n, const QString& text) {
  if (n < 0) return;
  while (lines_.size() <= n) lines_.append(QString());
  lines_[n] = text;
}

}  // namespace ostrivane::model
