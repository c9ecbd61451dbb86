#pragma once
// The small pictures of the 39 transitions an author may choose, loaded once
// at start-up, and the lists of the element dialogs filled from them.  List
// position i is language text 220 + i and picture i; texts 259 to 261 are the
// player's and the stage's own and are never offered.
#include <QImage>
#include <QString>
#include <vector>

class QComboBox;

namespace ostrivane::model {
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

class ImagesTransitions {
 public:
  static constexpr int Nombre = 39;
  static constexpr int PremierTexte = 220;

  // Loads <dossierProg>\transitions\0.bmp .. 38.bmp.  A picture that is missing or
  // cannot be read raises platform::IoError naming that file; nothing is kept then.
  void ChargeTransitions(const QString& dossierProg);
  void LibereTransitions();
  bool chargees() const { return !images_.empty(); }
  // Picture i; a null image while nothing is loaded.
  const QImage& image(int i) const;

 private:
  std::vector<QImage> images_;
};

// Empties the list, then 39 items: text 220 + i with picture i (shown beside the text).
void RemplitTransitions(QComboBox& liste, const model::TableLangue& langue, const ImagesTransitions& images);
// The same 39 texts without pictures.
void RemplitTransitionsTexte(QComboBox& liste, const model::TableLangue& langue);

}  // namespace ostrivane::dialogs
