#pragma once
// Picture utilities of the element dialogs, the stage and the storyboard:
// fitting a picture into a preview area, colour swatches and colour swaps.
#include <QSize>
#include <QString>
#include <optional>

#include "media/picture.h"

class QPainter;
class QWidget;

namespace ostrivane::media {

// Shows the picture named name in image, fitted into container and centred
// there.  Without a filter (nothing) the picture is shown unfiltered and no
// transparency is applied.
void PlaceImage(PictureContext& context, QWidget& container, const QString& name, platform::ImageControl& image,
                const std::optional<QString>& filter);
// The size PlaceImage gives a picture of natural size w x h in a container of cw x ch.
QSize fittedSize(int w, int h, int cw, int ch);

// A swatch: the whole area in colour, outlined with the painter's pen.
void PeintCouleur(QPainter& canvas, QSize area, platform::WinColour colour);

// Every pixel of the image's picture of colour old becomes new.
void RemplaceCouleur(platform::ImageControl& image, platform::WinColour old, platform::WinColour replacement);

}  // namespace ostrivane::media
