// The frame the editor's dialogs share: F1 opens the dialog's own help page
// from whichever control has the focus, Escape and the close box run its
// Cancel, and showing it runs its activation.
#include <QtTest>
#include <QtWidgets>

#include <functional>
#include <memory>
#include <optional>

#include "common/projet.h"
#include "common/recordinglauncher.h"
#include "common/scriptedui.h"
#include "dialogs/copielog.h"
#include "dialogs/copiemedia.h"
#include "dialogs/creation.h"
#include "dialogs/creerlog.h"
#include "dialogs/dialoguebase.h"
#include "dialogs/listefichiers.h"
#include "dialogs/motscles.h"
#include "dialogs/motsclesnouveau.h"
#include "dialogs/nouvellepage.h"
#include "dialogs/pageschoix.h"
#include "dialogs/paraprojet.h"
#include "dialogs/proprietesgenerales.h"
#include "editor/collageattributs.h"
#include "editor/pressepapier.h"
#include "editor/taboutbox.h"
#include "editor/tform50.h"
#include "elements/questionsimage.h"
#include "media/export.h"
#include "model/document.h"
#include "model/recordfile.h"
#include "platform/ui.h"
#include "platform/winfs.h"

using namespace ostrivane;
using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;
using namespace ostrivane::testing;

namespace {

// One project of one page, with every hook a dialog may ask for its help through.
struct Banc {
  ProjetTemporaire p;
  ScriptedUi ui;
  RecordingLauncher launcher;
  FenetreEnregistreuse fen{p.etat};
  DocumentProjet doc{p.etat, fen};
  media::Exportation exportation{p.etat};
  editor::PressePapierCellules pressePapier;
  CellulesMotsCles cellules;
  QStringList hooks;  // "<french> <english>" asked through a dialog's PageAide
  int terminaisons = 0;

