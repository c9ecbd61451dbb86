#pragma once
// Test bench of the player: a stepped event loop (ticks and pauses counted,
// not waited for), a language table whose text n is "Tn", and presentations
// written through the shared record builders.
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "common/records.h"
#include "model/records.h"
#include "player/boucle.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::player;
using namespace ostrivane::testing;

class BouclePas : public Boucle {
 public:
  struct Timer;
  std::unique_ptr<Minuteur> createTimer() override;
  void post(std::function<void()> work) override { posted.push_back(std::move(work)); }
  qint64 elapsedMs() override { return qint64(now); }
  void waitPainting(qint64 untilMs) override;

  // Runs deferred work, at most limit calls; the number run.
  int drain(int limit = 10000);
  // Moves the clock to the next due tick of an enabled timer and runs it
  // (then the deferred work).  False when no timer is enabled.
  bool step();
  // Steps until done() or no timer is enabled or limit ticks; the ticks run.
  int stepUntil(const std::function<bool()>& done, int limit = 100000);

  double now = 0;
  std::deque<std::function<void()>> posted;
  std::vector<Timer*> timers;
  std::vector<qint64> waits;  // targets given to waitPainting
  int ticks = 0;
};

// One player run: temporary program folder with the table, drives C=/,
// a private runtime folder, the scripted dialogs.
struct Banc {
  QTemporaryDir tmp;
  QString prog;     // host path of the program folder
  QString runtime;  // host path of the runtime folder
  Banc();
  ~Banc();
  QString win(const QString& host) const;  // Windows form of a host path
};

// Colour of the page picture at (x, y), as 0xRRGGBB.
quint32 pixel(const QImage& page, int x, int y);
