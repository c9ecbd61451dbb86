#include "dialogs/lancementexport.h"

#include <QApplication>

#include "dialogs/copielog.h"
#include "dialogs/creation.h"
#include "dialogs/creerlog.h"
#include "media/export.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "platform/ui.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

void Crerexecutable1Click(Exportation& exportation) {
  EtatEditeur& etat = exportation.etat();
  if (etat.PageCourante == 0) {
    MessageOk(etat.Traduction(60));
    return;
  }
  if (etat.Modifie) {
    const int answer = MessageOuiNonAnnuler(etat.Traduction(93));
    if (answer == ModalResult::Cancel) return;
    if (answer == ModalResult::Yes) {
      const bool untitled = etat.CurrentProjectFile == etat.Traduction(91);
      const bool saved = untitled ? (exportation.EnregistrerSousChoisi && exportation.EnregistrerSousChoisi())
                                  : (exportation.EnregistrerProjet && exportation.EnregistrerProjet());
      if (!saved) return;
      etat.Modifie = false;
    }
  }
  EnchaineExport(exportation);
}

void EnchaineExport(Exportation& exportation) {
  {
    TFCreerLog d(exportation, QApplication::activeWindow());
    if (exportation.showModal(d) != ModalResult::Yes) return;
  }
  {
    TFCreation d(exportation, QApplication::activeWindow());
    if (exportation.showModal(d) != ModalResult::Yes) return;
  }
  TFCopyLog d(exportation, QApplication::activeWindow());
  exportation.showModal(d);
}

}  // namespace ostrivane::dialogs
