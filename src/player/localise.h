#pragma once
// Finding the file an action names.  The presentation may have been copied
// from its CD to a hard disk, or run from another drive than it was made on:
// the path's own drive first, then the drives the player knows, then all.
#include <QString>

#include "media/lookup.h"

namespace ostrivane::model {
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::player {

// The full path of an existing file for path (a full path with a two-character
// drive prefix), or "0" when no drive holds it, after message 59 with the last
// path tried.  Only the full scan moves LecteurCourant.
QString LocaliseFichierAction(media::DriveCells drives, const model::TableLangue& langue, const QString& path);

}  // namespace ostrivane::player
