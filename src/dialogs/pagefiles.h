#pragma once
// The current page's files as the main window and the element dialogs share
// them: the element file BASE\<page>.ACT, its compaction, the play-order file
// BASE\<page>.Jou rebuilt from the grid, the per-row rectangles, and the
// rectangle handed to a following "disappear" element.
#include <QRect>
#include <QString>
#include <functional>

class QWidget;

namespace ostrivane::model {
struct EtatEditeur;
class FenetrePrincipale;
class TEnregElement;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

// Text of the grid cell of a filled element: Nom itself for rows 30..60 (texts,
// zones, keyword list), the file-name part of Nom (after the last "\" or ":") otherwise.
QString texteCellule(const model::TEnregElement& e);
// A record inside the grid (rows 1..61, columns 1..20): the only ones shown,
// played or given a row's rectangle.
bool insideGrid(const model::TEnregElement& e);
// The record's rectangle into its row's entry of the per-row tables; a row
// without an entry (the sound's, or one outside the tables) is left alone.
void setRowRectangle(model::EtatEditeur& etat, const model::TEnregElement& e);

// The six per-row tables (LigneGauche, LigneHaut, LigneLargeur, LigneHauteur,
// LigneIndexJou, LigneDisparait): all 0, row 3 = (0, 0, LargeurPage, HauteurPage).
void AlloueTableauxLignes(model::EtatEditeur& etat);
// The rectangles of the rows from the whole element file: the last record of
// each row wins; the background row keeps the page.
void CalculEtatLignes(model::EtatEditeur& etat);
// The row's rectangle from its last element before the column.
void CalculEtatLignesAvant(model::EtatEditeur& etat, int colonne, int ligne);
// The same for an animation row, from the arrival point (Texte1, Texte2) of
// its last element before the column that is not a "disappear" element.
void CalculEtatLignesAnim(model::EtatEditeur& etat, int colonne, int ligne);

// Squeezes deleted records out of BASE\<PageCourante>.ACT (pictures of rows 3..23 take their row's rectangle).
void CompacteAct(model::EtatEditeur& etat);

// Whether grid cell (colonne 1..20, ligne 1..61) is filled: the grid's texts decide.
using CelluleRemplie = std::function<bool(int colonne, int ligne)>;
// Modifie := true, CompacteAct, then BASE\<page>.Jou rebuilt in play order (column by column, row by row).
void EcritJou(model::EtatEditeur& etat, int page, const CelluleRemplie& remplie);

// Open BASE\<PageCourante>.JOU / .ACT (record size 952), index 0. Missing: text 19, the form (when given) is closed, false.
bool OuvreJou(model::EtatEditeur& etat, QWidget* form);
bool OuvreAct(model::EtatEditeur& etat, QWidget* form);

// The one-level undo snapshot: BASE\<page>.act copied to BASE\def.cop, then
// FichierAct reopened and, when it holds records, the record at the same
// index read back into TamponAct. Does nothing without a page; a missing
// page file is reported (texts 2 and 3) and false returned.
bool MemoriseAnnuler(model::EtatEditeur& etat);
// The undo file's path.
QString SauvegardeAnnuler(const model::EtatEditeur& etat);

// Brings the play-order file back into play order through the main window's EcritJou.
void ReordonneJou(model::EtatEditeur& etat, model::FenetrePrincipale& fenetre);

// Hands the rectangle to the "disappear" element that follows in the row; false after text 14 when the write failed (the caller then closes the main window).
bool PositionDisparitionAct(model::EtatEditeur& etat, int ligne, int colonne, QRect rectangle);
bool PositionDisparitionJou(model::EtatEditeur& etat, int ligne, int colonne, QRect rectangle);

// Every "." of the text replaced by ",": the pause fallback for a decimal comma.
QString PointEnVirgule(const QString& text);

}  // namespace ostrivane::dialogs
