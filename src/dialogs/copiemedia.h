#pragma once
// "Copy files": gathers the media of every page of the working copy into one
// folder tree (pictures per page, sounds, videos) and points the records at
// the copies.  The project counts as modified; the next save keeps it.
#include <functional>

#include "dialogs/dialoguebase.h"
#include "media/lookup.h"

class QLineEdit;
class QPushButton;

namespace ostrivane::model {
struct EtatEditeur;
class TEnregElement;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

// Finds the drive of a drive-less path: LecteurCourant, Lecteur1..Lecteur4,
// LecteurCD in this order, then (scanAll) every drive.  The drive found
// becomes LecteurCourant.
bool trouveLecteur(media::DriveCells drives, const QString& path, bool scanAll);

struct EtatCopie {
  QString RepCopie, RepCopieImages, RepCopieSons, RepCopieVideos;
};

namespace fichiers {

class TForm1 : public DialogueBase {
  Q_OBJECT
 public:
  explicit TForm1(model::EtatEditeur& etat, QWidget* owner = nullptr);

  std::function<void(const QString& pageFrancaise, const QString& pageAnglaise)> PageAide;
  // Reloads the grid from the current page once the paths have changed.
  std::function<void()> ChargeGrilleAct;

  QLineEdit* Edit1 = nullptr;
  QLineEdit* Edit2 = nullptr;
  QLineEdit* Edit3 = nullptr;
  QLineEdit* Edit4 = nullptr;
  QPushButton* CopyBtn = nullptr;
  QPushButton* HelpBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  EtatCopie Copie;

  void FormActivate() override;
  void CopyBtnClick();

 protected:
  void ouvreAide() override { aide(); }

 private:
  // Copies one element's file into the tree and rewrites the record; false
  // when the record kept its path.
  bool CopieMedia(const QString& source, int page, model::TEnregElement& rec, bool& failed);
  void aide();
  model::EtatEditeur& etat_;
};

}  // namespace fichiers

}  // namespace ostrivane::dialogs
