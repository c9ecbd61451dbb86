// The grid's cell clipboard, clear, undo and the page clipboard, on pages
// written by the tests and read back record by record.
#include <QtTest>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "banc.h"
#include "editor/collageattributs.h"
#include "dialogs/nouvellepage.h"
#include "editor/pressepapier.h"
#include "platform/errorguard.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

Q_DECLARE_METATYPE(std::vector<ostrivane::model::TEnregElement>)

namespace {

const QRect kR(1, 2, 3, 4);

TEnregElement riche(int ligne, int colonne, const QString& nom, int k) {
  TEnregElement e = el(ligne, colonne, nom, QRect(k, k + 1, k + 2, k + 3));
  e.setValeur1(k);
  e.setValeur2(k * 2);
  e.setTexte1(QStringLiteral("texte1 %1").arg(k));
  e.setTexte2(QStringLiteral("texte2 %1").arg(k));
  e.setParamEffet(k * 3);
  e.setEffet(QStringLiteral("effet %1").arg(k));
  e.setFiltre(QStringLiteral("filtre %1").arg(k));
  e.setVitesse(k * 4);
  e.setPause(k + 0.5);
  e.setDisparitionAuto(k % 2 ? kOui : kNon);
  e.setInsereFond(k % 2 ? kOui : kNon);
  e.setNomAction(QStringLiteral("action %1").arg(k));
  e.setParametre1(QStringLiteral("p1 %1").arg(k));
  e.setParametre2(QStringLiteral("p2 %1").arg(k));
  e.setApresClic(k % 2 ? kOui : kNon);
  e.setTransitionInverse(k % 2 ? kOui : kNon);
  return e;
}

}  // namespace

class TestEdition : public QObject {
  Q_OBJECT

  void copie(TSommaire& w, QRect de, QAction* commande) {
    w.setSelection(de.left(), de.top(), de.right(), de.bottom());
    w.Copier1Click(commande);
  }
  void colle(TSommaire& w, QRect vers) {
    w.setSelection(vers.left(), vers.top(), vers.right(), vers.bottom());
    w.Coller1Click(w.actionColler());
  }

