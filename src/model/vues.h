#pragma once
// Typed readings of an element record's fields where a field means something
// of its own for a kind.  A view is a reference to the record: each getter
// reads the field the kind keeps the value in, each setter writes it, with the
// very values the files have always held (flags as 1/0 or 1.0/0.0, compared
// exactly; numbers typed by the author kept as their text).  Build a view on a
// const record to read, on a record to write: VueSon(enreg).repete().
#include <QString>

#include "model/records.h"

namespace ostrivane::model {

template <class E>
class VueElement {
 public:
  explicit VueElement(E& e) : e_(e) {}

 protected:
  E& e_;
};

// Sound and video: the part of the file played, in milliseconds.
template <class E>
class VueMedia : public VueElement<E> {
 public:
  using VueElement<E>::VueElement;
  std::int32_t debut() const { return this->e_.Valeur1(); }
  std::int32_t fin() const { return this->e_.Valeur2(); }
  void setExtrait(std::int32_t debut, std::int32_t fin) {
    this->e_.setValeur1(debut);
    this->e_.setValeur2(fin);
  }
};

template <class E>
class VueSon : public VueMedia<E> {
 public:
  using VueMedia<E>::VueMedia;
  // Played again and again.
  bool repete() const { return this->e_.Vitesse() == 1; }
  void setRepete(bool v) { this->e_.setVitesse(v ? 1 : 0); }
  // Stopped when the page or the column changes.
  bool arretChangementPage() const { return this->e_.Pause() == 1.0; }
  void setArretChangementPage(bool v) { this->e_.setPause(v ? 1.0 : 0.0); }
  bool musiqueDeFond() const { return this->e_.ParamEffet() == 1; }
  void setMusiqueDeFond(bool v) { this->e_.setParamEffet(v ? 1 : 0); }
  // The play option, a language text.
  QString option() const { return this->e_.Texte1(); }
  void setOption(const QString& v) { this->e_.setTexte1(v); }
};
template <class E>
VueSon(E&) -> VueSon<E>;

template <class E>
class VueVideo : public VueMedia<E> {
 public:
  using VueMedia<E>::VueMedia;
  // Hidden once played to its end.
  bool disparaitALaFin() const { return this->e_.Vitesse() == 1; }
  void setDisparaitALaFin(bool v) { this->e_.setVitesse(v ? 1 : 0); }
  // Hidden when the page or the column changes.
  bool disparaitAuChangement() const { return this->e_.Pause() == 1.0; }
  void setDisparaitAuChangement(bool v) { this->e_.setPause(v ? 1.0 : 0.0); }
  // What happens at the end, a language text.
  QString optionFin() const { return this->e_.Texte1(); }
  void setOptionFin(const QString& v) { this->e_.setTexte1(v); }
  // How the viewer plays and stops it, a language text.
  QString mode() const { return this->e_.Filtre(); }
  void setMode(const QString& v) { this->e_.setFiltre(v); }
};
template <class E>
VueVideo(E&) -> VueVideo<E>;

// The background and the pictures: the colours of a solid or gradient
// picture and the gradient's kind.
template <class E>
class VueImage : public VueElement<E> {
 public:
  using VueElement<E>::VueElement;
  // The solid colour, or the gradient's first colour.
  std::int32_t couleur1() const { return this->e_.Valeur1(); }
  std::int32_t couleur2() const { return this->e_.Valeur2(); }
  void setCouleurs(std::int32_t c1, std::int32_t c2) {
    this->e_.setValeur1(c1);
    this->e_.setValeur2(c2);
  }
  // The gradient's kind, a language text (written for gradient pictures only).
  QString degrade() const { return this->e_.Texte1(); }
  void setDegrade(const QString& v) { this->e_.setTexte1(v); }
};
template <class E>
VueImage(E&) -> VueImage<E>;

// A strip of frames: the character and the animations.
template <class E>
class VueBande : public VueElement<E> {
 public:
  using VueElement<E>::VueElement;
  std::int32_t images() const { return this->e_.Valeur1(); }
  void setImages(std::int32_t v) { this->e_.setValeur1(v); }
  // What the strip does once played: an index in the list of end options
  // (media::FinAnimation).
  std::int32_t fin() const { return this->e_.ParamEffet(); }
  void setFin(std::int32_t v) { this->e_.setParamEffet(v); }
};
template <class E>
VueBande(E&) -> VueBande<E>;

template <class E>
class VuePersonnage : public VueBande<E> {
 public:
  using VueBande<E>::VueBande;
  std::int32_t repetitions() const { return this->e_.Valeur2(); }
  void setRepetitions(std::int32_t v) { this->e_.setValeur2(v); }
  // The sound played with it, a drive-less path; empty for none.
  QString son() const { return this->e_.Texte1(); }
  void setSon(const QString& v) { this->e_.setTexte1(v); }
  // The play mode, a language text.
  QString modeJeu() const { return this->e_.Texte2(); }
  void setModeJeu(const QString& v) { this->e_.setTexte2(v); }
};
template <class E>
VuePersonnage(E&) -> VuePersonnage<E>;

template <class E>
class VueAnimation : public VueBande<E> {
 public:
  using VueBande<E>::VueBande;
  std::int32_t segments() const { return this->e_.Valeur2(); }
  void setSegments(std::int32_t v) { this->e_.setValeur2(v); }
  // The arrival point, as the author typed it: each reader turns the text
  // into a number its own way.
  QString arriveeGauche() const { return this->e_.Texte1(); }
  QString arriveeHaut() const { return this->e_.Texte2(); }
  void setArrivee(const QString& gauche, const QString& haut) {
    this->e_.setTexte1(gauche);
    this->e_.setTexte2(haut);
  }
};
template <class E>
VueAnimation(E&) -> VueAnimation<E>;

template <class E>
class VuePanorama : public VueElement<E> {
 public:
  using VueElement<E>::VueElement;
  // What one click moves, in percent of the rectangle's width and height.
  std::int32_t pasLargeur() const { return this->e_.Valeur1(); }
  std::int32_t pasHauteur() const { return this->e_.Valeur2(); }
  void setPas(std::int32_t largeur, std::int32_t hauteur) {
    this->e_.setValeur1(largeur);
    this->e_.setValeur2(hauteur);
  }
  // A complete circle: the picture wraps round.
  bool cercle() const { return this->e_.Texte1() == kOui; }
  void setCercle(bool v) { this->e_.setTexte1(TEnregElement::ouiNon(v)); }
  // The picture's own size, as text; empty when no file was chosen.
  QString largeurImage() const { return this->e_.Texte2(); }
  QString hauteurImage() const { return this->e_.Parametre2(); }
  void setTailleImage(const QString& largeur, const QString& hauteur) {
    this->e_.setTexte2(largeur);
    this->e_.setParametre2(hauteur);
  }
};
template <class E>
VuePanorama(E&) -> VuePanorama<E>;

// A text drawn on the page.
template <class E>
class VueTexte : public VueElement<E> {
 public:
  using VueElement<E>::VueElement;
  std::int32_t couleur() const { return this->e_.Valeur1(); }
  std::int32_t couleurOmbre() const { return this->e_.Valeur2(); }
  void setCouleurs(std::int32_t texte, std::int32_t ombre) {
    this->e_.setValeur1(texte);
    this->e_.setValeur2(ombre);
  }
  // Comma text of the font name, style word and size.
  QString police() const { return this->e_.Texte1(); }
  void setPolice(const QString& v) { this->e_.setTexte1(v); }
  // Comma text of the alignment, line spacing and shadow offsets.
  QString miseEnPage() const { return this->e_.Filtre(); }
  void setMiseEnPage(const QString& v) { this->e_.setFiltre(v); }
};
template <class E>
VueTexte(E&) -> VueTexte<E>;

// The keyword list and the long text: a font and two colours.
template <class E>
class VuePolice : public VueElement<E> {
 public:
  using VueElement<E>::VueElement;
  std::int32_t couleurTexte() const { return this->e_.Valeur1(); }
  std::int32_t couleurFond() const { return this->e_.Valeur2(); }
  QString police() const { return this->e_.Texte1(); }
  // The style word, a language text.
  QString style() const { return this->e_.Texte2(); }
  std::int32_t taille() const { return this->e_.ParamEffet(); }
  void setPolice(std::int32_t couleurTexte, std::int32_t couleurFond, const QString& police, const QString& style,
                 std::int32_t taille) {
    this->e_.setValeur1(couleurTexte);
    this->e_.setValeur2(couleurFond);
    this->e_.setTexte1(police);
    this->e_.setTexte2(style);
    this->e_.setParamEffet(taille);
  }
};
template <class E>
VuePolice(E&) -> VuePolice<E>;

template <class E>
class VueMotsCles : public VuePolice<E> {
 public:
  using VuePolice<E>::VuePolice;
  // How many words the open list shows.
  std::int32_t motsVisibles() const { return this->e_.Vitesse(); }
  void setMotsVisibles(std::int32_t v) { this->e_.setVitesse(v); }
};
template <class E>
VueMotsCles(E&) -> VueMotsCles<E>;

template <class E>
class VueTexteLong : public VuePolice<E> {
 public:
  using VuePolice<E>::VuePolice;
  bool cadre() const { return this->e_.Vitesse() == 1; }
  void setCadre(bool v) { this->e_.setVitesse(v ? 1 : 0); }
};
template <class E>
VueTexteLong(E&) -> VueTexteLong<E>;

}  // namespace ostrivane::model
