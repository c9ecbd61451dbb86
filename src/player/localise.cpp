#include "player/localise.h"

#include "model/langue.h"
#include "model/messageboxes.h"
#include "platform/winfs.h"

QString LocaliseFichierAction(DriveCells drives, const TableLangue& langue, const QString& path) {
  if (winfs::fileExists(path)) return path;
  const QString rest = path.mid(2);
  QString tried = path;
  for (const QString* drive : {&drives.LecteurCourant, &drives.LecteurCD, &drives.Lecteur1, &drives.Lecteur2,
                               &drives.Lecteur3, &drives.Lecteur4}) {
    if (drive->isEmpty()) continue;
    tried = *drive + rest;
    if (winfs::fileExists(tried)) return tried;
  }
  if (ChercheLecteurs(drives, rest)) return drives.LecteurCourant + rest;
  MessageOk(langue.Traduction(59) + ' ' + tried);
  return QStringLiteral("0");
}
