#pragma once
// The toolbar buttons' pictures, drawn here: a normal and a greyed state.
#include <QIcon>
#include <QString>

namespace ostrivane::editor {

// The picture of a toolbar button by its name ("BNew", "BOpen", ...); an
// unknown name gives an empty icon.
QIcon glypheBouton(const QString& nom);

}  // namespace ostrivane::editor
