#include "player/boucle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QThread>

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

  void waitPainting(qint64 untilMs) override {
    while (clock_.elapsed() < untilMs) {
      QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
      QThread::msleep(5);
    }
  }

 private:
  QPointer<QObject> context_;
  QElapsedTimer clock_;
};

}  // namespace

std::unique_ptr<Boucle> makeBoucleQt(QObject* context) { return std::make_unique<BoucleQt>(context); }

}  // namespace ostrivane::player
