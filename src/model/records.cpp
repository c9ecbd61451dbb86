#include "model/records.h"

#include "platform/bitmapbudget.h"

namespace ostrivane::model {

using namespace ostrivane::platform;

namespace {

// Copies every field between the two layouts.  Strings go as their whole
// field (length byte and capacity), which is what copying by value does.
void copyFields(const std::uint8_t* from, const ElementLayout& lf, std::uint8_t* to, const ElementLayout& lt) {
  auto raw = [&](int f, int t, int width) { std::memcpy(to + t, from + f, width); };
  raw(lf.Ligne, lt.Ligne, 4);
  raw(lf.Colonne, lt.Colonne, 4);
  raw(lf.Effet, lt.Effet, Capacity::Effet + 1);
  raw(lf.Nom, lt.Nom, Capacity::Nom + 1);
  raw(lf.Filtre, lt.Filtre, Capacity::Filtre + 1);
  raw(lf.Gauche, lt.Gauche, 16);  // Position: four int32
  raw(lf.NomAction, lt.NomAction, 3 * (Capacity::NomAction + 1));  // Action: three strings
  raw(lf.Vitesse, lt.Vitesse, 4);
  raw(lf.Pause, lt.Pause, 8);
  raw(lf.Valeur1, lt.Valeur1, 4);
  raw(lf.ApresClic, lt.ApresClic, 4 * (Capacity::OuiNon + 1));  // Options: four yes/no strings
  raw(lf.Valeur2, lt.Valeur2, 4);
  raw(lf.Texte1, lt.Texte1, Capacity::Texte1 + 1);
  raw(lf.Texte2, lt.Texte2, Capacity::Texte2 + 1);
  raw(lf.ParamEffet, lt.ParamEffet, 4);
}

}  // namespace

void paqueteElement(const TEnregElement& from, std::int32_t page, TEnregElementPaque& to) {
  paqueteElement(from.bytes.data(), page, to.bytes.data());
}

void depaqueteElement(const TEnregElementPaque& from, TEnregElement& to) {
  depaqueteElement(from.bytes.data(), to.bytes.data());
}

void paqueteElement(const std::uint8_t* from, std::int32_t page, std::uint8_t* to) {
  copyFields(from, kElementLayout, to, kPackedLayout);
  for (int i = 0; i < 4; ++i) to[TEnregElementPaque::PageOffset + i] = std::uint8_t(std::uint32_t(page) >> (8 * i));
}

void depaqueteElement(const std::uint8_t* from, std::uint8_t* to) { copyFields(from, kPackedLayout, to, kElementLayout); }

QRect clampedRect(qint64 left, qint64 top, qint64 width, qint64 height) {
  using platform::clampCoordinate;
  return QRect(clampCoordinate(left), clampCoordinate(top), clampCoordinate(width), clampCoordinate(height));
}

QRect clampedPosition(const TEnregElement& e) { return clampedRect(e.Gauche(), e.Haut(), e.Largeur(), e.Hauteur()); }

void clampPosition(TEnregElement& e) {
  const QRect r = clampedPosition(e);
  e.setGauche(r.x());
  e.setHaut(r.y());
  e.setLargeur(r.width());
  e.setHauteur(r.height());
}

}  // namespace ostrivane::model
