#pragma once
// Click zones: one rectangle and action per element kind in TableZones, the
// hit test of a click on the page, the hand cursor over what would react.
#include <QPoint>

#include "player/etatlecteur.h"

namespace ostrivane::player {

class TForm1;
struct EtatImages;

void AllocZones(TableZones& zones);
void FreeZones(TableZones& zones);

// The slot's rectangle holds the point, its right and bottom edges included.
// A slot of no width or height holds none; the panorama's slot (23) counts
// only once the page's panorama has started.
bool ZoneContient(const TableZones& zones, int slot, QPoint at, bool panoramaDemarre);

// Region of a point in the panorama's rectangle: 2 up, 0 left, 1 right, 3 down.
int RegionPanorama(int left, int top, int width, int height, QPoint at);

// What a click hits: every slot holding the point is visited in order, and
// the last one decides the action.
struct Clic {
  bool touche = false;
  int action = 0;  // record index of the action, 0 for none
  int kind = 0;
  int region = 0;  // for the panorama
  bool occupe = false;
};
Clic TestClic(const TableZones& zones, QPoint at, bool panoramaDemarre);
// The hand shows over a slot with an action and over a started panorama.
bool MainSur(const TableZones& zones, QPoint at, bool panoramaDemarre);

// The click at a point of the page.
void FormMouseDown(TForm1& form, EtatImages& images, QPoint at);
void Im1MouseMove(TForm1& form, EtatImages& images, QPoint at);

}  // namespace ostrivane::player
