// Draws the player's closing picture: a calm night-blue field with rings of
// light, shown for a moment when a presentation ends.
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: xplbmp <output.bmp>\n");
    return 2;
  }
  const int w = 640, h = 480;
  QImage img(w, h, QImage::Format_RGB32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);

  QLinearGradient sky(0, 0, 0, h);
  sky.setColorAt(0, QColor(8, 16, 48));
  sky.setColorAt(0.6, QColor(22, 44, 96));
  sky.setColorAt(1, QColor(70, 40, 90));
  p.fillRect(img.rect(), sky);

  const QPointF centre(w / 2.0, h * 0.45);
  QRadialGradient glow(centre, 220);
  glow.setColorAt(0, QColor(255, 230, 170, 150));
  glow.setColorAt(0.4, QColor(255, 190, 120, 60));
  glow.setColorAt(1, QColor(255, 190, 120, 0));
  p.fillRect(img.rect(), glow);

  for (int i = 0; i < 7; ++i) {
    const double r = 40 + i * 26;
    p.setPen(QPen(QColor(255, 235, 200, 170 - i * 22), 2.5 - i * 0.25));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, r, r * 0.62);
  }
  // A few stars, placed by a fixed rule so that every build draws the same picture.
  p.setPen(Qt::NoPen);
  unsigned seed = 20061;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) & 0xFFFF;
  };
  for (int i = 0; i < 110; ++i) {
    const double x = next() % w;
    const double y = next() % int(h * 0.75);
    const double s = 0.6 + (next() % 4) * 0.4;
    p.setBrush(QColor(255, 255, 255, 90 + (i * 37) % 150));
    p.drawEllipse(QPointF(x, y), s, s);
  }
  QPainterPath hills;
  hills.moveTo(0, h);
  hills.lineTo(0, h * 0.82);
  for (int x = 0; x <= w; x += 8) hills.lineTo(x, h * 0.82 - 18 * std::sin(x / 90.0) - 10 * std::sin(x / 37.0));
  hills.lineTo(w, h);
  hills.closeSubpath();
  p.setBrush(QColor(12, 10, 30));
  p.drawPath(hills);
  p.end();
  return img.save(QString::fromLocal8Bit(argv[1]), "BMP") ? 0 : 1;
}
