#pragma once
// The project document set and the File menu.  A saved project is
// <dir>\<name>.PSV (page table), .ini (project settings), .OSV (element data)
// and .PMG (keywords, when there are any); the editor works on copies in its
// working folder BASE and brings them back on saving.
#include <QString>
#include <functional>

namespace ostrivane::model {

struct EtatEditeur;
class FenetrePrincipale;

class DocumentProjet {
 public:
  DocumentProjet(EtatEditeur& etat, FenetrePrincipale& fenetre);

  // Refreshes the installed player copies after Save As (project properties).
  // Nothing is run while it is empty.
  std::function<void()> InstallationsEnregistrerSous;

  // Each returns whether the project was opened or saved.  A document that is
  // missing or damaged is refused before anything of the open project is touched.
  bool OuvrirProjet(const QString& path);
  bool EnregistrerProjet();
  bool EnregistrerSous(const QString& path);
  void NouveauProjet();
  // The question before a recent project is opened; false: do not open.
  bool OuvrirRecent();
  void MajMenuRecents(const QString& path);
  void MajMenuRecentsDifferee(bool setLast);

  enum class SaveChoice { Saved, NotSaved, Cancelled, Refused };
  // The save dialog, refused twice inside BASE; pendingRecent defers the
  // recent-list entry of the saved path (opening a recent project).
  SaveChoice chooseSaveTarget(bool pendingRecent = false);
  // The toolbar's Open button: the question, the open dialog, the opening.
  void PageClickBOpen();

  // File menu handlers.
  void Nouveau1Click();
  void BOpenClick();
  void EnregClick();
  void Enregistrersous1Click();
  void proj1Click(const QString& itemName);  // "proj1" to "proj5"

  bool untitled() const;
  QString configPath() const;  // <program folder>\ostrivane.ini
  static inline const QString kFiltre = QStringLiteral("Project (*.PSV)|*.PSV");

 private:
  struct Identity {
    QString file, dir, base;
  };
  Identity identity() const;
  void setIdentity(const Identity& id);
  static Identity identityOf(const QString& documentPath);
  QString inBase(const QString& name) const;
  void closeFiles();
  void emptyBase();
  // Finishes or undoes what a killed save of the set left; false (said) when it cannot.
  bool finishKilledSave(const QString& base);
  bool checkDocumentSet(const Identity& id, QByteArray& pages, QByteArray& settings);
  bool writeDocumentFiles(bool removeForeignKeywords);
  void reopenPageTable(int select);
  bool saveAfterQuestion();
  void nouveauAfterQuestion();
  bool enterRecent(const QString& path);
  void refreshRecentCaptions();

  EtatEditeur& etat_;
  FenetrePrincipale& fenetre_;
};

}  // namespace ostrivane::model
