// The help pages of the main window and the editor's own dialogs, in both
// languages, against the windows themselves: every control a page names is
// one its window shows, and every list entry it quotes is named as the
// program shows it.
#include <QtTest>

#include <functional>
#include <memory>

#include "common/helppagerows.h"
#include "dialogs/copielog.h"
#include "dialogs/copiemedia.h"
#include "dialogs/creation.h"
#include "dialogs/creerlog.h"
#include "dialogs/listefichiers.h"
#include "dialogs/nouvellepage.h"
#include "dialogs/paraprojet.h"
#include "dialogs/proprietesgenerales.h"
#include "editor/tform50.h"
#include "media/export.h"
#include "model/settings.h"
#include "support_fenetre.h"

using namespace ostrivane::model;
using namespace ostrivane::dialogs;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

namespace {

// The windows a page describes, with what they need kept alive beside them.
struct Fenetres {
  std::shared_ptr<void> appui;
  std::vector<std::unique_ptr<QWidget>> dialogues;
  bool principale = false;  // the main window is one of them
  bool decrite = false;     // and the page is the main window's own
};
using Fabrique = std::function<Fenetres(BancFenetre&, TSommaire&)>;

}  // namespace

Q_DECLARE_METATYPE(Fabrique)

class TestPagesAide : public QObject {
  Q_OBJECT
 private slots:
  void pagesNameTheirWindowsControls_data() {
    addHelpPageColumns<Fabrique>();
    const Fabrique principale = [](BancFenetre&, TSommaire&) {
      Fenetres f;
      f.principale = f.decrite = true;
      return f;
    };
    // The first steps walk through the main window without describing it.
    const Fabrique premiersPas = [](BancFenetre&, TSommaire&) {
      Fenetres f;
      f.principale = true;
      return f;
    };
    // Opened from the main window's "Create" menu, which it tells of.
    const Fabrique proprietesGenerales = [](BancFenetre& b, TSommaire&) {
      Fenetres f;
      f.principale = true;
      f.dialogues.push_back(std::make_unique<TForm26>(b.etat));
      return f;
    };
    // As a first start shows it: the intro on.
    const Fabrique accueil = [](BancFenetre& b, TSommaire& w) {
      b.etat.Config.setLine(ConfigLigne::Intro, QStringLiteral("O"));
      auto actions = std::make_shared<ActionsAccueil>();
      Fenetres f;
      f.appui = actions;
      f.dialogues.push_back(std::make_unique<TForm50>(b.etat, w.document(), w, *actions));
      return f;
    };
    const Fabrique nouvellePage = [](BancFenetre& b, TSommaire& w) {
      Fenetres f;
      f.dialogues.push_back(std::make_unique<TForm2>(b.etat, w));
      return f;
    };
    const Fabrique proprietesProjet = [](BancFenetre& b, TSommaire&) {
      Fenetres f;
      f.dialogues.push_back(std::make_unique<TFParaProjet>(b.etat));
      return f;
    };
    const Fabrique fichiersProjet = [](BancFenetre& b, TSommaire&) {
      Fenetres f;
      f.dialogues.push_back(std::make_unique<TForm28>(b.etat));
      f.dialogues.push_back(std::make_unique<fichiers::TForm1>(b.etat));
      return f;
    };
    // Its three dialogs, and the menu item that opens them.
    const Fabrique exportation = [](BancFenetre& b, TSommaire&) {
      auto e = std::make_shared<ostrivane::media::Exportation>(b.etat);
      Fenetres f;
      f.appui = e;
      f.principale = true;
      f.dialogues.push_back(std::make_unique<TFDir>(*e));
      f.dialogues.push_back(std::make_unique<TFCreerLog>(*e));
      f.dialogues.push_back(std::make_unique<TFCopyLog>(*e));
      f.dialogues.push_back(std::make_unique<TFCreation>(*e));
      return f;
    };
    addHelpPageRows("sommaire.htm", "homeqlv.htm", principale);
    addHelpPageRows("demarrage.htm", "quickstart.htm", premiersPas);
    addHelpPageRows("parametrage.htm", "general_properties.htm", proprietesGenerales);
    addHelpPageRows("ouverture.htm", "openningqlv.htm", accueil);
    addHelpPageRows("nouvelle_page.htm", "new_page.htm", nouvellePage);
    addHelpPageRows("fichier_projet.htm", "project_files.htm", fichiersProjet);
    addHelpPageRows("parametre_projet.htm", "project_properties.htm", proprietesProjet);
    addHelpPageRows("appli.htm", "export_presentation.htm", exportation);
  }
  void pagesNameTheirWindowsControls() {
    QFETCH(QString, page);
    QFETCH(Fabrique, windows);
    BancFenetre b;
    TSommaire& w = b.ouvre({{1, {}}});
    // The lists and language texts as the author sees them, in the page's language.
    const QStringList langue = pageLanguageLines(QStringLiteral(PROGRAM_DIR), page);
    QVERIFY(!langue.isEmpty());
    b.etat.Langue.setLines(langue);
    const Fenetres f = windows(b, w);
    QList<const QWidget*> montrees, decrites;
    if (f.principale) {
      w.show();
      montrees << &w;
      if (f.decrite) decrites << &w;
    }
    for (const auto& d : f.dialogues) {
      d->show();
      montrees << d.get();
      decrites << d.get();
    }
    const QString fichier = helpPageFile(QStringLiteral(PROGRAM_DIR), page);
    const PageMismatch ecarts = pageMismatch(fichier, montrees, langue, decrites);
    QVERIFY2(ecarts.describe().isEmpty(), qPrintable(ecarts.describe()));
  }
};

QTEST_MAIN(TestPagesAide)
#include "test_pagesaide.moc"
