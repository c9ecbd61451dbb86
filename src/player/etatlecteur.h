#pragma once
// The player's state: start-up cells, the page engine's cells and the
// per-kind slots of the page being played.  One object, created by main (or
// a test) and passed by reference to the main window and everything it runs.
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "media/lookup.h"
#include "media/random.h"
#include "media/transition.h"
#include "model/langue.h"
#include "model/records.h"
#include "player/document.h"
#include "player/fichierpage.h"
#include "player/images.h"

namespace ostrivane::player {

// One rectangle and one action per element kind (slot = model::indexTable(kind)).
struct TableZones {
  static constexpr int Slots = model::kLignesTables;
  std::array<int, Slots> ZoneAction{};
  std::array<int, Slots> ZoneGauche{};
  std::array<int, Slots> ZoneHaut{};
  std::array<int, Slots> ZoneLargeur{};
  std::array<int, Slots> ZoneHauteur{};
  bool allouee = false;
};

// Rows drawn from a picture, from the background on.
struct SlotImage {
  // The row's pictures in play order, each at the row's zone size, its
  // masked pixels with alpha 0.  Picture 0 is the next one shown (for the
  // background row: the current background).
  std::deque<QImage> ListesImages;
  // The pictures of the list still being made (marqueImageDifferee), in the
  // list's order.
  std::deque<std::unique_ptr<ImageDifferee>> EnAttente;
  // 0 free, -1 in use without action, the record index of the action, -1000 strip used.
  int ActionsImages = 0;
  bool DisparitionImages = false;
};

// Text rows, from the first on.
struct SlotTexte {
  int action = 0;  // 0 free, -1 without action, else the record index of the action
  bool disparait = false;
};

struct EtatLecteur {
  // --- start-up ---
  QStringList Arguments;        // the command line after the program's name
  QString NomProgramme;         // the program's file name ("tovique")
  QString DossierProgramme;     // the player's folder, Windows form, no trailing '\'
  QString DossierRacine;        // root of the scratch folder (or the player's folder in preview)
  QString DossierPrive;         // the private scratch root made for this run; empty when none
  media::Lecteurs Drives;              // LecteurCourant, LecteurCD, Lecteur1..Lecteur4
  int LargeurEcran = 640;
  int HauteurEcran = 480;
  int LargeurPage = 640;
  int HauteurPage = 480;
  int PageCourante = 1;
  QString CheminDocument;
  QString TitreApplication;
  bool ImagesArchivees = false;
  QString DossierArchives;
  bool LanceParEditeur = false;
  // Asked of the media back end when a page first may play a sound (see
  // peripheriquesSon): opening it at start costs every presentation.
  bool PeripheriquesSon = false;
  bool PeripheriquesSonConnus = false;
  model::TableLangue MemoLang;  // rlang.asc
  // The program must end right after start-up (second copy, open dialog cancelled).
  bool Terminer = false;
  // The presentation could not be opened (settings refused, nothing imported,
  // the first page closed on a failure before it was ready): the program
  // ends with a failure status once its message is answered.
  bool OuvertureEchouee = false;
  // A page has been prepared and played: a close after that is no failed opening.
  bool PageJouee = false;

  // --- page engine ---
  int ColonneDebut = 1;
  int ColonneFin = 1;
  bool PagePrete = false;
  bool PageFinie = false;
  bool JouFerme = true;
  bool RepriseDebut = false;
  bool Occupe = false;
  bool EnPause = false;
  bool ActionEnAttente = false;
  bool InverseSuivant = false;
  bool FondPresent = false;
  media::EtatTransition Effet;  // ProgresEffet, PasEffet, FinEffet, EffetCourant
  // Pages of the imported document whose play-order files are not written yet.
  player::PagesEnAttente PagesEnAttente;
  // Work pictures the effects keep from tick to tick (the shapes' mask).
  media::TransitionBuffers TamponsEffet;
  media::RandomGenerator Random;
  QImage BitmapElement;
  model::TEnregElement Enreg;  // record in hand
  int IndexJou = 0;
  FichierPage Jou;
  // Every start of a page or end of a walk makes deferred steps of the old walk stale.
  int Generation = 0;
  // A page is being prepared; a close asked meanwhile waits for the end.
  bool EnPreparation = false;
  bool FermetureDemandee = false;

  // --- per-kind slots ---
  std::array<SlotImage, model::nombreLignes(model::capImage)> Images;
  std::array<SlotTexte, model::nombreLignes(model::geTexte)> Textes;
  std::array<int, 10> CellulesZones{};
  TableZones Zones;
  // Strips, the running character, animation or panorama, the page archive.
  EtatImages Elements;
  int EtatSon = 0;  // the sound's action index (Timer2)

  SlotImage& slotImage(int kind) { return Images[size_t(kind - model::geFond)]; }
  SlotTexte& slotTexte(int kind) { return Textes[size_t(kind - model::geTexte)]; }
  QString texte(int n) const { return MemoLang.Traduction(n); }
};

}  // namespace ostrivane::player
