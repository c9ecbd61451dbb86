#pragma once
// Media files of every format the programs play, made for the tests with the
// installed tools (sox, ffmpeg) and a small MIDI file written here, and a
// private PulseAudio null sink for the tests that need a sound output.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>
#include <QElapsedTimer>

namespace mediatest {

// About one second each; the videos are 64 x 48 test patterns.
struct MediaFile {
  const char* name;
  bool video;
};
inline const MediaFile kFiles[] = {
    {"tone.wav", false}, {"tune.mid", false}, {"tone.mp3", false},
    {"clip.avi", true},  {"clip.mov", true},  {"clip.mpg", true},
};

inline QByteArray variableLength(quint32 n) {
  QByteArray out(1, char(n & 0x7F));
  while (n >>= 7) out.prepend(char((n & 0x7F) | 0x80));
  return out;
}

// Two quarter notes at 120 beats a minute: one second.
inline QByteArray smallMidi() {
  QByteArray track;
  track += variableLength(0) + QByteArray("\xFF\x51\x03\x07\xA1\x20", 6);  // 500000 us a beat
  track += variableLength(0) + QByteArray("\xC0\x00", 2);
  track += variableLength(0) + QByteArray("\x90\x3C\x64", 3);
  track += variableLength(480) + QByteArray("\x80\x3C\x00", 3);
  track += variableLength(0) + QByteArray("\x90\x40\x64", 3);
  track += variableLength(480) + QByteArray("\x80\x40\x00", 3);
  track += variableLength(0) + QByteArray("\xFF\x2F\x00", 3);
  auto be32 = [](quint32 v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    return QByteArray(b, 4);
  };
  QByteArray file = "MThd" + be32(6) + QByteArray("\x00\x01\x00\x01\x01\xE0", 6);
  file += "MTrk" + be32(quint32(track.size())) + track;
  return file;
}

inline bool run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Writes every file into dir; false when a tool is missing or fails.
inline bool makeMediaFiles(const QString& dir, QString& why) {
  if (QStandardPaths::findExecutable("sox").isEmpty() || QStandardPaths::findExecutable("ffmpeg").isEmpty()) {
    why = "sox and ffmpeg are needed";
    return false;
  }
  const QString d = dir + "/";
  const QStringList pattern = {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=d=1:s=64x48:r=10"};
  const QStringList sine = {"-f", "lavfi", "-i", "sine=f=440:d=1"};
  bool ok = run("sox", {"-n", "-r", "8000", "-c", "1", "-b", "16", d + "tone.wav", "synth", "1", "sine", "440"});
  ok = ok && run("ffmpeg", QStringList{"-v", "error", "-y"} + sine + QStringList{d + "tone.mp3"});
  ok = ok && run("ffmpeg", pattern + sine + QStringList{"-c:v", "mjpeg", "-c:a", "pcm_s16le", "-shortest", d + "clip.avi"});
  ok = ok && run("ffmpeg", pattern + QStringList{"-c:v", "mpeg4", d + "clip.mov"});
  ok = ok && run("ffmpeg", QStringList{"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=d=1:s=64x48:r=25"} + sine +
                               QStringList{"-c:v", "mpeg1video", "-c:a", "mp2", "-f", "mpeg", d + "clip.mpg"});
  QFile midi(d + "tune.mid");
  ok = ok && midi.open(QIODevice::WriteOnly) && midi.write(smallMidi()) > 0;
  if (!ok) why = "a media file could not be made";
  return ok;
}

// A PulseAudio server of the test's own, with one null sink, in a private
// folder so that it clashes with nothing; stopped by its process.
class NullSink {
 public:
  explicit NullSink(const QString& folder) : folder_(folder) {}
  ~NullSink() { stop(); }

  bool start() {
    if (QStandardPaths::findExecutable("pulseaudio").isEmpty()) return false;
    QDir().mkpath(folder_ + "/home");
    QDir().mkpath(folder_ + "/run");
    QFile::setPermissions(folder_ + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    socket_ = folder_ + "/native";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", folder_ + "/home");
    env.insert("XDG_RUNTIME_DIR", folder_ + "/run");
    env.insert("XDG_CONFIG_HOME", folder_ + "/home/.config");
    env.remove("PULSE_SERVER");
    process_.setProcessEnvironment(env);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.setStandardOutputFile(folder_ + "/pulse.log");
    process_.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                  "--log-target=stderr", "--load=module-null-sink",
                                  "--load=module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1"});
    if (!process_.waitForStarted(5000)) return false;
    QElapsedTimer t;
    t.start();
    while (!QFile::exists(socket_) && t.elapsed() < 10000 && process_.state() == QProcess::Running)
      QThread::msleep(20);
    return QFile::exists(socket_) && process_.state() == QProcess::Running;
  }
  QString server() const { return "unix:" + socket_; }
  void stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();  // SIGTERM to this process only
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(2000);
    }
  }

 private:
  QString folder_;
  QString socket_;
  QProcess process_;
};

}  // namespace mediatest
