#include "platform/codepage.h"

#include <array>

namespace ostrivane::platform {

namespace {

// Code points of bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

int byteFor(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c && c != 0) return 0x80 + i;
  return -1;
}

}  // namespace

namespace cp1252 {

QString decode(const char* data, int size) {
  QString out;
  out.reserve(size);
  for (int i = 0; i < size; ++i) {
    auto b = static_cast<unsigned char>(data[i]);
    if (b >= 0x80 && b < 0xA0) {
      char16_t c = kHigh[b - 0x80];
      out.append(QChar(c ? c : b));  // undefined bytes pass through as C1 controls
    } else {
      out.append(QChar(b));
    }
  }
  return out;
}

QString decode(const QByteArray& bytes) { return decode(bytes.constData(), int(bytes.size())); }

QByteArray encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar ch : text) {
    char16_t c = ch.unicode();
    int b = byteFor(c);
    if (b < 0 && c >= 0x80 && c < 0xA0) b = c;  // C1 controls round-trip
    out.append(b < 0 ? '?' : char(b));
  }
  return out;
}

bool representable(const QString& text) {
  for (QChar ch : text)
    if (byteFor(ch.unicode()) < 0) return false;
  return true;
}

}  // namespace cp1252

QStringList splitLines(const QByteArray& bytes) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = bytes.size();
  while (start < n) {
    qsizetype end = bytes.indexOf('\n', start);
    qsizetype next = end < 0 ? n : end + 1;
    if (end < 0) end = n;
    qsizetype stop = end;
    if (stop > start && bytes[stop - 1] == '\r') --stop;
    lines.append(cp1252::decode(bytes.constData() + start, int(stop - start)));
    start = next;
  }
  return lines;
}

QByteArray joinLines(const QStringList& lines) {
  QByteArray out;
  for (const QString& line : lines) {
    out += cp1252::encode(line);
    out += "\r\n";
  }
  return out;
}

}  // namespace ostrivane::platform
