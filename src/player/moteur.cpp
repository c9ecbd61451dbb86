// The page engine: preparing a page, walking its elements in play order,
// the transition ticks, the pauses and the hand-over to each kind's handler.
#include <QComboBox>
#include <QPainter>
#include <QTextEdit>
#include <climits>
#include <cmath>

#include "media/transitioneffects.h"
#include "model/messageboxes.h"
#include "model/vues.h"
#include "platform/imagecontrol.h"
#include "platform/numeric.h"
#include "platform/winfs.h"
#include "player/document.h"
#include "player/son.h"
#include "player/motscles.h"
#include "player/textelong.h"
#include "player/tform1.h"
#include "player/video.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {

// Pause in milliseconds, to the nearest whole one, within what a timer takes.
int pauseMs(double pause) {
  const double ms = pause * 1000.0;
  if (!(ms > 0)) return 0;
  if (ms >= double(INT_MAX)) return INT_MAX;
  return roundHalfEven(ms);
}

// The page file of the page being played.
QString cheminJou(const EtatLecteur& e) {
  return winfs::join(e.DossierRacine, QStringLiteral("BASE\\%1.JOU").arg(e.PageCourante));
}

}  // namespace

void TForm1::curseur(bool sablier) { CurseurSablier(etat_.Effet, sablier); }

void TForm1::finMarche() {
  EtatLecteur& e = etat_;
  e.Jou.close();
  e.JouFerme = true;
  e.PageFinie = true;
  ++e.Generation;
}

void TForm1::suiteDifferee() {
  const int generation = etat_.Generation;
  boucle_->post([this, generation] {
    if (generation != etat_.Generation || etat_.PageFinie || ferme_) return;
    NextElement();
  });
}

void TForm1::pageDifferee(int pageCible, int colonne) {
  const int generation = ++etat_.Generation;
  boucle_->post([this, generation, pageCible, colonne] {
    if (generation != etat_.Generation || ferme_) return;
    ShowPage(pageCible, colonne);
  });
}

bool TForm1::OpenPageFile() {
  EtatLecteur& e = etat_;
  e.IndexJou = 0;
  WritePendingPage(e, e.PageCourante);
  if (!e.Jou.open(cheminJou(e))) {
    e.JouFerme = true;
    MessageOk(e.texte(19));
    fermetureSurEchec();
    return false;
  }
  return true;
}

bool TForm1::PrepareZones(int colonne) {
  EtatLecteur& e = etat_;
  if (!OpenPageFile()) return false;
  e.Zones = TableZones{};
  e.Zones.allouee = true;
  const QString sansAction = e.texte(280);
  int c = colonne;
  for (int i = 1;; ++i) {
    const std::optional<TEnregElement> r = e.Jou.read(i);
    if (!r) break;
    const int col = r->Colonne();
    if (col == c || col == c + 1) {
      c = col;
      const int kind = r->Ligne();
      if (kind != geSon && dansTables(kind)) {
        const size_t slot = size_t(indexTable(kind));
        e.Zones.ZoneGauche[slot] = r->Gauche();
        e.Zones.ZoneHaut[slot] = r->Haut();
        e.Zones.ZoneLargeur[slot] = r->Largeur();
        e.Zones.ZoneHauteur[slot] = r->Hauteur();
        if (r->NomAction() != sansAction) e.Zones.ZoneAction[slot] = i;
      }
      if ((kind == geSon || (kind == gePersonnage && !VuePersonnage(*r).son().isEmpty())) && peripheriquesSon(e))
        Son->finMusiqueFond();
    } else if (col >= colonne) {
      break;
    }
  }
  e.ColonneFin = c;
  return true;
}

void TForm1::ShowPage(int pageCible, int colonne) {
  EtatLecteur& e = etat_;
  ++e.Generation;
  curseur(true);
  e.PagePrete = false;
  e.PageFinie = false;
  e.Occupe = true;
  // Nothing of the previous page goes on ticking into this one.
  Timer1->setEnabled(false);
  Timer2->setEnabled(false);
  e.EnPause = false;
  e.PageCourante = pageCible;
  e.EnPreparation = true;
  const bool ouverte = PrepareZones(colonne);
  if (ouverte) {
    e.JouFerme = false;
    e.ColonneDebut = colonne;
    e.PageCourante = pageCible;
    // The background row survives page changes; every other row starts empty.
    for (int kind = geImage; aUneImage(kind); ++kind) e.slotImage(kind) = SlotImage{};
    reinitialiseBandes(e.Elements);
    if (e.ImagesArchivees) OpenPageArchive(e, e.Elements, pageCible);
    Video->libere();
    e.CellulesZones.fill(0);
    Son->libereAuChangement();
    for (SlotTexte& t : e.Textes) t = SlotTexte{};
    const QString disparition = e.texte(kTexteDisparition), disparitionFond = e.texte(kTexteDisparitionFond);
    for (int i = 1; !e.FermetureDemandee; ++i) {
      const std::optional<TEnregElement> r = e.Jou.read(i);
      if (!r || r->Colonne() > e.ColonneFin) break;
      if (r->Colonne() < e.ColonneDebut) continue;
      const int kind = r->Ligne();
      if (aUneImage(kind)) {
        if (r->Nom() != disparition && r->Nom() != disparitionFond) prepareImage(*r);
        e.slotImage(kind).DisparitionImages = TEnregElement::oui(r->DisparitionAuto());
      } else if (estTexte(kind)) {
        e.slotTexte(kind).disparait = TEnregElement::oui(r->DisparitionAuto());
      }
    }
  }
  ClosePageArchive(e.Elements);
  e.EnPreparation = false;
  if (e.FermetureDemandee || !ouverte) {
    if (e.FermetureDemandee) close();
    return;
  }
  e.RepriseDebut = true;
  e.PagePrete = true;
  e.PageJouee = true;
  NextElement();
}

