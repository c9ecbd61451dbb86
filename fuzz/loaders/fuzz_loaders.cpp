// Feeds arbitrary bytes to the picture loaders as the player loads a page
// archive's entry and the editor a file: the first byte picks the extension
// (JPEG, BMP, ICO, GIF, WMF, EMF), the rest is the file.  The control has an
// element's size, so stretching and playing into it are exercised too.
#include "fuzzing.h"
#include "media/picture.h"
#include "model/langue.h"
#include "platform/errors.h"
#include "platform/imagecontrol.h"

using namespace ostrivane::media;
using namespace ostrivane::model;
using namespace ostrivane::platform;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::Scratch& s = fuzzing::scratch();
  s.ui.clear();
  if (size == 0) return 0;
  static const char* const kinds[] = {".jpg", ".bmp", ".ico", ".gif", ".wmf", ".emf"};
  const QString ext = QString::fromLatin1(kinds[data[0] % 6]);
  const QByteArray bytes = fuzzing::bytesOf(data + 1, size - 1);
  static TableLangue texts;
  ImageControl image;
  image.resize(64, 48);
  try {
    if (data[0] & 0x80) {
      // The editor's path: from a file, with the natural size and frame count.
      s.write(QStringLiteral("p") + ext, bytes);
      PictureCells cells;
      ChargeImage(image, fuzzing::Scratch::win(QStringLiteral("p") + ext), cells, texts);
    } else {
      LoadPictureData(image, bytes, QStringLiteral("\\media\\p") + ext, texts);
    }
  } catch (const AppError&) {
  }
  if (image.hasPicture() && image.picture().sizeInBytes() < qint64(image.picture().width()) * image.picture().height())
    std::abort();  // a picture that is not whole
  return 0;
}
