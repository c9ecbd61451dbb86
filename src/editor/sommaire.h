#pragma once
// The editor's main window: the page grid (rows are element kinds, columns
// the steps of the play order), the page list, the start-up that prepares the
// editor's state and working folder, and the close-down that saves the
// settings and empties the working folder.
#include <QMainWindow>
#include <QStringList>
#include <QStyledItemDelegate>
#include <memory>

#include "dialogs/transitions.h"
#include "editor/lecteurapercu.h"
#include "model/document.h"
#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QMenu;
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
  bool annulationPossible() const { return annulationPossible_; }
  bool collagePossible() const { return collagePossible_; }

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

  // Controls the tests and the later commands reach.
  QFrame* Panel1 = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* ComboPage = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  QListWidget* ListView1 = nullptr;
  QStatusBar* StatusBar1 = nullptr;
  QProgressBar* ProgressBar1 = nullptr;
  QPushButton* BitBtn3 = nullptr;  // "Quit Ostrivane"
  QPushButton* Btutor = nullptr;
  QAction* Dfaire1 = nullptr;      // Edit > Undo
  QAction* Coller1 = nullptr;      // Edit > Paste
  QAction* CollageSpecial1 = nullptr;
  QAction* Tutorial1 = nullptr;    // Help > Tutorial
  QAction* proj[5] = {};           // File > recent projects 1..5

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void creeControles();
  void creeMenus();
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
  bool annulationPossible_ = false;
  bool collagePossible_ = true;
};

// The document path of a command line: the arguments joined by single blanks
// up to the first empty one; empty when the first argument is.
QString cheminLigneCommande(const QStringList& arguments);

}  // namespace ostrivane::editor
