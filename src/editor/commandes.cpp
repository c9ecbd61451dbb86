// The main window's toolbar and menus, the dispatcher behind them, the
// element dialogs opened by row, the preview, the positioning and the page
// commands.
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

#include "dialogs/copiemedia.h"
#include "dialogs/lancementexport.h"
#include "dialogs/listefichiers.h"
#include "dialogs/motscles.h"
#include "dialogs/nouvellepage.h"
#include "dialogs/pagefiles.h"
#include "dialogs/pageschoix.h"
#include "editor/collageattributs.h"
#include "editor/glyphes.h"
#include "editor/sommaire.h"
#include "editor/storyboard.h"
#include "editor/taboutbox.h"
#include "media/export.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "model/services.h"
#include "platform/errorguard.h"
#include "platform/launcher.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::editor {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;

namespace {

struct Bouton {
  const char* nom;
  int gauche;
  int largeur;
  const char* bulle;
};

const Bouton kBoutons[] = {
    {"BNew", 2, 23, "New project"},         {"BOpen", 25, 23, "Open a project"},
    {"BSave", 48, 23, "Save"},              {"BCopier", 80, 22, "Copy"},
    {"BCouper", 103, 23, "Cut"},            {"BColler", 127, 23, "Paste"},
    {"BSuppr", 152, 23, "Clear"},           {"BAjout", 192, 23, "View Element"},
    {"BPosition", 216, 23, "Position Element"}, {"BListe", 240, 23, "Storyboard"},
    {"BGrille", 239, 23, "Grid"},           {"BJouer", 263, 23, "Preview Page..."},
    {"BNewPage", 530, 23, "New Page"},      {"Baide", 556, 23, "Help"},
    {"Btutor", 579, 23, "Tutorial"},        {"BitBtn3", 606, 23, "Quit Ostrivane"},
};

}  // namespace

void TSommaire::creeBarreOutils() {
  QPushButton** cibles[] = {&BNew,    &BOpen,  &BSave,  &BCopier,  &BCouper, &BColler, &BSuppr, &BAjout,
                            &BPosition, &BListe, &BGrille, &BJouer, &BNewPage, &Baide, &Btutor, &BitBtn3};
  for (int i = 0; i < int(std::size(kBoutons)); ++i) {
    const Bouton& b = kBoutons[i];
    auto* bouton = new QPushButton(Panel1);
    bouton->setObjectName(QLatin1String(b.nom));
    bouton->setToolTip(QLatin1String(b.bulle));
    bouton->setIcon(glypheBouton(QLatin1String(b.nom)));
    bouton->setIconSize(QSize(16, 16));
    bouton->setGeometry(b.gauche, 2, b.largeur, 23);
    bouton->setFocusPolicy(Qt::NoFocus);
    *cibles[i] = bouton;
  }
  BVisuel = new QPushButton(Panel1);
  BVisuel->setObjectName(QStringLiteral("BVisuel"));
  BVisuel->hide();
  BGrille->hide();
  BColler->setEnabled(false);

  auto relie = [this](QPushButton* b, std::function<void()> f) {
    connect(b, &QPushButton::clicked, this, [f] { guarded(f); });
  };
  for (QPushButton* b : {BNew, BOpen, BCopier, BSuppr, BAjout, BPosition, BListe, BGrille, BJouer, BNewPage})
    relie(b, [this, b] { PageClick(b); });
  relie(BSave, [this] { document_->EnregClick(); });
  relie(BCouper, [this] { BCouperClick(); });
  relie(BColler, [this] { BCollerClick(); });
  relie(Baide, [this] { BaideClick(); });
  relie(Btutor, [this] { Tutorial1Click(); });
  relie(BitBtn3, [this] { BSortirClick(); });
}

