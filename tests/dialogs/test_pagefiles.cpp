#include <QtTest>
#include <QtWidgets>
#include <algorithm>
#include <csignal>
#include <map>
#include <set>
#include <sys/resource.h>

#include "dialogs/pagefiles.h"
#include "model/recordfile.h"
#include "common/projet.h"
#include "common/scriptedui.h"
#include "platform/errors.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;
using namespace ostrivane::testing;

namespace {

constexpr int kPage = 4;

TEnregElement deleted() { return TEnregElement{}; }

TEnregElement named(int ligne, int colonne, const QString& nom, QRect rect = {}) {
  TEnregElement e = elementRecord(ligne, colonne, nom);
  if (!rect.isNull()) {
    e.setGauche(rect.x());
    e.setHaut(rect.y());
    e.setLargeur(rect.width());
    e.setHauteur(rect.height());
  }
  return e;
}

QString describe(const TEnregElement& e) { return QStringLiteral("%1,%2 %3").arg(e.Colonne()).arg(e.Ligne()).arg(e.Nom()); }

QStringList describe(const std::vector<TEnregElement>& recs) {
  QStringList out;
  for (const TEnregElement& e : recs) out << describe(e);
  return out;
}

QRect rectOf(const TEnregElement& e) { return QRect(e.Gauche(), e.Haut(), e.Largeur(), e.Hauteur()); }

// A page of the project, open in the editor as PageCourante.
struct PageOuverte {
  ProjetTemporaire p;
  ScriptedUi ui;

  explicit PageOuverte(const std::vector<TEnregElement>& act) {
    p.etat.PageCourante = kPage;
    writeRecords(this->act(), act);
    p.etat.FichierAct.open(this->act());
    AlloueTableauxLignes(p.etat);
  }
  ~PageOuverte() { p.etat.FichierJou.close(); }
  QString file(const char* ext) const { return p.base(QString::number(kPage) + ext); }
  QString act() const { return file(".ACT"); }
  QString jou() const { return file(".Jou"); }
  std::vector<TEnregElement> records(const QString& path) const { return readRecords<TEnregElement>(path); }
  QRect row(int ligne) const {
    const int i = ligne - 2;
    return QRect(p.etat.LigneGauche[i], p.etat.LigneHaut[i], p.etat.LigneLargeur[i], p.etat.LigneHauteur[i]);
  }
};

// The grid of the test: the cells it names are filled.
CelluleRemplie cells(const std::set<std::pair<int, int>>& filled) {
  return [filled](int colonne, int ligne) { return filled.count({colonne, ligne}) > 0; };
}
CelluleRemplie everyCell() {
  return [](int, int) { return true; };
}

// The main window as the element dialogs see it: its rebuild is the real one over its grid.
class FenetreQuiReconstruit : public FenetreEnregistreuse {
 public:
  FenetreQuiReconstruit(EtatEditeur& etat, std::set<std::pair<int, int>> grid)
      : FenetreEnregistreuse(etat), etat_(etat), grid_(std::move(grid)) {}
  bool fail = false;
  std::vector<TEnregElement> actSeen;  // the element file as the rebuild found it
  void EcritJou(int page) override {
    FenetreEnregistreuse::EcritJou(page);
    actSeen = etat_.FichierAct.readAll();
    if (fail) throw IoError("Disk full.");
    ostrivane::dialogs::EcritJou(etat_, page, cells(grid_));
  }

 private:
  EtatEditeur& etat_;
  std::set<std::pair<int, int>> grid_;
};

// Writes past the given size fail, as on a full disk.
struct FileSizeLimit {
  rlimit old{};
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit lim = old;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &old); }
};

}  // namespace

class TestPageFiles : public QObject {
  Q_OBJECT

