// A sound and a video placed through their dialogs, packed into a
// presentation and played by the player: each plays its excerpt, from its
// start to its end position as the media devices report them.
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QSpinBox>
#include <QtTest>

#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/vson.h"
#include "elements/vvideo.h"
#include "model/etatediteur.h"
#include "platform/drives.h"
#include "platform/mediadevice.h"
#include "platform/singleinstance.h"
#include "platform/winfs.h"
#include "player/boucle.h"
#include "player/etatlecteur.h"
#include "player/son.h"
#include "player/tform1.h"
#include "player/video.h"
#include "support_elements.h"
#include "support_media.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::player;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

// What a device played: the positions seen while it played, and the one it stopped at.
struct Parcours {
  qint64 premiere = -1, derniere = -1;
  bool fini = false;
};

void suit(const MediaDevice* d, Parcours& p) {
  if (!d || p.fini) return;
  if (d->mode() == MediaDevice::Mode::Playing) {
    if (p.premiere < 0) p.premiere = d->position();
    p.derniere = d->position();
  } else if (p.premiere >= 0) {
    p.derniere = d->position();
    p.fini = true;
  }
}

}  // namespace

class TestMediasJoues : public QObject {
  Q_OBJECT
  Medias medias_;

 private slots:
  void initTestCase() { medias_.prepare(); }

  void theExcerptsArePlayed() {
    TEnregElement son, video;
    {
      ScriptedUi ui;
      Banc b;
      b.page({}, 1, 1);
      TFormSon s(b.contexte);
      s.show();
      medias_.choisit(ui, s, "tone.wav");
      s.SpinEdit1->setValue(300);
      s.SpinEdit2->setValue(800);
      s.ComboBox4->setCurrentIndex(1);  // play and wait for the end
      s.OKBtn->click();
      QCOMPARE(s.result(), 6);
      son = b.act().at(0);

      b.page({son}, 2, 2);
      TFormvid v(b.contexte);
      v.show();
      medias_.choisit(ui, v, "clip.avi");
      v.SpinEdit1->setValue(200);
      v.SpinEdit2->setValue(700);
      v.OKBtn->click();
      QCOMPARE(v.result(), 6);
      video = b.act().at(1);
      QCOMPARE(ui.messages(), QStringList());
    }
    QCOMPARE(son.Texte1(), QString("T381"));
    QCOMPARE(video.Texte1(), QString("T395"));

    // The player on the packed presentation, in a program folder of its own.
    QTemporaryDir dir;
    const QString prog = dir.filePath("prog"), runtime = dir.filePath("run"), doc = dir.filePath("doc");
    for (const QString& d : {prog, runtime, doc}) QDir().mkpath(d);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit());
    setDriveTable(DriveTable::fromSetting("C=/"));
    writeLangue(prog);
    setProgramFolder(winfs::fromHost(prog));
    writePresentation(doc, "demo", {{1, {son, video}}}, {"x", "640", "480", "1", ""});

    ScriptedUi ui;
    EtatLecteur etat;
    etat.Arguments = QStringList{winfs::fromHost(doc + "/demo.OSV")};
    etat.NomProgramme = "tovique";
    SingleInstance instance(QStringLiteral("TestMediasJoues%1").arg(QCoreApplication::applicationPid()));
    QObject contexte;
    std::unique_ptr<Boucle> boucle = makeBoucleQt(&contexte);
    TForm1 form(etat, boucle.get(), instance);
    form.show();

    Parcours parcoursSon, parcoursVideo;
    QElapsedTimer t;
    t.start();
    while (!(parcoursSon.fini && parcoursVideo.fini) && t.elapsed() < 15000) {
      suit(form.Son ? form.Son->MediaSon.get() : nullptr, parcoursSon);
      suit(form.Video ? form.Video->MediaVideo.get() : nullptr, parcoursVideo);
      QTest::qWait(2);
    }
    QCOMPARE(ui.messages(), QStringList());
    QVERIFY(parcoursSon.fini && parcoursVideo.fini);
    // From the start position (seen a little after it) to the end position.
    QVERIFY2(parcoursSon.premiere >= 300 && parcoursSon.premiere < 550, qPrintable(QString::number(parcoursSon.premiere)));
    QVERIFY2(qAbs(parcoursSon.derniere - 800) <= 60, qPrintable(QString::number(parcoursSon.derniere)));
    QVERIFY2(parcoursVideo.premiere >= 200 && parcoursVideo.premiere < 450,
             qPrintable(QString::number(parcoursVideo.premiere)));
    QVERIFY2(qAbs(parcoursVideo.derniere - 700) <= 60, qPrintable(QString::number(parcoursVideo.derniere)));
    form.close();
  }
};

QTEST_MAIN(TestMediasJoues)
#include "test_medias_joues.moc"
