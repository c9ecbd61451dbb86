#pragma once
// The element dialogs' bench: a temporary program folder with page 1 open,
// a main window that keeps its grid cells and rebuilds the play-order file
// from them as the editor does, the transition pictures, and the editor's two
// hooks recorded.
#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "common/projet.h"
#include "dialogs/transitions.h"
#include "elements/contexte.h"
#include "model/records.h"

namespace elementstest {

// The recording main window with the editor's grid reload and play-order rebuild.
class FenetreGrille : public ostrivane::testing::FenetreEnregistreuse {
 public:
  explicit FenetreGrille(ostrivane::model::EtatEditeur& etat) : FenetreEnregistreuse(etat), etat_(etat) {}
  void EcritJou(int page) override;
  void ChargeGrilleAct() override;
  // The rebuild leaves this cell out (an element lost in the re-sort).
  int sauteColonne = 0, sauteLigne = 0;

 private:
  ostrivane::model::EtatEditeur& etat_;
};

struct Banc {
  Banc();
  ~Banc();
  ostrivane::testing::ProjetTemporaire projet;
  ostrivane::model::EtatEditeur& etat;
  FenetreGrille fenetre;
  ostrivane::dialogs::ImagesTransitions transitions;
  QStringList outils;  // "<line> <file>" for each external tool started
  int scenes = 0;
  // What the stage does when it is opened; empty: closed without validation.
  std::function<void()> surScene;
  ostrivane::elements::Contexte contexte;

  // Page 1 holds the elements (play order) in .ACT and .Jou, open as the
  // main window leaves it, the grid filled; the cell (colonne, ligne) selected.
  void page(const std::vector<ostrivane::model::TEnregElement>& elements, int colonne, int ligne);
  std::vector<ostrivane::model::TEnregElement> act() const;
  std::vector<ostrivane::model::TEnregElement> jou() const;
  // The bytes of every file of BASE, by name.
  QMap<QString, QByteArray> fichiers() const;
  // What a validated stage does: the play-order file over the element file, reopened.
  void valideScene();
};

// Pictures of one colour in the formats the dialog opens.
bool ecritImage(const QString& hostPath, QSize size, QColor colour, const char* format);
bool ecritWmf(const QString& hostPath);  // 192 x 96
bool ecritEmf(const QString& hostPath);  // 200 x 100
bool ecritGif(const QString& hostPath, QSize size);
// "left,top,width,height" of a record.
QString texteRectangle(const ostrivane::model::TEnregElement& e);
// The bytes of a host file (empty when missing).
QByteArray litFichier(const QString& hostPath);

// An animated GIF of one frame per colour.
bool ecritGifAnime(const QString& hostPath, QSize size, const QList<QColor>& couleurs);
// A BMP of frames side by side, one colour each; T:\img\<name>, by its Windows path.
QString ecritBande(Banc& banc, const QString& name, QSize image, const QList<QColor>& couleurs);

}  // namespace elementstest
