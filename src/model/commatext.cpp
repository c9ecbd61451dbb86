#include "model/commatext.h"

namespace ostrivane::model {

namespace {

bool needsQuotes(const QString& v) {
  for (QChar c : v)
    if (c.unicode() <= ' ' || c == '"' || c == ',') return true;
  return false;
}

bool blank(QChar c) { return c.unicode() >= 1 && c.unicode() <= ' '; }

}  // namespace

QString joinCommaText(const QStringList& values) {
  if (values.size() == 1 && values[0].isEmpty()) return QStringLiteral("\"\"");
  QStringList parts;
  for (const QString& v : values) {
    if (needsQuotes(v)) {
      QString q = v;
      q.replace('"', "\"\"");
      parts.append('"' + q + '"');
    } else {
      parts.append(v);
    }
  }
  return parts.join(',');
}

QStringList splitCommaText(const QString& text) {
  QStringList out;
  const int n = int(text.size());
  int i = 0;
  while (i < n && blank(text[i])) ++i;
  while (i < n && text[i].unicode() != 0) {
    QString value;
    if (text[i] == '"') {
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            value.append('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value.append(text[i++]);
      }
    } else {
      int start = i;
      while (i < n && text[i].unicode() > ' ' && text[i] != ',') ++i;
      value = text.mid(start, i - start);
    }
    out.append(value);
    while (i < n && blank(text[i])) ++i;
    if (i < n && text[i] == ',') {
      if (i + 1 >= n) out.append(QString());
      do ++i;
      while (i < n && blank(text[i]));
    }
  }
  return out;
}

}  // namespace ostrivane::model