void TForm1::NextElement() {
  EtatLecteur& e = etat_;
  curseur(true);
  e.ActionEnAttente = false;
  if (e.RepriseDebut) {
    e.IndexJou = 0;
    e.RepriseDebut = false;
    e.Occupe = false;
  }
  for (;;) {
    const std::optional<TEnregElement> r = e.Jou.read(e.IndexJou + 1);
    if (!r || r->Colonne() > e.ColonneFin) {
      e.Jou.close();
      e.JouFerme = true;
      e.PageFinie = true;
      curseur(false);
      return;
    }
    ++e.IndexJou;
    if (r->Colonne() < e.ColonneDebut || !r->estVivant()) continue;
    e.Enreg = *r;
    break;
  }
  const int kind = e.Enreg.Ligne();
  const QString nom = e.Enreg.Nom();
  if (aUneImage(kind)) {
    if (nomDisparition(nom, e.MemoLang)) DisparitionElement();
    else DebutImage();
  } else if (kind == geVideo || kind == geSon) {
    if (kind == geVideo) {
      if (nom == e.texte(kTexteDisparition)) Video->ArreteVideo();
      else Video->DebutVideo();
    } else {
      if (nomArretSon(nom, e.MemoLang)) Son->ArreteSon();
      else Son->DebutSon();
    }
  } else if (estTexte(kind)) {
    if (nom == e.texte(kTexteDisparition)) DisparitionElement();
    else DebutTexte();
  } else if (kind == geMotsCles) {
    DebutMotsCles(*this);
  } else if (kind == geTexteLong) {
    DebutTexteLong(*this);
  } else {
    DebutZone();
  }
}

void TForm1::elementNonJoue() {
  etat_.Effet.FinEffet = true;
  suiteDifferee();
}

void TForm1::demarreTransition(int intervalle) {
  if (ferme_) return;  // closed from a message box the element showed
  if (etat_.BitmapElement.isNull()) {
    // A rectangle no picture can be made for: the element is passed over.
    elementNonJoue();
    return;
  }
  Timer1->setInterval(intervalle);
  Timer1->setEnabled(true);
}

void TForm1::Timer1Timer() {
  EtatLecteur& e = etat_;
  // A message box opened by a tick runs its own loop: no tick may run inside it.
  if (dansTick_) return;
  dansTick_ = true;
  struct Sortie {
    bool& flag;
    ~Sortie() { flag = false; }
  } sortie{dansTick_};
  if (e.EnPause) {
    Timer1->setEnabled(false);
    e.EnPause = false;
    if (e.ActionEnAttente) RunRecordAction();
    else NextElement();
    return;
  }
  if (e.Enreg.Effet() != e.texte(125)) {
    TransitionContext ctx{e.Effet, e.Random, nullptr, Flavour::Player, &e.TamponsEffet};
    const QRect rect(e.Enreg.Gauche(), e.Enreg.Haut(), e.Enreg.Largeur(), e.Enreg.Hauteur());
    TransitionFrame frame{page(), e.BitmapElement, rect, e.BitmapElement.size(), e.Enreg.ParamEffet()};
    // Characters and animations cycle their frames; any other element gets an empty animation.
    EtatAnimation aucune;
    PlayerAnimation rien;
    const bool anime = e.Elements.PersoActif || e.Elements.AnimationActive;
    PlayerAnimationTick tick{anime ? e.Elements.Anim : aucune, anime ? e.Elements.Joueur : rien};
    EffectTick(e.MemoLang, ctx, frame, &tick);
    Im1->update();
  } else {
    e.Effet.FinEffet = true;
  }
  if (!e.Effet.FinEffet) return;
  if (e.PageFinie) {
    Timer1->setEnabled(false);
    e.BitmapElement = QImage();
    curseur(false);
  } else {
    FinAffichage();
  }
}

