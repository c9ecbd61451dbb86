#pragma once
// Starting the external programs of the editor settings (drawing 0,
// scanning 1, sound input 2, video playing 3, video editing 4, text editing
// 13) from the element dialogs' tool buttons and the main window's menus.
// A program is started by its path as a whole, with the media file as one
// separate argument, never through a shell.
#include <QString>
#include <QStringList>

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

// True for the lines whose program is handed a media file (drawing, video
// playing, text editing).
bool ligneAvecFichier(int ligne);

// A drive-less media path ("\dir\file.ext") found on a drive, which becomes
// LecteurCourant, with that drive in front; empty for an empty path, a
// special name or a file found nowhere.
QString fichierTrouve(model::EtatEditeur& etat, const QString& fichier);
// The argument list of a program for a file in Windows form: the file's host
// path, which is what a program here opens; nothing for an empty one.
QStringList argumentFichier(const QString& fichierWindows);

// A program has been chosen for the line: neither "$" nor empty.
bool programmeChoisi(const model::EtatEditeur& etat, int ligne);

// Starts the program of a settings line with the arguments; nothing when the
// line is "$" or empty.  Start failures are not reported.
void demarreOutil(const model::EtatEditeur& etat, int ligne, const QStringList& arguments);

// A tool button of an element dialog: settings line ligne and the dialog's
// drive-less file (or empty).  A line still "$" first opens General
// Properties on the line's chooser; the program starts once one is chosen.
void LanceOutilExterne(model::EtatEditeur& etat, int ligne, const QString& fichier);

}  // namespace ostrivane::dialogs
