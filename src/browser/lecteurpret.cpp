#include "browser/lecteurpret.h"

#include "platform/drives.h"
#include "platform/errors.h"

namespace ostrivane::browser {

using namespace ostrivane::platform;

bool LecteurPret(QChar letter) {
  const QChar up = letter.toUpper();
  if (up < 'A' || up > 'Z') throw AppError(QStringLiteral("Drive enabled"));
  return driveReady(up);
}

}  // namespace ostrivane::browser
