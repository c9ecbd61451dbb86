#include <QtTest>

#include "model/associations.h"
#include "platform/winfs.h"
#include "common/projet.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

class TestAssociations : public QObject {
  Q_OBJECT
  QTemporaryDir xdg;
  QString data() const { return xdg.path() + "/data"; }
  QByteArray read(const QString& rel) const {
    QFile f(data() + "/" + rel);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

 private slots:
  void init() {
    QDir(data()).removeRecursively();
    qputenv("XDG_DATA_HOME", data().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (xdg.path() + "/config").toLocal8Bit());
  }

  void registersBothTypesOnce() {
    ProjetTemporaire p;
    AssocieFichiers("T:\\prog");
    const QString prog = p.dir.path() + "/prog";
    const QByteArray editor = read("applications/ostrivane-project.desktop");
    QVERIFY(editor.contains("Exec=\"" + prog.toUtf8() + "/Ostrivane\" %f\n"));
    QVERIFY(editor.contains("MimeType=application/x-ostrivane-project;\n"));
    const QByteArray player = read("applications/tovique-presentation.desktop");
    QVERIFY(player.contains("Exec=\"" + prog.toUtf8() + "/tovique\" %f\n"));
    QVERIFY(read("mime/packages/x-ostrivane-project.xml").contains("<glob pattern=\"*.PSV\"/>"));
    QVERIFY(read("mime/packages/x-ostrivane-presentation.xml").contains("<glob pattern=\"*.osv\"/>"));

    // Registered: nothing is written again.
    QFile::remove(data() + "/applications/tovique-presentation.desktop");
    QFile::remove(data() + "/mime/packages/x-ostrivane-presentation.xml");
    AssocieFichiers("T:\\other");
    QVERIFY(!QFile::exists(data() + "/applications/tovique-presentation.desktop"));
    QCOMPARE(read("applications/ostrivane-project.desktop"), editor);
  }

  void thePlayerIsRegisteredAloneWhenItsTypeIsMissing() {
    ProjetTemporaire p;
    QDir().mkpath(data() + "/mime/packages");
    {
      QFile f(data() + "/mime/packages/x-ostrivane-presentation.xml");
      f.open(QIODevice::WriteOnly);
      f.write("theirs");
    }
    AssocieFichiers("T:\\prog");
    QVERIFY(QFile::exists(data() + "/applications/ostrivane-project.desktop"));
    QVERIFY(!QFile::exists(data() + "/applications/tovique-presentation.desktop"));
    QCOMPARE(read("mime/packages/x-ostrivane-presentation.xml"), QByteArray("theirs"));
  }

  void theProgramPathCannotBreakOutOfItsQuotes_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("exec");
    QTest::newRow("blank") << "/opt/my apps/Ostrivane" << "\"/opt/my apps/Ostrivane\" %f";
    QTest::newRow("quote and dollar") << "/opt/a\"b$c/Ostrivane" << "\"/opt/a\\\\\"b\\\\$c/Ostrivane\" %f";
    QTest::newRow("backslash and percent") << "/opt/a\\b%f/Ostrivane" << "\"/opt/a\\\\\\\\b%%f/Ostrivane\" %f";
    QTest::newRow("back quote") << "/opt/`x`/Ostrivane" << "\"/opt/\\\\`x\\\\`/Ostrivane\" %f";
    QTest::newRow("line break") << "/opt/a\nExec=x/Ostrivane" << "\"/opt/a\\nExec=x/Ostrivane\" %f";
  }
  void theProgramPathCannotBreakOutOfItsQuotes() {
    QFETCH(QString, path);
    QFETCH(QString, exec);
    QCOMPARE(desktopExecLine(path), exec);
  }
};

QTEST_MAIN(TestAssociations)
#include "test_associations.moc"
