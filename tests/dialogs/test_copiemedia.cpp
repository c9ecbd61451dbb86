// "Copy files": media of every page gathered into one tree, the records
// pointed at the copies only when the copies are there, and the element
// files following the play-order files.
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "dialogs/copiemedia.h"
#include "model/etatediteur.h"
#include "model/recordfile.h"
#include "platform/drives.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;
using namespace ostrivane::dialogs;
using namespace ostrivane::testing;

namespace {

TEnregElement element(int ligne, const QString& nom, const QString& texte1 = {}) {
  TEnregElement e;
  e.setLigne(ligne);
  e.setColonne(1);
  e.setNom(nom);
  e.setTexte1(texte1);
  return e;
}

}  // namespace

class TestCopieMedia : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> tmp_;
  std::unique_ptr<EtatEditeur> etat_;
  QString base_, target_;

  void put(const QString& path, const QByteArray& bytes) {
    winfs::makeFolder(winfs::folderOf(path));
    winfs::writeAll(path, bytes);
  }
  std::vector<TEnregElement> jou(int p) { return readRecords<TEnregElement>(base_ + QStringLiteral("\\%1.jou").arg(p)); }

 private slots:
  void init() {
    tmp_ = std::make_unique<QTemporaryDir>();
    const QString root = tmp_->path();
    QDir().mkpath(root + "/d");
    QDir().mkpath(root + "/e");
    setDriveTable(DriveTable::fromSetting("C=/;D=" + root + "/d;E=" + root + "/e"));
    const QString prog = winfs::fromHost(root) + "\\prog";
    base_ = prog + "\\base";
    target_ = winfs::fromHost(root) + "\\copy";
    winfs::makeFolder(base_);
    etat_ = std::make_unique<EtatEditeur>();
    etat_->initialise(prog, 640);
    etat_->LecteurCourant = "C:";
    etat_->Lecteur1 = "C:";
    etat_->Lecteur2 = "D:";
    QStringList lines;
    for (int i = 0; i < 480; ++i) lines << QStringLiteral("%1,T%1").arg(i);
    etat_->Langue.setLines(lines);
    etat_->CurrentProjectFile = winfs::fromHost(root) + "\\shows\\tour.PSV";
    etat_->PageCourante = 2;

    for (const char* f : {"\\m\\a.jpg", "\\m\\walk.gif", "\\s\\music.wav", "\\v\\clip.avi", "\\t\\story.rtf",
                          "\\m\\x\\p.jpg", "\\m\\y\\p.jpg"})
      put(QStringLiteral("D:") + f, QByteArray("bytes of ") + f);
    put("E:\\other\\step.wav", "step");  // only a scan of every drive finds it
    writeRecords<TEnregPage>(base_ + "\\PAGES.TAE", {pageRecord(2, "two"), pageRecord(3, " "), pageRecord(5, "five")});
    writeRecords<TEnregElement>(base_ + "\\2.jou",
                                {element(4, "\\m\\a.jpg"), element(1, "\\s\\music.wav"), element(2, "\\v\\clip.avi"),
                                 element(24, "\\m\\walk.gif", "\\other\\step.wav"), element(61, "\\t\\story.rtf"),
                                 element(5, "\\m\\gone.jpg"), element(6, "\\m\\x\\p.jpg"),
                                 element(7, "\\m\\y\\p.jpg"), element(30, "a text")});
    writeRecords<TEnregElement>(base_ + "\\3.jou", {element(4, "\\m\\a.jpg")});
    writeRecords<TEnregElement>(base_ + "\\5.jou", {element(4, "\\m\\a.jpg"), element(1, "\\s\\music.wav")});
  }

  void copiesTheTreeAndRewritesThePaths() {
    ScriptedUi ui;
    fichiers::TForm1 f(*etat_);
    int reloads = 0;
    f.ChargeGrilleAct = [&] { ++reloads; };
    f.show();
    QCOMPARE(f.Edit1->text(), QString("C:\\MEDIATOUR"));
    QCOMPARE(f.Edit2->text(), QString("IMAGES"));
    f.Edit1->setText(target_);
    f.CopyBtn->click();
    QVERIFY(f.isVisible());  // stays open after a run
    QCOMPARE(ui.messages(), (QStringList{"T2 \\m\\gone.jpg T3", "T4"}));
    QCOMPARE(reloads, 1);
    QVERIFY(etat_->Modifie);
    QVERIFY(etat_->FichierAct.isOpen());

    const QString t = target_.mid(2);
    const auto two = jou(2);
    QCOMPARE(two[0].Nom(), t + "\\IMAGES\\2\\a.jpg");
    QCOMPARE(two[1].Nom(), t + "\\SOUNDS\\music.wav");
    QCOMPARE(two[2].Nom(), t + "\\VIDEOS\\clip.avi");
    QCOMPARE(two[3].Nom(), t + "\\IMAGES\\2\\walk.gif");
    QCOMPARE(two[3].Texte1(), t + "\\IMAGES\\2\\step.wav");
    QCOMPARE(two[4].Nom(), QString("\\t\\story.rtf"));  // long texts are not copied
    QCOMPARE(two[5].Nom(), QString("\\m\\gone.jpg"));
    // Two pictures of one name share the first one's copy.
    QCOMPARE(two[6].Nom(), t + "\\IMAGES\\2\\p.jpg");
    QCOMPARE(two[7].Nom(), t + "\\IMAGES\\2\\p.jpg");
    QCOMPARE(winfs::readAll(target_ + "\\IMAGES\\2\\p.jpg"), QByteArray("bytes of \\m\\x\\p.jpg"));
    QCOMPARE(winfs::readAll(target_ + "\\IMAGES\\2\\step.wav"), QByteArray("step"));
    QCOMPARE(jou(5)[0].Nom(), t + "\\IMAGES\\5\\a.jpg");
    QCOMPARE(jou(5)[1].Nom(), t + "\\SOUNDS\\music.wav");
    QVERIFY(winfs::fileExists(target_ + "\\IMAGES\\5\\a.jpg"));
    QCOMPARE(winfs::list(target_ + "\\SOUNDS"), QStringList{"music.wav"});
    QCOMPARE(jou(3)[0].Nom(), QString("\\m\\a.jpg"));  // deleted page
    QVERIFY(!winfs::exists(target_ + "\\IMAGES\\3"));
    for (int p : {2, 5})
      QCOMPARE(winfs::readAll(base_ + QStringLiteral("\\%1.act").arg(p)),
               winfs::readAll(base_ + QStringLiteral("\\%1.jou").arg(p)));
    // Every rewritten path is there.
    for (const TEnregElement& r : jou(2))
      if (r.Nom().startsWith(t)) QVERIFY2(winfs::fileExists("C:" + r.Nom()), qPrintable(r.Nom()));
  }

  void failuresKeepThePathsAndAreReported() {
    ScriptedUi ui;
    fichiers::TForm1 f(*etat_);
    f.show();
    // A file where page 2's picture folder should be, and a target too deep for Nom.
    f.Edit1->setText(target_);
    put(target_ + "\\IMAGES\\2", "in the way");
    f.CopyBtn->click();
    const QStringList m = ui.messages();
    QVERIFY(!m.contains("T4"));
    QCOMPARE(jou(2)[0].Nom(), QString("\\m\\a.jpg"));
    QCOMPARE(jou(2)[1].Nom(), target_.mid(2) + "\\SOUNDS\\music.wav");
    QCOMPARE(jou(5)[0].Nom(), target_.mid(2) + "\\IMAGES\\5\\a.jpg");

    ui.clear();
    const QString deep = target_ + "\\" + QString(230, 'x');
    f.Edit1->setText(deep);
    f.CopyBtn->click();
    QVERIFY(ui.messages().join('|').contains("too long"));
    QVERIFY(!ui.messages().contains("T4"));
    QCOMPARE(jou(5)[0].Nom(), target_.mid(2) + "\\IMAGES\\5\\a.jpg");
  }
};

QTEST_MAIN(TestCopieMedia)
#include "test_copiemedia.moc"
