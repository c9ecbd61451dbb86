#include "player/images.h"

#include <QPainter>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>

#include "media/filter.h"
#include "media/gif.h"
#include "media/picture.h"
#include "media/transitioneffects.h"
#include "model/messageboxes.h"
#include "model/vues.h"
#include "platform/bitmapbudget.h"
#include "platform/errors.h"
#include "platform/imagecontrol.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"
#include "player/animation.h"
#include "player/localise.h"
#include "player/masque.h"
#include "player/panorama.h"
#include "player/personnage.h"
#include "player/tform1.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {

// A number the author typed; a damaged field counts as 0 rather than stopping the page.
int entier(const QString& text) { return strToIntDef(text.trimmed(), 0); }

QRect rectangle(const TEnregElement& r) { return QRect(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur()); }

bool estSpecial(const QString& name, const TableLangue& t) {
  for (int n = 120; n <= 123; ++n)
    if (name == t.Traduction(n)) return true;
  return false;
}

}  // namespace

struct ImageDifferee::Travail {
  QByteArray bytes;
  QSize size;
  std::atomic<bool> abandon{false};
  std::mutex mutex;
  std::condition_variable finie;
  bool fini = false;
  QImage picture;
};

ImageDifferee::ImageDifferee(const QByteArray& bytes, QSize size) : travail_(std::make_shared<Travail>()) {
  travail_->bytes = bytes;
  travail_->size = size;
  // The work keeps its own hold, so that a row dropped meanwhile only stops it.
  QThreadPool::globalInstance()->start([t = travail_] {
    const GifStrip gif = decodeGifStripOver(t->bytes, t->size, &t->abandon);
    std::lock_guard lock(t->mutex);
    t->picture = gif.strip;
    t->bytes = QByteArray();
    t->fini = true;
    t->finie.notify_all();
  });
}

ImageDifferee::~ImageDifferee() { travail_->abandon = true; }

QImage ImageDifferee::attend() {
  std::unique_lock lock(travail_->mutex);
  travail_->finie.wait(lock, [this] { return travail_->fini; });
  return std::move(travail_->picture);
}

QImage marqueImageDifferee() {
  QImage marque(1, 1, QImage::Format_RGB32);
  marque.setText(QStringLiteral("ostrivane-differee"), QStringLiteral("1"));
  return marque;
}

bool estImageDifferee(const QImage& picture) {
  return !picture.isNull() && picture.text(QStringLiteral("ostrivane-differee")) == QLatin1String("1");
}

namespace {

// The row list's next picture, made now when it was left to decode while
// the page played: the filter and the mask go on it as at the preparation.
void resoutImageDifferee(EtatLecteur& e, SlotImage& slot) {
  if (slot.ListesImages.empty() || !estImageDifferee(slot.ListesImages.front())) return;
  if (slot.EnAttente.empty()) {
    slot.ListesImages.front() = QImage();
    return;
  }
  const std::unique_ptr<ImageDifferee> differee = std::move(slot.EnAttente.front());
  slot.EnAttente.pop_front();
  QImage strip;
  {
    BusyCursor sablier;
    strip = differee->attend();
  }
  if (strip.isNull()) {
    MessageOk(differee->tag + media::cannotOpen(e.MemoLang, differee->chemin));
    slot.ListesImages.front() = QImage();
    return;
  }
  const TableLangue& t = e.MemoLang;
  ImageControl image;
  image.resize(strip.size());
  image.setPicture(strip);
  if (changesPixels(differee->filtre, t)) EffetImage(differee->filtre, image, t);
  QImage picture = image.picture();
  image.clearPicture();
  const std::optional<QRgb> masque = CouleurMasque(differee->filtre, picture, t);
  slot.ListesImages.front() = avecMasque(std::move(picture), masque);
}

}  // namespace

void reinitialiseBandes(EtatImages& images) {
  for (LigneBande& b : images.Bandes) b = LigneBande{};
  // The sound player goes with the page's own release.
  images.SonPerso = nullptr;
  images.PersoActif = images.AnimationActive = images.PanoramaActif = false;
  images.Anim = EtatAnimation{};
  images.Joueur = PlayerAnimation{};
  images.KindAnime = 0;
  images.ImagePanorama = QImage();
  images.DecalageX = images.DecalageY = 0;
  images.IndexPanorama = 0;
}

