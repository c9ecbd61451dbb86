#pragma once
// Drive readiness: whether a drive's contents can be read now (a CD drive
// without a disc, or a share that is gone, cannot).
#include <QChar>

namespace ostrivane::browser {

// A lower-case letter counts as upper case; anything outside 'A'..'Z' raises
// AppError "Drive enabled".
bool LecteurPret(QChar letter);

}  // namespace ostrivane::browser
