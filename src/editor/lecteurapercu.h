#pragma once
// The preview player the editor starts on its working files ("tovique somm
// <page>").  The editor keeps the process it started, so that closing the
// preview reaches that player and no other: a termination request, which the
// player takes as its own close, waited for a bounded time.
#include <QString>
#include <QStringList>
#include <memory>

class QProcess;

namespace ostrivane::editor {

class LecteurApercu {
 public:
  LecteurApercu();
  ~LecteurApercu();
  LecteurApercu(const LecteurApercu&) = delete;
  LecteurApercu& operator=(const LecteurApercu&) = delete;

  // Starts the player (host paths); a running preview is closed first.
  // False when it could not be started.
  bool lance(const QString& hostProgram, const QStringList& arguments, const QString& hostWorkingFolder);
  // The preview of a page: the player of the program folder (Windows form)
  // with "somm" and the page; a later preview (suivant) closes the running
  // one first and gives the folder as a third argument.  False when the
  // player could not be started.
  bool LancementApercu(const QString& dossierProg, int page, bool suivant);
  bool enCours() const;
  // Asks the running preview to close and waits for it at most delaiMs, then
  // ends it; nothing is sent when no preview runs.
  void FermetureLecteur(int delaiMs = 5000);

 private:
  std::unique_ptr<QProcess> process_;
};

}  // namespace ostrivane::editor
