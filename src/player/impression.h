#pragma once
// The two printing actions: the screen, enlarged three times in the middle
// of the page, and a text file, line after line in the font the viewer chose.
#include <QString>

class QWidget;

namespace ostrivane::player {

// Lines per page and the step between them, in printer pixels, for a page
// height and a font of pixelSize (the chosen size at the printer's
// resolution).  A font too large for the page still prints one line a page.
struct MiseEnPageTexte {
  int lignes = 1;
  int pas = 0;
};
MiseEnPageTexte CalculeMiseEnPage(int hauteurPage, int pixelSize);

// The print dialog, the font dialog, then every copy asked for of the file
// (a full path).  Nothing is printed when a dialog is cancelled.
void PrintTextFile(const QString& file);

// The print dialog, then every copy asked for of the window's area.
void PrintScreen(QWidget& window);

}  // namespace ostrivane::player