 private slots:
  void copyAndPaste_data() {
    QTest::addColumn<std::vector<TEnregElement>>("elements");
    QTest::addColumn<QRect>("de");
    QTest::addColumn<QRect>("vers");
    QTest::addColumn<QStringList>("act");
    QTest::addColumn<QStringList>("messages");
    auto r = [](int c1, int r1, int c2, int r2) { return QRect(QPoint(c1, r1), QPoint(c2, r2)); };
    QTest::newRow("one picture into three rows of its group")
        << std::vector<TEnregElement>{el(5, 1, "\\a.jpg", kR)} << r(1, 5, 1, 5) << r(2, 6, 2, 8)
        << QStringList{"1,5:\\a.jpg", "2,6:\\a.jpg", "2,7:\\a.jpg", "2,8:\\a.jpg"} << QStringList();
    QTest::newRow("two cells into one: the first only")
        << std::vector<TEnregElement>{el(5, 1, "\\a.jpg", kR), el(6, 1, "\\b.jpg", kR)} << r(1, 5, 1, 6)
        << r(3, 5, 3, 5) << QStringList{"1,5:\\a.jpg", "1,6:\\b.jpg", "3,5:\\a.jpg"} << QStringList();
    QTest::newRow("repeated over a larger selection, column by column")
        << std::vector<TEnregElement>{el(5, 1, "\\a.jpg", kR), el(6, 1, "\\b.jpg", kR)} << r(1, 5, 1, 6)
        << r(2, 5, 3, 6)
        << QStringList{"1,5:\\a.jpg", "1,6:\\b.jpg", "2,5:\\a.jpg", "2,6:\\b.jpg", "3,5:\\a.jpg", "3,6:\\b.jpg"}
        << QStringList();
    QTest::newRow("a text into a picture row: refused")
        << std::vector<TEnregElement>{el(31, 1, "Bonjour")} << r(1, 31, 1, 31) << r(2, 5, 2, 5)
        << QStringList{"1,31:Bonjour"} << QStringList{"t79"};
    QTest::newRow("across groups: the compatible cells only, one message")
        << std::vector<TEnregElement>{el(5, 1, "\\a.jpg", kR)} << r(1, 5, 1, 5) << r(2, 22, 2, 25)
        << QStringList{"1,5:\\a.jpg", "2,22:\\a.jpg", "2,23:\\a.jpg"} << QStringList{"t79"};
    QTest::newRow("a zone takes the name of its new row")
        << std::vector<TEnregElement>{el(52, 1, "t168 3")} << r(1, 52, 1, 52) << r(2, 57, 2, 57)
        << QStringList{"1,52:t168 3", "2,57:t168 8"} << QStringList();
    QTest::newRow("an empty copied cell leaves the target as it was")
        << std::vector<TEnregElement>{el(5, 1, "\\a.jpg", kR), el(6, 2, "\\b.jpg", kR)} << r(1, 6, 1, 6)
        << r(2, 6, 2, 6) << QStringList{"1,5:\\a.jpg", "2,6:\\b.jpg"} << QStringList();
    QTest::newRow("a pasted element replaces the cell's element in place")
        << std::vector<TEnregElement>{el(5, 1, "\\a.jpg", kR), el(5, 2, "\\b.jpg", kR)} << r(1, 5, 1, 5)
        << r(2, 5, 2, 5) << QStringList{"1,5:\\a.jpg", "2,5:\\a.jpg"} << QStringList();
  }
  void copyAndPaste() {
    QFETCH(std::vector<TEnregElement>, elements);
    QFETCH(QRect, de);
    QFETCH(QRect, vers);
    QFETCH(QStringList, act);
    QFETCH(QStringList, messages);
    BancEditeur b;
    TSommaire& w = b.demarre({{1, elements}});
    const QByteArray avant = b.bytes(b.base("1.ACT"));
    copie(w, de, w.actionCopier());
    QVERIFY(w.actionColler()->isEnabled() && w.actionCollageSpecial()->isEnabled() && w.boutonColler()->isEnabled());
    colle(w, vers);
    QCOMPARE(b.actCells(1), act);
    QCOMPARE(b.ui.messages(), messages);
    // The play order follows the grid: column by column, row by row.
    QStringList ordre = act;
    std::sort(ordre.begin(), ordre.end(), [](const QString& x, const QString& y) {
      auto key = [](const QString& s) {
        const QStringList p = s.section(':', 0, 0).split(',');
        return p[0].toInt() * 100 + p[1].toInt();
      };
      return key(x) < key(y);
    });
    QCOMPARE(b.jouCells(1), ordre);
    for (const QString& c : act) {
      const QStringList p = c.section(':', 0, 0).split(',');
      QCOMPARE(w.cellule(p[0].toInt(), p[1].toInt()), winfs::fileName(c.section(':', 1)));
    }
    // Pasted pictures give their rows the rectangle, and every record keeps
    // the copied fields.
    for (const TEnregElement& e : b.act(1)) {
      const TEnregElement* source = nullptr;
      for (const TEnregElement& s : elements)
        if (s.Nom() == e.Nom() || (e.Ligne() >= 50 && s.Ligne() >= 50)) source = &s;
      QVERIFY(source);
      QCOMPARE(e.Effet(), source->Effet());
      QCOMPARE(e.Vitesse(), source->Vitesse());
      QCOMPARE(QRect(e.Gauche(), e.Haut(), e.Largeur(), e.Hauteur()),
               QRect(source->Gauche(), source->Haut(), source->Largeur(), source->Hauteur()));
    }
    if (QTest::currentDataTag() == QByteArray("one picture into three rows of its group")) QCOMPARE(b.etat.LigneLargeur[EtatEditeur::rowIndex(7)], 3);
    QVERIFY(w.actionAnnuler()->isEnabled());
    w.Dfaire1Click();
    QCOMPARE(b.bytes(b.base("1.ACT")), avant);
    QVERIFY(!w.actionAnnuler()->isEnabled());
  }