void libereAvantSaut(EtatLecteur& etat, EtatImages& images) {
  images.ImagePanorama = QImage();
  images.IndexPanorama = 0;
  images.PanoramaActif = false;
  for (int kind = gePersonnage; aUneImage(kind); ++kind)
    if (etat.slotImage(kind).ActionsImages == -1000) etat.slotImage(kind).ActionsImages = 0;
}

std::optional<QRgb> CouleurMasque(const QString& filtre, const QImage& picture, const TableLangue& t) {
  if (filtre == t.Traduction(201)) return qRgb(255, 255, 255);
  if (filtre == t.Traduction(202)) return qRgb(0, 0, 0);
  if (filtre == t.Traduction(203) && !picture.isNull()) return picture.pixel(0, picture.height() - 1) & 0xFFFFFF;
  return std::nullopt;
}

void PrepareImage(TForm1& form, EtatImages& images, const TEnregElement& rec, bool rech) {
  EtatLecteur& e = form.etat();
  const int kind = rec.Ligne();
  if (!aUneImage(kind)) return;
  const size_t z = size_t(indexTable(kind));
  SlotImage& slot = e.slotImage(kind);
  const int frames = std::max(VueBande(rec).images(), 1);
  if (kind >= gePersonnage && slot.ActionsImages != 0) {
    // The row's strip is in use: only the element that follows is noted, and
    // its strip is loaded once this one is done.
    LigneBande& bande = images.bande(kind);
    if (!bande.ImageSuivanteChargee) {
      bande.ImageSuivanteChargee = true;
      bande.ImageSuivanteDiffere = bande.NomImageChargee != rec.Nom();
    }
    slot.DisparitionImages = TEnregElement::oui(rec.DisparitionAuto());
    return;
  }

  // A strip is its frames side by side: two numbers of the record, multiplied in 64 bits.
  qint64 largeur = e.Zones.ZoneLargeur[z], hauteur = e.Zones.ZoneHauteur[z];
  if (estBande(kind)) {
    largeur = qint64(rec.Largeur()) * frames;
    hauteur = rec.Hauteur();
  } else if (kind == gePanorama) {
    largeur = entier(VuePanorama(rec).largeurImage());
    hauteur = entier(VuePanorama(rec).hauteurImage());
  }
  const bool possible = platform::withinBudget(largeur, hauteur);
  QSize zone(int(std::clamp<qint64>(largeur, INT_MIN, INT_MAX)), int(hauteur));
  e.Zones.ZoneLargeur[z] = zone.width();
  e.Zones.ZoneHauteur[z] = zone.height();
  zone = zone.expandedTo(QSize(1, 1));

  ImageControl chargement;
  chargement.resize(zone);
  const QString tag1 = rech ? (e.ImagesArchivees ? QStringLiteral("Rechmulti 3") : QStringLiteral("RechMulti 1"))
                            : QStringLiteral("Position 1");
  const QString tag2 = rech ? (e.ImagesArchivees ? QStringLiteral("Rechmulti 4") : QStringLiteral("Rechmulti 2"))
                            : QStringLiteral("Position 2");
  const auto fermer = [&form] { form.fermetureSurEchec(); };
  // An animated picture of a picture row is decoded while the page plays.
  GifLater later;
  bool ok = false;
  if (!possible) {
    // Too large to be given memory: nothing is read, and it fails as a picture that cannot be opened.
    MessageOk(tag2 + media::cannotOpen(e.MemoLang, rec.Nom()));
  } else if (e.ImagesArchivees) {
    ok = AfficheImageArchive(e, images, rec.Nom(), chargement, tag1, tag2, WinColour(VueImage(rec).couleur1()),
                             WinColour(VueImage(rec).couleur2()), VueImage(rec).degrade(), rec.Filtre(), fermer);
  } else {
    PictureCells cells;
    PictureContext ctx{e.MemoLang, DriveCells(e.Drives), cells, fermer};
    if (estDeGenre(kind, geImage)) ctx.later = &later;
    ok = playerside::AfficheImage(ctx, rec.Nom(), chargement, tag1, tag2, WinColour(VueImage(rec).couleur1()),
                                  WinColour(VueImage(rec).couleur2()), VueImage(rec).degrade(), rec.Filtre());
  }
  if (ok && later.taken) {
    if (slot.ActionsImages == 0) slot.ActionsImages = -1;
    auto differee = std::make_unique<ImageDifferee>(later.bytes, later.size);
    differee->filtre = rec.Filtre();
    differee->chemin = later.path;
    differee->tag = tag2;
    slot.ListesImages.push_back(marqueImageDifferee());
    slot.EnAttente.push_back(std::move(differee));
    slot.DisparitionImages = TEnregElement::oui(rec.DisparitionAuto());
    return;
  }
  ok = ok && chargement.hasPicture();
  QImage picture;
  if (ok) {
    picture = chargement.picture();
    // The picture's only holder from here on: the mask is then applied in place.
    chargement.clearPicture();
    // A bitmap keeps its own size: it is stretched to the zone.
    if (picture.size() != zone) picture = picture.scaled(zone, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  }

  if (estImage(kind)) {
    // A picture that failed keeps its place, so that every later picture of
    // the row still goes with its own element.
    if (slot.ActionsImages == 0) slot.ActionsImages = -1;
    if (ok) {
      const std::optional<QRgb> masque = CouleurMasque(rec.Filtre(), picture, e.MemoLang);
      slot.ListesImages.push_back(avecMasque(std::move(picture), masque));
    } else {
      slot.ListesImages.push_back(QImage());
    }
  } else if (ok) {
    LigneBande& bande = images.bande(kind);
    const bool panorama = kind == gePanorama;
    if (!panorama) e.Zones.ZoneLargeur[z] = zone.width() / frames;
    if (!panorama) {
      const int w = zone.width() / frames, h = zone.height();
      bande.frames.setSize(w, h);
      const std::optional<QRgb> masque = CouleurMasque(rec.Filtre(), picture, e.MemoLang);
      for (int i = 0; i < frames; ++i) {
        if (bande.frames.add(picture.copy(i * w, 0, w, h), masque) < 0) {
          MessageOk(rec.Nom() + e.texte(48));
          break;
        }
      }
    } else {
      images.ImagePanorama = picture.convertToFormat(QImage::Format_RGB32);
      e.Zones.ZoneLargeur[z] = rec.Largeur();
      e.Zones.ZoneHauteur[z] = rec.Hauteur();
    }
    bande.ImageSuivanteChargee = false;
    bande.ImageSuivanteDiffere = false;
    bande.NomImageChargee = rec.Nom();
    slot.ActionsImages = -1;
  } else {
    // A strip that failed still holds its place in the row: its element is
    // passed over and the next element of the row loads its own.
    LigneBande& bande = images.bande(kind);
    bande.frames.clear();
    if (kind == gePanorama) images.ImagePanorama = QImage();
    bande.ImageSuivanteChargee = false;
    bande.ImageSuivanteDiffere = false;
    bande.NomImageChargee = rec.Nom();
    slot.ActionsImages = -1;
    if (kind == gePanorama) {
      e.Zones.ZoneLargeur[z] = rec.Largeur();
      e.Zones.ZoneHauteur[z] = rec.Hauteur();
    }
  }
  slot.DisparitionImages = TEnregElement::oui(rec.DisparitionAuto());
}

void DebutElementImage(TForm1& form, EtatImages& images) {
  EtatLecteur& e = form.etat();
  TEnregElement& r = e.Enreg;
  const int kind = r.Ligne();
  SlotImage& slot = e.slotImage(kind);
  const bool anime = estBande(kind);
  images.PersoActif = kind == gePersonnage;
  images.PanoramaActif = kind == gePanorama;
  images.AnimationActive = kind >= geAnimation;
  if (kind == gePersonnage) {
    if (!DebutPersonnage(form, images)) return;  // its sound could not be opened: passed over
  } else if (kind == gePanorama) {
    DebutPanorama(form, images);
  } else if (anime) {
    DebutAnimation(form, images);
  }

  // A background that could not be loaded leaves the current one in place.
  bool fondManquant = false;
  if (kind == geFond && !slot.ListesImages.empty()) {
    std::deque<QImage>& liste = slot.ListesImages;
    if (e.FondPresent) {
      if (liste.size() > 1) {
        QImage ancien = liste.front();
        liste.pop_front();
        if (liste.front().isNull()) {
          liste.front() = ancien;
          fondManquant = true;
        }
      }
    } else if (liste.front().isNull()) {
      liste.pop_front();
      fondManquant = true;
    } else {
      e.FondPresent = true;
    }
  }

  const QRect rect = rectangle(r);
  const QSize size(std::max(rect.width(), 1), std::max(rect.height(), 1));
  QImage picture;
  if (kind == gePanorama) {
    if (!images.ImagePanorama.isNull()) {
      images.DecalageX = (images.ImagePanorama.width() - r.Largeur()) / 2;
      images.DecalageY = (images.ImagePanorama.height() - r.Hauteur()) / 2;
      picture = FenetrePanorama(images.ImagePanorama, images.DecalageX, images.DecalageY, size, false);
    }
  } else if (anime) {
    const ImageList& frames = images.bande(kind).frames;
    if (frames.count() > 0) picture = frames.image(0);
  } else if (!slot.ListesImages.empty() && !fondManquant) {
    resoutImageDifferee(e, slot);
    picture = slot.ListesImages.front();
  }
  // A rectangle above the bitmap budget cannot have its element picture: as a picture not loaded.
  if (!platform::withinBudget(size)) picture = QImage();
  if (picture.isNull()) {
    // Its picture could not be loaded: the walk goes on without it.
    if (estDeGenre(kind, geImage) && !slot.ListesImages.empty()) slot.ListesImages.pop_front();
    if (anime && images.Joueur.release) {
      images.Joueur.release();  // as at the end of its frames: the row's next strip comes when its element starts
    } else if (kind == gePanorama) {
      images.IndexPanorama = 0;  // nothing to pan
      if (images.bande(kind).ImageSuivanteChargee) slot.ActionsImages = -1000;
    }
    images.PersoActif = images.AnimationActive = false;
    e.BitmapElement = QImage();
    form.elementNonJoue();
    return;
  }
  const bool transparent = kind != gePanorama && EstFiltreTransparent(r.Filtre(), e.MemoLang);
  if (!transparent && picture.size() == size) {
    // It covers the whole rectangle: its opaque copy is the bitmap, with no
    // black ground drawn over first (a page-sized picture is the first page's
    // largest cost).
    e.BitmapElement = picture.convertToFormat(QImage::Format_RGB32);
  } else {
    e.BitmapElement = QImage(size, QImage::Format_RGB32);
    e.BitmapElement.fill(Qt::black);
    QPainter p(&e.BitmapElement);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (transparent) {
      // The page shows through the masked pixels.
      p.drawImage(QPoint(0, 0), form.page(), rect);
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      p.drawImage(0, 0, picture);
    } else {
      p.drawImage(0, 0, picture.convertToFormat(QImage::Format_RGB32));
    }
  }

  if (anime) {
    // Frames cycle instead of a transition: a reverse effect means nothing to them.
    e.InverseSuivant = false;
    TransitionContext ctx{e.Effet, e.Random, nullptr, Flavour::Player, nullptr};
    e.Effet.EffetCourant = NumeroEffet(r.Effet(), e.MemoLang, ctx);
  } else {
    form.demarreEffet(rect);
  }
  if (r.NomAction() != e.texte(280)) {
    slot.ActionsImages = e.IndexJou;
    if (r.ApresClic() == kNon) e.ActionEnAttente = true;
  } else {
    slot.ActionsImages = -1;
  }
  DebutTransition(e.Effet, r.Vitesse());
  if (anime) {
    form.demarreTransition(IntervalleAnimation(r.Vitesse()));
    return;
  }
  if (kind == gePanorama) {
    if (images.bande(kind).ImageSuivanteChargee) slot.ActionsImages = -1000;
  } else if (kind != geFond) {
    // Each picture of a row is shown once; the background stays as picture 0.
    if (slot.ListesImages.size() < 2) slot.ListesImages.clear();
    else slot.ListesImages.pop_front();
  }
  form.demarreTransition(kIntervalleTransitionMs);
}

void ChargeImageSuivante(TForm1& form, EtatImages& images, bool autreFichier) {
  EtatLecteur& e = form.etat();
  const TEnregElement courant = e.Enreg;
  const int kind = courant.Ligne();
  SlotImage& slot = e.slotImage(kind);
  LigneBande& bande = images.bande(kind);
  int depuis = e.IndexJou + 1;
  if (autreFichier) {
    slot.ActionsImages = 0;
    bande.frames.clear();
    if (kind == gePanorama) images.ImagePanorama = QImage();
    depuis = e.IndexJou;
  } else {
    slot.ActionsImages = -1;
    bande.ImageSuivanteChargee = false;
    bande.ImageSuivanteDiffere = false;
    bande.NomImageChargee = courant.Nom();
  }
  if (e.ImagesArchivees) OpenPageArchive(e, images, e.PageCourante);
  for (int i = depuis;; ++i) {
    const std::optional<TEnregElement> r = e.Jou.read(i);
    if (!r) break;
    if (r->Ligne() == kind && r->estVivant() && !nomDisparition(r->Nom(), e.MemoLang))
      PrepareImage(form, images, *r, true);
  }
  e.Enreg = courant;
  ClosePageArchive(images);
}

void InsereFinDansFond(TForm1& form, const QImage& drawn, QRect at) {
  EtatLecteur& e = form.etat();
  SlotImage& fond = e.slotImage(geFond);
  QImage merged(e.LargeurPage, e.HauteurPage, QImage::Format_RGB32);
  merged.fill(Qt::black);
  QPainter p(&merged);
  if (e.FondPresent && !fond.ListesImages.empty()) p.drawImage(0, 0, fond.ListesImages.front());
  p.drawImage(at.topLeft(), drawn);
  p.end();
  const QImage picture = merged.convertToFormat(QImage::Format_ARGB32);
  if (e.FondPresent) {
    if (fond.ListesImages.size() <= 1) fond.ListesImages.clear();
    else fond.ListesImages.pop_front();
    fond.ListesImages.push_front(picture);
  } else {
    fond.ListesImages.clear();
    fond.ListesImages.push_back(picture);
    fond.ActionsImages = -1;
    e.FondPresent = true;
  }
}

bool OpenPageArchive(EtatLecteur& e, EtatImages& images, int page) {
  images.Archive.close();
  const QString chemin = winfs::join(e.DossierArchives, QStringLiteral("%1.CDS").arg(page));
  const QString trouve = LocaliseFichierAction(DriveCells(e.Drives), e.MemoLang, chemin);
  if (trouve == QStringLiteral("0")) return false;
  try {
    images.Archive.open(trouve);
  } catch (const AppError& err) {
    MessageOk(err.message());
    images.Archive.close();
    return false;
  }
  return true;
}

void ClosePageArchive(EtatImages& images) { images.Archive.close(); }

bool AfficheImageArchive(EtatLecteur& e, EtatImages& images, const QString& name, ImageControl& image,
                         const QString& tag1, const QString& tag2, WinColour colour1, WinColour colour2,
                         const QString& kind, const QString& filter, const std::function<void()>& closeMainWindow) {
  const TableLangue& t = e.MemoLang;
  if (estSpecial(name, t)) {
    // Fills are made, not stored: the file routine draws them without a lookup.
    PictureCells cells;
    PictureContext ctx{t, DriveCells(e.Drives), cells, closeMainWindow};
    return playerside::AfficheImage(ctx, name, image, tag1, tag2, colour1, colour2, kind, filter);
  }
  Q_UNUSED(tag2);  // an entry that cannot be decoded shows text 42
  image.setTransparent(false);
  if (!images.Archive.isOpen() || !images.Archive.find(name)) {
    if (images.Archive.endommagee()) {
      // The picture may lie in the part of the archive that cannot be read: passed over.
      MessageOk(t.Traduction(42));
      return false;
    }
    MessageOk(t.Traduction(41));
    MessageOk(tag1 + t.Traduction(43) + ' ' + name + ' ' + t.Traduction(50));
    if (closeMainWindow) closeMainWindow();
    return false;
  }
  QByteArray bytes;
  try {
    bytes = images.Archive.LitImage();
  } catch (const AppError&) {
    // An entry whose size does not fit in what the archive still holds.
    MessageOk(t.Traduction(42));
    return false;
  }
  if (!LoadPictureData(image, bytes, name, t)) return false;
  if (changesPixels(filter, t)) EffetImage(filter, image, t);
  return true;
}

}  // namespace ostrivane::player
