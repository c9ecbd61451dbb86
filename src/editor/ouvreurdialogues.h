#pragma once
// The element dialogs and the positioning stage as the main window opens
// them: one slot per dialog, filled by whoever builds the program.  An
// opener returns the dialog's modal result (6: the element was written).
// An empty slot opens nothing; the main window then says so.
#include <functional>

namespace ostrivane::editor {

struct OuvreurDialogues {
  using Ouvreur = std::function<int()>;

  Ouvreur OuvreDialogueSon;    // row 1
  Ouvreur OuvreDialogueVideo;  // row 2
  Ouvreur OuvreDialogueImage;  // rows 3..23
  Ouvreur OuvreDialoguePerso;  // row 24
  Ouvreur OuvreDialoguePano;   // row 25
  Ouvreur OuvreDialogueAnim;   // rows 26..29, and any row not listed
  Ouvreur OuvreDialogueTexte;  // rows 30..49
  Ouvreur OuvreDialogueZone;   // rows 50..59
  Ouvreur OuvreDialogueMot;    // row 60
  Ouvreur OuvreDialogueLgT;    // row 61

  // The positioning stage, modal.
  std::function<void()> OuvreScene;

  // The slot that serves a grid row.
  Ouvreur& pourLigne(int ligne) {
    if (ligne == 1) return OuvreDialogueSon;
    if (ligne == 2) return OuvreDialogueVideo;
    if (ligne >= 3 && ligne <= 23) return OuvreDialogueImage;
    if (ligne == 24) return OuvreDialoguePerso;
    if (ligne == 25) return OuvreDialoguePano;
    if (ligne >= 30 && ligne <= 49) return OuvreDialogueTexte;
    if (ligne >= 50 && ligne <= 59) return OuvreDialogueZone;
    if (ligne == 60) return OuvreDialogueMot;
    if (ligne == 61) return OuvreDialogueLgT;
    return OuvreDialogueAnim;
  }
};

}  // namespace ostrivane::editor
