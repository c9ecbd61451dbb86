#pragma once
// The button bar of a video: play, stop and eject, placed above or below the
// video's panel.  Only the buttons the player enables react.
#include <QWidget>
#include <functional>

class QToolButton;

namespace ostrivane::player {

class BarreVideo : public QWidget {
  Q_OBJECT
 public:
  enum Bouton { Jouer, Arreter, Ejecter };
  static constexpr int kLargeurBouton = 29;
  static constexpr int kHauteur = 30;

  explicit BarreVideo(QWidget* parent);

  // What a click on an enabled button does.
  void setOnClick(std::function<void(Bouton)> handler) { onClick_ = std::move(handler); }
  void setEnabledButtons(bool jouer, bool arreter, bool ejecter);
  bool buttonEnabled(Bouton b) const;
  // As a viewer's click on the button: nothing when it is disabled.
  void click(Bouton b);

 private:
  QToolButton* boutons_[3] = {};
  std::function<void(Bouton)> onClick_;
};

}  // namespace ostrivane::player
