#include "player/panorama.h"

#include <QPainter>

#include "model/vues.h"
#include "platform/bitmapbudget.h"
#include "platform/imagecontrol.h"
#include "platform/numeric.h"
#include "player/images.h"
#include "player/tform1.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

QImage FenetrePanorama(const QImage& panorama, int dx, int dy, QSize size, bool wrap) {
  const QSize sides = size.expandedTo(QSize(1, 1));
  QImage out = newBitmap(sides.width(), sides.height(), QImage::Format_RGB32);
  if (out.isNull()) return out;  // a rectangle above the bitmap budget
  out.fill(Qt::black);
  QPainter p(&out);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  const int pw = panorama.width(), w = size.width(), h = size.height();
  if (wrap && pw > 0 && dx < 0) {
    // The picture's right end, then its start.
    p.drawImage(QRect(0, 0, -dx, h), panorama, QRect(pw + dx, dy, -dx, h));
    p.drawImage(QRect(-dx, 0, w + dx, h), panorama, QRect(0, dy, w + dx, h));
  } else if (wrap && pw > 0 && dx + w > pw) {
    p.drawImage(QRect(0, 0, pw - dx, h), panorama, QRect(dx, dy, pw - dx, h));
    p.drawImage(QRect(pw - dx, 0, dx + w - pw, h), panorama, QRect(0, dy, dx + w - pw, h));
  } else {
    p.drawImage(QPoint(0, 0), panorama, QRect(dx, dy, w, h));
  }
  return out;
}

void DeplacePanorama(int& dx, int& dy, int region, const PasPanorama& s) {
  const int pw = s.largeur, ph = s.hauteur, w = s.fenetre.width(), h = s.fenetre.height();
  if (region == 0 || region == 1) {
    dx = clampCoordinate(qint64(dx) + (region == 0 ? -s.horizontal : s.horizontal));
    if (dx < 0) {
      if (!s.wrap) dx = 0;
      else if (dx <= -pw) dx += pw;
    } else if (dx + w > pw) {
      if (!s.wrap) dx = pw - w;
      else if (dx >= pw) dx -= pw;
    }
  } else if (region == 2) {
    dy = std::max(clampCoordinate(qint64(dy) - s.vertical), 0);
  } else if (region == 3) {
    dy = clampCoordinate(qint64(dy) + s.vertical);
    if (ph < dy + h) dy = ph - h;
  }
}

void DebutPanorama(TForm1& form, EtatImages& images) {
  EtatLecteur& e = form.etat();
  const TEnregElement& r = e.Enreg;
  LigneBande& bande = images.bande(gePanorama);
  if (bande.ImageSuivanteChargee && e.slotImage(gePanorama).ActionsImages == -1000)
    ChargeImageSuivante(form, images, bande.ImageSuivanteDiffere);
  const size_t z = size_t(indexTable(gePanorama));
  e.Zones.ZoneGauche[z] = r.Gauche();
  e.Zones.ZoneHaut[z] = r.Haut();
  e.Zones.ZoneLargeur[z] = r.Largeur();
  e.Zones.ZoneHauteur[z] = r.Hauteur();
  if (r.NomAction() != e.texte(280)) e.Zones.ZoneAction[z] = e.IndexJou;
  images.IndexPanorama = e.IndexJou;
  images.EnregPanorama = r;
}

void PanPanorama(TForm1& form, EtatImages& images, int index, int region) {
  EtatLecteur& e = form.etat();
  if (index <= 0 || images.ImagePanorama.isNull()) {
    e.Occupe = false;
    return;
  }
  const TEnregElement& r = images.EnregPanorama;
  PasPanorama pas;
  // Percentages and sizes of any value: the steps are worked out in 64 bits
  // and kept where the moves' arithmetic stays within an int.
  const VuePanorama pano(r);
  pas.horizontal = clampCoordinate(qint64(r.Largeur()) * pano.pasLargeur() / 100);
  pas.vertical = clampCoordinate(qint64(r.Hauteur()) * pano.pasHauteur() / 100);
  pas.largeur = clampCoordinate(strToIntDef(pano.largeurImage().trimmed(), images.ImagePanorama.width()));
  pas.hauteur = clampCoordinate(strToIntDef(pano.hauteurImage().trimmed(), images.ImagePanorama.height()));
  pas.fenetre = QSize(r.Largeur(), r.Hauteur());
  pas.wrap = pano.cercle();
  DeplacePanorama(images.DecalageX, images.DecalageY, region, pas);
  // Drawn at once rather than through Timer1: the walk may still be using
  // the timer, the element picture and the record in hand.
  const QImage fenetre = FenetrePanorama(images.ImagePanorama, images.DecalageX, images.DecalageY, pas.fenetre, pas.wrap);
  {
    QPainter p(&form.page());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(r.Gauche(), r.Haut()), fenetre);
  }
  form.Im1->update();
  e.Occupe = false;
}

}  // namespace ostrivane::player
