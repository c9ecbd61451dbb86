#include "player/boucle.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <climits>

#include "platform/errorguard.h"
#include "platform/windowtimer.h"

namespace ostrivane::player {

using namespace ostrivane::platform;

namespace {

class MinuteurFenetre : public Minuteur {
 public:
  void setInterval(int ms) override { timer_.setInterval(ms); }
  int interval() const override { return timer_.interval(); }
  void setEnabled(bool on) override { timer_.setEnabled(on); }
  bool enabled() const override { return timer_.enabled(); }
  void setOnTimer(std::function<void()> handler) override { timer_.setOnTimer(std::move(handler)); }

 private:
  WindowTimer timer_;
};

class BoucleQt : public Boucle {
 public:
  explicit BoucleQt(QObject* context) : context_(context) { clock_.start(); }

  std::unique_ptr<Minuteur> createTimer() override { return std::make_unique<MinuteurFenetre>(); }

  void post(std::function<void()> work) override {
    if (!context_) return;
    QMetaObject::invokeMethod(
        context_.data(), [work = std::move(work)] { guarded(work); }, Qt::QueuedConnection);
  }

  qint64 elapsedMs() override { return clock_.elapsed(); }

  // Sleeps in the event loop until a timer's signal, rather than turning it.
  void waitPainting(qint64 untilMs) override {
    for (qint64 reste = untilMs - clock_.elapsed(); reste > 0; reste = untilMs - clock_.elapsed()) {
      QEventLoop attente;
      QTimer fin;
      fin.setSingleShot(true);
      fin.setTimerType(Qt::PreciseTimer);
      QObject::connect(&fin, &QTimer::timeout, &attente, &QEventLoop::quit);
      fin.start(int(std::min<qint64>(reste, INT_MAX)));
      // A loop refused because the program is quitting: nothing is left to paint for.
      if (attente.exec(QEventLoop::ExcludeUserInputEvents) < 0) return;
    }
  }

 private:
  QPointer<QObject> context_;
  QElapsedTimer clock_;
};

}  // namespace

std::unique_ptr<Boucle> makeBoucleQt(QObject* context) { return std::make_unique<BoucleQt>(context); }

}  // namespace ostrivane::player
