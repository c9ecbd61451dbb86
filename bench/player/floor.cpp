// The floor of any Qt Widgets program's start: a bare window showing one
// picture, which prints the same line as the player once it is painted and ends.
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <cstdio>

namespace {

class FirstPaint : public QObject {
 public:
  explicit FirstPaint(const QImage& picture) : picture_(picture) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !done_) {
      done_ = true;
      QTimer::singleShot(0, [this] {
        std::printf("first page 1 %06x\n", picture_.pixel(picture_.width() / 2, picture_.height() / 2) & 0xFFFFFF);
        std::fflush(stdout);
        QApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  const QImage& picture_;
  bool done_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QImage picture(640, 480, QImage::Format_RGB32);
  picture.fill(0x996633);
  QLabel label;
  label.setPixmap(QPixmap::fromImage(picture));
  FirstPaint watch(picture);
  label.installEventFilter(&watch);
  label.show();
  return app.exec();
}
