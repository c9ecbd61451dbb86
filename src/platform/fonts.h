#pragma once
// The fonts a Windows author picked are shown in the installed fonts that
// have the same metrics, so that texts keep their line breaks and widths.
// The programs call this once at start-up, after the application exists.
#include <QString>

namespace ostrivane::platform {

void installFontSubstitutes();

// The family a font name is drawn with after substitution.
QString drawnFamily(const QString& name);

}  // namespace ostrivane::platform
