#include <QtTest>

// Two starts of a small program holding the name the editor and the player share.
class TestInstance : public QObject {
  Q_OBJECT
  QTemporaryDir runtime;

  QProcess* start(const QString& caption) {
    auto* p = new QProcess(this);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p->setProcessEnvironment(env);
    p->start(TEST_BIN_DIR "/instance_probe", {caption});
    return p;
  }
  static QString waitLine(QProcess* p) {
    for (int i = 0; i < 100 && !p->canReadLine(); ++i) p->waitForReadyRead(100);
    return QString::fromLocal8Bit(p->readLine()).trimmed();
  }

 private slots:
  void initTestCase() { QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner); }

  void secondStartIsRefusedAndRaisesTheFirst() {
    QProcess* first = start("Ostrivane");
    QCOMPARE(waitLine(first), QString("first"));
    QProcess* second = start("Ostrivane");
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 1);
    const QString out = QString::fromLocal8Bit(second->readAllStandardOutput());
    QVERIFY2(out.contains("refused"), qPrintable(out));
    QVERIFY2(out.contains("message: This application is already open."), qPrintable(out));
    QCOMPARE(waitLine(first), QString("restored"));
    first->kill();
    first->waitForFinished();
  }

  void refusedWithoutMessageWhenNoWindowHasTheCaption() {
    QProcess* first = start("Form1");
    QCOMPARE(waitLine(first), QString("first"));
    QProcess* second = start("Ostrivane");
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 1);
    const QString out = QString::fromLocal8Bit(second->readAllStandardOutput());
    QVERIFY(out.contains("refused"));
    QVERIFY2(!out.contains("message:"), qPrintable(out));
    first->kill();
    first->waitForFinished();
  }

  void killedFirstCopyLeavesNoStaleLock() {
    QProcess* first = start("Ostrivane");
    QCOMPARE(waitLine(first), QString("first"));
    first->kill();
    first->waitForFinished();
    QProcess* again = start("Ostrivane");
    QCOMPARE(waitLine(again), QString("first"));
    again->kill();
    again->waitForFinished();
  }
};

QTEST_GUILESS_MAIN(TestInstance)
#include "test_instance.moc"
