#include <QtTest>
#include <QtWidgets>

#include "dialogs/assistants.h"
#include "dialogs/pageschoix.h"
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

QStringList items(const QComboBox& combo) {
  QStringList out;
  for (int i = 0; i < combo.count(); ++i) out << combo.itemText(i);
  return out;
}

QStringList texts(int first, int last) {
  QStringList out;
  for (int n = first; n <= last; ++n) out << T(n);
  return out;
}

// The controls of a dialog's action group and transition group.
struct Controles {
  QWidget form;
  QLineEdit* edit1 = new QLineEdit(&form);
  QPushButton* bouton1 = new QPushButton(&form);
  QLineEdit* edit2 = new QLineEdit(&form);
  QPushButton* bouton2 = new QPushButton(&form);
  QCheckBox* etirer = new QCheckBox(&form);
  QLineEdit* lignes = new QLineEdit(&form);
  QLabel* libelle = new QLabel(&form);
};

}  // namespace

class TestAssistants : public QObject {
  Q_OBJECT

 private slots:
  void keywordList() {
    struct Case {
      const char* name;
      std::optional<std::vector<TEnregMotCle>> file;  // nothing: no file
      QStringList items;
    };
    const std::vector<Case> cases = {
        {"no keyword file", std::nullopt, {"T460"}},
        {"an empty keyword file", std::vector<TEnregMotCle>{}, {"T460"}},
        {"every keyword deleted", std::vector<TEnregMotCle>{motCleRecord("", "1"), motCleRecord("", "2")}, {"T460"}},
        {"some deleted",
         std::vector<TEnregMotCle>{motCleRecord("accueil", "1"), motCleRecord("", "2"), motCleRecord("fin", "9", "3")},
         {"accueil", "fin"}},
    };
    for (const Case& c : cases) {
      ProjetTemporaire p;
      ScriptedUi ui;
      const QString mots = p.base("MOTS.PMG");
      if (c.file) writeRecords(mots, *c.file);
      QComboBox combo;
      combo.addItems({"left over", "from before"});
      ChargeMotsCles(p.etat, combo);
      QVERIFY2(items(combo) == c.items, c.name);
      QCOMPARE(combo.currentIndex(), 0);
      QVERIFY(combo.isEnabled());
      QVERIFY(!p.etat.FichierMotsCles.isOpen());
      QVERIFY(p.exists(mots));
      if (!c.file) QCOMPARE(winfs::fileSize(mots), 0);
    }
  }

  void transitionParameter() {
    struct Case {
      int effet;
      QString lignes;
      bool etirer;
      int value;
    } cases[] = {
        {240, "5", false, 5}, {239, "12", true, 12}, {242, " 3", false, 3},
        {230, "x", true, 1},  {221, "", false, 0},   {224, "", true, 1},
        {229, "", true, 1},   {236, "", true, 1},    {225, "5", true, 0},
        {228, "5", true, 0},  {237, "5", true, 0},   {220, "5", true, 0},
    };
    ProjetTemporaire p;
    Controles c;
    QComboBox effet;
    for (const Case& k : cases) {
      effet.clear();
      effet.addItem(T(k.effet));
      c.lignes->setText(k.lignes);
      c.etirer->setChecked(k.etirer);
      QCOMPARE(ValeurParamEffet(p.etat.Langue, effet, *c.lignes, *c.etirer), k.value);
    }
    effet.clear();
    effet.addItem(T(241));
    c.lignes->setText("deux");
    QVERIFY_THROWS_EXCEPTION(ConvertError, ValeurParamEffet(p.etat.Langue, effet, *c.lignes, *c.etirer));
  }

  void controlsOfTheTransition() {
    struct Case {
      int effet;
      bool modeModif;
      int paramEffet;
      bool etirerShown, etirerChecked, lignesShown;
      QString lignes;
    } cases[] = {
        {241, false, 9, false, false, true, "2"},  // a new element
        {240, true, 7, false, false, true, "7"},
        {239, true, 0, false, false, true, "2"},
        {230, true, 1, true, true, false, ""},
        {222, false, 1, true, false, false, ""},
        {233, true, 0, true, false, false, ""},
        {225, true, 1, false, false, false, ""},
    };
    ProjetTemporaire p;
    for (const Case& k : cases) {
      Controles c;
      c.etirer->setChecked(!k.etirerChecked);
      c.etirer->setVisible(!k.etirerShown);
      c.lignes->setVisible(!k.lignesShown);
      c.libelle->setVisible(!k.lignesShown);
      p.etat.ModeModif = k.modeModif;
      p.etat.TamponAct.setParamEffet(k.paramEffet);
      MontreSelonEffet(p.etat, T(k.effet), *c.etirer, *c.lignes, *c.libelle);
      const QString what = QStringLiteral("transition %1").arg(k.effet);
      QVERIFY2(c.etirer->isHidden() != k.etirerShown, qPrintable(what));
      QVERIFY2(c.lignes->isHidden() != k.lignesShown, qPrintable(what));
      QVERIFY2(c.libelle->isHidden() != k.lignesShown, qPrintable(what));
      if (k.etirerShown) QVERIFY2(c.etirer->isChecked() == k.etirerChecked, qPrintable(what));
      if (k.lignesShown) QCOMPARE(c.lignes->text(), k.lignes);
    }
  }

