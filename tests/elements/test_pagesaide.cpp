// The element dialogs' help pages, in both languages, against the dialogs
// themselves: every control a page names is one its dialog shows.
#include <QtTest>

#include <functional>
#include <memory>

#include "common/helppagerows.h"
#include "common/scriptedui.h"
#include "dialogs/motscles.h"
#include "dialogs/motsclesnouveau.h"
#include "elements/vanim.h"
#include "elements/vbande.h"
#include "elements/vdial.h"
#include "elements/vlgt.h"
#include "elements/vmot.h"
#include "elements/vpano.h"
#include "elements/vperso.h"
#include "elements/vson.h"
#include "elements/vtexte.h"
#include "elements/vvideo.h"
#include "elements/vzone.h"
#include "support_elements.h"

using namespace ostrivane::model;
using namespace ostrivane::dialogs;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

using Fenetres = std::vector<std::unique_ptr<QWidget>>;
// Makes the windows a page describes, on the bench.
using Fabrique = std::function<Fenetres(Banc&)>;

// The element dialog of a row, shown as the main window opens it.
template <class Dialogue>
Fabrique dialogue(int ligne) {
  return [ligne](Banc& b) {
    b.page({}, 1, ligne);
    Fenetres f;
    f.push_back(std::make_unique<Dialogue>(b.contexte));
    return f;
  };
}

}  // namespace

Q_DECLARE_METATYPE(Fabrique)

class TestPagesAide : public QObject {
  Q_OBJECT
 private slots:
  void pagesNameTheirDialogsControls_data() {
    addHelpPageColumns<Fabrique>();
    const Fabrique personnage = [](Banc& b) {
      Fenetres f = dialogue<Tformperso>(24)(b);
      f.push_back(std::make_unique<TForm17>(b.etat, *static_cast<Tformperso*>(f[0].get())));
      return f;
    };
    const Fabrique motsCles = [](Banc& b) {
      Fenetres f = dialogue<TFormmot>(60)(b);
      auto liste = std::make_unique<TForm23>(b.etat, b.fenetre);
      f.push_back(std::make_unique<TForm24>(b.etat, b.fenetre, liste->Cellules));
      f.push_back(std::move(liste));
      return f;
    };
    // Every element dialog: the settings they share.
    const Fabrique tous = [](Banc& b) {
      Fenetres f;
      for (const Fabrique& d : {dialogue<TFormSon>(1), dialogue<TFormvid>(2), dialogue<TFormVis>(3), dialogue<TFormVis>(4),
                                dialogue<Tformperso>(24), dialogue<Tvpan>(25), dialogue<TFormanim>(26),
                                dialogue<TFormtext>(30), dialogue<TFormZone>(50), dialogue<TFormmot>(60),
                                dialogue<TFormLgT>(61)})
        for (auto& w : d(b)) f.push_back(std::move(w));
      return f;
    };
    addHelpPageRows("son.htm", "sound.htm", dialogue<TFormSon>(1));
    addHelpPageRows("video.htm", "video.htm", dialogue<TFormvid>(2));
    addHelpPageRows("disparition.htm", "background.htm", dialogue<TFormVis>(3));
    addHelpPageRows("image.htm", "image.htm", dialogue<TFormVis>(4));
    addHelpPageRows("personnage.htm", "characters.htm", personnage);
    addHelpPageRows("panorama.htm", "panorama.htm", dialogue<Tvpan>(25));
    addHelpPageRows("animation.htm", "animation.htm", dialogue<TFormanim>(26));
    addHelpPageRows("texte.htm", "text.htm", dialogue<TFormtext>(30));
    addHelpPageRows("zoneclic.htm", "hot_zone.htm", dialogue<TFormZone>(50));
    addHelpPageRows("motscles.htm", "keywords.htm", motsCles);
    addHelpPageRows("longtexte.htm", "long_text.htm", dialogue<TFormLgT>(61));
    addHelpPageRows("commun.htm", "common_controls.htm", tous);
  }
  void pagesNameTheirDialogsControls() {
    QFETCH(QString, page);
    QFETCH(Fabrique, windows);
    ScriptedUi ui;
    Banc b;
    // The lists and language texts as the author sees them, in the page's language.
    const QStringList langue = pageLanguageLines(QStringLiteral(PROGRAM_DIR), page);
    QVERIFY(!langue.isEmpty());
    b.etat.Langue.setLines(langue);
    const Fenetres f = windows(b);
    QList<const QWidget*> montrees;
    for (const auto& w : f) {
      w->show();
      montrees << w.get();
    }
    const QString fichier = helpPageFile(QStringLiteral(PROGRAM_DIR), page);
    QVERIFY2(!quotedControlNames(fichier).isEmpty(), qPrintable(page));
    // The page of the shared settings tells of no one dialog's buttons.
    const bool commune = page.contains("commun") || page.contains("common");
    const PageMismatch ecarts = pageMismatch(fichier, montrees, langue, commune ? QList<const QWidget*>() : montrees);
    QVERIFY2(ecarts.describe().isEmpty(), qPrintable(ecarts.describe()));
  }
};

QTEST_MAIN(TestPagesAide)
#include "test_pagesaide.moc"
