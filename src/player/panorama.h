#pragma once
// The panorama (row 25): a picture larger than its rectangle, of which a
// window is shown, moved by clicks near the rectangle's edges.
#include <QImage>
#include <QSize>

namespace ostrivane::player {

class TForm1;
struct EtatImages;

// The window of size at (decalageX, decalageY) in the panorama.  With
// wrap-around the picture repeats without end to both sides, for any offset
// -width < decalageX < width; without it the parts outside stay black.  Null
// when size is above the bitmap budget.
QImage FenetrePanorama(const QImage& panorama, int decalageX, int decalageY, QSize size, bool wrap);

// One move of the window (region 0 left, 1 right, 2 up, 3 down) by the
// steps, kept within the picture (or wrapped around horizontally).
struct PasPanorama {
  int horizontal = 0;
  int vertical = 0;
  int largeur = 0;  // PW, PH: the panorama's size
  int hauteur = 0;
  QSize fenetre;    // W x H: the rectangle
  bool wrap = false;
};
void DeplacePanorama(int& decalageX, int& decalageY, int region, const PasPanorama& pas);

// The set-up when the panorama element starts (the record in hand).
void DebutPanorama(TForm1& form, EtatImages& images);
// A click in the panorama's region: the window moves and is shown at once.
void PanPanorama(TForm1& form, EtatImages& images, int index, int region);

}  // namespace ostrivane::player
