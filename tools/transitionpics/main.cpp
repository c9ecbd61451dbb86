// Draws transitions/<i>.bmp for list position i = 0..38 (language text 220 + i):
// a light picture entering over a dark page, stopped at a tick where the
// effect's shape is plain to see.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "media/random.h"
#include "media/transitioneffects.h"

using namespace ostrivane::platform;
using namespace ostrivane::media;

namespace {

const QSize kSize(48, 36);

QImage lightPicture() {
  QImage picture(kSize, QImage::Format_RGB32);
  picture.fill(qRgb(250, 241, 206));
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(176, 222, 150));
  painter.drawEllipse(QRectF(-14, 22, 80, 34));
  painter.setBrush(QColor(246, 160, 48));
  painter.drawEllipse(QRectF(7, 5, 12, 12));
  return picture;
}

QImage darkPage() {
  QImage page(kSize, QImage::Format_RGB32);
  page.fill(qRgb(38, 46, 74));
  return page;
}

// Ticks at step 10 after which each effect number is drawn.
int ticksFor(int numero) {
  switch (numero) {
    case 1: return 1;
    case 5: case 25: return 2;  // random blocks and squares: about half uncovered
    case 26: case 27: return 1;  // 51 random lines
    case 21: case 22: case 23: case 24: return 1;  // random-length strips
    case 29: return 3;  // bands from all edges meet at 50
    case 32: case 33: return 4;  // ellipse and cross well inside the picture
    case 35: case 36: case 39: return 5;
    case 37: return 7;  // hourglass before its doors
    case 38: return 3;  // the star while its points are inside
    default:
      if (numero >= 28) return 6;
      return 5;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: transitionpics <output folder>\n");
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  const QImage source = lightPicture();
  for (int i = 0; i <= 38; ++i) {
    const int numero = NumeroTexte(220 + i);
    QImage page = darkPage();
    EtatTransition etat;
    etat.PasEffet = 10;
    RandomGenerator random;
    quint32 clock = 12345;
    random.setClock([&] { return clock += 40503u; });
    TransitionContext ctx{etat, random, nullptr, Flavour::Editor, nullptr};
    TransitionFrame frame{page, source, QRect(QPoint(0, 0), kSize), kSize, numero >= 17 && numero <= 20 ? 4 : 0};
    for (int tick = 0; tick < ticksFor(numero) && !etat.FinEffet; ++tick) {
      if (numero == 1) transitiondraw::finalFrame(frame, etat);
      else DessineTransition(numero, ctx, frame);
    }
    const QString path = QDir(folder).filePath(QString("%1.bmp").arg(i));
    if (!page.convertToFormat(QImage::Format_RGB888).save(path, "BMP")) {
      std::fprintf(stderr, "transitionpics: cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
