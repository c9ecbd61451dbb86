#pragma once
// The video of a page, shown in a panel at the element's rectangle with an
// optional button bar above or below it.  Its end resumes a walk that waits
// for it, runs its action or erases it; a video the walk did not wait for
// keeps its own record, so its end never touches the element in hand.
#include <QObject>
#include <QPointer>
#include <QRect>
#include <memory>

#include "platform/mediadevice.h"
#include "player/lecteurmedia.h"
#include "player/videobarre.h"

namespace ostrivane::player {

class LecteurSon;
class TForm1;

class LecteurVideo : public QObject, public LecteurMedia {
  Q_OBJECT
 public:
  explicit LecteurVideo(TForm1& form);
  ~LecteurVideo() override;

  // The sound a video stops when it starts (not owned).
  void lieSon(LecteurSon* son) { son_ = son; }

  // The video's cells.
  std::unique_ptr<platform::MediaDevice> MediaVideo;
  QPointer<QWidget> PanneauVideo;
  QPointer<BarreVideo> Barre;
  int EtatVideo = 0;
  int PositionBarre = 0;
  bool ArretParSpectateur = false;
  bool EjecteParSpectateur = false;
  bool CacheALaFin = false;
  bool EffaceAuChangement = false;
  int PositionDebutVideo = 0;
  int PositionFinVideo = 0;

  // The record in hand is a video (kind 2, Nom not text 122).
  void DebutVideo();
  // The record in hand is the stop-video element: the video is erased by
  // that element's own (instant) transition, after which the walk goes on.
  void ArreteVideo();
  // The device reports the end of a play.
  void MediaPlNotify(platform::MediaDevice::NotifyValue why);
  // A button of the bar.
  void MediaPlClick(BarreVideo::Bouton bouton);
  // A click on the video once the walk is over: its action.
  void PanelVideoClick();

  // Another element (a sound, a character) takes over: the video stops, and
  // its end is not reported.
  void arreteDepuisAutre();
  // Before a jump: a video without action whose author asked for it is erased.
  void effaceAvantSaut();
  // Page change and close-down.
  void libere();
  // The closing picture: the panel is hidden.
  void cache();

  bool existe() const { return MediaVideo != nullptr; }
  QWidget* panneau() const { return PanneauVideo.data(); }
  // The panel's rectangle joined with the bar's when it is shown.
  QRect zoneAffichee() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void finDeLecture(platform::MediaDevice::NotifyValue why) override { MediaPlNotify(why); }
  void montre();
  // A video that cannot be played: released, and the walk goes on.
  void abandonne();
  // Erases the video in place: its rectangle repainted from the background,
  // the panel and the bar hidden, the file closed.
  void efface();
  // Takes the video off the page (no end reported, file closed, panel and
  // bar hidden) and gives the rectangle it covered.
  QRect retire();
  // The video's end or the eject button: the walk that waits goes on after
  // the erase, one that went ahead is left alone.
  void termine();
  void executeActionVideo();

  // suivi_.attendu: option 395, the walk waits for the end.
  LecteurSon* son_ = nullptr;
  bool actionALaFin_ = false;  // ApresClic "non": the action runs at the end
  bool clicAction_ = false;    // the panel runs the action on a click
};

}  // namespace ostrivane::player
