// The actions an element runs: jumps, quitting, the video and the music,
// programs and documents, and the two printing actions.
#include "platform/errors.h"
#include "platform/launcher.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"
#include "player/impression.h"
#include "player/localise.h"
#include "player/son.h"
#include "player/tform1.h"
#include "player/video.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {

// A drive-less path of an action takes the current drive.
QString avecLecteur(const EtatLecteur& e, const QString& p) {
  return p.startsWith('\\') ? e.Drives.LecteurCourant + p : p;
}

// A program is named with ".exe" or ".com", or without extension; files of a
// CD often all carry the execute permission, so that alone makes no program.
bool estProgramme(const QString& fichier) {
  const QString ext = winfs::extension(fichier).toUpper();
  if (!ext.isEmpty() && ext != QLatin1String(".EXE") && ext != QLatin1String(".COM")) return false;
  return !programHostPath(fichier).isEmpty();
}

// A program is started with its arguments; anything else goes to the
// desktop's application for it.  Nothing passes through a shell.
void lance(const QString& fichier, const QStringList& arguments, const QString& dossier) {
  if (estProgramme(fichier)) startProgram(fichier, arguments, dossier);
  else shellOpen(fichier);
}

}  // namespace

void TForm1::ExecuteAction(const QString& action, const QString& p1, const QString& p2) {
  EtatLecteur& e = etat_;
  // Page and column parameters are read before anything changes, so that a
  // wrong one leaves the page as it is and the player taking clicks.
  const auto nombre = [&](const QString& texte, int& valeur) {
    try {
      valeur = strToInt(texte);
      return true;
    } catch (const ConvertError& erreur) {
      e.Occupe = false;
      ui().errorBox(erreur.message());
      return false;
    }
  };
  // Every page start is deferred to the event loop: a page that jumps to
  // itself at once can neither grow the stack nor keep Escape out.
  if (action == e.texte(281)) {
    int cible = 0;
    if (!nombre(p1, cible)) return;
    EffaceDisparitions();
    e.PageCourante = cible;
    pageDifferee(e.PageCourante, 1);
  } else if (action == e.texte(291)) {
    demandeFermeture();
  } else if (action == e.texte(282)) {
    int colonne = 0;
    if (!nombre(p1, colonne)) return;
    EffaceDisparitions();
    pageDifferee(e.PageCourante, colonne);
  } else if (action == e.texte(289)) {
    e.Occupe = false;
    Video->JoueOuArrete();
  } else if (action == e.texte(290)) {
    e.Occupe = false;
    Son->JoueOuArrete();
  } else if (action == e.texte(283)) {
    int cible = 0, colonne = 0;
    if (!nombre(p1, cible) || !nombre(p2, colonne)) return;
    EffaceDisparitions();
    e.PageCourante = cible;
    pageDifferee(cible, colonne);
  } else if (action == e.texte(284) || action == e.texte(285)) {
    e.Occupe = false;
    const QString fichier = LocaliseFichierAction(DriveCells(e.Drives), e.MemoLang, avecLecteur(e, p1));
    if (fichier == QLatin1String("0")) return;
    QStringList arguments;
    if (action == e.texte(285)) {
      const QString parametre = LocaliseFichierAction(DriveCells(e.Drives), e.MemoLang, avecLecteur(e, p2));
      if (parametre == QLatin1String("0")) return;
      // The program runs here: it takes the file by its host name.
      arguments << winfs::toHost(parametre);
    }
    if (!e.PageFinie) finMarche();
    curseur(false);
    lance(fichier, arguments, winfs::folderOf(fichier));
  } else if (action == e.texte(286)) {
    lance(p1, {}, QString());
    e.Occupe = false;
  } else if (action == e.texte(287)) {
    e.Occupe = false;
    PrintScreen(*this);
  } else if (action == e.texte(288)) {
    e.Occupe = false;
    const QString fichier = LocaliseFichierAction(DriveCells(e.Drives), e.MemoLang, avecLecteur(e, p1));
    if (fichier != QLatin1String("0")) PrintTextFile(fichier);
  } else {
    e.Occupe = false;
    e.InverseSuivant = false;
  }
}

}  // namespace ostrivane::player
