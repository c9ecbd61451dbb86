#pragma once
// BMP pictures, read by a reader of our own: Qt's leaves the pixels that an
// RLE picture skips, and those of a cut file, at whatever memory held, and
// refuses the 52- and 56-byte info headers.
#include <QByteArray>
#include <QImage>

namespace ostrivane::media {

// The picture of a BMP file (with its 14-byte file header): RGB32, or ARGB32
// when its bit fields have an alpha mask.  Pixels an RLE picture skips take
// palette index 0.  Null when pixel data is shorter than the header says, the
// header is of no known kind, or the size is above the bitmap budget.
QImage decodeBmp(const QByteArray& bytes);

// Device-independent bitmaps of metafiles, without the file header: packed
// (the info header, its colours and the pixels in one block), or the info
// header with its colours apart from the pixels.  ARGB32; null as above.
QImage decodePackedDib(const char* p, qint64 length);
QImage decodeDib(const char* info, qint64 infoLength, const char* bits, qint64 bitsLength);

}  // namespace ostrivane::media
