#pragma once
// The editor's main window over a program folder of its own (drive T:), with
// a saved project opened from the command line; the language table's text n
// reads "T<n>", as the record builders write.
#include <QColor>
#include <QList>
#include <QMap>
#include <QSize>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "common/records.h"
#include "common/scriptedui.h"
#include "editor/sommaire.h"

namespace ostrivane::testing {

class BancFenetre {
 public:
  explicit BancFenetre(const QStringList& config = {});
  ~BancFenetre();

  QTemporaryDir tmp;
  QString host;  // the temporary folder, drive T:
  ScriptedUi ui;
  model::EtatEditeur etat;
  std::unique_ptr<editor::TSommaire> fenetre;

  // Opens a saved project of these pages (T:\shows\demo.PSV) in a new main window.
  editor::TSommaire& ouvre(const std::vector<Page>& pages);
  // A picture file of one colour (or, with frames > 1, frames side by side in
  // the colours given) below the temporary folder.
  void image(const QString& relative, QSize taille, const QList<QColor>& couleurs, const char* format = "BMP");
  void texte(const QString& relative, const QByteArray& contenu);
  QString hostBase(const QString& name) const { return host + "/prog/base/" + name; }
  // Every file of BASE with its checksum.
  QMap<QString, QByteArray> sommesBase() const;
};

}  // namespace ostrivane::testing
