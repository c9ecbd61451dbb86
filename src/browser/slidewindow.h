#pragma once
// The slide show: the folder's files one after the other in a window of
// their own, pictures still or animated, videos and sounds played, moving on
// at a click or after the chosen interval.  Esc ends it.
#include <QDialog>
#include <QSize>

#include "browser/mediapicture.h"
#include "platform/mediadevice.h"

class QLabel;
class QScrollArea;

namespace ostrivane::platform {
class ImageControl;
class WindowTimer;
}  // namespace ostrivane::platform

namespace ostrivane::browser {

struct EtatNavigateur;
struct FileListBox;
class AnimatedPicture;

class TForm3 : public QDialog {
 public:
  // Button bar of the media player shown for a sound: play, pause, stop, previous.
  static constexpr int kPlayerButtonWidth = 29;
  static constexpr int kPlayerHeight = 30;

  TForm3(EtatNavigateur& etat, const FileListBox& files, QWidget* parent = nullptr);
  ~TForm3() override;

  platform::ImageControl* Image1;
  AnimatedPicture* gifimage1;
  QLabel* Label1;
  QWidget* Panel1;  // the video's display
  platform::MediaDevice MediaPlayer1;
  QWidget* MediaPlayerButtons;
  platform::WindowTimer* Timer1;

  // Sets the window up and shows the first file; runs once, when the window is first shown.
  void FormActivate();
  // Shows one file; false when it could not be shown (its message has been given).
  bool AfficheDiapo(const QString& file);
  // "Next": a click or the timer.
  void Suivant();
  void Timer1Timer() { Suivant(); }
  void MediaPlayer1Notify(platform::MediaDevice::NotifyValue why);

  // The window's size as laid out (the screen when maximised).
  QSize areaSize() const { return area_; }
  bool horzScrollBarVisible() const;
  bool vertScrollBarVisible() const;
  // Files shown so far, in order, by their index in the file list (failed ones included).
  const QList<int>& shownIndexes() const { return shown_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Loaded {
    bool ok = false;
    QString error;
  };
  Loaded ChargeDiapo(const QString& file);
  Loaded OuvreMediaDiapo(const QString& file);
  void showFrom(int index);
  void stopMedia();
  void setScrollBars(bool horizontal, bool vertical, QSize content);

  EtatNavigateur& etat_;
  const FileListBox& files_;
  Placeholders placeholders_;
  MediaPicture still_;  // the picture of the slide shown
  QScrollArea* scroller_;
  QWidget* canvas_;
  QSize area_;
  bool activated_ = false;
  bool closing_ = false;
  QList<int> shown_;
};

}  // namespace ostrivane::browser