 private slots:
  void cellTexts() {
    struct Case {
      int ligne;
      QString nom, texte;
    } cases[] = {
        {30, "Bonjour, le \\monde", "Bonjour, le \\monde"},  // a text is shown as it is
        {49, "a:b", "a:b"},
        {50, "T168 1", "T168 1"},
        {60, "T170", "T170"},
        {1, "\\sons\\cloche.wav", "cloche.wav"},
        {5, "C:\\images\\photo.jpg", "photo.jpg"},
        {4, "d:pic.bmp", "pic.bmp"},
        {29, "\\x\\y.gif", "y.gif"},
        {61, "\\textes\\a.rtf", "a.rtf"},
        {3, "T120", "T120"},
    };
    for (const Case& c : cases) QCOMPARE(texteCellule(named(c.ligne, 1, c.nom)), c.texte);
  }

  // The play order: column by column, row by row; the first record of a cell;
  // only filled cells inside the grid, only live records.
  void playOrderFileRecordByRecord() {
    struct Case {
      const char* name;
      std::vector<TEnregElement> act;
      std::set<std::pair<int, int>> grid;  // empty: every cell filled
    };
    const std::vector<Case> cases = {
        {"columns before rows", {named(40, 3, "c"), named(2, 1, "a"), named(4, 3, "b")}, {}},
        {"two records for one cell", {named(30, 2, "first"), named(30, 2, "second"), named(1, 2, "s")}, {}},
        {"gaps", {named(61, 20, "z"), named(2, 1, "a"), named(24, 9, "m"), named(1, 9, "l")}, {}},
        {"outside the grid",
         {named(62, 1, "r62"), named(-1, 1, "r-1"), named(5, 0, "c0"), named(5, 21, "c21"), named(5, 2, "in")},
         {}},
        {"deleted records", {deleted(), named(5, 1, "a"), named(6, 1, ""), deleted(), named(5, 3, "b")}, {}},
        {"the grid decides", {named(2, 1, "shown"), named(3, 1, "hidden"), named(30, 4, "shown too")},
         {{1, 2}, {4, 30}, {7, 7}}},
        {"empty page", {}, {}},
    };
    for (const Case& c : cases) {
      PageOuverte s(c.act);
      s.p.etat.LigneGauche[5 - 2] = 11;  // row 5's shared rectangle
      s.p.etat.LigneLargeur[5 - 2] = 22;
      const CelluleRemplie grid = c.grid.empty() ? everyCell() : cells(c.grid);
      // The order as the test computes it: the first live record of each
      // filled cell of the grid, sorted by column and then row.
      std::vector<TEnregElement> expected;
      std::set<std::pair<int, int>> seen;
      for (TEnregElement e : c.act) {
        const bool inGrid = e.Ligne() >= 1 && e.Ligne() <= 61 && e.Colonne() >= 1 && e.Colonne() <= 20;
        if (!e.estVivant() || !inGrid || !grid(e.Colonne(), e.Ligne()) || !seen.insert({e.Colonne(), e.Ligne()}).second)
          continue;
        if (e.Ligne() >= 3 && e.Ligne() <= 23) {
          const int i = e.Ligne() - 2;
          e.setGauche(s.p.etat.LigneGauche[i]);
          e.setHaut(s.p.etat.LigneHaut[i]);
          e.setLargeur(s.p.etat.LigneLargeur[i]);
          e.setHauteur(s.p.etat.LigneHauteur[i]);
        }
        expected.push_back(e);
      }
      std::stable_sort(expected.begin(), expected.end(), [](const TEnregElement& a, const TEnregElement& b) {
        return std::pair(a.Colonne(), a.Ligne()) < std::pair(b.Colonne(), b.Ligne());
      });
      s.p.etat.IndexJou = 9;

      EcritJou(s.p.etat, kPage, grid);

      const std::vector<TEnregElement> jou = s.records(s.jou());
      QVERIFY2(describe(jou) == describe(expected), c.name);
      for (size_t i = 0; i < jou.size(); ++i) QVERIFY2(jou[i] == expected[i], c.name);  // every byte
      if (!expected.empty()) QCOMPARE(s.p.bytes(s.jou()).left(TEnregElement::Size), QByteArray(TEnregElement::Size, 0));
      QVERIFY(s.p.etat.Modifie);
      QCOMPARE(s.p.etat.IndexJou, 0);
      QVERIFY(!s.p.etat.FichierJou.isOpen());
      QVERIFY(s.p.etat.FichierAct.isOpen());
    }
  }

