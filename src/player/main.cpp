// tovique: plays a published presentation, or previews a page of the
// editor's working files ("tovique somm <page>").
#include <QApplication>

#include "model/services.h"
#include "platform/singleinstance.h"
#include "platform/terminationsignals.h"
#include "platform/fonts.h"
#include "platform/winfs.h"
#include "player/etatlecteur.h"
#include "player/tform1.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ostrivane Player"));
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Ostrivane Player"));
  installFontSubstitutes();

  EtatLecteur etat;
  etat.Arguments = QApplication::arguments().mid(1);
  etat.NomProgramme = winfs::fileName(winfs::fromHost(QApplication::applicationFilePath()));
  if (etat.NomProgramme.isEmpty()) etat.NomProgramme = QStringLiteral("tovique");
  SingleInstance instance(kNomMutex);
  TForm1 form(etat, nullptr, instance);
  if (!form.creationReussie()) return 0;
  // Ctrl+C, or the editor closing its preview: the player's own close.
  onTerminationSignal([&form] { form.close(); });
  form.show();
  return app.exec();
}