  Banc() {
    writeRecords(p.base("PAGES.TAE"), std::vector<TEnregPage>{pageRecord(1, "Un")});
    p.etat.TablePages.open(p.base("PAGES.TAE"));
    p.etat.PageCourante = 0;
    p.etat.CurrentProjectFile = p.win("shows\\demo.PSV");
    p.write("T:\\prog\\aide\\aide_us\\aideqlv\\general_properties.htm", "<html></html>");
    exportation.PageAide = hook();
  }
  std::function<void(const QString&, const QString&)> hook() {
    return [this](const QString& fr, const QString& en) { hooks << fr + ' ' + en; };
  }
  // Every help page asked for, by whichever road: "<french> <english>", or
  // the file's name for a page opened directly.
  QStringList aides() const {
    QStringList out;
    for (const QString& l : fen.log)
      if (l.startsWith("PageAide ")) out << l.mid(9);
    out << hooks;
    for (const QUrl& u : launcher.opened) out << QFileInfo(u.toLocalFile()).fileName();
    return out;
  }
};

struct Cas {
  const char* nom;
  std::function<std::unique_ptr<QDialog>(Banc&)> cree;
  QString aide;                // what F1 opens; empty: nothing
  std::optional<int> echap;    // the result after Escape; none: the dialog stays open
  int fermeture;               // the result after the close box
  std::function<bool(Banc&, QDialog&)> activation;  // what showing left, when it shows
  std::function<bool(Banc&)> annulation;            // what the dialog's own Cancel left
};

template <class D>
D& as(QDialog& d) {
  return static_cast<D&>(d);
}

const std::vector<Cas>& cas() {
  static const std::vector<Cas> table = {
      {"Project Properties",
       [](Banc& b) {
         b.p.etat.Projet.setLine(ParamLigne::Largeur, "640");
         auto d = std::make_unique<TFParaProjet>(b.p.etat);
         d->PageAide = b.hook();
         return d;
       },
       "parametre_projet.htm project_properties.htm", 2, 2,
       [](Banc&, QDialog& d) { return as<TFParaProjet>(d).Edit1->text() == "640"; }, {}},
      {"Copy files",
       [](Banc& b) {
         auto d = std::make_unique<fichiers::TForm1>(b.p.etat);
         d->PageAide = b.hook();
         return d;
       },
       "fichier_projet.htm project_files.htm", 2, 2,
       [](Banc&, QDialog& d) { return as<fichiers::TForm1>(d).Edit1->text() == "C:\\MEDIADEMO"; }, {}},
      {"Project files",
       [](Banc& b) {
         auto d = std::make_unique<TForm28>(b.p.etat);
         d->PageAide = b.hook();
         return d;
       },
       "fichier_projet.htm project_files.htm", 2, 2,
       // Without a current page there is nothing to copy.
       [](Banc&, QDialog& d) { return !as<TForm28>(d).CopyBtn->isEnabled(); }, {}},
      {"New Page", [](Banc& b) { return std::make_unique<TForm2>(b.p.etat, b.fen); },
       "nouvelle_page.htm new_page.htm", 2, 2,
       [](Banc&, QDialog& d) { return as<TForm2>(d).Edit1->text() == "2"; }, {}},
      {"Select the destination page",
       [](Banc& b) {
         b.p.etat.PageChoisie = 5;
         return std::make_unique<TFormpage>(b.p.etat);
       },
       QString(), 2, 2, [](Banc&, QDialog& d) { return as<TFormpage>(d).ListBox1->count() == 1; },
       [](Banc& b) { return b.p.etat.PageChoisie == 0; }},
      {"Keywords list", [](Banc& b) { return std::make_unique<TForm23>(b.p.etat, b.fen); },
       "motscles.htm keywords.htm", 0, 0,
       [](Banc& b, QDialog&) { return b.p.exists(b.p.base("MOTS.PMG")) && b.p.etat.FichierMotsCles.isOpen(); },
       [](Banc& b) { return !b.p.etat.FichierMotsCles.isOpen(); }},
      {"New Keyword", [](Banc& b) { return std::make_unique<TForm24>(b.p.etat, b.fen, b.cellules); },
       "motscles.htm keywords.htm", 0, 0, [](Banc&, QDialog& d) { return d.focusWidget() == as<TForm24>(d).Edit1; },
       {}},
      {"General Properties",
       [](Banc& b) {
         b.p.etat.Config.setLine(0, "T:\\bin\\draw");
         b.p.etat.NomLangue = "ENGLISH";
         return std::make_unique<TForm26>(b.p.etat);
       },
       "general_properties.htm", 0, 0,
       [](Banc&, QDialog& d) { return as<TForm26>(d).EditRet->text() == "T:\\bin\\draw"; }, {}},
      {"Export, the folder", [](Banc& b) { return std::make_unique<TFCreerLog>(b.exportation); },
       "appli.htm export_presentation.htm", 2, 2, {}, {}},
      {"Export, the title", [](Banc& b) { return std::make_unique<TFCreation>(b.exportation); },
       "appli.htm export_presentation.htm", 2, 2,
       [](Banc&, QDialog& d) { return as<TFCreation>(d).Edit2->text() == "T110"; }, {}},
      {"Export, the run",
       [](Banc& b) {
         b.exportation.Export.ExportAnnule = true;
         return std::make_unique<TFCopyLog>(b.exportation);
       },
       "appli.htm export_presentation.htm", 2, 2,
       [](Banc& b, QDialog& d) { return as<TFCopyLog>(d).Label1->text() == "T101" && !b.exportation.Export.ExportAnnule; },
       {}},
      {"New directory", [](Banc& b) { return std::make_unique<TFDir>(b.exportation); }, QString(), 2, 2, {}, {}},
      {"Welcome",
       [](Banc& b) {
         b.p.etat.Config.setLine(ConfigLigne::DernierProjet, "$");
         return std::make_unique<editor::TForm50>(b.p.etat, b.doc, b.fen,
                                                  editor::ActionsAccueil{[&b] { ++b.terminaisons; }, {}});
       },
       // Nothing cancels the welcome: Escape does nothing, the close box ends the application.
       "ouverture.htm openningqlv.htm", std::nullopt, 0,
       [](Banc&, QDialog& d) {
         auto& w = as<editor::TForm50>(d);
         return w.RadioButton5->isChecked() && !w.RadioButton2->isEnabled();
       },
       [](Banc& b) { return b.terminaisons == 1; }},
      {"About", [](Banc& b) { return std::make_unique<editor::TAboutBox>(b.p.etat); }, QString(), 0, 0,
       // No picture in the program folder: said once, at the first show only.
       [](Banc& b, QDialog&) { return b.ui.messages().size() == 1; }, {}},
      {"Paste Special",
       [](Banc& b) { return std::make_unique<editor::TFormCollSpec>(b.pressePapier, [] {}); }, QString(), 7, 7, {},
       {}},
      {"Stretch question", [](Banc&) { return std::make_unique<elements::TFormstretch>("?", nullptr); },
       // Escape answers the second button; the close box neither.
       QString(), 7, 2, {}, {}},
  };
  return table;
}

// A dialog of the frame over controls of its own, that logs what the frame calls.
class Essai : public DialogueBase {
 public:
  Essai(const Cadre& cadre, QStringList& log) : DialogueBase(nullptr, cadre), log_(log) {
    champ = new Avale(this);
    champ->setFocus();
  }
  void FormActivate() override { log_ << "activation"; }
  // A control that takes every key for itself, as some editors do.
  class Avale : public QWidget {
   public:
    using QWidget::QWidget;
    void keyPressEvent(QKeyEvent* e) override { e->accept(); }
  };
  Avale* champ = nullptr;