  void playOrderFileKeepsTheSpellingOnDisk() {
    PageOuverte s({named(2, 1, "a")});
    s.p.write(s.p.base("4.JOU"), QByteArray(3 * TEnregElement::Size, 'x'));
    EcritJou(s.p.etat, kPage, everyCell());
    QVERIFY(s.p.baseFiles().contains("4.JOU"));
    QVERIFY(!s.p.baseFiles().contains("4.Jou"));
    QCOMPARE(describe(s.records(s.jou())), QStringList{"1,2 a"});
  }

  void compactionDropsDeletedRecordsAndSharesRowRectangles() {
    const std::vector<TEnregElement> act = {
        named(3, 1, "fond.jpg", {5, 5, 50, 50}), deleted(),        named(5, 2, "a.jpg", {1, 1, 9, 9}),
        named(0, 3, "zero row"),                 named(6, 3, ""),  named(5, 4, "b.jpg", {2, 2, 8, 8}),
        named(23, 1, "last picture row"),        named(2, 5, "video", {7, 8, 9, 10}),
        named(24, 6, "character", {3, 4, 5, 6}), named(62, 1, "outside, kept"),
    };
    PageOuverte s(act);
    s.p.etat.LigneGauche[5 - 2] = 100;
    s.p.etat.LigneHaut[5 - 2] = 200;
    s.p.etat.LigneLargeur[5 - 2] = 300;
    s.p.etat.LigneHauteur[5 - 2] = 400;
    s.p.etat.LigneLargeur[24 - 2] = 1;  // the character keeps its own
    s.p.etat.IndexAct = 7;

    CompacteAct(s.p.etat);

    const std::vector<TEnregElement> after = s.records(s.act());
    QCOMPARE(describe(after), (QStringList{"1,3 fond.jpg", "2,5 a.jpg", "4,5 b.jpg", "1,23 last picture row",
                                           "5,2 video", "6,24 character", "1,62 outside, kept"}));
    QCOMPARE(rectOf(after[0]), QRect(0, 0, 1024, 768));  // the background row covers the page
    QCOMPARE(rectOf(after[1]), QRect(100, 200, 300, 400));
    QCOMPARE(rectOf(after[2]), QRect(100, 200, 300, 400));
    QCOMPARE(rectOf(after[3]), QRect(0, 0, 0, 0));
    QCOMPARE(rectOf(after[4]), QRect(7, 8, 9, 10));
    QCOMPARE(rectOf(after[5]), QRect(3, 4, 5, 6));
    // Apart from the rectangle every byte moves unchanged.
    TEnregElement a = after[1];
    a.setGauche(1);
    a.setHaut(1);
    a.setLargeur(9);
    a.setHauteur(9);
    QVERIFY(a == act[2]);
    QVERIFY(after[4] == act[7]);
    QCOMPARE(s.p.bytes(s.act()).size(), qsizetype(8 * TEnregElement::Size));
    QVERIFY(!s.p.exists(s.file(".bis")));
    QVERIFY(s.p.etat.FichierAct.isOpen());
    QCOMPARE(s.p.etat.FichierAct.slotCount(), 8);
    QCOMPARE(s.p.etat.IndexAct, 0);
  }

  void aFailedCompactionLeavesTheElementFile() {
    PageOuverte s({deleted(), named(30, 1, "texte")});
    const QByteArray before = s.p.bytes(s.act());
    QDir().mkpath(s.p.host(s.p.etat.Base()) + "/4.bis");  // nothing can be written there
    QVERIFY_THROWS_EXCEPTION(IoError, CompacteAct(s.p.etat));
    QCOMPARE(s.p.bytes(s.act()), before);
    QVERIFY(s.p.etat.FichierAct.isOpen());
    QCOMPARE(s.p.etat.FichierAct.slotCount(), 3);
  }

