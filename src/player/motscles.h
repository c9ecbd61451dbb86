#pragma once

namespace ostrivane::player {

// The keyword list (row 60): a drop-down list of the presentation's
// keywords, through which the viewer jumps to a page once the page's walk is over.
class TForm1;

// The element in hand: the list takes its font, colours and bounds and shows.
void DebutMotsCles(TForm1& form);
// The viewer picked a keyword: its page, at its column when it has one.
void ComboBox1Click(TForm1& form);

}  // namespace ostrivane::player
