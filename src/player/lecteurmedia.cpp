#include "player/lecteurmedia.h"

#include "player/tform1.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;

LecteurMedia::LecteurMedia(TForm1& form, std::unique_ptr<MediaDevice>& device, const int& debut, const int& fin)
    : form_(form), device_(device), debut_(debut), fin_(fin) {}

void LecteurMedia::attache() {
  suivi_.attache(*device_, [this](MediaDevice::NotifyValue why) { finDeLecture(why); });
}

void LecteurMedia::detache() { suivi_.detache(device_.get()); }

void LecteurMedia::joue() { SuiviMedia::joue(*device_, debut_, fin_); }

void LecteurMedia::suite() {
  suivi_.attendu = false;
  form_.etat().Effet.FinEffet = true;
  form_.suiteDifferee();
}

void LecteurMedia::arreteLecture() {
  if (!device_) return;
  detache();
  device_->stop();
}

void LecteurMedia::ferme() {
  suivi_.attendu = false;
  detache();
  if (device_) device_->close();
}

void LecteurMedia::lanceAction() {
  form_.etat().InverseSuivant = TEnregElement::oui(enreg_.TransitionInverse());
  form_.ExecuteAction(enreg_.NomAction(), enreg_.Parametre1(), enreg_.Parametre2());
}

bool LecteurMedia::JoueOuArrete() {
  if (!device_ || !device_->isOpen()) return false;
  form_.etat().Occupe = false;
  if (device_->mode() == MediaDevice::Mode::Stopped) joue();
  else arreteLecture();
  return true;
}

}  // namespace ostrivane::player
