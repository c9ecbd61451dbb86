#pragma once
// The editor's main window: the page grid (rows are element kinds, columns
// the steps of the play order), the page list, the start-up that prepares the
// editor's state and working folder, and the close-down that saves the
// settings and empties the working folder.
#include <QMainWindow>
#include <QRect>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>

#include "dialogs/transitions.h"
#include "editor/lecteurapercu.h"
#include "editor/ouvreurdialogues.h"
#include "editor/pressepapier.h"
#include "model/document.h"
#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
class QMouseEvent;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTableWidget;

namespace ostrivane::platform {
class SingleInstance;
}  // namespace ostrivane::platform

namespace ostrivane::editor {

// Paints the element cells: odd rows pale cyan, even rows white, the text in
// the colour of its kind (solid colour, gradient, stop the sound, disappear).
class DessinCellules : public QStyledItemDelegate {
 public:
  DessinCellules(const model::EtatEditeur& etat, QObject* parent) : QStyledItemDelegate(parent), etat_(etat) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // The colour (0x00BBGGRR) of a cell's text.
  static quint32 couleurTexte(const model::EtatEditeur& etat, const QString& texte);

 private:
  const model::EtatEditeur& etat_;
};

class TSommaire : public QMainWindow, public model::FenetrePrincipale {
  Q_OBJECT
 public:
  // What the start-up needs from outside: the command line (without the
  // program name) and the width of the screen's client area.
  struct Demarrage {
    QStringList arguments;
    int largeurEcran = 0;  // 0: the primary screen's available width
    bool montreIntroEtAccueil = true;  // tests drive those windows themselves
    // The single-instance test; none in tests that make several windows.
    platform::SingleInstance* instance = nullptr;
  };

  TSommaire(model::EtatEditeur& etat, const Demarrage& demarrage, QWidget* owner = nullptr);
  ~TSommaire() override;

  // False when the start-up stopped (a second copy, or a start-up file
  // missing, already reported): the program ends without showing the window.
  bool creationReussie() const { return creationReussie_; }

  model::EtatEditeur& etat() { return etat_; }
  model::DocumentProjet& document() { return *document_; }
  const dialogs::ImagesTransitions& ImagesTransitions() const { return transitions_; }
  LecteurApercu& apercu() { return apercu_; }

  // Start-up and close-down.
  void InitSommaire();
  void FormActivate();
  bool FormCloseQuery();
  // The close sequence after the quit question; false when the editor stays open.
  bool FormClose();

  // The grid.
  QString cellule(int colonne, int ligne) const override;
  void setCellule(int colonne, int ligne, const QString& texte) override;
  void ChargeGrilleAct() override;
  bool GrilleVide() const;
  int NumeroPageCombo(int index) const;
  void ComboPageChange();
  void StringGrid1Click();
  void Grille1DblClick();
  void BSortirClick();

  // model::FenetrePrincipale
  void setCaption(const QString& caption) override;
  QString caption() const override;
  void RemplitComboPages(int page) override;
  void clearPageList() override;
  void EffaceGrille() override;
  void OuvrirPage(int page) override;
  void EcritJou(int page) override;
  void setUndoEnabled(bool enabled) override;
  void setPasteEnabled(bool enabled) override;
  void setRecentCaption(int k, const QString& caption) override;
  bool storyboardShown() const override;
  void showGrid() override;
  void focusBack() override;
  void showProjectProperties() override;
  void runNewPageButton() override;
  void PageAide(const QString& pageFrancaise, const QString& pageAnglaise) override;

  // The toolbar and menu commands.
  void PageClick(QObject* sender);
  void BCouperClick();
  void BCollerClick();
  void BOpenClick();
  void Excuter1Click();
  void NouvellePage1Click();
  void ModifierPage1Click();
  void SupprimerPage1Click();
  void ListedesMotsClefs2Click();
  void FichiersduProjet1Click();
  void Paramtreduprojet1Click();
  void Crerexecutable1Click();
  void Aproposde1Click();
  void Positionnement2Click();
  void OuvrirFiche1Click();
  void Collspec1Click();
  void Grille1Click();
  void Storyboard1Click();
  void StringGrid1MouseDown(int x, int y);
  void PopupMenu1Popup();
  // The modal dialogs the main window and the element dialogs open.
  int AfficheNouvellePage();
  int AfficheListeMotsCles();
  int AffichePage();
  void PositionnementGrille();
  void TrouveElementAvant(int colonne, int ligne);
  void LancementApercu();

