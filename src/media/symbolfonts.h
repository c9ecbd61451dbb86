#pragma once
// The characters of the Symbol and Wingdings fonts, whose bytes are no
// code page's: each byte stands for the picture the font draws there.
#include <QString>

namespace ostrivane::media {

enum class SymbolFont { None, Symbol, Wingdings };

// The font of that name, when it is one of them.
SymbolFont symbolFontNamed(const QString& name);
// The Unicode character of byte (or of U+F0xx, the private codes writers give
// those bytes); 0 when the font has none there.
char32_t symbolCharacter(SymbolFont font, char32_t byte);

}  // namespace ostrivane::media
