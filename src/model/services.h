#pragma once
// Drive kinds and the single-instance test, shared by the editor and the player.
#include <QChar>
#include <QString>

namespace ostrivane::platform {
class SingleInstance;
}  // namespace ostrivane::platform

namespace ostrivane::model {

// Kind of drive <letter>:\ as the fixed texts callers compare with:
// "Disque Dur", "Lecteur réseau", "Lecteur CD", or "Inconnu".
QString TypeLecteur(QChar letter);
inline const QString kDisqueDur = QStringLiteral("Disque Dur");
inline const QString kLecteurReseau = QStringLiteral("Lecteur r\u00e9seau");
inline const QString kLecteurCD = QStringLiteral("Lecteur CD");
inline const QString kInconnu = QStringLiteral("Inconnu");

// The name every copy of the editor and the player holds.
inline const QString kNomMutex = QStringLiteral("DDLFirstIntance");

// True when this is the only running copy (instance then holds the name for
// the life of the process).  Otherwise the first copy is asked for a window
// captioned caption (the caption of the form making the test): when it has
// one, "This application is already open." is shown and that window restored
// or raised; false either way.  The question goes to the other process, so
// this copy's own window can never answer it.
bool InstanceUnique(const QString& caption, platform::SingleInstance& instance);

}  // namespace ostrivane::model
