#include "platform/mediadevice.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

#include "platform/bitmapbudget.h"
#include "platform/errorguard.h"
#include "platform/winfs.h"

namespace ostrivane::platform {

namespace {

// The media module: beside the program, else where the program's run path
// says (the build tree's program folder for the tests).
struct MediaModule {
  MediaBackendCreate create = nullptr;
  MediaOutputCount waveOutputs = nullptr;
  MediaOutputCount midiOutputs = nullptr;
  QString error;
};

const MediaModule& mediaModule() {
  static const MediaModule module = [] {
    MediaModule m;
    constexpr const char* kName = kMediaModule;
    void* handle = nullptr;
    if (QCoreApplication::instance()) {
      const QByteArray beside = QFile::encodeName(QCoreApplication::applicationDirPath() + '/' + kName);
      handle = ::dlopen(beside.constData(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!handle) handle = ::dlopen(kName, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      m.error = QString::fromLocal8Bit(::dlerror());
      return m;
    }
    m.create = reinterpret_cast<MediaBackendCreate>(::dlsym(handle, "ostrivane_media_create"));
    m.waveOutputs = reinterpret_cast<MediaOutputCount>(::dlsym(handle, "ostrivane_media_wave_outputs"));
    m.midiOutputs = reinterpret_cast<MediaOutputCount>(::dlsym(handle, "ostrivane_media_midi_outputs"));
    if (!m.create || !m.waveOutputs || !m.midiOutputs) {
      m.create = nullptr;
      m.error = QStringLiteral("%1 lacks its entry points").arg(QString::fromLatin1(kName));
    }
    return m;
  }();
  return module;
}

void runGuarded(const std::function<void()>& work) { guarded(work); }

// A standard MIDI file (told by its content, whatever its name) with a chunk
// that does not fit in it.  The framework's MIDI parser trusts a track's
// length and reads beyond its buffer on one that does not fit, so such a
// file is refused before it gets there.
bool damagedMidi(const QString& host) {
  QFile f(host);
  if (!f.open(QIODevice::ReadOnly) || f.peek(4) != "MThd") return false;
  if (!fileWithinBudget(f.size())) return true;
  const QByteArray bytes = f.readAll();
  const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
  for (qint64 at = 0; at < bytes.size();) {
    if (bytes.size() - at < 8) break;  // a few bytes of padding after the last chunk
    const qint64 length = qint64(d[at + 4]) << 24 | d[at + 5] << 16 | d[at + 6] << 8 | d[at + 7];
    if (length > bytes.size() - at - 8) return true;
    at += 8 + length;
  }
  return false;
}

}  // namespace

MediaDevice::MediaDevice(QObject* parent) : QObject(parent) {
  const MediaModule& module = mediaModule();
  if (!module.create) throw IoError(tr("Sounds and videos cannot be played: %1.").arg(module.error));
  backend_.reset(module.create(&runGuarded, kOpenTimeoutMs));
}

MediaDevice::~MediaDevice() {
  // No notification reaches a device that is going.
  backend_->setNotifyHandler(nullptr);
}

void MediaDevice::open() {
  if (backend_->isOpen()) backend_->close();
  const QString host = winfs::toHost(fileName_);
  if (host.isEmpty() || !QFileInfo(host).isFile())
    throw IoError(tr("Cannot open media file %1: the file does not exist.").arg(fileName_));
  if (damagedMidi(host))
    throw IoError(tr("Cannot open media file %1: the file is damaged.").arg(fileName_));
  QString error;
  if (!backend_->open(QUrl::fromLocalFile(host), error))
    throw IoError(tr("Cannot open media file %1: %2.").arg(fileName_, error));
}

void MediaDevice::setPosition(qint64 ms) {
  if (!backend_->isOpen()) throw MediaError(tr("The media device is not open."));
  backend_->setPosition(ms);
}

void MediaDevice::play() {
  if (!backend_->isOpen()) throw MediaError(tr("The media device is not open."));
  backend_->play();
}

int MediaDevice::waveOutputCount() {
  const MediaModule& module = mediaModule();
  return module.create ? module.waveOutputs() : 0;
}

int MediaDevice::midiOutputCount() {
  const MediaModule& module = mediaModule();
  return module.create ? module.midiOutputs() : 0;
}

}  // namespace ostrivane::platform

// Its meta-object code goes with it.
#include "moc_mediadevice.cpp"
