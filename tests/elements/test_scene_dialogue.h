#pragma once
// The real stage opened from an element dialog: the test acts on it from
// within its modal loop once it rests with its tool window, then closes it.
#include <QApplication>
#include <QTimer>
#include <functional>

#include "elements/outilsposition.h"
#include "elements/scene.h"
#include "test_scene_banc.h"

namespace scenedialogue {

using ostrivane::elements::TForm200;

inline void surLaScene(std::function<void(TForm200&)> act, int essais = 3000) {
  QTimer::singleShot(5, [act, essais] {
    TForm200* scene = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = dynamic_cast<TForm200*>(w); s && s->isVisible()) scene = s;
    if (!scene || !scene->Form101 || scene->OccupePosi2) {
      if (essais > 0) surLaScene(act, essais - 1);
      return;
    }
    act(*scene);
    if (scene->isVisible()) scene->close();
  });
}

// The element dragged by its centre to centre.
inline void glisse(TForm200& s, QPoint centre) {
  QWidget* i1 = s.Image1;
  scenetest::souris(i1, QEvent::MouseButtonPress, QPoint(i1->width() / 2, i1->height() / 2));
  scenetest::souris(i1, QEvent::MouseMove, centre - i1->pos());
  scenetest::souris(i1, QEvent::MouseButtonRelease, centre - i1->pos());
}

}  // namespace scenedialogue