void TSommaire::creeMenus() {
  auto item = [this](QMenu* menu, const char* nom, const QString& texte, std::function<void()> f,
                     QKeySequence raccourci = {}) {
    QAction* a = menu->addAction(texte);
    a->setObjectName(QLatin1String(nom));
    if (!raccourci.isEmpty()) a->setShortcut(raccourci);
    connect(a, &QAction::triggered, this, [f] { guarded(f); });
    return a;
  };
  // Commands that take their menu item as the sender.
  auto parItem = [this, item](QMenu* menu, const char* nom, const QString& texte,
                              void (TSommaire::*handler)(QObject*), QKeySequence raccourci = {}) {
    QAction* a = item(menu, nom, texte, {}, raccourci);
    disconnect(a, &QAction::triggered, this, nullptr);
    connect(a, &QAction::triggered, this, [this, a, handler] { guarded([&] { (this->*handler)(a); }); });
    return a;
  };

  Fichier1 = menuBar()->addMenu(QStringLiteral("File"));
  Nouveau1 = item(Fichier1, "Nouveau1", QStringLiteral("&New Project"), [this] { document_->Nouveau1Click(); },
                  QKeySequence(Qt::CTRL | Qt::Key_N));
  Ouvrir1 = item(Fichier1, "Ouvrir1", QStringLiteral("&Open Project..."), [this] { BOpenClick(); },
                 QKeySequence(Qt::CTRL | Qt::Key_O));
  Param1 = item(Fichier1, "Param1", QStringLiteral("&General properties..."), [this] { Param1Click(); });
  Paramtreduprojet1 = item(Fichier1, "Paramtreduprojet1", QStringLiteral("P&roject properties..."),
                           [this] { Paramtreduprojet1Click(); });
  Enreg1 = item(Fichier1, "Enreg1", QStringLiteral("&Save"), [this] { document_->EnregClick(); },
                QKeySequence(Qt::CTRL | Qt::Key_E));
  Enregistrersous1 = item(Fichier1, "Enregistrersous1", QStringLiteral("S&ave as..."),
                          [this] { document_->Enregistrersous1Click(); }, QKeySequence(Qt::CTRL | Qt::Key_S));
  Imprimer1 = item(Fichier1, "Imprimer1", QStringLiteral("&Print..."), [this] { Imprimer1Click(); });
  Crerexecutable1 = item(Fichier1, "Crerexecutable1", QStringLiteral("E&xport Presentation..."),
                         [this] { Crerexecutable1Click(); });
  Fichier1->addSeparator();
  for (int k = 1; k <= 5; ++k) {
    const QString nom = QStringLiteral("proj%1").arg(k);
    proj[k - 1] = item(Fichier1, "", QStringLiteral("%1-").arg(k), [this, nom] { document_->proj1Click(nom); });
    proj[k - 1]->setObjectName(nom);
  }
  Fichier1->addSeparator();
  Quitter1 = item(Fichier1, "Quitter1", QStringLiteral("&Quit"), [this] { BSortirClick(); },
                  QKeySequence(Qt::ALT | Qt::Key_F4));

  Edition1 = menuBar()->addMenu(QStringLiteral("Edit"));
  Dfaire1 = item(Edition1, "Dfaire1", QStringLiteral("Und&o"), [this] { Dfaire1Click(); });
  Edition1->addSeparator();
  Copier1 = parItem(Edition1, "Copier1", QStringLiteral("&Copy"), &TSommaire::Copier1Click,
                    QKeySequence(Qt::CTRL | Qt::Key_C));
  Couper1 = parItem(Edition1, "Couper1", QStringLiteral("C&ut"), &TSommaire::Copier1Click,
                    QKeySequence(Qt::CTRL | Qt::Key_X));
  Coller1 = parItem(Edition1, "Coller1", QStringLiteral("&Paste"), &TSommaire::Coller1Click,
                    QKeySequence(Qt::CTRL | Qt::Key_V));
  Collspec1 = item(Edition1, "Collspec1", QStringLiteral("Paste specia&l..."), [this] { Collspec1Click(); });
  Edition1->addSeparator();
  Supprimer1 = parItem(Edition1, "Supprimer1", QStringLiteral("Cl&ear"), &TSommaire::Supprimer1Click,
                       QKeySequence(Qt::Key_Delete));
  SupprLig = parItem(Edition1, "SupprLig", QStringLiteral("Clear &Row"), &TSommaire::Supprimer1Click);
  SupprCol = parItem(Edition1, "SupprCol", QStringLiteral("Clear Colu&mn"), &TSommaire::Supprimer1Click);
  Edition1->addSeparator();
  InsCol = parItem(Edition1, "InsCol", QStringLiteral("In&sert Column"), &TSommaire::Copier1Click,
                   QKeySequence(Qt::Key_Insert));
  SupprCol2 = parItem(Edition1, "SupprCol2", QStringLiteral("&Delete Column"), &TSommaire::Copier1Click);
  Edition1->addSeparator();
  Toutselec1 = parItem(Edition1, "Toutselec1", QStringLiteral("Select &All"), &TSommaire::Toutselec1Click);
  SelecL = parItem(Edition1, "SelecL", QStringLiteral("Select Ro&w"), &TSommaire::Toutselec1Click);
  SelecC = parItem(Edition1, "SelecC", QStringLiteral("Selec&t Column"), &TSommaire::Toutselec1Click);
  for (QAction* a : {Dfaire1, Coller1, Collspec1}) a->setEnabled(false);

  Projet1 = menuBar()->addMenu(QStringLiteral("Project"));
  FichiersduProjet1 = item(Projet1, "FichiersduProjet1", QStringLiteral("&View Project Files"),
                           [this] { FichiersduProjet1Click(); });
  ListedesMotsClefs2 = item(Projet1, "ListedesMotsClefs2", QStringLiteral("View &Keywords List"),
                            [this] { ListedesMotsClefs2Click(); });

  Pages1 = menuBar()->addMenu(QStringLiteral("Pages"));
  NouvellePage1 = item(Pages1, "NouvellePage1", QStringLiteral("&New Page"), [this] { NouvellePage1Click(); });
  ModifierPage1 = item(Pages1, "ModifierPage1", QStringLiteral("Edit &Page Number/Title"),
                       [this] { ModifierPage1Click(); });
  Pages1->addSeparator();
  CopierPage1 = item(Pages1, "CopierPage1", QStringLiteral("&Copy Page"), [this] { CopierPage1Click(); },
                     QKeySequence(Qt::CTRL | Qt::Key_Z));
  CollerPage1 = item(Pages1, "CollerPage1", QStringLiteral("Pa&ste Page"), [this] { CollerPage1Click(); },
                     QKeySequence(Qt::CTRL | Qt::Key_J));
  CollerPage1->setEnabled(false);
  Pages1->addSeparator();
  SupprimerPage1 = item(Pages1, "SupprimerPage1", QStringLiteral("&Delete Page"), [this] { SupprimerPage1Click(); });
  Pages1->addSeparator();
  Positionnement2 = item(Pages1, "Positionnement2", QStringLiteral("P&osition Element"),
                         [this] { Positionnement2Click(); }, QKeySequence(Qt::CTRL | Qt::Key_P));

  Creer1 = menuBar()->addMenu(QStringLiteral("Create"));
  Scanner1 = item(Creer1, "Scanner1", QStringLiteral("&Scan"), [this] { Scanner1Click(); });
  Dessiner1 = item(Creer1, "Dessiner1", QStringLiteral("&Draw"), [this] { Dessiner1Click(); });
  Vido1 = item(Creer1, "Vido1", QStringLiteral("&View Video"), [this] { Vido1Click(); });
  Son1 = item(Creer1, "Son1", QStringLiteral("&Edit Video"), [this] { Son1Click(); });
  EnregistrerSon1 = item(Creer1, "EnregistrerSon1", QStringLiteral("&Record Sound"), [this] { EnregistrerSon1Click(); });
  Editeurdetexte1 = item(Creer1, "Editeurdetexte1", QStringLiteral("Edit &Text"), [this] { Editeurdetexte1Click(); });

  Mode1 = menuBar()->addMenu(QStringLiteral("Mode"));
  auto* modes = new QActionGroup(this);
  Grille1 = item(Mode1, "Grille1", QStringLiteral("&Grid"), [this] { Grille1Click(); });
  Storyboard1 = item(Mode1, "Storyboard1", QStringLiteral("&Storyboard"), [this] { Storyboard1Click(); });
  Excuter1 = item(Mode1, "Excuter1", QStringLiteral("&Preview..."), [this] { Excuter1Click(); });
  // Preview is an item of the mode menu, not a mode: it leaves the tick where it is.
  for (QAction* a : {Grille1, Storyboard1}) {
    a->setCheckable(true);
    modes->addAction(a);
  }
  Grille1->setChecked(true);

  Aide1 = menuBar()->addMenu(QStringLiteral("Help"));
  Aide2 = item(Aide1, "Aide2", QStringLiteral("&Help"), [this] { Aide2Click(); }, QKeySequence(Qt::Key_F1));
  Tutorial1 = item(Aide1, "Tutorial1", QStringLiteral("&Tutorial"), [this] { Tutorial1Click(); });
  Aide1->addSeparator();
  Aproposde1 = item(Aide1, "Aproposde1", QStringLiteral("&About Ostrivane..."), [this] { Aproposde1Click(); });
  NotresiteWeb1 = item(Aide1, "NotresiteWeb1", QStringLiteral("Our Web Site : try our softwares on the web"),
                       [this] { NotresiteWeb1Click(etat_); });

  PopupMenu1 = new QMenu(this);
  OuvrirFiche1 = item(PopupMenu1, "OuvrirFiche1", QStringLiteral("Open cell"), [this] { OuvrirFiche1Click(); });
  OuvrirMedia1 = item(PopupMenu1, "OuvrirMedia1", QStringLiteral("Open Media"), [this] { OuvrirMedia1Click(); });
  StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    guarded([this] { PopupMenu1Popup(); });
    PopupMenu1->popup(StringGrid1->viewport()->mapToGlobal(at));
  });
}

