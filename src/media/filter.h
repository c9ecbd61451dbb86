#pragma once
// Picture effects (texts 204..216) and transparent colours (texts 201..203).
#include <QString>

#include "platform/imagecontrol.h"

namespace ostrivane::model {
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::media {

// Blends the picture 50 % (or 25 %) with the filter's colour through an image
// list, or inverts it (text 216); any other text leaves it unchanged.
void EffetImage(const QString& filter, platform::ImageControl& image, const model::TableLangue& texts);
// Whether the filter is an effect that EffetImage applies: any text but none
// (200) and the transparent colours (201..203).
bool changesPixels(const QString& filter, const model::TableLangue& texts);
// White (201), black (202) or the bottom-left pixel (203) becomes the
// transparent colour and the image transparent; anything else makes it opaque.
void AppliqueTransparence(platform::ImageControl& image, const QString& filter, const model::TableLangue& texts,
                          platform::WinColour& CouleurTransparente);

}  // namespace ostrivane::media
