#pragma once
// The project's records as exact byte images.  Editor and player read each
// other's files, so every field sits at its fixed offset; bytes the format
// leaves undefined (alignment gaps, string tails) keep whatever the buffer held.
#include <QRect>
#include <QString>
#include <array>
#include <cstdint>
#include <cstring>

#include "model/genres.h"
#include "platform/codepage.h"

namespace ostrivane::model {

// The fixed-size byte image every record type is built on.
template <int N>
class RecordBytes {
 public:
  static constexpr int Size = N;
  std::array<std::uint8_t, N> bytes{};

  std::int32_t int32At(int offset) const {
    std::uint32_t v = std::uint32_t(bytes[offset]) | std::uint32_t(bytes[offset + 1]) << 8 |
                      std::uint32_t(bytes[offset + 2]) << 16 | std::uint32_t(bytes[offset + 3]) << 24;
    return std::int32_t(v);
  }
  void setInt32At(int offset, std::int32_t value) {
    auto v = std::uint32_t(value);
    for (int i = 0; i < 4; ++i) bytes[offset + i] = std::uint8_t(v >> (8 * i));
  }
  double doubleAt(int offset) const {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | bytes[offset + i];
    double d;
    std::memcpy(&d, &v, 8);
    return d;
  }
  void setDoubleAt(int offset, double value) {
    std::uint64_t v;
    std::memcpy(&v, &value, 8);
    for (int i = 0; i < 8; ++i) bytes[offset + i] = std::uint8_t(v >> (8 * i));
  }
  // Length-prefixed string of the given capacity; a length byte above the
  // capacity reads as the capacity.
  QString stringAt(int offset, int capacity) const {
    int len = std::min<int>(bytes[offset], capacity);
    return platform::cp1252::decode(reinterpret_cast<const char*>(bytes.data()) + offset + 1, len);
  }
  // Stores text cut to the capacity; bytes after the new length are left as they were.
  void setStringAt(int offset, int capacity, const QString& text) {
    QByteArray b = platform::cp1252::encode(text.left(capacity));
    int len = std::min<int>(int(b.size()), capacity);
    bytes[offset] = std::uint8_t(len);
    std::memcpy(bytes.data() + offset + 1, b.constData(), len);
  }
  // The raw field bytes (length byte and capacity), for conversions that copy by value.
  void copyBytes(int fromOffset, int width, RecordBytes& target, int toOffset) const;

  const char* data() const { return reinterpret_cast<const char*>(bytes.data()); }
  char* data() { return reinterpret_cast<char*>(bytes.data()); }
  bool operator==(const RecordBytes& o) const { return bytes == o.bytes; }
};

// Layout of the element fields: the 952-byte form has natural alignment gaps,
// the 949-byte packed form has none and one more field, Page.
struct ElementLayout {
  int Ligne, Colonne, Effet, Nom, Filtre, Gauche, Haut, Largeur, Hauteur, NomAction, Parametre1, Parametre2,
      Vitesse, Pause, Valeur1, ApresClic, DisparitionAuto, TransitionInverse, InsereFond, Valeur2, Texte1, Texte2,
      ParamEffet;
};
inline constexpr ElementLayout kElementLayout{0,   4,   8,   109, 359, 392, 396, 400, 404, 408, 509, 610,
                                              712, 720, 728, 732, 737, 742, 747, 752, 756, 907, 948};
inline constexpr ElementLayout kPackedLayout{0,   4,   8,   109, 359, 390, 394, 398, 402, 406, 507, 608,
                                             709, 713, 721, 725, 730, 735, 740, 745, 749, 900, 941};

// Field capacities shared by both forms.
namespace Capacity {
constexpr int Effet = 100, Nom = 249, Filtre = 30, NomAction = 100, Parametre = 100, OuiNon = 4, Texte1 = 150,
              Texte2 = 40, TitrePage = 200, MotCle = 150, PageCible = 100, ColonneCible = 100;
}

inline const QString kOui = QStringLiteral("oui");
inline const QString kNon = QStringLiteral("non");

template <int N, const ElementLayout& L>
class ElementFields : public RecordBytes<N> {
 public:
  using Base = RecordBytes<N>;
#define OSTRIVANE_INT(name)                                             \
  std::int32_t name() const { return this->int32At(L.name); }           \
  void set##name(std::int32_t v) { this->setInt32At(L.name, v); }
#define OSTRIVANE_STR(name, cap)                                        \
  QString name() const { return this->stringAt(L.name, cap); }          \
  void set##name(const QString& v) { this->setStringAt(L.name, cap, v); }
  OSTRIVANE_INT(Ligne)
  OSTRIVANE_INT(Colonne)
  OSTRIVANE_STR(Effet, Capacity::Effet)
  OSTRIVANE_STR(Nom, Capacity::Nom)
  OSTRIVANE_STR(Filtre, Capacity::Filtre)
  OSTRIVANE_INT(Gauche)
  OSTRIVANE_INT(Haut)
  OSTRIVANE_INT(Largeur)
  OSTRIVANE_INT(Hauteur)
  OSTRIVANE_STR(NomAction, Capacity::NomAction)
  OSTRIVANE_STR(Parametre1, Capacity::Parametre)
  OSTRIVANE_STR(Parametre2, Capacity::Parametre)
  OSTRIVANE_INT(Vitesse)
  OSTRIVANE_INT(Valeur1)
  OSTRIVANE_STR(ApresClic, Capacity::OuiNon)
  OSTRIVANE_STR(DisparitionAuto, Capacity::OuiNon)
  OSTRIVANE_STR(TransitionInverse, Capacity::OuiNon)
  OSTRIVANE_STR(InsereFond, Capacity::OuiNon)
  OSTRIVANE_INT(Valeur2)
  OSTRIVANE_STR(Texte1, Capacity::Texte1)
  OSTRIVANE_STR(Texte2, Capacity::Texte2)
  OSTRIVANE_INT(ParamEffet)
#undef OSTRIVANE_INT
#undef OSTRIVANE_STR
  double Pause() const { return this->doubleAt(L.Pause); }
  void setPause(double v) { this->setDoubleAt(L.Pause, v); }

