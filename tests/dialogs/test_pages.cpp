#include <QtTest>
#include <QtWidgets>

#include "dialogs/nouvellepage.h"
#include "model/pages.h"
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

struct Pages {
  ProjetTemporaire p;
  ScriptedUi ui;
  FenetreEnregistreuse fen{p.etat};

  explicit Pages(const std::vector<TEnregPage>& table = {}) {
    writeRecords(p.base("PAGES.TAE"), table);
    p.etat.TablePages.open(p.base("PAGES.TAE"));
    p.etat.PageCourante = 0;
  }
  QStringList table() {
    QStringList out;
    for (const TEnregPage& r : readRecords<TEnregPage>(p.base("PAGES.TAE"))) out << libellePage(r);
    return out;
  }
  // Opens the New Page dialog on page `current` (0: a new page) and fills it.
  std::unique_ptr<TForm2> dialog(int current, const QString& number = {}, const QString& title = {}) {
    p.etat.ModifPage = current != 0;
    if (current != 0) {
      p.etat.PageCourante = current;
      p.etat.FichierAct.open(p.base(QString::number(current) + ".ACT"));
    }
    auto d = std::make_unique<TForm2>(p.etat, fen);
    d->show();
    if (!number.isNull()) d->Edit1->setText(number);
    if (!title.isNull()) d->Edit2->setText(title);
    return d;
  }
};

}  // namespace

class TestPages : public QObject {
  Q_OBJECT

 private slots:
  void newPagesAreNumberedAndSorted() {
    Pages s;
    auto d = s.dialog(0);
    QCOMPARE(d->windowTitle(), QString("New Page"));
    QCOMPARE(d->Edit1->text(), QString("1"));  // a project without pages
    QCOMPARE(d->focusWidget(), d->Edit2);
    d->Edit1->setText("7");
    d->Edit2->setText("Sept");
    d->BitBtn1->click();
    QCOMPARE(d->result(), 6);
    QVERIFY(!d->isVisible());
    QCOMPARE(s.p.etat.PageCourante, 7);
    QVERIFY(!s.fen.undoEnabled);

    auto d2 = s.dialog(0, "3", "Trois");
    d2->BitBtn1->click();
    QCOMPARE(d2->result(), 6);
    QCOMPARE(s.table(), (QStringList{"3  Trois", "7  Sept"}));
    QCOMPARE(s.p.etat.PageCourante, 3);
    QCOMPARE(s.p.etat.FichierAct.path(), s.p.base("3.ACT"));
    QCOMPARE(winfs::fileSize(s.p.base("3.ACT")), 0);
    QCOMPARE(s.p.etat.IndexPage, 0);
    QVERIFY(s.ui.messages().isEmpty());
  }

  void proposedNumber_data() {
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<int>("proposed");
    QTest::newRow("gap") << QList<int>{1, 2, 4} << 3;
    QTest::newRow("first free") << QList<int>{2, 3} << 1;
    QTest::newRow("full run") << QList<int>{1, 2, 3} << 4;
  }
  void proposedNumber() {
    QFETCH(QList<int>, numbers);
    QFETCH(int, proposed);
    std::vector<TEnregPage> table;
    for (int n : numbers) table.push_back(pageRecord(n, "p"));
    Pages s(table);
    QCOMPARE(NumeroPropose(s.p.etat), proposed);
  }

