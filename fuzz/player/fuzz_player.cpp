// Feeds a presentation cut from arbitrary bytes (element data .OSV, settings
// .INI, keywords .PMG, separated by the seed separator) to the player: the
// import, the page split and the walk of the first pages on the stepped
// event loop, with a bounded number of ticks.  Every element kind meets
// whatever numbers its record holds; the media named may be missing.
#include <QDir>
#include <QFile>

#include "platform/drives.h"

#include "fuzzing.h"
#include "support_elements.h"

namespace {

void put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
  f.write(bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::application();
  const QList<QByteArray> files = fuzzing::parts(fuzzing::bytesOf(data, size), 3);
  LecteurElements l;
  // The media the seeds name (\media\...) are on a CD drive, as a published
  // presentation's are: a picture, a strip of four frames and a text.
  const QString cd = l.banc.tmp.path() + "/cd";
  QDir().mkpath(cd + "/media");
  uni(QSize(32, 24), 0x3366CC).save(cd + "/media/a.bmp");
  uni(QSize(128, 24), 0xCC6633).save(cd + "/media/b.bmp");
  put(cd + "/media/t.txt", "Une ligne\r\net une autre\r\n");
  setDriveTable(DriveTable::fromSetting(QStringLiteral("C=/;D=%1:cd").arg(cd)));
  put(l.doc + "/demo.OSV", files[0]);
  put(l.doc + "/demo.INI", files[1]);
  if (!files[2].isEmpty()) put(l.doc + "/demo.PMG", files[2]);
  l.etat.Arguments = QStringList{l.banc.win(l.doc + "/demo.OSV")};
  l.etat.NomProgramme = "tovique";
  l.instance = std::make_unique<SingleInstance>(QStringLiteral("FuzzPlayer%1").arg(QCoreApplication::applicationPid()));
  l.form = std::make_unique<TForm1>(l.etat, &l.boucle, *l.instance);
  if (l.form->creationReussie()) {
    l.start();
    l.boucle.stepUntil([&] { return l.etat.PageFinie; }, 2000);
  }
  return 0;
}
