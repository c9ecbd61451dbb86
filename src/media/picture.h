#pragma once
// Pictures of elements: loading a picture file of any supported kind into an
// image control, solid and gradient fills, and showing the picture of an
// element record with its special names, lookup and effect.  The player has
// its own variants (LoadPicture, playerside::AfficheImage).
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

#include "media/lookup.h"
#include "platform/imagecontrol.h"

namespace ostrivane::model {
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::media {

// The picture cells of a program.  The natural size and the frame count are
// kept by the editor only.
struct PictureCells {
  int LargeurImage = 0;  // natural size of the picture last loaded
  int HauteurImage = 0;
  int NbImagesGif = 1;  // frames of the last picture: more than 1 for an animated GIF only
  platform::WinColour CouleurTransparente = platform::kColourNone;  // last applied by AppliqueTransparence
};

// An animated GIF whose frames are left for later (the player decodes them
// while the page plays): the file's bytes and the size they are to be
// stretched over.  Taken is set when a picture went here instead of onto
// its image; the image then holds nothing of it and the filter is not
// applied.
struct GifLater {
  bool taken = false;
  QByteArray bytes;
  QSize size;
  QString path;  // the file, with its drive
};

// What the element routines need besides the image.
struct PictureContext {
  const model::TableLangue& texts;
  DriveCells drives;
  PictureCells& cells;
  // Player: a missing picture ends the presentation by closing the main window.
  std::function<void()> closeMainWindow = {};
  // Player: where an animated GIF may go undecoded (playerside::AfficheImage only).
  GifLater* later = nullptr;
};

// The first picture in bytes of a reader format ("bmp", "ico", "gif"; none:
// told from the bytes); null when none, or when its header announces a size
// above the bitmap budget (nothing is decoded then).
QImage firstImage(const QByteArray& bytes, const char* format);

// Loads file (Windows form, with its drive) into image, by its extension.
// False after a failure, which has been shown: "Error 6: " + texts 43 and 45,
// or text 42 for a file of another extension that no reader knows (the image
// then keeps its picture).  A file that cannot be read raises IoError.
bool ChargeImage(platform::ImageControl& image, const QString& file, PictureCells& cells, const model::TableLangue& texts);
// The player's: the same pictures without the natural size and frame count;
// only an unknown format is shown here (text 42, false).  Any other failure
// raises IoError with texts 43 and 45 for the caller to show.
// With later, an animated GIF goes there undecoded (GifLater).
bool LoadPicture(platform::ImageControl& image, const QString& file, const model::TableLangue& texts,
                 GifLater* later = nullptr);
// The player's, from bytes already read (a page archive's entry): decoded by
// the extension of name as LoadPicture decodes a file; bytes that no reader
// takes show text 42 and give false.
bool LoadPictureData(platform::ImageControl& image, const QByteArray& bytes, const QString& name, const model::TableLangue& texts);

// Clears the picture and fills the image's whole area with colour.
void RemplitCouleur(platform::ImageControl& image, platform::WinColour colour);
// Two-colour gradient: left to right (text 180), top to bottom (text 181), or
// circles from colour 1 outside to colour 2 at the centre (anything else).
void RemplitDegrade(platform::ImageControl& image, platform::WinColour colour1, platform::WinColour colour2, const QString& kind,
                    const model::TableLangue& texts);
// The same fills on a bare bitmap.
void fillColour(QImage& bitmap, platform::WinColour colour);
void fillGradient(QImage& bitmap, platform::WinColour colour1, platform::WinColour colour2, int kindText);

// Shows an element's picture: the special names 120 (solid colour 1), 121
// (gradient), 122 (black) and 123 (nothing), or a drive-less path looked up on
// the drives; then the filter.  False after a failure, which has been shown.
bool AfficheImage(PictureContext& context, const QString& name, platform::ImageControl& image, const QString& tag1,
                  const QString& tag2, platform::WinColour colour1, platform::WinColour colour2, const QString& kind,
                  const QString& filter);

// Texts 43 and 45 around file: the words for a picture that cannot be opened.
QString cannotOpen(const model::TableLangue& texts, const QString& file);

namespace playerside {
// The player's: the image stays opaque (its mask colour comes later), the
// lookup is the player's, the tags are followed directly by text 43, and a
// missing picture closes the main window after its message.
bool AfficheImage(PictureContext& context, const QString& name, platform::ImageControl& image, const QString& tag1,
                  const QString& tag2, platform::WinColour colour1, platform::WinColour colour2, const QString& kind,
                  const QString& filter);
}  // namespace playerside

}  // namespace ostrivane::media
