#pragma once
// A reader of rich-text files into a QTextDocument, for long-text files.
// It keeps what such files carry for their text: the font and colour tables,
// bold, italic, underline, strike-out, font sizes, text and background
// colours, paragraphs with their alignment, table cells (apart by tabs, a
// row a paragraph), hidden text (left out), characters in the code page of
// \ansicpg or of their font's \fcharset (Windows-1252 when none is given),
// their \'hh escapes, \uN characters, and the Symbol and Wingdings fonts'
// characters as their Unicode ones; everything else (pictures, objects,
// style sheets, document information) is skipped.
//
// Any input is safe: groups nest to any depth without recursion (their
// states on a stack that grows only where the formatting changes), control
// words and numbers have bounded lengths, and the document grows only with
// the text.
#include <QByteArray>

class QTextDocument;

namespace ostrivane::media {

// True when the bytes begin as a rich-text file ("{\rtf").
bool looksLikeRtf(const QByteArray& data);

// Replaces the document's content with the text of data.
void readRtf(const QByteArray& data, QTextDocument& document);

}  // namespace ostrivane::media
