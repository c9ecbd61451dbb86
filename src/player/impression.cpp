#include "player/impression.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::player {

using namespace ostrivane::platform;

namespace {

// The copies asked for, printed here one after the other in one job, so that
// a printer that makes copies itself does not multiply them.
int copiesDemandees(QPrinter& printer) {
  const int copies = std::max(1, printer.copyCount());
  printer.setCopyCount(1);
  return copies;
}

}  // namespace

MiseEnPageTexte CalculeMiseEnPage(int hauteurPage, int pixelSize) {
  // The font's height is negative (a character height); 10 pixels of leading.
  const int hauteurFonte = -std::max(pixelSize, 0);
  MiseEnPageTexte m;
  m.lignes = std::max(1, divTrunc(-hauteurPage, hauteurFonte - 10));
  m.pas = std::max(0, divTrunc(hauteurPage, m.lignes));
  return m;
}

void PrintTextFile(const QString& file) {
  QPrinter printer(QPrinter::HighResolution);
  if (!ui().printDialog(printer)) return;
  const std::optional<QFont> choisie = ui().fontDialog(QFont(QStringLiteral("MS Sans Serif"), 8));
  if (!choisie) return;
  BusyCursor sablier;
  const QStringList lignes = winfs::readLines(file);
  const int copies = copiesDemandees(printer);
  QFont fonte = *choisie;
  const double points = fonte.pointSizeF() > 0 ? fonte.pointSizeF() : 8.0;
  const int pixels = roundHalfEven(points * printer.resolution() / 72.0);
  fonte.setPixelSize(std::max(pixels, 1));
  QPainter p;
  if (!p.begin(&printer)) return;
  p.setFont(fonte);
  p.setPen(Qt::black);
  const int ascent = QFontMetrics(fonte, &printer).ascent();
  const MiseEnPageTexte page = CalculeMiseEnPage(printer.height(), pixels);
  for (int copie = 0; copie < copies; ++copie) {
    if (copie > 0) printer.newPage();
    int ligne = 0;
    for (const QString& texte : lignes) {
      p.drawText(3, ligne * page.pas + ascent, texte);
      if (++ligne == page.lignes) {
        printer.newPage();
        ligne = 0;
      }
    }
  }
  p.end();
}

void PrintScreen(QWidget& window) {
  QPrinter printer(QPrinter::HighResolution);
  if (!ui().printDialog(printer)) return;
  BusyCursor sablier;
  const int w = window.width(), h = window.height();
  const QImage ecran = window.grab(QRect(0, 0, w, h)).toImage();
  const int copies = copiesDemandees(printer);
  QPainter p;
  if (!p.begin(&printer)) return;
  const QRect cible(divTrunc(printer.width() - 3 * w, 2), divTrunc(printer.height() - 3 * h, 2), 3 * w, 3 * h);
  for (int copie = 0; copie < copies; ++copie) {
    if (copie > 0) printer.newPage();
    p.drawImage(cible, ecran);
  }
  p.end();
}

}  // namespace ostrivane::player