  // The cell and page clipboard and undo.
  void Copier1Click(QObject* sender);
  void Coller1Click(QObject* sender);
  void Supprimer1Click(QObject* sender);
  void Dfaire1Click();
  void Toutselec1Click(QObject* sender);
  void CopierPage1Click();
  void CollerPage1Click();
  int TrouveEnregistrementAct(int colonne, int ligne);
  PressePapierCellules& pressePapier() { return pressePapier_; }
  // The grid selection as cells (1-based): left, top, right, bottom.
  QRect selection() const;
  void setSelection(int gauche, int haut, int droite, int bas);

  // Built with the storyboard, printing, the external programs and help.
  void ConstruitStoryboard();
  void ListView1DblClick();
  void Imprimer1Click();
  void Param1Click();
  void Scanner1Click();
  void Dessiner1Click();
  void Vido1Click();
  void Son1Click();
  void EnregistrerSon1Click();
  void Editeurdetexte1Click();
  void OuvrirMedia1Click();
  void BaideClick();
  void Aide2Click();
  void Tutorial1Click();

  // The element dialogs and the positioning stage.
  OuvreurDialogues Ouvreurs;

  // The controls other parts of the editor and the tests reach.
  QTableWidget* grille() const { return StringGrid1; }
  QListWidget* vueStoryboard() const { return ListView1; }
  QComboBox* listePages() const { return ComboPage; }
  QFrame* barreOutils() const { return Panel1; }
  QMenu* menuEdition() const { return Edition1; }
  // The toolbar.
  QPushButton* boutonNouveau() const { return BNew; }
  QPushButton* boutonOuvrir() const { return BOpen; }
  QPushButton* boutonEnregistrer() const { return BSave; }
  QPushButton* boutonCopier() const { return BCopier; }
  QPushButton* boutonCouper() const { return BCouper; }
  QPushButton* boutonColler() const { return BColler; }
  QPushButton* boutonEffacer() const { return BSuppr; }
  QPushButton* boutonVoirElement() const { return BAjout; }
  QPushButton* boutonPositionner() const { return BPosition; }
  QPushButton* boutonStoryboard() const { return BListe; }
  QPushButton* boutonGrille() const { return BGrille; }
  QPushButton* boutonApercu() const { return BJouer; }
  QPushButton* boutonNouvellePage() const { return BNewPage; }
  QPushButton* boutonAide() const { return Baide; }
  QPushButton* boutonTutoriel() const { return Btutor; }
  QPushButton* boutonQuitter() const { return BitBtn3; }
  QPushButton* boutonVisuel() const { return BVisuel; }
  // The menu items.
  QAction* actionNouveau() const { return Nouveau1; }
  QAction* actionOuvrir() const { return Ouvrir1; }
  QAction* actionEnregistrer() const { return Enreg1; }
  QAction* actionEnregistrerSous() const { return Enregistrersous1; }
  QAction* actionRecent(int k) const { return proj[k]; }  // k 0..4
  QAction* actionQuitter() const { return Quitter1; }
  QAction* actionAnnuler() const { return Dfaire1; }
  QAction* actionCopier() const { return Copier1; }
  QAction* actionCouper() const { return Couper1; }
  QAction* actionColler() const { return Coller1; }
  QAction* actionCollageSpecial() const { return Collspec1; }
  QAction* actionEffacer() const { return Supprimer1; }
  QAction* actionInsererColonne() const { return InsCol; }
  QAction* actionSupprimerColonne() const { return SupprCol2; }
  QAction* actionToutSelectionner() const { return Toutselec1; }
  QAction* actionSelectionnerLigne() const { return SelecL; }
  QAction* actionSelectionnerColonne() const { return SelecC; }
  QAction* actionCopierPage() const { return CopierPage1; }
  QAction* actionCollerPage() const { return CollerPage1; }
  QAction* actionPositionnement() const { return Positionnement2; }
  QAction* actionGrille() const { return Grille1; }
  QAction* actionStoryboard() const { return Storyboard1; }
  QAction* actionAide() const { return Aide2; }
  QAction* actionOuvrirMedia() const { return OuvrirMedia1; }

 private:
  // The controls, reached directly by the window's own command files.
  QFrame* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* ComboPage = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  QListWidget* ListView1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* BNew = nullptr;
  QPushButton* BOpen = nullptr;
  QPushButton* BSave = nullptr;
  QPushButton* BCopier = nullptr;
  QPushButton* BCouper = nullptr;
  QPushButton* BColler = nullptr;
  QPushButton* BSuppr = nullptr;
  QPushButton* BAjout = nullptr;
  QPushButton* BPosition = nullptr;
  QPushButton* BListe = nullptr;
  QPushButton* BGrille = nullptr;
  QPushButton* BJouer = nullptr;
  QPushButton* BNewPage = nullptr;
  QPushButton* Baide = nullptr;
  QPushButton* Btutor = nullptr;
  QPushButton* BitBtn3 = nullptr;  // "Quit Ostrivane"
  QPushButton* BVisuel = nullptr;  // hidden: the sender that opens the row's dialog

