// Feeds arbitrary arguments (the input cut at NUL bytes, as the shell hands
// them over) to the command-line parsers: the player's (preview page,
// document path split at its blanks, screen-saver switches) and its Windows
// form of a typed path; the editor's project path joined from its pieces;
// and the browser's start folder, a Windows path or a host path.
#include "editor/sommaire.h"
#include "fuzzing.h"
#include "platform/winfs.h"
#include "player/lignecommande.h"

using namespace ostrivane::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::scratch();
  QStringList arguments;
  for (const QByteArray& piece : QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).split('\0'))
    arguments << QString::fromLocal8Bit(piece);
  const ostrivane::player::LigneCommande ligne = ostrivane::player::analyseLigneCommande(arguments);
  if (ligne.apercu && !ligne.document.isEmpty()) std::abort();  // one mode at a time
  const QString document = ostrivane::player::cheminDocumentWindows(ligne.document);
  (void)winfs::toHost(document);
  const QString projet = ostrivane::editor::cheminLigneCommande(arguments);
  (void)winfs::toHost(projet);
  if (!arguments.isEmpty()) {
    const QString folder = arguments[0].startsWith('/') ? winfs::fromHost(arguments[0]) : arguments[0];
    (void)winfs::toHost(folder);
  }
  return 0;
}
