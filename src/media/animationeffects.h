#pragma once
// Element animation effects: a character's frames cycling while its sound
// plays (259) or a number of times (260), and an animation's frames moving to
// their arrival point (261).  The editor's stage and the player each have
// their version; the cells live in EtatAnimation, owned by whoever starts the
// animation (the stage or the page engine).
#include <QImage>
#include <QRect>
#include <functional>
#include <memory>

#include "platform/imagelist.h"

namespace ostrivane::platform {
class WindowTimer;
}  // namespace ostrivane::platform
namespace ostrivane::model {
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::media {

struct EtatTransition;

struct EtatAnimation {
  // The frames, each W x H, in strip order.  The editor's effects free them at
  // their end; the player plays the row's own list (see PlayerAnimation).
  std::unique_ptr<platform::ImageList> ListeImagesAnim;
  int ImageAnim = 0;
  int RepetitionsPerso = 0;
  int CompteurPerso = 0;
  int ArriveeX = 0;
  int ArriveeY = 0;
  int SegmentsAnim = 10;
  int SegmentAnim = 0;
  QImage FondAnim;  // the page under the animation's current position
  // The record's Filtre is one of the transparent filters (texts 201 to 203).
  bool FiltreTransparent = false;
  // 261: the page as it was when the animation set off.  Nothing else draws
  // on the page while it runs, so the page under any position is this; moves
  // restore only what the new frame leaves uncovered.
  QImage pageBefore;
};

// True when the filter text is language text 201, 202 or 203.
bool EstFiltreTransparent(const QString& filtre, const model::TableLangue& langue);
// Frame period for a speed: 3000 div Vitesse ms; a speed below 1 counts as 1.
int IntervalleAnimation(int vitesse);

// End modes held in ParamEffet.
enum FinAnimation { FinSurImageCourante = 0, FinPremiereImage = 1, FinDerniereImage = 2, FinSansImage = 3 };

// The character's sound, polled by 259.
struct SonPersonnage {
  std::function<bool()> isPlaying;
  std::function<void()> close;
};

// What every animation routine draws with.  page is the destination picture
// (the stage's Image2 or the player's Im1), rect the element's rectangle (its
// start position for 261), timer the driving timer (switched off while a
// frame is drawn).
struct AnimationFrame {
  QImage& page;
  QRect rect;
  platform::WindowTimer* timer = nullptr;
  int ParamEffet = 0;
};

// Editor versions.  elementPicture is the element's own picture control,
// which receives the end frame of a character.
void EffetPersoSon(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f, SonPersonnage& son,
                   QImage* elementPicture);
void EffetPersoRepete(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f, QImage* elementPicture);
void EffetAnimation(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f);

// Player versions: the frames are the row's list; what the page engine does
// around them (merging into the background, click zones, releasing the row
// and its cells) comes through these hooks.
struct PlayerAnimation {
  platform::ImageList* frames = nullptr;           // the row's frame list
  std::function<bool()> soundPlaying;    // 259: the character's own sound player
  bool InsereFond = false;               // the record's InsereFond is "oui"
  std::function<void(const QImage& drawn, QRect at)> insereFinDansFond;
  std::function<void()> insereDansFond;
  std::function<void(int left, int top)> zoneMoved;  // 261: the row's ZoneGauche, ZoneHaut
  std::function<void()> release;  // the sound (259), the row, the cells, PersoActif / AnimationActive
};

void EffetPersoSonJoueur(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f, PlayerAnimation& player);
void EffetPersoRepeteJoueur(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f,
                            PlayerAnimation& player);
void EffetAnimationJoueur(EtatTransition& etat, EtatAnimation& anim, const AnimationFrame& f, PlayerAnimation& player);

}  // namespace ostrivane::media