  void checksKeepTheDialogOpen_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no title") << "4" << "" << "T36" << "Edit2";
    QTest::newRow("one blank") << "4" << " " << "T36" << "Edit2";
    QTest::newRow("no number") << "" << "Quatre" << "T37" << "Edit1";
    QTest::newRow("zero") << "0" << "Quatre" << "T38" << "Edit1";
    QTest::newRow("negative") << "-3" << "Quatre" << "T38" << "Edit1";
    QTest::newRow("number in use") << "2" << "Quatre" << "T39" << "Edit1";
    QTest::newRow("not a number") << "4a" << "Quatre" << "'4a' is not a valid integer value." << "";
  }
  void checksKeepTheDialogOpen() {
    QFETCH(QString, number);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Pages s({pageRecord(2, "Deux")});
    const QByteArray before = s.p.bytes(s.p.base("PAGES.TAE"));
    auto d = s.dialog(0, number, title);
    d->Edit2->setFocus();
    if (focus == "Edit2") d->Edit1->setFocus();
    d->BitBtn1->click();
    QCOMPARE(s.ui.messages(), QStringList{message});
    QVERIFY(d->isVisible());
    QCOMPARE(d->result(), 0);
    if (!focus.isEmpty()) QCOMPARE(d->focusWidget(), focus == "Edit1" ? d->Edit1 : d->Edit2);
    QCOMPARE(s.p.bytes(s.p.base("PAGES.TAE")), before);
    QVERIFY(!s.p.exists(s.p.base("4.ACT")));
  }

  void openingTheDialogDropsDeletedPages() {
    Pages s({pageRecord(1, "Un"), pageRecord(2, " "), pageRecord(3, "Trois"), pageRecord(4, " ")});
    auto d = s.dialog(0);
    QCOMPARE(s.table(), (QStringList{"1  Un", "3  Trois"}));
    QCOMPARE(d->Edit1->text(), QString("2"));
    QVERIFY(!s.p.exists(s.p.base("pages.bis")));
  }

  void renumberingAPageRenamesItsFiles() {
    Pages s({pageRecord(1, "Un"), pageRecord(3, "Trois"), pageRecord(8, "Huit")});
    s.p.write(s.p.base("3.ACT"), QByteArray(952 * 2, 'a'));
    s.p.write(s.p.base("3.Jou"), QByteArray(952 * 2, 'j'));
    auto d = s.dialog(3);
    QCOMPARE(d->windowTitle(), QString("T108"));
    QCOMPARE(d->Edit1->text(), QString("3"));
    QCOMPARE(d->Edit2->text(), QString("Trois"));
    QCOMPARE(d->AncienNumero, 3);
    d->Edit1->setText("9");
    d->BitBtn1->click();
    QCOMPARE(d->result(), 6);
    QCOMPARE(s.table(), (QStringList{"1  Un", "8  Huit", "9  Trois"}));
    QCOMPARE(s.p.bytes(s.p.base("9.ACT")), QByteArray(952 * 2, 'a'));
    QCOMPARE(s.p.bytes(s.p.base("9.Jou")), QByteArray(952 * 2, 'j'));
    QVERIFY(!s.p.exists(s.p.base("3.ACT")) && !s.p.exists(s.p.base("3.Jou")));
    QCOMPARE(s.p.etat.PageCourante, 9);
    QCOMPARE(s.p.etat.FichierAct.path(), s.p.base("9.ACT"));
    QVERIFY(!s.p.etat.ModifPage);
  }

  void changingTheTitleOnlyRewritesTheSameRecord() {
    Pages s({pageRecord(1, "Un"), pageRecord(3, "Trois")});
    s.p.write(s.p.base("3.ACT"), "act");
    auto d = s.dialog(3, "3", "Third");
    d->BitBtn1->click();
    QCOMPARE(d->result(), 6);
    QCOMPARE(s.table(), (QStringList{"1  Un", "3  Third"}));
    QCOMPARE(s.p.bytes(s.p.base("3.ACT")), QByteArray("act"));
  }

  void renumberingOntoADeletedPagesFilesReplacesThem() {
    Pages s({pageRecord(3, "Trois"), pageRecord(5, " ")});
    s.p.write(s.p.base("3.ACT"), "live act");  // page 3 has no play-order file yet
    s.p.write(s.p.base("5.ACT"), "stale act");
    s.p.write(s.p.base("5.Jou"), "stale jou");
    auto d = s.dialog(3, "5");
    d->BitBtn1->click();
    QCOMPARE(d->result(), 6);
    QCOMPARE(s.table(), QStringList{"5  Trois"});
    QCOMPARE(s.p.bytes(s.p.base("5.ACT")), QByteArray("live act"));
    QVERIFY(!s.p.exists(s.p.base("5.Jou")));
    QVERIFY(s.ui.messages().isEmpty());
  }

  void aRenameThatFailsLeavesThePageAsItWas() {
    Pages s({pageRecord(3, "Trois")});
    s.p.write(s.p.base("3.ACT"), "act");
    s.p.write(s.p.base("3.Jou"), "jou");
    QDir().mkpath(s.p.host(s.p.etat.Base()) + "/5.Jou/x");  // a folder cannot be replaced by a file
    auto d = s.dialog(3, "5");
    d->BitBtn1->click();
    QVERIFY(d->isVisible());
    QCOMPARE(s.ui.messages().size(), 1);
    QVERIFY(s.ui.messages()[0].contains("3.Jou"));
    QCOMPARE(s.table(), QStringList{"3  Trois"});
    QCOMPARE(s.p.bytes(s.p.base("3.ACT")), QByteArray("act"));
    QCOMPARE(s.p.bytes(s.p.base("3.Jou")), QByteArray("jou"));
    QVERIFY(!winfs::fileExists(s.p.base("5.ACT")));
    QCOMPARE(s.p.etat.PageCourante, 3);
    QCOMPARE(s.p.etat.FichierAct.path(), s.p.base("3.ACT"));
  }

  void aNewPageDoesNotTakeOverAStalePlayOrderFile() {
    Pages s({pageRecord(1, "Un")});
    s.p.write(s.p.base("4.Jou"), "stale");
    auto d = s.dialog(0, "4", "Quatre");
    d->BitBtn1->click();
    QCOMPARE(d->result(), 6);
    QVERIFY(!s.p.exists(s.p.base("4.Jou")));
  }

  void cancelAndHelp() {
    Pages s({pageRecord(1, "Un")});
    auto d = s.dialog(1);
    QTest::keyClick(d->Edit2, Qt::Key_F1);
    QCOMPARE(s.fen.log.last(), QString("PageAide nouvelle_page.htm new_page.htm"));
    QTest::keyClick(d->Edit2, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
    QVERIFY(!s.p.etat.ModifPage);
  }

  void sortingKeepsEveryPageAndEnds() {
    // A foreign table: the same number twice, out of order.
    Pages s({pageRecord(5, "a"), pageRecord(2, "b"), pageRecord(5, "c"), pageRecord(9, " "), pageRecord(2, "e"),
             pageRecord(1, "f")});
    TriePages(s.p.etat);
    QCOMPARE(s.table(), (QStringList{"1  f", "2  b", "2  e", "5  a", "5  c"}));
    QVERIFY(s.p.etat.TablePages.isOpen());
  }

  void pagePicker() {
    Pages s({pageRecord(12, "Intro"), pageRecord(14, "Suite")});
    {
      TFormpage f(s.p.etat);
      f.show();
      QCOMPARE(f.windowTitle(), QString("Select the destination page"));
      QCOMPARE(f.ListBox1->item(0)->text(), QString("12  Intro"));
      QCOMPARE(f.ListBox1->currentRow(), 0);
      f.BitBtn1->click();
      QCOMPARE(f.result(), 6);
      QCOMPARE(s.p.etat.PageChoisie, 12);
    }
    {
      TFormpage f(s.p.etat);
      f.show();
      f.ListBox1->setCurrentRow(1);
      emit f.ListBox1->itemDoubleClicked(f.ListBox1->item(1));
      QCOMPARE(f.result(), 6);
      QCOMPARE(s.p.etat.PageChoisie, 14);
    }
    {
      TFormpage f(s.p.etat);
      f.show();
      f.BitBtn2->click();
      QCOMPARE(s.p.etat.PageChoisie, 0);
    }
    {
      // OK with no line selected is a Cancel.
      s.p.etat.PageChoisie = 12;
      TFormpage f(s.p.etat);
      f.show();
      f.ListBox1->setCurrentRow(-1);
      f.BitBtn1->click();
      QVERIFY(!f.isVisible());
      QCOMPARE(f.result(), int(ModalResult::Cancel));
      QCOMPARE(s.p.etat.PageChoisie, 0);
    }
    onNextModal<TFormpage>([](TFormpage* f) { f->ListBox1->setCurrentRow(1); f->BitBtn1->click(); });
    QCOMPARE(AffichePage(s.p.etat), 14);
  }
};

QTEST_MAIN(TestPages)
#include "test_pages.moc"
