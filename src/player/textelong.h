#pragma once

namespace ostrivane::player {

// The long text (row 61): a read-only scrolling box showing a text or a
// rich-text file.
class TForm1;

void DebutTexteLong(TForm1& form);

}  // namespace ostrivane::player
