#pragma once
// The drive table: Windows drive letters mapped to host folders, each with a
// kind.  By default C: is "/" and mounted optical, removable and network file
// systems take the following letters in mount order.  The setting
// OSTRIVANE_DRIVES (for example "C=/;D=/srv/cdcopy:cd") replaces the table.
#include <QChar>
#include <QList>
#include <QString>

namespace ostrivane::platform {

enum class DriveKind { Fixed, Network, CdRom, Unknown };

struct Drive {
  QChar letter;     // upper case
  QString root;     // host folder, absolute, no trailing '/' except for "/"
  DriveKind kind = DriveKind::Fixed;
};

class DriveTable {
 public:
  // The table the environment asks for: OSTRIVANE_DRIVES when set, else a scan of the mounts.
  static DriveTable fromEnvironment();
  // Parses "C=/;D=/srv/cdcopy:cd"; kinds: fixed (default), net, cd, unknown.
  static DriveTable fromSetting(const QString& setting);
  // C: = "/", then the optical, removable and network mounts of mountsText (/proc/self/mounts format).
  static DriveTable fromMounts(const QString& mountsText);

  const QList<Drive>& drives() const { return drives_; }
  const Drive* find(QChar letter) const;
  // Host folder of a drive, empty when the letter has no drive.
  QString rootOf(QChar letter) const;
  // Kind of the drive, Unknown when the letter has no drive.
  DriveKind kindOf(QChar letter) const;
  // Windows form of a host path through the longest matching root; empty when none matches.
  QString toWindows(const QString& hostPath) const;

  void add(QChar letter, const QString& root, DriveKind kind);

 private:
  QList<Drive> drives_;
};

// The process's drive table, read from the environment on first use.
const DriveTable& driveTable();
void setDriveTable(const DriveTable& table);
// A drive is ready when it is in the table and its root folder can be read
// (what a CD drive without a disc, or an unmounted share, cannot).
bool driveReady(QChar letter);

}  // namespace ostrivane::platform
