#include "player/sonsuivi.h"

#include "player/etatlecteur.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

void SuiviMedia::retient(const EtatLecteur& e) {
  index_ = e.IndexJou;
  generation_ = e.Generation;
}

bool SuiviMedia::marcheAttend(const EtatLecteur& e) const {
  return attendu && !e.PageFinie && e.Generation == generation_ && e.IndexJou == index_;
}

void SuiviMedia::attache(MediaDevice& device, std::function<void(MediaDevice::NotifyValue)> handler) {
  const int session = session_;
  device.setNotifyHandler([this, session, handler = std::move(handler)](MediaDevice::NotifyValue why) {
    if (session == session_) handler(why);
  });
}

void SuiviMedia::detache(MediaDevice* device) {
  ++session_;
  if (device) device->setNotifyHandler({});
}

void SuiviMedia::joue(MediaDevice& device, int debut, int fin) {
  device.setStartPos(debut);
  device.setEndPos(fin);
  device.play();
}

}  // namespace ostrivane::player
