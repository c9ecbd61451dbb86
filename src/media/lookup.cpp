#include "media/lookup.h"

#include "model/etatediteur.h"
#include "model/langue.h"
#include "model/messageboxes.h"
#include "model/services.h"
#include "platform/winfs.h"

namespace ostrivane::media {

using namespace ostrivane::platform;
using namespace ostrivane::model;

DriveCells::DriveCells(EtatEditeur& etat)
    : LecteurCourant(etat.LecteurCourant), LecteurCD(etat.LecteurCD), Lecteur1(etat.Lecteur1),
      Lecteur2(etat.Lecteur2), Lecteur3(etat.Lecteur3), Lecteur4(etat.Lecteur4) {}

namespace {
QString driveOf(QChar letter) { return QString(letter) + ':'; }
}  // namespace

void scanDrives(DriveCells d, const QString& programFolder) {
  d.LecteurCD.clear();
  QString* free[] = {&d.Lecteur1, &d.Lecteur2, &d.Lecteur3, &d.Lecteur4};
  for (QString* s : free) s->clear();
  int filled = 0;
  for (char c = 'A'; c <= 'Z' && filled < 4; ++c) {
    const QString kind = TypeLecteur(QChar(c));
    if (kind == kLecteurCD) d.LecteurCD = driveOf(QChar(c));
    if (kind != kInconnu) *free[filled++] = driveOf(QChar(c));
  }
  const bool hasDrive = programFolder.size() >= 2 && programFolder[1] == ':';
  d.LecteurCourant = hasDrive ? programFolder.left(2).toUpper() : QStringLiteral("C:");
}

bool ChercheLecteurs(DriveCells d, const QString& path) {
  bool found = false;
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (TypeLecteur(QChar(c)) == kInconnu) continue;
    if (winfs::fileExists(driveOf(QChar(c)) + path)) {
      found = true;
      d.LecteurCourant = driveOf(QChar(c));
    }
  }
  return found;
}

bool ChercheFichier(DriveCells d, const QString& path) {
  if (winfs::fileExists(d.LecteurCourant + path)) return true;
  // An empty slot tries the bare path, which resolves on the current drive.
  for (const QString* next : {&d.LecteurCD, &d.Lecteur1, &d.Lecteur2, &d.Lecteur3, &d.Lecteur4}) {
    d.LecteurCourant = *next;
    if (winfs::fileExists(d.LecteurCourant + path)) return true;
  }
  return ChercheLecteurs(d, path);
}

bool playerside::ChercheFichier(DriveCells d, const QString& path, const TableLangue& langue) {
  if (media::ChercheFichier(d, path)) return true;
  MessageOk(langue.Traduction(41));
  return false;
}

}  // namespace ostrivane::media
