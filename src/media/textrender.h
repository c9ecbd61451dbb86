#pragma once
// Text elements are rendered into a picture of the element's size on a key
// colour, so that they come onto the page like pictures and let the page show
// through.  Text is drawn without antialiasing at 96 dpi: every pixel is the
// text colour, the shadow colour or the key colour, and keying stays exact.
#include <QFont>
#include <QImage>
#include <QString>

#include "platform/imagecontrol.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace ostrivane::model {
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::media {

// White, unless the text or the shadow is white; then grey (128, 128, 128),
// unless one of them is that grey; then green (0, 128, 0).
platform::WinColour textKeyColour(platform::WinColour textColour, platform::WinColour shadowColour);

// The font of a font comma text (name, style word, size in points), drawn
// without antialiasing.  A size that is no number raises ConvertError.
QFont textFont(const model::TableLangue& langue, const QString& fontCommaText);

// Makes target a width x height 96-dpi picture and renders the lines of the
// text comma text in it with the font and layout comma texts (alignment word,
// line spacing, shadow offsets X and Y).  Left and top play no part.
void DessineTexte(const model::TableLangue& langue, const QString& text, const QString& fontCommaText,
                  const QString& layoutCommaText, platform::WinColour textColour, platform::WinColour shadowColour, QImage& target,
                  int left, int top, int width, int height);

// One line at height y: placed by its width plus |shadow X| in areaWidth
// (text 145 left, 146 right, anything else centred), its shadow behind it.
void DessineLigne(const QString& line, QImage& target, const QFont& font, int shadowX, int shadowY, int absX,
                  int absY, int lineWidth, int y, int areaWidth, const QString& alignment,
                  const model::TableLangue& langue, platform::WinColour textColour, platform::WinColour shadowColour, platform::WinColour keyColour);

// A placeholder label centred in image: maroon text in the font of text 142,
// as large as fits from 48 points down to 3, with a yellow edge 2 pixels to
// its right.  Left and top play no part.
void DessineTexteImage(const model::TableLangue& langue, const QString& text, QImage& image, int left, int top,
                       int width, int height);

// Measures the memo's text in fonteCourante: the widest line plus |shadow X|,
// and the sum of the line heights plus |shadow Y| each, with the spacing
// between lines; writes both into the fields and sets the memo's scroll bars.
// A spacing or offset that is no number raises ConvertError; an empty
// spacing counts 0.
void InitMemoTexte(const QFont& fonteCourante, QPlainTextEdit& memo, const QString& shadowXText,
                   const QString& shadowYText, QLineEdit& widthField, QLineEdit& heightField,
                   const QString& spacingText, QWidget& measuring);

// A 96-dpi picture of the size, in the format the renderers use; null when
// empty or above the bitmap budget.
QImage textPicture(int width, int height);

}  // namespace ostrivane::media
