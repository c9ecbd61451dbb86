#pragma once
// The sound of a page: one sound at a time, played once, repeated, or as
// background music that goes on into the next pages; its end resumes a walk
// that waits for it or runs the sound's action.  Without sound devices the
// action of a sound runs from Timer2 after the sound's duration.
#include <memory>

#include "platform/mediadevice.h"
#include "player/lecteurmedia.h"

namespace ostrivane::player {

struct EtatLecteur;
// Whether sounds can play, asked once.
bool peripheriquesSon(EtatLecteur& e);

class LecteurVideo;
class TForm1;

class LecteurSon : public LecteurMedia {
 public:
  explicit LecteurSon(TForm1& form);
  ~LecteurSon() override;

  // The video a sound stops when it starts (not owned).
  void lieVideo(LecteurVideo* video) { video_ = video; }

  // The sound's cells; EtatSon is the player state's (Timer2 reads it).
  std::unique_ptr<platform::MediaDevice> MediaSon;
  bool ArretAuChangement = false;
  bool RepeteSon = false;
  bool ActionALaFin = false;
  bool MusiqueFond = false;
  int PositionDebutSon = 0;
  int PositionFinSon = 0;

  // The record in hand is a sound (kind 1, Nom not text 124).
  void DebutSon();
  // The record in hand is the stop-sound element.
  void ArreteSon();
  // The device reports the end of a play.
  void MediaMusNotify(platform::MediaDevice::NotifyValue why);

  // The new page's run holds a sound: the running one is background music no more.
  void finMusiqueFond() { MusiqueFond = false; }
  // Page change: everything but background music is released (a character's
  // sound never is background music).
  void libereAuChangement();
  // Before a jump: a sound without action, not background music, whose
  // author asked for it, is stopped.
  void arreteAvantSaut();
  // Stops the sound (closing picture); its notification is detached first.
  void arrete();
  // Close-down: stopped and released.
  void libere();
  bool existe() const { return MediaSon != nullptr; }
  // A character's sound plays in the same player: stopped and closed (or
  // made), without action, not repeating, not background music, no notification.
  platform::MediaDevice& pourPersonnage();

 private:
  void finDeLecture(platform::MediaDevice::NotifyValue why) override { MediaMusNotify(why); }
  void executeActionSon();

  // suivi_.attendu: option 381, the walk waits for the end.
  LecteurVideo* video_ = nullptr;
};

}  // namespace ostrivane::player
