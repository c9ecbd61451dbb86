// Draws the editor's two pictures into the program folder: the intro picture
// logo.jpg (616 x 441), a page grid of coloured steps rising out of a dusk
// field under the product name, and the about box's emblem apropos.png,
// whose white corners the box shows see-through.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

namespace {

// The colours of the grid's steps, one per element family.
const QColor kSteps[] = {QColor(244, 176, 64), QColor(232, 98, 82), QColor(120, 196, 120),
                         QColor(88, 164, 232), QColor(188, 128, 220), QColor(250, 226, 120)};

QImage logo() {
  const int w = 616, h = 441;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(14, 24, 58));
  sky.setColorAt(0.55, QColor(36, 58, 110));
  sky.setColorAt(1, QColor(96, 56, 100));
  p.fillRect(img.rect(), sky);
  QRadialGradient glow(QPointF(w * 0.5, h * 0.36), 300);
  glow.setColorAt(0, QColor(255, 214, 150, 110));
  glow.setColorAt(1, QColor(255, 214, 150, 0));
  p.fillRect(img.rect(), glow);

  // A grid of steps in perspective: rows come nearer and wider towards the bottom.
  const int columns = 20, rows = 9;
  unsigned seed = 1606;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFF;
  };
  for (int r = 0; r < rows; ++r) {
    const double t0 = double(r) / rows, t1 = double(r + 1) / rows;
    const double y0 = h * 0.58 + std::pow(t0, 1.6) * h * 0.42;
    const double y1 = h * 0.58 + std::pow(t1, 1.6) * h * 0.42;
    const double half0 = w * (0.22 + 0.34 * t0), half1 = w * (0.22 + 0.34 * t1);
    for (int c = 0; c < columns; ++c) {
      const double a = double(c) / columns, b = double(c + 1) / columns;
      QPainterPath cell;
      const double inset = 0.12;
      const double aa = a + (b - a) * inset, bb = b - (b - a) * inset;
      const double ya = y0 + (y1 - y0) * inset, yb = y1 - (y1 - y0) * inset;
      const double la = (ya - y0) / (y1 - y0), lb = (yb - y0) / (y1 - y0);
      auto x = [&](double u, double l) {
        const double half = half0 + (half1 - half0) * l;
        return w / 2.0 - half + 2 * half * u;
      };
      cell.moveTo(x(aa, la), ya);
      cell.lineTo(x(bb, la), ya);
      cell.lineTo(x(bb, lb), yb);
      cell.lineTo(x(aa, lb), yb);
      cell.closeSubpath();
      const bool filled = next() % 100 < 34;
      QColor colour = filled ? kSteps[next() % 6] : QColor(255, 255, 255, 26);
      if (filled) colour.setAlpha(110 + r * 16);
      p.fillPath(cell, colour);
    }
  }

  // A few sparks above the grid, placed by a fixed rule so that every build is the same.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 70; ++i) {
    const double x = next() % w, y = next() % int(h * 0.55);
    const double s = 0.6 + (next() % 4) * 0.35;
    if (y > 84 && y < 262 && x > 60 && x < w - 60) continue;  // clear of the name
    p.setBrush(QColor(255, 250, 235, 80 + (i * 41) % 150));
    p.drawEllipse(QPointF(x, y), s, s);
  }

  // The product name, with a soft shadow, and the line under it.
  QFont title(QStringLiteral("DejaVu Serif"));
  title.setPixelSize(78);
  title.setBold(true);
  title.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  p.setFont(title);
  const QRect titleBox(0, 92, w, 100);
  for (int d = 6; d >= 1; --d) {
    p.setPen(QColor(0, 0, 20, 28));
    p.drawText(titleBox.translated(d, d), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Ostrivane"));
  }
  QLinearGradient gold(0, titleBox.top() + 20, 0, titleBox.bottom() - 20);
  gold.setColorAt(0, QColor(255, 240, 200));
  gold.setColorAt(1, QColor(244, 176, 64));
  p.setPen(QPen(QBrush(gold), 1));
  p.drawText(titleBox, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("Ostrivane"));

  p.setPen(QPen(QColor(255, 230, 180, 160), 1.5));
  p.drawLine(QPointF(w * 0.3, 196), QPointF(w * 0.7, 196));
  QFont sub(QStringLiteral("DejaVu Sans"));
  sub.setPixelSize(17);
  sub.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
  p.setFont(sub);
  p.setPen(QColor(236, 232, 250));
  p.drawText(QRect(0, 204, w, 28), Qt::AlignHCenter | Qt::AlignVCenter,
             QStringLiteral("interactive multimedia presentations"));
  sub.setPixelSize(13);
  p.setFont(sub);
  p.setPen(QColor(236, 232, 250, 190));
  p.drawText(QRect(0, 232, w, 22), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("version 1.6"));
  p.end();
  return img;
}

QImage emblem() {
  const int s = 96;
  QImage img(s, s, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF disc(4, 4, s - 8, s - 8);
  QRadialGradient fill(disc.center() - QPointF(14, 16), s * 0.7);
  fill.setColorAt(0, QColor(70, 104, 176));
  fill.setColorAt(1, QColor(18, 30, 72));
  p.setPen(QPen(QColor(244, 176, 64), 3));
  p.setBrush(fill);
  p.drawEllipse(disc);
  // Three steps of a page, and the play mark over them.
  p.setPen(Qt::NoPen);
  for (int i = 0; i < 3; ++i) {
    p.setBrush(kSteps[i * 2 + 1]);
    p.drawRoundedRect(QRectF(22 + i * 19, 62, 15, 10), 2, 2);
  }
  QPainterPath play;
  play.moveTo(38, 24);
  play.lineTo(66, 40);
  play.lineTo(38, 56);
  play.closeSubpath();
  p.setBrush(QColor(255, 240, 200));
  p.drawPath(play);
  p.end();
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: editorpics <program folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!logo().save(folder.filePath(QStringLiteral("logo.jpg")), "JPG", 92)) {
    std::fprintf(stderr, "cannot write logo.jpg\n");
    return 1;
  }
  if (!emblem().save(folder.filePath(QStringLiteral("apropos.png")), "PNG")) {
    std::fprintf(stderr, "cannot write apropos.png\n");
    return 1;
  }
  return 0;
}
