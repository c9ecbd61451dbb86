// Every window of the editor and the content browser, the message boxes of
// all three programs and the file dialog show their texts whole, in both
// shipped languages, at the default font: each label, button, check box,
// group title and header section is measured against the room it has, each
// title the program sets against its window's width, and the file dialog's
// columns against the texts they show.  (The player's own window shows only
// what the author placed on the page.)
#include <QtTest>

#include <QTimer>

#include <QAbstractButton>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>

#include "browser/browserwindow.h"
#include "browser/etatnavigateur.h"
#include "browser/loadingwindow.h"
#include "browser/slidesettings.h"
#include "browser/slidewindow.h"
#include "browser/splashwindow.h"
#include "common/records.h"
#include "dialogs/copielog.h"
#include "dialogs/copiemedia.h"
#include "dialogs/creation.h"
#include "dialogs/creerlog.h"
#include "dialogs/listefichiers.h"
#include "dialogs/motscles.h"
#include "dialogs/motsclesnouveau.h"
#include "dialogs/nouvellepage.h"
#include "dialogs/pageschoix.h"
#include "dialogs/paraprojet.h"
#include "dialogs/proprietesgenerales.h"
#include "editor/collageattributs.h"
#include "editor/taboutbox.h"
#include "editor/tform50.h"
#include "editor/tformintro.h"
#include "editor/tformprint.h"
#include "elements/contexte.h"
#include "elements/outilsposition.h"
#include "elements/questionsimage.h"
#include "elements/scene.h"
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
#include "media/export.h"
#include "model/etatediteur.h"
#include "model/langue.h"
#include "platform/messageforms.h"
#include "platform/ui.h"
#include "platform/winfs.h"
#include "support_fenetre.h"

using namespace ostrivane;
using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

namespace {

// "&Save" shows "Save"; "&&" shows "&".
QString montre(QString s) {
  s.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  s.remove('&');
  s.replace(QChar(1), QChar('&'));
  return s;
}

int largeurLignes(const QFontMetrics& fm, const QString& texte) {
  int w = 0;
  for (const QString& l : texte.split('\n')) w = std::max(w, fm.horizontalAdvance(l));
  return w;
}

// The room a window manager takes from a title bar for the icon and three buttons.
constexpr int kBoutonsTitre = 100;

// What is cut in one window, as "window: what 'text' needs n, has m".
class Releve {
 public:
  QStringList coupes;
  QString photos;  // where each window's picture is kept, when set

  void fenetre(QWidget* w, const QString& nom) {
    w->show();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    nom_ = nom;
    if (!photos.isEmpty()) w->grab().save(QStringLiteral("%1/%2.png").arg(photos, QString(nom).replace(' ', '-')));
    const QRect visible = w->rect();
    if (!w->windowTitle().isEmpty()) {
      QFont titre = QApplication::font("QMdiSubWindowTitleBar");
      titre.setBold(true);
      const int besoin = QFontMetrics(titre).horizontalAdvance(w->windowTitle()) + kBoutonsTitre;
      if (besoin > w->width()) note(QStringLiteral("title"), w->windowTitle(), besoin, w->width());
    }
    for (QWidget* c : w->findChildren<QWidget*>()) {
      if (!c->isVisibleTo(w) || c->width() <= 0 || c->window() != w) continue;
      // Placed out of the window on purpose: the user never sees it.
      if (!QRect(c->mapTo(w, QPoint(0, 0)), c->size()).intersects(visible)) continue;
      if (auto* l = qobject_cast<QLabel*>(c)) label(l);
      else if (auto* b = qobject_cast<QAbstractButton*>(c)) bouton(b);
      else if (auto* g = qobject_cast<QGroupBox*>(c)) groupe(g);
      else if (auto* h = qobject_cast<QHeaderView*>(c)) entete(h);
    }
  }

 private:
  QString nom_;

  void note(const QString& quoi, const QString& texte, int besoin, int a) {
    coupes << QStringLiteral("%1: %2 '%3' needs %4, has %5").arg(nom_, quoi, texte).arg(besoin).arg(a);
  }
  static QString quoi(QWidget* c) {
    return QString::fromLatin1(c->metaObject()->className()) + (c->objectName().isEmpty() ? QString() : ' ' + c->objectName());
  }

