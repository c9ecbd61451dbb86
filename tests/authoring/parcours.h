#pragma once
// What the three steps of the authoring run hand on to each other: where the
// program folder, the media, the library and the project are, and what the
// presentation holds, so that the later steps know where to click.
#include <QColor>
#include <QPoint>
#include <QString>

namespace ostrivane::testing::parcours {

// The run's folder, kept between the steps (OSTRIVANE_AUTHORING_RUN overrides it).
inline QString dossier() {
  return qEnvironmentVariableIsSet("OSTRIVANE_AUTHORING_RUN") ? qEnvironmentVariable("OSTRIVANE_AUTHORING_RUN")
                                                               : QStringLiteral(TEST_BIN_DIR "/authoring-run");
}
inline QString programme() { return dossier() + "/prog"; }     // a fresh program folder
inline QString lecteurD() { return dossier() + "/d"; }         // drive D:, the media library in D:\biblio
inline QString medias() { return dossier() + "/medias"; }      // the author's own media files
inline QString projets() { return dossier() + "/projets"; }    // where the project is saved
inline QString projet() { return projets() + "/essai.PSV"; }   // the project, after Save As
inline QString drives() { return QStringLiteral("C=/;D=") + lecteurD(); }

// The pages.  Page 1: background colour and picture, pictures in JPEG, BMP,
// GIF and WMF, a text with shadow, and a zone going to page 2.  Page 2: a
// character, an animation, a panorama, a sound and a video from the library,
// and a keyword list.  Page 3: a long RTF text, a text with shadow and a zone
// that ends the presentation.
constexpr int kPages = 3;
//
// Page 1, column by column: 1 the background colour, 2 the background picture
// (fond.jpg: orange bands at y 0..119 and 240..359 over white), 3 to 6 the
// pictures (rows 4 to 7: image1.jpg red, image2.bmp green, image3.gif blue,
// image4.wmf yellow, 100 x 80 each), 7 the text (row 30), 8 the zone (row 50).
constexpr QRgb kCouleurFond = 0xFF204080;  // the background colour
constexpr QPoint kImage1{20, 260}, kImage2{130, 260}, kImage3{240, 260}, kImage4{350, 260};
constexpr QPoint kTexte1{20, 380};  // "Bienvenue" / "ici", white, 24 points, red shadow 3,3
// Page 2: the keyword list in row 60.
constexpr int kMotsColonne = 1;
// Page 3: the text "Au revoir" (row 30) and the zone (row 50).
constexpr int kTexte3Colonne = 1, kZone3Colonne = 2;
constexpr QPoint kTexte3{40, 60};
// The zones, in page coordinates (the page is 640 x 480).
constexpr int kZone1X = 440, kZone1Y = 360, kZone1W = 160, kZone1H = 90;  // page 1, to page 2
constexpr int kZone3X = 440, kZone3Y = 360, kZone3W = 160, kZone3H = 90;  // page 3, ends the presentation
// The keywords (Keywords dialog) and where each goes.
inline QString motPage3() { return QStringLiteral("suite"); }   // to page 3
inline QString motPage1() { return QStringLiteral("debut"); }   // to page 1

}  // namespace ostrivane::testing::parcours
