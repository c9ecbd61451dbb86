#include "editor/glyphes.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <functional>
#include <map>

namespace ostrivane::editor {

namespace {

using Dessin = std::function<void(QPainter&)>;

const QColor kEncre(0, 0, 128);
const QColor kPapier(255, 255, 255);

void feuille(QPainter& p, QRectF r) {
  p.setPen(QPen(kEncre, 1));
  p.setBrush(kPapier);
  QPolygonF f;
  f << r.topLeft() << QPointF(r.right() - 3, r.top()) << QPointF(r.right(), r.top() + 3) << r.bottomRight()
    << r.bottomLeft();
  p.drawPolygon(f);
}

const std::map<QString, Dessin>& dessins() {
  static const std::map<QString, Dessin> d = {
      {"BNew", [](QPainter& p) { feuille(p, QRectF(3.5, 1.5, 9, 13)); }},
      {"BOpen",
       [](QPainter& p) {
         p.setPen(QPen(QColor(128, 96, 0), 1));
         p.setBrush(QColor(255, 210, 80));
         p.drawRect(QRectF(1.5, 4.5, 12, 9));
         p.setBrush(QColor(255, 236, 150));
         QPolygonF f;
         f << QPointF(3.5, 7.5) << QPointF(15.5, 7.5) << QPointF(12.5, 13.5) << QPointF(1.5, 13.5);
         p.drawPolygon(f);
       }},
      {"BSave",
       [](QPainter& p) {
         p.setPen(QPen(QColor(0, 0, 0), 1));
         p.setBrush(QColor(0, 96, 160));
         p.drawRect(QRectF(1.5, 1.5, 13, 13));
         p.setBrush(kPapier);
         p.drawRect(QRectF(4.5, 1.5, 7, 5));
         p.setBrush(QColor(192, 192, 192));
         p.drawRect(QRectF(4.5, 9.5, 7, 5));
       }},
      {"BCopier",
       [](QPainter& p) {
         feuille(p, QRectF(1.5, 1.5, 8, 10));
         feuille(p, QRectF(6.5, 4.5, 8, 10));
       }},
      {"BCouper",
       [](QPainter& p) {
         p.setPen(QPen(QColor(0, 0, 0), 1.2));
         p.drawLine(QPointF(4, 1), QPointF(10, 10));
         p.drawLine(QPointF(12, 1), QPointF(6, 10));
         p.setBrush(Qt::NoBrush);
         p.setPen(QPen(QColor(160, 0, 0), 1.5));
         p.drawEllipse(QPointF(5, 12.5), 2.5, 2.5);
         p.drawEllipse(QPointF(11, 12.5), 2.5, 2.5);
       }},
      {"BColler",
       [](QPainter& p) {
         p.setPen(QPen(QColor(96, 64, 0), 1));
         p.setBrush(QColor(200, 150, 70));
         p.drawRect(QRectF(1.5, 2.5, 10, 12));
         p.setBrush(QColor(160, 160, 160));
         p.drawRect(QRectF(4.5, 1.5, 4, 3));
         feuille(p, QRectF(6.5, 6.5, 8, 8));
       }},
      {"BSuppr",
       [](QPainter& p) {
         p.setPen(QPen(QColor(200, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(3, 3), QPointF(13, 13));
         p.drawLine(QPointF(13, 3), QPointF(3, 13));
       }},
      {"BAjout",
       [](QPainter& p) {
         p.setPen(QPen(QColor(0, 0, 0), 1));
         p.setBrush(QColor(160, 220, 255));
         p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
         p.setPen(QPen(QColor(96, 64, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
         p.drawLine(QPointF(10, 10), QPointF(14, 14));
       }},
      {"BPosition",
       [](QPainter& p) {
         p.setPen(QPen(kEncre, 1, Qt::DashLine));
         p.setBrush(Qt::NoBrush);
         p.drawRect(QRectF(1.5, 1.5, 13, 13));
         p.setPen(QPen(QColor(0, 128, 0), 1.5));
         p.drawLine(QPointF(8, 3), QPointF(8, 13));
         p.drawLine(QPointF(3, 8), QPointF(13, 8));
       }},
      {"BListe",
       [](QPainter& p) {
         p.setPen(QPen(kEncre, 1));
         p.setBrush(QColor(255, 230, 160));
         for (int i = 0; i < 3; ++i) p.drawRect(QRectF(1.5 + i * 5, 4.5, 4, 7));
       }},
      {"BGrille",
       [](QPainter& p) {
         p.setPen(QPen(kEncre, 1));
         p.setBrush(kPapier);
         p.drawRect(QRectF(1.5, 1.5, 13, 13));
         for (double v : {5.5, 9.5}) {
           p.drawLine(QPointF(1.5, v), QPointF(14.5, v));
           p.drawLine(QPointF(v, 1.5), QPointF(v, 14.5));
         }
       }},
      {"BJouer",
       [](QPainter& p) {
         p.setPen(QPen(QColor(0, 96, 0), 1));
         p.setBrush(QColor(0, 192, 0));
         QPolygonF f;
         f << QPointF(4, 2) << QPointF(14, 8) << QPointF(4, 14);
         p.drawPolygon(f);
       }},
      {"BNewPage",
       [](QPainter& p) {
         feuille(p, QRectF(2.5, 1.5, 10, 13));
         p.setPen(QPen(QColor(0, 128, 0), 2));
         p.drawLine(QPointF(7.5, 5), QPointF(7.5, 11));
         p.drawLine(QPointF(4.5, 8), QPointF(10.5, 8));
       }},
      {"Baide",
       [](QPainter& p) {
         p.setPen(QPen(kEncre, 1));
         p.setBrush(QColor(255, 255, 160));
         p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
         QFont f = p.font();
         f.setPixelSize(11);
         f.setBold(true);
         p.setFont(f);
         p.drawText(QRectF(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
       }},
      {"Btutor",
       [](QPainter& p) {
         p.setPen(QPen(kEncre, 1));
         p.setBrush(QColor(120, 160, 255));
         p.drawRect(QRectF(2.5, 3.5, 5, 10));
         p.drawRect(QRectF(8.5, 3.5, 5, 10));
       }},
      {"BitBtn3",
       [](QPainter& p) {
         p.setPen(QPen(QColor(96, 0, 0), 1));
         p.setBrush(QColor(160, 96, 48));
         p.drawRect(QRectF(3.5, 1.5, 8, 13));
         p.setBrush(QColor(255, 220, 0));
         p.drawEllipse(QPointF(9.5, 8.5), 1, 1);
       }},
  };
  return d;
}

}  // namespace

QIcon glypheBouton(const QString& nom) {
  const auto it = dessins().find(nom);
  if (it == dessins().end()) return QIcon();
  QPixmap normal(16, 16);
  normal.fill(Qt::transparent);
  {
    QPainter p(&normal);
    p.setRenderHint(QPainter::Antialiasing);
    it->second(p);
  }
  // The greyed state: the same shape in grey, lighter.
  QImage gris = normal.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < gris.height(); ++y)
    for (int x = 0; x < gris.width(); ++x) {
      const QColor c = gris.pixelColor(x, y);
      if (c.alpha() == 0) continue;
      const int g = 128 + qGray(c.rgb()) / 2;
      gris.setPixelColor(x, y, QColor(g, g, g, c.alpha()));
    }
  QIcon icon;
  icon.addPixmap(normal, QIcon::Normal);
  icon.addPixmap(QPixmap::fromImage(gris), QIcon::Disabled);
  return icon;
}

}  // namespace ostrivane::editor
