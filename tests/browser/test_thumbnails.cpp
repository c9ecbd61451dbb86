// Thumbnails made by worker threads reach the window in the folder's order,
// each on its own file's tile, however long each file takes; and the view
// lays its items out exactly as Qt's own measuring would.
#include <QtTest>

#include <QListWidget>
#include <QSpinBox>
#include <QStyledItemDelegate>

#include "common/scriptedui.h"
#include "platform/drives.h"
#include "support_browser.h"
#include "support_mediafolder.h"

using namespace ostrivane::platform;
using namespace ostrivane::browser;
using namespace ostrivane::testing;
using namespace browsertest;

namespace {

QColor colourOf(int i) { return QColor::fromHsv(i * 47 % 360, 220, 230); }

QList<QRect> itemRects(QListWidget* view) {
  QList<QRect> rects;
  for (int i = 0; i < view->count(); ++i) rects.append(view->visualItemRect(view->item(i)));
  return rects;
}

}  // namespace

class TestThumbnails : public QObject {
  Q_OBJECT
  std::unique_ptr<MediaFolder> media_;

 private slots:
  void initTestCase() {
    setDriveTable(DriveTable::fromSetting("C=/"));
    media_ = std::make_unique<MediaFolder>(false);
    QVERIFY2(media_->ok(), qPrintable(media_->why()));
  }

  // More files than are decoded ahead, a slow photograph every seventh among
  // tiny bitmaps, and a file that fails: each tile shows its own file.
  void tilesInTheFoldersOrder() {
    const QString win = media_->makeFolder("order");
    const QString host = media_->host() + "/order/";
    constexpr int kFiles = 150;
    QStringList names;
    for (int i = 0; i < kFiles; ++i) {
      const bool photo = i % 7 == 3;
      names.append(QString("f%1.%2").arg(i, 3, 10, QChar('0')).arg(photo ? "jpg" : "bmp"));
      if (i == 100) {
        QFile broken(host + names.last());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("no picture");
        continue;
      }
      QVERIFY(writePicture(host + names.last(), photo ? QSize(2400, 1800) : QSize(16, 12), colourOf(i),
                           photo ? "jpg" : "bmp"));
    }
    ScriptedUi scripted;
    Browser b(media_->programWin(), true, win);
    QVERIFY(b.showAndBuild());
    QCOMPARE(b.captions(), names);
    QCOMPARE(b.form->ImageList1.count(), kFiles);
    QCOMPARE(scripted.beeps, 1);
    for (int i = 0; i < kFiles; ++i) {
      const QImage tile = b.form->ImageList1.image(i);
      const QColor expected = i == 100 ? QColor(Qt::white) : colourOf(i);
      QVERIFY2(allOf(tile, QRect(30, 30, 4, 4), expected, 12), qPrintable(names[i]));
      // A photograph fills the width, a bitmap keeps its own size.
      QVERIFY2(allOf(tile, QRect(0, 30, 4, 4), i % 7 == 3 ? expected : QColor(Qt::white), 12), qPrintable(names[i]));
    }
  }

  // Captions of one word, of several that wrap, and of one too long for any
  // line: the same places as measured afresh, at the first size and after
  // the size boxes change.
  void itemsLaidOutAsQtMeasuresThem_data() {
    QTest::addColumn<QSize>("box");
    QTest::newRow("64 by 64") << QSize(64, 64);
    QTest::newRow("changed to 40 by 120") << QSize(40, 120);
  }
  void itemsLaidOutAsQtMeasuresThem() {
    QFETCH(QSize, box);
    const QString win = media_->makeFolder("captions");
    const QString host = media_->host() + "/captions/";
    for (const char* name : {"a.bmp", "a picture with a rather long name.bmp",
                             "one_unbroken_name_far_too_long_for_its_line.bmp", "b.bmp", "mid length.bmp"})
      QVERIFY(writePicture(host + name, {20, 20}, Qt::red, "bmp"));
    ScriptedUi scripted;
    Browser b(media_->programWin(), true, win);
    QVERIFY(b.showAndBuild());
    if (box != QSize(64, 64)) {
      b.form->SpinEdit1->setValue(box.width());
      b.form->SpinEdit2->setValue(box.height());
      b.form->Button1Click();
    }
    QListWidget* view = b.form->ListView1;
    QCOMPARE(view->count(), 5);
    const QList<QRect> ours = itemRects(view);
    view->setItemDelegate(new QStyledItemDelegate(view));
    view->doItemsLayout();
    QCOMPARE(ours, itemRects(view));
    // The captions do not all measure alike: the comparison means something.
    QVERIFY(ours[0].size() != ours[1].size());
  }
};

QTEST_MAIN(TestThumbnails)
#include "test_thumbnails.moc"
