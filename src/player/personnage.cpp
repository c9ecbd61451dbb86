#include "player/personnage.h"

#include "media/mediaopen.h"
#include "model/vues.h"
#include "platform/mediadevice.h"
#include "player/animation.h"
#include "player/images.h"
#include "player/son.h"
#include "player/tform1.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

bool DebutPersonnage(TForm1& form, EtatImages& images) {
  EtatLecteur& e = form.etat();
  TEnregElement& r = e.Enreg;
  PrepareAnimation(form, images);
  const VuePersonnage perso(r);
  images.ModeFinAnim = perso.fin();
  images.ModePersoCourant = perso.modeJeu();
  images.Anim.RepetitionsPerso = perso.repetitions();
  images.Anim.CompteurPerso = 0;
  if (perso.modeJeu() != e.texte(194)) {
    r.setEffet(e.texte(260));
    return true;
  }
  MediaDevice* son = nullptr;
  if (!perso.son().isEmpty() && images.sonPersonnage && peripheriquesSon(e)) son = images.sonPersonnage();
  if (!son) {
    // No sound to follow: the frames play twice.
    r.setEffet(e.texte(260));
    images.Anim.RepetitionsPerso = 2;
    images.ModePersoCourant = e.texte(195);
    return true;
  }
  images.SonPerso = son;
  if (!playerside::AfficheMedia(DriveCells(e.Drives), e.MemoLang, perso.son(), *son, QStringLiteral("jouperso1"),
                            QStringLiteral("jouperso2"), nullptr)) {
    if (images.libereSonPersonnage) images.libereSonPersonnage();
    images.SonPerso = nullptr;
    images.PersoActif = false;
    form.elementNonJoue();
    return false;
  }
  r.setPause(0);
  r.setEffet(e.texte(259));
  son->setNotifyHandler({});
  son->play();
  return true;
}

}  // namespace ostrivane::player
