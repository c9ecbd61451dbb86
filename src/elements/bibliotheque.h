#pragma once
// The media library picker: the content browser started in picker mode on
// the library folder, and its answer read back from repbiblio.txt in the
// program folder, where the browser writes it.
#include <QString>
#include <optional>

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::elements {

// The first <letter>:\biblio folder from A to Z, else the program folder.
QString DossierBibliotheque(const model::EtatEditeur& etat);
// <program folder>\repbiblio.txt
QString FichierReponseBiblio(const model::EtatEditeur& etat);

// Starts the browser (text 158, in the program folder) on the library folder,
// followed by the program folder when avecDossierProg, and waits with the
// windows painted and the input held back until the browser answers or ends.
// The chosen file's full path, or nothing ("$", no answer, no browser).  The
// answer file is gone and the cursor back afterwards.
std::optional<QString> LancementBiblio(model::EtatEditeur& etat, bool avecDossierProg);
// The first line of the answer file when it names a file; the file is deleted.
std::optional<QString> ReponseBiblio(model::EtatEditeur& etat);

}  // namespace ostrivane::elements
