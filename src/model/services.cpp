#include "model/services.h"

#include <QWidget>

#include "model/messageboxes.h"
#include "platform/drives.h"
#include "platform/singleinstance.h"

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

bool InstanceUnique(QWidget* form, SingleInstance& instance) {
  if (instance.acquire()) return true;
  // Blank our own caption so that the search cannot find this window.
  const QString caption = form ? form->windowTitle() : QString();
  if (form) form->setWindowTitle(QString());
  if (instance.firstHasWindow(caption)) {
    MessageOk(QStringLiteral("This application is already open."));
    instance.raiseFirstWindow(caption);
  }
  return false;
}
