// The main window's toolbar, menus and dispatcher: the element dialogs by
// row and what a change brings, the preview, the positioning, the page
// commands, Open, the enabling of items and where the focus goes.
#include <QtTest>

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include "banc.h"
#include "dialogs/nouvellepage.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::editor;
using namespace ostrivane::testing;

namespace {

// Puts a recording opener into every slot; each returns `resultat`.
QStringList* enregistreOuvreurs(TSommaire& w, int resultat) {
  auto* log = new QStringList;
  OuvreurDialogues& o = w.Ouvreurs;
  const std::pair<OuvreurDialogues::Ouvreur*, const char*> lesSlots[] = {
      {&o.OuvreDialogueSon, "Son"},     {&o.OuvreDialogueVideo, "Video"}, {&o.OuvreDialogueImage, "Image"},
      {&o.OuvreDialoguePerso, "Perso"}, {&o.OuvreDialoguePano, "Pano"},   {&o.OuvreDialogueAnim, "Anim"},
      {&o.OuvreDialogueTexte, "Texte"}, {&o.OuvreDialogueZone, "Zone"},   {&o.OuvreDialogueMot, "Mot"},
      {&o.OuvreDialogueLgT, "LgT"}};
  for (const auto& [slot, nom] : lesSlots) {
    const QString n = QLatin1String(nom);
    *slot = [log, n, resultat] {
      *log << n;
      return resultat;
    };
  }
  return log;
}

// A fake player in the program folder: it notes its arguments and its close.
void fauxLecteur(const BancEditeur& b) {
  const QString path = b.host + "/prog/tovique";
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("#!/bin/sh\ntrap 'echo closed >> \"%1/lecteur.log\"; exit 0' TERM\n"
                         "echo \"$*\" >> \"%1/lecteur.log\"\nwhile :; do sleep 0.05; done\n")
              .arg(b.host)
              .toUtf8());
  f.close();
  f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QStringList journalLecteur(const BancEditeur& b) {
  QFile f(b.host + "/lecteur.log");
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

QStringList pagesTae(const BancEditeur& b) {
  QStringList out;
  for (const TEnregPage& p : readRecords<TEnregPage>(b.base("PAGES.TAE")))
    out << QStringLiteral("%1:%2").arg(p.NumeroPage()).arg(p.TitrePage());
  return out;
}

}  // namespace

class TestCommandes : public QObject {
  Q_OBJECT
 private slots:
  void theDialogOfEachRow_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("ouvreur");
    const std::pair<int, const char*> cas[] = {{1, "Son"},    {2, "Video"},  {3, "Image"}, {4, "Image"},  {23, "Image"},
                                               {24, "Perso"}, {25, "Pano"},  {26, "Anim"}, {27, "Anim"},  {29, "Anim"},
                                               {30, "Texte"}, {45, "Texte"}, {49, "Texte"}, {50, "Zone"}, {55, "Zone"},
                                               {59, "Zone"},  {60, "Mot"},   {61, "LgT"}};
    for (const auto& [ligne, ouvreur] : cas) QTest::addRow("row %d", ligne) << ligne << QString(ouvreur);
  }
  void theDialogOfEachRow() {
    QFETCH(int, ligne);
    QFETCH(QString, ouvreur);
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {el(ligne, 2, "\\x.jpg")}}});
    std::unique_ptr<QStringList> log(enregistreOuvreurs(w, ModalResult::Cancel));
    w.grille()->setCurrentCell(ligne - 1, 1);
    w.PageClick(w.boutonVoirElement());
    QCOMPARE(*log, QStringList{ouvreur});
    QCOMPARE(b.etat.LigneCourante, ligne);
    QCOMPARE(b.etat.ColonneCourante, 2);
    QVERIFY(b.etat.ModeModif);  // the cell is filled: the dialog edits it
    // The pop-up's "Open cell" goes the same way, on an empty cell.
    w.grille()->setCurrentCell(ligne - 1, 4);
    w.OuvrirFiche1Click();
    QCOMPARE(*log, QStringList({ouvreur, ouvreur}));
    QVERIFY(!b.etat.ModeModif);
  }

  void anEmptySlotSaysSo() {
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {}}});
    w.grille()->setCurrentCell(4, 0);
    w.PageClick(w.boutonVoirElement());
    QVERIFY(w.statusBar()->currentMessage().contains("not available yet"));
    QVERIFY(b.ui.messages().isEmpty());
  }

  void aChangedElement_data() {
    QTest::addColumn<int>("resultat");
    QTest::newRow("result 6") << 6;
    QTest::newRow("result 2") << 2;
  }
  void aChangedElement() {
    QFETCH(int, resultat);
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {el(5, 1, "\\a.jpg")}}});
    const QByteArray act = b.bytes(b.base("1.ACT")), jou = b.bytes(b.base("1.Jou")),
                     pages = b.bytes(b.base("PAGES.TAE"));
    // The dialog writes its element when it is OK'd, as the element dialogs do.
    w.Ouvreurs.OuvreDialogueImage = [&] {
      if (resultat != 6) return resultat;
      b.etat.FichierAct.append(el(6, 3, "\\nouveau.jpg"));
      b.etat.LibelleCellule = "nouveau.jpg";
      return resultat;
    };
    b.etat.Modifie = false;
    w.grille()->setCurrentCell(5, 2);
    w.PageClick(w.boutonVoirElement());
    if (resultat == 6) {
      QVERIFY(b.etat.Modifie);
      QVERIFY(w.actionAnnuler()->isEnabled());
      QCOMPARE(w.cellule(3, 6), QString("nouveau.jpg"));
      QCOMPARE(b.jouCells(1), QStringList({"1,5:\\a.jpg", "3,6:\\nouveau.jpg"}));
    } else {
      QVERIFY(!b.etat.Modifie);
      QVERIFY(!w.actionAnnuler()->isEnabled());
      QVERIFY(w.cellule(3, 6).isEmpty());
      QCOMPARE(b.bytes(b.base("1.ACT")), act);
      QCOMPARE(b.bytes(b.base("1.Jou")), jou);
      QCOMPARE(b.bytes(b.base("PAGES.TAE")), pages);
    }
  }

  void thePreview() {
    BancEditeur b;
    fauxLecteur(b);
    TSommaire& w = b.demarre({{7, {el(5, 1, "\\a.jpg")}}, {3, {}}});
    QCOMPARE(b.etat.PageCourante, 7);
    w.PageClick(w.boutonApercu());
    QTRY_COMPARE(journalLecteur(b), QStringList{"somm 7"});
    QVERIFY(b.etat.ApercuLance);
    // The next preview closes the running player first, then gives the folder.
    w.listePages()->setCurrentIndex(1);
    w.ComboPageChange();
    w.Excuter1Click();
    QTRY_COMPARE(journalLecteur(b), QStringList({"somm 7", "closed", "somm 3 T:\\prog"}));
    QVERIFY(b.ui.messages().isEmpty());
    // Without a page there is nothing to play, after a first preview too.
    b.ui.messageAnswers = {ModalResult::Yes, ModalResult::Yes};
    w.SupprimerPage1Click();
    w.SupprimerPage1Click();
    QCOMPARE(b.etat.PageCourante, 0);
    b.ui.clear();
    w.PageClick(w.boutonApercu());
    QCOMPARE(b.ui.messages(), QStringList{"t60"});
    QTest::qWait(200);
    QCOMPARE(journalLecteur(b).size(), 3);
    QVERIFY(w.apercu().enCours());
    w.apercu().FermetureLecteur();
    QTRY_COMPARE(journalLecteur(b).size(), 4);
  }

  void theElementBefore() {
    BancEditeur b;
    TSommaire& w = b.demarre({{1,
                               {el(30, 4, "texte"), el(8, 5, "\\huit.jpg"), el(9, 5, "t122"), el(12, 5, "\\douze.jpg"),
                                el(1, 5, "\\son.wav"), el(20, 6, "\\apres.jpg")}}});
    w.TrouveElementAvant(5, 10);
    QCOMPARE(b.jou(1)[b.etat.Passage.IndexPosi2 - 1].Nom(), QString("\\huit.jpg"));
    w.TrouveElementAvant(4, 61);
    QCOMPARE(b.jou(1)[b.etat.Passage.IndexPosi2 - 1].Nom(), QString("texte"));
    w.TrouveElementAvant(3, 61);
    QCOMPARE(b.etat.Passage.IndexPosi2, -1);
  }

  void positioning_data() {
    QTest::addColumn<int>("colonne");
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty cell") << 7 << 7 << "t456";
    QTest::newRow("disappear mark") << 2 << 9 << "t122t82";
    QTest::newRow("stop mark") << 2 << 10 << "t124t82";
    QTest::newRow("sound") << 2 << 1 << "t83";
    QTest::newRow("background") << 2 << 3 << "t66";
    QTest::newRow("nothing shown before") << 1 << 6 << "t68";
    QTest::newRow("a picture") << 2 << 8 << "";
  }
  void positioning() {
    QFETCH(int, colonne);
    QFETCH(int, ligne);
    QFETCH(QString, message);
    BancEditeur b;
    TSommaire& w = b.demarre({{1,
                               {el(1, 2, "\\son.wav"), el(3, 2, "\\fond.jpg"), el(8, 2, "\\a.jpg"), el(9, 2, "t122"),
                                el(10, 2, "t124")}}});
    w.setCellule(1, 6, "hors du fichier");  // shown, but not in the play order
    int scenes = 0;
    w.Ouvreurs.OuvreScene = [&] {
      ++scenes;
      b.etat.Passage.PosiModifie = true;
    };
    w.grille()->setCurrentCell(ligne - 1, colonne - 1);
    w.Positionnement2Click();
    QCOMPARE(b.ui.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(scenes, message.isEmpty() ? 1 : 0);
    QVERIFY(!b.etat.Passage.PosiModifie);
    if (message.isEmpty()) QCOMPARE(b.jou(1)[b.etat.Passage.IndexPosi2 - 1].Nom(), QString("\\a.jpg"));
  }

  void positioningWithoutAPage() {
    BancEditeur b;
    TSommaire& w = b.demarre();
    w.PageClick(w.boutonPositionner());
    QCOMPARE(b.ui.messages(), QStringList{"t456"});
    w.setCellule(1, 5, "x");
    b.etat.ColonneCourante = 1;
    b.etat.LigneCourante = 5;
    b.ui.clear();
    w.PageClick(w.boutonPositionner());
    QCOMPARE(b.ui.messages(), QStringList{"t60"});
  }

  void newEditAndDeletePage() {
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {el(5, 1, "\\a.jpg")}}, {2, {el(6, 1, "\\b.jpg")}}});
    b.etat.Modifie = false;
    // New page 5: it is shown.
    ostrivane::testing::onNextModal<ostrivane::dialogs::TForm2>([](ostrivane::dialogs::TForm2* f) {
      f->Edit1->setText("5");
      f->Edit2->setText("Cinq");
      f->BitBtn1->click();
    });
    w.NouvellePage1Click();
    QVERIFY(b.etat.Modifie);
    QCOMPARE(b.etat.PageCourante, 5);
    QCOMPARE(pagesTae(b), QStringList({"1:Page 1", "2:Page 2", "5:Cinq"}));
    QCOMPARE(w.listePages()->currentText(), QString("5  Cinq"));
    QVERIFY(b.exists(b.base("5.ACT")));
    QVERIFY(w.GrilleVide());
    // Its title edited.
    ostrivane::testing::onNextModal<ostrivane::dialogs::TForm2>([](ostrivane::dialogs::TForm2* f) {
      QCOMPARE(f->Edit2->text(), QString("Cinq"));
      f->Edit2->setText("Five");
      f->BitBtn1->click();
    });
    w.ModifierPage1Click();
    QCOMPARE(pagesTae(b), QStringList({"1:Page 1", "2:Page 2", "5:Five"}));
    QCOMPARE(w.listePages()->currentText(), QString("5  Five"));
    QVERIFY(!b.etat.ModifPage);

    // Deleting page 1 asks first; No and Cancel keep it.
    w.listePages()->setCurrentIndex(0);
    w.ComboPageChange();
    for (int answer : {ModalResult::No, ModalResult::Cancel}) {
      b.ui.messageAnswers = {answer};
      w.SupprimerPage1Click();
      QVERIFY(b.exists(b.base("1.ACT")));
    }
    w.setSelection(1, 5, 1, 5);
    w.Supprimer1Click(w.actionEffacer());
    QVERIFY(w.actionAnnuler()->isEnabled());
    b.ui.clear();
    b.ui.messageAnswers = {ModalResult::Yes};
    w.SupprimerPage1Click();
    QCOMPARE(b.ui.messages(), QStringList{"t94"});
    QVERIFY(!b.exists(b.base("1.ACT")));
    QVERIFY(!b.exists(b.base("1.Jou")));
    QCOMPARE(pagesTae(b), QStringList({"1: ", "2:Page 2", "5:Five"}));
    QCOMPARE(b.etat.PageCourante, 2);
    QCOMPARE(w.listePages()->count(), 2);
    QCOMPARE(w.cellule(1, 6), QString("b.jpg"));
    // The undo snapshot was page 1's: it is not offered on page 2.
    QVERIFY(!w.actionAnnuler()->isEnabled());
  }

  void deletingTheOnlyPage() {
    BancEditeur b;
    TSommaire& w = b.demarre({{4, {el(5, 1, "\\a.jpg")}}});
    w.setSelection(1, 5, 1, 5);
    w.Supprimer1Click(w.actionEffacer());
    b.ui.messageAnswers = {ModalResult::Yes};
    w.SupprimerPage1Click();
    QCOMPARE(b.etat.PageCourante, 0);
    QVERIFY(w.GrilleVide());
    QCOMPARE(w.listePages()->count(), 0);
    QVERIFY(!w.actionAnnuler()->isEnabled());
    QVERIFY(!b.exists(b.base("4.ACT")));
    w.Dfaire1Click();  // nothing to undo: no stray page
    QVERIFY(!b.exists(b.base("0.ACT")));
    QVERIFY(!b.exists(b.base("4.ACT")));
  }

  void pageCommandsWithoutAPage() {
    BancEditeur b;
    TSommaire& w = b.demarre();
    w.ModifierPage1Click();
    w.SupprimerPage1Click();
    w.ListedesMotsClefs2Click();
    w.FichiersduProjet1Click();
    w.PageClick(w.boutonStoryboard());
    QCOMPARE(b.ui.messages(), QStringList({"t80", "t80", "t60", "t60", "t60"}));
  }

  void open_data() {
    QTest::addColumn<int>("reponse");
    QTest::addColumn<bool>("titre");
    QTest::addColumn<QStringList>("dialogues");  // the file dialogs shown, in order
    QTest::addColumn<bool>("ouvert");
    QTest::newRow("cancel") << int(ModalResult::Cancel) << false << QStringList() << false;
    QTest::newRow("no") << int(ModalResult::No) << false << QStringList{"open"} << true;
    QTest::newRow("yes, untitled, save cancelled") << int(ModalResult::Yes) << false << QStringList{"save"} << false;
    QTest::newRow("yes, untitled, saved") << int(ModalResult::Yes) << false << QStringList({"save", "open"}) << true;
    QTest::newRow("yes, titled") << int(ModalResult::Yes) << true << QStringList{"open"} << true;
  }
  void open() {
    QFETCH(int, reponse);
    QFETCH(bool, titre);
    QFETCH(QStringList, dialogues);
    QFETCH(bool, ouvert);
    BancEditeur b;
    QDir(b.host).mkpath("autre");
    const QString autre = writeSavedProject("T:\\autre", "autre", {{3, {el(30, 1, "ailleurs")}}});
    TSommaire& w = b.demarre({{1, {el(5, 1, "\\a.jpg")}}});
    if (!titre) b.etat.CurrentProjectFile = b.etat.Traduction(91);
    w.setSelection(1, 5, 1, 5);
    w.Copier1Click(w.actionCopier());
    b.etat.Modifie = true;
    b.ui.messageAnswers = {reponse};
    const bool saves = QTest::currentDataTag() == QByteArray("yes, untitled, saved");
    if (saves) b.ui.fileAnswers.push_back(QString("T:\\shows\\copie.PSV"));
    if (dialogues.contains("save") && !saves) b.ui.fileAnswers.push_back(std::nullopt);
    b.ui.fileAnswers.push_back(autre);
    w.BOpenClick();
    QStringList shown;
    for (const FileDialogRequest& r : b.ui.fileRequests) shown << (r.mode == FileDialogRequest::Open ? "open" : "save");
    QCOMPARE(shown, dialogues);
    QCOMPARE(b.etat.CurrentProjectFile == autre, ouvert);
    QCOMPARE(w.cellule(1, 30) == "ailleurs", ouvert);
    // The cell clipboard stays with its project.
    QCOMPARE(w.actionColler()->isEnabled(), !ouvert);
    QCOMPARE(w.boutonColler()->isEnabled(), !ouvert);
    QCOMPARE(w.actionCollageSpecial()->isEnabled(), !ouvert);
  }

  void openFromACdIsRefused() {
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {}}});
    b.etat.Modifie = false;
    b.ui.fileAnswers.push_back(QString("D:\\demo.PSV"));
    w.BOpenClick();
    QCOMPARE(b.ui.messages(), QStringList{"t448"});
  }

  void enabling() {
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {el(5, 1, "\\a.jpg")}}});
    struct Etat {
      QString quand;
      bool annuler, coller, collerPage;
    };
    auto verifie = [&](const Etat& e) {
      QVERIFY2(w.actionAnnuler()->isEnabled() == e.annuler, qPrintable(e.quand));
      for (bool on : {w.actionColler()->isEnabled(), w.actionCollageSpecial()->isEnabled(), w.boutonColler()->isEnabled()})
        QVERIFY2(on == e.coller, qPrintable(e.quand));
      QVERIFY2(w.actionCollerPage()->isEnabled() == e.collerPage, qPrintable(e.quand));
    };
    // The grid is the mode at start; the storyboard is one click away.
    QVERIFY(w.boutonStoryboard()->isEnabled());
    QVERIFY(w.actionStoryboard()->isEnabled());
    QVERIFY(w.boutonGrille()->isHidden());
    QVERIFY(w.boutonVisuel()->isHidden());
    QVERIFY(w.actionGrille()->isChecked());
    for (QPushButton* p : {w.boutonNouveau(), w.boutonOuvrir(), w.boutonEnregistrer(), w.boutonCopier(), w.boutonCouper(), w.boutonEffacer(), w.boutonVoirElement(), w.boutonPositionner(),
                           w.boutonApercu(), w.boutonNouvellePage(), w.boutonAide(), w.boutonTutoriel(), w.boutonQuitter()})
      QVERIFY2(p->isEnabled() && !p->isHidden(), qPrintable(p->objectName()));
    verifie({"at start", false, false, false});
    w.setSelection(1, 5, 1, 5);
    w.Copier1Click(w.actionCopier());
    verifie({"after a copy", false, true, false});
    w.Coller1Click(w.actionColler());
    verifie({"after a paste", true, true, false});
    w.Dfaire1Click();
    verifie({"after undo", false, true, false});
    w.Supprimer1Click(w.actionEffacer());
    verifie({"after a clear", true, true, false});
    w.CopierPage1Click();
    verifie({"after copy page", true, true, true});
    w.ComboPageChange();
    verifie({"after opening a page", false, true, true});
  }

  void theShortcutsAndHints() {
    BancEditeur b;
    TSommaire& w = b.demarre();
    const std::pair<QAction*, QKeySequence> raccourcis[] = {
        {w.actionNouveau(), QKeySequence("Ctrl+N")},  {w.actionOuvrir(), QKeySequence("Ctrl+O")},
        {w.actionEnregistrer(), QKeySequence("Ctrl+E")},    {w.actionEnregistrerSous(), QKeySequence("Ctrl+S")},
        {w.actionQuitter(), QKeySequence("Alt+F4")},  {w.actionCopier(), QKeySequence("Ctrl+C")},
        {w.actionCouper(), QKeySequence("Ctrl+X")},   {w.actionColler(), QKeySequence("Ctrl+V")},
        {w.actionEffacer(), QKeySequence("Del")},   {w.actionInsererColonne(), QKeySequence("Ins")},
        {w.actionCopierPage(), QKeySequence("Ctrl+Z")}, {w.actionCollerPage(), QKeySequence("Ctrl+J")},
        {w.actionPositionnement(), QKeySequence("Ctrl+P")}, {w.actionAide(), QKeySequence("F1")}};
    for (const auto& [a, k] : raccourcis) QCOMPARE(a->shortcut(), k);
    const std::pair<QPushButton*, const char*> bulles[] = {
        {w.boutonNouveau(), "New project"}, {w.boutonOuvrir(), "Open a project"}, {w.boutonEnregistrer(), "Save"}, {w.boutonCopier(), "Copy"},
        {w.boutonCouper(), "Cut"}, {w.boutonColler(), "Paste"}, {w.boutonEffacer(), "Clear"}, {w.boutonVoirElement(), "View Element"},
        {w.boutonPositionner(), "Position Element"}, {w.boutonStoryboard(), "Storyboard"}, {w.boutonGrille(), "Grid"},
        {w.boutonApercu(), "Preview Page..."}, {w.boutonNouvellePage(), "New Page"}, {w.boutonAide(), "Help"}, {w.boutonTutoriel(), "Tutorial"},
        {w.boutonQuitter(), "Quit Ostrivane"}};
    for (const auto& [p, bulle] : bulles) {
      QCOMPARE(p->toolTip(), QString(bulle));
      QCOMPARE(p->size(), QSize(p == w.boutonCopier() ? 22 : 23, 23));
      QVERIFY2(!p->icon().isNull(), bulle);
    }
    QCOMPARE(w.listePages()->toolTip(), QString("Page"));
    QCOMPARE(w.boutonApercu()->x(), 263);
    QCOMPARE(w.listePages()->geometry(), QRect(336, 2, 193, 23));
    // A glyph shows in colour, and greyed when its button is disabled.
    const QImage on = w.boutonNouvellePage()->icon().pixmap(16, QIcon::Normal).toImage();
    const QImage off = w.boutonNouvellePage()->icon().pixmap(16, QIcon::Disabled).toImage();
    bool vert = false, gris = true;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const QColor a = on.pixelColor(x, y), c = off.pixelColor(x, y);
        vert |= a.alpha() > 200 && a.green() > 100 && a.red() < 60;
        if (c.alpha() > 0) gris &= c.red() == c.green() && c.green() == c.blue();
      }
    QVERIFY(vert);
    QVERIFY(gris);
    // On the toolbar as drawn: the preview button shows its green arrow.
    w.resize(800, 600);
    const QImage barre = w.barreOutils()->grab().toImage();
    int verts = 0;
    for (int y = 2; y < 25; ++y)
      for (int x = 263; x < 286; ++x) {
        const QColor c = barre.pixelColor(x, y);
        verts += c.green() > 150 && c.red() < 80 && c.blue() < 80;
      }
    QVERIFY2(verts > 10, qPrintable(QString::number(verts)));
  }

  void theOpenMediaItem_data() {
    QTest::addColumn<int>("ligne");
    QTest::addColumn<bool>("rempli");
    QTest::addColumn<bool>("actif");
    QTest::newRow("empty cell") << 5 << false << false;
    QTest::newRow("picture") << 5 << true << true;
    QTest::newRow("sound") << 1 << true << true;
    QTest::newRow("animation") << 29 << true << true;
    QTest::newRow("text") << 30 << true << false;
    QTest::newRow("zone") << 55 << true << false;
    QTest::newRow("keyword list") << 60 << true << false;
    QTest::newRow("long text") << 61 << true << true;
  }
  void theOpenMediaItem() {
    QFETCH(int, ligne);
    QFETCH(bool, rempli);
    QFETCH(bool, actif);
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {}}});
    if (rempli) w.setCellule(2, ligne, "x");
    b.etat.ColonneCourante = 2;
    b.etat.LigneCourante = ligne;
    w.PopupMenu1Popup();
    QCOMPARE(w.actionOuvrirMedia()->isEnabled(), actif);
  }

  void theMouseOnTheGrid() {
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {}}});
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTableWidget* g = w.grille();
    const QRect cell = g->visualRect(g->model()->index(6, 3));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell.center());
    QTRY_COMPARE(b.etat.LigneCourante, 7);
    QCOMPARE(b.etat.ColonneCourante, 4);
    // A right click elsewhere keeps the current cell.
    const QRect other = g->visualRect(g->model()->index(2, 1));
    QTest::mousePress(g->viewport(), Qt::RightButton, {}, other.center());
    QTest::qWait(50);
    QCOMPARE(g->currentRow(), 6);
    QCOMPARE(b.etat.LigneCourante, 7);
    // The label column and the header row clear the column and the row.
    w.StringGrid1MouseDown(40, 100);
    QCOMPARE(b.etat.ColonneCourante, 0);
    QCOMPARE(b.etat.LigneCourante, 7);
    w.StringGrid1MouseDown(200, 10);
    QCOMPARE(b.etat.LigneCourante, 0);
    QCOMPARE(b.etat.ColonneCourante, 4);
    QTest::mouseClick(g->verticalHeader()->viewport(), Qt::LeftButton, {}, QPoint(40, 50));
    QTRY_COMPARE(b.etat.ColonneCourante, 0);
    b.ui.messageAnswers = {ModalResult::No};
    w.hide();
  }

  void theFocusAfterAToolbarAction_data() {
    QTest::addColumn<QString>("bouton");
    for (const char* n : {"BCopier", "BCouper", "BColler", "BSuppr", "BAjout", "BPosition", "BNewPage", "BListe"})
      QTest::newRow(n) << QString(n);
  }
  void theFocusAfterAToolbarAction() {
    QFETCH(QString, bouton);
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {el(5, 1, "\\a.jpg")}}});
    std::unique_ptr<QStringList> log(enregistreOuvreurs(w, ModalResult::Cancel));
    w.Ouvreurs.OuvreScene = [] {};
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.grille()->setCurrentCell(4, 0);
    w.setSelection(1, 5, 1, 5);
    w.Copier1Click(w.actionCopier());
    w.listePages()->setFocus();
    QVERIFY(w.listePages()->hasFocus());
    if (bouton == "BNewPage") onNextModal<ostrivane::dialogs::TForm2>([](auto* f) { f->BitBtn2->click(); });
    QPushButton* p = w.findChild<QPushButton*>(bouton);
    QVERIFY(p);
    p->setEnabled(true);
    p->click();
    // The window's focus widget: after a modal dialog the window gets it back when it is active again.
    // The storyboard, once shown, keeps it.
    QWidget* attendu = bouton == "BListe" ? static_cast<QWidget*>(w.vueStoryboard()) : w.grille();
    QTRY_VERIFY2(w.focusWidget() == attendu, qPrintable(w.focusWidget() ? w.focusWidget()->objectName() : "none"));
    b.ui.messageAnswers = {ModalResult::No};
    w.hide();
  }

  void theFirstPreviewLeavesTheFocus() {
    BancEditeur b;
    fauxLecteur(b);
    TSommaire& w = b.demarre({{1, {}}});
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.listePages()->setFocus();
    w.boutonApercu()->click();
    QVERIFY(w.listePages()->hasFocus());
    QTRY_COMPARE(journalLecteur(b).size(), 1);
    w.boutonApercu()->click();
    QVERIFY(w.grille()->hasFocus());
    QTRY_COMPARE(journalLecteur(b).size(), 3);
    w.apercu().FermetureLecteur();
    b.ui.messageAnswers = {ModalResult::No};
    w.hide();
  }

  void theSmallOpeners_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("dialogue");
    QTest::newRow("keywords list") << "ListedesMotsClefs2" << "ostrivane::dialogs::TForm23";
    QTest::newRow("project files") << "FichiersduProjet1" << "ostrivane::dialogs::TForm28";
    QTest::newRow("project properties") << "Paramtreduprojet1" << "ostrivane::dialogs::TFParaProjet";
    QTest::newRow("export") << "Crerexecutable1" << "ostrivane::dialogs::TFCreerLog";
    QTest::newRow("about") << "Aproposde1" << "ostrivane::editor::TAboutBox";
    QTest::newRow("paste special") << "Collspec1" << "ostrivane::editor::TFormCollSpec";
    QTest::newRow("new page") << "NouvellePage1" << "ostrivane::dialogs::TForm2";
    QTest::newRow("edit page") << "ModifierPage1" << "ostrivane::dialogs::TForm2";
  }
  void theSmallOpeners() {
    QFETCH(QString, item);
    QFETCH(QString, dialogue);
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {el(5, 1, "\\a.jpg")}}});
    QString shown;
    onNextModal<QDialog>([&](QDialog* d) { shown = d->metaObject()->className(); });
    QAction* a = w.findChild<QAction*>(item);
    QVERIFY(a);
    a->setEnabled(true);
    a->trigger();
    QCOMPARE(shown, dialogue);
  }

  void theGridButtonGivesTheEditMenuBack() {
    BancEditeur b;
    TSommaire& w = b.demarre({{1, {}}});
    w.menuEdition()->setEnabled(false);
    w.boutonCopier()->setEnabled(false);
    w.PageClick(w.boutonGrille());
    QVERIFY(w.menuEdition()->isEnabled());
    QVERIFY(w.boutonCopier()->isEnabled());
    QVERIFY(!w.boutonColler()->isEnabled());  // nothing copied yet
    QVERIFY(w.boutonGrille()->isHidden());
    QVERIFY(!w.boutonStoryboard()->isHidden());
    QVERIFY(w.actionGrille()->isChecked());
  }
};

QTEST_MAIN(TestCommandes)
#include "test_commandes.moc"
