// The content browser: a folder on the command line chooses one file for the
// editor (picker mode); without one it browses the media library.
#include <QApplication>

#include "browser/browserwindow.h"
#include "browser/etatnavigateur.h"
#include "browser/loadingwindow.h"
#include "browser/splashwindow.h"
#include "platform/fonts.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::browser;

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  installFontSubstitutes();
  EtatNavigateur etat;
  etat.DossierNavigateur = programFolder();
  const QStringList args = QCoreApplication::arguments();
  // Only the first argument counts (the editor may pass its own folder as a second).
  if (args.size() > 1 && !args[1].isEmpty()) {
    etat.picker = true;
    // The editor passes a Windows path; a host path typed by hand works too.
    etat.startFolder = args[1].startsWith('/') ? winfs::fromHost(args[1]) : args[1];
  }
  TForm2 loading(etat);
  TForm1 form(etat, loading);
  TFormgene splash;
  form.show();
  return app.exec();
}