  void label(QLabel* l) {
    if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull()) return;
    const QFontMetrics fm(l->font());
    int besoin;
    if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()))) {
      QTextDocument d;
      d.setDefaultFont(l->font());
      d.setDocumentMargin(0);
      d.setHtml(l->text());
      besoin = int(std::ceil(d.idealWidth()));
    } else {
      besoin = largeurLignes(fm, montre(l->text()));
    }
    besoin += 2 * l->margin() + std::max(0, l->indent());
    if (besoin > l->contentsRect().width()) note(quoi(l), l->text(), besoin, l->contentsRect().width());
    const int haut = fm.height() * int(montre(l->text()).count('\n') + 1) + 2 * l->margin();
    if (haut > l->contentsRect().height()) note(quoi(l) + " height", l->text(), haut, l->contentsRect().height());
  }

  void bouton(QAbstractButton* b) {
    const QString texte = montre(b->text());
    if (texte.isEmpty()) return;
    const QFontMetrics fm(b->font());
    const int icone = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    int besoin = largeurLignes(fm, texte) + icone, a = b->width(), haut = b->height();
    QStyle* s = b->style();
    QStyleOptionButton o;
    o.initFrom(b);
    if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
      const QRect contenu = s->subElementRect(
          qobject_cast<QCheckBox*>(b) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, b);
      a = contenu.width();
      haut = b->height();
    } else if (qobject_cast<QPushButton*>(b) || qobject_cast<QToolButton*>(b)) {
      const int cadre = s->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
      besoin += s->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) + 2 * cadre;
      haut = b->height() - 2 * cadre;
    }
    if (besoin > a) note(quoi(b), b->text(), besoin, a);
    const int hauteurTexte = fm.height() * int(texte.count('\n') + 1);
    if (hauteurTexte > haut) note(quoi(b) + " height", b->text(), hauteurTexte, haut);
  }

  void groupe(QGroupBox* g) {
    if (g->title().isEmpty()) return;
    const int besoin = QFontMetrics(g->font()).horizontalAdvance(montre(g->title())) + 16;
    if (besoin > g->width()) note(quoi(g), g->title(), besoin, g->width());
  }

  void entete(QHeaderView* h) {
    if (!h->model()) return;
    const bool horizontal = h->orientation() == Qt::Horizontal;
    const int place = horizontal ? h->viewport()->width() : h->width();
    for (int i = 0; i < h->count(); ++i) {
      if (h->isSectionHidden(i) || h->sectionSize(i) <= 0) continue;
      const QString texte = h->model()->headerData(i, h->orientation()).toString();
      if (texte.isEmpty()) continue;
      QStyleOptionHeader o;
      o.initFrom(h);
      o.section = i;
      o.text = texte;
      o.textAlignment = h->defaultAlignment();
      const QVariant police = h->model()->headerData(i, h->orientation(), Qt::FontRole);
      o.fontMetrics = QFontMetrics(police.isValid() ? police.value<QFont>() : h->font());
      const int besoin = h->style()->sizeFromContents(QStyle::CT_HeaderSection, &o, QSize(), h).width();
      if (!horizontal) {
        if (besoin > place) note(quoi(h) + " row", texte, besoin, place);
        continue;
      }
      if (besoin > h->sectionSize(i)) note(quoi(h) + " section", texte, besoin, h->sectionSize(i));
      // A section the header does not show whole, with nothing to scroll it into view.
      const int fin = h->sectionViewportPosition(i) + h->sectionSize(i);
      auto* vue = qobject_cast<QAbstractScrollArea*>(h->parentWidget());
      const bool defile = vue && vue->horizontalScrollBar()->isVisible();
      if (fin > place && !defile) note(quoi(h) + " section end", texte, fin, place);
    }
  }
};

// The shipped table of a language, as the programs load it.
QString table(const QString& nom) { return QStringLiteral(PROGRAM_DIR "/") + nom; }

}  // namespace

class TestTextesEntiers : public QObject {
  Q_OBJECT

