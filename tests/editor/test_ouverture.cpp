// The open writes only the page it shows; every other page's files appear
// when something first needs them, holding what unpacking them all at the
// open would have written, and a save packs the same bytes either way.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <map>

#include "banc.h"
#include "dialogs/nouvellepage.h"
#include "dialogs/paraprojet.h"
#include "model/pagesdifferees.h"
#include "model/paquet.h"

using namespace ostrivane::model;
using namespace ostrivane::editor;
using namespace ostrivane::platform;
using namespace ostrivane::testing;

namespace {

using Fichiers = std::map<QString, QByteArray>;

// Pages 1, 2 and 3 saved, then the element data made as a foreign document
// may hold it: page 2 met twice, a length beyond its field, and an element
// of page 8, which the table does not hold.
QString ecritProjetEtrange() {
  const QString document =
      writeSavedProject(QStringLiteral("T:\\shows"), "demo",
                        {{1, {el(5, 1, "\\a.jpg")}},
                         {2, {el(6, 1, "\\b.jpg"), el(7, 2, "\\c.jpg")}},
                         {3,
                          {el(4, 1, "\\d.jpg"), el(30, 2, "Bonjour"), el(3, 3, "\\fond.jpg", QRect(0, 0, 640, 480)),
                           el(5, 3, "\\e.jpg"), el(6, 4, "\\f.jpg")}}});
  const QString osv = winfs::toHost(QStringLiteral("T:\\shows\\demo.OSV"));
  QFile f(osv);
  if (!f.open(QIODevice::ReadWrite)) return QString();
  QByteArray b = f.readAll();
  constexpr int n = TEnregElementPaque::Size;
  // Records 1..8: page 1, page 2 twice, page 3 five times.
  const QByteArray premier = b.mid(1 * n, n), second = b.mid(2 * n, n);
  b.replace(1 * n, n, second);
  b.replace(2 * n, n, premier);
  b[5 * n + kPackedLayout.Filtre] = char(99);
  const qint32 huit = 8;
  std::memcpy(b.data() + 8 * n + TEnregElementPaque::PageOffset, &huit, 4);
  f.seek(0);
  f.write(b);
  return document;
}

TSommaire& ouvre(BancEditeur& b, const QString& document) {
  TSommaire::Demarrage d;
  d.largeurEcran = 800;
  d.montreIntroEtAccueil = false;
  d.arguments = {document};
  b.w = std::make_unique<TSommaire>(b.etat, d);
  return *b.w;
}

Fichiers lit(const BancEditeur& b, const QString& winFolder, const QStringList& noms) {
  Fichiers out;
  for (const QString& nom : noms) out[nom] = b.bytes(winfs::join(winFolder, nom));
  return out;
}
Fichiers dossier(const BancEditeur& b, const QString& winFolder) { return lit(b, winFolder, winfs::list(winFolder)); }

void montrePage(TSommaire& w, int index) {
  w.listePages()->setCurrentIndex(index);
  w.ComboPageChange();
}

using Commande = std::function<void(BancEditeur&, TSommaire&)>;

// What a session leaves: the working folder (every page written) and the saved set.
struct Resultat {
  Fichiers base, document;
  QStringList messages;
};

Resultat session(const Commande& commande, bool toutDeSuite) {
  BancEditeur b;
  TSommaire& w = ouvre(b, ecritProjetEtrange());
  // Every page written at once: what the open did before it deferred them.
  if (toutDeSuite) assurePages(b.etat);
  commande(b, w);
  b.etat.Modifie = false;
  w.document().EnregistrerProjet();
  Resultat r;
  r.document = lit(b, QStringLiteral("T:\\shows"), {"demo.PSV", "demo.OSV", "demo.ini"});
  assurePages(b.etat);
  r.base = dossier(b, b.etat.Base());
  r.messages = b.ui.messages();
  return r;
}

}  // namespace

Q_DECLARE_METATYPE(Commande)

class TestOuverture : public QObject {
  Q_OBJECT

 private slots:
  // The pages not shown come out as the unpacking of the whole file writes
  // them, and nothing of their files lies in the folder before.
  void aPageIsWrittenWhenFirstNeededAsUnpackingWritesIt() {
    BancEditeur b;
    TSommaire& w = ouvre(b, ecritProjetEtrange());
    QCOMPARE(b.etat.PageCourante, 1);
    QCOMPARE(w.cellule(1, 5), QString("a.jpg"));
    QCOMPARE(winfs::list(b.etat.Base()),
             (QStringList{"$inip.ini", "1.ACT", "1.Jou", "PAGES.TAE", "UNPLACED.OSV"}));

    // The reference: the same data unpacked whole into a folder of its own.
    EtatEditeur eager;
    eager.Langue = b.etat.Langue;
    eager.DossierProg = QStringLiteral("T:\\ref");
    winfs::makeFolder(QStringLiteral("T:\\ref"));
    winfs::makeFolder(eager.Base());
    winfs::copyFile(QStringLiteral("T:\\shows\\demo.PSV"), winfs::join(eager.Base(), "PAGES.TAE"));
    QVERIFY(DepaqueterDonnees(eager, QStringLiteral("T:\\shows\\demo.OSV"), eager.Base()));
    const QStringList pages{"1.ACT", "1.Jou", "2.ACT", "2.Jou", "3.ACT", "3.Jou", "UNPLACED.OSV"};
    const Fichiers attendu = lit(b, eager.Base(), pages);
    QCOMPARE(b.jouCells(2).size(), 0);

    // Page 3 shown: its files, only those, land.
    montrePage(w, 2);
    QCOMPARE(w.cellule(2, 30), QString("Bonjour"));
    QCOMPARE(b.bytes(b.base("3.ACT")), attendu.at("3.ACT"));
    QCOMPARE(b.bytes(b.base("3.Jou")), attendu.at("3.Jou"));
    QVERIFY(!b.exists(b.base("2.ACT")));

    assurePages(b.etat);
    QCOMPARE(lit(b, b.etat.Base(), pages), attendu);
    QVERIFY(b.etat.Differees.empty());
  }

