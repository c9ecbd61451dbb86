#pragma once
// Files whose sizes are above the bitmap budget, made in a few bytes: what
// their headers announce, not what they hold; and the process's peak memory,
// which shows that nothing of that size was ever given memory.
#include <QByteArray>
#include <QSize>
#include <QString>

namespace ostrivane::testing {

// A BMP file and info header announcing width x height at 24 bits, without pixels.
QByteArray bmpHeader(int width, int height);
// A GIF of frames images of one pixel each on a logical screen of the size
// given: the reader makes every frame as large as the screen.
QByteArray gifOfFrames(QSize screen, int frames);
// A placeable metafile of width x height pixels at 96 dpi that draws nothing.
QByteArray placeableMetafile(int width, int height);
// A small JPEG whose frame header announces width x height.
QByteArray jpegAnnouncing(int width, int height);
// Makes a file that many bytes long without writing the bytes (a sparse
// file); what it already holds stays at its start.
bool sparseFile(const QString& hostPath, qint64 bytes);
// The process's peak resident memory in MB.
qint64 peakMegabytes();

}  // namespace ostrivane::testing
