// Zones and the actions an element runs.  The page actions and quitting are
// here; opening files, printing and the media actions come with their own
// handlers and end the action as a plain "nothing".
#include "platform/numeric.h"
#include "player/tform1.h"

void TForm1::DebutZone() {
  EtatLecteur& e = etat_;
  e.Effet.FinEffet = false;
  const int cell = e.Enreg.Ligne() - geZone;
  const bool zone = cell >= 0 && cell < int(e.CellulesZones.size());
  if (e.Enreg.NomAction() != e.texte(280)) {
    if (zone) e.CellulesZones[size_t(cell)] = e.IndexJou;
    e.Effet.FinEffet = true;
    if (e.Enreg.ApresClic() == kNon) {
      e.ActionEnAttente = true;
      RunRecordAction();
    } else {
      suiteDifferee();
    }
    return;
  }
  if (zone) e.CellulesZones[size_t(cell)] = -1;
  e.Effet.FinEffet = true;
  suiteDifferee();
}

void TForm1::ExecuteAction(const QString& action, const QString& p1, const QString& p2) {
  EtatLecteur& e = etat_;
  // Every page start is deferred to the event loop: a page that jumps to
  // itself at once can neither grow the stack nor keep Escape out.
  if (action == e.texte(281)) {
    EffaceDisparitions();
    e.PageCourante = strToInt(p1);
    pageDifferee(e.PageCourante, 1);
  } else if (action == e.texte(291)) {
    demandeFermeture();
  } else if (action == e.texte(282)) {
    EffaceDisparitions();
    pageDifferee(e.PageCourante, strToInt(p1));
  } else if (action == e.texte(283)) {
    EffaceDisparitions();
    const int cible = strToInt(p1);
    const int colonne = strToInt(p2);
    e.PageCourante = cible;
    pageDifferee(cible, colonne);
  } else {
    e.Occupe = false;
    e.InverseSuivant = false;
  }
}
