#include "support_player.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "model/recordfile.h"
#include "model/settings.h"
#include "platform/codepage.h"
#include "platform/drives.h"
#include "platform/errorguard.h"
#include "platform/windowtimer.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::player;
using namespace ostrivane::testing;

struct BouclePas::Timer : Minuteur {
  BouclePas& loop;
  int interval_ = 1000;
  bool enabled_ = false;
  double due = 0;
  std::function<void()> handler;
  explicit Timer(BouclePas& l) : loop(l) { loop.timers.push_back(this); }
  ~Timer() override { loop.timers.erase(std::find(loop.timers.begin(), loop.timers.end(), this)); }
  void arm() { due = loop.now + WindowTimer::effectiveIntervalMs(interval_); }
  void setInterval(int ms) override {
    interval_ = std::max(ms, 0);
    if (enabled_) arm();
  }
  int interval() const override { return interval_; }
  void setEnabled(bool on) override {
    if (on && !enabled_) arm();
    enabled_ = on;
  }
  bool enabled() const override { return enabled_; }
  void setOnTimer(std::function<void()> h) override { handler = std::move(h); }
};

std::unique_ptr<Minuteur> BouclePas::createTimer() { return std::make_unique<Timer>(*this); }

void BouclePas::waitPainting(qint64 untilMs) {
  waits.push_back(untilMs);
  now = std::max(now, double(untilMs));
}

int BouclePas::drain(int limit) {
  int n = 0;
  while (!posted.empty() && n < limit) {
    auto work = std::move(posted.front());
    posted.pop_front();
    guarded(work);
    ++n;
  }
  return n;
}

bool BouclePas::step() {
  drain();
  Timer* next = nullptr;
  for (Timer* t : timers)
    if (t->enabled_ && (!next || t->due < next->due)) next = t;
  if (!next) return false;
  now = next->due;
  next->due += WindowTimer::effectiveIntervalMs(next->interval_);
  ++ticks;
  if (next->handler) guarded(next->handler);
  drain();
  return true;
}

int BouclePas::stepUntil(const std::function<bool()>& done, int limit) {
  int n = 0;
  drain();
  while (!done() && n < limit && step()) ++n;
  return n;
}

Banc::Banc() {
  setDriveTable(DriveTable::fromSetting("C=/"));
  prog = tmp.path() + "/prog";
  runtime = tmp.path() + "/run";
  QDir().mkpath(prog);
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
  writeLangue(prog);
  setProgramFolder(winfs::fromHost(prog));
}

Banc::~Banc() = default;

QString Banc::win(const QString& host) const { return winfs::fromHost(host); }

quint32 pixel(const QImage& page, int x, int y) { return page.pixel(x, y) & 0xFFFFFF; }
