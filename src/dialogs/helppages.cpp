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
  // Without a program to open it the author is told where the page is, to open it by hand.
  const bool french = etat.NomLangue == QStringLiteral("FRENCH");
  shellOpenReporting(helpPagePath(etat, pageFrancaise, pageAnglaise), [french](const QString& file) {
    MessageOk(french ? QStringLiteral("Aucun programme n'a pu ouvrir la page d'aide. Ouvrez-la dans un navigateur :\n%1").arg(file)
                     : QStringLiteral("No program could open the help page. Open it in a web browser:\n%1").arg(file));
  });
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
