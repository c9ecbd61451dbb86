#pragma once
// Loading a long-text file (a plain text or a rich-text file) into a rich edit.
#include <QString>

#include "media/lookup.h"

class QTextEdit;

namespace ostrivane::model {
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::media {

// The largest text file a long text shows: laying a text out grows faster
// than the text, and one of this size shows in well under a second.
inline constexpr qint64 kTexteLongMax = qint64(1) << 20;

// Looks the drive-less path up; a file found nowhere shows "<49> path <44>"
// and gives false.  Otherwise the file fills the edit: a rich-text file with
// its own formatting, any other file as Windows-1252 text.  A file that
// cannot be read, or is larger than kTexteLongMax, raises IoError.
bool ChargeFichierTexte(QTextEdit& edit, DriveCells drives, const model::TableLangue& langue, const QString& path);

// Gives a long-text box the scroll bar its viewers know: a raised grey thumb
// on a light track.
void giveClassicScrollBar(QTextEdit& edit);

}  // namespace ostrivane::media
