#pragma once
// The element dialogs and the positioning stage as the main window opens
// them: one slot per dialog, filled by whoever builds the program.  An
// opener returns the dialog's modal result (6: the element was written).
// An empty slot opens nothing; the main window then says so.
#include <functional>

#include "model/genres.h"

namespace ostrivane::editor {

struct OuvreurDialogues {
  using Ouvreur = std::function<int()>;

  Ouvreur OuvreDialogueSon;
  Ouvreur OuvreDialogueVideo;
  Ouvreur OuvreDialogueImage;  // the background and the pictures
  Ouvreur OuvreDialoguePerso;
  Ouvreur OuvreDialoguePano;
  Ouvreur OuvreDialogueAnim;  // also any row outside the grid
  Ouvreur OuvreDialogueTexte;
  Ouvreur OuvreDialogueZone;
  Ouvreur OuvreDialogueMot;
  Ouvreur OuvreDialogueLgT;

  // The positioning stage, modal.
  std::function<void()> OuvreScene;

  // The slot that serves a grid row.
  Ouvreur& pourLigne(int ligne) {
    switch (model::groupeDeLigne(ligne)) {
      case model::grSon: return OuvreDialogueSon;
      case model::grVideo: return OuvreDialogueVideo;
      case model::grImage: return OuvreDialogueImage;
      case model::grPersonnage: return OuvreDialoguePerso;
      case model::grPanorama: return OuvreDialoguePano;
      case model::grTexte: return OuvreDialogueTexte;
      case model::grZone: return OuvreDialogueZone;
      case model::grMotsCles: return OuvreDialogueMot;
      case model::grTexteLong: return OuvreDialogueLgT;
      default: return OuvreDialogueAnim;
    }
  }
};

}  // namespace ostrivane::editor
