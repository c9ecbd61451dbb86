#pragma once
// The text of a text element rendered at the element's size: the text and
// its shadow opaque, the key colour around them with alpha 0.
#include <QImage>
#include <QSize>

namespace ostrivane::model {
class TableLangue;
class TEnregElement;
}  // namespace ostrivane::model

namespace ostrivane::player {

QImage rendTexte(const model::TEnregElement& rec, QSize size, const model::TableLangue& langue);

}  // namespace ostrivane::player
