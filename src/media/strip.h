#pragma once
// Frame strips (a character's or an animation's frames side by side in one
// picture) cut into the frames of an image list.
#include <QImage>

#include "platform/imagecontrol.h"
#include "platform/imagelist.h"

namespace ostrivane::media {

// Cuts n frames of w x h from strip into list, mask colour transparent
// (kColourNone: none), then redraws strip as every frame over the part of the
// stage that the element covers (from left, top).
void DecoupeAnimation(platform::ImageList& list, platform::ImageControl& strip, const QImage& stage, int left, int top, int w, int h,
                      platform::WinColour maskColour, int n);
// Only the cutting, with every pixel opaque; the strip is not touched.
void DecoupeAnimationMasque(platform::ImageControl& strip, platform::ImageList& list, int n, int w, int h);
// Only the cutting, with the mask colour transparent.
void DecoupeAnimationCouleur(platform::ImageControl& strip, platform::ImageList& list, int n, int w, int h, platform::WinColour maskColour);

}  // namespace ostrivane::media
