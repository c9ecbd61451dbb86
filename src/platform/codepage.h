#pragma once
// The Windows-1252 code page at the file boundary.  Record strings, language
// tables and settings files are stored in it; inside the programs text is
// QString.  Characters outside the code page become '?'.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ostrivane::platform {

namespace cp1252 {

QString decode(const QByteArray& bytes);
QString decode(const char* data, int size);
QByteArray encode(const QString& text);
// True when every character of text has a byte in the code page.
bool representable(const QString& text);

}  // namespace cp1252

// Line files: Windows-1252 text with CRLF line ends.  Reading accepts LF or
// CRLF ends; a final line end does not make an extra empty line.
QStringList splitLines(const QByteArray& bytes);
QByteArray joinLines(const QStringList& lines);

}  // namespace ostrivane::platform
