// tovique: plays a published presentation, or previews a page of the
// editor's working files ("tovique somm <page>").
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>

#include "model/services.h"
#include "platform/singleinstance.h"
#include "platform/terminationsignals.h"
#include "platform/fonts.h"
#include "platform/printdialog.h"
#include "platform/winfs.h"
#include "player/etatlecteur.h"
#include "player/tform1.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::player;

namespace {

// For the start-up benchmark only (bench/player): with OSTRIVANE_BENCH_FIRST_PAGE
// set, the player prints one line once its first page has been painted on
// screen (with the colour of the page's middle pixel, so that the benchmark
// sees the page itself) and ends.  Nothing sets it in normal use.
class FirstPageWatch : public QObject {
 public:
  FirstPageWatch(TForm1& form, const EtatLecteur& etat) : form_(form), etat_(etat) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_ && etat_.PageCourante >= 1 && form_.Im1->hasPicture()) {
      done_ = true;
      // After this paint has gone through.
      QTimer::singleShot(0, [this] {
        const QImage& page = form_.Im1->picture();
        std::printf("first page %d %06x\n", etat_.PageCourante, page.pixel(page.width() / 2, page.height() / 2) & 0xFFFFFF);
        std::fflush(stdout);
        QApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  TForm1& form_;
  const EtatLecteur& etat_;
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ostrivane Player"));
  QGuiApplication::setApplicationDisplayName(QStringLiteral("Ostrivane Player"));
  installFontSubstitutes();
  usePrintDialog();

  EtatLecteur etat;
  etat.Arguments = QApplication::arguments().mid(1);
  etat.NomProgramme = winfs::fileName(winfs::fromHost(QApplication::applicationFilePath()));
  if (etat.NomProgramme.isEmpty()) etat.NomProgramme = QStringLiteral("tovique");
  SingleInstance instance(kNomMutex);
  TForm1 form(etat, nullptr, instance);
  // A presentation that cannot be opened ends with a failure status, after its message.
  const auto statut = [&etat](int code) { return etat.OuvertureEchouee ? 1 : code; };
  if (!form.creationReussie()) return statut(0);
  // Ctrl+C, or the editor closing its preview: the player's own close.
  // A message box may be up meanwhile: its own loop ends too, so that the
  // program does not wait for an answer nobody will give.  exit, not quit:
  // quit asks the windows first, and a window whose page is still being
  // prepared puts its close off.
  onTerminationSignal([&form] {
    form.close();
    QCoreApplication::exit(0);
  });
  FirstPageWatch watch(form, etat);
  if (qEnvironmentVariableIsSet("OSTRIVANE_BENCH_FIRST_PAGE")) form.Im1->installEventFilter(&watch);
  // The first page is prepared when the window shows: from the event loop,
  // so that a close asked on the way (a presentation that cannot be opened)
  // ends the program.
  QTimer::singleShot(0, &form, [&form] {
    form.show();
    // Closed while it was being shown: no window is left to end the loop.
    if (!form.isVisible()) QCoreApplication::quit();
  });
  return statut(app.exec());
}
