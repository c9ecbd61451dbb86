#include "common/oversized.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <sys/resource.h>

namespace ostrivane::testing {

namespace {

void put16(QByteArray& bytes, int value) {
  bytes.append(char(value & 0xFF));
  bytes.append(char((value >> 8) & 0xFF));
}

}  // namespace

QByteArray bmpHeader(int width, int height) {
  QByteArray b(54, '\0');
  b[0] = 'B';
  b[1] = 'M';
  qToLittleEndian<quint32>(54, b.data() + 2);   // file size: the headers alone
  qToLittleEndian<quint32>(54, b.data() + 10);  // pixels would start here
  qToLittleEndian<quint32>(40, b.data() + 14);
  qToLittleEndian<qint32>(width, b.data() + 18);
  qToLittleEndian<qint32>(height, b.data() + 22);
  qToLittleEndian<quint16>(1, b.data() + 26);
  qToLittleEndian<quint16>(24, b.data() + 28);
  return b;
}

QByteArray gifOfFrames(QSize screen, int frames) {
  QByteArray g("GIF89a");
  put16(g, screen.width());
  put16(g, screen.height());
  g.append(char(0x80));  // a global table of two colours
  g.append(2, '\0');
  g.append(QByteArray("\0\0\0\xFF\xFF\xFF", 6));
  for (int i = 0; i < frames; ++i) {
    g.append(char(0x2C));
    put16(g, 0);
    put16(g, 0);
    put16(g, 1);
    put16(g, 1);
    g.append('\0');
    g.append(QByteArray("\x02\x02\x44\x01\x00", 5));  // one pixel of colour 0
  }
  g.append(char(0x3B));
  return g;
}

QByteArray placeableMetafile(int width, int height) {
  QByteArray m;
  const auto put32 = [&m](quint32 v) {
    put16(m, int(v & 0xFFFF));
    put16(m, int(v >> 16));
  };
  put32(0x9AC6CDD7);
  put16(m, 0);
  for (int v : {0, 0, width, height}) put16(m, v);  // the frame, in units of 1/96 inch
  put16(m, 96);
  put32(0);
  put16(m, 0);  // checksum, not read
  // The standard header of nine words, then the end record.
  for (int v : {1, 9, 0x300}) put16(m, v);
  put32(9 + 3);
  put16(m, 0);
  put32(3);
  put16(m, 0);
  put32(3);
  put16(m, 0);
  return m;
}

QByteArray jpegAnnouncing(int width, int height) {
  QImage small(16, 16, QImage::Format_RGB32);
  small.fill(Qt::gray);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  small.save(&buffer, "JPG");
  // The baseline frame header: marker, length, precision, then height and width.
  const qsizetype sof = bytes.indexOf("\xFF\xC0");
  if (sof < 0) return QByteArray();
  qToBigEndian<quint16>(quint16(height), bytes.data() + sof + 5);
  qToBigEndian<quint16>(quint16(width), bytes.data() + sof + 7);
  return bytes;
}

bool sparseFile(const QString& hostPath, qint64 bytes) {
  QFile f(hostPath);
  return f.open(QIODevice::ReadWrite) && f.resize(bytes);
}

qint64 peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace ostrivane::testing
