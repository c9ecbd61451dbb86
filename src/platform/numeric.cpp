#include "platform/numeric.h"

#include <cmath>
#include <limits>

#include "platform/errors.h"

namespace ostrivane::platform {

int roundHalfEven(double value) { return int(std::nearbyint(value)); }

namespace {

bool parseInt(const QString& text, int& out) {
  int i = 0;
  const int n = int(text.size());
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int base = 10;
  if (i < n && (text[i] == '$' || (text[i] == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')))) {
    i += text[i] == '$' ? 1 : 2;
    base = 16;
  }
  if (i >= n) return false;
  qint64 value = 0;
  for (; i < n; ++i) {
    int d = -1;
    QChar c = text[i];
    if (c >= '0' && c <= '9') d = c.unicode() - '0';
    else if (base == 16 && c.toLower() >= 'a' && c.toLower() <= 'f') d = c.toLower().unicode() - 'a' + 10;
    if (d < 0) return false;
    value = value * base + d;
    if (value > qint64(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return false;
  out = int(value);
  return true;
}

}  // namespace

int strToInt(const QString& text) {
  int value = 0;
  if (!parseInt(text, value)) throw ConvertError(QStringLiteral("'%1' is not a valid integer value.").arg(text));
  return value;
}

int strToIntDef(const QString& text, int fallback) {
  int value = 0;
  return parseInt(text, value) ? value : fallback;
}

double strToFloat(const QString& text) {
  QString t = text.trimmed();
  t.replace(',', '.');
  bool ok = false;
  double v = t.toDouble(&ok);
  if (!ok) throw ConvertError(QStringLiteral("'%1' is not a valid floating point value.").arg(text));
  return v;
}

QString floatToStr(double value) { return QString::number(value, 'g', 15); }

}  // namespace ostrivane::platform
