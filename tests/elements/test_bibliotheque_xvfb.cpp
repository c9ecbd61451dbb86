// The library picker with the real content browser in a virtual X display:
// a choice made with the mouse reaches the picture dialog's file, a browser
// closed without a choice answers "$", and a browser killed by its process id
// ends the wait.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>
#include <csignal>

#include "common/scriptedui.h"
#include "common/virtualdisplay.h"
#include "elements/bibliotheque.h"
#include "elements/vdial.h"
#include "model/etatediteur.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

// The browser's window at its design size (500 x 409): the first thumbnail, OK and Close.
const QPoint kFirstItem(160 + 4 + 32, 8 + 4 + 32);
const QPoint kOk(160 + 37, 409 - 60 + 12);
const QPoint kClose(500 - 20 - 37, 409 - 60 + 12);

// The process ids running the program file.
QList<int> processus(const QString& programme) {
  QList<int> out;
  const QString cible = QFileInfo(programme).canonicalFilePath();
  for (const QString& pid : QDir("/proc").entryList(QDir::Dirs))
    if (pid.toInt() > 0 && QFileInfo("/proc/" + pid + "/exe").canonicalFilePath() == cible) out << pid.toInt();
  return out;
}

}  // namespace

class TestBibliothequeReelle : public QObject {
  Q_OBJECT
  VirtualDisplay display_;
  std::unique_ptr<Banc> banc_;
  QString programme_;

  // Clicks at the points in the browser's window, again and again, while the dialog waits.
  void cliquePendantLAttente(QTimer& robot, const QList<QPoint>& clics) {
    QObject::connect(&robot, &QTimer::timeout, [this, clics] {
      const QString fenetre = display_.window("^Content Browser$", 200);
      if (fenetre.isEmpty()) return;
      for (const QPoint& at : clics)
        display_.xdotool({"mousemove", "--window", fenetre, QString::number(at.x()), QString::number(at.y()), "click", "1"});
    });
    robot.start(400);
  }

 private slots:
  void initTestCase() {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty() || QStandardPaths::findExecutable("xdotool").isEmpty())
      QSKIP("Xvfb and xdotool are needed (scripts/install-deps.sh installs them)");
    QVERIFY2(display_.start(), "Xvfb gave no display");
  }

  void init() {
    banc_ = std::make_unique<Banc>();
    const QString d = banc_->projet.dir.path();
    // The browser in the program folder, with its placeholder pictures; it answers beside itself.
    programme_ = d + "/prog/preview";
    QVERIFY(QFile::copy(QStringLiteral(PROGRAM_DIR) + "/preview", programme_));
    for (const char* name : {"video.bmp", "son.bmp"}) QVERIFY(QFile::copy(QStringLiteral(PROGRAM_DIR) + "/" + name, d + "/prog/" + name));
    QDir(d).mkpath("biblio");
    QVERIFY(ecritImage(d + "/biblio/a.bmp", {100, 80}, QColor(200, 30, 30), "bmp"));
    // What the browser is started with: the display, the same drives, a runtime folder of its own.
    QDir(d).mkpath("run");
    QFile::setPermissions(d + "/run", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("DISPLAY", display_.name().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("OSTRIVANE_DRIVES", QString("C=/;T=%1;D=%1/cd:cd").arg(d).toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", (d + "/run").toLocal8Bit());
  }

  void cleanup() {
    for (int pid : processus(programme_)) ::kill(pid, SIGKILL);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    banc_.reset();
  }

  void aChoiceWithTheMouseReachesTheDialog() {
    ScriptedUi ui;
    banc_->page({}, 1, 8);
    TFormVis f(banc_->contexte);
    f.show();
    QTimer robot;
    cliquePendantLAttente(robot, {kFirstItem, kOk});
    QElapsedTimer t;
    t.start();
    f.BitBtn3->click();
    robot.stop();
    QVERIFY(t.elapsed() < 60000);
    QCOMPARE(f.Edit1->text(), QString("\\biblio\\a.bmp"));
    QCOMPARE(f.Edit4->text() + 'x' + f.Edit5->text(), QString("100x80"));
    QVERIFY(!QFile::exists(banc_->projet.dir.path() + "/prog/repbiblio.txt"));
    QCOMPARE(ui.busyDepth, 0);
  }

  void aBrowserClosedWithoutAChoiceAnswersNothing() {
    ScriptedUi ui;
    banc_->page({}, 1, 8);
    TFormVis f(banc_->contexte);
    f.show();
    QTimer robot;
    cliquePendantLAttente(robot, {kClose});
    f.BitBtn3->click();
    robot.stop();
    QCOMPARE(f.Edit1->text(), QString());
    QVERIFY(ui.messages().isEmpty());
    QVERIFY(!QFile::exists(banc_->projet.dir.path() + "/prog/repbiblio.txt"));
  }

  void aBrowserKilledByItsIdEndsTheWait() {
    ScriptedUi ui;
    QTimer tueur;
    int tues = 0;
    QObject::connect(&tueur, &QTimer::timeout, [&] {
      if (display_.window("^Content Browser$", 100).isEmpty()) return;
      for (int pid : processus(programme_)) tues += ::kill(pid, SIGKILL) == 0;
    });
    tueur.start(300);
    QElapsedTimer t;
    t.start();
    const std::optional<QString> choix = LancementBiblio(banc_->etat, true);
    tueur.stop();
    QVERIFY(tues > 0);
    QVERIFY(t.elapsed() < 60000);
    QCOMPARE(choix, std::nullopt);
    QCOMPARE(ui.busyDepth, 0);
  }
};

QTEST_MAIN(TestBibliothequeReelle)
#include "test_bibliotheque_xvfb.moc"
