#include "media/textrender.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <cstdlib>

#include "media/fontstyles.h"
#include "model/commatext.h"
#include "model/langue.h"
#include "platform/bitmapbudget.h"
#include "model/messageboxes.h"
#include "platform/imagelist.h"
#include "platform/numeric.h"

namespace ostrivane::media {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

constexpr int kDotsPerMeter96 = 3780;  // 96 dpi
constexpr WinColour kGrey = winRgb(128, 128, 128);
constexpr WinColour kGreen = winRgb(0, 128, 0);

QString valueAt(const QStringList& values, int i) { return i < values.size() ? values.at(i) : QString(); }

// The device the fonts are measured on: one 96-dpi picture, so that the
// dialog measures what the renderer draws.
const QImage& measuringDevice() {
  static const QImage device = textPicture(1, 1);
  return device;
}

void noAntialias(QFont& font) { font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias)); }

// Writes the line with its cell filled in the key colour behind it, as an
// opaque text output does.
void writeLine(QImage& picture, const QFont& font, const QString& line, int x, int y, WinColour colour,
               WinColour background, bool opaque) {
  QPainter p(&picture);
  p.setFont(font);
  const QFontMetrics fm(font, &picture);
  if (opaque) p.fillRect(QRect(x, y, fm.horizontalAdvance(line), fm.height()), toQColor(background));
  p.setPen(toQColor(colour));
  p.drawText(QPoint(x, y + fm.ascent()), line);
}

// Copies every pixel of the overlay that is not the key colour onto target.
void drawMasked(QImage& target, const QImage& overlay, QRgb key) {
  const int w = std::min(target.width(), overlay.width());
  const int h = std::min(target.height(), overlay.height());
  key &= 0xFFFFFF;
  for (int y = 0; y < h; ++y) {
    const QRgb* from = reinterpret_cast<const QRgb*>(overlay.constScanLine(y));
    QRgb* to = reinterpret_cast<QRgb*>(target.scanLine(y));
    for (int x = 0; x < w; ++x)
      if ((from[x] & 0xFFFFFF) != key) to[x] = from[x];
  }
}

}  // namespace

