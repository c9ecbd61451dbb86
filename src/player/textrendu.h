#pragma once
// The text of a text element rendered at the element's size: the text and
// its shadow opaque, the key colour around them with alpha 0.
#include <QImage>
#include <QSize>

class TableLangue;
class TEnregElement;

QImage rendTexte(const TEnregElement& rec, QSize size, const TableLangue& langue);
