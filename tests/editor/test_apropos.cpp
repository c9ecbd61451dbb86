#include <QtTest>
#include <QtWidgets>

#include "editor/taboutbox.h"
#include "platform/imagecontrol.h"
#include "common/projet.h"
#include "common/recordinglauncher.h"
#include "common/scriptedui.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

class TestApropos : public QObject {
  Q_OBJECT

 private slots:
  void theLinkOpensTheHelpContents_data() {
    QTest::addColumn<QString>("langue");
    QTest::addColumn<QString>("page");
    QTest::newRow("French") << "FRENCH" << "T:\\prog\\aide\\aide_france\\aideosv\\sommaire.htm";
    QTest::newRow("English") << "ENGLISH" << "T:\\prog\\aide\\aide_us\\aideqlv\\homeqlv.htm";
    QTest::newRow("french in lower case") << "french" << "T:\\prog\\aide\\aide_us\\aideqlv\\homeqlv.htm";
  }
  void theLinkOpensTheHelpContents() {
    QFETCH(QString, langue);
    QFETCH(QString, page);
    ProjetTemporaire p;
    ScriptedUi ui;
    RecordingLauncher launcher;
    p.etat.NomLangue = langue;
    for (const char* both : {"T:\\prog\\aide\\aide_france\\aideosv\\sommaire.htm", "T:\\prog\\aide\\aide_us\\aideqlv\\homeqlv.htm"})
      p.write(both, "<html></html>");
    TAboutBox box(p.etat);
    box.show();
    QTest::mouseClick(box.Label2, Qt::LeftButton);
    NotresiteWeb1Click(p.etat);
    const QUrl expected = QUrl::fromLocalFile(p.host(page));
    QCOMPARE(launcher.opened, (QList<QUrl>{expected, expected}));
    QVERIFY(box.isVisible());
    QCOMPARE(box.Label2->cursor().shape(), Qt::PointingHandCursor);
  }

  void theBoxShowsOurTextsAndPicture() {
    ProjetTemporaire p;
    ScriptedUi ui;
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);  // the corner colour is see-through
    QPainter(&picture).fillRect(5, 5, 10, 10, QColor(0, 128, 0));
    QVERIFY(picture.save(p.host("T:\\prog\\apropos.png"), "PNG"));
    TAboutBox box(p.etat);
    box.show();
    QCOMPARE(box.windowTitle(), QString("About Ostrivane"));
    QCOMPARE(box.ProductName->text(), QString("Ostrivane"));
    QVERIFY(box.Version->text().contains("1.6"));
    QVERIFY(ui.messages().isEmpty());
    QVERIFY(box.Image1->hasPicture());
    const QImage shown = box.Image1->rendered();
    const QPoint centre(shown.width() / 2, shown.height() / 2);
    QCOMPARE(QColor(shown.pixel(centre)), QColor(0, 128, 0));
    QCOMPARE(qAlpha(shown.pixel(1, 1)), 0);
    box.OKButton->click();
    QVERIFY(!box.isVisible());
    QCOMPARE(box.result(), int(ModalResult::Ok));
  }

  void aMissingPictureIsToldAndTheBoxStillOpens() {
    ProjetTemporaire p;
    ScriptedUi ui;
    TAboutBox box(p.etat);
    box.show();
    QCOMPARE(ui.messages().size(), 1);
    QVERIFY(ui.messages()[0].contains("\"T:\\prog\\apropos.png\""));
    QVERIFY(box.isVisible());
    QVERIFY(!box.Image1->hasPicture());
  }
};

QTEST_MAIN(TestApropos)
#include "test_apropos.moc"
