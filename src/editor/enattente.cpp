// Commands whose windows are not in this program yet: each says so in the
// status bar.
#include <QStatusBar>

#include "editor/sommaire.h"

namespace ostrivane::editor {

void TSommaire::ConstruitStoryboard() { indisponible(QStringLiteral("The storyboard")); }
void TSommaire::ListView1DblClick() { indisponible(QStringLiteral("The storyboard")); }
void TSommaire::Imprimer1Click() { indisponible(QStringLiteral("Printing")); }
void TSommaire::Param1Click() { indisponible(QStringLiteral("General Properties")); }
void TSommaire::Scanner1Click() { indisponible(QStringLiteral("Scanning")); }
void TSommaire::Dessiner1Click() { indisponible(QStringLiteral("Drawing")); }
void TSommaire::Vido1Click() { indisponible(QStringLiteral("Video playing")); }
void TSommaire::Son1Click() { indisponible(QStringLiteral("Video editing")); }
void TSommaire::EnregistrerSon1Click() { indisponible(QStringLiteral("Sound input")); }
void TSommaire::Editeurdetexte1Click() { indisponible(QStringLiteral("Text editing")); }
void TSommaire::OuvrirMedia1Click() { indisponible(QStringLiteral("Open Media")); }
void TSommaire::BaideClick() { indisponible(QStringLiteral("Help")); }
void TSommaire::Aide2Click() { indisponible(QStringLiteral("Help")); }
void TSommaire::Tutorial1Click() { indisponible(QStringLiteral("The tutorial")); }

}  // namespace ostrivane::editor
