#include "dialogs/motsclesnouveau.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"
#include "model/messageboxes.h"
#include "platform/messageforms.h"
#include "dialogs/pageschoix.h"
#include "platform/errorguard.h"
#include "platform/numeric.h"
#include "platform/ui.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

constexpr int kLongueurSaisie = 149;

QLineEdit* addRow(QWidget* form, const QString& caption, int y) {
  auto* label = new QLabel(caption, form);
  label->setGeometry(12, y + 2, 90, 21);
  auto* edit = new QLineEdit(form);
  edit->setGeometry(106, y, 220, 23);
  edit->setMaxLength(kLongueurSaisie);
  label->setBuddy(edit);
  return edit;
}

}  // namespace

TForm24::TForm24(EtatEditeur& etat, FenetrePrincipale& fenetre, CellulesMotsCles& cellules, QWidget* parent)
    : DialogueBase(parent, {.activation = Activation::Affichage, .centre = true}),
      etat_(etat), fenetre_(fenetre), cellules_(cellules) {
  setWindowTitle(QStringLiteral("New Keyword"));
  setFixedSize(370, 160);
  Edit1 = addRow(this, QStringLiteral("Keyword:"), 12);
  Edit2 = addRow(this, QStringLiteral("Go to Page:"), 44);
  BtAct = new QPushButton(QStringLiteral("..."), this);
  BtAct->setGeometry(332, 44, 26, 23);
  BtAct->setAutoDefault(false);
  Edit3 = addRow(this, QStringLiteral("Go to Column:"), 76);
  BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
  BitBtn1->setGeometry(12, 120, 89, 25);
  BitBtn1->setDefault(true);
  BitBtn2 = new QPushButton(QStringLiteral("Cancel"), this);
  BitBtn2->setGeometry(140, 120, 89, 25);
  BitBtn2->setAutoDefault(false);
  BitBtn5 = new QPushButton(QStringLiteral("&Help"), this);
  BitBtn5->setGeometry(268, 120, 89, 25);
  BitBtn5->setAutoDefault(false);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
  connect(BtAct, &QPushButton::clicked, this, [this] { guarded([this] { BtActClick(); }); });
}

void TForm24::FormActivate() {
  Edit1->setFocus();
  if (!cellules_.MotCleModifie) return;
  setWindowTitle(etat_.Traduction(459));
  etat_.IndexMotsCles = strToInt(cellules_.IndexMotCleEdite);
  etat_.TamponMotsCles = etat_.FichierMotsCles.read(etat_.IndexMotsCles);
  Edit1->setText(etat_.TamponMotsCles.MotCle());
  Edit2->setText(etat_.TamponMotsCles.PageCible());
  Edit3->setText(etat_.TamponMotsCles.ColonneCible());
}

void TForm24::BitBtn1Click() {
  setResult(0);
  if (Edit1->text().isEmpty()) {
    MessageOk(etat_.Traduction(34));
    Edit1->setFocus();
    return;
  }
  if (Edit2->text().isEmpty()) {
    MessageOk(etat_.Traduction(35));
    Edit2->setFocus();
    return;
  }
  etat_.TamponMotsCles.setMotCle(Edit1->text());
  etat_.TamponMotsCles.setPageCible(Edit2->text());
  etat_.TamponMotsCles.setColonneCible(Edit3->text());
  if (cellules_.MotCleModifie) {
    etat_.IndexMotsCles = strToInt(cellules_.IndexMotCleEdite);
    etat_.FichierMotsCles.write(etat_.IndexMotsCles, etat_.TamponMotsCles);
  } else {
    etat_.IndexMotsCles = etat_.FichierMotsCles.append(etat_.TamponMotsCles);
  }
  etat_.Modifie = true;
  cellules_.MotCleModifie = false;
  done(6);
}

void TForm24::BtActClick() {
  if (AffichePage(etat_, this) != 0) Edit2->setText(QString::number(etat_.PageChoisie));
}

void TForm24::BitBtn5Click() { fenetre_.PageAide(QStringLiteral("motscles.htm"), QStringLiteral("keywords.htm")); }

int AfficheNouveauMotCle(EtatEditeur& etat, FenetrePrincipale& fenetre, CellulesMotsCles& cellules, QWidget* parent) {
  TForm24 form(etat, fenetre, cellules, parent);
  return form.exec();
}

void EcritCellule(QPainter& canvas, const QRect& rect, const QString& text, int alignment) {
  const Qt::Alignment horizontal = alignment == 2 ? Qt::AlignHCenter : alignment == 3 ? Qt::AlignRight : Qt::AlignLeft;
  canvas.save();
  canvas.setClipRect(rect);
  canvas.drawText(rect, int(horizontal | Qt::AlignTop | Qt::TextSingleLine), text);
  canvas.restore();
}

}  // namespace ostrivane::dialogs
