#include "player/video.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include "media/mediaopen.h"
#include "media/picture.h"
#include "model/messageboxes.h"
#include "model/vues.h"
#include "platform/bitmapbudget.h"
#include "platform/errorguard.h"
#include "platform/imagecontrol.h"
#include "platform/numeric.h"
#include "player/son.h"
#include "player/tform1.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {
using Notify = MediaDevice::NotifyValue;
constexpr int kLoin = -30000;  // where a hidden panel waits, out of any page
}  // namespace

LecteurVideo::LecteurVideo(TForm1& form) : LecteurMedia(form, MediaVideo, PositionDebutVideo, PositionFinVideo) {}

LecteurVideo::~LecteurVideo() { libere(); }

// The device is playing once play() has returned: the panel never waits.
void LecteurVideo::montre() {
  if (!PanneauVideo) return;
  PanneauVideo->show();
  PanneauVideo->raise();
  if (Barre && PositionBarre != 0) Barre->raise();
}

void LecteurVideo::DebutVideo() {
  EtatLecteur& e = form_.etat();
  const TEnregElement& r = e.Enreg;
  e.Effet.FinEffet = false;
  if (son_ && son_->existe()) son_->arrete();
  suivi_.attendu = false;
  // A panel the window system cannot make, or above the bitmap budget, is never
  // created: the video fails as one that cannot be opened.
  if (!platform::windowWithinLimits(QSize(r.Largeur(), r.Hauteur()))) {
    MessageOk(QStringLiteral("jouvideo2") + media::cannotOpen(e.MemoLang, r.Nom()));
    abandonne();
    return;
  }
  // One video player at a time: whatever played before is reused.
  if (MediaVideo) {
    ArretParSpectateur = EjecteParSpectateur = CacheALaFin = EffaceAuChangement = false;
    detache();
  } else {
    MediaVideo = std::make_unique<MediaDevice>();
    MediaVideo->setAutoRewind(false);
    PanneauVideo = new QWidget(&form_);
    PanneauVideo->setObjectName(QStringLiteral("PanneauVideo"));
    PanneauVideo->setMouseTracking(true);
    PanneauVideo->installEventFilter(this);
    PanneauVideo->hide();
    Barre = new BarreVideo(&form_);
    Barre->hide();
    Barre->setOnClick([this](BarreVideo::Bouton b) { MediaPlClick(b); });
    EtatVideo = -1;
    detache();
  }
  if (!playerside::AfficheMedia(DriveCells(e.Drives), e.MemoLang, r.Nom(), *MediaVideo, QStringLiteral("jouvideo1"),
                            QStringLiteral("jouvideo2"), PanneauVideo.data())) {
    MessageOk(r.Nom() + ' ' + e.texte(44));
    abandonne();
    return;
  }
  enreg_ = r;
  suivi_.retient(e);
  PanneauVideo->hide();
  PanneauVideo->setGeometry(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur());
  MediaVideo->setDisplay(PanneauVideo.data());
  MediaVideo->setDisplayRect(QRect(0, 0, r.Largeur(), r.Hauteur()));
  PositionBarre = 0;
  Barre->hide();
  Barre->setEnabledButtons(false, true, true);
  const VueVideo video(r);
  if (video.mode() != e.texte(390)) {
    const QRect p = PanneauVideo->geometry();
    const int gauche = p.left() + roundHalfEven((p.width() - Barre->width()) / 2.0);
    if (video.mode() == e.texte(392)) {
      Barre->move(gauche, p.top() + p.height());
      PositionBarre = 2;
    } else {
      Barre->move(gauche, p.top() - Barre->height());
      PositionBarre = 1;
    }
    Barre->show();
    Barre->raise();
  }
  clicAction_ = false;
  actionALaFin_ = false;
  if (r.NomAction() != e.texte(280)) {
    EtatVideo = e.IndexJou;
    clicAction_ = true;
    actionALaFin_ = r.ApresClic() == kNon;
  } else {
    EtatVideo = -1;
  }
  CacheALaFin = video.disparaitALaFin();
  EffaceAuChangement = video.disparaitAuChangement();
  PositionDebutVideo = video.debut();
  PositionFinVideo = video.fin();
  const QString fin = video.optionFin();
  if (fin == e.texte(396)) {
    // The walk goes on while it plays; its end still matters for its action
    // or its erasing.
    if (EtatVideo > 0 || CacheALaFin) attache();
    joue();
    montre();
    suite();
  } else if (fin == e.texte(395)) {
    attache();
    suivi_.attendu = true;
    joue();
    montre();
  } else {
    // Waits for the viewer's play button.
    attache();
    Barre->setEnabledButtons(true, false, false);
    montre();
    suite();
  }
}

void LecteurVideo::abandonne() {
  libere();
  suite();
}

void LecteurVideo::MediaPlNotify(Notify why) {
  if (ArretParSpectateur) {
    ArretParSpectateur = false;
    return;
  }
  if (why != Notify::Successful || !MediaVideo) return;
  if (actionALaFin_) {
    actionALaFin_ = false;
    suivi_.attendu = false;
    executeActionVideo();
    return;
  }
  if (EjecteParSpectateur) return;
  if (CacheALaFin) {
    termine();
  } else if (suivi_.marcheAttend(form_.etat())) {
    suite();
  }
}

