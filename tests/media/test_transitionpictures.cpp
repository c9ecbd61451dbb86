// The transition pictures the build stages beside the programs: one per
// offered name, each showing something of its own.
#include <QtTest>

class TestTransitionPictures : public QObject {
  Q_OBJECT
 private slots:
  void thirtyNineDistinctPictures() {
    QList<QImage> pictures;
    for (int i = 0; i <= 38; ++i) {
      const QString path = QString(PROGRAM_DIR "/transitions/%1.bmp").arg(i);
      QImage picture(path, "BMP");
      QVERIFY2(!picture.isNull(), qPrintable(path));
      QCOMPARE(picture.size(), QSize(48, 36));
      for (int j = 0; j < pictures.size(); ++j)
        QVERIFY2(pictures[j] != picture, qPrintable(QString("%1 and %2 are the same").arg(j).arg(i)));
      pictures << picture;
    }
    // 0 is the name without effect: the whole picture, no page left.
    const QRgb page = qRgb(38, 46, 74);
    for (int y = 0; y < 36; ++y)
      for (int x = 0; x < 48; ++x) QVERIFY(pictures[0].pixel(x, y) != page);
  }
};

QTEST_GUILESS_MAIN(TestTransitionPictures)
#include "test_transitionpictures.moc"