 private slots:
  void everyWindowShowsItsTextsWhole_data() {
    QTest::addColumn<QString>("langue");
    QTest::newRow("English") << "ENGLISH";
    QTest::newRow("French") << "FRENCH";
  }
  void everyWindowShowsItsTextsWhole() {
    QFETCH(QString, langue);
    TableLangue textes;
    QVERIFY2(textes.load(winfs::fromHost(table("lang/" + langue + ".asc"))), "the language table is not built");
    const auto t = [&](int n) { return textes.Traduction(n); };

    QStringList config(15, QStringLiteral("$"));
    config[ConfigLigne::Langue] = langue;
    BancFenetre b(config);
    QFile::remove(b.host + "/prog/lang/" + langue + ".asc");
    QVERIFY(QFile::copy(table("lang/" + langue + ".asc"), b.host + "/prog/lang/" + langue + ".asc"));
    b.image("pics/a.bmp", {64, 48}, {Qt::blue});
    b.image("pics/strip.bmp", {64, 48}, {Qt::green, Qt::yellow});
    b.texte("txt/long.txt", "Some long text\r\n");

    // A page holding an element of every kind, each dialog opened on it in edit mode.
    const QRect r(10, 10, 64, 48);
    std::vector<TEnregElement> elements{
        element(1, 1, "\\snd\\s.wav", r, t),         element(2, 1, "\\vid\\v.avi", r, t),
        colourElement(3, 1, 0xFF, QRect(0, 0, 640, 480), t), element(4, 1, "\\pics\\a.bmp", r, t),
        element(24, 1, "\\pics\\strip.bmp", r, t),   element(25, 1, "\\pics\\a.bmp", r, t),
        element(26, 1, "\\pics\\strip.bmp", r, t),   element(30, 1, "Bonjour", r, t),
        element(50, 1, "Zone 1", r, t),              element(60, 1, "Mots", r, t),
        element(61, 1, "\\txt\\long.txt", r, t)};
    TSommaire& w = b.ouvre({{1, elements}, {2, {}}});
    QCOMPARE(w.etat().Traduction(302), t(302));
    EtatEditeur& e = w.etat();
    elements::Contexte contexte{e, w, w.ImagesTransitions(), {}, {}, {}};

    Releve releve;
    if (const QString photos = qEnvironmentVariable("OSTRIVANE_SHOTS"); !photos.isEmpty()) {
      releve.photos = photos + '/' + langue;
      QDir().mkpath(releve.photos);
    }
    releve.fenetre(&w, QStringLiteral("main window"));
    w.ConstruitStoryboard();
    releve.fenetre(&w, QStringLiteral("main window, storyboard"));
    w.PageClick(w.findChild<QWidget*>(QStringLiteral("BGrille")));

    const auto examine = [&](QWidget* f, const QString& nom) {
      releve.fenetre(f, nom);
      f->close();
    };
    using Fabrique = std::function<std::unique_ptr<QWidget>()>;
    using namespace ostrivane::elements;
    // Each element dialog on a new element, then on the page's element of its row.
    const struct {
      const char* nom;
      int ligne;
      Fabrique fabrique;
    } dialogues[] = {
        {"sound dialog", 1, [&] { return std::make_unique<TFormSon>(contexte); }},
        {"video dialog", 2, [&] { return std::make_unique<TFormvid>(contexte); }},
        {"background dialog", 3, [&] { return std::make_unique<TFormVis>(contexte); }},
        {"picture dialog", 4, [&] { return std::make_unique<TFormVis>(contexte); }},
        {"character dialog", 24, [&] { return std::make_unique<Tformperso>(contexte); }},
        {"panorama dialog", 25, [&] { return std::make_unique<Tvpan>(contexte); }},
        {"animation dialog", 26, [&] { return std::make_unique<TFormanim>(contexte); }},
        {"text dialog", 30, [&] { return std::make_unique<TFormtext>(contexte); }},
        {"zone dialog", 50, [&] { return std::make_unique<TFormZone>(contexte); }},
        {"keyword-list dialog", 60, [&] { return std::make_unique<TFormmot>(contexte); }},
        {"long-text dialog", 61, [&] { return std::make_unique<TFormLgT>(contexte); }},
    };
    for (const auto& d : dialogues)
      for (bool edition : {false, true}) {
        e.LigneCourante = d.ligne;
        e.ColonneCourante = edition ? 1 : 3;
        e.ModeModif = edition;
        auto f = d.fabrique();
        examine(f.get(), QString::fromLatin1(d.nom) + (edition ? " (edit)" : " (new)"));
      }
    {
      e.LigneCourante = 24;
      e.ColonneCourante = 1;
      e.ModeModif = true;
      Tformperso appelant(contexte);
      appelant.show();
      TForm17 bande(e, appelant);
      examine(&bande, "frame-strip builder");
    }
    {
      e.Passage.IndexPosi2 = 4;
      e.Passage.ApercuPosi2 = false;
      TForm200 scene(e, e.Passage, w);
      scene.show();
      scene.FormActivate();
      examine(scene.Form101.data(), "positioning tool window");
      examine(&scene, "positioning stage");
    }

    // The other windows of the editor, and the message boxes all three programs show.
    e.PageCourante = 1;
    media::Exportation exportation(e);
    dialogs::TForm23 listeMots(e, w);  // the new keyword's form works on its list's cells
    const std::pair<const char*, Fabrique> fenetres[] = {
        {"stretch question", [&] { return std::make_unique<TFormstretch>(t(70), &w); }},
        {"positions question", [&] { return std::make_unique<TFormstretch2>(t(70), &w); }},
        {"print dialog", [&] { return std::make_unique<TFormPrint>(w); }},
        {"about box", [&] { return std::make_unique<TAboutBox>(e); }},
        {"intro window", [&] { return std::make_unique<Tformintro>(e); }},
        {"welcome dialog", [&] { return std::make_unique<TForm50>(e, w.document(), w, ActionsAccueil{}); }},
        {"paste special", [&] { return std::make_unique<TFormCollSpec>(w.pressePapier(), [] {}); }},
        {"new page", [&] { return std::make_unique<dialogs::TForm2>(e, w); }},
        {"page picker", [&] { return std::make_unique<dialogs::TFormpage>(e); }},
        {"keywords", [&] { return std::make_unique<dialogs::TForm23>(e, w); }},
        {"new keyword", [&] { return std::make_unique<dialogs::TForm24>(e, w, listeMots.Cellules); }},
        {"project properties", [&] { return std::make_unique<dialogs::TFParaProjet>(e); }},
        {"general properties", [&] { return std::make_unique<dialogs::TForm26>(e); }},
        {"project files", [&] { return std::make_unique<dialogs::TForm28>(e); }},
        {"media copy", [&] { return std::make_unique<dialogs::fichiers::TForm1>(e); }},
        {"export", [&] { return std::make_unique<dialogs::TFCreation>(exportation); }},
        {"export to a folder", [&] { return std::make_unique<dialogs::TFCreerLog>(exportation); }},
        {"folder choice", [&] { return std::make_unique<dialogs::TFDir>(exportation); }},
        {"export copy", [&] { return std::make_unique<dialogs::TFCopyLog>(exportation); }},
        {"message", [&] { return std::make_unique<TMessOk>(t(19)); }},
        {"yes, no or cancel", [&] { return std::make_unique<TFYNC>(t(40)); }},
        {"OK or cancel", [&] { return std::make_unique<TFOC>(t(113)); }},
    };
    for (const auto& [nom, fabrique] : fenetres) {
      auto f = fabrique();
      examine(f.get(), QString::fromLatin1(nom));
    }

    // The content browser: its fixed English texts, whatever the editor's language.
    {
      using namespace ostrivane::browser;
      EtatNavigateur etat;
      etat.DossierNavigateur = winfs::fromHost(b.host + "/prog");
      browser::TForm2 chargement(etat);
      examine(&chargement, "browser loading window");
      browser::TForm1 navigateur(etat, chargement);
      examine(&navigateur, "browser");
      TForm4 reglages(etat, navigateur.FileListBox1);
      examine(&reglages, "slide show settings");
      TForm3 diaporama(etat, navigateur.FileListBox1);
      examine(&diaporama, "slide show");
      TFormgene accueil;
      examine(&accueil, "browser splash");
    }
    {
      // The desktop's file dialog as the programs open it, its details shown.
      QDir(b.host).mkpath("media");
      QFile grand(b.host + "/media/fond-de-la-premiere-page.bmp");
      QVERIFY(grand.open(QIODevice::WriteOnly));
      grand.write(QByteArray(50400, 'x'));
      grand.close();
      setUi(nullptr);
      bool vu = false;
      QElapsedTimer attente;
      attente.start();
      std::function<void()> regarde = [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* modele = d ? d->findChild<QFileSystemModel*>() : nullptr;
        auto* arbre = d ? d->findChild<QTreeView*>("treeView") : nullptr;
        if (!d || !modele || !arbre || modele->rowCount(arbre->rootIndex()) == 0) {
          QTimer::singleShot(20, regarde);
          return;
        }
        d->setViewMode(QFileDialog::Detail);
        QCoreApplication::processEvents();
        // The widest cell of each column (the delegate's own measure); the
        // folder's reading may still be under way, so looked at again a while.
        const QAbstractItemView* vue = arbre;
        QStringList colonnes;
        for (int c = 0; c < modele->columnCount(); ++c)
          if (!arbre->isColumnHidden(c) && vue->sizeHintForColumn(c) > arbre->columnWidth(c))
            colonnes << QStringLiteral("file dialog: column '%1' needs %2, has %3")
                            .arg(modele->headerData(c, Qt::Horizontal).toString())
                            .arg(vue->sizeHintForColumn(c))
                            .arg(arbre->columnWidth(c));
        if (!colonnes.isEmpty() && attente.elapsed() < 3000) {
          QTimer::singleShot(50, regarde);
          return;
        }
        releve.coupes << colonnes;
        releve.fenetre(d, QStringLiteral("file dialog"));
        vu = true;
        d->reject();
      };
      QTimer::singleShot(0, regarde);
      FileDialogRequest demande;
      demande.title = QStringLiteral("Choose a picture");
      demande.initialFolder = winfs::fromHost(b.host + "/media");
      demande.filter = QStringLiteral("Pictures|*.bmp;*.jpg");
      ui().fileDialog(demande);
      setUi(&b.ui);
      QVERIFY(vu);
    }
    QVERIFY2(releve.coupes.isEmpty(), qPrintable('\n' + releve.coupes.join('\n')));
  }
};

QTEST_MAIN(TestTextesEntiers)
#include "test_textes_entiers.moc"
