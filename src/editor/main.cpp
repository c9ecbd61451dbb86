// Ostrivane: the editor.  "Ostrivane [project document]".
#include <QApplication>

#include "editor/branchement.h"
#include "editor/sommaire.h"
#include "model/etatediteur.h"
#include "model/services.h"
#include "platform/fonts.h"
#include "platform/printdialog.h"
#include "platform/singleinstance.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::editor;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ostrivane 1.6"));
  installFontSubstitutes();
  usePrintDialog();

  EtatEditeur etat;
  SingleInstance instance(kNomMutex);
  TSommaire::Demarrage demarrage;
  demarrage.arguments = QApplication::arguments().mid(1);
  demarrage.instance = &instance;
  TSommaire sommaire(etat, demarrage);
  if (!sommaire.creationReussie()) return 1;
  brancheDialogues(sommaire);
  sommaire.show();
  return app.exec();
}
