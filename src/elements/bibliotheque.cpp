#include "elements/bibliotheque.h"

#include <QEventLoop>
#include <QTimer>

#include "model/etatediteur.h"
#include "platform/launcher.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

// The answer file goes on every way out, so that the next start never reads a stale one.
class EffaceReponse {
 public:
  explicit EffaceReponse(QString fichier) : fichier_(std::move(fichier)) {}
  ~EffaceReponse() { winfs::tryRemoveFile(fichier_); }
  EffaceReponse(const EffaceReponse&) = delete;
  EffaceReponse& operator=(const EffaceReponse&) = delete;

 private:
  QString fichier_;
};

// Until the answer is there or the browser has gone.  Timers and painting go
// on; the author's clicks and keys wait until the browser has answered.
void attendReponse(const QString& reponse, qint64 processus) {
  auto fini = [&] { return winfs::fileExists(reponse) || !processRunning(processus); };
  if (fini()) return;
  QEventLoop boucle;
  QTimer sonde;
  sonde.setInterval(50);
  QObject::connect(&sonde, &QTimer::timeout, &boucle, [&] {
    if (fini()) boucle.quit();
  });
  sonde.start();
  boucle.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

QString DossierBibliotheque(const EtatEditeur& etat) {
  for (char lettre = 'A'; lettre <= 'Z'; ++lettre) {
    const QString dossier = QString(QLatin1Char(lettre)) + QStringLiteral(":\\biblio");
    if (winfs::folderExists(dossier)) return dossier;
  }
  return etat.DossierProg;
}

QString FichierReponseBiblio(const EtatEditeur& etat) {
  return winfs::join(etat.DossierProg, QStringLiteral("repbiblio.txt"));
}

std::optional<QString> LancementBiblio(EtatEditeur& etat, bool avecDossierProg) {
  BusyCursor sablier;
  const QString reponse = FichierReponseBiblio(etat);
  winfs::tryRemoveFile(reponse);
  EffaceReponse efface(reponse);
  QStringList arguments{DossierBibliotheque(etat)};
  if (avecDossierProg) arguments << etat.DossierProg;
  // The browser of our own folder, by its path: never one found elsewhere.
  const QString programme = programHostPath(winfs::join(etat.DossierProg, etat.Traduction(158)));
  qint64 processus = 0;
  if (programme.isEmpty() ||
      !launcher().startDetachedWatched(programme, arguments, winfs::toHost(etat.DossierProg), processus))
    return std::nullopt;
  attendReponse(reponse, processus);
  return ReponseBiblio(etat);
}

std::optional<QString> ReponseBiblio(EtatEditeur& etat) {
  const QString reponse = FichierReponseBiblio(etat);
  if (!winfs::fileExists(reponse)) return std::nullopt;
  const QStringList lignes = winfs::readLines(reponse);
  winfs::tryRemoveFile(reponse);
  const QString choix = lignes.value(0);
  if (choix.isEmpty() || choix == QStringLiteral("$")) return std::nullopt;
  return choix;
}

}  // namespace ostrivane::elements
