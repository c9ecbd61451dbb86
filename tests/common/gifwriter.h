#pragma once
// GIF files made in code: each frame a whole picture of the logical screen,
// in a palette of at most 256 colours, compressed with growing LZW codes as
// common writers do (so that a file of many frames stays small).
#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <vector>

namespace ostrivane::testing {

// frames are pictures of one size whose colours are all in palette (at most
// 256 entries); delayMs goes in every frame's control block.
QByteArray gifOfPictures(const std::vector<QImage>& frames, const std::vector<QRgb>& palette, int delayMs = 100);

// count frames of size: a square of its own colour moving over a striped
// background, in a palette of 16 colours.
QByteArray movingSquareGif(QSize size, int count);

}  // namespace ostrivane::testing
