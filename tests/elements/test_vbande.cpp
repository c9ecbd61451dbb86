// The frame-strip builder: frames of one size listed, others refused, the
// strip written as a 24-bit BMP whose frames are the source frames, the
// overwrite question, a failed write, and the hand-back to the dialog that
// opened the builder.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

#include "common/projet.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/vbande.h"
#include "elements/vperso.h"
#include "model/etatediteur.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

// Frame i: every pixel its own colour, so that a frame shifted or taken from another file shows.
QImage cadre(int i, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x * 3 % 256, y * 3 % 256, 40 + i * 60));
  return image;
}

QString ecritCadre(Banc& b, const QString& name, int i, QSize size) {
  QDir(b.projet.dir.path()).mkpath("img");
  cadre(i, size).save(b.projet.dir.path() + "/img/" + name, "BMP");
  return "T:\\img\\" + name;
}

quint32 mot(const QByteArray& octets, int offset, int taille) {
  quint32 v = 0;
  for (int k = taille - 1; k >= 0; --k) v = (v << 8) | quint8(octets[offset + k]);
  return v;
}

// Adds the files one "New" after the other, one file each.
void ajoute(ScriptedUi& ui, TForm17& f, const QStringList& fichiers) {
  for (const QString& fichier : fichiers) {
    ui.filesAnswers.push_back(QStringList{fichier});
    f.BitBtn1->click();
  }
}

QStringList liste(const TForm17& f) {
  QStringList l;
  for (int i = 0; i < f.ListBox1->count(); ++i) l << f.ListBox1->item(i)->text();
  return l;
}

}  // namespace

class TestStripBuilder : public QObject {
  Q_OBJECT

 private slots:
  void framesOfAnotherSizeAreRefused() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    Tformperso perso(b.contexte);
    QStringList fichiers;
    for (int i = 0; i < 3; ++i) fichiers << ecritCadre(b, QString("f%1.bmp").arg(i), i, {64, 64});
    const QString petit = ecritCadre(b, "petit.bmp", 3, {64, 60});
    TForm17 f(b.etat, perso);
    QCOMPARE(f.LargeurPremiereImage, -1);
    QCOMPARE(f.HauteurPremiereImage, -1);
    ajoute(ui, f, {fichiers[0], petit, fichiers[1], fichiers[2]});
    QCOMPARE(ui.fileRequests.first().filter, TForm17::filtreImages());
    QCOMPARE(ui.messages(), QStringList{"T70 " + petit + " T71 64T7260T7364T7264T74"});
    QCOMPARE(liste(f), fichiers);
    QCOMPARE(f.LargeurPremiereImage, 64);

