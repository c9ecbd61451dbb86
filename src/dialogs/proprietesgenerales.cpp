#include "dialogs/proprietesgenerales.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/helppages.h"
#include "model/etatediteur.h"
#include "platform/errorguard.h"
#include "platform/ui.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;

const ProgrammeExterne kProgrammesExternes[6] = {
    {ConfigLigne::Dessin, "Drawing:", "EditRet", "BtChoixRet"},
    {ConfigLigne::Scanner, "Scanning:", "EditScan", "BtChoixSca"},
    {ConfigLigne::EnregistrementSon, "Sound Input:", "EditSons", "BtChoixSon"},
    {ConfigLigne::LectureVideo, "Video Playing:", "EditVideo", "BtChoixVid"},
    {ConfigLigne::MontageVideo, "Video Editing:", "EditMont", "BtChoixMon"},
    {ConfigLigne::EditionTexte, "Text Editing:", "EditText", "BtEditeur"},
};

QString boutonDeLigne(int ligne) {
  for (const ProgrammeExterne& p : kProgrammesExternes)
    if (p.ligne == ligne) return QString::fromLatin1(p.bouton);
  return QString();
}

TForm26::TForm26(EtatEditeur& etat, QWidget* owner) : DialogueBase(owner), etat_(etat) {
  setObjectName(QStringLiteral("Form26"));
  setWindowTitle(QStringLiteral("General Properties"));
  setFixedSize(460, 290);
  auto* groupe = new QGroupBox(QStringLiteral("Select Applications for :"), this);
  groupe->setGeometry(8, 8, 444, 236);
  QLineEdit** edits[] = {&EditRet, &EditScan, &EditSons, &EditVideo, &EditMont, &EditText};
  QPushButton** boutons[] = {&BtChoixRet, &BtChoixSca, &BtChoixSon, &BtChoixVid, &BtChoixMon, &BtEditeur};
  for (int i = 0; i < 6; ++i) {
    const ProgrammeExterne& p = kProgrammesExternes[i];
    const int y = 24 + 34 * i;
    auto* libelle = new QLabel(QString::fromLatin1(p.libelle), groupe);
    libelle->setGeometry(10, y + 3, 100, 17);
    auto* edit = new QLineEdit(groupe);
    edit->setObjectName(QString::fromLatin1(p.edit));
    edit->setGeometry(112, y, 262, 23);
    edit->setEnabled(false);  // only the chooser sets a program
    auto* bouton = new QPushButton(QStringLiteral("..."), groupe);
    bouton->setObjectName(QString::fromLatin1(p.bouton));
    bouton->setToolTip(QStringLiteral("Choose the program"));
    bouton->setGeometry(382, y, 50, 23);
    const QString nom = bouton->objectName();
    connect(bouton, &QPushButton::clicked, this, [this, nom] { guarded([this, nom] { BtChoixExtClick(nom); }); });
    *edits[i] = edit;
    *boutons[i] = bouton;
  }
  BSortir = new QPushButton(QStringLiteral("&Close"), this);
  BSortir->setObjectName(QStringLiteral("BSortir"));
  BSortir->setGeometry(146, 254, 80, 27);
  BitBtn5 = new QPushButton(QStringLiteral("&Help"), this);
  BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
  BitBtn5->setGeometry(234, 254, 80, 27);
  connect(BSortir, &QPushButton::clicked, this, [this] { guarded([this] { BSortirClick(); }); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
}

QLineEdit* TForm26::editDe(int ligne) const {
  QLineEdit* edits[] = {EditRet, EditScan, EditSons, EditVideo, EditMont, EditText};
  for (int i = 0; i < 6; ++i)
    if (kProgrammesExternes[i].ligne == ligne) return edits[i];
  return nullptr;
}

void TForm26::BtChoixExtClick(const QString& bouton) {
  for (const ProgrammeExterne& p : kProgrammesExternes) {
    if (bouton != QLatin1String(p.bouton)) continue;
    FileDialogRequest request;
    request.title = QStringLiteral("Choose the program");
    // Programs here have no extension: every file is offered.
    request.filter = QStringLiteral("All files|*");
    const std::optional<QString> choisi = ui().fileDialog(request);
    if (!choisi || choisi->isEmpty()) return;
    QLineEdit* edit = editDe(p.ligne);
    edit->setText(*choisi);
    etat_.Config.setLine(p.ligne, edit->text());
    return;
  }
}

void TForm26::FormActivate() {
  for (const ProgrammeExterne& p : kProgrammesExternes)
    if (etat_.Config.isSet(p.ligne)) editDe(p.ligne)->setText(etat_.Config.line(p.ligne));
}

void TForm26::BSortirClick() {
  setResult(ModalResult::None);
  done(ModalResult::None);
}

void TForm26::BitBtn5Click() {
  openHelpPage(etat_, QStringLiteral("parametrage.htm"), QStringLiteral("general_properties.htm"));
}

}  // namespace ostrivane::dialogs
