#pragma once
// The editor's state for the whole run: one object created by the main
// window and handed by reference to every component that uses it.
#include <QFont>
#include <QString>
#include <array>

#include "model/curseur.h"
#include "model/langue.h"
#include "model/pagesdifferees.h"
#include "model/passagescene.h"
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

  Curseur<TEnregPage> Pages;            // BASE\PAGES.TAE, the page table
  Curseur<TEnregElement> Act;           // BASE\<page>.ACT, the page's elements by cell
  Curseur<TEnregElement> Jou;           // BASE\<page>.Jou, the page's play order
  Curseur<TEnregElementPaque> Donnees;  // the project's packed data
  Curseur<TEnregMotCle> MotsCles;       // BASE\MOTS.PMG, the keywords
  // Each cursor's parts under the names the code reads them by; a routine
  // that works on a whole file with its record and index takes the cursor.
  EtatEditeur() = default;
  EtatEditeur(EtatEditeur&&) = delete;  // the names below refer to this object's own cursors
  RecordFile<TEnregPage>& TablePages = Pages.Fichier;
  TEnregPage& TamponPage = Pages.Tampon;
  int& IndexPage = Pages.Index;
  static constexpr int TaillePage = Curseur<TEnregPage>::Taille;
  RecordFile<TEnregElement>& FichierAct = Act.Fichier;
  TEnregElement& TamponAct = Act.Tampon;
  int& IndexAct = Act.Index;
  static constexpr int TailleAct = Curseur<TEnregElement>::Taille;
  RecordFile<TEnregElement>& FichierJou = Jou.Fichier;
  TEnregElement& TamponJou = Jou.Tampon;
  int& IndexJou = Jou.Index;
  static constexpr int TailleJou = Curseur<TEnregElement>::Taille;
  RecordFile<TEnregElementPaque>& FichierDonnees = Donnees.Fichier;
  TEnregElementPaque& TamponDonnees = Donnees.Tampon;
  int& IndexDonnees = Donnees.Index;
  static constexpr int TailleDonnees = Curseur<TEnregElementPaque>::Taille;
  RecordFile<TEnregMotCle>& FichierMotsCles = MotsCles.Fichier;
  TEnregMotCle& TamponMotsCles = MotsCles.Tampon;
  int& IndexMotsCles = MotsCles.Index;
  static constexpr int TailleMotsCles = Curseur<TEnregMotCle>::Taille;

  TableLignes LigneGauche{}, LigneHaut{}, LigneLargeur{}, LigneHauteur{}, LigneIndexJou{}, LigneDisparait{};

  QFont FonteCourante;
  quint32 Couleur1 = 0x000000;  // Windows RGB: black
  quint32 Couleur2 = 0x0000FF;  // red
  quint32 Couleur3 = 0x000000;

  int PageChoisie = 0;

  // The element being edited, as the element dialogs and the positioning
  // stage hand it to each other.
  PassageScene Passage;

  // Things done at most once in a run.
  bool ApercuLance = false;  // a preview player was started in this run
  bool IntroLancee = false;  // the intro window was created in this run
  bool RecentEnAttente = false;
  QString CheminEnAttente;

  // The hidden memos of the main window: language table, editor settings, project settings.
  TableLangue Langue;
  ConfigEditeur Config;
  ParamProjet Projet;

  // The open document's pages whose files are written when first needed: a
  // store of what the working folder will hold, so reading the state may fill it.
  mutable PagesDifferees Differees;

  // Initial values that depend on where and on what screen the editor runs.
  void initialise(const QString& dossierProg, int screenWidth);

  QString Traduction(int n) const { return Langue.Traduction(n); }
  // <program folder>\base, the working folder.
  QString Base() const { return DossierProg + QStringLiteral("\\base"); }
  // Per-row table entry for a grid row.
  static int rowIndex(int row) { return indexTable(row); }
};

}  // namespace ostrivane::model
