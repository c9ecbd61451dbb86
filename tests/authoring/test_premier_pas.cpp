// The editor started on a fresh program folder: its intro, then its welcome
// window, whose choices the probe finds on the screen.
#include <QtTest>
#include <QJsonDocument>

#include "authoring/pilote.h"

using namespace ostrivane::testing;

class TestPremierPas : public QObject {
  Q_OBJECT
  QTemporaryDir tmp_;

 private slots:
  void welcomeAfterIntro() {
    Pilote pilote(tmp_.path());
    QVERIFY2(pilote.ready(), "Xvfb gave no display");
    const QString prog = tmp_.filePath("prog");
    QVERIFY(dossierProgrammeNeuf(prog));
    QProcess* editor = pilote.start(prog + "/Ostrivane", {});
    QVERIFY(editor->state() == QProcess::Running);
    const qint64 pid = pilote.pid("Ostrivane");
    QVERIFY(pid > 0);
    const Widget w = pilote.wait(pid, Critere{.classe = "TForm50"}, 30000);
    QVERIFY2(w.valid(), "no welcome window");
    qInfo().noquote() << QJsonDocument(pilote.describe(pid)).toJson(QJsonDocument::Indented).left(6000);
    pilote.screenshot("welcome");
  }
};

QTEST_MAIN(TestPremierPas)
#include "test_premier_pas.moc"
