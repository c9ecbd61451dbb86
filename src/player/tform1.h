#pragma once
// The player's one window: a borderless black form titled "Form1", sized to
// the page, on which every element is drawn into the page picture Im1.  It
// holds the start-up (FormCreate, FormActivate, FormClose) and the page
// engine (ShowPage, NextElement, Timer1Timer, ...) over the player's state.
#include <QWidget>
#include <functional>
#include <memory>

#include "player/boucle.h"
#include "player/etatlecteur.h"

class QComboBox;
class QTextEdit;

namespace ostrivane::platform {
class ImageControl;
class SingleInstance;
}  // namespace ostrivane::platform

namespace ostrivane::player {

class LecteurSon;
class LecteurVideo;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // Runs FormCreate.  boucle is the event loop the form runs on (a stepped one
  // in tests; nullptr for the desktop's); instance holds the single-instance name.
  TForm1(EtatLecteur& etat, Boucle* boucle, platform::SingleInstance& instance, QWidget* parent = nullptr);
  ~TForm1() override;

  // False when the program must end at once (another copy's window was
  // raised, or no document was chosen).
  bool creationReussie() const { return !etat_.Terminer; }
  EtatLecteur& etat() { return etat_; }

  platform::ImageControl* Im1 = nullptr;
  // Made when a page first needs them (text controls load the fonts): null until then.
  QComboBox* ComboBox1 = nullptr;
  QTextEdit* RichEdit1 = nullptr;
  QComboBox& listeMotsCles();
  QTextEdit& boiteTexteLong();
  std::unique_ptr<Minuteur> Timer1;
  std::unique_ptr<Minuteur> Timer2;
  // The page's video and sound (players, panel, bar and their cells).
  std::unique_ptr<LecteurVideo> Video;
  std::unique_ptr<LecteurSon> Son;

  // Start-up and close-down.
  void FormCreate(platform::SingleInstance& instance);
  void FormActivate();
  void FormClose();
  void ShowClosingPicture();

  // The page engine.
  void ShowPage(int page, int colonne);
  bool PrepareZones(int colonne);
  bool OpenPageFile();
  void NextElement();
  void Timer1Timer();
  void Timer2Timer();
  void FinAffichage();
  void RunRecordAction();
  void Reprise();
  void DisparitionElement();
  void InsereDansFond();
  void EffaceDisparitions();
  void ExecuteAction(const QString& action, const QString& p1, const QString& p2);
  void FormKeyDown(int key);

  // Closes the window, or, while a page is being prepared, once the
  // preparation has stopped.
  void demandeFermeture();
  // The close that follows a failure's message: before the first page was
  // ready, the presentation could not be opened.
  void fermetureSurEchec();
  // Ends the walk of the page: file closed, PageFinie; deferred steps of the walk are dropped.
  void finMarche();
  // Runs NextElement on the next turn of the loop, unless the walk has ended meanwhile.
  void suiteDifferee();
  // Starts a page on the next turn of the loop.
  void pageDifferee(int page, int colonne);
  // Hourglass (true) or default cursor.
  void curseur(bool sablier);
  // Copies a part of the background (or black without one) onto Im1.
  void repeintFond(const QRect& zone);
  QImage& page();

  // Element kinds (the ones not played yet only keep the walk going).
  void prepareImage(const model::TEnregElement& rec);
  void DebutImage();
  void DebutTexte();
  void DebutZone();
  void elementNonJoue();
  // The reverse effect, the merge into the background, no-transition drawing, the effect number.
  void demarreEffet(const QRect& rect);
  void demarreTransition(int intervalle);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EtatLecteur& etat_;
  std::unique_ptr<Boucle> ownBoucle_;
  Boucle* boucle_ = nullptr;
  bool active_ = false;
  bool ferme_ = false;
  bool dansTick_ = false;
};

}  // namespace ostrivane::player
