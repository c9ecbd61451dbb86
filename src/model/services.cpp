#include "model/services.h"

#include "model/messageboxes.h"
#include "platform/drives.h"
#include "platform/singleinstance.h"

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

bool InstanceUnique(const QString& caption, SingleInstance& instance) {
  if (instance.acquire()) return true;
  if (instance.firstHasWindow(caption)) {
    MessageOk(QStringLiteral("This application is already open."));
    instance.raiseFirstWindow(caption);
  }
  return false;
}

}  // namespace ostrivane::model
