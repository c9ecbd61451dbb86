#include "player/lignecommande.h"

#include "platform/winfs.h"

namespace ostrivane::player {

using namespace ostrivane::platform;

LigneCommande analyseLigneCommande(const QStringList& args) {
  LigneCommande l;
  const QString first = args.value(0);
  if (first == QLatin1String("somm")) {
    l.apercu = true;
    l.pageApercu = args.value(1);  // a third argument is ignored
    return l;
  }
  if (first.isEmpty() || first == QLatin1String("/S") || first == QLatin1String("/p") ||
      first == QLatin1String("/s"))
    return l;
  // A path with blanks arrives in pieces: rejoin them, one blank each.
  l.document = first;
  for (int i = 1; i <= 1000 && i < args.size(); ++i) {
    if (args[i].isEmpty()) break;
    l.document += ' ' + args[i];
  }
  return l;
}

QString cheminDocumentWindows(const QString& argument) { return winfs::fromArgument(argument); }

}  // namespace ostrivane::player
