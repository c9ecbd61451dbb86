#pragma once

namespace ostrivane::player {

// The animated character (row 24): its frames cycle a number of times, or
// for as long as its own sound plays.
class TForm1;
struct EtatImages;

// Sets up the character of the record in hand.  False when its sound could
// not be opened: the character is passed over and the walk goes on.
bool DebutPersonnage(TForm1& form, EtatImages& images);

}  // namespace ostrivane::player
