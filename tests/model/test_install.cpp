// Installing a presentation on this computer, under temporary XDG folders:
// what is copied, refreshed and removed, the author's agreement, and that
// nothing outside our own folders is touched or replaced.
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "model/etatediteur.h"
#include "model/installation.h"
#include "platform/installfiles.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {
const QString U = QStringLiteral("$");
}

class TestInstall : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> tmp_;
  QString root_, prog_, dir_, sys_, autostart_;
  std::unique_ptr<EtatEditeur> etat_;

  QString w(const QString& host) { return winfs::fromHost(host); }
  void put(const QString& path, const QByteArray& bytes) {
    winfs::makeFolder(winfs::folderOf(path));
    winfs::writeAll(path, bytes);
  }
  QString inSys(const QString& name) { return winfs::join(sys_, name); }
  // Sets lines 13, 14, 15 and runs the OK installation steps with the old values.
  void ok(const QString& l13, const QString& l14, const QString& l15) {
    ParamProjet& p = etat_->Projet;
    const QString o13 = p.line(13), o14 = p.line(14), o15 = p.line(15);
    p.setLine(13, l13);
    p.setLine(14, l14);
    p.setLine(15, l15);
    ExportAuto(*etat_).ProprietesOK(o13, o14, o15);
  }
  void useDocument(const QString& name) {
    etat_->CurrentProjectFile = winfs::join(dir_, name + ".PSV");
    etat_->ProjectDir = dir_;
    etat_->ProjectBase = winfs::join(dir_, name);
    put(etat_->ProjectBase + ".ini", "settings of " + name.toLatin1());
  }
  // Every file below the temporary root with its content, our own folders left out.
  QMap<QString, QByteArray> outsideOurFolders() {
    QMap<QString, QByteArray> m;
    QDirIterator it(tmp_->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString f = it.next();
      if (winfs::isInside(w(f), sys_) || winfs::isInside(w(f), autostart_)) continue;
      QFile file(f);
      file.open(QIODevice::ReadOnly);
      m[f] = file.readAll();
    }
    return m;
  }

 private slots:
  void init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    root_ = tmp_->path();
    qputenv("XDG_DATA_HOME", (root_ + "/data").toUtf8());
    qputenv("XDG_CONFIG_HOME", (root_ + "/config").toUtf8());
    prog_ = w(root_) + "\\prog";
    dir_ = w(root_) + "\\shows";
    sys_ = systemFolder();
    autostart_ = autostartFolder();
    QVERIFY(sys_.startsWith(w(root_)));
    put(winfs::join(prog_, "tovique"), "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(winfs::toHost(winfs::join(prog_, "tovique")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    put(winfs::join(prog_, "tovique.res"), "res");
    put(winfs::join(prog_, "rlang.asc"), "lang");
    etat_ = std::make_unique<EtatEditeur>();
    etat_->initialise(prog_, 1024);
    QStringList lines;
    for (int i = 0; i < 480; ++i) lines << QStringLiteral("%1,T%1").arg(i);
    lines[91] = "91,Untitled";
    etat_->Langue.setLines(lines);
    etat_->Projet.setLines(QStringList(16, U));
    useDocument("demo");
  }

  void screenSaverInstalledRefreshedAndRemoved() {
    ScriptedUi ui;
    const auto before = outsideOurFolders();
    ok("oui", U, U);
    QCOMPARE(ui.shown.size(), 2);
    QCOMPARE(ui.shown[0].kind, MessageKind::YesNoCancel);
    QVERIFY(ui.shown[0].text.contains("demo.scr"));
    QCOMPARE(ui.shown[1].text, QString("T466"));
    QCOMPARE(winfs::readAll(inSys("demo.scr")), QByteArray("#!/bin/sh\nexit 0\n"));
    QVERIFY(QFileInfo(winfs::toHost(inSys("demo.scr"))).isExecutable());
    QCOMPARE(winfs::readAll(inSys("rlang.asc")), QByteArray("lang"));
    QCOMPARE(winfs::readAll(inSys("demo.res")), QByteArray("res"));
    QCOMPARE(winfs::readAll(inSys("demo.ini")), QByteArray("settings of demo"));
    QCOMPARE(outsideOurFolders(), before);

    // OK again without a change: the copies are refreshed, nothing is asked or shown.
    ui.clear();
    put(etat_->ProjectBase + ".ini", "new settings");
    ok("oui", U, U);
    QCOMPARE(ui.messages(), QStringList());
    QCOMPARE(winfs::readAll(inSys("demo.ini")), QByteArray("new settings"));

    // Off again: everything of this screen saver goes, the shared language table stays.
    ok(U, U, U);
    QCOMPARE(ui.messages(), QStringList{"T470"});
    for (const char* f : {"demo.scr", "demo.res", "demo.ini"}) QVERIFY2(!winfs::exists(inSys(f)), f);
    QVERIFY(winfs::exists(inSys("rlang.asc")));
  }

  void declinedOrUntitledInstallsNothing() {
    ScriptedUi ui;
    ui.messageAnswers = {ModalResult::No};
    ok("oui", "08:00", U);  // declines the screen saver, then is asked about the start
    QVERIFY(!winfs::exists(inSys("demo.scr")));
    QCOMPARE(ui.shown.size(), 3);
    QVERIFY(ui.shown[1].text.contains("log in"));
    QCOMPARE(ui.shown[2].text, QString("T468"));

    ui.clear();
    etat_->CurrentProjectFile = "Untitled";
    etat_->Projet.setLines(QStringList(16, U));
    ok("oui", "08:00", U);
    QCOMPARE(ui.messages(), (QStringList{"T467", "T469"}));
  }

  void automaticStartWithOnlyAClosingTime() {
    ScriptedUi ui;
    ok("oui", U, U);  // the screen saver is on as well
    ui.clear();
    ok("oui", U, "18:30");
    QCOMPARE(ui.shown.size(), 2);
    QCOMPARE(ui.shown[1].text, QString("T468"));
    QVERIFY(QFileInfo(winfs::toHost(inSys("demo"))).isExecutable());
    const QString entry = winfs::join(autostart_, "demo.desktop");
    const QString text = QString::fromUtf8(winfs::readAll(entry));
    QVERIFY(text.startsWith("[Desktop Entry]\n"));
    QVERIFY(text.contains("\nExec=" + ExportAuto::execValue(winfs::toHost(inSys("demo"))) + "\n"));

    // Clearing both times while the screen saver stays: the start goes, the shared copies stay.
    ui.clear();
    ok("oui", U, U);
    QCOMPARE(ui.messages(), QStringList{"T471"});
    QVERIFY(!winfs::exists(inSys("demo")));
    QVERIFY(!winfs::exists(entry));
    QVERIFY(winfs::exists(inSys("demo.scr")));
    QVERIFY(winfs::exists(inSys("demo.res")));
    QVERIFY(winfs::exists(inSys("demo.ini")));

    // Turning the screen saver off while an opening time is set keeps the shared copies.
    ok("oui", "07:15", U);
    ui.clear();
    ok(U, "07:15", U);
    // With one time only, the start is announced again (its other time was never set).
    QCOMPARE(ui.messages(), (QStringList{"T470", "T468"}));
    QVERIFY(!winfs::exists(inSys("demo.scr")));
    QVERIFY(winfs::exists(inSys("demo.res")));
    QVERIFY(winfs::exists(inSys("demo.ini")));
  }

  void foreignFilesAreNeverReplacedOrDeleted() {
    ScriptedUi ui;
    put(inSys("demo.scr"), "someone else's");
    put(winfs::join(autostart_, "demo.desktop"), "someone else's entry");
    ok("oui", "09:00", U);
    const QStringList m = ui.messages();
    QVERIFY(!m.contains("T466"));
    QVERIFY(!m.contains("T468"));
    QVERIFY(m.join('|').contains("was not installed by Ostrivane"));
    QVERIFY(m.join('|').contains("was not made by Ostrivane"));
    QCOMPARE(winfs::readAll(inSys("demo.scr")), QByteArray("someone else's"));
    QCOMPARE(winfs::readAll(winfs::join(autostart_, "demo.desktop")), QByteArray("someone else's entry"));
    ok(U, U, U);
    QCOMPARE(winfs::readAll(inSys("demo.scr")), QByteArray("someone else's"));
    QCOMPARE(winfs::readAll(winfs::join(autostart_, "demo.desktop")), QByteArray("someone else's entry"));
  }

  void aFailedCopyIsReportedNotCelebrated() {
    ScriptedUi ui;
    ok("oui", U, U);
    winfs::removeFile(inSys("demo.res"));
    winfs::makeFolder(inSys("demo.res"));  // in the list, but no file can be copied there
    ok(U, U, U);
    ui.clear();
    ok("oui", U, U);
    const QStringList m = ui.messages();
    QVERIFY(!m.contains("T466"));
    QVERIFY(m.join('|').contains("could not"));
  }

  void unusableNamesAreRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("dot dot") << "..";
    QTest::newRow("wildcard") << "a*b";
    QTest::newRow("quote") << "a\"b";
    QTest::newRow("line break") << "a\nb";
    QTest::newRow("shared file") << "RLANG.ASC";
  }
  void unusableNamesAreRefused() {
    QFETCH(QString, name);
    ScriptedUi ui;
    etat_->CurrentProjectFile = dir_ + "\\" + name + ".PSV";
    ok("oui", "10:00", U);
    QCOMPARE(ui.messages().size(), 2);
    QVERIFY(ui.messages()[0].contains("cannot name"));
    QVERIFY(!winfs::exists(sys_));
    QVERIFY(!winfs::exists(autostart_));
  }

  void saveAsInstallsUnderTheNewName() {
    ScriptedUi ui;
    ok("oui", "08:00", U);
    ui.clear();
    useDocument("second");
    ExportAuto(*etat_).EnregistrerSous();
    QCOMPARE(ui.shown.size(), 4);
    QCOMPARE(ui.shown[1].text, QString("T466"));
    QCOMPARE(ui.shown[3].text, QString("T468"));
    QVERIFY(winfs::exists(inSys("second.scr")));
    QVERIFY(winfs::exists(winfs::join(autostart_, "second.desktop")));
    // The copies of the old name stay.
    QVERIFY(winfs::exists(inSys("demo.scr")));
    QVERIFY(winfs::exists(winfs::join(autostart_, "demo.desktop")));
    // Saved again under the same name: refreshed silently.
    ui.clear();
    ExportAuto(*etat_).EnregistrerSous();
    QCOMPARE(ui.messages(), QStringList());
  }

  void execValueQuotesEverything_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    QTest::newRow("plain") << "/home/a/sys/demo" << "\"/home/a/sys/demo\"";
    QTest::newRow("blank") << "/a b/demo" << "\"/a b/demo\"";
    QTest::newRow("quote and dollar") << "/a\"$b`c" << "\"/a\\\\\"\\\\$b\\\\`c\"";
    QTest::newRow("percent") << "/100%" << "\"/100%%\"";
    QTest::newRow("backslash") << "/a\\b" << "\"/a\\\\\\\\b\"";
  }
  void execValueQuotesEverything() {
    QFETCH(QString, path);
    QFETCH(QString, value);
    QCOMPARE(ExportAuto::execValue(path), value);
  }
};

QTEST_MAIN(TestInstall)
#include "test_install.moc"