QImage textPicture(int width, int height) {
  // A rectangle read from a file may be of any size: none above the bitmap budget.
  if (!withinBudget(width, height)) return QImage();
  QImage picture(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
  picture.setDotsPerMeterX(kDotsPerMeter96);
  picture.setDotsPerMeterY(kDotsPerMeter96);
  return picture;
}

WinColour textKeyColour(WinColour textColour, WinColour shadowColour) {
  const auto rgb = [](WinColour c) { return c & 0xFFFFFF; };
  if (rgb(textColour) != kWhite && rgb(shadowColour) != kWhite) return kWhite;
  if (rgb(textColour) != kGrey && rgb(shadowColour) != kGrey) return kGrey;
  return kGreen;
}

QFont textFont(const TableLangue& langue, const QString& fontCommaText) {
  const QStringList values = splitCommaText(fontCommaText);
  QFont font(valueAt(values, 0));
  const int points = strToInt(valueAt(values, 2));
  font.setPointSize(std::max(points, 1));
  StylesFonte::apply(font, StylesFonte(langue).styles(valueAt(values, 1)));
  noAntialias(font);
  return font;
}

void DessineTexte(const TableLangue& langue, const QString& text, const QString& fontCommaText,
                  const QString& layoutCommaText, WinColour textColour, WinColour shadowColour, QImage& target,
                  int left, int top, int width, int height) {
  const QFont font = textFont(langue, fontCommaText);
  const WinColour key = textKeyColour(textColour, shadowColour);
  const QStringList layout = splitCommaText(layoutCommaText);
  const QString alignment = valueAt(layout, 0);
  // Any numbers the texts hold: kept where the line arithmetic stays within an int.
  const int spacing = clampCoordinate(strToInt(valueAt(layout, 1)));
  const int shadowX = clampCoordinate(strToInt(valueAt(layout, 2)));
  const int shadowY = clampCoordinate(strToInt(valueAt(layout, 3)));
  const int absX = std::abs(shadowX);
  const int absY = std::abs(shadowY);

  target = textPicture(width, height);
  if (target.isNull()) return;  // an element of no size shows nothing
  target.fill(toQColor(key));

  const QFontMetrics fm(font, &target);
  int y = 0;
  for (const QString& line : splitCommaText(text)) {
    const int w = fm.horizontalAdvance(line);
    DessineLigne(line, target, font, shadowX, shadowY, absX, absY, w, y, width, alignment, langue, textColour,
                 shadowColour, key);
    y = clampCoordinate(qint64(y) + fm.height() + spacing);
  }
}

void DessineLigne(const QString& line, QImage& target, const QFont& font, int shadowX, int shadowY, int absX,
                  int absY, int lineWidth, int y, int areaWidth, const QString& alignment,
                  const TableLangue& langue, WinColour textColour, WinColour shadowColour, WinColour keyColour) {
  // Right and centred lines are placed by the width the dialog measured,
  // shadow included, so that neither the text nor its shadow is cut.
  const int placed = lineWidth + absX;
  int x;
  if (alignment == langue.Traduction(145)) x = 0;
  else if (alignment == langue.Traduction(146)) x = areaWidth - placed;
  else x = divTrunc(areaWidth - placed, 2);

  if (shadowX == 0 && shadowY == 0) {
    writeLine(target, font, line, x, y, textColour, keyColour, true);
    return;
  }
  int sx = x, sy = y, tx = x, ty = y;
  if (shadowX >= 0) sx = x + shadowX; else tx = x + absX;
  if (shadowY >= 0) sy = y + shadowY; else ty = y + absY;
  writeLine(target, font, line, sx, sy, shadowColour, keyColour, true);
  QImage text = textPicture(target.width(), target.height());
  text.fill(toQColor(keyColour));
  writeLine(text, font, line, tx, ty, textColour, keyColour, true);
  drawMasked(target, text, toQRgb(keyColour));
}

void DessineTexteImage(const TableLangue& langue, const QString& text, QImage& image, int left, int top,
                       int width, int height) {
  if (image.format() != QImage::Format_RGB32 && !image.isNull()) image.convertTo(QImage::Format_RGB32);
  QImage work = textPicture(image.width(), image.height());
  work.fill(Qt::white);

  QFont font(langue.Traduction(142));
  noAntialias(font);
  int points = 48;
  font.setPointSize(points);
  const QImage& device = measuringDevice();
  auto measure = [&] { return QFontMetrics(font, &device); };
  while ((measure().horizontalAdvance(text) + 4 > width || measure().height() > height) && points >= 4) {
    --points;
    font.setPointSize(points);
  }
  const int tw = measure().horizontalAdvance(text);
  const int th = measure().height();
  const int x = divTrunc(width - tw, 2);
  const int y = divTrunc(height - th, 2);
  if (!image.isNull()) {
    image.setDotsPerMeterX(kDotsPerMeter96);
    image.setDotsPerMeterY(kDotsPerMeter96);
    writeLine(image, font, text, x + 2, y, winRgb(255, 255, 0), kWhite, false);
    writeLine(work, font, text, x, y, winRgb(128, 0, 0), kWhite, false);
  }

  ImageList list(image.width(), image.height());
  const int index = list.add(work, qRgb(255, 255, 255));
  if (index < 0) {
    MessageOk(langue.Traduction(30));
    return;
  }
  list.draw(image, 0, 0, index, DrawingStyle::Normal);
}

void InitMemoTexte(const QFont& fonteCourante, QPlainTextEdit& memo, const QString& shadowXText,
                   const QString& shadowYText, QLineEdit& widthField, QLineEdit& heightField,
                   const QString& spacingText, QWidget& measuring) {
  const int absX = std::abs(strToInt(shadowXText));
  const int absY = std::abs(strToInt(shadowYText));
  const int spacing = spacingText.isEmpty() ? 0 : strToInt(spacingText);
  measuring.setFont(fonteCourante);

  // The memo's lines as its line list counts them: a final line end makes no extra line.
  QString all = memo.toPlainText();
  QStringList lines;
  if (!all.isEmpty()) {
    if (all.endsWith('\n')) all.chop(1);
    lines = all.split('\n');
  }
  QFont drawn = fonteCourante;
  noAntialias(drawn);
  const QFontMetrics fm(drawn, &measuringDevice());
  int width = 0;
  int height = 0;
  for (int i = 0; i < lines.size(); ++i) {
    width = std::max(width, fm.horizontalAdvance(lines.at(i)) + absX);
    height += fm.height() + absY;
    if (i > 0) height += spacing;
  }
  widthField.setText(QString::number(width));
  heightField.setText(QString::number(height));
  memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  memo.setHorizontalScrollBarPolicy(width <= memo.width() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
}

}  // namespace ostrivane::media
