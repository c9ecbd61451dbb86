// The stage's page: every element of <page>.Jou up to the current one drawn
// as the player shows it, gaps erasing what disappears, and the previews of
// the current element's transition, animation or video.
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "dialogs/pagefiles.h"
#include "elements/outilsposition.h"
#include "elements/scene.h"
#include "media/filter.h"
#include "media/fontstyles.h"
#include "media/lookup.h"
#include "media/mediaopen.h"
#include "media/picture.h"
#include "media/placement.h"
#include "media/strip.h"
#include "media/textfile.h"
#include "media/textrender.h"
#include "media/transitioneffects.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/records.h"
#include "model/vues.h"
#include "platform/errorguard.h"
#include "platform/bitmapbudget.h"
#include "platform/errors.h"
#include "platform/mediadevice.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/windowtimer.h"
#include "platform/winfs.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {

QSize auMoinsUn(QSize s) { return s.expandedTo(QSize(1, 1)); }

// The pictures an element of the stage is drawn through (its picture, its
// strip of frames, its panorama, its control painted) are within the bitmap
// budget.  The sides are clamped already; frames times width is taken in 64 bits.
bool dansLeBudget(const TEnregElement& r, QSize ligne, QSize propre) {
  const int K = r.Ligne();
  if (estImage(K)) return withinBudget(ligne);
  if (estBande(K))
    return withinBudget(qint64(std::max(VueBande(r).images(), 1)) * ligne.width(), ligne.height());
  if (K == gePanorama) {
    const VuePanorama pano(r);
    return withinBudget(ligne) &&
           withinBudget(strToIntDef(pano.largeurImage().trimmed(), 0), strToIntDef(pano.hauteurImage().trimmed(), 0));
  }
  return withinBudget(propre);
}

// The transparent colour of a transparency filter (201 white, 202 black,
// 203 the bottom-left pixel), none for any other.
WinColour couleurFiltre(const QString& filtre, const QImage& picture, const TableLangue& t) {
  if (filtre == t.Traduction(201)) return kWhite;
  if (filtre == t.Traduction(202)) return kBlack;
  if (filtre == t.Traduction(203) && !picture.isNull()) return fromQRgb(picture.pixel(0, picture.height() - 1));
  return kColourNone;
}

// A widget's look at its size over what lies under it, for controls that
// are shown painted: the page shows through its rounded corners as it does
// around the player's own control.
QImage peintureDe(QWidget& w, const QImage& page, QPoint at) {
  QImage image(auMoinsUn(w.size()), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), page, QRect(at, image.size()));
  }
  w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

