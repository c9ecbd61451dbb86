#include "dialogs/helppages.h"

#include "media/lookup.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "platform/launcher.h"
#include "platform/winfs.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;

QString helpPagePath(const EtatEditeur& etat, const QString& pageFrancaise, const QString& pageAnglaise) {
  if (etat.NomLangue == QStringLiteral("FRENCH"))
    return winfs::join(etat.DossierProg, QStringLiteral("aide\\aide_france\\aideosv\\") + pageFrancaise);
  return winfs::join(etat.DossierProg, QStringLiteral("aide\\aide_us\\aideqlv\\") + pageAnglaise);
}

void openHelpPage(const EtatEditeur& etat, const QString& pageFrancaise, const QString& pageAnglaise) {
  shellOpen(helpPagePath(etat, pageFrancaise, pageAnglaise));
}

bool startTutorial(EtatEditeur& etat) {
  const QString tutor = QStringLiteral("\\tutor\\tutor.exe");
  if (!media::ChercheFichier(media::DriveCells(etat), tutor)) {
    MessageOk(etat.Traduction(41));
    return false;
  }
  winExec(etat.LecteurCourant + tutor);
  return true;
}

}  // namespace ostrivane::dialogs
