#pragma once
// Font style words (texts 130 to 140) and the font routines of the dialogs.
// A style set of bold, italic, underline and strike-out maps to one word; the
// sets of three or four styles have none and show text 130.
#include <QFont>
#include <QString>

#include "platform/imagecontrol.h"

class QLabel;
class QTextEdit;
class QWidget;

namespace ostrivane::model {
struct EtatEditeur;
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::media {

enum FontStyle : unsigned { kBold = 1, kItalic = 2, kUnderline = 4, kStrikeOut = 8 };
using FontStyles = unsigned;

class StylesFonte {
 public:
  explicit StylesFonte(const model::TableLangue& langue) : langue_(langue) {}
  // The word of a set: text 130 for none and for sets without a word.
  QString mot(FontStyles styles) const;
  // The set of a word; a word that is none of them gives no style.
  FontStyles styles(const QString& word) const;

  static FontStyles of(const QFont& font);
  static void apply(QFont& font, FontStyles styles);

 private:
  const model::TableLangue& langue_;
};

// The control shows FonteCourante in the text colour, on white (on silver
// when the text is white); the labels show its name, size and style word.
void AfficheFonte(const model::EtatEditeur& etat, QWidget& control, QLabel& name, QLabel& size, QLabel& style,
                  platform::WinColour textColour);
// The same with the control's colour given (callers pass Couleur1 and Couleur2).
void AfficheFonteMot(const model::EtatEditeur& etat, QWidget& control, QLabel& name, QLabel& size, QLabel& style,
                     platform::WinColour fontColour, platform::WinColour controlColour);
// Only the three labels.
void AfficheFonteGlobale(const model::EtatEditeur& etat, QLabel& name, QLabel& size, QLabel& style);
// FonteCourante := name, size, the style of the word; the control shows it in
// the font colour on the background colour.  A size that is no number raises
// ConvertError.
void FixeFonte(model::EtatEditeur& etat, QWidget& control, const QString& fontName, const QString& sizeText,
               const QString& styleWord, platform::WinColour fontColour, platform::WinColour backColour);
void FixeFonteTexte(model::EtatEditeur& etat, QTextEdit& edit, const QString& fontName, const QString& sizeText,
                    const QString& styleWord, platform::WinColour fontColour, platform::WinColour backColour);

}  // namespace ostrivane::media
