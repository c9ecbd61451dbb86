#pragma once
// A player on a presentation with sounds and videos: the page engine's
// timers are stepped, while the media devices play in real time and report
// their ends through the event loop.  Media files come from the platform's
// test set (sox, ffmpeg, a small MIDI file).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <functional>
#include <memory>

#include "platform/imagecontrol.h"
#include "platform/mediadevice.h"
#include "platform/singleinstance.h"
#include "platform/test_mediadevice_files.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"
#include "player/tform1.h"
#include "support_player.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;
using namespace ostrivane::testing;

namespace sontest {

struct Joueur {
  Banc banc;
  std::unique_ptr<ScriptedUi> ownUi;
  ScriptedUi& ui;
  BouclePas boucle;
  EtatLecteur etat;
  std::unique_ptr<SingleInstance> instance;
  std::unique_ptr<TForm1> form;

  explicit Joueur(const std::vector<Page>& pages, ScriptedUi* externe = nullptr)
      : ownUi(externe ? nullptr : std::make_unique<ScriptedUi>()), ui(externe ? *externe : *ownUi) {
    const QString doc = banc.tmp.path() + "/doc";
    QDir().mkpath(doc);
    writePresentation(doc, "demo", pages, {"x", "640", "480", "1", ""});
    etat.Arguments = QStringList{banc.win(doc + "/demo.OSV")};
    etat.NomProgramme = "tovique";
    instance = std::make_unique<SingleInstance>(
        QStringLiteral("TestSon%1").arg(QCoreApplication::applicationPid()));
    form = std::make_unique<TForm1>(etat, &boucle, *instance);
  }
  ~Joueur() {
    if (form && form->isVisible()) form->close();
  }
  void start() {
    form->show();
    boucle.drain();
  }
  // Steps the engine's timers and lets the media devices run, until done()
  // holds or ms of real time have passed.
  bool attends(const std::function<bool()>& done, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > ms) return false;
      if (!boucle.step()) QTest::qWait(5);
      else QCoreApplication::processEvents();
    }
    return true;
  }
  // Lets real time pass without stepping the engine's timers, until done()
  // holds or ms have passed.
  bool laisse(const std::function<bool()>& done, int ms = 15000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > ms) return false;
      boucle.drain();
      QTest::qWait(5);
    }
    boucle.drain();
    return true;
  }
  void laisse(int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
      boucle.drain();
      QTest::qWait(5);
    }
    boucle.drain();
  }
  quint32 at(int x, int y) { return pixel(form->Im1->picture(), x, y); }
  bool fini() const { return etat.PageFinie; }
};

// The drive-less name a record stores for a host file (drive C: is "/").
inline QString nomMedia(const QString& host) { return winfs::fromHost(host).mid(2); }

// What a test with sound needs before its first use of the media framework:
// the media files in folder and a null sink as the sound server, with a MIDI
// synthesiser.  Empty when all is there, else why the test cannot run.
inline QString prepareSound(const QString& folder, std::unique_ptr<mediatest::NullSink>& sink) {
  QString why;
  if (!mediatest::makeMediaFiles(folder, why)) return why;
  sink = std::make_unique<mediatest::NullSink>(QDir(folder).filePath("pulse"));
  if (!sink->start()) return QStringLiteral("no PulseAudio here");
  qputenv("PULSE_SERVER", sink->server().toUtf8());
  if (MediaDevice::midiOutputCount() == 0) return QStringLiteral("no MIDI synthesiser");
  return QString();
}

}  // namespace sontest
