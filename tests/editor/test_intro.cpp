#include <QtTest>
#include <QtWidgets>

#include "editor/taboutbox.h"
#include "editor/tformintro.h"
#include "platform/imagecontrol.h"
#include "platform/winfs.h"
#include "common/projet.h"
#include "common/scriptedui.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

namespace {

const QRgb kLeft = qRgb(220, 30, 30), kRight = qRgb(30, 30, 220);

// A small logo, red on its left half and blue on its right, to see it stretched.
void writeLogo(ProjetTemporaire& p) {
  QImage logo(100, 50, QImage::Format_RGB32);
  logo.fill(kLeft);
  QPainter(&logo).fillRect(50, 0, 50, 50, kRight);
  QVERIFY(logo.save(p.host("T:\\prog\\logo.jpg"), "JPG", 95));
}

bool near(QRgb a, QRgb b) {
  return qAbs(qRed(a) - qRed(b)) < 24 && qAbs(qGreen(a) - qGreen(b)) < 24 && qAbs(qBlue(a) - qBlue(b)) < 24;
}

}  // namespace

class TestIntro : public QObject {
  Q_OBJECT

 private slots:
  void theLogoIsStretchedAndTheTimerClosesTheWindow() {
    ProjetTemporaire p;
    ScriptedUi ui;
    writeLogo(p);
    Tformintro intro(p.etat);
    QVERIFY(p.etat.IntroLancee);
    QVERIFY(intro.PanelIntro->isHidden());
    QCOMPARE(intro.size(), QSize(616, 441));
    QCOMPARE(intro.Timer1->interval(), 5000);
    QVERIFY(!intro.Timer1->isActive());

    intro.Timer1->setInterval(30);
    bool stuck = false;
    QTimer::singleShot(5000, &intro, [&] {
      stuck = true;
      intro.reject();
    });
    QElapsedTimer clock;
    clock.start();
    intro.exec();
    QVERIFY(!stuck);
    QVERIFY(!intro.isVisible());
    QVERIFY(clock.elapsed() >= 25);  // a coarse timer may fire up to 5 % early
    QVERIFY(ui.messages().isEmpty());

    const QImage shown = intro.grab().toImage();
    QCOMPARE(shown.size(), QSize(616, 441));
    for (QPoint at : {QPoint(10, 10), QPoint(290, 430)}) QVERIFY(near(shown.pixel(at), kLeft));
    for (QPoint at : {QPoint(330, 10), QPoint(605, 430)}) QVERIFY(near(shown.pixel(at), kRight));
  }

  void aClickOrEscapeClosesAtOnce_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("closes");
    QTest::newRow("click") << "click" << true;
    QTest::newRow("escape") << "escape" << true;
    QTest::newRow("other key") << "key A" << false;
  }
  void aClickOrEscapeClosesAtOnce() {
    QFETCH(QString, input);
    QFETCH(bool, closes);
    ProjetTemporaire p;
    ScriptedUi ui;
    writeLogo(p);
    Tformintro intro(p.etat);
    intro.show();
    QVERIFY(intro.Timer1->isActive());
    if (input == "click")
      QTest::mouseClick(intro.canvas(), Qt::LeftButton, {}, QPoint(300, 200));
    else
      QTest::keyClick(&intro, input == "escape" ? Qt::Key_Escape : Qt::Key_A);
    QCOMPARE(intro.isVisible(), !closes);
    QCOMPARE(intro.Timer1->isActive(), !closes);
  }

  void aLogoThatCannotBeShownIsToldAndWaitsForTheAuthor_data() {
    QTest::addColumn<QByteArray>("bytes");  // empty: no logo.jpg
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << "Cannot open file \"T:\\prog\\logo.jpg\".";
    QTest::newRow("damaged") << QByteArray("\xff\xd8 no picture") << "Error 6: T43 T:\\prog\\logo.jpg T45";
  }
  void aLogoThatCannotBeShownIsToldAndWaitsForTheAuthor() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ProjetTemporaire p;
    ScriptedUi ui;
    if (!bytes.isEmpty()) p.write("T:\\prog\\logo.jpg", bytes);
    Tformintro intro(p.etat);
    intro.Timer1->setInterval(10);
    intro.show();
    QCOMPARE(ui.messages().size(), 1);
    QVERIFY2(ui.messages()[0].startsWith(message), qPrintable(ui.messages()[0]));
    QVERIFY(!intro.Timer1->isActive());
    QTest::qWait(50);
    QVERIFY(intro.isVisible());
    QTest::keyClick(&intro, Qt::Key_Escape);
    QVERIFY(!intro.isVisible());
  }

  void theShippedPicturesAreShown() {
    ProjetTemporaire p;  // C: is the host's root
    ScriptedUi ui;
    p.etat.DossierProg = winfs::fromHost(PROGRAM_DIR);
    Tformintro intro(p.etat);
    intro.show();
    TAboutBox box(p.etat);
    box.show();
    QVERIFY(ui.messages().isEmpty());
    QVERIFY(intro.Timer1->isActive());
    const QImage logo = intro.grab().toImage();
    QSet<QRgb> colours;
    for (int y = 0; y < logo.height(); y += 20)
      for (int x = 0; x < logo.width(); x += 20) colours.insert(logo.pixel(x, y));
    QVERIFY(colours.size() > 50);
    // The about box's emblem stands on see-through corners.
    const QImage emblem = box.Image1->rendered();
    QCOMPARE(qAlpha(emblem.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(emblem.pixel(emblem.width() / 2, emblem.height() / 2)), 255);
  }
};

QTEST_MAIN(TestIntro)
#include "test_intro.moc"