// A picture of n frames side by side, each w x h, from what AfficheImage loaded.
QImage bandeA(const ImageControl& bande, int n, QSize frame) {
  const QSize taille(std::max(frame.width(), 1) * std::max(n, 1), std::max(frame.height(), 1));
  if (!bande.hasPicture()) return QImage();
  const QImage& p = bande.picture();
  return p.size() == taille ? p : p.scaled(taille, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// The font of a keyword list or a TXT long text as the player gives it.
QFont policeEnreg(const TEnregElement& r, const TableLangue& t) {
  const VuePolice police(r);
  QFont fonte(police.police());
  if (police.taille() > 0) fonte.setPointSize(police.taille());
  StylesFonte::apply(fonte, StylesFonte(t).styles(police.style()));
  return fonte;
}

}  // namespace

void TForm200::InitPosi2() {
  BusyCursor sablier;
  EtatEditeur& etat = etat_;
  if (!dialogs::OuvreJou(etat, this)) return;
  try {
    etat.TamponJou = etat.FichierJou.read(passage_.IndexPosi2);
    clampPosition(etat.TamponJou);
  } catch (const AppError&) {
    etat.FichierJou.close();
    throw;
  }
  passage_.LignePosi2 = etat.TamponJou.Ligne();
  passage_.ColonnePosi2 = etat.TamponJou.Colonne();
  ImageDeplacement = std::make_unique<ImageList>(std::max(etat.TamponJou.Largeur(), 1),
                                                 std::max(etat.TamponJou.Hauteur(), 1));
  etat.FichierJou.close();
  for (TableLignes* t : {&etat.LigneGauche, &etat.LigneHaut, &etat.LigneLargeur, &etat.LigneHauteur,
                         &etat.LigneIndexJou, &etat.LigneDisparait})
    t->fill(0);
  MotsClesAffichesPosi2 = TexteLongAffichePosi2 = ElementCourantPosi2 = false;
  ComboBox1->hide();
  Image1->hide();
  Panel1->hide();
  for (QWidget* p : Poignees) p->hide();
  const QSize page(std::max(etat.LargeurPage, 1), std::max(etat.HauteurPage, 1));
  FondPosi2 = QImage(page, QImage::Format_RGB32);
  FondPosi2.fill(Qt::black);
  QImage noir(page, QImage::Format_RGB32);
  noir.fill(Qt::black);
  Image2->setPicture(noir);
  Image2->repaint();
  CouleurTransparente = kColourNone;
  ArriveeAffichee = false;
}

void TForm200::copieFond(const QRect& at) {
  QPainter p(&Image2->canvas());
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.drawImage(at.topLeft(), FondPosi2, at);
}

void TForm200::peintSurScene(const QRect& at) {
  Image1->setGeometry(at.x(), at.y(), std::max(at.width(), 1), std::max(at.height(), 1));
  const QImage vu = Image1->rendered();
  QPainter p(&Image2->canvas());
  p.drawImage(at.topLeft(), vu);
}

bool TForm200::zoneSansTrou(int index) {
  // Among the records from the zone up to the current element that are drawn,
  // none lies more than one column after the one before it.
  const int ligneC = passage_.LignePosi2, colonneC = passage_.ColonnePosi2;
  int precedente = -1;
  const int n = etat_.FichierJou.slotCount();
  for (int i = index; i < n; ++i) {
    const TEnregElement r = etat_.FichierJou.read(i);
    const bool dessine = !r.Nom().isEmpty() &&
                         (r.Colonne() < colonneC || (r.Colonne() == colonneC && r.Ligne() <= ligneC));
    if (dessine) {
      if (precedente >= 0 && r.Colonne() > precedente + 1) return false;
      precedente = r.Colonne();
    }
    if (i == passage_.IndexPosi2) break;
  }
  return true;
}

void TForm200::DessinePagePosi2() {
  EtatEditeur& etat = etat_;
  if (!dialogs::OuvreJou(etat, this)) return;
  struct Ferme {
    EtatEditeur& e;
    ~Ferme() { e.FichierJou.close(); }
  } ferme{etat};
  int precedente = 1;
  const int n = etat.FichierJou.slotCount();
  bool courantTraite = false;
  for (int i = 1; i < n && !courantTraite && isVisible(); ++i) {
    TEnregElement r = etat.FichierJou.read(i);
    clampPosition(r);
    ElementCourantPosi2 = i == passage_.IndexPosi2;
    const int K = r.Ligne(), C = r.Colonne();
    const bool dessine = !r.Nom().isEmpty() &&
                         (C < passage_.ColonnePosi2 || (C == passage_.ColonnePosi2 && K <= passage_.LignePosi2));
    if (!dessine) continue;
    if (ElementCourantPosi2) courantTraite = true;
    if (C > precedente + 1) {
      for (int s = 0; s < 62; ++s) {
        if (etat.LigneDisparait[size_t(s)] != 1) continue;
        copieFond(QRect(etat.LigneGauche[size_t(s)], etat.LigneHaut[size_t(s)], etat.LigneLargeur[size_t(s)],
                        etat.LigneHauteur[size_t(s)]));
        etat.LigneDisparait[size_t(s)] = 0;
      }
    } else {
      // A new keyword list or long text replaces the previous one.
      if (K == geMotsCles && MotsClesAffichesPosi2) {
        const int s = EtatEditeur::rowIndex(K);
        copieFond(QRect(etat.LigneGauche[size_t(s)], etat.LigneHaut[size_t(s)], etat.LigneLargeur[size_t(s)],
                        etat.LigneHauteur[size_t(s)]));
        MotsClesAffichesPosi2 = false;
      }
      if (K == geTexteLong && TexteLongAffichePosi2) {
        const int s = EtatEditeur::rowIndex(K);
        copieFond(QRect(etat.LigneGauche[size_t(s)], etat.LigneHaut[size_t(s)], etat.LigneLargeur[size_t(s)],
                        etat.LigneHauteur[size_t(s)]));
        TexteLongAffichePosi2 = false;
      }
    }
    precedente = C;
    if (K != geSon && estLigne(K)) {
      const int s = EtatEditeur::rowIndex(K);
      etat.LigneGauche[size_t(s)] = r.Gauche();
      etat.LigneHaut[size_t(s)] = r.Haut();
      etat.LigneLargeur[size_t(s)] = r.Largeur();
      etat.LigneHauteur[size_t(s)] = r.Hauteur();
      if (!nomDisparition(r.Nom(), etat.Langue)) {
        etat.LigneIndexJou[size_t(s)] = i;
        const bool disparait =
            K == geVideo ? VueVideo(r).disparaitAuChangement() : TEnregElement::oui(r.DisparitionAuto());
        etat.LigneDisparait[size_t(s)] = disparait ? 1 : 0;
      }
    }
    Image1->setTransparent(false);
    if (!estLigne(K)) continue;
    guarded([&] { dessineEnreg(r, i); });
    if (!ElementCourantPosi2 && dansTables(K)) {
      const int s = EtatEditeur::rowIndex(K);
      if (TEnregElement::oui(r.InsereFond()) || K == geFond) {
        const QRect q(etat.LigneGauche[size_t(s)], etat.LigneHaut[size_t(s)], etat.LigneLargeur[size_t(s)],
                      etat.LigneHauteur[size_t(s)]);
        QPainter p(&FondPosi2);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(q.topLeft(), Image2->picture(), q);
      }
    }
  }
  Image2->update();
  // A current element that could not be drawn still leaves the stage usable.
  if (OccupePosi2 && !Timer1->enabled() && !MediaPlayer1->isOpen()) auRepos();
}

void TForm200::dessineEnreg(TEnregElement& r, int index) {
  EtatEditeur& etat = etat_;
  const TableLangue& t = etat.Langue;
  const int K = r.Ligne();
  const bool courant = ElementCourantPosi2;
  const int s = EtatEditeur::rowIndex(std::max(K, 2));
  const QRect ligne(etat.LigneGauche[size_t(s)], etat.LigneHaut[size_t(s)], etat.LigneLargeur[size_t(s)],
                    etat.LigneHauteur[size_t(s)]);
  const QSize taille = auMoinsUn(ligne.size());
  const QRect enregRect = clampedPosition(r);
  PictureCells cellules;
  PictureContext ctx{t, DriveCells(etat), cellules};
  const auto auReposOuApercu = [&] {
    if (passage_.ApercuPosi2) demarreApercu(r);
    else auRepos();
  };
  // Any element but the current one is painted onto the stage; the current one comes to rest (or plays).
  const auto termine = [&](const QRect& at, bool* affiche = nullptr) {
    Image1->setGeometry(at);
    if (!courant) {
      peintSurScene(at);
      if (affiche) *affiche = true;
      return;
    }
    auReposOuApercu();
  };
  // A placeholder label, white seen through.
  const auto etiquette = [&](const QString& texte, QSize ts) {
    QImage label = textPicture(ts.width(), ts.height());
    label.fill(Qt::white);
    DessineTexteImage(t, texte, label, 0, 0, ts.width(), ts.height());
    Image1->setPicture(label);
    Image1->setTransparent(true);
    Image1->setTransparentColour(kWhite);
    CouleurTransparente = kWhite;
  };
  // A control shown painted, opaque.
  const auto peint = [&](const QImage& vu) {
    Image1->setTransparent(false);
    Image1->setStretch(true);
    Image1->setPicture(vu);
  };
  if (K == geSon) return;

  if (!dansLeBudget(r, taille, auMoinsUn(enregRect.size()))) {
    // Too large to be given memory: nothing is drawn, a media element says so
    // as for a file that cannot be opened, and the current one still comes to
    // rest where its record places it.
    const bool fichier = aUneImage(K) || K == geVideo || K == geTexteLong;
    if (fichier && !nomDisparition(r.Nom(), t))
      MessageOk(QStringLiteral("Position 2 ") + cannotOpen(t, r.Nom()));
    if (!courant) return;
    Image1->clearPicture();
    const bool parLigne = aUneImage(K);
    Image1->setGeometry(parLigne ? QRect(ligne.topLeft(), taille) : QRect(enregRect.topLeft(), auMoinsUn(enregRect.size())));
    auRepos();
    return;
  }

  if (nomDisparition(r.Nom(), t)) {
    // The element before it disappears: what lies behind it comes back.
    Image1->setStretch(true);
    Image1->setPicture(FondPosi2.copy(QRect(ligne.topLeft(), taille)));
    termine(QRect(ligne.topLeft(), taille));
    return;
  }

  if (K == geVideo) {
    const QSize ts = auMoinsUn(enregRect.size());
    etiquette(t.Traduction(162), ts);
    const QRect at(enregRect.topLeft(), ts);
    Image1->setGeometry(at);
    if (!courant) {
      // A video that disappears at its end leaves nothing.
      if (!VueVideo(r).disparaitALaFin()) peintSurScene(at);
      return;
    }
    if (passage_.ApercuPosi2) demarreVideo(r);
    else auRepos();
    return;
  }

  if (estImage(K)) {
    Image1->resize(taille);
    Image1->clearPicture();
    if (!AfficheImage(ctx, r.Nom(), *Image1, QStringLiteral("Position 1"), QStringLiteral("Position 2"),
                      WinColour(VueImage(r).couleur1()), WinColour(VueImage(r).couleur2()), VueImage(r).degrade(),
                      r.Filtre())) {
      if (courant) auRepos();
      return;
    }
    Image1->setStretch(true);
    if (!courant) {
      AppliqueTransparence(*Image1, r.Filtre(), t, CouleurTransparente);
      peintSurScene(QRect(ligne.topLeft(), taille));
      return;
    }
    Image1->setGeometry(QRect(ligne.topLeft(), taille));
    if (passage_.ApercuPosi2) {
      demarreApercu(r);
      return;
    }
    AppliqueTransparence(*Image1, r.Filtre(), t, CouleurTransparente);
    auRepos();
    return;
  }

  if (estBande(K)) {
    const int frames = std::max(VueBande(r).images(), 1);
    auto bande = std::make_unique<ImageControl>();
    bande->resize(auMoinsUn(QSize(int(std::min<qint64>(qint64(frames) * taille.width(), 1 << 20)), taille.height())));
    if (!AfficheImage(ctx, r.Nom(), *bande, QStringLiteral("Position 1"), QStringLiteral("Position 2"), kWhite,
                      kWhite, QString(), r.Filtre())) {
      if (courant) auRepos();
      return;
    }
    const QImage strip = bandeA(*bande, frames, taille);
    Image1->setStretch(true);
    Image1->setPicture(strip.copy(0, 0, taille.width(), taille.height()));
    QRect ou(ligne.topLeft(), taille);
    if (!courant) {
      if (VueBande(r).fin() == FinSansImage) return;
      AppliqueTransparence(*Image1, r.Filtre(), t, CouleurTransparente);
      if (estAnimation(K)) {
        // An earlier animation stands at its arrival point.
        ou.moveTo(clampCoordinate(strToIntDef(VueAnimation(r).arriveeGauche().trimmed(), 0)),
                  clampCoordinate(strToIntDef(VueAnimation(r).arriveeHaut().trimmed(), 0)));
        etat.LigneGauche[size_t(s)] = ou.x();
        etat.LigneHaut[size_t(s)] = ou.y();
      }
      peintSurScene(ou);
      return;
    }
    Image1->setGeometry(ou);
    bande->setPicture(strip);
    if (passage_.ApercuPosi2) {
      bande_ = std::move(bande);
      demarreApercu(r);
      return;
    }
    AppliqueTransparence(*Image1, r.Filtre(), t, CouleurTransparente);
    auRepos();
    return;
  }

  if (K == gePanorama) {
    CouleurTransparente = kColourNone;
    // The natural size is any number its texts hold: kept where the centring stays within an int.
    const int pw = clampCoordinate(strToIntDef(VuePanorama(r).largeurImage().trimmed(), 0));
    const int ph = clampCoordinate(strToIntDef(VuePanorama(r).hauteurImage().trimmed(), 0));
    ImageControl vue;
    vue.resize(auMoinsUn(QSize(pw, ph)));
    if (!AfficheImage(ctx, r.Nom(), vue, QStringLiteral("Position 1"), QStringLiteral("Position 2"), kWhite, kWhite,
                      QString(), r.Filtre())) {
      if (courant) auRepos();
      return;
    }
    QImage p = vue.picture();
    if (p.size() != vue.size()) p = p.scaled(vue.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const int sx = (pw - ligne.width()) / 2, sy = (ph - ligne.height()) / 2;
    QImage centre(taille, QImage::Format_RGB32);
    centre.fill(Qt::black);
    {
      QPainter pa(&centre);
      pa.drawImage(QPoint(0, 0), p, QRect(QPoint(sx, sy), taille));
    }
    peint(centre);
    termine(QRect(ligne.topLeft(), taille));
    return;
  }

  if (estTexte(K)) {
    const QSize ts = auMoinsUn(enregRect.size());
    const VueTexte texte(r);
    const WinColour couleur = WinColour(texte.couleur()), ombre = WinColour(texte.couleurOmbre());
    QImage rendu;
    DessineTexte(t, r.Nom(), texte.police(), texte.miseEnPage(), couleur, ombre, rendu, r.Gauche(), r.Haut(),
                 ts.width(),
                 ts.height());
    const WinColour cle = textKeyColour(couleur, ombre);
    Image1->setStretch(false);
    Image1->setPicture(rendu);
    Image1->setTransparent(true);
    Image1->setTransparentColour(cle);
    CouleurTransparente = cle;
    termine(QRect(enregRect.topLeft(), ts));
    return;
  }

  if (estZone(K)) {
    const QSize ts = auMoinsUn(enregRect.size());
    etiquette(r.Nom(), ts);
    const QRect at(enregRect.topLeft(), ts);
    if (!courant && !zoneSansTrou(index)) return;
    termine(at);
    return;
  }

  if (K == geMotsCles) {
    const QSize ts = auMoinsUn(enregRect.size());
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setGeometry(-10000, enregRect.y(), ts.width(), ts.height());
    // The keyword list as the player shows it.
    ComboBox1->setFont(policeEnreg(r, t));
    QPalette pal = ComboBox1->palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
      pal.setColor(role, toQColor(WinColour(VueMotsCles(r).couleurTexte())));
    for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
      pal.setColor(role, toQColor(WinColour(VueMotsCles(r).couleurFond())));
    ComboBox1->setPalette(pal);
    ComboBox1->show();
    peint(peintureDe(*ComboBox1, Image2->picture(), enregRect.topLeft()));
    ComboBox1->hide();
    RemplaceCouleur(*Image1, kWhite, WinColour(VueMotsCles(r).couleurFond()));
    CouleurTransparente = kColourNone;
    termine(QRect(enregRect.topLeft(), ts), &MotsClesAffichesPosi2);
    return;
  }

  if (K == geTexteLong) {
    const QSize ts = auMoinsUn(enregRect.size());
    const VueTexteLong vue(r);
    RichEdit1->setFrameShape(vue.cadre() ? QFrame::StyledPanel : QFrame::NoFrame);
    RichEdit1->setGeometry(-10000, enregRect.y(), ts.width(), ts.height());
    RichEdit1->setFont(font());
    RichEdit1->setPalette(RichEdit1->style()->standardPalette());
    if (!ChargeFichierTexte(*RichEdit1, DriveCells(etat), t, r.Nom())) {
      if (courant) auRepos();
      return;
    }
    QPalette pal = RichEdit1->palette();
    if (winfs::extension(r.Nom()).toUpper() == QStringLiteral(".TXT")) {
      const QFont fonte = policeEnreg(r, t);
      RichEdit1->document()->setDefaultFont(fonte);
      RichEdit1->setFont(fonte);
      pal.setColor(QPalette::Text, toQColor(WinColour(vue.couleurTexte())));
    }
    pal.setColor(QPalette::Base, toQColor(WinColour(vue.couleurFond())));
    RichEdit1->setPalette(pal);
    RichEdit1->show();
    peint(peintureDe(*RichEdit1, Image2->picture(), enregRect.topLeft()));
    RichEdit1->hide();
    CouleurTransparente = kColourNone;
    termine(QRect(enregRect.topLeft(), ts), &TexteLongAffichePosi2);
  }
}

void TForm200::etablitFondTransparent(const TEnregElement& r, const QString& filtre) {
  // The element's picture over what lies under it: the source of the frames.
  const TableLangue& t = etat_.Langue;
  const QSize taille = auMoinsUn(Image1->size());
  QImage element = Image1->picture().isNull() ? QImage(taille, QImage::Format_RGB32) : Image1->picture();
  if (element.size() != taille) element = element.scaled(taille, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  WinColour cle = kColourNone;
  if (estTexte(r.Ligne())) {
    cle = CouleurTransparente;
  } else {
    cle = couleurFiltre(filtre, element, t);
  }
  if (cle != kColourNone) {
    CopieElement = Image1->picture().copy();
  } else {
    CouleurTransparente = kColourNone;
  }
  ImageList liste(taille.width(), taille.height());
  std::optional<QRgb> masque;
  if (cle != kColourNone) masque = toQRgb(cle);
  liste.add(element, masque);
  QImage source(taille, QImage::Format_RGB32);
  source.fill(Qt::black);
  {
    QPainter p(&source);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), Image2->picture(), QRect(Image1->pos(), taille));
  }
  liste.draw(source, 0, 0, 0, cle != kColourNone ? DrawingStyle::Transparent : DrawingStyle::Normal);
  if (cle != kColourNone) CouleurTransparente = cle;
  Image1->setTransparent(false);
  Image1->setPicture(source);
}

void TForm200::demarreApercu(TEnregElement& r) {
  const TableLangue& t = etat_.Langue;
  const int K = r.Ligne();
  *EnregApercu = r;
  OccupePosi2 = true;
  CopieScene = Image2->picture().copy();
  Image1->hide();
  Transition = EtatTransition{};
  Anim = EtatAnimation{};
  if (estImage(K) || estTexte(K) || nomDisparition(r.Nom(), t)) {
    etablitFondTransparent(r, r.Filtre());
    DebutTransition(Transition, r.Vitesse());
    Timer1->setInterval(kIntervalleTransitionMs);
    Timer1->setEnabled(true);
    return;
  }
  if (K == gePanorama) {
    CouleurTransparente = kColourNone;
    DebutTransition(Transition, r.Vitesse());
    Timer1->setInterval(100 / std::max(r.Vitesse(), 1));
    Timer1->setEnabled(true);
    return;
  }
  if (estBande(K)) {
    const QSize taille = auMoinsUn(Image1->size());
    const int n = std::max(VueBande(r).images(), 1);
    Anim.ListeImagesAnim = std::make_unique<ImageList>(taille.width(), taille.height());
    Anim.FiltreTransparent = EstFiltreTransparent(r.Filtre(), t);
    ImageControl& bande = bande_ ? *bande_ : *Image1;
    const WinColour cle = couleurFiltre(r.Filtre(), bande.picture(), t);
    if (cle != kColourNone) {
      CopieElement = Image1->picture().copy();
      CouleurTransparente = cle;
    } else {
      CouleurTransparente = kColourNone;
    }
    if (K == gePersonnage) {
      if (cle != kColourNone) {
        ImageList perdue(taille.width(), taille.height());
        DecoupeAnimation(perdue, bande, Image2->picture(), Image1->x(), Image1->y(), taille.width(), taille.height(),
                         cle, n);
      }
      DecoupeAnimationMasque(bande, *Anim.ListeImagesAnim, n, taille.width(), taille.height());
      const VuePersonnage perso(r);
      if (perso.modeJeu() != t.Traduction(194)) {
        EnregApercu->setEffet(t.Traduction(260));
        Anim.CompteurPerso = 0;
        Anim.RepetitionsPerso = perso.repetitions();
      } else {
        if (AfficheMedia(DriveCells(etat_), t, perso.son(), *MediaPlayer1, QStringLiteral("Perso posi2"),
                         QStringLiteral("Perso posi2 2"), Panel1) &&
            MediaPlayer1->isOpen())
          MediaPlayer1->play();
        EnregApercu->setEffet(t.Traduction(259));
      }
    } else {
      DecoupeAnimationCouleur(bande, *Anim.ListeImagesAnim, n, taille.width(), taille.height(), cle);
      const VueAnimation anim(r);
      Anim.ArriveeX = clampCoordinate(strToIntDef(anim.arriveeGauche().trimmed(), 0));
      Anim.ArriveeY = clampCoordinate(strToIntDef(anim.arriveeHaut().trimmed(), 0));
      EnregApercu->setEffet(t.Traduction(261));
      Anim.SegmentsAnim = anim.segments();
      Anim.SegmentAnim = 0;
      Anim.FondAnim = QImage(taille, QImage::Format_RGB32);
    }
    bande_.reset();
    Anim.ImageAnim = 0;
    Transition.FinEffet = false;
    Timer1->setInterval(IntervalleAnimation(r.Vitesse()));
    Timer1->setEnabled(true);
    return;
  }
  // Zones, keyword lists and long texts have no preview.
  passage_.ApercuPosi2 = false;
  Image2->setPicture(CopieScene);
  CopieScene = QImage();
  auRepos();
}

void TForm200::demarreVideo(TEnregElement& r) {
  // A start asked while the previous one still waits is left to that one.
  if (attenteVideo_ && attenteVideo_->isActive()) return;
  const TableLangue& t = etat_.Langue;
  OccupePosi2 = true;
  Image1->move(r.Gauche(), r.Haut());
  Panel1->setGeometry(QRect(r.Gauche(), r.Haut(), std::max(r.Largeur(), 1), std::max(r.Hauteur(), 1)));
  if (!AfficheMedia(DriveCells(etat_), t, r.Nom(), *MediaPlayer1, QStringLiteral("video1 posi"),
                    QStringLiteral("video2 posi2"), Panel1) ||
      !MediaPlayer1->isOpen()) {
    passage_.ApercuPosi2 = false;
    auRepos();
    return;
  }
  MediaPlayer1->setDisplayRect(QRect(0, 0, Panel1->width(), Panel1->height()));
  const VueVideo video(r);
  MediaPlayer1->setPosition(video.debut());
  MediaPlayer1->setStartPos(video.debut());
  MediaPlayer1->setEndPos(video.fin());
  Panel1->raise();
  Panel1->hide();
  MediaPlayer1->play();
  if (!attenteVideo_) {
    attenteVideo_ = new QTimer(this);
    attenteVideo_->setSingleShot(true);
    attenteVideo_->setInterval(10);
    connect(attenteVideo_, &QTimer::timeout, this, [this] { guarded([this] { attendVideo(); }); });
  }
  attenteVideoDepuis_.start();
  attendVideo();
}

void TForm200::attendVideo() {
  // The wait for playing is bounded: a device that never plays gives the stage back.
  const bool joue = MediaPlayer1->isOpen() && MediaPlayer1->mode() == MediaDevice::Mode::Playing;
  if (!joue && MediaPlayer1->isOpen() && attenteVideoDepuis_.elapsed() < 5000) {
    attenteVideo_->start();
    return;
  }
  if (!joue) {
    const TableLangue& t = etat_.Langue;
    const QString fichier = MediaPlayer1->fileName();
    MediaPlayer1->setNotify(false);
    MediaPlayer1->close();
    MediaPlayer1->setNotify(true);
    Panel1->hide();
    MessageOk(QStringLiteral("video2 posi2") + t.Traduction(43) + QLatin1Char(' ') + fichier + QLatin1Char(' ') +
              t.Traduction(45));
    passage_.ApercuPosi2 = false;
    auRepos();
    return;
  }
  Panel1->show();
}

void TForm200::Timer1Timer() {
  if (!Timer1->enabled()) return;
  TEnregElement& r = *EnregApercu;
  if (!Transition.FinEffet) {
    TransitionContext ctx{Transition, *random_, Timer1.get(), Flavour::Editor, &Tampons};
    QImage& page = Image2->canvas();
    QImage element = Image1->picture();
    const QRect rect(Image1->pos(), auMoinsUn(Image1->size()));
    if (element.size() != rect.size()) element = element.scaled(rect.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    TransitionFrame f{page, element, rect, rect.size(), r.ParamEffet()};
    SonPersonnage son{[this] { return MediaPlayer1->isOpen() && MediaPlayer1->mode() == MediaDevice::Mode::Playing; },
                      [this] { MediaPlayer1->close(); }};
    QImage image1 = Image1->picture();
    EditorAnimation anim{Anim, &son, &image1};
    EffetTransition(r.Effet(), etat_.Langue, ctx, f, &anim);
    if (r.Ligne() == gePersonnage && image1.cacheKey() != Image1->picture().cacheKey()) Image1->setPicture(image1);
    Image2->update();
    if (!Transition.FinEffet) return;
  }
  finApercu();
}

void TForm200::finApercu() {
  const TableLangue& t = etat_.Langue;
  const TEnregElement& r = *EnregApercu;
  Timer1->setEnabled(false);
  passage_.ApercuPosi2 = false;
  if (!CopieScene.isNull()) Image2->setPicture(CopieScene);
  CopieScene = QImage();
  if (CouleurTransparente != kColourNone && !CopieElement.isNull()) {
    Image1->setPicture(CopieElement);
    CopieElement = QImage();
    AppliqueTransparence(*Image1, estTexte(r.Ligne()) ? t.Traduction(203) : r.Filtre(), t, CouleurTransparente);
  }
  if (MediaPlayer1->isOpen() && r.Ligne() == gePersonnage) MediaPlayer1->close();
  Anim.ListeImagesAnim.reset();
  auRepos();
}

void TForm200::MediaPlayer1Notify() {
  if (passage_.LignePosi2 != geVideo) return;
  MediaPlayer1->setNotify(false);
  MediaPlayer1->close();
  MediaPlayer1->setNotify(true);
  Panel1->hide();
  passage_.ApercuPosi2 = false;
  Image1->move(Panel1->pos());
  auRepos();
}

}  // namespace ostrivane::elements