void TSommaire::indisponible(const QString& quoi) {
  StatusBar1->showMessage(quoi + QStringLiteral(" is not available yet."), 5000);
}

// ---- The dispatcher ----

void TSommaire::PageClick(QObject* sender) {
  EtatEditeur& e = etat_;
  const QString nom = sender ? sender->objectName() : QString();
  if (nom == QLatin1String("BAjout")) {
    e.LigneCourante = StringGrid1->currentRow() + 1;
    e.ColonneCourante = StringGrid1->currentColumn() + 1;
    if (storyboardShown())
      ListView1DblClick();
    else
      Grille1DblClick();
  }
  if (nom == QLatin1String("BVisuel")) {
    if (ouvreElement()) return;  // the storyboard took the focus
  }
  if (nom == QLatin1String("BCopier")) Copier1Click(Copier1);
  if (nom == QLatin1String("BJouer")) {
    // The first preview leaves the focus where it is.
    const bool premier = e.PageCourante != 0 && !e.ApercuLance;
    LancementApercu();
    if (premier) return;
  }
  if (nom == QLatin1String("BPosition")) {
    if (cellule(e.ColonneCourante, e.LigneCourante).isEmpty())
      MessageOk(e.Traduction(456));
    else if (e.PageCourante == 0)
      MessageOk(e.Traduction(60));
    else
      PositionnementGrille();
  }
  if (nom == QLatin1String("BNewPage")) {
    if (AfficheNouvellePage() == ModalResult::Yes) {
      e.Modifie = true;
      if (!e.ModifPage) {
        EffaceGrille();
        RemplitComboPages(e.PageCourante);
        ComboPageChange();
      } else {
        e.ModifPage = false;
      }
    }
  }
  if (nom == QLatin1String("BSuppr")) Supprimer1Click(Supprimer1);
  if (nom == QLatin1String("BOpen")) document_->PageClickBOpen();
  if (nom == QLatin1String("BNew")) document_->Nouveau1Click();
  if (nom == QLatin1String("BListe")) {
    if (e.PageCourante == 0) {
      MessageOk(e.Traduction(60));
    } else {
      BListe->hide();
      BGrille->show();
      Storyboard1->setChecked(true);
      StringGrid1->setFocus();
      ConstruitStoryboard();
    }
  }
  // Back to the grid: the storyboard's own list, pictures and build are let go.
  if (nom == QLatin1String("BGrille")) Storyboard::of(*this).MontreGrille();
  focusBack();
}

