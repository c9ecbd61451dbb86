#include <QtTest>
#include <QtWidgets>

#include "dialogs/motscles.h"
#include "dialogs/motsclesnouveau.h"
#include "dialogs/pageschoix.h"
#include "model/recordfile.h"
#include "common/scriptedui.h"
#include "platform/winfs.h"
#include "common/projet.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;
using namespace ostrivane::testing;

namespace {

struct Mots {
  ProjetTemporaire p;
  ScriptedUi ui;
  FenetreEnregistreuse fen{p.etat};

  QString file() { return p.base("MOTS.PMG"); }
  QStringList lines(TForm23& f) {
    QStringList out;
    for (int i = 0; i < f.ListBox1->count(); ++i) out << f.ListBox1->item(i)->text();
    return out;
  }
  QStringList records() {
    QStringList out;
    for (const TEnregMotCle& m : readRecords<TEnregMotCle>(file()))
      out << m.MotCle() + "|" + m.PageCible() + "|" + m.ColonneCible();
    return out;
  }
};

// Fills the New Keyword form that the list opens and presses OK.
void answerKeyword(const QString& mot, const QString& page, const QString& colonne = QString(),
                   QString* caption = nullptr, QStringList* shownBefore = nullptr) {
  onNextModal<TForm24>([=](TForm24* f) {
    if (caption) *caption = f->windowTitle();
    if (shownBefore) *shownBefore = {f->Edit1->text(), f->Edit2->text(), f->Edit3->text()};
    f->Edit1->setText(mot);
    f->Edit2->setText(page);
    f->Edit3->setText(colonne);
    f->BitBtn1->click();
  });
}

}  // namespace

class TestMotsCles : public QObject {
  Q_OBJECT

 private slots:
  void aNewProjectGetsAnEmptyKeywordFile() {
    Mots s;
    TForm23 f(s.p.etat, s.fen);
    f.show();
    QCOMPARE(f.windowTitle(), QString("Keywords list"));
    QVERIFY(s.p.exists(s.file()));
    QCOMPARE(winfs::fileSize(s.file()), 0);
    QCOMPARE(f.ListBox1->count(), 0);
    QVERIFY(!f.BitBtn2->isEnabled() && !f.BitBtn3->isEnabled());
    // 220, 60 and 60, or wider where a title needs it, the header showing them all.
    QCOMPARE(f.Header1->sectionSize(0), 220);
    QVERIFY(f.Header1->sectionSize(1) >= 60 && f.Header1->sectionSize(2) >= 60);
    QVERIFY(f.Header1->sectionPosition(2) + f.Header1->sectionSize(2) <= f.Header1->width());

    answerKeyword("accueil", "3");
    f.BitBtn1->click();
    QCOMPARE(s.lines(f), QStringList{"1"});
    QCOMPARE(f.Label1->text(), QString("1 T99"));
    QVERIFY(f.BitBtn2->isEnabled() && f.BitBtn3->isEnabled());
    QCOMPARE(s.records(), QStringList{"accueil|3|"});  // an empty column target stays empty
    QVERIFY(s.p.etat.Modifie);

    s.p.etat.Modifie = false;
    f.BitBtn3->click();  // no confirmation
    QCOMPARE(f.Label1->text(), QString("0 T98"));
    QVERIFY(!f.BitBtn2->isEnabled() && !f.BitBtn3->isEnabled());
    QCOMPARE(s.records(), QStringList{"|3|"});  // the slot stays, its word emptied
    QVERIFY(s.p.etat.Modifie);
    QVERIFY(s.ui.messages().isEmpty());
  }

  void deletedSlotsStayAndNewWordsGoToTheEnd() {
    Mots s;
    writeRecords(s.file(), std::vector<TEnregMotCle>{motCleRecord("un", "1"), motCleRecord("", "2", "4"),
                                                     motCleRecord("trois", "3", "2")});
    TForm23 f(s.p.etat, s.fen);
    f.show();
    QCOMPARE(s.lines(f), (QStringList{"1", "3"}));
    QCOMPARE(f.Cellules.IndexMotCleEdite, QString("1"));
    answerKeyword("quatre", "4");
    f.BitBtn1->click();
    QCOMPARE(s.lines(f), (QStringList{"1", "3", "4"}));
    QCOMPARE(s.records().value(3), QString("quatre|4|"));

    // Modify keyword 3: the form shows it and OK rewrites record 3 in place.
    QTest::keyClick(f.ListBox1, Qt::Key_Down);  // the keys select as a click does
    QCOMPARE(f.Cellules.IndexMotCleEdite, QString("3"));
    QString caption;
    QStringList shown;
    answerKeyword("trois bis", "5", "6", &caption, &shown);
    f.BitBtn2->click();
    QCOMPARE(caption, QString("T459"));
    QCOMPARE(shown, (QStringList{"trois", "3", "2"}));
    QCOMPARE(s.records(), (QStringList{"un|1|", "|2|4", "trois bis|5|6", "quatre|4|"}));
    QCOMPARE(f.ListBox1->currentRow(), 0);
    QCOMPARE(f.Cellules.IndexMotCleEdite, QString("1"));
    QVERIFY(!f.Cellules.MotCleModifie);
  }