void LecteurVideo::executeActionVideo() {
  EtatLecteur& e = form_.etat();
  // Like a click on the video: the walk of the page ends and the action decides.
  if (!e.PageFinie) form_.finMarche();
  e.ActionEnAttente = false;
  lanceAction();
}

QRect LecteurVideo::zoneAffichee() const {
  if (!PanneauVideo) return QRect();
  const QRect p = PanneauVideo->geometry();
  if (!Barre || Barre->isHidden()) return p;
  const QRect b = Barre->geometry();
  return QRect(std::min(p.left(), b.left()), std::min(p.top(), b.top()), std::max(p.width(), b.width()),
               p.height() + b.height());
}

void LecteurVideo::ArreteVideo() {
  // Nothing shown any more (never played, or erased already): nothing to erase.
  if (!MediaVideo || !MediaVideo->isOpen()) {
    form_.Reprise();
    return;
  }
  EtatLecteur& e = form_.etat();
  const QRect zone = retire();
  e.Enreg.setGauche(zone.left());
  e.Enreg.setHaut(zone.top());
  e.Enreg.setLargeur(zone.width());
  e.Enreg.setHauteur(zone.height());
  e.Enreg.setEffet(e.texte(220));
  form_.DisparitionElement();
}

QRect LecteurVideo::retire() {
  const QRect zone = zoneAffichee();
  actionALaFin_ = false;
  clicAction_ = false;
  // The devices here cannot eject: closing takes the video out of sight and out of hearing.
  ferme();
  EtatVideo = -1;
  if (Barre) Barre->hide();
  if (PanneauVideo) {
    PanneauVideo->move(kLoin, PanneauVideo->y());
    PanneauVideo->hide();
  }
  return zone;
}

void LecteurVideo::efface() {
  if (!MediaVideo) return;
  const bool visible = PanneauVideo && !PanneauVideo->isHidden();
  const QRect zone = retire();
  if (visible) form_.repeintFond(zone);
}

void LecteurVideo::termine() {
  if (suivi_.marcheAttend(form_.etat())) {
    // The walk stands on this video: the record in hand is its own.
    ArreteVideo();
    return;
  }
  efface();
}

void LecteurVideo::MediaPlClick(BarreVideo::Bouton bouton) {
  if (!MediaVideo || !MediaVideo->isOpen()) return;
  MediaVideo->setStartPos(PositionDebutVideo);
  MediaVideo->setEndPos(PositionFinVideo);
  switch (bouton) {
    case BarreVideo::Jouer:
      ArretParSpectateur = false;
      Barre->setEnabledButtons(false, true, true);
      MediaVideo->play();
      break;
    case BarreVideo::Arreter:
      ArretParSpectateur = MediaVideo->mode() == MediaDevice::Mode::Playing;
      Barre->setEnabledButtons(true, false, true);
      MediaVideo->stop();
      break;
    case BarreVideo::Ejecter:
      ArretParSpectateur = true;
      EjecteParSpectateur = true;
      termine();
      break;
  }
}

void LecteurVideo::PanelVideoClick() {
  EtatLecteur& e = form_.etat();
  if (!clicAction_ || !e.PageFinie || !MediaVideo) return;
  arreteLecture();
  form_.curseur(true);
  if (EtatVideo > 0) {
    EtatVideo = -1;
    clicAction_ = false;
    actionALaFin_ = false;
    lanceAction();
  }
  form_.curseur(false);
}

void LecteurVideo::arreteDepuisAutre() {
  if (!MediaVideo) return;
  suivi_.attendu = false;
  arreteLecture();
}

void LecteurVideo::effaceAvantSaut() {
  if (MediaVideo && EtatVideo == -1 && EffaceAuChangement) efface();
}

void LecteurVideo::libere() {
  actionALaFin_ = false;
  clicAction_ = false;
  ferme();
  MediaVideo.reset();
  delete PanneauVideo.data();
  delete Barre.data();
  EtatVideo = 0;
  PositionBarre = 0;
  ArretParSpectateur = EjecteParSpectateur = CacheALaFin = EffaceAuChangement = false;
}

void LecteurVideo::cache() {
  if (PanneauVideo) PanneauVideo->hide();
  if (Barre) Barre->hide();
}

bool LecteurVideo::eventFilter(QObject* watched, QEvent* event) {
  if (watched == PanneauVideo.data()) {
    if (event->type() == QEvent::MouseButtonPress) {
      guarded([this] { PanelVideoClick(); });
      return true;
    }
    if (event->type() == QEvent::MouseMove && form_.Im1) {
      // The page's hand cursor works over the video as over the page.
      auto* m = static_cast<QMouseEvent*>(event);
      const QPointF at = form_.Im1->mapFromGlobal(m->globalPosition());
      QMouseEvent copie(QEvent::MouseMove, at, m->globalPosition(), m->button(), m->buttons(), m->modifiers());
      QCoreApplication::sendEvent(form_.Im1, &copie);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace ostrivane::player
