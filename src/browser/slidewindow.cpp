#include "browser/slidewindow.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <algorithm>

#include "browser/animatedpicture.h"
#include "browser/etatnavigateur.h"
#include "browser/fitting.h"
#include "browser/mediafiles.h"
#include "platform/errorguard.h"
#include "platform/imagecontrol.h"
#include "platform/ui.h"
#include "platform/windowtimer.h"
#include "platform/winfs.h"

namespace ostrivane::browser {

using namespace ostrivane::platform;

namespace {

constexpr int kLabelHeight = 20;

bool isPlayedMedia(const QString& ext) {
  static const QStringList played{".AVI", ".MOV", ".MPG", ".MPEG", ".WAV", ".MID"};
  return played.contains(ext);
}

bool isSoundDevice(const QString& ext) { return ext == ".WAV" || ext == ".MID"; }

QString cannotShow(const QString& file) { return QStringLiteral("Can not read the file ") + file; }

}  // namespace

TForm3::TForm3(EtatNavigateur& etat, const FileListBox& files, QWidget* parent)
    : QDialog(parent), etat_(etat), files_(files), placeholders_(etat.DossierNavigateur) {
  // The settings are taken before the window is made: they decide its frame.
  Qt::WindowFlags flags = Qt::Window | Qt::WindowStaysOnTopHint;
  if (etat_.PleineTaille)
    flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint;
  else
    flags |= Qt::FramelessWindowHint;
  setWindowFlags(flags);

  scroller_ = new QScrollArea(this);
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(false);
  scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  canvas_ = new QWidget;
  canvas_->setAutoFillBackground(true);
  scroller_->setWidget(canvas_);
  canvas_->installEventFilter(this);
  scroller_->viewport()->installEventFilter(this);

  Image1 = new ImageControl(canvas_);
  gifimage1 = new AnimatedPicture(canvas_);
  Panel1 = new QWidget(canvas_);
  Panel1->setAutoFillBackground(true);

  Label1 = new QLabel(canvas_);
  Label1->setAutoFillBackground(true);
  QPalette lp = Label1->palette();
  lp.setColor(QPalette::Window, Qt::white);
  lp.setColor(QPalette::WindowText, Qt::black);
  Label1->setPalette(lp);

  MediaPlayerButtons = new QWidget(canvas_);
  MediaPlayerButtons->resize(4 * kPlayerButtonWidth, kPlayerHeight);
  const struct {
    QStyle::StandardPixmap icon;
    std::function<void()> action;
  } buttons[] = {
      {QStyle::SP_MediaPlay, [this] { MediaPlayer1.play(); }},
      {QStyle::SP_MediaPause, [this] { MediaPlayer1.pause(); }},
      {QStyle::SP_MediaStop, [this] { MediaPlayer1.stop(); }},
      {QStyle::SP_MediaSkipBackward, [this] { MediaPlayer1.setPosition(0); }},
  };
  int x = 0;
  for (const auto& b : buttons) {
    auto* button = new QToolButton(MediaPlayerButtons);
    button->setIcon(style()->standardIcon(b.icon));
    button->setGeometry(x, 0, kPlayerButtonWidth, kPlayerHeight);
    auto action = b.action;
    connect(button, &QToolButton::clicked, this, [action] { guarded(action); });
    x += kPlayerButtonWidth;
  }
  for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(gifimage1), Panel1, static_cast<QWidget*>(Label1),
                     MediaPlayerButtons})
    w->hide();

  Timer1 = new WindowTimer(this);
  Timer1->setOnTimer([this] { Timer1Timer(); });
  MediaPlayer1.setNotifyHandler([this](MediaDevice::NotifyValue why) { MediaPlayer1Notify(why); });
}

TForm3::~TForm3() {
  closing_ = true;
  Timer1->setEnabled(false);
  MediaPlayer1.setNotifyHandler({});
  MediaPlayer1.close();
}

void TForm3::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The show starts once per request, not at every activation of the window.
  if (activated_) return;
  activated_ = true;
  QMetaObject::invokeMethod(this, [this] { guarded([this] { FormActivate(); }); }, Qt::QueuedConnection);
}