  void cutThenPasteBack() {
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {el(5, 1, "\\a.jpg", kR), el(6, 1, "\\b.jpg", kR), el(7, 2, "\\c.jpg", kR)}}});
    const QByteArray avant = b.bytes(b.base("1.ACT")), jouAvant = b.bytes(b.base("1.Jou"));
    // Undo brings a cut back byte for byte.
    copie(w, QRect(QPoint(1, 5), QPoint(1, 6)), w.actionCouper());
    w.Dfaire1Click();
    QCOMPARE(b.bytes(b.base("1.ACT")), avant);
    QCOMPARE(b.bytes(b.base("1.Jou")), jouAvant);
    copie(w, QRect(QPoint(1, 5), QPoint(1, 6)), w.actionCouper());
    QCOMPARE(b.actCells(1), QStringList{"2,7:\\c.jpg"});
    QCOMPARE(b.jouCells(1), QStringList{"2,7:\\c.jpg"});
    QVERIFY(w.cellule(1, 5).isEmpty());
    colle(w, QRect(QPoint(1, 5), QPoint(1, 6)));
    QCOMPARE(b.actCells(1), QStringList({"2,7:\\c.jpg", "1,5:\\a.jpg", "1,6:\\b.jpg"}));
    QCOMPARE(b.jouCells(1), QStringList({"1,5:\\a.jpg", "1,6:\\b.jpg", "2,7:\\c.jpg"}));
    QCOMPARE(w.cellule(1, 6), QString("b.jpg"));
    QVERIFY(b.ui.messages().isEmpty());
  }

  void columnCommands_data() {
    QTest::addColumn<QString>("commande");
    QTest::addColumn<int>("colonne");
    QTest::addColumn<QStringList>("act");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("insert column") << "InsCol" << 1
                                   << QStringList{"20,6:\\z.jpg", "2,5:\\a.jpg", "3,5:\\b.jpg", "4,30:texte"}
                                   << QStringList();
    QTest::newRow("insert column ending at 20: refused") << "InsCol" << 20
                                   << QStringList{"1,5:\\a.jpg", "2,5:\\b.jpg", "3,30:texte", "20,6:\\z.jpg"}
                                   << QStringList{"t78"};
    QTest::newRow("delete column") << "SupprCol2" << 2
                                   << QStringList{"1,5:\\a.jpg", "2,30:texte", "19,6:\\z.jpg"} << QStringList();
    QTest::newRow("delete column 20: refused") << "SupprCol2" << 20
                                   << QStringList{"1,5:\\a.jpg", "2,5:\\b.jpg", "3,30:texte", "20,6:\\z.jpg"}
                                   << QStringList{"t423"};
  }
  void columnCommands() {
    QFETCH(QString, commande);
    QFETCH(int, colonne);
    QFETCH(QStringList, act);
    QFETCH(QStringList, messages);
    BancEditeur b;
    TSommaire& w = b.demarre(
        {{1, {el(5, 1, "\\a.jpg", kR), el(5, 2, "\\b.jpg", kR), el(30, 3, "texte"), el(6, 20, "\\z.jpg", kR)}}});
    const QByteArray avant = b.bytes(b.base("1.ACT"));
    w.setSelection(colonne, 5, colonne, 5);
    w.Copier1Click(commande == "InsCol" ? w.actionInsererColonne() : w.actionSupprimerColonne());
    QCOMPARE(b.actCells(1), act);
    QCOMPARE(b.ui.messages(), messages);
    if (!messages.isEmpty()) return;
    QCOMPARE(b.jou(1).size(), act.size());
    w.Dfaire1Click();
    QCOMPARE(b.bytes(b.base("1.ACT")), avant);
    QCOMPARE(w.cellule(2, 5), QString("b.jpg"));
  }

  void clear_data() {
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QStringList>("act");
    QTest::newRow("clear the selection") << "Supprimer1" << QStringList{"1,30:texte", "2,30:autre", "3,6:\\d.jpg"};
    QTest::newRow("clear its first row") << "SupprLig"
                                         << QStringList{"1,30:texte", "1,6:\\b.jpg", "2,30:autre", "2,6:\\c.jpg", "3,6:\\d.jpg"};
    QTest::newRow("clear its first column") << "SupprCol"
                                            << QStringList{"2,5:\\e.jpg", "2,30:autre", "2,6:\\c.jpg", "3,6:\\d.jpg"};
  }
  void clear() {
    QFETCH(QString, commande);
    QFETCH(QStringList, act);
    BancEditeur b;
    TSommaire& w = b.demarre({{1,
                               {el(5, 1, "\\a.jpg", kR), el(6, 1, "\\b.jpg", kR), el(30, 1, "texte"),
                                el(5, 2, "\\e.jpg", kR), el(6, 2, "\\c.jpg", kR), el(30, 2, "autre"),
                                el(6, 3, "\\d.jpg", kR)}}});
    const QByteArray avant = b.bytes(b.base("1.ACT"));
    const QByteArray jouAvant = b.bytes(b.base("1.Jou"));
    w.setSelection(1, 5, 2, 6);
    QAction* a = w.findChild<QAction*>(commande);
    QVERIFY(a);
    w.Supprimer1Click(a);
    QCOMPARE(b.actCells(1).size(), act.size());
    for (const QString& c : act) QVERIFY2(b.actCells(1).contains(c), qPrintable(c));
    QCOMPARE(b.jou(1).size(), act.size());
    QVERIFY(b.etat.Modifie);
    // A row with no picture left has no rectangle any more.
    QCOMPARE(b.etat.LigneLargeur[EtatEditeur::rowIndex(5)], commande == "SupprCol" ? 3 : 0);
    QVERIFY(w.actionAnnuler()->isEnabled());
    w.Dfaire1Click();
    QCOMPARE(b.bytes(b.base("1.ACT")), avant);
    QCOMPARE(b.bytes(b.base("1.Jou")), jouAvant);
    QCOMPARE(w.cellule(1, 5), QString("a.jpg"));
    QVERIFY(!w.actionAnnuler()->isEnabled());
  }

  void selections() {
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {el(5, 1, "\\a.jpg", kR)}}});
    b.etat.ColonneCourante = 4;
    b.etat.LigneCourante = 7;
    w.Toutselec1Click(w.actionToutSelectionner());
    QCOMPARE(w.selection(), QRect(QPoint(1, 1), QPoint(20, 61)));
    w.Toutselec1Click(w.actionSelectionnerLigne());
    QCOMPARE(w.selection(), QRect(QPoint(1, 7), QPoint(20, 7)));
    w.Toutselec1Click(w.actionSelectionnerColonne());
    QCOMPARE(w.selection(), QRect(QPoint(4, 1), QPoint(4, 61)));
    // Select all, then clear: the page is empty.
    w.Toutselec1Click(w.actionToutSelectionner());
    w.Supprimer1Click(w.actionEffacer());
    QVERIFY(b.act(1).empty());
    QVERIFY(b.jou(1).empty());
    QVERIFY(w.GrilleVide());
  }

  void pasteSpecial_data() {
    QTest::addColumn<bool>("nomPosition");
    QTest::addColumn<bool>("effet");
    QTest::addColumn<bool>("action");
    QTest::newRow("name and position") << true << false << false;
    QTest::newRow("effect") << false << true << false;
    QTest::newRow("action") << false << false << true;
    QTest::newRow("all three") << true << true << true;
    QTest::newRow("none") << false << false << false;
  }
  void pasteSpecial() {
    QFETCH(bool, nomPosition);
    QFETCH(bool, effet);
    QFETCH(bool, action);
    BancEditeur b;
    const TEnregElement source = riche(5, 1, "\\a.jpg", 1);
    const TEnregElement cible = riche(6, 2, "\\b.jpg", 2);
    TSommaire& w = b.demarre({{1, {source, cible}}});
    copie(w, QRect(QPoint(1, 5), QPoint(1, 5)), w.actionCopier());
    // The second cell is empty: skipped and reported.
    w.setSelection(2, 6, 2, 7);
    bool shown = false;
    onNextModal<TFormCollSpec>([&](TFormCollSpec* f) {
      shown = f->CheckBox1->isChecked() && f->CheckBox2->isChecked() && f->CheckBox3->isChecked();
      f->CheckBox1->setChecked(nomPosition);
      f->CheckBox2->setChecked(effet);
      f->CheckBox3->setChecked(action);
      f->BitBtn1->click();
    });
    w.Collspec1Click();
    QVERIFY(shown);
    QCOMPARE(b.ui.messages(), QStringList{"t79"});
    const std::vector<TEnregElement> act = b.act(1);
    QCOMPARE(act.size(), size_t(2));
    const TEnregElement& e = act[1];
    auto de = [&](bool pris) -> const TEnregElement& { return pris ? source : cible; };
    QCOMPARE(e.Ligne(), 6);
    QCOMPARE(e.Colonne(), 2);
    QCOMPARE(e.Nom(), de(nomPosition).Nom());
    QCOMPARE(e.Gauche(), de(nomPosition).Gauche());
    QCOMPARE(e.Hauteur(), de(nomPosition).Hauteur());
    QCOMPARE(e.Valeur1(), de(nomPosition).Valeur1());
    QCOMPARE(e.Valeur2(), de(nomPosition).Valeur2());
    QCOMPARE(e.Texte1(), de(nomPosition).Texte1());
    QCOMPARE(e.Texte2(), de(nomPosition).Texte2());
    QCOMPARE(e.ParamEffet(), de(nomPosition).ParamEffet());
    QCOMPARE(e.Effet(), de(effet).Effet());
    QCOMPARE(e.Filtre(), de(effet).Filtre());
    QCOMPARE(e.Vitesse(), de(effet).Vitesse());
    QCOMPARE(e.Pause(), de(effet).Pause());
    QCOMPARE(e.DisparitionAuto(), de(effet).DisparitionAuto());
    QCOMPARE(e.InsereFond(), de(effet).InsereFond());
    QCOMPARE(e.NomAction(), de(action).NomAction());
    QCOMPARE(e.Parametre1(), de(action).Parametre1());
    QCOMPARE(e.Parametre2(), de(action).Parametre2());
    QCOMPARE(e.ApresClic(), de(action).ApresClic());
    QCOMPARE(e.TransitionInverse(), de(action).TransitionInverse());
    QCOMPARE(w.cellule(2, 6), nomPosition ? QString("a.jpg") : QString("b.jpg"));
    QVERIFY(w.cellule(2, 7).isEmpty());
    // A plain paste afterwards is plain again.
    colle(w, QRect(QPoint(3, 5), QPoint(3, 5)));
    QCOMPARE(b.act(1).back().Nom(), QString("\\a.jpg"));
    QCOMPARE(b.act(1).back().Effet(), source.Effet());
  }

  // The copy holds the elements as they were when copied.
  void theCopyIsASnapshot_data() {
    QTest::addColumn<QString>("entre");
    QTest::newRow("source cell cleared before the paste") << "clear";
    QTest::newRow("source page deleted before the paste") << "delete page";
    QTest::newRow("paste overlapping its own source cells") << "overlap";
  }
  void theCopyIsASnapshot() {
    QFETCH(QString, entre);
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {el(5, 1, "\\a.jpg", kR), el(6, 1, "\\b.jpg", kR)}}, {2, {el(30, 1, "texte")}}});
    copie(w, QRect(QPoint(1, 5), QPoint(1, 6)), w.actionCopier());
    QRect vers(QPoint(3, 5), QPoint(3, 6));
    int page = 1;
    if (entre == "clear") {
      w.setSelection(1, 5, 1, 5);
      w.Supprimer1Click(w.actionEffacer());
    } else if (entre == "delete page") {
      b.ui.messageAnswers = {ModalResult::Yes};
      w.SupprimerPage1Click();
      QCOMPARE(b.etat.PageCourante, 2);
      page = 2;
    } else {
      vers = QRect(QPoint(1, 6), QPoint(1, 7));
    }
    b.ui.clear();
    colle(w, vers);
    QVERIFY(b.ui.messages().isEmpty());
    QCOMPARE(w.cellule(vers.left(), vers.top()), QString("a.jpg"));
    QCOMPARE(w.cellule(vers.left(), vers.bottom()), QString("b.jpg"));
    QStringList act = b.actCells(page);
    QVERIFY(act.contains(QStringLiteral("%1,%2:\\a.jpg").arg(vers.left()).arg(vers.top())));
    QVERIFY(act.contains(QStringLiteral("%1,%2:\\b.jpg").arg(vers.left()).arg(vers.bottom())));
  }

  void theRowGroups() {
    const int bornes[][2] = {{1, 1}, {2, 2}, {3, 23}, {24, 24}, {25, 25}, {26, 29}, {30, 49}, {50, 59}, {60, 60}, {61, 61}};
    for (int g = 0; g < 10; ++g)
      for (int r = bornes[g][0]; r <= bornes[g][1]; ++r) QCOMPARE(GroupeLigne(r), g);
    QCOMPARE(GroupeLigne(0), -1);
    QCOMPARE(GroupeLigne(62), -1);
  }

  void thePageClipboard() {
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {el(5, 1, "\\a.jpg", kR), el(30, 2, "texte")}}, {2, {el(6, 3, "\\b.jpg", kR)}}});
    QVERIFY(!w.actionCollerPage()->isEnabled());
    w.CopierPage1Click();
    QVERIFY(w.actionCollerPage()->isEnabled());
    QCOMPARE(b.bytes("T:\\prog\\page.cop"), b.bytes(b.base("1.ACT")));
    w.listePages()->setCurrentIndex(1);
    w.ComboPageChange();
    QCOMPARE(b.etat.PageCourante, 2);
    // An undo snapshot of page 2 is never restored after the page was replaced.
    w.setSelection(3, 6, 3, 6);
    w.Supprimer1Click(w.actionEffacer());
    w.CollerPage1Click();
    QCOMPARE(b.bytes(b.base("2.ACT")), b.bytes(b.base("1.ACT")));
    QCOMPARE(b.jouCells(2), QStringList({"1,5:\\a.jpg", "2,30:texte"}));
    QCOMPARE(w.cellule(1, 5), QString("a.jpg"));
    QVERIFY(w.cellule(3, 6).isEmpty());
    QVERIFY(!w.actionAnnuler()->isEnabled());
  }

  void pastePageWithoutAPage() {
    BancEditeur b;
    TSommaire& w = b.demarre();
    bool nouvelle = false;
    onNextModal<ostrivane::dialogs::TForm2>([&](auto*) { nouvelle = true; });
    w.CollerPage1Click();
    QCOMPARE(b.ui.messages(), QStringList{"t60"});
    QVERIFY(nouvelle);
  }

  void withoutAPageNothingHappens() {
    BancEditeur b;
    TSommaire& w = b.demarre();
    w.Copier1Click(w.actionCopier());
    w.Copier1Click(w.actionCouper());
    w.Supprimer1Click(w.actionEffacer());
    w.CopierPage1Click();
    QVERIFY(b.ui.messages().isEmpty());
    QVERIFY(!w.actionColler()->isEnabled());
    QCOMPARE(b.etat.Base(), QString("T:\\prog\\base"));
    QVERIFY(!b.exists(b.base("Couper.cop")));
  }

  // A write that fails leaves the page as it was.
  void aFailedWriteLeavesThePage_data() {
    QTest::addColumn<QString>("commande");
    QTest::newRow("clear") << "clear";
    QTest::newRow("paste") << "paste";
    QTest::newRow("insert column") << "insert";
  }
  void aFailedWriteLeavesThePage() {
    QFETCH(QString, commande);
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {el(5, 1, "\\a.jpg", kR), el(6, 2, "\\b.jpg", kR)}}});
    copie(w, QRect(QPoint(1, 5), QPoint(1, 5)), w.actionCopier());
    const QByteArray act = b.bytes(b.base("1.ACT"));
    // The play-order file cannot be replaced: a folder stands in its place.
    const QString hostJou = winfs::toHost(b.base("1.Jou"));
    QVERIFY(QFile::remove(hostJou));
    QVERIFY(QDir().mkpath(hostJou + "/dans"));
    b.ui.clear();
    guarded([&] {
      if (commande == "clear") {
        w.setSelection(1, 5, 2, 6);
        w.Supprimer1Click(w.actionEffacer());
      } else if (commande == "paste") {
        colle(w, QRect(QPoint(3, 5), QPoint(3, 7)));
      } else {
        w.setSelection(1, 5, 1, 5);
        w.Copier1Click(w.actionInsererColonne());
      }
    });
    QCOMPARE(b.ui.shown.size(), 1);
    QCOMPARE(b.ui.shown[0].what, ScriptedUi::Shown::Error);
    QCOMPARE(b.bytes(b.base("1.ACT")), act);
    QCOMPARE(w.cellule(1, 5), QString("a.jpg"));
    QCOMPARE(w.cellule(2, 6), QString("b.jpg"));
    QVERIFY(w.cellule(3, 5).isEmpty());
    QVERIFY(w.cellule(2, 5).isEmpty());
  }
};

QTEST_MAIN(TestEdition)
#include "test_edition.moc"
