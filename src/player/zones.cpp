#include "player/zones.h"

#include "platform/imagecontrol.h"
#include "platform/winfs.h"

#include "player/images.h"
#include "player/panorama.h"
#include "player/tform1.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {
constexpr int kSlotPanorama = indexTable(gePanorama);
}

void AllocZones(TableZones& zones) {
  zones = TableZones{};
  zones.allouee = true;
}

void FreeZones(TableZones& zones) { zones = TableZones{}; }

bool ZoneContient(const TableZones& z, int slot, QPoint at, bool panoramaDemarre) {
  const size_t s = size_t(slot);
  if (slot == kSlotPanorama && !panoramaDemarre) return false;
  const int l = z.ZoneGauche[s], t = z.ZoneHaut[s], w = z.ZoneLargeur[s], h = z.ZoneHauteur[s];
  if (w <= 0 || h <= 0) return false;
  return l <= at.x() && at.x() <= l + w && t <= at.y() && at.y() <= t + h;
}

int RegionPanorama(int l, int t, int w, int h, QPoint at) {
  if (at.y() <= t + h / 4) return 2;
  if (at.y() < t + (h * 3) / 4) return at.x() > l + w / 2 ? 1 : 0;
  return 3;
}

Clic TestClic(const TableZones& z, QPoint at, bool panoramaDemarre) {
  Clic c;
  for (int slot = 0; slot < TableZones::Slots; ++slot) {
    if (!ZoneContient(z, slot, at, panoramaDemarre)) continue;
    const size_t s = size_t(slot);
    c.action = z.ZoneAction[s];
    if (z.ZoneAction[s] != 0) {
      c.kind = ligneDeTable(slot);
      c.touche = true;
      c.occupe = true;
    } else if (!c.touche) {
      c.occupe = false;
    }
    if (slot == kSlotPanorama) {
      c.kind = gePanorama;
      c.touche = true;
      c.occupe = true;
      c.region = RegionPanorama(z.ZoneGauche[s], z.ZoneHaut[s], z.ZoneLargeur[s], z.ZoneHauteur[s], at);
    }
  }
  return c;
}

bool MainSur(const TableZones& z, QPoint at, bool panoramaDemarre) {
  for (int slot = 0; slot < TableZones::Slots; ++slot)
    if (ZoneContient(z, slot, at, panoramaDemarre) && (slot == kSlotPanorama || z.ZoneAction[size_t(slot)] != 0))
      return true;
  return false;
}

void FormMouseDown(TForm1& form, EtatImages& images, QPoint at) {
  EtatLecteur& e = form.etat();
  if (!e.PagePrete || e.Occupe) {
    form.curseur(false);
    return;
  }
  form.curseur(true);
  const Clic c = TestClic(e.Zones, at, images.IndexPanorama != 0);
  e.Occupe = c.occupe;
  if (!c.touche) {
    e.Occupe = false;
    form.curseur(!e.PageFinie);
    return;
  }
  if (c.kind == gePanorama) {
    PanPanorama(form, images, images.IndexPanorama, c.region);
    if (e.PageFinie) form.curseur(false);
    return;
  }
  // A click on an element with an action ends the walk; the action decides what comes next.
  if (!e.PageFinie) {
    e.EnPause = false;
    form.Timer1->setEnabled(false);
    form.finMarche();
  }
  if (c.action != 0) {
    e.IndexJou = c.action;
    FichierPage jou;
    std::optional<TEnregElement> r;
    if (jou.open(winfs::join(e.DossierRacine, QStringLiteral("BASE\\%1.JOU").arg(e.PageCourante))))
      r = jou.read(c.action);
    if (r) {
      e.InverseSuivant = TEnregElement::oui(r->TransitionInverse());
      form.ExecuteAction(r->NomAction(), r->Parametre1(), r->Parametre2());
    } else {
      e.Occupe = false;
    }
  } else {
    e.Occupe = false;
  }
  form.curseur(false);
}

void Im1MouseMove(TForm1& form, EtatImages& images, QPoint at) {
  EtatLecteur& e = form.etat();
  if (!e.PageFinie) return;
  form.Im1->setCursor(MainSur(e.Zones, at, images.IndexPanorama != 0) ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

}  // namespace ostrivane::player
