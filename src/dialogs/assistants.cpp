#include "dialogs/assistants.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <array>
#include <initializer_list>

#include "dialogs/pageschoix.h"
#include "model/etatediteur.h"
#include "model/langue.h"
#include "model/recordfile.h"
#include "model/records.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

bool isOneOf(const TableLangue& langue, const QString& text, std::initializer_list<int> numbers) {
  for (int n : numbers)
    if (text == langue.Traduction(n)) return true;
  return false;
}

// Transitions whose parameter is a number of lines, and those that can stretch the picture.
bool takesLines(const TableLangue& langue, const QString& effet) { return isOneOf(langue, effet, {239, 240, 241, 242}); }
bool takesStretch(const TableLangue& langue, const QString& effet) {
  return isOneOf(langue, effet, {221, 222, 223, 224, 229, 230, 231, 232, 233, 234, 235, 236});
}

// A file for an action's parameter, kept without its drive as every stored media path is.
void chooseFile(QLineEdit& edit) {
  FileDialogRequest request;
  request.filter = QStringLiteral("*.*|*.*");
  if (const std::optional<QString> chosen = ui().fileDialog(request)) edit.setText(winfs::absolute(*chosen).mid(2));
}

// The language texts of each list, first and last.
enum Liste { Filtres, Actions, Degrades, FinsAnim, ModesPerso, ModesSon, Alignements, ModesVideo, FinsVideo, Lignes };
struct Textes {
  int premier, dernier;
};
constexpr std::array<Textes, 10> kListes{{
    {200, 216},  // filters
    {280, 291},  // actions
    {180, 182},  // gradient kinds
    {187, 190},  // end options of characters and animations
    {194, 195},  // play modes of a character
    {380, 382},  // play options of a sound
    {145, 147},  // text alignments
    {390, 392},  // play/stop modes of a video
    {395, 397},  // end options of a video
    {300, 360},  // grid rows 1..61
}};

void remplit(const TableLangue& langue, QComboBox& combo, Liste liste) {
  combo.clear();
  for (int n = kListes[liste].premier; n <= kListes[liste].dernier; ++n) combo.addItem(langue.Traduction(n));
}

}  // namespace

void ChargeMotsCles(EtatEditeur& etat, QComboBox& combo) {
  const QString path = winfs::join(etat.Base(), QStringLiteral("MOTS.PMG"));
  const QString none = etat.Traduction(460);
  if (!winfs::fileExists(path)) {
    etat.FichierMotsCles.create(path);
    etat.FichierMotsCles.close();
    combo.clear();
    combo.addItem(none);
    combo.setCurrentIndex(0);
    return;
  }
  etat.FichierMotsCles.open(path);
  const std::vector<TEnregMotCle> records = etat.FichierMotsCles.readAll();
  etat.FichierMotsCles.close();
  combo.setEnabled(false);
  combo.clear();
  for (const TEnregMotCle& m : records)
    if (m.estVivant()) combo.addItem(m.MotCle());
  // A file without keywords, empty or all deleted, offers "no keyword".
  if (combo.count() == 0) combo.addItem(none);
  combo.setEnabled(true);
  combo.setCurrentIndex(0);
}

int ValeurParamEffet(const TableLangue& langue, const QComboBox& effet, const QLineEdit& lignes,
                     const QCheckBox& etirer) {
  const QString nom = effet.currentText();
  if (takesLines(langue, nom)) return strToInt(lignes.text());
  if (takesStretch(langue, nom)) return etirer.isChecked() ? 1 : 0;
  return 0;
}

void MontreSelonEffet(const EtatEditeur& etat, const QString& effet, QCheckBox& etirer, QLineEdit& lignes,
                      QLabel& libelleLignes) {
  const int stored = etat.ModeModif ? etat.TamponAct.ParamEffet() : 0;
  if (takesLines(etat.Langue, effet)) {
    etirer.hide();
    lignes.show();
    libelleLignes.show();
    lignes.setText(stored != 0 ? QString::number(stored) : QStringLiteral("2"));
    return;
  }
  lignes.hide();
  libelleLignes.hide();
  if (takesStretch(etat.Langue, effet)) {
    etirer.show();
    etirer.setChecked(stored != 0);
  } else {
    etirer.hide();
  }
}

void MontreSelonAction(const TableLangue& langue, const QString& action, QWidget& edit1, QWidget& bouton1,
                       QWidget& edit2, QWidget& bouton2) {
  bool e1 = true, b1 = true, e2 = false, b2 = false;
  if (isOneOf(langue, action, {280, 287, 289, 290, 291})) {
    e1 = b1 = false;
  } else if (isOneOf(langue, action, {282, 286})) {
    b1 = false;
  } else if (isOneOf(langue, action, {283})) {
    e2 = true;
  } else if (isOneOf(langue, action, {285})) {
    e2 = b2 = true;
  }
  edit1.setVisible(e1);
  bouton1.setVisible(b1);
  edit2.setVisible(e2);
  bouton2.setVisible(b2);
}

void ChoixSelonAction(EtatEditeur& etat, const QString& action, QLineEdit& edit1) {
  if (isOneOf(etat.Langue, action, {284, 285, 288})) {
    chooseFile(edit1);
  } else if (isOneOf(etat.Langue, action, {281, 283})) {
    if (AffichePage(etat, edit1.window()) != 0) edit1.setText(QString::number(etat.PageChoisie));
  }
}

void ChoixFichierAction(EtatEditeur& etat, const QString& action, QLineEdit& edit2) {
  if (isOneOf(etat.Langue, action, {285})) chooseFile(edit2);
}

void RemplitFiltres(const TableLangue& langue, QComboBox& combo) { remplit(langue, combo, Filtres); }
void RemplitActions(const TableLangue& langue, QComboBox& combo) { remplit(langue, combo, Actions); }
void RemplitDegrades(const TableLangue& langue, QComboBox& combo) { remplit(langue, combo, Degrades); }
void RemplitFinsAnim(const TableLangue& langue, QComboBox& combo) { remplit(langue, combo, FinsAnim); }
void RemplitModesPerso(const TableLangue& langue, QComboBox& combo) { remplit(langue, combo, ModesPerso); }
void RemplitModesSon(const TableLangue& langue, QComboBox& combo) { remplit(langue, combo, ModesSon); }
void RemplitAlignements(const TableLangue& langue, QComboBox& combo) { remplit(langue, combo, Alignements); }
void RemplitModesVideo(const TableLangue& langue, QComboBox& combo) { remplit(langue, combo, ModesVideo); }
void RemplitFinsVideo(const TableLangue& langue, QComboBox& combo) { remplit(langue, combo, FinsVideo); }
void RemplitLignes(const TableLangue& langue, QComboBox& combo) { remplit(langue, combo, Lignes); }

}  // namespace ostrivane::dialogs
