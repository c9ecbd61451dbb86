#pragma once
// The stage's video preview on the real media device: the excerpt plays in
// the stage's panel and the element comes back to rest at its end.
#include <QElapsedTimer>
#include <QTest>

#include "platform/mediadevice.h"
#include "platform/test_mediadevice_files.h"
#include "test_scene_banc.h"

namespace scenetest {

inline void apercuVideo(const QString& dossier) {
  using ostrivane::platform::MediaDevice;
  Banc b;
  QFile::copy(dossier + "/clip.avi", b.p.host("T:\\clip.avi"));
  TEnregElement v = element(geVideo, 1, "\\clip.avi", QRect(40, 30, 64, 48));
  v.setValeur1(200);
  v.setValeur2(700);
  b.page({v});
  b.ouvre(1, true);
  TForm200& s = *b.scene;
  QVERIFY2(s.MediaPlayer1->isOpen(), qPrintable(b.ui.messages().join(' ')));
  QCOMPARE(s.MediaPlayer1->mode(), MediaDevice::Mode::Playing);
  QVERIFY(s.Panel1->isVisible());
  QCOMPARE(s.Panel1->geometry(), QRect(40, 30, 64, 48));
  QVERIFY(s.OccupePosi2);
  qint64 fin = -1;
  s.MediaPlayer1->setNotifyHandler([&](MediaDevice::NotifyValue) {
    if (fin < 0) fin = s.MediaPlayer1->position();
    s.MediaPlayer1Notify();
  });
  QTRY_VERIFY_WITH_TIMEOUT(!s.MediaPlayer1->isOpen(), 8000);
  QVERIFY2(qAbs(fin - 700) <= 60, qPrintable(QString::number(fin)));
  QVERIFY(s.Panel1->isHidden());
  QVERIFY(s.Image1->isVisible());
  QCOMPARE(s.Image1->pos(), QPoint(40, 30));
  QVERIFY(b.outils());
  QVERIFY(!s.OccupePosi2);
  QVERIFY(!b.p.etat.Passage.ApercuPosi2);
}

}  // namespace scenetest
