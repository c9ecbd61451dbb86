#include "player/videobarre.h"

#include <QStyle>
#include <QToolButton>

#include "platform/errorguard.h"

namespace ostrivane::player {

using namespace ostrivane::platform;

BarreVideo::BarreVideo(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("BarreVideo"));
  resize(3 * kLargeurBouton, kHauteur);
  const QIcon icones[] = {style()->standardIcon(QStyle::SP_MediaPlay), style()->standardIcon(QStyle::SP_MediaStop),
                          style()->standardIcon(QStyle::SP_ArrowUp)};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QToolButton(this);
    b->setIcon(icones[i]);
    b->setGeometry(i * kLargeurBouton, 0, kLargeurBouton, kHauteur);
    connect(b, &QToolButton::clicked, this, [this, i] { guarded([this, i] { click(Bouton(i)); }); });
    boutons_[i] = b;
  }
  setEnabledButtons(false, true, true);
}

void BarreVideo::setEnabledButtons(bool jouer, bool arreter, bool ejecter) {
  boutons_[Jouer]->setEnabled(jouer);
  boutons_[Arreter]->setEnabled(arreter);
  boutons_[Ejecter]->setEnabled(ejecter);
}

bool BarreVideo::buttonEnabled(Bouton b) const { return boutons_[b]->isEnabled(); }

void BarreVideo::click(Bouton b) {
  if (!buttonEnabled(b) || !onClick_) return;
  onClick_(b);
}

}  // namespace ostrivane::player
