#pragma once
// The stage's video preview on the real media device: the excerpt plays in
// the stage's panel and the element comes back to rest at its end.
#include <QElapsedTimer>
#include <QTest>

#include "platform/mediadevice.h"
#include "platform/test_mediadevice_files.h"
#include "test_scene_banc.h"

namespace scenetest {

// The page of one video element playing the clip from debut to fin.
inline void pageVideo(Banc& b, const QString& dossier, int debut, int fin) {
  QFile::copy(dossier + "/clip.avi", b.p.host("T:\\clip.avi"));
  TEnregElement v = element(geVideo, 1, "\\clip.avi", QRect(40, 30, 64, 48));
  v.setValeur1(debut);
  v.setValeur2(fin);
  b.page({v});
}

inline void apercuVideo(const QString& dossier) {
  using ostrivane::platform::MediaDevice;
  Banc b;
  pageVideo(b, dossier, 200, 700);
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

// A device that opens but never plays: the preview waits from the event loop
// (each start returns at once), a start asked meanwhile is left to the
// pending one, and the bound still ends the wait with its message and gives
// the stage back.
inline void attenteBornee(const QString& dossier) {
  Banc b;
  // Played from its end: the play is over at once, and with no notification
  // nothing closes the device.
  pageVideo(b, dossier, 900, 900);
  b.ouvre(1);
  TForm200& s = *b.scene;
  s.MediaPlayer1->setNotifyHandler({});
  b.p.etat.Passage.ApercuPosi2 = true;
  QElapsedTimer depuis;
  depuis.start();
  s.DessinePagePosi2();
  QVERIFY2(depuis.elapsed() < 1000, "the start waits in the event loop, not inside the call");
  QVERIFY2(s.MediaPlayer1->isOpen(), qPrintable(b.ui.messages().join(' ')));
  QVERIFY(s.Panel1->isHidden());
  QVERIFY(s.OccupePosi2);
  QVERIFY(b.ui.messages().isEmpty());

  QTest::qWait(2000);
  QElapsedTimer second;
  second.start();
  s.DessinePagePosi2();
  QVERIFY(second.elapsed() < 1000);
  QVERIFY(b.ui.messages().isEmpty());

  QTRY_COMPARE_WITH_TIMEOUT(b.ui.messages().size(), 1, 8000);
  // Bounded from the first start: the second did not begin a wait of its own.
  QVERIFY2(depuis.elapsed() >= 5000 && depuis.elapsed() < 6500, qPrintable(QString::number(depuis.elapsed())));
  QVERIFY2(b.ui.messages().first().contains("clip.avi"), qPrintable(b.ui.messages().first()));
  QVERIFY(!s.MediaPlayer1->isOpen());
  QVERIFY(s.Panel1->isHidden());
  QVERIFY(!b.p.etat.Passage.ApercuPosi2);
  QVERIFY(!s.OccupePosi2);
  QVERIFY(b.outils());
  QTest::qWait(100);
  QCOMPARE(b.ui.messages().size(), 1);
}

}  // namespace scenetest
