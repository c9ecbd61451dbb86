// Feeds a document set cut from arbitrary bytes (page table .PSV, settings
// .ini, element data .OSV, keywords .PMG, separated by the seed separator) to
// the editor's open path; a set that opens is saved again under another name,
// so that its unpacked pages are packed back.  A refused set shows its
// message; nothing may crash, read out of bounds or overflow.
#include "common/projet.h"
#include "fuzzing.h"
#include "model/document.h"
#include "platform/errorguard.h"

using namespace ostrivane::model;
using namespace ostrivane::testing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Scratch& s = fuzzing::scratch();
  s.ui.clear();
  const QList<QByteArray> files = fuzzing::parts(fuzzing::bytesOf(data, size), 4);
  ProjetTemporaire p;
  QDir(p.dir.path()).mkpath(QStringLiteral("shows"));
  const QStringList names{QStringLiteral("demo.PSV"), QStringLiteral("demo.ini"), QStringLiteral("demo.OSV"),
                          QStringLiteral("demo.PMG")};
  for (int i = 0; i < 4; ++i)
    if (i < 2 || !files[i].isEmpty()) p.write(p.win(QStringLiteral("shows\\") + names[i]), files[i]);
  FenetreEnregistreuse fenetre(p.etat);
  DocumentProjet document(p.etat, fenetre);
  // The editor runs each command inside the error guard; so does this.
  ostrivane::platform::guarded([&] {
    if (document.OuvrirProjet(p.win(QStringLiteral("shows\\demo.PSV"))))
      document.EnregistrerSous(p.win(QStringLiteral("shows\\copie.PSV")));
  });
  return 0;
}
