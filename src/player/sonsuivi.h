#pragma once
// What the sound and the video players share: the end notification bound to
// one play, so that the end of an earlier play is never taken for this one's,
// and whether the walk still stands on the element, waiting for that end.
#include <functional>

#include "platform/mediadevice.h"

namespace ostrivane::player {

struct EtatLecteur;

class SuiviMedia {
 public:
  // The element in hand is the one playing.
  void retient(const EtatLecteur& e);
  // The walk waits for this play's end and has not moved since.
  bool marcheAttend(const EtatLecteur& e) const;
  bool attendu = false;

  // The handler runs for the end of the plays started until detache().
  void attache(platform::MediaDevice& device, std::function<void(platform::MediaDevice::NotifyValue)> handler);
  void detache(platform::MediaDevice* device);

  // Plays from debut to fin (milliseconds).
  static void joue(platform::MediaDevice& device, int debut, int fin);

 private:
  int session_ = 0;
  int generation_ = -1;
  int index_ = 0;
};

}  // namespace ostrivane::player
