// Converts a UTF-8 language table source (one "n,text" line per number) into
// the Windows-1252, CRLF file the programs read.  Any fault stops the build:
// the programs look texts up by line position and read each line through a
// 250-character buffer, so a missing, misplaced or over-long line would give
// wrong texts silently at run time.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <cstdio>

#include "platform/codepage.h"

using namespace ostrivane::platform;

namespace {

constexpr int kMaxLine = 250;

int fail(const QString& message) {
  std::fprintf(stderr, "langtables: %s\n", qPrintable(message));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return fail(QStringLiteral("usage: langtables <source.txt> <table.asc>"));
  const QString source = QString::fromLocal8Bit(argv[1]);
  const QString target = QString::fromLocal8Bit(argv[2]);

  // Build-time tool on host paths: plain Qt file access is enough here.
  QFile in(source);
  if (!in.open(QIODevice::ReadOnly)) return fail(source + QStringLiteral(": cannot be read"));
  QByteArray bytes = in.readAll();
  if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
  const QString text = QString::fromUtf8(bytes);
  if (text.toUtf8() != bytes) return fail(source + QStringLiteral(": not valid UTF-8"));

  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // final line end
  int errors = 0;
  for (int n = 0; n < lines.size(); ++n) {
    QString& line = lines[n];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    const QString where = QStringLiteral("%1:%2: ").arg(source).arg(n + 1);
    const QString prefix = QString::number(n) + QLatin1Char(',');
    if (!line.startsWith(prefix)) {
      fail(where + QStringLiteral("line of number %1 must start with \"%2\"").arg(n).arg(prefix));
      ++errors;
    }
    if (line.size() > kMaxLine) {
      fail(where + QStringLiteral("%1 characters, at most %2").arg(line.size()).arg(kMaxLine));
      ++errors;
    }
    for (const QChar c : line) {
      if (!cp1252::representable(QString(c))) {
        fail(where + QStringLiteral("character U+%1 is not in Windows-1252")
                         .arg(c.unicode(), 4, 16, QLatin1Char('0')));
        ++errors;
      }
    }
  }
  if (lines.isEmpty()) return fail(source + QStringLiteral(": empty table"));
  if (errors) return 1;

  QDir().mkpath(QFileInfo(target).absolutePath());
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly)) return fail(target + QStringLiteral(": cannot be written"));
  out.write(joinLines(lines));
  if (!out.commit()) return fail(target + QStringLiteral(": cannot be written"));
  return 0;
}
