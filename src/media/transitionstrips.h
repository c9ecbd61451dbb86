#pragma once
// Strip and random-block effects (effect numbers 5 and 17 to 27).
#include "media/transition.h"

namespace ostrivane::media {

bool EstEffetBandes(int numero);
void EffetBandes(int numero, TransitionContext& ctx, const TransitionFrame& f);

}  // namespace ostrivane::media
