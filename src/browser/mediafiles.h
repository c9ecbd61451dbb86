#pragma once
// The files the browser shows: a folder's entries matching its mask, and the
// kind of each by its extension.
#include <QString>
#include <QStringList>

namespace ostrivane::browser {

// The file list's mask.
extern const QString kMediaMask;

enum class MediaKind { Picture, Video, Sound, Other };

// By the upper-cased extension: AVI, MOV, MPG, MPEG are videos; WAV, MP3, MID sounds;
// JPG, JPEG, BMP, ICO, WMF, EMF, GIF, GIFF pictures.
MediaKind mediaKind(const QString& fileName);

// Names (without folder) of the regular files of a Windows folder that match
// a mask of ';'-separated wildcards, each once, sorted without regard to case.
// A FIFO, device or socket named like a picture (or a link to one) is never
// listed: reading it would block or never end.
QStringList listMatching(const QString& folder, const QString& mask = kMediaMask);

// Why a file (Windows path) is not read whole: empty when it is a regular
// file within the size budget.
QString whyNotReadable(const QString& file);

// The hidden file list of the browser: a folder, the mask and the matching
// names, read again by Update().
struct FileListBox {
  QString Directory;  // Windows form
  QString Mask = kMediaMask;
  QStringList Items;

  void Update() { Items = listMatching(Directory, Mask); }
  // Windows path of item i.
  QString path(int i) const;
};

}  // namespace ostrivane::browser
