#pragma once
// Choosing an effect by name and drawing its frames: the editor's dispatcher
// EffetTransition, the player's NumeroEffet, EffectTick and EffetInverse.
// Names are the texts of language lines 220 to 261 (and 125 in the player),
// compared exactly with the program's own table.
#include <QString>

#include "media/animationeffects.h"
#include "media/transition.h"

namespace ostrivane::model {
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::media {

// Effect numbers of the player's dispatch.
constexpr int kEffetInconnu = 0;
constexpr int kSansEffet = 1;
constexpr int kDernierEffet = 42;

// Language text of an effect number 1..42 (1 gives 220).
int TexteEffet(int numero);
// Effect number of a language text 220..261, 0 for any other number.
int NumeroTexte(int texte);

// One tick of a geometric effect 2..39 (the same routines in both programs).
void DessineTransition(int numero, TransitionContext& ctx, const TransitionFrame& f);

// What the editor's animation effects work with besides the frame.
struct EditorAnimation {
  EtatAnimation& anim;
  SonPersonnage* son = nullptr;      // MediaPlayer1 playing a character's sound
  QImage* elementPicture = nullptr;  // the element's own picture control (Image1)
};

// Editor: one frame of the named transition (in the editor's flavour,
// whatever ctx says).  An unknown name switches the
// timer off, shows message 40 and ends the transition.
void EffetTransition(const QString& nom, const model::TableLangue& langue, TransitionContext& ctx,
                     const TransitionFrame& f, EditorAnimation* animation);

// Player: the effect number of a name, 0 for an unknown one (message 40,
// shown once for the element).  Leaves the hourglass on for a known name.
int NumeroEffet(const QString& nom, const model::TableLangue& langue, TransitionContext& ctx);

// Player: one frame of ctx.etat.EffetCourant (in the player's flavour).
struct PlayerAnimationTick {
  EtatAnimation& anim;
  PlayerAnimation& player;
};
void EffectTick(const model::TableLangue& langue, TransitionContext& ctx, const TransitionFrame& f,
                PlayerAnimationTick* animation);

// Player: the name of the reverse effect (text 225 for those without one).
QString EffetInverse(const QString& nom, const model::TableLangue& langue);

}  // namespace ostrivane::media
