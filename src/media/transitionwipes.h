#pragma once
// Wipe and slide effects: rectangles that grow with the progress (effect
// numbers 2, 3, 4, 6, 7 to 16 and 28 to 31).
#include "media/transition.h"

namespace ostrivane::media {

// True for the numbers this family draws.
bool EstEffetBalayage(int numero);
// One tick of effect numero.
void EffetBalayage(int numero, TransitionContext& ctx, const TransitionFrame& f);

}  // namespace ostrivane::media
