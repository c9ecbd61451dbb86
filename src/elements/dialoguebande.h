#pragma once
// What the character and the animation dialogs share: a frame strip taken
// from a file, from the library or from the frame-strip builder, cut into a
// number of equal frames and centred on the page; the filter and end mode
// lists.
#include <QSize>

#include "elements/dialoguefichier.h"

namespace ostrivane::elements {

class DialogueBande : public DialogueFichier {
  Q_OBJECT
 public:
  DialogueBande(Contexte& contexte, const Description& description, const Textes& textes, const QString& nombreImages,
                QWidget* owner);

  QPushButton* BitBtn2 = nullptr;  // "New": the frame-strip builder
  QComboBox* ComboBox5 = nullptr;  // filters, texts 200..216
  QSpinBox* SpinEdit2 = nullptr;   // frame count, 1..100
  QComboBox* ComboBox3 = nullptr;  // end modes, texts 187..190 (stored as the index)

  void SpinEdit2Change();
  void ComboBox3Change();
  void ComboBox5Change();
  void BitBtn2Click();
  // The frame-strip builder's hand-back: the saved strip (drive-less), one frame's size, the frame count.
  void RecoitBande(const QString& sansLecteur, QSize image, int images);

 protected:
  void remplitListes() override;
  void nouveau() override;
  void changements() override;
  void choixFichier(const QString& chemin) override;
  void choisit(const QString& sansLecteur) override;
  std::optional<QString> filtre() const override;
  void editsFichier() override;

  // The common part of Init: rectangle, counts, lists, check boxes, action.
  void initBande();
  // Then the kind by Nom: text 122 or 123 the disappear kind, anything else the file.
  void initGenre();
  // Validation of the strip: a file chosen, and as wide as its frames together.
  bool valideBande();
  // The fields both kinds write; the rectangle and the speed are converted by the caller.
  void champsBande(model::TEnregElement& e, QRect r, int vitesse) const;

  // The animation's arrival point shown with the file kind.
  virtual void montreArrivee() {}
  // A strip has just been chosen and centred (the animation starts without movement).
  virtual void bandeChoisie() {}

 private:
  void nombreImages(int n);
};

}  // namespace ostrivane::elements
