// A tiny program for the single-instance test: it takes the name with a
// window captioned argv[1], then either stays up (first copy) or reports
// what the test needs to know about the refusal.
#include <QApplication>
#include <QTextStream>
#include <QWidget>

#include "model/services.h"
#include "platform/singleinstance.h"
#include "common/scriptedui.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {
class Window : public QWidget {
 protected:
  void changeEvent(QEvent* e) override {
    if (e->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized)) {
      QTextStream(stdout) << "restored" << Qt::endl;
    }
    QWidget::changeEvent(e);
  }
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  ScriptedUi scripted;
  Window w;
  w.setWindowTitle(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Ostrivane"));
  SingleInstance instance(kNomMutex);
  QTextStream out(stdout);
  if (!InstanceUnique(w.windowTitle(), instance)) {
    out << "refused" << Qt::endl;
    for (const QString& m : scripted.messages()) out << "message: " << m << Qt::endl;
    return 1;
  }
  w.showMinimized();
  out << "first" << Qt::endl;
  return app.exec();
}
