#include <QtTest>

#include "model/etatediteur.h"
#include "model/langue.h"
#include "model/settings.h"
#include "model/services.h"
#include "platform/codepage.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;

class TestLangue : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QString win(const QString& name) const { return winfs::fromHost(dir.path() + "/" + name); }

 private slots:
  void traduction_data() {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QStringList table;
    for (int i = 0; i < 100; ++i) table << QString("%1,T%1").arg(i);
    table[12] = "12,Hello, world";
    table[7] = "8,abc";
    table[20] = "20 no comma";
    table[21] = "21,";
    table[22] = ",starts with comma";
    QTest::newRow("later commas belong to the text") << table << 12 << "Hello, world";
    QTest::newRow("number in front not parsed") << table << 7 << "abc";
    QTest::newRow("no comma") << table << 20 << "";
    QTest::newRow("ends with its comma") << table << 21 << "";
    QTest::newRow("leading comma") << table << 22 << "starts with comma";
    QTest::newRow("beyond the last line") << table << 150 << "";
    QTest::newRow("first line") << table << 0 << "T0";
    QTest::newRow("empty table") << QStringList() << 0 << "";
    QTest::newRow("negative") << table << -1 << "";
    QString longLine = "5," + QString(300, 'y');
    QTest::newRow("line read through 250 characters") << QStringList({"0,a", "1,b", "2,c", "3,d", "4,e", longLine})
                                                      << 5 << QString(248, 'y');
  }
  void traduction() {
    QFETCH(QStringList, lines);
    QFETCH(int, number);
    QFETCH(QString, text);
    TableLangue t;
    t.setLines(lines);
    QCOMPARE(t.Traduction(number), text);
  }

  void loadsWindows1252WithCrlf() {
    QFile f(dir.path() + "/t.asc");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("0,z\xe9ro\r\n1,un, deux\r\n2,\x80\r\n");
    f.close();
    TableLangue t;
    QVERIFY(t.load(win("T.ASC")));
    QCOMPARE(t.Traduction(0), QString::fromUtf8("zéro"));
    QCOMPARE(t.Traduction(1), QString("un, deux"));
    QCOMPARE(t.Traduction(2), QString::fromUtf8("€"));
    QVERIFY(!t.load(win("missing.asc")));
    QVERIFY(t.isEmpty());
    QCOMPARE(t.Traduction(0), QString());
  }

  void settingsLines() {
    QFile f(dir.path() + "/s.ini");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("$\r\n640\r\n480\r\n");
    f.close();
    ParamProjet p;
    p.load(win("s.ini"));
    QVERIFY(!p.isSet(0));
    QCOMPARE(p.line(ParamLigne::Largeur), QString("640"));
    QCOMPARE(p.line(40), QString());  // beyond the end: empty, not undefined
    p.setLine(5, "x");
    QCOMPARE(p.count(), 6);
    p.save(win("s2.ini"));
    QFile back(dir.path() + "/s2.ini");
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), QByteArray("$\r\n640\r\n480\r\n\r\n\r\nx\r\n"));
    ConfigEditeur c;
    QVERIFY_THROWS_EXCEPTION(IoError, c.load(win("none.ini")));
  }

  void driveKinds() {
    setDriveTable(DriveTable::fromSetting("C=/;D=/srv/cd:cd;N=/mnt/n:net;R=/media/usb:unknown"));
    QCOMPARE(TypeLecteur('C'), QString("Disque Dur"));
    QCOMPARE(TypeLecteur('d'), QString("Lecteur CD"));
    QCOMPARE(TypeLecteur('N'), QString::fromUtf8("Lecteur réseau"));
    QCOMPARE(TypeLecteur('R'), QString("Inconnu"));
    QCOMPARE(TypeLecteur('X'), QString("Inconnu"));
    setDriveTable(DriveTable::fromEnvironment());
  }

  void editorStateStartsAsDocumented() {
    EtatEditeur e;
    e.initialise("C:\\prog\\ostrivane", 1280);
    QCOMPARE(e.LargeurPage, 1280);
    QCOMPARE(e.HauteurPage, 960);
    QCOMPARE(e.LecteurCourant, QString("C:"));
    QCOMPARE(e.Base(), QString("C:\\prog\\ostrivane\\base"));
    QCOMPARE(e.ProjectBase, e.Base());
    QCOMPARE(e.ProjectDir, QString("C:\\prog\\ostrivane"));
    QCOMPARE(e.PageCourante, 1);
    QCOMPARE(e.LibelleCellule, QString("0"));
    QCOMPARE(e.Couleur2, quint32(0x0000FF));
    QCOMPARE(e.NomLangue, QString("FRENCH"));
    QVERIFY(!e.Modifie);
    QVERIFY(!e.FichierAct.isOpen());
    QCOMPARE(int(e.LigneGauche.size()), 62);
  }
};

QTEST_GUILESS_MAIN(TestLangue)
#include "test_langue.moc"