void TForm3::FormActivate() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, toQColor(etat_.CouleurFond));
  setPalette(pal);
  canvas_->setPalette(pal);
  scroller_->viewport()->setPalette(pal);

  const QSize screen = ui().screenSize();
  etat_.LargeurDiapo = screen.width();
  // A 4:3 area, but never taller than the screen (a wide screen would cut the pictures off).
  etat_.HauteurDiapo = std::min(etat_.LargeurDiapo * 480 / 640, screen.height());
  if (etat_.PleineTaille) {
    setWindowTitle(QStringLiteral("Slide Show"));
    area_ = QSize(etat_.LargeurDiapo, etat_.HauteurDiapo);
    setGeometry((screen.width() - area_.width()) / 2, (screen.height() - area_.height()) / 2, area_.width(),
                area_.height());
    Label1->hide();
  } else {
    area_ = screen;  // maximised
    setGeometry(0, 0, area_.width(), area_.height());
    Label1->setText(QString());
    Label1->move(0, area_.height() - kLabelHeight);
    Label1->show();
  }
  scroller_->setGeometry(0, 0, area_.width(), area_.height());
  canvas_->resize(area_);
  showFrom(0);
}

void TForm3::showFrom(int index) {
  const int n = int(files_.Items.size());
  // A file that cannot be shown is skipped with its message; a folder of
  // nothing but such files ends the show instead of going round for ever.
  for (int tried = 0; tried < n; ++tried) {
    etat_.IndexDiapo = index;
    if (AfficheDiapo(files_.path(index)) || closing_) return;
    if (index >= n - 1) {
      if (!etat_.Boucle) break;
      index = 0;
    } else {
      ++index;
    }
  }
  done(QDialog::Rejected);
}

void TForm3::Suivant() {
  Timer1->setEnabled(false);
  const int n = int(files_.Items.size());
  if (etat_.IndexDiapo >= n - 1) {
    if (!etat_.Boucle) {
      done(QDialog::Rejected);
      return;
    }
    showFrom(0);
  } else {
    showFrom(etat_.IndexDiapo + 1);
  }
}

void TForm3::MediaPlayer1Notify(MediaDevice::NotifyValue why) {
  if (closing_ || why != MediaDevice::NotifyValue::Successful) return;
  if (etat_.IntervalleDiapo != -1) {
    Timer1->setInterval(etat_.IntervalleDiapo * 1000);
    Timer1->setEnabled(true);
  }
}

void TForm3::stopMedia() {
  if (!MediaPlayer1.isOpen()) return;
  MediaPlayer1.stop();
  MediaPlayer1.close();
}

void TForm3::setScrollBars(bool horizontal, bool vertical, QSize content) {
  scroller_->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scroller_->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  canvas_->resize(content);
  scroller_->horizontalScrollBar()->setValue(0);
  scroller_->verticalScrollBar()->setValue(0);
}

bool TForm3::horzScrollBarVisible() const {
  return scroller_->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
}

bool TForm3::vertScrollBarVisible() const { return scroller_->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn; }

bool TForm3::AfficheDiapo(const QString& file) {
  BusyCursor busy;
  shown_.append(etat_.IndexDiapo);
  stopMedia();
  for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Image1), static_cast<QWidget*>(gifimage1),
                     Panel1, MediaPlayerButtons})
    w->hide();
  gifimage1->setStretch(false);
  gifimage1->clear();
  setScrollBars(false, false, area_);
  Image1->clearPicture();
  Image1->resize(etat_.LargeurDiapo, etat_.HauteurDiapo);
  Image1->setStretch(false);

  const Loaded loaded = ChargeDiapo(file);
  if (!loaded.ok) {
    ui().beep();
    stopMedia();
    ui().message(MessageKind::Ok, loaded.error.isEmpty() ? cannotShow(file) : loaded.error);
    return false;
  }
  const QString ext = winfs::extension(file).toUpper();
  const bool gif = ext == ".GIF" || ext == ".GIFF";
  const bool media = isPlayedMedia(ext);
  const QSize natural(etat_.LargeurNaturelle, etat_.HauteurNaturelle);
  const int ww = area_.width(), wh = area_.height();

  QRect place;
  if (etat_.PleineTaille) {
    const bool horizontal = ww < natural.width();
    const bool vertical = wh - kLabelHeight < natural.height();
    place = QRect(horizontal ? 0 : (ww - natural.width()) / 2,
                  vertical ? 0 : (wh - natural.height() - kLabelHeight) / 2, natural.width(), natural.height());
    resize(area_);  // back to its size, should the user have changed it
    setScrollBars(horizontal, vertical, QSize(std::max(ww, natural.width()), std::max(wh, natural.height())));
    Image1->raise();
  } else {
    const QSize maximum(etat_.LargeurDiapo, etat_.HauteurDiapo);
    const bool larger = natural.width() > maximum.width() || natural.height() > maximum.height();
    const QSize size = larger ? fittedSize(natural, maximum) : natural;
    place = QRect((ww - size.width()) / 2, (wh - size.height()) / 2, size.width(), size.height());
    Label1->setText(file);
    Label1->adjustSize();
    Label1->move(0, wh - kLabelHeight);
  }
  Image1->setStretch(true);
  Image1->setGeometry(place);
  if (still_.ok()) Image1->setPicture(still_.rendered(place.size()));
  if (!media && !gif) Image1->show();
  if (!etat_.PleineTaille && etat_.AfficheNoms) {
    Label1->show();
    Label1->raise();
  }
  if (etat_.AfficheNoms) setWindowTitle(file);

  Panel1->setGeometry(place);
  gifimage1->setGeometry(place);
  if (gif) {
    gifimage1->setStretch(true);
    gifimage1->show();
  }
  if (!media) {
    if (etat_.IntervalleDiapo != -1) {
      Timer1->setInterval(etat_.IntervalleDiapo * 1000);
      Timer1->setEnabled(true);
    }
  } else if (!isSoundDevice(ext)) {
    Panel1->show();
    // The video is drawn by a native window that the video widget holds in
    // the panel.  Inside the scrolling canvas that window is first placed
    // at the panel's offset from the top-level window, inside the panel
    // itself, where nothing of it shows; once the panel is shown, a new size
    // has it placed again, at the panel's origin.
    MediaPlayer1.setDisplayRect(QRect(QPoint(0, 0), place.size() - QSize(1, 1)));
    MediaPlayer1.setDisplayRect(QRect(QPoint(0, 0), place.size()));
  } else {
    MediaPlayerButtons->move(1, 1);
    MediaPlayerButtons->show();
    MediaPlayerButtons->raise();
  }
  return true;
}

