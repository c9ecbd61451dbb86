#pragma once
// What an element dialog needs of the editor around it: the editor's state,
// the main window (grid cells, reload, play-order rebuild, help pages), the
// transition pictures, and two hooks the editor gives: the external tools and
// the positioning stage.
#include <QString>
#include <functional>

namespace ostrivane::model {
struct EtatEditeur;
class FenetrePrincipale;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {
class ImagesTransitions;
}  // namespace ostrivane::dialogs

namespace ostrivane::elements {

struct Contexte {
  model::EtatEditeur& etat;
  model::FenetrePrincipale& fenetre;  // grid cells, ChargeGrilleAct, EcritJou, PageAide ...
  const dialogs::ImagesTransitions& transitions;
  // Starts the external program of editor settings line `ligne` (0 draw, 1 scan, 2 sound recorder,
  // 3 video viewer, 4 video recorder, 13 text editor) on a drive-less media file (empty: none); it
  // opens General Properties itself when the line is "$". Given by the editor.
  std::function<void(int ligne, const QString& fichier)> outilExterne;
  // Opens the positioning stage modally over `etat.Passage` (LignePosi2, ColonnePosi2,
  // IndexPosi2, ApercuPosi2; it sets PosiModifie). Empty until the stage lands: "Visual
  // positioning" and "Preview" are then present and disabled.
  std::function<void()> scene;
  // Closes the editor's main window: after a "disappear" element could not be given its
  // rectangle (text 14), the project is reopened from its saved state. Empty: nothing is closed.
  std::function<void()> fermeEditeur;
};

int OuvreDialogueImage(Contexte&);  // rows 3..23, modal result
int OuvreDialogueZone(Contexte&);   // rows 50..59

}  // namespace ostrivane::elements
