#pragma once
// What the sound and the video players do alike over the device each keeps
// in its own cell (MediaSon, MediaVideo) between its element's start and end
// positions: attach the end notification to one play, play, stop, release,
// and go on with the walk.  A notification is always detached before its
// device stops or closes, so that no end is reported for a play cut short.
#include <memory>

#include "model/records.h"
#include "platform/mediadevice.h"
#include "player/sonsuivi.h"

namespace ostrivane::player {

class TForm1;

class LecteurMedia {
 public:
  virtual ~LecteurMedia() = default;
  LecteurMedia(const LecteurMedia&) = delete;
  LecteurMedia& operator=(const LecteurMedia&) = delete;

  // Actions 289 (video) and 290 (sound): plays a stopped device from the
  // start position, or stops a playing one (its notification detached
  // first).  False without an open device.
  bool JoueOuArrete();

 protected:
  // device, debut and fin are the derived player's own cells.
  LecteurMedia(TForm1& form, std::unique_ptr<platform::MediaDevice>& device, const int& debut, const int& fin);

  // The device reports the end of a play attached with attache().
  virtual void finDeLecture(platform::MediaDevice::NotifyValue why) = 0;

  void attache();
  void detache();
  void joue();
  // Nothing waits for the device any more: the walk goes on.
  void suite();
  // Detached, then stopped (position kept); nothing without a device.
  void arreteLecture();
  // Nothing waits any more, detached, then closed; the device is kept.
  void ferme();
  // The element's own action, as the walk would run it.
  void lanceAction();

  TForm1& form_;
  model::TEnregElement enreg_;  // the element's own record, for its action
  SuiviMedia suivi_;

 private:
  std::unique_ptr<platform::MediaDevice>& device_;
  const int& debut_;
  const int& fin_;
};

}  // namespace ostrivane::player