  void perRowTables() {
    auto tables = [](const EtatEditeur& e) {
      return std::vector<TableLignes>{e.LigneGauche,  e.LigneHaut,      e.LigneLargeur,
                                      e.LigneHauteur, e.LigneIndexJou, e.LigneDisparait};
    };
    {
      PageOuverte s({});
      for (TableLignes* t : {&s.p.etat.LigneGauche, &s.p.etat.LigneIndexJou, &s.p.etat.LigneDisparait}) t->fill(7);
      s.p.etat.LargeurPage = 800;
      s.p.etat.HauteurPage = 600;
      AlloueTableauxLignes(s.p.etat);
      for (const TableLignes& t : tables(s.p.etat))
        for (int i = 0; i < 62; ++i)
          if (i != 3 - 2) QCOMPARE(t[i], 0);
      QCOMPARE(s.row(3), QRect(0, 0, 800, 600));
      QCOMPARE(s.p.etat.LigneIndexJou[3 - 2], 0);
      QCOMPARE(s.p.etat.LigneDisparait[3 - 2], 0);
    }

    struct Case {
      const char* name;
      std::vector<TEnregElement> act;
      std::function<void(EtatEditeur&)> run;
      std::map<int, QRect> rows;  // every other row 0, row 3 the page
    };
    auto anim = [](int colonne, const QString& nom, const QString& x, const QString& y, QRect r) {
      TEnregElement e = named(26, colonne, nom, r);
      e.setTexte1(x);
      e.setTexte2(y);
      return e;
    };
    const std::vector<Case> cases = {
        {"the last record of a row in file order",
         {named(5, 1, "a", {1, 1, 1, 1}), named(5, 3, "b", {2, 2, 2, 2}), named(5, 2, "c", {3, 3, 3, 3}),
          named(3, 4, "fond", {9, 9, 9, 9}), named(1, 1, "son", {4, 4, 4, 4}), named(30, 2, "t", {5, 6, 7, 8})},
         [](EtatEditeur& e) { CalculEtatLignes(e); },
         {{5, {3, 3, 3, 3}}, {30, {5, 6, 7, 8}}}},
        {"records outside the grid and deleted ones",
         {named(62, 1, "r62", {1, 1, 1, 1}), named(63, 1, "r63", {1, 1, 1, 1}), named(-5, 1, "r-5", {1, 1, 1, 1}),
          named(1000, 1, "far", {1, 1, 1, 1}), named(6, 0, "c0", {1, 1, 1, 1}), named(6, 21, "c21", {1, 1, 1, 1}),
          named(7, 1, "", {1, 1, 1, 1}), named(8, 1, "kept", {2, 2, 2, 2})},
         [](EtatEditeur& e) { CalculEtatLignes(e); },
         {{8, {2, 2, 2, 2}}}},
        {"before a column: the highest column, the first on a tie",
         {named(24, 2, "a", {1, 1, 1, 1}), named(24, 4, "b", {2, 2, 2, 2}), named(24, 4, "b2", {3, 3, 3, 3}),
          named(24, 5, "here", {4, 4, 4, 4}), named(24, 7, "after", {5, 5, 5, 5}), named(25, 1, "other row", {6, 6, 6, 6})},
         [](EtatEditeur& e) { CalculEtatLignesAvant(e, 5, 24); },
         {{24, {2, 2, 2, 2}}}},
        {"before the first column of the row", {named(24, 2, "a", {1, 1, 1, 1})},
         [](EtatEditeur& e) { CalculEtatLignesAvant(e, 2, 24); }, {}},
        {"the sound row has no rectangle", {named(1, 1, "son", {1, 1, 1, 1})},
         [](EtatEditeur& e) { CalculEtatLignesAvant(e, 5, 1); }, {}},
        {"rows outside the tables", {named(5, 1, "a", {1, 1, 1, 1})},
         [](EtatEditeur& e) {
           CalculEtatLignesAvant(e, 5, 64);
           CalculEtatLignesAvant(e, 5, -3);
           CalculEtatLignesAnim(e, 5, 0);
         },
         {}},
        {"animation: the arrival point, disappear elements passed over",
         {anim(2, "strip.gif", "100", "50", {1, 2, 30, 40}), anim(4, "T122", "x", "y", {9, 9, 9, 9}),
          anim(8, "later.gif", "7", "7", {7, 7, 7, 7})},
         [](EtatEditeur& e) { CalculEtatLignesAnim(e, 6, 26); },
         {{26, {100, 50, 30, 40}}}},
    };
    for (const Case& c : cases) {
      PageOuverte s(c.act);
      s.p.etat.LigneIndexJou.fill(5);
      c.run(s.p.etat);
      for (int ligne = 2; ligne <= 63; ++ligne) {
        QRect want = c.rows.count(ligne) ? c.rows.at(ligne) : QRect();
        if (ligne == 3) want = QRect(0, 0, 1024, 768);
        QVERIFY2(s.row(ligne) == want, qPrintable(QStringLiteral("%1: row %2").arg(c.name).arg(ligne)));
      }
      QVERIFY2(std::all_of(s.p.etat.LigneIndexJou.begin(), s.p.etat.LigneIndexJou.end(), [](int v) { return v == 0; }),
               c.name);
    }
  }

