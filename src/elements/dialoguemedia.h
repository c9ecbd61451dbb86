#pragma once
// What the sound and the video dialogs share: the file or the special
// element, the small player that previews the file, and the excerpt between
// a start and an end position in milliseconds taken from the player.
#include <QWidget>
#include <functional>
#include <vector>

#include "elements/dialogueelement.h"
#include "platform/mediadevice.h"
#include "platform/windowtimer.h"

class QLabel;
class QSpinBox;

namespace ostrivane::elements {

// The player's buttons: play, stop, and previous (back to the start).
class BarreLecteur : public QWidget {
  Q_OBJECT
 public:
  enum class Bouton { Lecture, Arret, Precedent };
  explicit BarreLecteur(QWidget* parent);
  QPushButton* Lecture = nullptr;
  QPushButton* Arret = nullptr;
  QPushButton* Precedent = nullptr;
  std::function<void(Bouton)> clic;
};

class DialogueMedia : public DialogueElement {
  Q_OBJECT
 public:
  // The file dialog's filter and title, and the language text of the special element.
  struct Fichiers {
    QString filtre;
    QString titre;
    int special = 0;
  };
  DialogueMedia(Contexte& contexte, const Description& description, const Fichiers& fichiers, QWidget* owner);
  ~DialogueMedia() override;

  // The bound of the excerpt when the length of the file is not known: a file
  // the back end cannot measure still gets an excerpt OK accepts.
  static constexpr int kBorneSansLongueur = 500000;

  QGroupBox* GroupBoxFichier = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // a file
  QLineEdit* Edit1 = nullptr;            // its drive-less path
  QPushButton* BitBtn1 = nullptr;        // the file dialog
  QRadioButton* RadioButton4 = nullptr;  // the special element
  QLabel* LabelDebut = nullptr;
  QSpinBox* SpinEdit1 = nullptr;  // start of the excerpt
  QLabel* LabelFin = nullptr;
  QSpinBox* SpinEdit2 = nullptr;  // end of the excerpt
  QPushButton* BitBtn2 = nullptr;  // the player's position as start
  QPushButton* BitBtn3 = nullptr;  // the player's position as end
  QSpinBox* SpinEdit3 = nullptr;   // the player's position
  BarreLecteur* MediaPlayer1 = nullptr;
  QWidget* Panel = nullptr;  // where the player shows a video
  QPushButton* BRetouch = nullptr;  // "Record"
  platform::MediaDevice Lecteur;

  // The kind handlers and the recording program.
  virtual void RadioButton1Click() = 0;
  virtual void RadioButton4Click() = 0;
  virtual void BitBtn1Click() = 0;
  virtual void BRetouchClick() = 0;

  void MediaPlayer1Click(BarreLecteur::Bouton bouton);
  void MediaPlayer1Notify();
  void SpinEdit1Change();
  void SpinEdit2Change();
  void SpinEdit3Change();
  void BitBtn2Click();
  void BitBtn3Click();

  bool estFichier() const;
  // The length the player reports for the open file, 0 when unknown.
  int longueur() const;

 protected:
  // A new element: the file kind, the action at the end, the first entry of the kind's lists.
  void nouveau() override;
  // The record's file and its excerpt, or the special element.
  void montreFichier(const model::TEnregElement& e);
  // The file dialog; the chosen file comes back drive-less.
  std::optional<QString> demandeFichier();
  // AfficheMedia on Edit1 in Panel; the excerpt controls shown when it opens.
  bool ouvreFichier();
  // The spin boxes' upper bounds from the open file's length (or the fallback).
  void bornes();
  // A newly chosen file's excerpt: all of it, the player at its start.
  void extraitEntier();
  // The file group at its place: the file's radio button as wide as its
  // caption asks, the path edit from x to the file dialog's button.
  void placeFichier(const QString& titre, QRect groupe, const QString& libelle, int largeurLibelle, int xEdit);
  // The excerpt's two rows from their labels' places: the spin box and the
  // button that takes the player's position follow each label.
  void placeExtrait(QPoint debut, QPoint fin);
  // The dialog's buttons in a row from the left at height y, and the dialog's size.
  void rangeBoutons(int y, std::initializer_list<QPushButton*> boutons);
  // The player and the excerpt controls shown or put away.
  void montreExtrait(bool visible);
  // Empty file (texteVide) or an empty excerpt refused, the focus on the control to mend.
  bool valideFichier(int texteVide);
  QString nomElement() const override;
  QString texteGrille(const QString& nom) const override;
  // The action group and the excerpt (the smaller value first; none for the
  // special element); the reverse transition "non" without an action.
  void champsMedia(model::TEnregElement& e) const;

  Fichiers fichiers_;
  std::vector<QComboBox*> listes_;  // the kind's own lists

 private:
  // The position counter follows the player while it plays.
  void suitLecture();
  platform::WindowTimer compteur_;
};

}  // namespace ostrivane::elements
