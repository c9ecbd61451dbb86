#pragma once
// Pictures, characters, panoramas and animations of the player: the rows'
// picture lists prepared with the page, the strips loaded one per row at a
// time, the page archive they may come from, and the working data of the
// running character, animation or panorama.
#include <QImage>
#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "media/animationeffects.h"
#include "model/archive.h"
#include "model/records.h"
#include "platform/imagecontrol.h"
#include "platform/imagelist.h"

namespace ostrivane::platform {
class ImageControl;
class MediaDevice;
}  // namespace ostrivane::platform

namespace ostrivane::player {

class TForm1;
struct EtatLecteur;

// A strip row (kinds 24..29).
struct LigneBande {
  // The loaded strip cut into frames (characters and animations).
  platform::ImageList frames;
  // The row's next element was seen while this strip was loaded.
  bool ImageSuivanteChargee = false;
  // ... and it names another file.
  bool ImageSuivanteDiffere = false;
  QString NomImageChargee;
};

struct EtatImages {
  std::array<LigneBande, 6> Bandes;
  LigneBande& bande(int kind) { return Bandes[size_t(kind - model::gePersonnage)]; }

  // The running character, animation or panorama.
  bool PersoActif = false;
  bool AnimationActive = false;
  bool PanoramaActif = false;
  media::EtatAnimation Anim;  // ImageAnim, RepetitionsPerso, CompteurPerso, ArriveeX/Y, SegmentsAnim, FondAnim
  int ModeFinAnim = 0;
  QString ModePersoCourant;
  media::PlayerAnimation Joueur;  // what the animation effects call back
  int KindAnime = 0;       // the row of the running character or animation

  // The panorama of the page.
  QImage ImagePanorama;
  int DecalageX = 0;
  int DecalageY = 0;
  int IndexPanorama = 0;  // 0 until a panorama has started on this page
  model::TEnregElement EnregPanorama;

  // The page archive of a published presentation.
  model::ArchiveImages Archive;

  // The sound player a character with its sound plays in, stopped, closed and
  // without action; nullptr when none can be had.  Set by the sound's owner.
  std::function<platform::MediaDevice*()> sonPersonnage;
  // The character's sound is released at its end.
  std::function<void()> libereSonPersonnage;
  platform::MediaDevice* SonPerso = nullptr;
};

// An animated GIF of a picture row whose frames are decoded while the page
// plays, so that the page does not wait for them: the row's list holds a
// stand-in until the element starts, which then waits for the picture if it
// is not done yet.  Dropped with the row's list; the work then stops.
class ImageDifferee {
 public:
  ImageDifferee(const QByteArray& bytes, QSize size);
  ~ImageDifferee();
  ImageDifferee(const ImageDifferee&) = delete;
  ImageDifferee& operator=(const ImageDifferee&) = delete;
  // The strip stretched over the size; null when it could not be made.
  QImage attend();

  QString filtre;  // the record's Filtre, applied once the picture is made
  QString chemin;  // the file, for the message when it cannot be made
  QString tag;     // the caller's tag of that message

 private:
  struct Travail;
  std::shared_ptr<Travail> travail_;
};

// The stand-in of a row list's picture whose frames are still being decoded.
QImage marqueImageDifferee();
bool estImageDifferee(const QImage& picture);

// Drops everything of the rows 24..29 and the running elements (page change).
void reinitialiseBandes(EtatImages& images);
// Before a jump: the panorama goes and the used strips are marked for reloading.
void libereAvantSaut(EtatLecteur& etat, EtatImages& images);

// Mask colour of a picture for its filter: none, white (201), black (202), or
// its bottom-left pixel (203).
std::optional<QRgb> CouleurMasque(const QString& filtre, const QImage& picture, const model::TableLangue& langue);

// Preparation of one record of kinds 3..29 into its row (page preparation and
// ChargeImageSuivante).  rech: the tags of the on-demand loading.
void PrepareImage(TForm1& form, EtatImages& images, const model::TEnregElement& rec, bool rech = false);
// The picture element start (kinds 3..29 whose Nom is neither text 122 nor 123).
void DebutElementImage(TForm1& form, EtatImages& images);
// The next strip or panorama of the record in hand's row.
void ChargeImageSuivante(TForm1& form, EtatImages& images, bool autreFichier);
// A final frame merged into the background (at the rectangle given).
void InsereFinDansFond(TForm1& form, const QImage& drawn, QRect at);

// The page archive: <DossierArchives>\<page>.CDS, looked up like an action file.
bool OpenPageArchive(EtatLecteur& etat, EtatImages& images, int page);
void ClosePageArchive(EtatImages& images);
// The player's AfficheImage with the picture taken from the archive.
bool AfficheImageArchive(EtatLecteur& etat, EtatImages& images, const QString& name, platform::ImageControl& image,
                         const QString& tag1, const QString& tag2, platform::WinColour colour1, platform::WinColour colour2,
                         const QString& kind, const QString& filter, const std::function<void()>& closeMainWindow);

}  // namespace ostrivane::player