  void linesAreDrawnFromTheRecordsTheyName() {
    Mots s;
    writeRecords(s.file(), std::vector<TEnregMotCle>{motCleRecord("", "9"), motCleRecord("deux", "12", "3")});
    TForm23 f(s.p.etat, s.fen);
    f.show();
    auto draw = [&](auto paint) {
      QImage img(344, 18, QImage::Format_RGB32);
      QPainter painter(&img);
      paint(painter);
      return img;
    };
    const QRect r(0, 0, 344, 18);
    const QImage line = draw([&](QPainter& p) { f.ListBox1DrawItem(p, 0, r, false); });
    const QImage expected = draw([&](QPainter& p) {
      p.fillRect(r, f.ListBox1->palette().base());
      p.setPen(f.ListBox1->palette().text().color());
      // Each cell under its header column, 2 pixels in from either side.
      const auto cellule = [&](int c) { return QRect(f.Header1->sectionPosition(c) + 2, 0, f.Header1->sectionSize(c) - 4, 18); };
      EcritCellule(p, cellule(0), "deux", 1);
      EcritCellule(p, cellule(1), "12", 1);
      EcritCellule(p, cellule(2), "3", 1);
    });
    QCOMPARE(line, expected);
  }

  void checksOfTheNewKeywordForm_data() {
    QTest::addColumn<QString>("mot");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("message");
    QTest::newRow("no keyword") << "" << "2" << "T34";
    QTest::newRow("no page") << "mot" << "" << "T35";
  }
  void checksOfTheNewKeywordForm() {
    QFETCH(QString, mot);
    QFETCH(QString, page);
    QFETCH(QString, message);
    Mots s;
    TForm23 list(s.p.etat, s.fen);
    list.show();
    TForm24 f(s.p.etat, s.fen, list.Cellules);
    f.show();
    QCOMPARE(f.windowTitle(), QString("New Keyword"));
    QCOMPARE(f.focusWidget(), f.Edit1);
    f.Edit1->setText(mot);
    f.Edit2->setText(page);
    f.Edit3->setFocus();
    f.BitBtn1->click();
    QCOMPARE(s.ui.messages(), QStringList{message});
    QVERIFY(f.isVisible());
    QCOMPARE(f.focusWidget(), mot.isEmpty() ? f.Edit1 : f.Edit2);
    QCOMPARE(winfs::fileSize(s.file()), 0);
    QVERIFY(!s.p.etat.Modifie);
  }

  void thePageButtonFillsTheTargetPage() {
    Mots s;
    writeRecords(s.p.base("PAGES.TAE"), std::vector<TEnregPage>{pageRecord(4, "Quatre"), pageRecord(7, "Sept")});
    s.p.etat.TablePages.open(s.p.base("PAGES.TAE"));
    TForm23 list(s.p.etat, s.fen);
    list.show();
    TForm24 f(s.p.etat, s.fen, list.Cellules);
    f.show();
    onNextModal<TFormpage>([](TFormpage* picker) {
      picker->ListBox1->setCurrentRow(1);
      picker->BitBtn1->click();
    });
    f.BtAct->click();
    QCOMPARE(f.Edit2->text(), QString("7"));
    onNextModal<TFormpage>([](TFormpage* picker) { picker->BitBtn2->click(); });
    f.BtAct->click();
    QCOMPARE(f.Edit2->text(), QString("7"));
  }

  void theKeywordFileIsClosedOnEveryWayOut_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("close button") << "close";
    QTest::newRow("escape") << "escape";
    QTest::newRow("close box") << "box";
  }
  void theKeywordFileIsClosedOnEveryWayOut() {
    QFETCH(QString, way);
    Mots s;
    TForm23 f(s.p.etat, s.fen);
    f.show();
    QVERIFY(s.p.etat.FichierMotsCles.isOpen());
    if (way == "close") f.BitBtn4->click();
    if (way == "escape") QTest::keyClick(&f, Qt::Key_Escape);
    if (way == "box") f.close();
    QVERIFY(!f.isVisible());
    QVERIFY(!s.p.etat.FichierMotsCles.isOpen());
  }

  void help() {
    Mots s;
    TForm23 f(s.p.etat, s.fen);
    f.show();
    QTest::keyClick(&f, Qt::Key_F1);
    QCOMPARE(s.fen.log.last(), QString("PageAide motscles.htm keywords.htm"));
  }
};

QTEST_MAIN(TestMotsCles)
#include "test_motscles.moc"
