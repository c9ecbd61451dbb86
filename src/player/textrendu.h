#pragma once
// The text of a text element rendered at the element's size: the rendered
// pixels opaque, everything else with alpha 0.  Until the shared text drawing
// is in the build this is a null picture, and the element shows the page
// under it.
#include <QImage>
#include <QSize>

class QPlainTextEdit;
class TableLangue;
class TEnregElement;

QImage rendTexte(const TEnregElement& rec, QSize size, const TableLangue& langue, QPlainTextEdit& memo);