  void animationArrivalThatIsNoNumber() {
    for (const auto& [x, y] : {std::pair<QString, QString>{"12a", "5"}, {"12", ""}}) {
      TEnregElement e = named(27, 1, "strip.gif", {1, 2, 3, 4});
      e.setTexte1(x);
      e.setTexte2(y);
      PageOuverte s({e});
      QVERIFY_THROWS_EXCEPTION(ConvertError, CalculEtatLignesAnim(s.p.etat, 3, 27));
      QCOMPARE(s.row(27), QRect());
    }
  }

  void openingThePageFiles() {
    for (bool act : {true, false}) {
      PageOuverte s({named(2, 1, "a")});
      QDialog form;
      form.show();
      s.p.write(s.p.base("4.jou"), QByteArray(2 * TEnregElement::Size, 0));
      s.p.etat.IndexJou = 3;
      s.p.etat.IndexAct = 3;
      QVERIFY(act ? OuvreAct(s.p.etat, &form) : OuvreJou(s.p.etat, &form));
      QCOMPARE(act ? s.p.etat.IndexAct : s.p.etat.IndexJou, 0);
      QCOMPARE((act ? s.p.etat.FichierAct : s.p.etat.FichierJou).slotCount(), 2);
      QVERIFY(form.isVisible());
      QVERIFY(s.ui.messages().isEmpty());

      s.p.etat.PageCourante = 9;  // no files
      QVERIFY(!(act ? OuvreAct(s.p.etat, &form) : OuvreJou(s.p.etat, &form)));
      QCOMPARE(s.ui.messages(), QStringList{"T19"});
      QVERIFY(!form.isVisible());
      QVERIFY(!s.p.exists(s.p.base("9.ACT")) && !s.p.exists(s.p.base("9.JOU")));
      QVERIFY(!(act ? OuvreAct(s.p.etat, nullptr) : OuvreJou(s.p.etat, nullptr)));
      QCOMPARE(s.ui.messages().size(), 2);
    }
  }

  // The undo snapshot is the page file's bytes, and the buffer holds the
  // stored record again (a dialog may have changed it before asking).
  void undoSnapshot() {
    PageOuverte s({named(2, 1, "a"), named(4, 2, "b"), named(5, 3, "c")});
    s.p.etat.IndexAct = 2;
    s.p.etat.TamponAct = named(9, 9, "changed");
    QVERIFY(MemoriseAnnuler(s.p.etat));
    QCOMPARE(s.p.bytes(SauvegardeAnnuler(s.p.etat)), s.p.bytes(s.act()));
    QCOMPARE(s.p.etat.IndexAct, 2);
    QCOMPARE(describe(s.p.etat.TamponAct), QStringLiteral("2,4 b"));
    QVERIFY(s.p.etat.FichierAct.isOpen());
    QVERIFY(s.ui.messages().isEmpty());

    s.p.etat.PageCourante = 9;  // no files
    QVERIFY(!MemoriseAnnuler(s.p.etat));
    QCOMPARE(s.ui.messages(), QStringList{"T2 9 T3"});
  }

