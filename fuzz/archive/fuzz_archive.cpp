// Feeds arbitrary bytes to the page picture archive reader: the keys a page
// asks for are looked up one after the other, as a page playing in order
// does, and each entry found is read and decoded by its name's extension.
#include "fuzzing.h"
#include "media/picture.h"
#include "model/archive.h"
#include "model/langue.h"
#include "platform/errors.h"
#include "platform/imagecontrol.h"

using namespace ostrivane::media;
using namespace ostrivane::model;
using namespace ostrivane::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Scratch& s = fuzzing::scratch();
  s.clear();
  s.write(QStringLiteral("1.cds"), fuzzing::bytesOf(data, size));
  static TableLangue texts;
  // The keys the seeds hold, a key of each kind, and one no archive holds.
  static const QStringList keys{QStringLiteral("\\media\\a.bmp"), QStringLiteral("\\media\\b.gif"),
                                QStringLiteral("\\media\\c.jpg"), QStringLiteral("\\media\\a.bmp"),
                                QStringLiteral("\\media\\d.wmf"), QStringLiteral("\\media\\absent.bmp")};
  try {
    ArchiveImages archive;
    archive.open(fuzzing::Scratch::win(QStringLiteral("1.cds")));
    for (const QString& key : keys) {
      if (!archive.Cherche(key, texts)) continue;
      try {
        const QByteArray picture = archive.LitImage();
        ImageControl image;
        image.resize(40, 30);
        LoadPictureData(image, picture, key, texts);
      } catch (const AppError&) {
        // An entry refused; the next lookup goes on from where the archive stands.
      }
    }
  } catch (const AppError&) {
  }
  return 0;
}
