#include "model/services.h"

#include "platform/drives.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

QString TypeLecteur(QChar letter) {
  if (!driveTable().find(letter)) return kInconnu;
  switch (driveTable().kindOf(letter)) {
    case DriveKind::Fixed: return kDisqueDur;
    case DriveKind::Network: return kLecteurReseau;
    case DriveKind::CdRom: return kLecteurCD;
    case DriveKind::Unknown: break;
  }
  return kInconnu;
}

}  // namespace ostrivane::model
