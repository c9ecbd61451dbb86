#pragma once
// The content browser's program state, created by main and handed to every
// window by reference.
#include <QString>

#include "platform/imagecontrol.h"

namespace ostrivane::browser {

struct EtatNavigateur {
  QString DossierNavigateur;  // the program's folder, no trailing '\'
  bool picker = false;        // a folder on the command line: choose one file for the editor
  QString startFolder;        // that folder (argument 1)

  bool CreationEnCours = false;
  bool AnnuleChargement = false;  // stops the thumbnail loop
  bool EspaceInsuffisant = false;
  int LargeurNaturelle = 0;  // natural size of the picture last loaded
  int HauteurNaturelle = 0;

  // Slide show, set by the settings window when it starts the show.
  platform::WinColour CouleurFond = platform::kBlack;
  bool Boucle = false;
  bool PleineTaille = false;
  bool AfficheNoms = false;
  int IntervalleDiapo = -1;  // seconds; -1 = on a click only
  int IndexDiapo = 0;
  int LargeurDiapo = 0;
  int HauteurDiapo = 0;
};

}  // namespace ostrivane::browser