  void controlsOfTheAction() {
    struct Case {
      QString action;
      bool e1, b1, e2, b2;
    };
    std::vector<Case> cases;
    for (int n : {280, 287, 289, 290, 291}) cases.push_back({T(n), false, false, false, false});
    for (int n : {282, 286}) cases.push_back({T(n), true, false, false, false});
    cases.push_back({T(283), true, true, true, false});
    cases.push_back({T(285), true, true, true, true});
    for (int n : {281, 284, 288}) cases.push_back({T(n), true, true, false, false});
    cases.push_back({"an action of another table", true, true, false, false});
    cases.push_back({"", true, true, false, false});
    ProjetTemporaire p;
    for (const Case& k : cases)
      for (bool before : {true, false}) {
        Controles c;
        for (QWidget* w : std::initializer_list<QWidget*>{c.edit1, c.bouton1, c.edit2, c.bouton2}) w->setVisible(before);
        MontreSelonAction(p.etat.Langue, k.action, *c.edit1, *c.bouton1, *c.edit2, *c.bouton2);
        const QList<bool> shown{!c.edit1->isHidden(), !c.bouton1->isHidden(), !c.edit2->isHidden(),
                                !c.bouton2->isHidden()};
        QVERIFY2(shown == (QList<bool>{k.e1, k.b1, k.e2, k.b2}), qPrintable(k.action));
      }
  }

  void pickingTheActionParameters() {
    ProjetTemporaire p;
    ScriptedUi ui;
    writeRecords(p.base("PAGES.TAE"), std::vector<TEnregPage>{pageRecord(3, "Intro"), pageRecord(12, "Fin")});
    p.etat.TablePages.open(p.base("PAGES.TAE"));
    QLineEdit edit;

    // A file, kept without its drive.
    for (int action : {284, 285, 288}) {
      edit.setText("before");
      ui.fileAnswers = {QString("D:\\media\\Clip %1.avi").arg(action)};
      ChoixSelonAction(p.etat, T(action), edit);
      QCOMPARE(edit.text(), QString("\\media\\Clip %1.avi").arg(action));
      QCOMPARE(ui.fileRequests.last().filter, QString("*.*|*.*"));
      QCOMPARE(ui.fileRequests.last().fileName, QString());
    }
    ui.fileAnswers = {std::nullopt};
    ChoixSelonAction(p.etat, T(284), edit);
    QCOMPARE(edit.text(), QString("\\media\\Clip 288.avi"));  // cancelled

    // A page from the picker.
    for (int action : {281, 283}) {
      edit.setText("before");
      onNextModal<TFormpage>([](TFormpage* f) {
        f->ListBox1->setCurrentRow(1);
        f->BitBtn1->click();
      });
      ChoixSelonAction(p.etat, T(action), edit);
      QCOMPARE(edit.text(), QString("12"));
    }
    onNextModal<TFormpage>([](TFormpage* f) { f->BitBtn2->click(); });
    edit.setText("before");
    ChoixSelonAction(p.etat, T(281), edit);
    QCOMPARE(edit.text(), QString("before"));
    QCOMPARE(p.etat.PageChoisie, 0);

    // Nothing to pick for the others.
    ui.clear();
    const int requests = int(ui.fileRequests.size());
    for (int action : {280, 282, 286, 287, 289, 290, 291}) ChoixSelonAction(p.etat, T(action), edit);
    QCOMPARE(int(ui.fileRequests.size()), requests);
    QCOMPARE(edit.text(), QString("before"));

    // The second parameter: only the file opened with another file.
    ui.fileAnswers = {QString("T:\\docs\\lettre.txt")};
    ChoixFichierAction(p.etat, T(285), edit);
    QCOMPARE(edit.text(), QString("\\docs\\lettre.txt"));
    const int after = int(ui.fileRequests.size());
    for (int action : {280, 281, 283, 284, 288}) ChoixFichierAction(p.etat, T(action), edit);
    QCOMPARE(int(ui.fileRequests.size()), after);
    QCOMPARE(edit.text(), QString("\\docs\\lettre.txt"));
  }

  void listFillers() {
    struct Case {
      void (*filler)(const TableLangue&, QComboBox&);
      int first, last;
    } cases[] = {
        {RemplitFiltres, 200, 216},    {RemplitActions, 280, 291},     {RemplitDegrades, 180, 182},
        {RemplitFinsAnim, 187, 190},   {RemplitModesPerso, 194, 195},  {RemplitModesSon, 380, 382},
        {RemplitAlignements, 145, 147}, {RemplitModesVideo, 390, 392}, {RemplitFinsVideo, 395, 397},
        {RemplitLignes, 300, 360},
    };
    ProjetTemporaire p;
    for (const Case& c : cases) {
      QComboBox combo;
      combo.addItems({"old", "items"});
      c.filler(p.etat.Langue, combo);
      QCOMPARE(items(combo), texts(c.first, c.last));
    }
  }
};

QTEST_MAIN(TestAssistants)
#include "test_assistants.moc"