  // A dialog wrote a new element at the end of the play-order file and
  // changed another one; the rebuild puts them in play order and leaves the
  // element file as it was.
  void reorderingThePlayOrderFile() {
    const std::vector<TEnregElement> act = {named(5, 2, "a.jpg"), deleted(), named(30, 1, "texte")};
    PageOuverte s(act);
    TEnregElement changed = act[2];
    changed.setTexte1("changed");
    const TEnregElement added = named(10, 1, "new.jpg");
    writeRecords(s.jou(), std::vector<TEnregElement>{changed, act[0], added});
    const QByteArray actBefore = s.p.bytes(s.act());
    FenetreQuiReconstruit fen(s.p.etat, {{2, 5}, {1, 30}, {1, 10}});
    s.p.etat.IndexAct = 2;

    ReordonneJou(s.p.etat, fen);

    QCOMPARE(fen.log, QStringList{"EcritJou 4"});
    QCOMPARE(describe(fen.actSeen), (QStringList{"1,30 texte", "2,5 a.jpg", "1,10 new.jpg"}));
    const std::vector<TEnregElement> jou = s.records(s.jou());
    QCOMPARE(describe(jou), (QStringList{"1,10 new.jpg", "1,30 texte", "2,5 a.jpg"}));
    QCOMPARE(jou[1].Texte1(), QString("changed"));
    QCOMPARE(s.p.bytes(s.act()), actBefore);  // not even compacted
    QCOMPARE(s.p.bytes(s.file(".anc")), actBefore);
    QVERIFY(s.p.etat.FichierAct.isOpen());
    QCOMPARE(s.p.etat.FichierAct.slotCount(), 4);
    QCOMPARE(s.p.etat.IndexAct, 0);
    QVERIFY(s.ui.messages().isEmpty());
  }

  void reorderingWhenTheRebuildFails() {
    const std::vector<TEnregElement> act = {named(5, 2, "a.jpg"), named(30, 1, "texte")};
    PageOuverte s(act);
    writeRecords(s.jou(), std::vector<TEnregElement>{named(10, 1, "new.jpg")});
    const QByteArray actBefore = s.p.bytes(s.act());
    const QByteArray jouBefore = s.p.bytes(s.jou());
    FenetreQuiReconstruit fen(s.p.etat, {});
    fen.fail = true;
    QVERIFY_THROWS_EXCEPTION(IoError, ReordonneJou(s.p.etat, fen));
    QCOMPARE(s.p.bytes(s.act()), actBefore);
    QCOMPARE(s.p.bytes(s.jou()), jouBefore);
    QVERIFY(s.p.etat.FichierAct.isOpen());
    QCOMPARE(s.p.etat.FichierAct.slotCount(), 3);
  }

  void reorderingAPageWithoutElementFile() {
    PageOuverte s({});
    s.p.etat.FichierAct.close();
    QFile::remove(s.p.host(s.act()));
    // A backup left by another page that once had this number.
    writeRecords(s.file(".anc"), std::vector<TEnregElement>{named(2, 1, "stale")});
    writeRecords(s.jou(), std::vector<TEnregElement>{named(2, 3, "b"), named(2, 1, "a")});
    FenetreQuiReconstruit fen(s.p.etat, {{1, 2}, {3, 2}});

    ReordonneJou(s.p.etat, fen);

    QCOMPARE(describe(s.records(s.jou())), (QStringList{"1,2 a", "3,2 b"}));
    QCOMPARE(winfs::fileSize(s.act()), 0);  // as a page opened without one gets
    QVERIFY(s.p.etat.FichierAct.isOpen());

    // Neither file: said, and nothing rebuilt.
    QFile::remove(s.p.host(s.act()));
    QFile::remove(s.p.host(s.jou()));
    fen.log.clear();
    ReordonneJou(s.p.etat, fen);
    QCOMPARE(s.ui.messages(), QStringList{"T2 4 T3"});
    QVERIFY(fen.log.isEmpty());
  }

