#include "player/animation.h"

#include "model/vues.h"
#include "platform/bitmapbudget.h"
#include "platform/mediadevice.h"
#include "platform/numeric.h"
#include "player/images.h"
#include "player/tform1.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

void PrepareAnimation(TForm1& form, EtatImages& images) {
  EtatLecteur& e = form.etat();
  const TEnregElement& r = e.Enreg;
  const int kind = r.Ligne();
  LigneBande& bande = images.bande(kind);
  if (bande.ImageSuivanteChargee && e.slotImage(kind).ActionsImages == -1000)
    ChargeImageSuivante(form, images, bande.ImageSuivanteDiffere);

  const size_t z = size_t(indexTable(kind));
  const QRect rect(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur());
  e.Zones.ZoneGauche[z] = rect.left();
  e.Zones.ZoneHaut[z] = rect.top();
  e.Zones.ZoneLargeur[z] = rect.width();
  e.Zones.ZoneHauteur[z] = rect.height();
  if (r.NomAction() != e.texte(280)) e.Zones.ZoneAction[z] = e.IndexJou;

  images.Anim = EtatAnimation{};
  // The copy is as large as the record's rectangle, whatever part of it lies on the page.
  if (platform::withinBudget(rect.size()))
    images.Anim.FondAnim = form.page().copy(rect).convertToFormat(QImage::Format_RGB32);
  images.Anim.ImageAnim = 0;
  images.Anim.FiltreTransparent = EstFiltreTransparent(r.Filtre(), e.MemoLang);
  images.KindAnime = kind;

  PlayerAnimation& j = images.Joueur;
  j = PlayerAnimation{};
  j.frames = &bande.frames;
  j.InsereFond = TEnregElement::oui(r.InsereFond());
  j.soundPlaying = [&images] { return images.SonPerso && images.SonPerso->mode() == MediaDevice::Mode::Playing; };
  j.insereFinDansFond = [&form](const QImage& drawn, QRect at) { InsereFinDansFond(form, drawn, at); };
  j.insereDansFond = [&form] { form.InsereDansFond(); };
  j.zoneMoved = [&e, z](int left, int top) {
    e.Zones.ZoneGauche[z] = left;
    e.Zones.ZoneHaut[z] = top;
  };
  j.release = [&form, &images, kind] {
    EtatLecteur& etat = form.etat();
    LigneBande& b = images.bande(kind);
    if (images.SonPerso && images.libereSonPersonnage) images.libereSonPersonnage();
    images.SonPerso = nullptr;
    // The strip of the row's next element is loaded when that element starts.
    if (b.ImageSuivanteChargee) {
      SlotImage& slot = etat.slotImage(kind);
      if (etat.ActionEnAttente) {
        slot.ActionsImages = 0;
        b.frames.clear();
      } else {
        if (b.ImageSuivanteDiffere) b.frames.clear();
        slot.ActionsImages = -1000;
      }
    }
    images.PersoActif = false;
    images.AnimationActive = false;
  };
}

void DebutAnimation(TForm1& form, EtatImages& images) {
  EtatLecteur& e = form.etat();
  TEnregElement& r = e.Enreg;
  PrepareAnimation(form, images);
  // The arrival is any number a text holds: kept where the moves' arithmetic stays within an int.
  const VueAnimation anim(r);
  images.Anim.ArriveeX = clampCoordinate(strToIntDef(anim.arriveeGauche().trimmed(), r.Gauche()));
  images.Anim.ArriveeY = clampCoordinate(strToIntDef(anim.arriveeHaut().trimmed(), r.Haut()));
  images.Anim.SegmentsAnim = std::max(anim.segments(), 1);
  images.Anim.SegmentAnim = 0;
  r.setEffet(e.texte(261));
}

}  // namespace ostrivane::player
