#pragma once
// The animated-picture control of the slide show: the frames of a GIF played
// in a loop, each for its own delay, at the picture's size or stretched.
#include <QImage>
#include <QList>
#include <QWidget>

namespace ostrivane::platform {
class WindowTimer;
}  // namespace ostrivane::platform

namespace ostrivane::browser {

class AnimatedPicture : public QWidget {
 public:
  explicit AnimatedPicture(QWidget* parent = nullptr);

  // Reads every frame of a GIF (Windows path) and sizes the control to it;
  // false when the file holds no picture, or frames above the bitmap budget
  // together (IoError when it cannot be read).
  bool load(const QString& file);
  void clear();
  int frameCount() const { return int(frames_.size()); }
  int currentFrame() const { return current_; }
  QSize pictureSize() const { return size_; }
  const QImage& frame(int i) const { return frames_.at(i); }

  bool stretch() const { return stretch_; }
  void setStretch(bool on);
  // Moves on one frame, as the animation's timer does.
  void nextFrame();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void schedule();

  QList<QImage> frames_;
  QList<int> delays_;  // milliseconds
  QSize size_;
  int current_ = 0;
  bool stretch_ = false;
  platform::WindowTimer* timer_;
};

}  // namespace ostrivane::browser
