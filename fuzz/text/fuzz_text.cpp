// Feeds arbitrary bytes to the long-text loader as a long-text element
// loads its file: rich text when the content says so, else Windows-1252
// lines; the edit then lays the text out at an element's width.
#include <QTextEdit>

#include "fuzzing.h"
#include "media/textfile.h"
#include "model/langue.h"
#include "platform/errors.h"

using namespace ostrivane::media;
using namespace ostrivane::model;
using namespace ostrivane::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Scratch& s = fuzzing::scratch();
  s.clear();
  s.write(QStringLiteral("texte.txt"), fuzzing::bytesOf(data, size));
  static TableLangue texts;
  Lecteurs drives{QStringLiteral("T:"), {}, {}, {}, {}, {}};
  QTextEdit edit;
  edit.resize(200, 120);
  try {
    if (ChargeFichierTexte(edit, DriveCells(drives), texts, QStringLiteral("\\texte.txt")))
      (void)edit.document()->size();  // the layout of the whole text
  } catch (const AppError&) {
  }
  return 0;
}
