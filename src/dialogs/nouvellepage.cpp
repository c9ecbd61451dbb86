#include "dialogs/nouvellepage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "platform/messageforms.h"
#include "model/pages.h"
#include "platform/errorguard.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;

TForm2::TForm2(EtatEditeur& etat, FenetrePrincipale& fenetre, QWidget* parent)
    : DialogueBase(parent, {.activation = Activation::Affichage, .centre = true}), etat_(etat), fenetre_(fenetre) {
  setWindowTitle(QStringLiteral("New Page"));
  setFixedSize(345, 130);
  Label1 = new QLabel(QStringLiteral("Page #:"), this);
  Label1->setGeometry(12, 16, 60, 21);
  Edit1 = new QLineEdit(this);
  Edit1->setGeometry(80, 14, 60, 23);
  Label2 = new QLabel(QStringLiteral("Title:"), this);
  Label2->setGeometry(12, 50, 60, 21);
  Edit2 = new QLineEdit(this);
  Edit2->setGeometry(80, 48, 250, 23);
  Edit2->setMaxLength(Capacity::TitrePage);
  Label1->setBuddy(Edit1);
  Label2->setBuddy(Edit2);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setGeometry(12, 92, 89, 25);
  BitBtn1->setDefault(true);
  BitBtn5 = new QPushButton(QStringLiteral("&Help"), this);
  BitBtn5->setGeometry(126, 92, 89, 25);
  BitBtn5->setAutoDefault(false);
  BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
  BitBtn2->setGeometry(240, 92, 89, 25);
  BitBtn2->setAutoDefault(false);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
}

void TForm2::FormActivate() {
  CompactePages(etat_);
  if (!etat_.ModifPage) {
    Edit1->setText(QString::number(NumeroPropose(etat_)));
    Edit2->setFocus();
    etat_.IndexPage = appendIndex(etat_);
  } else {
    ChargePageModifiee();
  }
}

void TForm2::ChargePageModifiee() {
  pageFound_ = false;
  const std::vector<TEnregPage> all = etat_.TablePages.readAll();
  for (size_t i = 0; i < all.size(); ++i) {
    if (!all[i].estVivant() || all[i].NumeroPage() != etat_.PageCourante) continue;
    pageFound_ = true;
    etat_.IndexPage = int(i) + 1;
    etat_.TamponPage = all[i];
    AncienNumero = all[i].NumeroPage();
    Edit1->setText(QString::number(AncienNumero));
    Edit2->setText(all[i].TitrePage());
    setWindowTitle(etat_.Traduction(108));
    Edit2->setFocus();
    return;
  }
  MessageOk(etat_.Traduction(62));
}

void TForm2::BitBtn1Click() {
  setResult(0);
  const QString titre = Edit2->text();
  // One blank is the table's mark of a deleted page: no title either.
  if (titre.isEmpty() || titre == QStringLiteral(" ")) {
    MessageOk(etat_.Traduction(36));
    Edit2->setFocus();
    return;
  }
  if (Edit1->text().isEmpty()) {
    MessageOk(etat_.Traduction(37));
    Edit1->setFocus();
    return;
  }
  const int numero = strToInt(Edit1->text());
  if (numero < 1) {
    MessageOk(etat_.Traduction(38));
    Edit1->setFocus();
    return;
  }
  if (etat_.ModifPage) {
    // Editing a page that was not found would overwrite another one.
    if (!pageFound_) {
      MessageOk(etat_.Traduction(62));
      return;
    }
    const int edited = etat_.IndexPage;
    if (numero != AncienNumero) {
      if (PageExiste(etat_, numero)) {
        MessageOk(etat_.Traduction(39));
        Edit1->setFocus();
        return;
      }
      if (!RenommePage(etat_, AncienNumero, numero)) return;
      AncienNumero = numero;
    }
    etat_.IndexPage = edited;
  } else {
    if (PageExiste(etat_, numero)) {
      MessageOk(etat_.Traduction(39));
      Edit1->setFocus();
      return;
    }
    etat_.IndexPage = appendIndex(etat_);
  }

  etat_.TamponPage.setNumeroPage(numero);
  etat_.TamponPage.setTitrePage(titre);
  etat_.TablePages.write(etat_.IndexPage, etat_.TamponPage);

  if (!etat_.ModifPage) {
    if (etat_.PageCourante != 0) etat_.FichierAct.close();
    etat_.PageCourante = numero;
    const QString stem = winfs::join(etat_.Base(), QString::number(numero));
    // Nothing the open kept for that number may land over the new page later.
    assurePage(etat_, numero);
    // A play-order file left by a deleted page of that number is not this page's.
    winfs::tryRemoveFile(stem + QStringLiteral(".Jou"));
    etat_.FichierAct.create(stem + QStringLiteral(".ACT"));
    etat_.IndexAct = 0;
  } else {
    etat_.PageCourante = numero;
  }
  etat_.ModifPage = false;
  fenetre_.setUndoEnabled(false);
  TriePages(etat_);
  done(6);
}

void TForm2::BitBtn2Click() {
  etat_.ModifPage = false;
  done(ModalResult::Cancel);
}

void TForm2::BitBtn5Click() {
  fenetre_.PageAide(QStringLiteral("nouvelle_page.htm"), QStringLiteral("new_page.htm"));
}

}  // namespace ostrivane::dialogs
