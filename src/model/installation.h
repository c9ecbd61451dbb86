#pragma once
// Installing a presentation on this computer (ExportAuto): as a screen saver,
// a copy of the player <sys>\<name>.scr, and as a program started at log-on,
// a copy <sys>\<name> with an autostart entry.  <sys> is our own system
// folder; the player started from there finds its presentation through line 0
// of <sys>\<name>.ini.
//
// The options come from a project's settings file, which may come from
// anywhere, so nothing is installed before the author has agreed to it here;
// only files that this installation made itself (kept in a list in <sys>) are
// ever replaced or deleted.
#include <QString>
#include <QStringList>

namespace ostrivane::model {

struct EtatEditeur;

class ExportAuto {
 public:
  explicit ExportAuto(EtatEditeur& etat);

  // Project Properties OK, after the settings lines were saved; the old
  // values of lines 13, 14 and 15 tell what changed.
  void ProprietesOK(const QString& ancienEconomiseur, const QString& ancienneOuverture,
                    const QString& ancienneFermeture);
  // Save As, once the project is saved under its new name.
  void EnregistrerSous();

  // Names of the installed files for document name `name`.
  static QString economiseur(const QString& name) { return name + QStringLiteral(".scr"); }
  static QString programme(const QString& name) { return name; }
  static QString autostartEntry(const QString& name) { return name + QStringLiteral(".desktop"); }
  // The list of what was installed, in <sys>.
  static QString listeInstalles();
  // A document name that can name files in <sys>: no path characters, no
  // name of a shared file.
  static bool nomValide(const QString& name);
  // Exec value of a desktop entry starting program (host path) without arguments.
  static QString execValue(const QString& programHostPath);

 private:
  struct Cible {
    QString name, dir;
  };
  // The document's name and folder; false when untitled (text untitledText
  // unless quiet) or when the name cannot be used.
  bool cible(Cible& c, int untitledText, bool quiet = false);
  bool installeEconomiseur(const Cible& c, bool& nouveau);
  bool installeDemarrage(const Cible& c, bool& nouveau);
  bool copiesCommunes(const Cible& c);
  bool ecritAutostart(const Cible& c);
  bool retireAutostart(const Cible& c);

  bool installe(const QString& from, const QString& name, bool program);
  bool retire(const QString& name);
  bool ajoutee(const QString& name) const;
  bool acceptee(const QString& question);
  void noteInstalle(const QString& name, bool present);
  void loadList();
  bool saveList();

  EtatEditeur& etat_;
  QString sys_;
  QStringList installes_;
};

}  // namespace ostrivane::model
