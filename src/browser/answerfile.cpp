#include "browser/answerfile.h"

#include "platform/winfs.h"

namespace ostrivane::browser {

using namespace ostrivane::platform;

QString ReponseBiblio(const QString& DossierNavigateur) {
  return winfs::join(DossierNavigateur, QStringLiteral("repbiblio.txt"));
}

void writeAnswer(const QString& DossierNavigateur, const QString& line) {
  winfs::writeLines(ReponseBiblio(DossierNavigateur), {line});
}

bool answerExists(const QString& DossierNavigateur) { return winfs::fileExists(ReponseBiblio(DossierNavigateur)); }

}  // namespace ostrivane::browser