 protected:
  void ouvreAide() override { log_ << "aide"; }
  void premiereActivation() override { log_ << "premiere"; }

 private:
  QStringList& log_;
};

}  // namespace

class TestCadreDialogues : public QObject {
  Q_OBJECT

 private slots:
  void eachDialogKeepsItsFrame_data() {
    QTest::addColumn<int>("i");
    for (size_t i = 0; i < cas().size(); ++i) QTest::newRow(cas()[i].nom) << int(i);
  }
  void eachDialogKeepsItsFrame() {
    QFETCH(int, i);
    const Cas& c = cas()[size_t(i)];
    Banc b;
    std::unique_ptr<QDialog> d = c.cree(b);
    d->show();
    if (c.activation) QVERIFY(c.activation(b, *d));

    QWidget* focus = d->focusWidget() ? d->focusWidget() : d.get();
    QTest::keyClick(focus, Qt::Key_F1);
    QCOMPARE(b.aides(), c.aide.isEmpty() ? QStringList() : QStringList{c.aide});
    QVERIFY(d->isVisible());

    QTest::keyClick(d.get(), Qt::Key_Escape);
    QCOMPARE(!d->isVisible(), c.echap.has_value());
    if (c.echap) {
      QCOMPARE(d->result(), *c.echap);
      if (c.annulation) QVERIFY(c.annulation(b));
      d->show();
    }
    d->close();
    QVERIFY(!d->isVisible());
    QCOMPARE(d->result(), c.fermeture);
    if (c.annulation) QVERIFY(c.annulation(b));
  }

  void activationByShow_data() {
    QTest::addColumn<int>("activation");
    QTest::addColumn<QStringList>("log");
    const QStringList deux{"premiere", "activation", "activation"};
    QTest::newRow("each opening") << int(DialogueBase::Activation::Ouverture) << deux;
    QTest::newRow("each show") << int(DialogueBase::Activation::Affichage) << deux;
    QTest::newRow("first show") << int(DialogueBase::Activation::PremiereFois) << QStringList{"premiere", "activation"};
  }
  void activationByShow() {
    QFETCH(int, activation);
    QFETCH(QStringList, log);
    QStringList vu;
    DialogueBase::Cadre cadre;
    cadre.activation = DialogueBase::Activation(activation);
    Essai d(cadre, vu);
    d.show();
    d.hide();
    d.show();
    QCOMPARE(vu, log);
  }

  // F1 in a control that takes every key reaches the help only where the
  // dialog watches its controls.
  void helpFromAControlThatTakesTheKey() {
    for (bool surEnfants : {true, false}) {
      QStringList vu;
      DialogueBase::Cadre cadre;
      cadre.aideSurEnfants = surEnfants;
      Essai d(cadre, vu);
      d.show();
      QTest::keyClick(d.champ, Qt::Key_F1);
      QTest::keyClick(&d, Qt::Key_F1);
      QCOMPARE(vu.count("aide"), surEnfants ? 2 : 1);
    }
  }
};

QTEST_MAIN(TestCadreDialogues)
#include "test_cadre_dialogues.moc"