// The element dialog of the selected row, and what a change brings.
bool TSommaire::ouvreElement() {
  EtatEditeur& e = etat_;
  OuvreurDialogues::Ouvreur& ouvreur = Ouvreurs.pourLigne(e.LigneCourante);
  if (!ouvreur) {
    indisponible(QStringLiteral("The dialog of row %1 (%2)").arg(e.LigneCourante).arg(e.Traduction(299 + e.LigneCourante)));
    return false;
  }
  if (ouvreur() != ModalResult::Yes) return false;
  e.Modifie = true;
  setUndoEnabled(true);
  setCellule(e.ColonneCourante, e.LigneCourante, e.LibelleCellule);
  {
    BusyCursor sablier;
    EcritJou(e.PageCourante);
  }
  if (storyboardShown()) {
    StringGrid1->setFocus();
    ConstruitStoryboard();
    ListView1->setFocus();
    return true;
  }
  return false;
}

// ---- Preview ----

void TSommaire::LancementApercu() {
  EtatEditeur& e = etat_;
  // A preview needs a page, the later ones too.
  if (e.PageCourante == 0) {
    MessageOk(e.Traduction(60));
    return;
  }
  // The player may go to any page of the working folder.
  assurePages(e);
  const bool suivant = e.ApercuLance;
  e.ApercuLance = true;
  if (!apercu_.LancementApercu(e.DossierProg, e.PageCourante, suivant))
    StatusBar1->showMessage(QStringLiteral("The player could not be started."), 5000);
}