  void rectangleForTheFollowingDisappearElement() {
    struct Case {
      const char* name;
      std::vector<TEnregElement> recs;
      int ligne, colonne;
      int written;  // index of the record that receives the rectangle, 0 for none
    };
    const QRect r(10, 20, 30, 40);
    const std::vector<Case> cases = {
        {"the disappear element follows", {named(24, 4, "perso.gif"), named(24, 9, "T122")}, 24, 4, 2},
        {"another element in between",
         {named(24, 4, "perso.gif"), named(24, 6, "perso2.gif"), named(24, 9, "T122")}, 24, 4, 0},
        {"the nearest column wins", {named(24, 9, "T122"), named(24, 7, "T122"), named(24, 4, "perso.gif")}, 24, 4, 2},
        {"on one column the first in the file", {named(25, 9, "T122"), named(25, 9, "T122")}, 25, 4, 1},
        {"other rows, earlier columns and deleted records do not count",
         {named(24, 9, "T122"), named(23, 5, "x"), named(24, 3, "y"), named(24, 4, ""), named(24, 5, "")}, 24, 4, 1},
        {"the background's disappear element", {named(3, 5, "T123")}, 3, 2, 1},
        {"a sound's stop element", {named(1, 5, "T124")}, 1, 2, 1},
        {"the next element is no disappear element", {named(26, 8, "anim.gif"), named(26, 9, "T122")}, 26, 4, 0},
        {"nothing after column 20", {named(24, 21, "T122"), named(24, 22, "T122")}, 24, 20, 0},
        {"the same column is not after it", {named(24, 4, "T122")}, 24, 4, 0},
        {"a row outside the grid", {named(70, 9, "T122")}, 70, 4, 0},
    };
    for (bool inJou : {false, true}) {
      for (const Case& c : cases) {
        PageOuverte s(inJou ? std::vector<TEnregElement>{} : c.recs);
        if (inJou) {
          writeRecords(s.jou(), c.recs);
          s.p.etat.FichierJou.open(s.jou());
          s.p.etat.IndexJou = 1;
        }
        const QString path = inJou ? s.jou() : s.act();
        s.p.etat.IndexAct = 1;
        const bool ok = inJou ? PositionDisparitionJou(s.p.etat, c.ligne, c.colonne, r)
                              : PositionDisparitionAct(s.p.etat, c.ligne, c.colonne, r);
        QVERIFY2(ok, c.name);
        const std::vector<TEnregElement> after = s.records(path);
        QCOMPARE(after.size(), c.recs.size());
        for (int i = 0; i < int(after.size()); ++i) {
          TEnregElement want = c.recs[i];
          if (i + 1 == c.written) {
            want.setGauche(10);
            want.setHaut(20);
            want.setLargeur(30);
            want.setHauteur(40);
          }
          QVERIFY2(after[i] == want, qPrintable(QStringLiteral("%1: record %2").arg(c.name).arg(i + 1)));
        }
        QCOMPARE(s.p.etat.IndexJou, inJou ? 1 : 0);
        QCOMPARE(s.p.etat.IndexAct, 1);
        QVERIFY(s.ui.messages().isEmpty());
      }
    }
  }

  void aFailedRectangleWriteIsSaid() {
    PageOuverte s({named(24, 4, "perso.gif"), named(24, 9, "T122")});
    const QByteArray before = s.p.bytes(s.act());
    bool ok = true;
    {
      FileSizeLimit full(TEnregElement::Size);  // record 2 lies beyond
      ok = PositionDisparitionAct(s.p.etat, 24, 4, QRect(1, 2, 3, 4));
    }
    QVERIFY(!ok);
    QCOMPARE(s.ui.messages(), QStringList{"T14"});
    QCOMPARE(s.p.bytes(s.act()), before);
  }

  void decimalComma() {
    const std::pair<QString, QString> cases[] = {{"0.5", "0,5"}, {"12", "12"}, {"1.2.3", "1,2,3"}, {"", ""}, {"2,5", "2,5"}};
    for (const auto& [in, out] : cases) QCOMPARE(PointEnVirgule(in), out);
  }
};

QTEST_MAIN(TestPageFiles)
#include "test_pagefiles.moc"
