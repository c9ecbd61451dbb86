#include "editor/branchement.h"

#include "dialogs/outilsexternes.h"
#include "editor/sommaire.h"
#include "elements/contexte.h"
#include "elements/scene.h"
#include "elements/vanim.h"
#include "elements/vlgt.h"
#include "elements/vmot.h"
#include "elements/vpano.h"
#include "elements/vperso.h"
#include "elements/vson.h"
#include "elements/vtexte.h"
#include "elements/vvideo.h"

namespace ostrivane::editor {

namespace {

using OuvreurElement = int (*)(elements::Contexte&);

// A dialog sees the editor through a context made for its one opening.
OuvreurDialogues::Ouvreur ouvreur(TSommaire& sommaire, OuvreurElement ouvre) {
  return [&sommaire, ouvre] {
    elements::Contexte contexte{sommaire.etat(), sommaire, sommaire.ImagesTransitions(),
                                [&sommaire](int ligne, const QString& fichier) {
                                  dialogs::LanceOutilExterne(sommaire.etat(), ligne, fichier);
                                },
                                [&sommaire] { elements::OuvreScene(sommaire.etat(), sommaire.etat().Passage, sommaire); },
                                [&sommaire] { sommaire.close(); }};
    return ouvre(contexte);
  };
}

}  // namespace

void brancheDialogues(TSommaire& sommaire) {
  OuvreurDialogues& o = sommaire.Ouvreurs;
  o.OuvreDialogueSon = ouvreur(sommaire, &elements::OuvreDialogueSon);
  o.OuvreDialogueVideo = ouvreur(sommaire, &elements::OuvreDialogueVideo);
  o.OuvreDialogueImage = ouvreur(sommaire, &elements::OuvreDialogueImage);
  o.OuvreDialogueZone = ouvreur(sommaire, &elements::OuvreDialogueZone);
  o.OuvreDialoguePerso = ouvreur(sommaire, &elements::OuvreDialoguePerso);
  o.OuvreDialoguePano = ouvreur(sommaire, &elements::OuvreDialoguePano);
  o.OuvreDialogueAnim = ouvreur(sommaire, &elements::OuvreDialogueAnim);
  o.OuvreDialogueTexte = ouvreur(sommaire, &elements::OuvreDialogueTexte);
  o.OuvreDialogueMot = ouvreur(sommaire, &elements::OuvreDialogueMot);
  o.OuvreDialogueLgT = ouvreur(sommaire, &elements::OuvreDialogueLgT);
  o.OuvreScene = [&sommaire] { elements::OuvreScene(sommaire.etat(), sommaire.etat().Passage, sommaire); };
}

}  // namespace ostrivane::editor