void TSommaire::Excuter1Click() {
  if (etat_.PageCourante != 0) PageClick(BJouer);
}

// ---- Positioning ----

void TSommaire::TrouveElementAvant(int colonne, int ligne) {
  EtatEditeur& e = etat_;
  if (!OuvreJou(e, this)) return;
  e.Passage.IndexPosi2 = -1;
  const std::vector<TEnregElement> records = e.FichierJou.readAll();
  int meilleur = -1;
  for (int i = 0; i < int(records.size()); ++i) {
    const TEnregElement& r = records[i];
    if (r.Nom().isEmpty() || r.Ligne() == geSon) continue;
    if (nomMarqueFin(r.Nom(), e.Langue)) continue;
    if (!(r.Colonne() < colonne || (r.Colonne() == colonne && r.Ligne() <= ligne))) continue;
    if (meilleur < 0 || r.Colonne() > records[meilleur].Colonne() ||
        (r.Colonne() == records[meilleur].Colonne() && r.Ligne() > records[meilleur].Ligne()))
      meilleur = i;
  }
  if (meilleur >= 0) e.Passage.IndexPosi2 = meilleur + 1;
  e.FichierJou.close();
}

void TSommaire::PositionnementGrille() {
  EtatEditeur& e = etat_;
  const QString texte = cellule(e.ColonneCourante, e.LigneCourante);
  if (nomMarqueFin(texte, e.Langue)) {
    MessageOk(texte + e.Traduction(82));
    return;
  }
  if (e.LigneCourante == geSon) {
    MessageOk(e.Traduction(83));
    return;
  }
  if (e.LigneCourante == geFond) {
    MessageOk(e.Traduction(66));
    return;
  }
  TrouveElementAvant(e.ColonneCourante, e.LigneCourante);
  if (e.Passage.IndexPosi2 == -1) {
    MessageOk(e.Traduction(68));
    return;
  }
  if (Ouvreurs.OuvreScene)
    Ouvreurs.OuvreScene();
  else
    indisponible(QStringLiteral("The positioning stage"));
  e.Passage.PosiModifie = false;
}

void TSommaire::Positionnement2Click() {
  StringGrid1->setFocus();
  PageClick(BPosition);
}

// ---- Pages ----

int TSommaire::AfficheNouvellePage() {
  TForm2 form(etat_, *this, this);
  return form.exec();
}

int TSommaire::AfficheListeMotsCles() {
  TForm23 form(etat_, *this, this);
  return form.exec();
}

int TSommaire::AffichePage() {
  TFormpage form(etat_, this);
  return form.exec();
}

void TSommaire::NouvellePage1Click() { PageClick(BNewPage); }

void TSommaire::ModifierPage1Click() {
  if (etat_.PageCourante == 0) {
    MessageOk(etat_.Traduction(80));
    return;
  }
  etat_.ModifPage = true;
  PageClick(BNewPage);
}

