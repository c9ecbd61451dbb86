#pragma once
// Media lookup across drives.  Element records keep media paths without a
// drive ("\IMAGES\Photo.JPG") so that a presentation plays from whatever drive
// it was copied to; a lookup finds the drive that holds the file and leaves it
// in LecteurCourant, and the caller then uses LecteurCourant + path.
#include <QString>

namespace ostrivane::model {
struct EtatEditeur;
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::media {

// A program's drive table when it keeps one of its own (the player).
struct Lecteurs {
  QString LecteurCourant;  // "X:" put in front of every drive-less path
  QString LecteurCD;       // the CD drive found at start-up, empty when none
  QString Lecteur1, Lecteur2, Lecteur3, Lecteur4;
};

// The six drive cells of a program, by reference, so that the editor's state
// and the player's table both go through the same lookups.
struct DriveCells {
  QString& LecteurCourant;
  QString& LecteurCD;
  QString& Lecteur1;
  QString& Lecteur2;
  QString& Lecteur3;
  QString& Lecteur4;

  DriveCells(Lecteurs& t)  // NOLINT: a table is its cells
      : LecteurCourant(t.LecteurCourant), LecteurCD(t.LecteurCD), Lecteur1(t.Lecteur1),
        Lecteur2(t.Lecteur2), Lecteur3(t.Lecteur3), Lecteur4(t.Lecteur4) {}
  DriveCells(model::EtatEditeur& etat);  // NOLINT
};

// Start-up scan of 'A'..'Z': the last CD drive goes to LecteurCD, known drives
// fill Lecteur1..Lecteur4 in letter order and the scan stops once Lecteur4 is
// filled.  LecteurCourant := the drive of programFolder ("C:" when it has none).
void scanDrives(DriveCells drives, const QString& programFolder);

// True when LecteurCourant + path names a file, after trying in turn the
// current drive, LecteurCD, Lecteur1..Lecteur4 and then every drive.
bool ChercheFichier(DriveCells drives, const QString& path);
// Every known drive 'A'..'Z' is tried; the last one holding the file becomes LecteurCourant.
bool ChercheLecteurs(DriveCells drives, const QString& path);

namespace playerside {
// The player's lookup: the same, but a file found nowhere shows message 41 first.
bool ChercheFichier(DriveCells drives, const QString& path, const model::TableLangue& langue);
}  // namespace playerside

}  // namespace ostrivane::media
