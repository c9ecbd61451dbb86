#include "player/textrendu.h"

QImage rendTexte(const TEnregElement&, QSize, const TableLangue&, QPlainTextEdit&) { return QImage(); }
