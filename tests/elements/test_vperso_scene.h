#pragma once
// The character dialog's sound around the real stage, on the real media
// device: closed while the stage shows, opened again when the stage is left
// without keeping the placement, and the dialog reloaded when it is kept.
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "common/projet.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/vperso.h"
#include "model/etatediteur.h"
#include "platform/imagecontrol.h"
#include "platform/mediadevice.h"
#include "platform/test_mediadevice_files.h"
#include "support_elements.h"
#include "test_scene_dialogue.h"

namespace persoscene {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;
using namespace scenedialogue;

// The ways of leaving the stage, and the preview, which plays the sound on the stage's own device.
inline void sorties() {
  QTest::addColumn<bool>("valide");
  QTest::addColumn<bool>("apercu");
  QTest::newRow("kept") << true << false;
  QTest::newRow("left") << false << false;
  QTest::newRow("preview, left") << false << true;
}

// Whether the stage's device was seen playing while the dialog's was closed.
inline void guetteSon(Tformperso& f, bool& entendu, int essais = 2000) {
  QTimer::singleShot(5, [&f, &entendu, essais] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = dynamic_cast<TForm200*>(w); s && s->isVisible() && s->MediaPlayer1->isOpen() &&
                                                s->MediaPlayer1->mode() == MediaDevice::Mode::Playing) {
        entendu = !f.son().isOpen();
        return;
      }
    if (essais > 0) guetteSon(f, entendu, essais - 1);
  });
}

// dossier holds tone.wav; valide: the placement is kept on closing the stage.
inline void sonAutourDeLaScene(const QString& dossier) {
  QFETCH(bool, valide);
  QFETCH(bool, apercu);
  ScriptedUi ui;
  ui.screen = QSize(1280, 1024);
  Banc b;
  b.page({}, 2, 24);
  const QString bande = ecritBande(b, "p.bmp", {50, 40}, {Qt::red, Qt::green});
  QDir(b.projet.dir.path()).mkpath("snd");
  QVERIFY(QFile::copy(dossier + "/tone.wav", b.projet.dir.path() + "/snd/voix.wav"));
  b.contexte.scene = [&b] { OuvreScene(b.etat, b.etat.Passage, b.fenetre); };
  Tformperso f(b.contexte);
  f.show();
  ui.fileAnswers.push_back(bande);
  f.BitBtn1->click();
  f.SpinEdit2->setValue(2);
  ui.fileAnswers.push_back(QString("T:\\snd\\voix.wav"));
  f.BitBtn4->click();
  QVERIFY2(f.son().isOpen(), qPrintable(ui.messages().join('|')));
  f.BoutonJoue->click();
  QCOMPARE(f.son().mode(), MediaDevice::Mode::Playing);

  bool vu = false, entendu = false;
  surLaScene([&](TForm200& s) {
    // The device is free for the stage.
    QVERIFY(!f.son().isOpen());
    if (apercu) {
      QVERIFY(entendu);
      QVERIFY(!s.MediaPlayer1->isOpen());
      vu = true;
      return;
    }
    glisse(s, QPoint(125, 120));
    QCOMPARE(s.Image1->pos(), QPoint(100, 100));
    ui.messageAnswers.push_back(valide ? ModalResult::Ok : ModalResult::Cancel);
    vu = true;
  });
  ui.clear();
  if (apercu) {
    guetteSon(f, entendu);
    f.BVisualis->click();
  } else {
    f.Button1->click();
  }
  QVERIFY(vu);
  QCOMPARE(ui.messages(), apercu ? QStringList() : QStringList{"T113"});
  // Either way the sound is back, ready to play, and the strip shown.
  QVERIFY(f.son().isOpen());
  QVERIFY(f.MediaPlayer1->isVisibleTo(&f));
  QCOMPARE(f.Edit9->text(), QString("\\snd\\voix.wav"));
  QVERIFY(f.Image1->hasPicture());
  f.BoutonJoue->click();
  QCOMPARE(f.son().mode(), MediaDevice::Mode::Playing);
  f.BoutonArrete->click();
  QCOMPARE(b.etat.ModeModif, valide);
  QCOMPARE(f.Edit2->text() + ',' + f.Edit3->text(), valide ? QString("100,100") : QString("270,220"));
  QCOMPARE(b.act().size(), size_t(valide ? 1 : 0));

  f.OKBtn->click();
  QCOMPARE(f.result(), 6);
  QVERIFY(!f.son().isOpen() || f.son().mode() != MediaDevice::Mode::Playing);
  QCOMPARE(b.act().size(), size_t(1));
  // The play-order file holds the element once the stage kept it (the main window rebuilds it otherwise).
  std::vector<TEnregElement> lus = {b.act().at(0)};
  if (valide) lus.push_back(b.jou().at(0));
  for (const TEnregElement& e : lus) {
    QCOMPARE(e.Ligne(), 24);
    QCOMPARE(e.Nom(), QString("\\img\\p.bmp"));
    QCOMPARE(texteRectangle(e), valide ? QString("100,100,50,40") : QString("270,220,50,40"));
    QCOMPARE(e.Valeur1(), 2);
    QCOMPARE(e.Texte1(), QString("\\snd\\voix.wav"));
    QCOMPARE(e.Texte2(), T(194));
  }
}

}  // namespace persoscene
