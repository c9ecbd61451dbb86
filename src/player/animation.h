#pragma once

namespace ostrivane::player {

// Animations (rows 26..29): the frames move in equal steps to their arrival
// point.  Also the hooks through which the animation effects of characters
// and animations reach the page engine.
class TForm1;
struct EtatImages;

void DebutAnimation(TForm1& form, EtatImages& images);
// What a character or an animation shares before its frames start: its
// reloaded strip, its rectangle and action in the zone table, the page under
// it, and the effects' hooks.
void PrepareAnimation(TForm1& form, EtatImages& images);

}  // namespace ostrivane::player
