#include "player/son.h"

#include "media/mediaopen.h"
#include "model/vues.h"
#include "player/tform1.h"
#include "player/video.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {
using Notify = MediaDevice::NotifyValue;
}

LecteurSon::LecteurSon(TForm1& form) : LecteurMedia(form, MediaSon, PositionDebutSon, PositionFinSon) {}

LecteurSon::~LecteurSon() { libere(); }

bool peripheriquesSon(EtatLecteur& e) {
  if (!e.PeripheriquesSonConnus) {
    e.PeripheriquesSon = MediaDevice::waveOutputCount() > 0 && MediaDevice::midiOutputCount() > 0;
    e.PeripheriquesSonConnus = true;
  }
  return e.PeripheriquesSon;
}

void LecteurSon::DebutSon() {
  EtatLecteur& e = form_.etat();
  const TEnregElement& r = e.Enreg;
  e.Effet.FinEffet = false;
  suivi_.attendu = false;
  const bool avecAction = r.NomAction() != e.texte(280);
  if (!peripheriquesSon(e)) {
    // Nothing can play: the sound's action runs once its duration has
    // passed.  A new sound ends the previous one, and its action with it.
    form_.Timer2->setEnabled(false);
    e.EtatSon = 0;
    if (avecAction && r.ApresClic() == kNon) {
      e.EtatSon = e.IndexJou;
      const int duree = VueSon(r).fin() - VueSon(r).debut();
      if (duree <= 0) {
        // A timer of no interval never ticks: the action runs now.
        form_.Timer2Timer();
        return;
      }
      form_.Timer2->setInterval(duree);
      form_.Timer2->setEnabled(true);
    }
    suite();
    return;
  }
  if (video_) video_->arreteDepuisAutre();
  if (MediaSon) {
    MusiqueFond = RepeteSon = ArretAuChangement = ActionALaFin = false;
    e.EtatSon = 0;
    detache();
    if (MediaSon->mode() != MediaDevice::Mode::Stopped) {
      MediaSon->stop();
      MediaSon->eject();
    }
  } else {
    MediaSon = std::make_unique<MediaDevice>();
    e.EtatSon = -1;
  }
  detache();
  if (!playerside::AfficheMedia(DriveCells(e.Drives), e.MemoLang, r.Nom(), *MediaSon, QStringLiteral("jouson1"),
                            QStringLiteral("jouson2"), video_ ? video_->panneau() : nullptr)) {
    MusiqueFond = false;
    MediaSon.reset();
    e.EtatSon = 0;
    suite();
    return;
  }
  enreg_ = r;
  suivi_.retient(e);
  if (avecAction) {
    e.EtatSon = e.IndexJou;
    ActionALaFin = r.ApresClic() == kNon;
  } else {
    e.EtatSon = -1;
  }
  const VueSon son(r);
  RepeteSon = son.repete();
  ArretAuChangement = son.arretChangementPage();
  MusiqueFond = son.musiqueDeFond();
  PositionDebutSon = son.debut();
  PositionFinSon = son.fin();
  const QString option = son.option();
  if (option == e.texte(380)) {
    // A repeating sound needs its end even when nothing waits for it.
    if (avecAction || RepeteSon) attache();
    joue();
    suite();
  } else if (option == e.texte(381)) {
    attache();
    suivi_.attendu = true;
    joue();
  } else {
    // Loaded only: action 290 starts it.
    if (RepeteSon) attache();
    suite();
  }
}

void LecteurSon::MediaMusNotify(Notify why) {
  if (why != Notify::Successful || !MediaSon) return;
  // A repeating sound starts again, whether it has an action or not.
  if (RepeteSon) {
    joue();
    return;
  }
  if (ActionALaFin) {
    ActionALaFin = false;
    if (!MusiqueFond) {
      suivi_.attendu = false;
      executeActionSon();
      return;
    }
  }
  // The walk goes on only when it still waits for this sound: one that
  // played on while the walk went ahead has nothing to resume.
  if (suivi_.marcheAttend(form_.etat())) suite();
}

void LecteurSon::executeActionSon() {
  EtatLecteur& e = form_.etat();
  if (!e.PageFinie) form_.finMarche();
  if (e.EtatSon <= 0) return;
  lanceAction();
}

void LecteurSon::ArreteSon() {
  EtatLecteur& e = form_.etat();
  // Whatever the previous sound was, it ends here and the walk goes on; with
  // no device its delayed action goes with it, as the sound's end would.
  if (!peripheriquesSon(e)) {
    if (e.EtatSon > 0) {
      form_.Timer2->setEnabled(false);
      e.EtatSon = -1;
    }
    form_.Reprise();
    return;
  }
  if (MediaSon) {
    MusiqueFond = RepeteSon = ActionALaFin = false;
    suivi_.attendu = false;
    arreteLecture();
    e.EtatSon = -1;
  }
  form_.Reprise();
}

void LecteurSon::libereAuChangement() {
  EtatLecteur& e = form_.etat();
  if (MusiqueFond && MediaSon) return;
  libere();
  e.EtatSon = 0;
}

void LecteurSon::arreteAvantSaut() {
  EtatLecteur& e = form_.etat();
  if (!e.PeripheriquesSon || !MediaSon) return;
  if (e.EtatSon == -1 && !MusiqueFond && ArretAuChangement) arreteLecture();
}

void LecteurSon::arrete() { arreteLecture(); }

void LecteurSon::libere() {
  ferme();
  MediaSon.reset();
  MusiqueFond = RepeteSon = ArretAuChangement = ActionALaFin = false;
}

MediaDevice& LecteurSon::pourPersonnage() {
  EtatLecteur& e = form_.etat();
  ferme();
  if (!MediaSon) MediaSon = std::make_unique<MediaDevice>();
  MusiqueFond = RepeteSon = ArretAuChangement = ActionALaFin = false;
  e.EtatSon = -1;
  return *MediaSon;
}

}  // namespace ostrivane::player
