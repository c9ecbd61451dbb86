// The presentation export end to end, its dialogs' checks, and Cancel during
// the media pass.  The project is a saved document set on C: whose media lie
// on a CD drive D:; the published folder is checked file by file and its data
// file unpacked again to see that every media path lands inside it.
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>
#include <thread>

#include "dialogs/copielog.h"
#include "dialogs/creation.h"
#include "dialogs/creerlog.h"
#include "media/export.h"
#include "dialogs/lancementexport.h"
#include "model/archive.h"
#include "model/etatediteur.h"
#include "model/paquet.h"
#include "model/recordfile.h"
#include "platform/drives.h"
#include "platform/installfiles.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::dialogs;
using namespace ostrivane::testing;

namespace {

const QString U = QStringLiteral("$");

struct Elt {
  int page, ligne, colonne;
  QString nom;
  QString texte1 = {};
  QString action = {};
  QString p1 = {}, p2 = {};
};

TEnregElementPaque packed(const Elt& e) {
  TEnregElement r;
  r.setLigne(e.ligne);
  r.setColonne(e.colonne);
  r.setNom(e.nom);
  r.setTexte1(e.texte1);
  r.setNomAction(e.action);
  r.setParametre1(e.p1);
  r.setParametre2(e.p2);
  TEnregElementPaque p;
  paqueteElement(r, e.page, p);
  return p;
}

TEnregPage page(int n, const QString& title) {
  TEnregPage p;
  p.setNumeroPage(n);
  p.setTitrePage(title);
  return p;
}

QByteArray picture(const char* format, const QColor& colour) {
  QImage img(16, 12, QImage::Format_RGB32);
  img.fill(colour);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  img.save(&buffer, format);
  return bytes;
}

// Answers as ScriptedUi, and lets the test act on the GUI thread while the
// run waits for the answer.
class WatchedUi : public ScriptedUi {
 public:
  std::function<void(const QString&)> onMessage;
  int message(MessageKind kind, const QString& text) override {
    if (onMessage) onMessage(text);
    return ScriptedUi::message(kind, text);
  }
};

// Start, and the test's loop turns until the run's thread has ended.
void startAndWait(TFCopyLog& d) {
  QSignalSpy ended(&d, &TFCopyLog::runEnded);
  d.StartBtn->click();
  QVERIFY(ended.wait(120000));
}

}  // namespace

