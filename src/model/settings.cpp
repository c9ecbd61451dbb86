#include "model/settings.h"

#include <QSize>

#include "platform/bitmapbudget.h"
#include "platform/numeric.h"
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

QString pageSizeLimits(int width, int height) {
  if (width >= 1 && height >= 1 && windowWithinLimits(QSize(width, height))) return QString();
  return QStringLiteral("A page of %1 x %2 pixels cannot be shown: its width and height must each be from 1 to %3 "
                        "pixels, and the page no larger than %4 pixels (%5 x %5, for instance).")
      .arg(width)
      .arg(height)
      .arg(kMaxWindowSide)
      .arg(kBitmapBudgetPixels)
      .arg(8192);
}

std::optional<int> pageSide(const QString& text) {
  const QString t = text.trimmed();
  const int a = strToIntDef(t, 0);
  if (a == 0 && strToIntDef(t, 1) == 1) return std::nullopt;
  return a;
}

QString pageSizeFault(const LineSettings& settings, const QString& file, int* width, int* height) {
  int sides[2] = {0, 0};
  const struct {
    int line;
    const char* name;
  } lines[] = {{ParamLigne::Largeur, "width"}, {ParamLigne::Hauteur, "height"}};
  for (int i = 0; i < 2; ++i) {
    const QString text = settings.line(lines[i].line);
    const std::optional<int> side = pageSide(text);
    if (!side)
      return QStringLiteral("The settings file \"%1\" gives no page %2: its line %3 holds \"%4\", which is not a "
                            "whole number.")
          .arg(file, QLatin1String(lines[i].name))
          .arg(lines[i].line + 1)
          .arg(text);
    sides[i] = *side;
  }
  if (const QString limits = pageSizeLimits(sides[0], sides[1]); !limits.isEmpty())
    return QStringLiteral("The settings file \"%1\" (lines %2 and %3): %4")
        .arg(file)
        .arg(ParamLigne::Largeur + 1)
        .arg(ParamLigne::Hauteur + 1)
        .arg(limits);
  if (width) *width = sides[0];
  if (height) *height = sides[1];
  return QString();
}

}  // namespace ostrivane::model
