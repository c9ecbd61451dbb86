#pragma once
// The editor's side of the tests: a program folder in a temporary folder
// (drive T:), the editor state over it with a language table whose text n
// reads "Tn", and a recording stand-in of the main window.
#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QMap>
#include <QStringList>
#include <vector>

#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"
#include "model/records.h"
#include "common/records.h"

namespace ostrivane::testing {

class ProjetTemporaire {
 public:
  // Drives: C: = "/", T: = the temporary folder, D: = its "cd" folder as a CD-ROM.
  ProjetTemporaire();
  ~ProjetTemporaire();

  QTemporaryDir dir;
  model::EtatEditeur etat;

  // Windows path of a name below the temporary folder ("shows\\demo.PSV").
  QString win(const QString& relative) const { return QStringLiteral("T:\\") + relative; }
  QString base(const QString& name) const { return etat.Base() + QLatin1Char('\\') + name; }
  QString host(const QString& winPath) const;
  QByteArray bytes(const QString& winPath) const;
  void write(const QString& winPath, const QByteArray& bytes) const;
  bool exists(const QString& winPath) const;
  // Names of the files in BASE, sorted.
  QStringList baseFiles() const;
};

class FenetreEnregistreuse : public model::FenetrePrincipale {
 public:
  explicit FenetreEnregistreuse(model::EtatEditeur& etat) : etat_(etat) {}

  QString caption_;
  QStringList pageItems;
  int selectedItem = -1;
  bool undoEnabled = true;
  bool pasteEnabled = true;
  bool storyboard = false;
  QString recent[6];
  QStringList log;  // the operations called, in order
  QMap<QPair<int, int>, QString> grille;  // grid texts by (column, row)

  void setCaption(const QString& c) override { caption_ = c; }
  QString caption() const override { return caption_; }
  void RemplitComboPages(int page) override;
  void clearPageList() override {
    pageItems.clear();
    selectedItem = -1;
  }
  void EffaceGrille() override { log << QStringLiteral("EffaceGrille"); }
  void OuvrirPage(int page) override;
  void EcritJou(int page) override { log << QStringLiteral("EcritJou %1").arg(page); }
  void ChargeGrilleAct() override { log << QStringLiteral("ChargeGrilleAct"); }
  QString cellule(int colonne, int ligne) const override { return grille.value(qMakePair(colonne, ligne)); }
  void setCellule(int colonne, int ligne, const QString& texte) override { grille[qMakePair(colonne, ligne)] = texte; }
  void setUndoEnabled(bool e) override { undoEnabled = e; }
  void setPasteEnabled(bool e) override { pasteEnabled = e; }
  void setRecentCaption(int k, const QString& c) override { recent[k] = c; }
  bool storyboardShown() const override { return storyboard; }
  void showGrid() override {
    storyboard = false;
    log << QStringLiteral("showGrid");
  }
  void focusBack() override { log << QStringLiteral("focusBack"); }
  void showProjectProperties() override { log << QStringLiteral("showProjectProperties"); }
  void runNewPageButton() override { log << QStringLiteral("runNewPageButton"); }
  void PageAide(const QString& fr, const QString& en) override { log << QStringLiteral("PageAide ") + fr + ' ' + en; }

 private:
  model::EtatEditeur& etat_;
};

// Writes BASE\PAGES.TAE and, for each page, <n>.Jou and <n>.ACT holding its elements.
struct PageFixture {
  int numero;
  QString titre;
  std::vector<model::TEnregElement> elements;  // play order
};
void writeProject(ProjetTemporaire& p, const std::vector<PageFixture>& pages);

// The lines of a project settings file (16 lines, "$" where unset) for a page size.
QStringList projectSettingsLines(int largeur, int hauteur);

// A saved project <winFolder>\<name>.PSV with its settings and element data,
// page n titled "Page n"; the path of its document.
QString writeSavedProject(const QString& winFolder, const QString& name, const std::vector<Page>& pages);

// The files an editor's program folder ships, under the host folder prog:
// ostrivane.ini (config, or every line unset but the language's), the table
// lang\<language>.asc whose text n reads <prefix>n, 39 small transition
// pictures and the project template $ini.ini.  The folder prog\base is made.
void writeEditorProgramFolder(const QString& hostProg, const QString& language, const QString& prefix,
                              const QStringList& config = {});

// Acts on the next modal form of type Form once its modal loop runs, then
// closes it if it is still open, so that a test never waits on a form.
template <class Form, class Act>
void onNextModal(Act act, int tries = 50) {
  QTimer::singleShot(0, [act, tries]() {
    auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
    if (!form) {
      if (tries > 0) onNextModal<Form>(act, tries - 1);
      return;
    }
    act(form);
    if (form->isVisible()) static_cast<QDialog*>(form)->reject();
  });
}

}  // namespace ostrivane::testing
