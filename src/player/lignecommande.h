#pragma once
// The player's command line: "somm <page>" for the editor's preview, a
// document path (which the shell may have split at its blanks), nothing, or
// one of the screen-saver switches "/S", "/p", "/s", which count as nothing.
#include <QString>
#include <QStringList>

namespace ostrivane::player {

struct LigneCommande {
  bool apercu = false;   // preview mode
  QString pageApercu;    // preview: the page to play, as given
  QString document;      // presentation mode: the document path, empty when none was given
};

LigneCommande analyseLigneCommande(const QStringList& arguments);

// A document path as the user typed it, in Windows form: host paths
// ("/srv/x.osv", "demo/x.osv") go through the drive table.
QString cheminDocumentWindows(const QString& argument);

}  // namespace ostrivane::player