  // Yes/no fields compare with the exact texts; an empty field is neither.
  static bool oui(const QString& field) { return field == kOui; }
  static QString ouiNon(bool yes) { return yes ? kOui : kNon; }

  // A record is live when Ligne is not 0 and Nom is not empty.
  bool estVivant() const { return Ligne() != 0 && this->bytes[L.Nom] != 0; }
};

// The element record of every page file, clipboard file and undo file.
class TEnregElement : public ElementFields<952, kElementLayout> {};
// The packed form of the element-data file, with the page number appended.
class TEnregElementPaque : public ElementFields<949, kPackedLayout> {
 public:
  static constexpr int PageOffset = 945;
  std::int32_t Page() const { return int32At(PageOffset); }
  void setPage(std::int32_t v) { setInt32At(PageOffset, v); }
};
static_assert(sizeof(TEnregElement) == 952);
static_assert(sizeof(TEnregElementPaque) == 949);

// Field-by-field conversions; the gaps of the 952-byte target keep what it held.
void paqueteElement(const TEnregElement& from, std::int32_t page, TEnregElementPaque& to);
void depaqueteElement(const TEnregElementPaque& from, TEnregElement& to);  // to.Page is from.Page()
// The same on record images inside whole-file buffers (952 and 949 bytes).
void paqueteElement(const std::uint8_t* from, std::int32_t page, std::uint8_t* to);
void depaqueteElement(const std::uint8_t* from, std::uint8_t* to);

// A record from a file may hold any numbers.  Every reader, player and editor,
// computes with its rectangle through these: each side and corner
// kept within platform::kMaxCoordinate, so that corners, centres and moves
// stay within an int; the file keeps its bytes.  Sizes are then checked
// against the bitmap budget (platform/bitmapbudget.h) before anything is
// given memory or a widget is sized.
QRect clampedRect(qint64 left, qint64 top, qint64 width, qint64 height);
QRect clampedPosition(const TEnregElement& e);
// The record's four rectangle fields clamped in place: a copy read to be drawn or played.
void clampPosition(TEnregElement& e);

// A page of the page table.
class TEnregPage : public RecordBytes<208> {
 public:
  std::int32_t NumeroPage() const { return int32At(0); }
  void setNumeroPage(std::int32_t v) { setInt32At(0, v); }
  QString TitrePage() const { return stringAt(4, Capacity::TitrePage); }
  void setTitrePage(const QString& v) { setStringAt(4, Capacity::TitrePage, v); }
  // One blank marks a deleted page.
  bool estVivant() const { return TitrePage() != QStringLiteral(" "); }
};
static_assert(sizeof(TEnregPage) == 208);

// A keyword: the word, its target page and column (texts).
class TEnregMotCle : public RecordBytes<353> {
 public:
  QString MotCle() const { return stringAt(0, Capacity::MotCle); }
  void setMotCle(const QString& v) { setStringAt(0, Capacity::MotCle, v); }
  QString PageCible() const { return stringAt(151, Capacity::PageCible); }
  void setPageCible(const QString& v) { setStringAt(151, Capacity::PageCible, v); }
  QString ColonneCible() const { return stringAt(252, Capacity::ColonneCible); }
  void setColonneCible(const QString& v) { setStringAt(252, Capacity::ColonneCible, v); }
  // An empty keyword marks a deleted slot.
  bool estVivant() const { return bytes[0] != 0; }
};
static_assert(sizeof(TEnregMotCle) == 353);

template <int N>
void RecordBytes<N>::copyBytes(int fromOffset, int width, RecordBytes& target, int toOffset) const {
  std::memcpy(target.bytes.data() + toOffset, bytes.data() + fromOffset, width);
}

}  // namespace ostrivane::model
