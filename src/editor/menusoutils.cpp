// The storyboard, printing, external programs and help as the main window's
// menus and buttons reach them.
#include <QPushButton>

#include "editor/impression.h"
#include "editor/outils.h"
#include "editor/sommaire.h"
#include "editor/storyboard.h"

namespace ostrivane::editor {

void TSommaire::ConstruitStoryboard() { Storyboard::of(*this).ConstruitStoryboard(); }
void TSommaire::ListView1DblClick() {
  if (Storyboard::of(*this).ListView1DblClick()) PageClick(BVisuel);
}
void TSommaire::Imprimer1Click() { impression::Imprimer1Click(*this); }
void TSommaire::Param1Click() { outils::Param1Click(*this); }
void TSommaire::Scanner1Click() { outils::Scanner1Click(*this); }
void TSommaire::Dessiner1Click() { outils::Dessiner1Click(*this); }
void TSommaire::Vido1Click() { outils::Vido1Click(*this); }
void TSommaire::Son1Click() { outils::Son1Click(*this); }
void TSommaire::EnregistrerSon1Click() { outils::EnregistrerSon1Click(*this); }
void TSommaire::Editeurdetexte1Click() { outils::Editeurdetexte1Click(*this); }
void TSommaire::OuvrirMedia1Click() { outils::OuvrirMedia1Click(*this); }
void TSommaire::BaideClick() { outils::BaideClick(*this); }
void TSommaire::Aide2Click() { outils::Aide2Click(*this); }
void TSommaire::Tutorial1Click() { outils::Tutorial1Click(*this); }

}  // namespace ostrivane::editor
