#include "dialogs/pageschoix.h"

#include <algorithm>
#include <QListWidget>
#include <QPushButton>

#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "platform/messageforms.h"
#include "model/pages.h"
#include "platform/errorguard.h"
#include "platform/numeric.h"
#include "platform/ui.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;

TFormpage::TFormpage(EtatEditeur& etat, QWidget* parent)
    : DialogueBase(parent, {.activation = Activation::Affichage, .centre = true}), etat_(etat) {
  setWindowTitle(QStringLiteral("Select the destination page"));
  setFixedSize(300, 280);
  ListBox1 = new QListWidget(this);
  ListBox1->setGeometry(8, 8, 284, 224);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setGeometry(40, 244, 89, 25);
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
  BitBtn2->setGeometry(170, 244, 89, 25);
  BitBtn2->setAutoDefault(false);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { guarded([this] { ListBox1DblClick(); }); });
}

void TFormpage::FormActivate() {
  ListBox1->clear();
  for (const TEnregPage& p : pagesVivantes(etat_)) ListBox1->addItem(libellePage(p));
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
}

int TFormpage::NumeroPageListe(int i) const {
  const QString line = ListBox1->item(i)->text();
  const int blank = line.indexOf(QLatin1Char(' '));
  return strToInt(line.left(blank < 0 ? 251 : std::min(blank, 251)));
}

void TFormpage::BitBtn1Click() {
  // Nothing selected counts as Cancel.
  if (ListBox1->currentRow() < 0) {
    BitBtn2Click();
    return;
  }
  etat_.PageChoisie = NumeroPageListe(ListBox1->currentRow());
  done(6);
}

void TFormpage::ListBox1DblClick() { BitBtn1Click(); }

void TFormpage::BitBtn2Click() {
  etat_.PageChoisie = 0;
  done(ModalResult::Cancel);
}

int AffichePage(EtatEditeur& etat, QWidget* parent) {
  TFormpage form(etat, parent);
  form.exec();
  return etat.PageChoisie;
}

}  // namespace ostrivane::dialogs
