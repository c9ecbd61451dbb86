#include "player/localise.h"

#include "model/langue.h"
#include "model/messageboxes.h"
#include "platform/winfs.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {

// A program named with ".exe" is there when its host program is.
bool existe(const QString& path) { return winfs::fileExists(path) || winfs::fileExists(withoutExe(path)); }

}  // namespace

QString LocaliseFichierAction(DriveCells drives, const TableLangue& langue, const QString& path) {
  if (existe(path)) return path;
  const QString rest = path.mid(2);
  QString tried = path;
  for (const QString* drive : {&drives.LecteurCourant, &drives.LecteurCD, &drives.Lecteur1, &drives.Lecteur2,
                               &drives.Lecteur3, &drives.Lecteur4}) {
    if (drive->isEmpty()) continue;
    tried = *drive + rest;
    if (existe(tried)) return tried;
  }
  if (ChercheLecteurs(drives, rest) || ChercheLecteurs(drives, withoutExe(rest))) return drives.LecteurCourant + rest;
  MessageOk(langue.Traduction(59) + ' ' + tried);
  return QStringLiteral("0");
}

}  // namespace ostrivane::player