  QMenu* Fichier1 = nullptr;
  QMenu* Edition1 = nullptr;
  QMenu* Projet1 = nullptr;
  QMenu* Pages1 = nullptr;
  QMenu* Creer1 = nullptr;
  QMenu* Mode1 = nullptr;
  QMenu* Aide1 = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction* Nouveau1 = nullptr;
  QAction* Ouvrir1 = nullptr;
  QAction* Param1 = nullptr;
  QAction* Paramtreduprojet1 = nullptr;
  QAction* Enreg1 = nullptr;
  QAction* Enregistrersous1 = nullptr;
  QAction* Imprimer1 = nullptr;
  QAction* Crerexecutable1 = nullptr;
  QAction* proj[5] = {};  // File > recent projects 1..5
  QAction* Quitter1 = nullptr;
  QAction* Dfaire1 = nullptr;  // Edit > Undo
  QAction* Copier1 = nullptr;
  QAction* Couper1 = nullptr;
  QAction* Coller1 = nullptr;
  QAction* Collspec1 = nullptr;
  QAction* Supprimer1 = nullptr;
  QAction* SupprLig = nullptr;
  QAction* SupprCol = nullptr;
  QAction* InsCol = nullptr;
  QAction* SupprCol2 = nullptr;
  QAction* Toutselec1 = nullptr;
  QAction* SelecL = nullptr;
  QAction* SelecC = nullptr;
  QAction* FichiersduProjet1 = nullptr;
  QAction* ListedesMotsClefs2 = nullptr;
  QAction* NouvellePage1 = nullptr;
  QAction* ModifierPage1 = nullptr;
  QAction* CopierPage1 = nullptr;
  QAction* CollerPage1 = nullptr;
  QAction* SupprimerPage1 = nullptr;
  QAction* Positionnement2 = nullptr;
  QAction* Scanner1 = nullptr;
  QAction* Dessiner1 = nullptr;
  QAction* Vido1 = nullptr;
  QAction* Son1 = nullptr;
  QAction* EnregistrerSon1 = nullptr;
  QAction* Editeurdetexte1 = nullptr;
  QAction* Grille1 = nullptr;
  QAction* Storyboard1 = nullptr;
  QAction* Excuter1 = nullptr;
  QAction* Aide2 = nullptr;
  QAction* Tutorial1 = nullptr;  // Help > Tutorial
  QAction* Aproposde1 = nullptr;
  QAction* NotresiteWeb1 = nullptr;
  QAction* OuvrirFiche1 = nullptr;  // pop-up "Open cell"
  QAction* OuvrirMedia1 = nullptr;  // pop-up "Open Media"

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void creeControles();
  void creeBarreOutils();
  void creeMenus();
  // What a command that is not in this program yet shows.
  void indisponible(const QString& quoi);
  // The focus back to the view that shows.
  void regleFocus() { focusBack(); }
  // True when the storyboard took the focus after a change.
  bool ouvreElement();
  // Runs the page edits of a command; a write that fails puts the page's
  // files and grid back as they were before it and passes the failure on.
  void commandePage(const std::function<void()>& travail);
  // One step of a command: the page's elements edited in memory, then written
  // and the play order rebuilt, once.
  void editePage(const std::function<void(PageEnEdition&)>& travail);
  QString fichierPage(const char* extension) const;
  QString pressePapierFichier() const;
  QString pressePapierPage() const;
  void effaceSelection(QObject* sender);
  void colleSelection(QObject* sender);
  // Steps of the start-up that read shipped files; false after the message.
  bool FormCreate(const Demarrage& demarrage);
  void videBase(const QStringList& autres);
  bool baseEstLaNotre() const;

  model::EtatEditeur& etat_;
  std::unique_ptr<model::DocumentProjet> document_;
  dialogs::ImagesTransitions transitions_;
  LecteurApercu apercu_;
  QStringList arguments_;
  int largeurEcran_;  // the screen's client width: the window's, and the page's until a project is open
  bool creationReussie_ = false;
  bool active_ = false;
  bool fermetureAcceptee_ = false;
  PressePapierCellules pressePapier_;
  int commandeEnCours_ = 0;  // commandePage nesting
};

// The document path of a command line: the arguments joined by single blanks
// up to the first empty one; empty when the first argument is.
QString cheminLigneCommande(const QStringList& arguments);

}  // namespace ostrivane::editor
