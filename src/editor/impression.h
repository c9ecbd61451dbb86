#pragma once
// Printing a page, or every page, as a framed table of its elements in play
// order, and printing the storyboard of the current page.  Only the page
// files are read.
#include <QString>

namespace ostrivane::model {
class TEnregElement;
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::editor {

class TSommaire;
class TFormPrint;

namespace impression {

// The "Print" dialog, then the focus back to the view that shows.
void Imprimer1Click(TSommaire& w);
// Text mode: the current page, or every live page of the page table.
void ImprimePageTexte(TSommaire& w);
void ImprimePagesTexte(TSommaire& w);
// The storyboard's thumbnails, three times enlarged, sheet after sheet.
void ImprimeStoryboard(TSommaire& w, TFormPrint* dialogue = nullptr);

// The four printed columns of an element.
QString colonneCellule(const model::EtatEditeur& etat, const model::TEnregElement& r);
QString colonneGenre(const model::EtatEditeur& etat, int ligne);
QString colonneNom(const model::EtatEditeur& etat, const model::TEnregElement& r);
QString colonneDetails(model::EtatEditeur& etat, const model::TEnregElement& r);

}  // namespace impression

}  // namespace ostrivane::editor
