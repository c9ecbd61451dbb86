// The frame every element dialog shares, kind by kind: F1 in the action list
// opens the kind's own help page, each show runs the activation, and Escape
// and the close box cancel with result 2, writing nothing.
#include <QComboBox>
#include <QtTest>

#include "common/scriptedui.h"
#include "elements/dialogueelement.h"
#include "model/records.h"
#include "support_elements.h"

using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

class TestCadreElements : public QObject {
  Q_OBJECT

 private slots:
  void eachKindKeepsTheFrame_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("aide");
    QTest::newRow("sound") << int(geSon) << "son.htm sound.htm";
    QTest::newRow("video") << int(geVideo) << "video.htm video.htm";
    QTest::newRow("picture") << 4 << "image.htm image.htm";
    QTest::newRow("character") << int(gePersonnage) << "personnage.htm characters.htm";
    QTest::newRow("panorama") << int(gePanorama) << "panorama.htm panorama.htm";
    QTest::newRow("animation") << 26 << "animation.htm animation.htm";
    QTest::newRow("text") << 30 << "texte.htm text.htm";
    QTest::newRow("zone") << 50 << "zoneclic.htm hot_zone.htm";
    QTest::newRow("keywords") << int(geMotsCles) << "motscles.htm keywords.htm";
    QTest::newRow("long text") << 61 << "longtexte.htm long_text.htm";
  }
  void eachKindKeepsTheFrame() {
    QFETCH(int, ligne);
    QFETCH(QString, aide);
    Banc b;
    ScriptedUi ui;
    b.page({}, 1, ligne);
    QMap<QString, QByteArray> avant;
    std::unique_ptr<DialogueElement> d = dialogueDeLigne(b.contexte, ligne);

    // The activation gives the caption, at every show.
    for (int fois = 0; fois < 2; ++fois) {
      d->setWindowTitle(QString());
      d->show();
      QVERIFY(!d->windowTitle().isEmpty());
      if (fois == 0) {
        // What the activation writes (the keyword list makes an empty keyword file) is not Cancel's.
        avant = b.fichiers();
        QTest::keyClick(d->ComboBox2, Qt::Key_F1);
        QCOMPARE(b.fenetre.log, QStringList{"PageAide " + aide});
        QTest::keyClick(d.get(), Qt::Key_Escape);
      } else {
        d->close();
      }
      QVERIFY(!d->isVisible());
      QCOMPARE(d->result(), 2);
    }
    QCOMPARE(b.fichiers(), avant);
  }
};

QTEST_MAIN(TestCadreElements)
#include "test_cadre_elements.moc"
