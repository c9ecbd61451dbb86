#pragma once
// Settings line files: plain Windows-1252 text addressed by line number,
// where "$" means the line is not set.  The editor settings (ConfigEditeur,
// ostrivane.ini) and the project settings (ParamProjet, $inip.ini and
// <name>.ini) are both held in memory as a list of lines.
#include <QString>
#include <QStringList>
#include <optional>

namespace ostrivane::model {

class LineSettings {
 public:
  static inline const QString Unset = QStringLiteral("$");

  // Raises IoError when the file cannot be read.
  void load(const QString& winPath);
  // Writes the whole file (temporary file, then rename).
  void save(const QString& winPath) const;
  void setLines(const QStringList& lines) { lines_ = lines; }
  const QStringList& lines() const { return lines_; }
  int count() const { return int(lines_.size()); }

  // Line n; empty beyond the end of the file.
  QString line(int n) const;
  // Sets line n, adding empty lines when the file is shorter.
  void setLine(int n, const QString& text);
  bool isSet(int n) const { return line(n) != Unset; }

 private:
  QStringList lines_;
};

// Lines of the editor settings file.
namespace ConfigLigne {
constexpr int Dessin = 0, Scanner = 1, EnregistrementSon = 2, LectureVideo = 3, MontageVideo = 4,
              Recent1 = 6, Recent5 = 10, DernierProjet = 11, Intro = 12, EditionTexte = 13, Langue = 14;
}

// Lines of the project settings file.
namespace ParamLigne {
constexpr int FichierDonnees = 0, Largeur = 1, Hauteur = 2, PremierePage = 3, ImagesArchivees = 4,
              DossierImages = 6, DossierVideo = 7, DossierSon = 8, DossierTexte = 9, SansCurseur = 10,
              EconomiseurEcran = 13, HeureOuverture = 14, HeureFermeture = 15;
}

// A page side as typed or stored: a whole number, blanks around it let
// through as the player does; nothing when it is none.
std::optional<int> pageSide(const QString& text);
// What is wrong with a page of width x height for the player, which shows
// it as one window and one bitmap: empty when it can, else why not, in words.
QString pageSizeLimits(int width, int height);
// The page size of project settings read from file: lines 1 and 2 must be
// whole numbers that the player takes.  Empty when they are, else what is
// wrong, naming the file, the line and what it holds.
QString pageSizeFault(const LineSettings& settings, const QString& file, int* width = nullptr,
                      int* height = nullptr);

class ConfigEditeur : public LineSettings {};
class ParamProjet : public LineSettings {};

}  // namespace ostrivane::model
