#pragma once
// The element dialogs' bench: a temporary program folder with page 1 open,
// a main window that keeps its grid cells and rebuilds the play-order file
// from them as the editor does, the transition pictures, and the editor's two
// hooks recorded.
#include <QColor>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "common/projet.h"
#include "common/scriptedui.h"
#include "dialogs/transitions.h"
#include "elements/contexte.h"
#include "model/records.h"

namespace ostrivane::elements {
class DialogueElement;
}  // namespace ostrivane::elements

namespace elementstest {

// The dialog of a grid row's kind, built over the context, not yet shown.
std::unique_ptr<ostrivane::elements::DialogueElement> dialogueDeLigne(ostrivane::elements::Contexte& contexte, int ligne);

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

// The dialog opened on the selected cell, changed, then cancelled: every file of BASE as it was.
template <class Dialogue>
void annuleSansTrace(Banc& b, const std::function<void(Dialogue&)>& change) {
  const auto avant = b.fichiers();
  Dialogue f(b.contexte);
  f.show();
  change(f);
  f.CancelBtn->click();
  QCOMPARE(f.result(), 2);
  QCOMPARE(b.fichiers(), avant);
}

// A rectangle edit (2 to 5) that holds no number: OK shows the conversion
// error and writes nothing, not even the undo snapshot.
template <class Dialogue>
void fauteDansLeRectangle(Banc& b, ostrivane::testing::ScriptedUi& ui, int edit) {
  b.projet.write(b.projet.base("def.cop"), "previous snapshot");
  const auto avant = b.fichiers();
  Dialogue f(b.contexte);
  f.show();
  QLineEdit* edits[] = {f.Edit2, f.Edit3, f.Edit4, f.Edit5};
  edits[edit - 2]->setText("4O");
  f.OKBtn->click();
  QCOMPARE(ui.shown.size(), 1);
  QVERIFY(ui.shown[0].what == ostrivane::testing::ScriptedUi::Shown::Error);
  QCOMPARE(f.result(), 0);
  QCOMPARE(b.fichiers(), avant);
}

// The help button, then F1 in a control of the dialog: the same pages both times.
template <class Dialogue>
void verifieAide(Banc& b, const std::function<QWidget*(Dialogue&)>& controle, const QString& francaise,
                 const QString& anglaise) {
  Dialogue f(b.contexte);
  f.show();
  f.BoutonAide->click();
  QTest::keyClick(controle(f), Qt::Key_F1);
  const QString aide = "PageAide " + francaise + ' ' + anglaise;
  QCOMPARE(b.fenetre.log, (QStringList{aide, aide}));
}

// The record of the cell in the play-order file (an empty one when it is not there).
ostrivane::model::TEnregElement celluleJou(const Banc& b, int colonne, int ligne);

// A keyword list's or long text's record: no transition, pause or action, gone with its page.
void verifieSansTransitionNiAction(const ostrivane::model::TEnregElement& e);

// How many pixels of the image are of colour c (alpha ignored).
int comptePixels(const QImage& image, QRgb c);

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