    // Every entry deleted: the next frame may have another size.
    for (int i = 0; i < 3; ++i) {
      f.ListBox1->setCurrentRow(0);
      f.BitBtn2->click();
    }
    QCOMPARE(f.LargeurPremiereImage, -1);
    ui.clear();
    ajoute(ui, f, {petit});
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(liste(f), QStringList{petit});
    QCOMPARE(f.HauteurPremiereImage, 60);
  }

  // One "New" takes several frames, in the order the dialog gives them; a frame of
  // another size among them is refused and the rest still listed; Cancel adds nothing.
  void oneNewTakesSeveralFramesInOrder() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    Tformperso perso(b.contexte);
    const QString a = ecritCadre(b, "a.bmp", 0, {32, 16}), c = ecritCadre(b, "c.bmp", 2, {32, 16});
    const QString d = ecritCadre(b, "d.bmp", 3, {32, 16}), large = ecritCadre(b, "large.bmp", 1, {40, 16});
    TForm17 f(b.etat, perso);
    ui.filesAnswers.push_back(QStringList{c, large, a});
    f.BitBtn1->click();
    QCOMPARE(ui.fileRequests.size(), 1);
    QCOMPARE(ui.fileRequests.first().mode, FileDialogRequest::Open);
    QCOMPARE(ui.fileRequests.first().filter, TForm17::filtreImages());
    QCOMPARE(liste(f), (QStringList{c, a}));
    QCOMPARE(ui.messages(), QStringList{"T70 " + large + " T71 40T7216T7332T7216T74"});

    // The first frame of a selection may be the one refused: the reference stays the listed frames'.
    // A file that does not load is reported and left out; the frames after it are still taken.
    QFile casse(b.projet.dir.path() + "/img/casse.bmp");
    QVERIFY(casse.open(QIODevice::WriteOnly));
    casse.write("not a picture");
    casse.close();
    ui.clear();
    ui.filesAnswers.push_back(QStringList{large, "T:\\img\\casse.bmp", d});
    f.BitBtn1->click();
    QCOMPARE(liste(f), (QStringList{c, a, d}));
    QCOMPARE(ui.messages().size(), 2);

    ui.clear();
    f.BitBtn1->click();  // cancelled
    QCOMPARE(ui.fileRequests.size(), 1);
    QVERIFY(ui.messages().isEmpty());
    QCOMPARE(liste(f), (QStringList{c, a, d}));

    // The strip follows the list's order.
    ui.fileAnswers.push_back(QString("T:\\img\\bande.bmp"));
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QImage bande(b.projet.dir.path() + "/img/bande.bmp");
    QCOMPARE(bande.size(), QSize(96, 16));
    const int ordre[] = {2, 0, 3};
    for (int i = 0; i < 3; ++i)
      QCOMPARE(bande.copy(i * 32, 0, 32, 16).convertToFormat(QImage::Format_RGB32), cadre(ordre[i], {32, 16}));
    QCOMPARE(perso.SpinEdit2->value(), 3);
  }

  // An empty list takes the first frame of a selection as the size of reference.
  void theFirstFrameOfASelectionSetsTheSize() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    Tformperso perso(b.contexte);
    const QString large = ecritCadre(b, "large.bmp", 1, {40, 16}), a = ecritCadre(b, "a.bmp", 0, {32, 16});
    TForm17 f(b.etat, perso);
    ui.filesAnswers.push_back(QStringList{large, a, large});
    f.BitBtn1->click();
    QCOMPARE(liste(f), (QStringList{large, large}));
    QCOMPARE(f.LargeurPremiereImage, 40);
    QCOMPARE(ui.messages(), QStringList{"T70 " + a + " T71 32T7216T7340T7216T74"});
  }

  void theStripIsTheFramesSideBySide() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    Tformperso perso(b.contexte);
    perso.show();
    TForm17 f(b.etat, perso);
    ajoute(ui, f, {ecritCadre(b, "a.bmp", 0, {64, 64}), ecritCadre(b, "b.bmp", 1, {64, 64}), ecritCadre(b, "c.bmp", 2, {64, 64})});
    ui.fileAnswers.push_back(QString("T:\\img\\bande"));
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(ui.fileRequests.last().mode, FileDialogRequest::Save);
    QCOMPARE(ui.fileRequests.last().filter, QString("Bitmaps (*.bmp)|*.bmp"));
    // A name without extension gets ".BMP".
    const QByteArray octets = litFichier(b.projet.dir.path() + "/img/bande.BMP");
    QCOMPARE(octets.left(2), QByteArray("BM"));
    QCOMPARE(mot(octets, 18, 4), 192u);
    QCOMPARE(mot(octets, 22, 4), 64u);
    QCOMPARE(mot(octets, 28, 2), 24u);
    QImage bande;
    QVERIFY(bande.loadFromData(octets, "BMP"));
    for (int i = 0; i < 3; ++i) QCOMPARE(bande.copy(i * 64, 0, 64, 64).convertToFormat(QImage::Format_RGB32), cadre(i, {64, 64}));

    // Handed back: one frame's size, the count, centred on the page.
    QCOMPARE(perso.Edit1->text(), QString("\\img\\bande.BMP"));
    QCOMPARE(perso.Edit2->text() + ',' + perso.Edit3->text() + ',' + perso.Edit4->text() + ',' + perso.Edit5->text(),
             QString("288,208,64,64"));
    QCOMPARE(perso.SpinEdit2->value(), 3);
    QCOMPARE(perso.cellules().LargeurImage, 192);
    perso.OKBtn->click();
    QCOMPARE(perso.result(), 6);
    const TEnregElement e = b.act().at(0);
    QCOMPARE(e.Nom(), QString("\\img\\bande.BMP"));
    QCOMPARE(e.Valeur1(), 3);
    QCOMPARE(e.Largeur(), 64);
  }

  void anEmptyListMakesNoStrip() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    Tformperso perso(b.contexte);
    TForm17 f(b.etat, perso);
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList{"T75"});
    QCOMPARE(f.result(), 0);
    QVERIFY(ui.fileRequests.isEmpty());
  }

  // An existing strip is replaced only on Yes.
  void anExistingStripIsReplacedOnlyOnYes_data() {
    QTest::addColumn<int>("reponse");
    QTest::newRow("yes") << 6;
    QTest::newRow("no") << 7;
    QTest::newRow("cancel") << 2;
  }
  void anExistingStripIsReplacedOnlyOnYes() {
    QFETCH(int, reponse);
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    Tformperso perso(b.contexte);
    TForm17 f(b.etat, perso);
    ajoute(ui, f, {ecritCadre(b, "a.bmp", 0, {20, 20})});
    const QString ancien = ecritCadre(b, "ancien.bmp", 2, {30, 10});
    const QString hote = b.projet.dir.path() + "/img/ancien.bmp";
    const QByteArray octets = litFichier(hote);
    ui.clear();
    ui.fileAnswers.push_back(ancien);
    ui.messageAnswers.push_back(reponse);
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList{"T112"});
    QCOMPARE(litFichier(hote) == octets, reponse != 6);
    QCOMPARE(f.result(), reponse == 6 ? 6 : 0);
    QCOMPARE(perso.Edit1->text(), reponse == 6 ? QString("\\img\\ancien.bmp") : QString());
  }

  // The strip cannot be written whole: the earlier file stays as it was and nothing is handed back.
  void aFailedWriteLeavesTheEarlierStrip() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    Tformperso perso(b.contexte);
    TForm17 f(b.etat, perso);
    ajoute(ui, f, {ecritCadre(b, "a.bmp", 0, {64, 64}), ecritCadre(b, "b.bmp", 1, {64, 64})});
    const QString ancien = ecritCadre(b, "ancien.bmp", 2, {8, 8});
    const QString hote = b.projet.dir.path() + "/img/ancien.bmp";
    const QByteArray octets = litFichier(hote);
    ui.clear();
    ui.fileAnswers.push_back(ancien);
    ui.messageAnswers.push_back(6);
    // Files of this process may not grow past 1000 bytes while the strip is written.
    rlimit garde{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &garde), 0);
    rlimit petit = garde;
    petit.rlim_cur = 1000;
    auto* signal = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &petit), 0);
    f.OKBtn->click();
    setrlimit(RLIMIT_FSIZE, &garde);
    std::signal(SIGXFSZ, signal);
    QCOMPARE(ui.shown.last().what, ScriptedUi::Shown::Error);
    QCOMPARE(litFichier(hote), octets);
    QCOMPARE(QDir(b.projet.dir.path() + "/img").entryList(QDir::Files).size(), 3);  // no temporary file left
    QCOMPARE(f.result(), 0);
    QVERIFY(perso.Edit1->text().isEmpty());
  }

  void cancelClosesTheBuilder() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 2, 24);
    Tformperso perso(b.contexte);
    TForm17 f(b.etat, perso);
    f.show();
    f.CancelBtn->click();
    QCOMPARE(f.result(), 0);
    QVERIFY(!f.isVisible());
  }
};

QTEST_MAIN(TestStripBuilder)
#include "test_vbande.moc"