TForm3::Loaded TForm3::ChargeDiapo(const QString& file) {
  const QString ext = winfs::extension(file).toUpper();
  still_ = MediaPicture();
  auto natural = [this](QSize s) {
    etat_.LargeurNaturelle = s.width();
    etat_.HauteurNaturelle = s.height();
  };
  try {
    if (ext == ".GIF" || ext == ".GIFF") {
      if (!gifimage1->load(file)) return {};
      natural(gifimage1->pictureSize());
      return {true, {}};
    }
    if (isPlayedMedia(ext)) return OuvreMediaDiapo(file);
    // An MP3 is not played here; it shows the sound placeholder like a picture.
    const QSize within = etat_.PleineTaille ? QSize() : QSize(etat_.LargeurDiapo, etat_.HauteurDiapo);
    still_ = MediaPicture::load(file, within, placeholders_);
    switch (still_.status()) {
      case MediaPicture::Status::Ok: natural(still_.naturalSize()); return {true, {}};
      case MediaPicture::Status::NotAPicture: return {true, {}};  // nothing to show; the size stays
      case MediaPicture::Status::PlaceholderMissing:
        return {false, QStringLiteral("Can not read the file ") + winfs::join(etat_.DossierNavigateur, "son.bmp")};
      case MediaPicture::Status::CannotOpen:
      case MediaPicture::Status::Undecodable: return {};
    }
  } catch (const AppError& e) {
    return {false, e.message()};
  }
  return {};
}

TForm3::Loaded TForm3::OuvreMediaDiapo(const QString& file) {
  const QString ext = winfs::extension(file).toUpper();
  const bool video = !isSoundDevice(ext);
  MediaPlayer1.setDisplay(video ? Panel1 : nullptr);
  MediaPlayer1.setFileName(file);
  MediaPlayer1.open();  // IoError when it cannot be played
  MediaPlayer1.play();
  if (video) {
    const QSize size = MediaPlayer1.displayRect().size();
    Image1->resize(size);
    Panel1->resize(size);
    etat_.LargeurNaturelle = size.width();
    etat_.HauteurNaturelle = size.height();
  } else {
    const QSize bar = MediaPlayerButtons->size();
    Image1->resize(bar);
    Panel1->resize(bar + QSize(4, 4));
    etat_.LargeurNaturelle = bar.width();
    etat_.HauteurNaturelle = bar.height();
  }
  return {true, {}};
}

void TForm3::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  scroller_->setGeometry(rect());
}

void TForm3::done(int result) {
  closing_ = true;
  Timer1->setEnabled(false);
  stopMedia();
  QDialog::done(result);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == canvas_ || watched == scroller_->viewport()) && event->type() == QEvent::MouseButtonPress) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      guarded([this] { Suivant(); });
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace ostrivane::browser
