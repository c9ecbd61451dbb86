#include "platform/fonts.h"

#include <QFont>
#include <QFontInfo>
#include <QStringList>

namespace ostrivane::platform {

void installFontSubstitutes() {
  // The Liberation families are metric-compatible with these three; the old
  // bitmap UI font has no such twin, its nearest is the sans one.
  struct Pair {
    const char* windows;
    const char* here;
  };
  static const Pair pairs[] = {
      {"Arial", "Liberation Sans"},
      {"Times New Roman", "Liberation Serif"},
      {"Courier New", "Liberation Mono"},
      {"MS Sans Serif", "Liberation Sans"},
  };
  for (const Pair& p : pairs) {
    const QString name = QString::fromLatin1(p.windows);
    if (!QFont::substitutes(name).contains(QString::fromLatin1(p.here)))
      QFont::insertSubstitution(name, QString::fromLatin1(p.here));
  }
}

QString drawnFamily(const QString& name) { return QFontInfo(QFont(name)).family(); }

}  // namespace ostrivane::platform
