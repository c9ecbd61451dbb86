#pragma once
// Opening the sound or video of an element in a media device: which files
// get a display window, the special names that open nothing, and the drive
// lookup of the stored drive-less path.  The player's variants accept more
// display-less types and word their messages differently.
#include <QString>

#include "media/lookup.h"

class QWidget;

namespace ostrivane::platform {
class MediaDevice;
}  // namespace ostrivane::platform
namespace ostrivane::model {
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::media {

// Opens file (a full path) in player; every type but WAV and MID is shown
// in display.  Raises IoError when the file cannot be opened.
void OuvreMedia(platform::MediaDevice& player, const QString& file, QWidget* display);

// Opens the drive-less media name of an element.  Text 124 and text 123 open
// nothing (true).  A file found on no drive: "tag1 <43> name <44>", false; a
// file that cannot be opened: "tag2 <43> path <45>", false.
bool AfficheMedia(DriveCells drives, const model::TableLangue& langue, const QString& name, platform::MediaDevice& player,
                  const QString& tag1, const QString& tag2, QWidget* display);

namespace playerside {

// WAV, MID and MP3 play without display, everything else in display.  False
// when the file could not be opened (the device stays closed).  isMpeg tells
// whether the file is an MPEG video, whose panel outlives its close.
bool MediaKind(platform::MediaDevice& device, const QString& file, QWidget* display, bool* isMpeg = nullptr);

// The player's variant: text 122 and text 123 open nothing; the lookup shows
// message 41 for a missing file, then "tag1<43> name <44>"; a file that exists
// but cannot be played gives "tag2<43> path <45>" and false, so the
// presentation goes on without it.
bool AfficheMedia(DriveCells drives, const model::TableLangue& langue, const QString& name, platform::MediaDevice& device,
                  const QString& tag1, const QString& tag2, QWidget* display, bool* isMpeg = nullptr);

// Used to merge a video's rectangle with its control bar.
inline int Minimum(int a, int b) { return a < b ? a : b; }
inline int Maximum(int a, int b) { return a > b ? a : b; }

}  // namespace playerside

}  // namespace ostrivane::media
