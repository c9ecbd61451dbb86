#pragma once
// Exporting the saved project as a presentation folder that the player runs
// without the editor: the data, settings and keyword files under the
// presentation's title, the player with its files, the installer, and four
// media sub-folders, the pictures of each page packed in its archive
// <page>.cds.  The run works on a scratch copy of the saved project inside
// the export folder and never changes the author's own files.
#include <QHash>
#include <QString>
#include <functional>

#include "model/archive.h"
#include "model/records.h"

class QDialog;

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::media {

// Set by the dialogs, read by the run; kept between exports.
struct EtatExport {
  QString RepExport;    // the export folder
  QString TitreExport;  // stem of the published files
  QString RepVideo, RepSon, RepImages, RepTexte;
  bool ExportAnnule = false;
  model::FichierCds Cds;  // the page archive being written
};

// What the run shows while it works: the run dialog, or a test's stand-in.
class SuiviExport {
 public:
  virtual ~SuiviExport() = default;
  virtual void status(const QString& text) = 0;
  virtual void progress(int value, int maximum) = 0;
  // Lets pending window messages (a click on Cancel) through.
  virtual void pending() = 0;
};

class Exportation {
 public:
  explicit Exportation(model::EtatEditeur& etat);

  model::EtatEditeur& etat() { return etat_; }
  EtatExport Export;

  // Saving before the export; the editor passes its document set's routines.
  std::function<bool()> EnregistrerProjet;
  // The save dialog (refused inside BASE) and Save As; false when nothing was saved.
  std::function<bool()> EnregistrerSousChoisi;
  // Help pages: the French one or the other by the language.
  std::function<void(const QString& pageFrancaise, const QString& pageAnglaise)> PageAide;
  // Shows a dialog modally and returns its modal result (tests drive it themselves).
  std::function<int(QDialog&)> showModal;

  // The run ("Start"); true when it reached its end (cancelled or not).
  bool Execute(SuiviExport& suivi);
  bool CompressImages(SuiviExport& suivi);
  // Creates a folder with its parents when missing; false after texts 28 / 29.
  bool CreeRepertoire(const QString& path);

  // Why the export folder cannot take the presentation (empty when it can).
  QString dossierRefuse(const QString& folder) const;
  QString titreRefuse(const QString& title) const;
  void aide();

  // The project document's name without its extension, and its folder.
  QString nomProjet() const;
  QString dossierProjet() const;

 private:
  // Copies source into folder for a record's field; returns the rewritten
  // drive-less path, or empty when the record keeps its path.
  QString publie(const QString& source, const QString& folder, int capacity);
  void CopieMediaCompresse(const QString& source, int kind, model::TEnregElement& rec, bool son);
  void CopieFichierAction(const QString& source, int mode, model::TEnregElement& rec);
  bool copyFixed(const QString& from, const QString& to, bool program);
  bool cleanScratch();
  void removeKilledRun();
  void removeKilledCopies();

  model::EtatEditeur& etat_;
  QString scratch_;                    // the run's own folder inside RepExport
  QHash<QString, QString> published_;  // target (upper case) -> its source, this run
  bool failed_ = false;                // a failure was reported: no completion message
};

}  // namespace ostrivane::media