void TForm1::FinAffichage() {
  EtatLecteur& e = etat_;
  e.Effet.FinEffet = true;
  Timer1->setEnabled(false);
  e.BitmapElement = QImage();
  Im1->update();
  const int pause = pauseMs(e.Enreg.Pause());
  if (e.Enreg.Pause() != 0) {
    Timer1->setInterval(pause);
    e.EnPause = true;
    Timer1->setEnabled(true);
    return;
  }
  if (e.ActionEnAttente) RunRecordAction();
  else NextElement();
}

void TForm1::RunRecordAction() {
  EtatLecteur& e = etat_;
  e.ActionEnAttente = false;
  e.InverseSuivant = TEnregElement::oui(e.Enreg.TransitionInverse());
  e.Jou.close();
  e.JouFerme = true;
  ExecuteAction(e.Enreg.NomAction(), e.Enreg.Parametre1(), e.Enreg.Parametre2());
}

void TForm1::Reprise() {
  if (etat_.PageFinie) {
    curseur(false);
    return;
  }
  etat_.Effet.FinEffet = true;
  suiteDifferee();
}

void TForm1::repeintFond(const QRect& zone) {
  EtatLecteur& e = etat_;
  QImage& surface = page();
  QPainter p(&surface);
  const SlotImage& fond = e.slotImage(geFond);
  if (e.FondPresent && !fond.ListesImages.empty()) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(zone.topLeft(), fond.ListesImages.front(), zone);
  } else {
    p.fillRect(zone, Qt::black);
  }
  p.end();
  Im1->update();
}

void TForm1::DisparitionElement() {
  EtatLecteur& e = etat_;
  const QRect rect(e.Enreg.Gauche(), e.Enreg.Haut(), e.Enreg.Largeur(), e.Enreg.Hauteur());
  // Null above the bitmap budget: the transition then passes the element over.
  e.BitmapElement = newBitmap(rect.width(), rect.height(), QImage::Format_RGB32);
  e.BitmapElement.fill(Qt::black);
  const SlotImage& fond = e.slotImage(geFond);
  if (e.FondPresent && !fond.ListesImages.empty() && !e.BitmapElement.isNull()) {
    QPainter p(&e.BitmapElement);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), fond.ListesImages.front(), rect);
  }
  TransitionContext ctx{e.Effet, e.Random, nullptr, Flavour::Player, nullptr};
  e.Effet.EffetCourant = NumeroEffet(e.Enreg.Effet(), e.MemoLang, ctx);
  e.Effet.PasEffet = 10;
  e.Effet.ProgresEffet = 0;
  e.Effet.FinEffet = false;
  demarreTransition(kIntervalleTransitionMs);
}

void TForm1::InsereDansFond() {
  const TEnregElement& r = etat_.Enreg;
  InsereFinDansFond(*this, etat_.BitmapElement, QRect(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur()));
}

void TForm1::EffaceDisparitions() {
  EtatLecteur& e = etat_;
  auto zoneDe = [&](int kind) {
    const size_t s = size_t(indexTable(kind));
    return QRect(e.Zones.ZoneGauche[s], e.Zones.ZoneHaut[s], e.Zones.ZoneLargeur[s], e.Zones.ZoneHauteur[s]);
  };
  for (int kind = geImage; aUneImage(kind); ++kind) {
    SlotImage& s = e.slotImage(kind);
    if (s.ActionsImages != 0 && s.DisparitionImages) repeintFond(zoneDe(kind));
  }
  libereAvantSaut(e, e.Elements);
  for (int kind = geTexte; estTexte(kind); ++kind) {
    const SlotTexte& t = e.slotTexte(kind);
    if (t.action != 0 && t.disparait) repeintFond(zoneDe(kind));
  }
  Video->effaceAvantSaut();
  Son->arreteAvantSaut();
  // The keyword list and the long-text box leave the page on every jump.
  for (QWidget* w : {static_cast<QWidget*>(ComboBox1), static_cast<QWidget*>(RichEdit1)}) {
    if (!w || w->isHidden()) continue;
    w->hide();
    repeintFond(w->geometry());
  }
}

void TForm1::Timer2Timer() {
  // Without sound devices a sound's action runs once its duration has passed.
  EtatLecteur& e = etat_;
  if (e.EtatSon <= 0) return;  // no sound, or one without action
  if (!e.PageFinie) finMarche();
  FichierPage jou;
  WritePendingPage(e, e.PageCourante);
  if (!jou.open(cheminJou(e))) return;
  const std::optional<TEnregElement> action = jou.read(e.EtatSon);
  jou.close();
  e.EtatSon = 0;
  Timer2->setEnabled(false);
  if (!action) return;
  e.InverseSuivant = TEnregElement::oui(action->TransitionInverse());
  ExecuteAction(action->NomAction(), action->Parametre1(), action->Parametre2());
}

}  // namespace ostrivane::player
