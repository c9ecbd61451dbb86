// Picture elements of the background and picture rows: preloaded into the
// row's list when the page is prepared, then composed and brought on by
// their transition.  Characters, panoramas and animations come with their
// own handlers.
#include <QPainter>

#include "media/picture.h"
#include "media/transitioneffects.h"
#include "model/messageboxes.h"
#include "platform/imagecontrol.h"
#include "player/masque.h"
#include "player/tform1.h"

namespace {

bool estFiltreTransparent(const QString& filtre, const TableLangue& t) {
  return filtre == t.Traduction(201) || filtre == t.Traduction(202) || filtre == t.Traduction(203);
}

}  // namespace

void TForm1::prepareImage(const TEnregElement& rec) {
  EtatLecteur& e = etat_;
  const int kind = rec.Ligne();
  if (kind > 23) return;  // strips and panoramas are loaded by their own handlers
  const size_t z = size_t(kind - 2);
  const QSize zone(std::max(e.Zones.ZoneLargeur[z], 1), std::max(e.Zones.ZoneHauteur[z], 1));
  ImageControl chargement;
  chargement.resize(zone);
  PictureCells cells;
  PictureContext ctx{e.MemoLang, DriveCells(e.Drives), cells, [this] { demandeFermeture(); }};
  const bool ok = player::AfficheImage(ctx, rec.Nom(), chargement, QStringLiteral("Position 1"),
                                       QStringLiteral("Position 2"), WinColour(rec.Valeur1()),
                                       WinColour(rec.Valeur2()), rec.Texte1(), rec.Filtre());
  SlotImage& slot = e.slotImage(kind);
  if (ok && chargement.hasPicture()) {
    QImage picture = chargement.picture();
    // A bitmap keeps its own size: it is stretched to the zone.
    if (picture.size() != zone) picture = picture.scaled(zone, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (slot.ActionsImages == 0) slot.ActionsImages = -1;
    std::optional<QRgb> couleur;
    const QString filtre = rec.Filtre();
    if (filtre == e.texte(201)) couleur = qRgb(255, 255, 255);
    else if (filtre == e.texte(202)) couleur = qRgb(0, 0, 0);
    else if (filtre == e.texte(203)) couleur = picture.pixel(0, picture.height() - 1);
    slot.ListesImages.push_back(avecMasque(picture, couleur));
  }
  slot.DisparitionImages = TEnregElement::oui(rec.DisparitionAuto());
}

void TForm1::DebutImage() {
  EtatLecteur& e = etat_;
  TEnregElement& r = e.Enreg;
  const int kind = r.Ligne();
  SlotImage& slot = e.slotImage(kind);
  if (kind == geFond) {
    if (e.FondPresent) {
      if (slot.ListesImages.size() > 1) slot.ListesImages.pop_front();
    } else if (!slot.ListesImages.empty()) {
      e.FondPresent = true;
    }
  }
  if (slot.ListesImages.empty()) {
    // Its picture could not be loaded: the walk goes on without it.
    elementNonJoue();
    return;
  }
  const QRect rect(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur());
  e.BitmapElement = QImage(std::max(rect.width(), 1), std::max(rect.height(), 1), QImage::Format_RGB32);
  e.BitmapElement.fill(Qt::black);
  {
    QPainter p(&e.BitmapElement);
    if (estFiltreTransparent(r.Filtre(), e.MemoLang)) {
      // The page shows through the masked pixels.
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(QPoint(0, 0), page(), rect);
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      p.drawImage(0, 0, slot.ListesImages.front());
    } else {
      p.setCompositionMode(QPainter::CompositionMode_Source);
      p.drawImage(0, 0, slot.ListesImages.front().convertToFormat(QImage::Format_RGB32));
    }
  }
  demarreEffet(rect);
  if (r.NomAction() != e.texte(280)) {
    slot.ActionsImages = e.IndexJou;
    if (r.ApresClic() == kNon) e.ActionEnAttente = true;
  } else {
    slot.ActionsImages = -1;
  }
  DebutTransition(e.Effet, r.Vitesse());
  // Each picture of a row is shown once; the background stays as picture 0.
  if (kind != geFond) {
    if (slot.ListesImages.size() < 2) slot.ListesImages.clear();
    else slot.ListesImages.pop_front();
  }
  demarreTransition(kIntervalleTransitionMs);
}

void TForm1::demarreEffet(const QRect& rect) {
  EtatLecteur& e = etat_;
  TEnregElement& r = e.Enreg;
  if (e.InverseSuivant) {
    r.setEffet(EffetInverse(r.Effet(), e.MemoLang));
    e.InverseSuivant = false;
  }
  if (TEnregElement::oui(r.InsereFond())) InsereDansFond();
  // No transition: the picture goes on the page now and the ticks have nothing to draw.
  if (r.Effet() == e.texte(220)) {
    QPainter p(&page());
    p.drawImage(rect.topLeft(), e.BitmapElement);
    p.end();
    Im1->update();
    r.setEffet(e.texte(125));
  }
  TransitionContext ctx{e.Effet, e.Random, nullptr, Flavour::Player, nullptr};
  e.Effet.EffetCourant = NumeroEffet(r.Effet(), e.MemoLang, ctx);
}
