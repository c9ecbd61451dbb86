#pragma once
// What the element dialogs share about their controls: the keyword list, the
// lists filled from the language table, the controls that a transition or an
// action needs, the transition parameter, and the pickers of an action's
// parameters.  Names are compared with the language texts exactly.
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace ostrivane::model {
struct EtatEditeur;
class TableLangue;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

// The live keywords of BASE\MOTS.PMG, or text 460 alone when there is none
// (a missing file is created empty); item 0 selected.
void ChargeMotsCles(model::EtatEditeur& etat, QComboBox& combo);

// The value stored in ParamEffet: the number of lines of transitions 239..242,
// the Stretch box (1 or 0) for 221..224 and 229..236, else 0.  A Lines text
// that is no number raises ConvertError.
int ValeurParamEffet(const model::TableLangue& langue, const QComboBox& effet, const QLineEdit& lignes,
                     const QCheckBox& etirer);
// Shows the control that sets the transition's parameter, filled from
// TamponAct when an element is edited.
void MontreSelonEffet(const model::EtatEditeur& etat, const QString& effet, QCheckBox& etirer, QLineEdit& lignes,
                      QLabel& libelleLignes);
// Shows the parameter edits and picker buttons that the action needs.
void MontreSelonAction(const model::TableLangue& langue, const QString& action, QWidget& edit1, QWidget& bouton1,
                       QWidget& edit2, QWidget& bouton2);
// Parameter 1: a file (stored without its drive) or a page from the page picker.
void ChoixSelonAction(model::EtatEditeur& etat, const QString& action, QLineEdit& edit1);
// Parameter 2: the file that "open a file with another file" opens.
void ChoixFichierAction(model::EtatEditeur& etat, const QString& action, QLineEdit& edit2);

// The list fillers: each empties the combo box, then adds its language texts in order.
void RemplitFiltres(const model::TableLangue& langue, QComboBox& combo);      // 200..216
void RemplitActions(const model::TableLangue& langue, QComboBox& combo);      // 280..291
void RemplitDegrades(const model::TableLangue& langue, QComboBox& combo);     // 180..182
void RemplitFinsAnim(const model::TableLangue& langue, QComboBox& combo);     // 187..190
void RemplitModesPerso(const model::TableLangue& langue, QComboBox& combo);   // 194..195
void RemplitModesSon(const model::TableLangue& langue, QComboBox& combo);     // 380..382
void RemplitAlignements(const model::TableLangue& langue, QComboBox& combo);  // 145..147
void RemplitModesVideo(const model::TableLangue& langue, QComboBox& combo);   // 390..392
void RemplitFinsVideo(const model::TableLangue& langue, QComboBox& combo);    // 395..397
void RemplitLignes(const model::TableLangue& langue, QComboBox& combo);       // 300..360, the grid rows

}  // namespace ostrivane::dialogs
