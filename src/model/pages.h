#pragma once
// Upkeep of the page table BASE\PAGES.TAE (TablePages): live pages stand in
// increasing page number, numbers unique and at least 1; a title of one
// blank marks a deleted page until the table is compacted.
#include <QString>
#include <vector>

#include "model/records.h"

namespace ostrivane::model {

struct EtatEditeur;

// A live page has number n (IndexPage is left on it, or on the last record).
bool PageExiste(EtatEditeur& etat, int n);
// The smallest number not used by a live page, the table being sorted.
int NumeroPropose(EtatEditeur& etat);
// Drops the deleted pages, through BASE\pages.bis.
void CompactePages(EtatEditeur& etat);
// Sorts the table by page number, through BASE\pages.bis.  The sort is
// stable and ends whatever the numbers (a foreign document may hold the same
// number twice): no page is lost.
void TriePages(EtatEditeur& etat);
// Renames BASE\<ancien>.ACT and .Jou to <nouveau> and reopens the element
// file; stale files of a deleted page under the new number are replaced.
// A failed rename is reported and leaves the page as it was: false.
bool RenommePage(EtatEditeur& etat, int ancien, int nouveau);

// Live pages of the open table, in file order.
std::vector<TEnregPage> pagesVivantes(EtatEditeur& etat);
// A page as the lists show it: number, two blanks, title.
QString libellePage(const TEnregPage& page);
// Index at which the next page is appended: the first from 1 at the end.
int appendIndex(EtatEditeur& etat);

}  // namespace ostrivane::model
