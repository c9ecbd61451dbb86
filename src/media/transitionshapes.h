#pragma once
// Shape-mask effects (effect numbers 32 to 39): the picture inside a shape
// growing from the centre, over the page as it was outside the shape.
#include <QImage>

#include "media/transition.h"

class QPainter;

namespace ostrivane::media {

bool EstEffetForme(int numero);
void EffetForme(int numero, TransitionContext& ctx, const TransitionFrame& f);

// Key colours of the mask: the background and the shape.
constexpr QRgb kRougeMasque = 0xFFFF0000u;
constexpr QRgb kVertMasque = 0xFF008000u;

// Draws the shape of effect numero at progress p with the painter's pen and
// brush, in mask coordinates 0..SW x 0..SH.
void DessineForme(QPainter& painter, int numero, int p, int SW, int SH);

// The partial frame composed literally through an image list and three
// pictures (mask, cut-out, composite).  The effects use a faster composition
// with the same pixels; this one is the yardstick for it.
void ComposeFormeParListe(int numero, int p, const TransitionFrame& f);

}  // namespace ostrivane::media