class TestExport : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<EtatEditeur> etat_;
  std::unique_ptr<Exportation> export_;
  QString prog_, shows_, out_, cd_;
  QMap<QString, QByteArray> media_;  // drive-less path -> bytes on D:

  QString w(const QString& host) { return winfs::fromHost(host); }
  void put(const QString& path, const QByteArray& bytes) {
    winfs::makeFolder(winfs::folderOf(path));
    winfs::writeAll(path, bytes);
  }
  void medium(const QString& path, const QByteArray& bytes) {
    media_[path] = bytes;
    put("D:" + path, bytes);
  }

  // The dialogs answer as the test scripts them.
  std::function<void(TFCreerLog&)> onCreerLog;
  std::function<void(TFCreation&)> onCreation;
  std::function<void(TFCopyLog&)> onCopyLog;
  QStringList shownDialogs;

  void install() {
    export_ = std::make_unique<Exportation>(*etat_);
    export_->showModal = [this](QDialog& d) {
      shownDialogs << d.windowTitle();
      d.show();
      if (auto* c = qobject_cast<TFCreerLog*>(&d)) {
        if (onCreerLog) onCreerLog(*c);
      } else if (auto* c = qobject_cast<TFCreation*>(&d)) {
        if (onCreation) onCreation(*c);
      } else if (auto* c = qobject_cast<TFCopyLog*>(&d)) {
        if (onCopyLog) onCopyLog(*c);
      }
      const int r = d.isVisible() ? 0 : d.result();
      d.hide();
      return r;
    };
    onCreerLog = [this](TFCreerLog& d) {
      d.setDirectory(out_);
      d.OKBtn->click();
    };
    onCreation = [](TFCreation& d) { d.OKBtn->click(); };
    onCopyLog = [](TFCopyLog& d) { startAndWait(d); };
  }

  // Pages of one picture each; the first page also names a missing one, so
  // that the run stops there on a message until it is answered.
  void pagesWithAMissingPictureFirst(int pages) {
    medium("\\a.jpg", picture("JPG", Qt::yellow));
    std::vector<TEnregPage> table;
    std::vector<Elt> elements{{1, 4, 1, "\\gone.jpg"}};
    for (int n = 1; n <= pages; ++n) {
      table.push_back(page(n, QString::number(n)));
      elements.push_back({n, 3, 1, "\\a.jpg"});
    }
    project(table, elements, false);
  }

  // What a run cancelled in the media pass after its first page leaves.
  void leftAsCancelledAfterThePageOne(int pages) {
    QCOMPARE(winfs::list(out_ + "\\Images"), QStringList{"1.cds"});
    // The re-pack, the settings and the clean-up still ran.
    QCOMPARE(winfs::readLines(out_ + "\\demo.ini")[4], QString("1"));
    QCOMPARE(readRecords<TEnregElementPaque>(out_ + "\\demo.osv").size(), size_t(pages + 1));
    QVERIFY(winfs::list(out_, "$export*", winfs::ListKind::Both).isEmpty());
    QVERIFY(!winfs::exists(out_ + "\\demo.JNL"));
  }

 private slots:
  void init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    QVERIFY(tmp_->isValid());
    const QString root = tmp_->path();
    QDir().mkpath(root + "/cd");
    setDriveTable(DriveTable::fromSetting("C=/;D=" + root + "/cd:cd"));
    prog_ = w(root) + "\\prog";
    shows_ = w(root) + "\\shows";
    out_ = w(root) + "\\out";
    cd_ = "D:";
    winfs::makeFolder(out_);
    winfs::makeFolder(shows_);

    // The program folder: the staged shipped files and a stand-in player.
    winfs::makeFolder(prog_);
    for (const char* f : {"rlang.asc", "xpl.bmp", "tovique.res", "$setup.ini", "$setup.ex_", "$setup.res",
                          "$readme.txt", "libostrivane_qtmedia.so"})
      QVERIFY2(tryCopyProgram(winfs::fromHost(PROGRAM_DIR "/" + QString(f)), winfs::join(prog_, f)), f);
    put(winfs::join(prog_, "tovique"), "#!/bin/sh\necho player\n");
    QFile::setPermissions(winfs::toHost(winfs::join(prog_, "tovique")), QFile::ReadOwner | QFile::WriteOwner |
                                                                           QFile::ExeOwner);
    winfs::makeFolder(prog_ + "\\base");

    etat_ = std::make_unique<EtatEditeur>();
    etat_->initialise(prog_, 640);
    etat_->LecteurCourant = "C:";
    etat_->Lecteur1 = "C:";
    etat_->Lecteur2 = "D:";
    etat_->LecteurCD = "D:";
    QStringList lines;
    for (int i = 0; i < 480; ++i) lines << QStringLiteral("%1,T%1").arg(i);
    lines[91] = "91,Untitled";
    lines[110] = "110,Video";
    lines[111] = "111,Sound";
    lines[402] = "402,Images";
    lines[403] = "403,Text";
    lines[465] = "465,setup";
    etat_->Langue.setLines(lines);
    etat_->CurrentProjectFile = shows_ + "\\demo.PSV";
    etat_->ProjectDir = shows_;
    etat_->ProjectBase = shows_ + "\\demo";
    etat_->PageCourante = 1;
    shownDialogs.clear();
    media_.clear();
    install();
  }

  // Writes the saved document set of the project.
  void project(const std::vector<TEnregPage>& pages, const std::vector<Elt>& elements, bool keywords) {
    writeRecords<TEnregPage>(shows_ + "\\demo.PSV", pages);
    std::vector<TEnregElementPaque> recs;
    for (const Elt& e : elements) recs.push_back(packed(e));
    writeRecords<TEnregElementPaque>(shows_ + "\\demo.osv", recs);
    QStringList ini(16, U);
    ini[0] = shows_ + "\\demo.OSV";
    ini[1] = "800";
    ini[2] = "600";
    ini[3] = "1";
    ini[13] = "oui";
    ini[15] = "18:00";
    winfs::writeLines(shows_ + "\\demo.ini", ini);
    if (keywords) {
      TEnregMotCle k;
      k.setMotCle("castle");
      k.setPageCible("3");
      writeRecords<TEnregMotCle>(shows_ + "\\demo.pmg", {k});
    }
  }

  void endToEnd() {
    const QString t285 = "T285", t288 = "T288";
    medium("\\media\\bg.jpg", picture("JPG", Qt::blue));
    medium("\\media\\logo.bmp", picture("BMP", Qt::red));
    medium("\\media\\Icon.ico", picture("ICO", Qt::green));
    medium("\\media\\walk.gif", "GIF89a frames");
    medium("\\media\\clip.avi", "RIFF video");
    medium("\\media\\music.wav", "RIFF music");
    medium("\\snd1\\beep.wav", "beep one");
    medium("\\snd2\\beep.wav", "beep two");
    medium("\\sounds\\step.wav", "step");
    medium("\\texts\\story.rtf", "{\\rtf1 story}");
    medium("\\docs\\guide.pdf", "%PDF guide");
    medium("\\docs\\notes.txt", "notes");
    project({page(1, "Intro"), page(2, " "), page(3, "Castle"), page(4, "Empty")},
            {{1, 1, 1, "\\media\\music.wav"},
             {1, 2, 1, "\\media\\clip.avi"},
             {1, 3, 1, "\\media\\bg.jpg"},
             {1, 4, 2, "\\media\\logo.bmp", {}, t285, "viewer", "\\docs\\guide.pdf"},
             {1, 5, 2, "\\media\\logo.bmp"},
             {1, 6, 3, "\\media\\Icon.ico"},
             {1, 7, 3, "\\media\\gone.jpg"},
             {1, 30, 4, "Hello, world"},
             {1, 1, 5, "\\snd1\\beep.wav"},
             {1, 1, 6, "\\snd2\\beep.wav"},
             {2, 3, 1, "\\media\\logo.bmp"},
             {3, 2, 1, "\\media\\clip.avi"},
             {3, 1, 1, "\\media\\music.wav"},
             {3, 24, 2, "\\media\\walk.gif", "\\sounds\\step.wav"},
             {3, 50, 3, "T168 1", {}, t288, "\\docs\\notes.txt"},
             {3, 61, 4, "\\texts\\story.rtf"},
             {3, 3, 5, "\\media\\bg.jpg"}},
            true);
    // Left by an earlier export: a sound that must be replaced, and the user's own base folder.
    put(out_ + "\\Sound\\music.wav", "old export");
    put(out_ + "\\base\\mine.txt", "the user's");
    const QStringList projectFiles = winfs::list(shows_);
    QMap<QString, QByteArray> before;
    for (const QString& f : projectFiles) before[f] = winfs::readAll(winfs::join(shows_, f));

    ScriptedUi ui;
    Crerexecutable1Click(*export_);
    QCOMPARE(shownDialogs, (QStringList{"Select a directory for your presentation", "Export Presentation",
                                        "Copy Presentation and Files"}));
    QCOMPARE(ui.messages(), (QStringList{"\\media\\gone.jpg T3", "T23 \"demo\" T24"}));

    // Layout of the published folder.
    QCOMPARE(winfs::list(out_, "*.*", winfs::ListKind::Both),
             (QStringList{"base", "demo", "demo.ini", "demo.osv", "demo.pmg", "demo.res", "Images", "libostrivane_qtmedia.so", "README.txt",
                          "rlang.asc", "setup", "setup.ini", "setup.res", "Sound", "Text", "Video", "xpl.bmp"}));
    QCOMPARE(winfs::readAll(out_ + "\\base\\mine.txt"), QByteArray("the user's"));
    QVERIFY(QFileInfo(winfs::toHost(out_ + "\\demo")).isExecutable());
    QVERIFY(QFileInfo(winfs::toHost(out_ + "\\setup")).isExecutable());
    QCOMPARE(winfs::readAll(out_ + "\\demo"), winfs::readAll(prog_ + "\\tovique"));
    // The published player plays its sounds and videos through the module beside it.
    QCOMPARE(winfs::readAll(out_ + "\\libostrivane_qtmedia.so"), winfs::readAll(prog_ + "\\libostrivane_qtmedia.so"));
    QCOMPARE(winfs::readAll(out_ + "\\demo.pmg"), before["demo.pmg"]);
    QCOMPARE(winfs::readAll(out_ + "\\xpl.bmp"), winfs::readAll(prog_ + "\\xpl.bmp"));
    // Whoever installs it reads what the machine needs.
    QCOMPARE(winfs::readAll(out_ + "\\README.txt"), winfs::readAll(prog_ + "\\$readme.txt"));
    QCOMPARE(winfs::list(out_ + "\\Video"), QStringList{"clip.avi"});
    QCOMPARE(winfs::list(out_ + "\\Sound"), (QStringList{"beep.wav", "beep_2.wav", "music.wav", "step.wav"}));
    QCOMPARE(winfs::readAll(out_ + "\\Sound\\music.wav"), QByteArray("RIFF music"));
    QCOMPARE(winfs::readAll(out_ + "\\Sound\\beep_2.wav"), QByteArray("beep two"));
    QCOMPARE(winfs::list(out_ + "\\Text"), (QStringList{"notes.txt", "story.rtf"}));
    QCOMPARE(winfs::list(out_ + "\\Images"), (QStringList{"1.cds", "3.cds", "guide.pdf"}));

    // Settings.
    const QStringList ini = winfs::readLines(out_ + "\\demo.ini");
    QCOMPARE(ini[0], out_ + "\\demo.osv");
    QCOMPARE(ini[1], QString("800"));
    QCOMPARE(ini[4], QString("1"));
    QCOMPARE(ini[6], out_ + "\\Images");
    QCOMPARE(ini[7], out_ + "\\Video");
    QCOMPARE(ini[8], out_ + "\\Sound");
    QCOMPARE(ini[9], out_ + "\\Text");
    QCOMPARE(ini[13], QString("oui"));
    const QStringList setup = winfs::readLines(out_ + "\\setup.ini");
    const QStringList shipped = winfs::readLines(prog_ + "\\$setup.ini");
    QCOMPARE(setup.size(), shipped.size());
    QCOMPARE(setup.mid(0, 4), (QStringList{(out_ + "\\demo.osv").mid(2), "oui", U, "18:00"}));
    QCOMPARE(setup.mid(4), shipped.mid(4));

    // Archives: the page's pictures in play order, a picture used twice stored twice.
    auto entries = [&](const QString& cds) -> QStringList {
      QStringList keys;
      const QByteArray b = winfs::readAll(cds);
      for (qsizetype at = 0; at < b.size();) {
        keys << QString::fromLatin1(b.constData() + at);
        const qint64 n = QByteArray(b.constData() + at + cds::KeyField).toLongLong();
        if (b.mid(at + cds::HeaderSize, n) != media_.value(keys.last())) keys.last() += " (other bytes)";
        at += cds::HeaderSize + n;
      }
      return keys;
    };
    QCOMPARE(entries(out_ + "\\Images\\1.cds"),
             (QStringList{"\\media\\bg.jpg", "\\media\\logo.bmp", "\\media\\logo.bmp", "\\media\\Icon.ico"}));
    QCOMPARE(entries(out_ + "\\Images\\3.cds"), (QStringList{"\\media\\walk.gif", "\\media\\bg.jpg"}));

    // The published data, unpacked: every media path lies in the published folder.
    EtatEditeur check;
    check.initialise(w(tmp_->path()) + "\\check", 640);
    winfs::makeFolder(check.Base());
    QVERIFY(DepaqueterDonnees(check, out_ + "\\demo.osv", check.Base()));
    QCOMPARE(winfs::readAll(check.Base() + "\\MOTS.PMG"), before["demo.pmg"]);
    QStringList seen;
    for (int p : {1, 3}) {
      const auto recs = readRecords<TEnregElement>(check.Base() + QStringLiteral("\\%1.jou").arg(p));
      ArchiveImages archive;
      archive.open(out_ + QStringLiteral("\\Images\\%1.cds").arg(p));
      for (const TEnregElement& r : recs) {
        const int kind = r.Ligne();
        auto inside = [&](const QString& path) {
          QVERIFY2(path.startsWith('\\') && winfs::fileExists("C:" + path) && winfs::isInside("C:" + path, out_),
                   qPrintable(path));
          seen << path.mid(out_.size() - 2);
        };
        if (kind == 1 || kind == 2 || kind == 61) inside(r.Nom());
        if (kind >= 3 && kind <= 29 && r.Nom() != "\\media\\gone.jpg") {
          QVERIFY2(archive.find(r.Nom()), qPrintable(r.Nom()));
          QCOMPARE(archive.LitImage(), media_.value(r.Nom()));
        }
        if (kind == 24) inside(r.Texte1());
        if (r.NomAction() == t285) inside(r.Parametre2());
        if (r.NomAction() == t288) inside(r.Parametre1());
      }
    }
    QCOMPARE(seen, (QStringList{"\\Sound\\music.wav", "\\Video\\clip.avi", "\\Images\\guide.pdf",
                                "\\Sound\\beep.wav", "\\Sound\\beep_2.wav", "\\Video\\clip.avi",
                                "\\Sound\\music.wav", "\\Sound\\step.wav", "\\Text\\notes.txt",
                                "\\Text\\story.rtf"}));

    // The author's project is untouched.
    QCOMPARE(winfs::list(shows_), projectFiles);
    for (const QString& f : projectFiles) QCOMPARE(winfs::readAll(winfs::join(shows_, f)), before[f]);

    // The installer copies the folder and points the settings at the copy.
    QProcess setupRun;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", tmp_->path() + "/xdg");
    env.remove("DISPLAY");
    setupRun.setProcessEnvironment(env);
    setupRun.start(winfs::toHost(out_ + "\\setup"), {tmp_->path() + "/installed"});
    QVERIFY(setupRun.waitForFinished(20000));
    QCOMPARE(setupRun.exitCode(), 0);
    const QStringList installed = winfs::readLines(w(tmp_->path()) + "\\installed\\demo.ini");
    QCOMPARE(installed[0], w(tmp_->path()) + "\\installed\\demo.osv");
    QCOMPARE(installed[6], w(tmp_->path()) + "\\installed\\Images");
    QVERIFY(QFileInfo(tmp_->path() + "/xdg/applications/demo.desktop").exists());
  }

  void cancelDuringTheMediaPass() {
    pagesWithAMissingPictureFirst(3);
    WatchedUi ui;
    TFCopyLog* dialog = nullptr;
    // Asked while the run waits on the first page's message: seen at the next page.
    ui.onMessage = [&](const QString&) { dialog->CancelBtn->click(); };
    onCopyLog = [&](TFCopyLog& d) {
      dialog = &d;
      QVERIFY(!d.CancelBtn->isVisible());
      startAndWait(d);
      QVERIFY(!d.isVisible());
      QCOMPARE(d.result(), int(ModalResult::Yes));
      QVERIFY(export_->Export.ExportAnnule);
    };
    Crerexecutable1Click(*export_);
    QCOMPARE(ui.messages(), QStringList{"\\gone.jpg T3"});
    leftAsCancelledAfterThePageOne(3);
    QVERIFY(!winfs::exists(out_ + "\\demo.pmg"));
  }

  void aStartDuringTheRunIsNotASecondRun() {
    pagesWithAMissingPictureFirst(2);
    int debuts = 0;
    WatchedUi ui;
    TFCopyLog* dialog = nullptr;
    ui.onMessage = [&](const QString& text) {
      if (text == "\\gone.jpg T3") dialog->StartBtn->click();
    };
    onCopyLog = [&](TFCopyLog& d) {
      dialog = &d;
      connect(d.StartBtn, &QPushButton::clicked, &d, [&debuts] { ++debuts; });
      startAndWait(d);
      QVERIFY(!d.isVisible());
      QCOMPARE(d.result(), int(ModalResult::Yes));
    };
    Crerexecutable1Click(*export_);
    QCOMPARE(debuts, 2);
    QCOMPARE(ui.messages(), (QStringList{"\\gone.jpg T3", "T23 \"demo\" T24"}));  // the end of the one run
    QCOMPARE(winfs::list(out_ + "\\Images"), (QStringList{"1.cds", "2.cds"}));
  }

  // The window's own loop serves its timers and queued calls while the run
  // goes on: nothing turns inside the Start click, nor in a loop of its own.
  void theWindowAnswersDuringTheRun() {
    pagesWithAMissingPictureFirst(20);
    WatchedUi ui;
    bool inClick = false, ended = false;
    int ticks = 0, calls = 0;
    QStringList wrong;
    auto check = [&](const char* what) {
      if (inClick) wrong << QString("%1 inside the click").arg(what);
      if (QThread::currentThread() != qApp->thread()) wrong << QString("%1 off the GUI thread").arg(what);
      if (QThread::currentThread()->loopLevel() != 1) wrong << QString("%1 in a nested loop").arg(what);
    };
    onCopyLog = [&](TFCopyLog& d) {
      QTimer timer;
      timer.setInterval(0);
      connect(&timer, &QTimer::timeout, &d, [&] {
        check("timer");
        if (!ended) ++ticks;
      });
      timer.start();
      QSignalSpy end(&d, &TFCopyLog::runEnded);
      connect(&d, &TFCopyLog::runEnded, &d, [&] { ended = true; });
      inClick = true;
      d.StartBtn->click();
      inClick = false;
      QMetaObject::invokeMethod(&d, [&] {
        check("queued call");
        if (!ended) ++calls;
      }, Qt::QueuedConnection);
      QVERIFY(end.wait(120000));
      QVERIFY(!d.isVisible());
    };
    ui.onMessage = [&](const QString&) { check("message"); };
    Crerexecutable1Click(*export_);
    QCOMPARE(wrong, QStringList());
    QCOMPARE(calls, 1);
    QVERIFY(ticks > 0);
    QCOMPARE(winfs::list(out_ + "\\Images").size(), 20);
  }

  // A missing media file is reported on the GUI thread, and the run goes no
  // further until the message is answered.
  void theRunWaitsForTheAnswerToItsMessage() {
    pagesWithAMissingPictureFirst(3);
    WatchedUi ui;
    TFCopyLog* dialog = nullptr;
    bool ended = false, onGuiThread = false;
    QString label;
    int value = -1;
    ui.onMessage = [&](const QString& text) {
      if (text != "\\gone.jpg T3") return;
      onGuiThread = QThread::currentThread() == qApp->thread();
      label = dialog->Label1->text();
      value = dialog->ProgressBar1->value();
      // The user reads the box a while: the window's reports keep coming if the run went on.
      QEventLoop reading;
      QTimer::singleShot(300, &reading, &QEventLoop::quit);
      reading.exec();
      QCOMPARE(dialog->Label1->text(), label);
      QCOMPARE(dialog->ProgressBar1->value(), value);
      QVERIFY(!ended);
    };
    onCopyLog = [&](TFCopyLog& d) {
      dialog = &d;
      connect(&d, &TFCopyLog::runEnded, &d, [&] { ended = true; });
      startAndWait(d);
    };
    Crerexecutable1Click(*export_);
    QVERIFY(onGuiThread);
    QCOMPARE(label, QString("T104"));
    QCOMPARE(value, 0);
    QCOMPARE(ui.messages(), (QStringList{"\\gone.jpg T3", "T23 \"demo\" T24"}));
    QCOMPARE(winfs::list(out_ + "\\Images"), (QStringList{"1.cds", "2.cds", "3.cds"}));
  }

  // Escape or the close box mid-run stops it as Cancel does; the window
  // closes when the run has ended.
  void closingTheDialogMidRunStopsTheRun() {
    pagesWithAMissingPictureFirst(3);
    WatchedUi ui;
    TFCopyLog* dialog = nullptr;
    ui.onMessage = [&](const QString&) {
      QVERIFY(!dialog->close());  // the close box
      QVERIFY(dialog->isVisible());
    };
    onCopyLog = [&](TFCopyLog& d) {
      dialog = &d;
      startAndWait(d);
      QVERIFY(!d.isVisible());
      QCOMPARE(d.result(), int(ModalResult::Yes));
    };
    Crerexecutable1Click(*export_);
    QCOMPARE(ui.messages(), QStringList{"\\gone.jpg T3"});
    leftAsCancelledAfterThePageOne(3);
  }

  // The dialog destroyed mid-run (its loop left when the program quits) stops
  // the run as Cancel does and waits for it; what the run would still ask is
  // shown to nobody.
  void destroyingTheDialogMidRunWaitsForTheRun() {
    pagesWithAMissingPictureFirst(3);
    ScriptedUi ui;
    onCopyLog = [&](TFCopyLog& d) {
      d.StartBtn->click();
      // Only the window's reports are let through, never the run's message:
      // once the media pass is reported the run stops on the first page's message.
      QDeadlineTimer deadline(120000);
      while (d.Label1->text() != "T104" && !deadline.hasExpired()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCoreApplication::sendPostedEvents(&d, QEvent::MetaCall);
      }
      QCOMPARE(d.Label1->text(), QString("T104"));
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
    };
    Crerexecutable1Click(*export_);
    QCOMPARE(ui.messages(), QStringList());
    QVERIFY(export_->Export.ExportAnnule);
    leftAsCancelledAfterThePageOne(3);
  }

  // The project keeps the elements of no page; the presentation plays its
  // pages only and is published without them.
  void elementsOfNoPageStayOutOfThePublication() {
    medium("\\a.jpg", picture("JPG", Qt::yellow));
    project({page(1, "one")}, {{1, 3, 1, "\\a.jpg"}, {0, 4, 1, "\\a.jpg"}, {999, 5, 1, "\\a.jpg"}}, false);
    const QByteArray saved = winfs::readAll(shows_ + "\\demo.osv");
    ScriptedUi ui;
    Crerexecutable1Click(*export_);
    QCOMPARE(ui.messages().size(), 1);  // the end of the run
    const auto published = readRecords<TEnregElementPaque>(out_ + "\\demo.osv");
    QCOMPARE(published.size(), size_t(1));
    QCOMPARE(published[0].Page(), 1);
    QCOMPARE(winfs::readAll(shows_ + "\\demo.osv"), saved);
  }

  void aPathTooLongForItsFieldIsReported() {
    medium("\\s\\music.wav", "music");
    medium("\\v\\clip.avi", "clip");
    project({page(1, "one")}, {{1, 1, 1, "\\s\\music.wav"}, {1, 2, 2, "\\v\\clip.avi"}}, false);
    onCreation = [](TFCreation& d) {
      d.Edit3->setText(QString(240, 's'));
      d.OKBtn->click();
    };
    ScriptedUi ui;
    Crerexecutable1Click(*export_);
    QCOMPARE(ui.messages().size(), 1);
    QVERIFY(ui.messages()[0].contains("too long"));
    EtatEditeur check;
    check.initialise(winfs::fromHost(tmp_->path()) + "\\check", 640);
    winfs::makeFolder(check.Base());
    QVERIFY(DepaqueterDonnees(check, out_ + "\\demo.osv", check.Base()));
    const auto recs = readRecords<TEnregElement>(check.Base() + "\\1.jou");
    QCOMPARE(recs[0].Nom(), QString("\\s\\music.wav"));
    QCOMPARE(recs[1].Nom(), (out_ + "\\Video\\clip.avi").mid(2));
  }

  void startAndCancelBeforeTheRun() {
    project({page(1, "one")}, {}, false);
    onCopyLog = [](TFCopyLog& d) {
      QCOMPARE(d.Label1->text(), QString("T101"));
      d.CancelBtn->click();
    };
    ScriptedUi ui;
    Crerexecutable1Click(*export_);
    QCOMPARE(ui.messages(), QStringList());
    QVERIFY(!winfs::exists(out_ + "\\demo.osv"));
  }

  void missingShippedFilesStopTheRun_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("player") << "tovique" << "T7";
    QTest::newRow("closing picture") << "xpl.bmp" << "T461";
    QTest::newRow("installer resource") << "$setup.res" << "T420";
    QTest::newRow("project settings") << "..\\shows\\demo.ini" << "T6";
  }
  void missingShippedFilesStopTheRun() {
    QFETCH(QString, file);
    QFETCH(QString, message);
    project({page(1, "one")}, {}, false);
    winfs::removeFile(winfs::join(prog_, file));
    onCopyLog = [](TFCopyLog& d) {
      startAndWait(d);
      QVERIFY(d.isVisible());
      QCOMPARE(d.result(), 0);
      QVERIFY(d.StartBtn->isHidden());
      d.CancelBtn->click();
      QVERIFY(!d.isVisible());
    };
    ScriptedUi ui;
    Crerexecutable1Click(*export_);
    QCOMPARE(ui.messages(), QStringList{message});
    QVERIFY(!winfs::exists(out_ + "\\demo.osv"));
  }

  void beforeTheDialogs() {
    ScriptedUi ui;
    etat_->PageCourante = 0;
    Crerexecutable1Click(*export_);
    QCOMPARE(ui.messages(), QStringList{"T60"});
    QVERIFY(shownDialogs.isEmpty());

    // An untitled modified project must be saved first; a cancelled save stops.
    ui.clear();
    etat_->PageCourante = 1;
    etat_->Modifie = true;
    etat_->CurrentProjectFile = "Untitled";
    int saves = 0;
    export_->EnregistrerSousChoisi = [&] { return ++saves, false; };
    Crerexecutable1Click(*export_);
    QCOMPARE(ui.messages(), QStringList{"T93"});
    QCOMPARE(saves, 1);
    QVERIFY(shownDialogs.isEmpty());

    // Declining to save exports what was saved; Cancel stops.
    ui.clear();
    ui.messageAnswers = {ModalResult::Cancel};
    Crerexecutable1Click(*export_);
    QVERIFY(shownDialogs.isEmpty());
    ui.messageAnswers = {ModalResult::No};
    onCreerLog = [](TFCreerLog& d) { d.CancelBtn->click(); };
    Crerexecutable1Click(*export_);
    QCOMPARE(shownDialogs, QStringList{"Select a directory for your presentation"});
    QVERIFY(etat_->Modifie);
  }

  void folderDialogChecks() {
    ScriptedUi ui;
    TFCreerLog d(*export_);
    d.show();
    QCOMPARE(d.directory(), shows_.isEmpty() ? QString() : (winfs::folderExists(shows_) ? shows_ : prog_));
    // The program folder, its working folder and anything inside them are refused.
    for (const QString& f : {prog_, prog_.toUpper(), prog_ + "\\base", prog_ + "\\base\\..\\sub"}) {
      winfs::makeFolder(prog_ + "\\sub");
      ui.clear();
      d.setDirectory(f);
      d.OKBtn->click();
      QCOMPARE(ui.messages(), QStringList{"T441"});
      QVERIFY(d.isVisible());
    }
    ui.clear();
    d.setDirectory(out_);
    d.OKBtn->click();
    QCOMPARE(d.result(), 6);

    // Making a new folder at a drive root and where a file is in the way.
    TFCreerLog d2(*export_);
    d2.show();
    d2.setDirectory("D:\\");
    export_->showModal = [](QDialog& dd) {
      auto& dir = static_cast<TFDir&>(dd);
      dd.show();
      dir.Edit1->setText("shows");
      dir.OKBtn->click();
      return dd.isVisible() ? 0 : dd.result();
    };
    d2.CreateBtn->click();
    QCOMPARE(d2.directory(), QString("D:\\shows"));
    QVERIFY(QFileInfo(tmp_->path() + "/cd/shows").isDir());
    put("D:\\file", "x");
    export_->Export.RepExport = "D:\\file";
    TFDir bad(*export_);
    bad.show();
    bad.Edit1->setText("sub");
    bad.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList{"T33 D:\\file\\sub"});
    QVERIFY(bad.isVisible());
  }

  void creationDialogChecks() {
    ScriptedUi ui;
    export_->Export.RepExport = out_;
    {
      TFCreation d(*export_);
      d.show();
      QCOMPARE(d.Edit1->text(), QString("demo"));
      QCOMPARE(d.Edit2->text(), QString("Video"));
      QCOMPARE(d.Edit5->text(), QString("Text"));
      d.Edit3->clear();
      d.OKBtn->click();
      QCOMPARE(ui.messages(), QStringList{"T27"});
      QCOMPARE(d.result(), 7);
    }
    {
      // The project's own folder under the project's name would overwrite the project.
      ui.clear();
      export_->Export.RepExport = shows_;
      winfs::makeFolder(shows_);
      TFCreation d(*export_);
      d.show();
      d.Edit1->setText("DEMO");
      d.OKBtn->click();
      QCOMPARE(ui.messages().size(), 1);
      QVERIFY(ui.messages()[0].contains("replace the project's own files"));
      QVERIFY(d.isVisible());
      d.Edit1->setText("demo2");
      d.Edit4->clear();
      d.OKBtn->click();
      QCOMPARE(d.result(), 6);
      QCOMPARE(export_->Export.RepImages, shows_ + "\\");
      QCOMPARE(export_->Export.RepSon, shows_ + "\\Sound");
      QVERIFY(winfs::folderExists(shows_ + "\\Sound"));
    }
    {
      ui.clear();
      export_->Export.RepExport = out_;
      put(out_ + "\\Video", "a file in the way");
      TFCreation d(*export_);
      d.show();
      d.OKBtn->click();
      QCOMPARE(ui.messages(), QStringList{"T28 " + out_ + "\\Video"});
      QCOMPARE(d.result(), 7);
    }
  }
};

QTEST_MAIN(TestExport)
#include "test_export.moc"
