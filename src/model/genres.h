#pragma once
// Element kinds.  The row of a grid cell is the kind of the element in it;
// this table is the one place that knows which rows make up which kind and
// what a kind can hold and do.  Everything else asks it by row.
#include <QString>

namespace ostrivane::model {

class TableLangue;

enum TGenreElement : int {
  geSon = 1,
  geVideo = 2,
  geFond = 3,
  geImage = 4,  // rows 4..23
  gePersonnage = 24,
  gePanorama = 25,
  geAnimation = 26,  // rows 26..29
  geTexte = 30,      // rows 30..49
  geZone = 50,       // rows 50..59
  geMotsCles = 60,
  geTexteLong = 61,
};
constexpr int kRows = 61;
constexpr int kColumns = 20;

// Rows that the clipboard and the dialogs treat alike: the background shares
// the pictures' group (and their dialog).
enum GroupeLignes : int {
  grSon,
  grVideo,
  grImage,  // background and pictures
  grPersonnage,
  grPanorama,
  grAnimation,
  grTexte,
  grZone,
  grMotsCles,
  grTexteLong,
  kNombreGroupes,
};

// What the elements of a kind are and do.
enum Capacite : unsigned {
  capImage = 1u << 0,        // drawn from a picture (background, pictures, character, panorama, animations)
  capBande = 1u << 1,        // a strip of frames
  capFichierMedia = 1u << 2,  // its Nom may be a media file that the export and the file list follow
  capCopieEntiere = 1u << 3,  // that file is copied whole on export, not packed into the page archive
  capTransmetRectangle = 1u << 4,  // its rectangle goes on to the row's next "disappear" element on the stage
  capRectangleParLigne = 1u << 5,  // every element of the row takes the row's one rectangle
  capTexteDansGrille = 1u << 6,    // the grid cell shows Nom itself, not a file name
};

struct Genre {
  TGenreElement genre;
  int premiere, derniere;  // its rows
  GroupeLignes groupe;
  unsigned capacites;
};

inline constexpr Genre kGenres[] = {
    {geSon, 1, 1, grSon, capFichierMedia | capCopieEntiere},
    {geVideo, 2, 2, grVideo, capFichierMedia | capCopieEntiere | capTransmetRectangle},
    {geFond, 3, 3, grImage, capImage | capFichierMedia | capRectangleParLigne},
    {geImage, 4, 23, grImage, capImage | capFichierMedia | capRectangleParLigne},
    {gePersonnage, 24, 24, grPersonnage, capImage | capBande | capFichierMedia | capTransmetRectangle},
    {gePanorama, 25, 25, grPanorama, capImage | capFichierMedia | capTransmetRectangle},
    {geAnimation, 26, 29, grAnimation, capImage | capBande | capFichierMedia | capTransmetRectangle},
    {geTexte, 30, 49, grTexte, capTransmetRectangle | capTexteDansGrille},
    {geZone, 50, 59, grZone, capTexteDansGrille},
    {geMotsCles, 60, 60, grMotsCles, capTexteDansGrille},
    {geTexteLong, 61, 61, grTexteLong, capFichierMedia | capCopieEntiere},
};

// The kind of a grid row; nullptr for a row outside 1..kRows.
constexpr const Genre* genreDeLigne(int row) {
  for (const Genre& g : kGenres)
    if (row >= g.premiere && row <= g.derniere) return &g;
  return nullptr;
}
constexpr const Genre& genre(TGenreElement g) {
  for (const Genre& k : kGenres)
    if (k.genre == g) return k;
  return kGenres[0];
}

// Kind of a grid row (1..61): the first row of its group.
TGenreElement genreOfRow(int row);

constexpr bool estLigne(int row) { return genreDeLigne(row) != nullptr; }
constexpr bool estCellule(int colonne, int ligne) { return estLigne(ligne) && colonne >= 1 && colonne <= kColumns; }
constexpr int premiereLigne(TGenreElement g) { return genre(g).premiere; }
constexpr int derniereLigne(TGenreElement g) { return genre(g).derniere; }
constexpr int nombreLignes(TGenreElement g) { return derniereLigne(g) - premiereLigne(g) + 1; }
// How many rows have the capacity.
constexpr int nombreLignes(Capacite c) {
  int n = 0;
  for (const Genre& g : kGenres)
    if (g.capacites & c) n += g.derniere - g.premiere + 1;
  return n;
}
// A zone's number, from 1 on its first row.
constexpr int numeroZone(int row) { return row - premiereLigne(geZone) + 1; }

constexpr bool estDeGenre(int row, TGenreElement g) {
  const Genre* k = genreDeLigne(row);
  return k && k->genre == g;
}
constexpr bool aCapacite(int row, Capacite c) {
  const Genre* k = genreDeLigne(row);
  return k && (k->capacites & c) != 0;
}
// The row group (0..9); -1 outside the grid.
constexpr int groupeDeLigne(int row) {
  const Genre* k = genreDeLigne(row);
  return k ? k->groupe : -1;
}

// Background and picture rows.
constexpr bool estImage(int row) { return groupeDeLigne(row) == grImage; }
constexpr bool estAnimation(int row) { return estDeGenre(row, geAnimation); }
constexpr bool estTexte(int row) { return estDeGenre(row, geTexte); }
constexpr bool estZone(int row) { return estDeGenre(row, geZone); }
// Drawn from a picture: background, pictures, character, panorama, animations.
constexpr bool aUneImage(int row) { return aCapacite(row, capImage); }
// A strip of frames: the character and the animations.
constexpr bool estBande(int row) { return aCapacite(row, capBande); }

// The per-row tables (the editor's rectangles, the player's click zones) hold
// one entry for each row from the video on; a row's entry is its index.
constexpr int kLignesTables = 62;
constexpr int indexTable(int row) { return row - geVideo; }
constexpr int ligneDeTable(int index) { return index + geVideo; }
constexpr bool dansTables(int row) { return row >= geVideo && indexTable(row) < kLignesTables; }

// Special names.  An element whose Nom is one of these texts shows nothing
// of its own: it ends the row's previous element.
enum TexteSpecial : int {
  kTexteDisparition = 122,      // the previous element of the row disappears
  kTexteDisparitionFond = 123,  // the same for the background row
  kTexteArretSon = 124,         // the previous sound stops
};
bool nomDisparition(const QString& nom, const TableLangue& langue);  // 122 or 123
bool nomArretSon(const QString& nom, const TableLangue& langue);     // 124
// Any of the three: an element that only ends another one.
bool nomMarqueFin(const QString& nom, const TableLangue& langue);

}  // namespace ostrivane::model
