#pragma once
// The editor's state for the whole run: one object created by the main
// window and handed by reference to every component that uses it.
#include <QFont>
#include <QString>
#include <array>

#include "model/langue.h"
#include "model/recordfile.h"
#include "model/records.h"
#include "model/settings.h"

namespace ostrivane::model {

using TableLignes = std::array<int, kLignesTables>;  // index indexTable(row)

struct EtatEditeur {
  // Program folder (Windows form, no trailing '\') and the drives.
  QString DossierProg;
  QString LecteurCourant;  // "X:" put in front of drive-less media paths
  QString LecteurCD;       // "X:" of the last CD-ROM drive, empty when none
  QString Lecteur1, Lecteur2, Lecteur3, Lecteur4;

  int LargeurPage = 640;
  int HauteurPage = 480;
  bool PagesPresentes = false;
  bool Modifie = false;
  QString NomLangue = QStringLiteral("FRENCH");

  QString CurrentProjectFile;  // text 91 while the project is untitled
  QString ProjectDir;
  QString ProjectBase;  // folder + "\" + document name without its extension

  int PageCourante = 1;
  int LigneCourante = 1;
  int ColonneCourante = 1;
  bool ModeModif = false;
  bool ModifPage = false;
  QString LibelleCellule = QStringLiteral("0");

  RecordFile<TEnregPage> TablePages;
  TEnregPage TamponPage;
  int IndexPage = 0;
  static constexpr int TaillePage = TEnregPage::Size;

  RecordFile<TEnregElement> FichierAct;
  TEnregElement TamponAct;
  int IndexAct = 0;
  static constexpr int TailleAct = TEnregElement::Size;

  RecordFile<TEnregElement> FichierJou;
  TEnregElement TamponJou;
  int IndexJou = 0;
  static constexpr int TailleJou = TEnregElement::Size;

  RecordFile<TEnregElementPaque> FichierDonnees;
  TEnregElementPaque TamponDonnees;
  int IndexDonnees = 0;
  static constexpr int TailleDonnees = TEnregElementPaque::Size;

  RecordFile<TEnregMotCle> FichierMotsCles;
  TEnregMotCle TamponMotsCles;
  int IndexMotsCles = 0;
  static constexpr int TailleMotsCles = TEnregMotCle::Size;

  TableLignes LigneGauche{}, LigneHaut{}, LigneLargeur{}, LigneHauteur{}, LigneIndexJou{}, LigneDisparait{};

  QFont FonteCourante;
  quint32 Couleur1 = 0x000000;  // Windows RGB: black
  quint32 Couleur2 = 0x0000FF;  // red
  quint32 Couleur3 = 0x000000;

  int PageChoisie = 0;

  // The element being edited, and what the element dialogs and the
  // positioning stage hand each other.
  int IndexActSauve = 0;  // its FichierAct index while the stage runs
  int LignePosi2 = 0, ColonnePosi2 = 0;  // its cell
  int IndexPosi2 = -1;  // its index in <page>.Jou
  bool ApercuPosi2 = false;  // open the stage as a preview
  bool PosiModifie = false;  // the author confirmed a placement
  bool ApercuLance = false;  // a preview player was started in this run
  bool IntroLancee = false;  // the intro window was created in this run
  bool RecentEnAttente = false;
  QString CheminEnAttente;

  // The hidden memos of the main window: language table, editor settings, project settings.
  TableLangue Langue;
  ConfigEditeur Config;
  ParamProjet Projet;

  // Initial values that depend on where and on what screen the editor runs.
  void initialise(const QString& dossierProg, int screenWidth);

  QString Traduction(int n) const { return Langue.Traduction(n); }
  // <program folder>\base, the working folder.
  QString Base() const { return DossierProg + QStringLiteral("\\base"); }
  // Per-row table entry for a grid row.
  static int rowIndex(int row) { return indexTable(row); }
};

}  // namespace ostrivane::model