void TSommaire::SupprimerPage1Click() {
  EtatEditeur& e = etat_;
  if (e.PageCourante == 0) {
    MessageOk(e.Traduction(80));
    return;
  }
  if (MessageOuiNonAnnuler(e.Traduction(94)) != ModalResult::Yes) return;
  e.Modifie = true;
  e.FichierAct.close();
  // The undo snapshot belongs to the page that goes.
  setUndoEnabled(false);
  for (const char* extension : {".act", ".jou"}) {
    const QString f = fichierPage(extension);
    if (winfs::fileExists(f)) winfs::removeFile(f);
  }
  bool trouvee = false;
  const std::vector<TEnregPage> pages = e.TablePages.readAll();
  for (int i = 0; i < int(pages.size()); ++i) {
    if (!pages[i].estVivant() || pages[i].NumeroPage() != e.PageCourante) continue;
    TEnregPage p;
    p.setNumeroPage(e.PageCourante);
    p.setTitrePage(QStringLiteral(" "));
    e.TablePages.write(i + 1, p);
    trouvee = true;
    break;
  }
  if (!trouvee) MessageOk(e.Traduction(81));
  EffaceGrille();
  RemplitComboPages(-100);
  if (e.PageCourante != 0 && OuvreAct(e, nullptr)) ComboPageChange();
}

// ---- Open ----

void TSommaire::BOpenClick() { PageClick(BOpen); }

// ---- The grid's mouse and pop-up ----

void TSommaire::StringGrid1MouseDown(int x, int y) {
  EtatEditeur& e = etat_;
  e.LigneCourante = StringGrid1->currentRow() + 1;
  e.ColonneCourante = StringGrid1->currentColumn() + 1;
  if (x < 90) e.ColonneCourante = 0;
  if (y < 20) e.LigneCourante = 0;
  StringGrid1->setFocus();
}

void TSommaire::PopupMenu1Popup() {
  const EtatEditeur& e = etat_;
  const bool rempli = !cellule(e.ColonneCourante, e.LigneCourante).isEmpty();
  OuvrirMedia1->setEnabled(rempli && aCapacite(e.LigneCourante, capFichierMedia));
}

void TSommaire::OuvrirFiche1Click() {
  StringGrid1->setFocus();
  PageClick(BAjout);
}

// ---- The small openers ----

void TSommaire::ListedesMotsClefs2Click() {
  if (etat_.PageCourante == 0)
    MessageOk(etat_.Traduction(60));
  else
    AfficheListeMotsCles();
  focusBack();
}

void TSommaire::FichiersduProjet1Click() {
  EtatEditeur& e = etat_;
  if (e.PageCourante == 0) {
    MessageOk(e.Traduction(60));
  } else if (document_->untitled()) {
    MessageOk(e.Traduction(61));
  } else {
    TForm28 form(e, this);
    form.PageAide = [this](const QString& fr, const QString& en) { PageAide(fr, en); };
    form.ouvreCopieFichiers = [this, &form] {
      fichiers::TForm1 copie(etat_, &form);
      copie.PageAide = form.PageAide;
      copie.ChargeGrilleAct = [this] {
        EffaceGrille();
        ChargeGrilleAct();
      };
      copie.exec();
    };
    form.exec();
  }
  focusBack();
}

void TSommaire::Paramtreduprojet1Click() { showProjectProperties(); }

void TSommaire::Crerexecutable1Click() {
  media::Exportation exportation(etat_);
  exportation.EnregistrerProjet = [this] { return document_->EnregistrerProjet(); };
  exportation.EnregistrerSousChoisi = [this] {
    return document_->chooseSaveTarget() == DocumentProjet::SaveChoice::Saved;
  };
  exportation.PageAide = [this](const QString& fr, const QString& en) { PageAide(fr, en); };
  exportation.showModal = [](QDialog& d) { return d.exec(); };
  dialogs::Crerexecutable1Click(exportation);
}

void TSommaire::Aproposde1Click() {
  TAboutBox about(etat_, this);
  about.exec();
}

void TSommaire::Collspec1Click() {
  TFormCollSpec form(pressePapier_, [this] { Coller1Click(Collspec1); }, this);
  form.exec();
}

// The tick follows the view that shows, also when the switch was refused.
void TSommaire::Grille1Click() {
  PageClick(BGrille);
  (BGrille->isHidden() ? Grille1 : Storyboard1)->setChecked(true);
}
void TSommaire::Storyboard1Click() {
  PageClick(BListe);
  (BGrille->isHidden() ? Grille1 : Storyboard1)->setChecked(true);
}

}  // namespace ostrivane::editor
