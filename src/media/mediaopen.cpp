#include "media/mediaopen.h"

#include "model/genres.h"
#include "model/langue.h"
#include "model/messageboxes.h"
#include "platform/errors.h"
#include "platform/mediadevice.h"
#include "platform/winfs.h"

namespace ostrivane::media {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

QString upperExtension(const QString& file) { return winfs::extension(file).toUpper(); }

}  // namespace

void OuvreMedia(MediaDevice& player, const QString& file, QWidget* display) {
  const QString ext = upperExtension(file);
  if (ext != ".WAV" && ext != ".MID") player.setDisplay(display);
  player.setFileName(file);
  player.open();
}

bool AfficheMedia(DriveCells drives, const TableLangue& langue, const QString& name, MediaDevice& player,
                  const QString& tag1, const QString& tag2, QWidget* display) {
  if (name == langue.Traduction(kTexteArretSon) || name == langue.Traduction(kTexteDisparitionFond)) return true;
  if (!ChercheFichier(drives, name)) {
    MessageOk(tag1 + ' ' + langue.Traduction(43) + ' ' + name + ' ' + langue.Traduction(44));
    return false;
  }
  const QString path = drives.LecteurCourant + name;
  try {
    OuvreMedia(player, path, display);
  } catch (const IoError&) {
    MessageOk(tag2 + ' ' + langue.Traduction(43) + ' ' + path + ' ' + langue.Traduction(45));
    return false;
  }
  return true;
}

namespace playerside {

bool MediaKind(MediaDevice& device, const QString& file, QWidget* display, bool* isMpeg) {
  const QString ext = upperExtension(file);
  const bool soundOnly = ext == ".WAV" || ext == ".MID" || ext == ".MP3";
  device.setDisplay(soundOnly ? nullptr : display);
  if (isMpeg) *isMpeg = ext == ".MPEG" || ext == ".MPG";
  device.setFileName(file);
  try {
    device.open();
  } catch (const AppError&) {
    return false;  // the device stays closed
  }
  return device.isOpen();
}

bool AfficheMedia(DriveCells drives, const TableLangue& langue, const QString& name, MediaDevice& device,
                  const QString& tag1, const QString& tag2, QWidget* display, bool* isMpeg) {
  if (nomDisparition(name, langue)) return true;
  if (!playerside::ChercheFichier(drives, name, langue)) {
    MessageOk(tag1 + langue.Traduction(43) + ' ' + name + ' ' + langue.Traduction(44));
    return false;
  }
  const QString path = drives.LecteurCourant + name;
  if (!MediaKind(device, path, display, isMpeg)) {
    MessageOk(tag2 + langue.Traduction(43) + ' ' + path + ' ' + langue.Traduction(45));
    return false;
  }
  return true;
}

}  // namespace playerside

}  // namespace ostrivane::media