  // Each command on a page the open did not show, then a save: the folder and
  // the saved files are those of an open that wrote every page at once.
  void eachCommandSeesWhatAnOpenOfEveryPageGave_data() {
    QTest::addColumn<Commande>("commande");
    QTest::addColumn<bool>("change");  // whether the saved project differs from the one opened
    QTest::newRow("save only") << Commande([](BancEditeur&, TSommaire&) {}) << false;
    QTest::newRow("a cell of page 3 cleared, then undone") << Commande([](BancEditeur&, TSommaire& w) {
      montrePage(w, 2);
      w.setSelection(2, 30, 2, 30);
      w.Supprimer1Click(w.actionEffacer());
      w.Dfaire1Click();
      w.setSelection(3, 5, 3, 5);
      w.Supprimer1Click(w.actionEffacer());
    }) << true;
    QTest::newRow("page 3 deleted") << Commande([](BancEditeur& b, TSommaire& w) {
      montrePage(w, 2);
      b.ui.messageAnswers = {ModalResult::Yes};
      w.SupprimerPage1Click();
    }) << true;
    QTest::newRow("page 3 copied over page 2") << Commande([](BancEditeur&, TSommaire& w) {
      montrePage(w, 2);
      w.CopierPage1Click();
      montrePage(w, 1);
      w.CollerPage1Click();
    }) << true;
    QTest::newRow("page 3 renumbered 7") << Commande([](BancEditeur&, TSommaire& w) {
      montrePage(w, 2);
      onNextModal<ostrivane::dialogs::TForm2>([](ostrivane::dialogs::TForm2* f) {
        f->Edit1->setText("7");
        f->BitBtn1->click();
      });
      w.ModifierPage1Click();
    }) << true;
    QTest::newRow("new page 4") << Commande([](BancEditeur&, TSommaire& w) {
      onNextModal<ostrivane::dialogs::TForm2>([](ostrivane::dialogs::TForm2* f) {
        f->Edit1->setText("4");
        f->Edit2->setText("Quatre");
        f->BitBtn1->click();
      });
      w.NouvellePage1Click();
    }) << true;
    QTest::newRow("storyboard of page 2") << Commande([](BancEditeur&, TSommaire& w) {
      montrePage(w, 1);
      w.Storyboard1Click();
      w.Grille1Click();
    }) << false;
    QTest::newRow("new page size for every background") << Commande([](BancEditeur& b, TSommaire&) {
      ostrivane::dialogs::AdapteFonds(b.etat, 1024, 768);
    }) << true;
  }
  void eachCommandSeesWhatAnOpenOfEveryPageGave() {
    QFETCH(Commande, commande);
    QFETCH(bool, change);
    const Resultat avant = session(commande, true);
    const Resultat differe = session(commande, false);
    const Resultat ouvert = session([](BancEditeur&, TSommaire&) {}, true);
    QCOMPARE(avant.document != ouvert.document, change);
    QCOMPARE(differe.messages, avant.messages);
    QCOMPARE(differe.base.size(), avant.base.size());
    for (const auto& [nom, octets] : avant.base) QVERIFY2(differe.base.at(nom) == octets, qPrintable(nom));
    for (const auto& [nom, octets] : avant.document) {
      QVERIFY2(!octets.isEmpty(), qPrintable(nom));
      QVERIFY2(differe.document.at(nom) == octets, qPrintable(nom));
    }
  }

  // The preview player may go to any page of the folder: all are written
  // before it starts, whether it starts or not.
  void thePreviewFindsEveryPage() {
    BancEditeur b;
    TSommaire& w = ouvre(b, ecritProjetEtrange());
    w.LancementApercu();
    QVERIFY(b.etat.Differees.empty());
    for (const char* nom : {"2.ACT", "2.Jou", "3.ACT", "3.Jou"}) QVERIFY2(b.exists(b.base(nom)), nom);
  }

  // Opening another project drops what the open kept: nothing of the first
  // project lands in the folder later.
  void theNextProjectForgetsThePagesNotWritten() {
    BancEditeur b;
    TSommaire& w = ouvre(b, ecritProjetEtrange());
    QVERIFY(b.etat.Differees.contains(3));
    const QString autre = writeSavedProject(QStringLiteral("T:\\shows"), "autre", {{5, {el(8, 1, "\\g.jpg")}}});
    QVERIFY(w.document().OuvrirProjet(autre));
    QVERIFY(b.etat.Differees.empty());
    assurePages(b.etat);
    QCOMPARE(winfs::list(b.etat.Base()), (QStringList{"$inip.ini", "5.ACT", "5.Jou", "PAGES.TAE"}));
  }
};

QTEST_MAIN(TestOuverture)
#include "test_ouverture.moc"
