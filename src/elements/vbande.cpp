#include "elements/vbande.h"

#include <QBuffer>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

#include "elements/dialoguebande.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "platform/errorguard.h"
#include "platform/errors.h"
#include "platform/imagecontrol.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;

const QString& TForm17::filtreImages() {
  static const QString f = QStringLiteral("Bitmaps (*.bmp)|*.bmp;");
  return f;
}

TForm17::TForm17(EtatEditeur& etat, DialogueBande& appelant, QWidget* owner)
    : DialogueBase(owner), DialogueAppelant(appelant), etat_(etat) {
  setObjectName(QStringLiteral("Form17"));
  setWindowTitle(QStringLiteral("Create an animated character"));
  setModal(true);
  Label1 = new QLabel(QStringLiteral("Click on 'New' to insert the individual frames making the animated character."), this);
  Label1->move(10, 10);
  Label2 = new QLabel(QStringLiteral("Make sure that each image is the same size (height and width). "), this);
  Label2->move(10, 30);
  ListBox1 = new QListWidget(this);
  ListBox1->setGeometry(10, 56, 400, 200);
  auto bouton = [this](const QString& texte, int x, int y) {
    auto* b = new QPushButton(texte, this);
    b->setGeometry(x, y, 100, 25);
    return b;
  };
  BitBtn1 = bouton(QStringLiteral("New"), 420, 56);
  BitBtn2 = bouton(QStringLiteral("Delete"), 420, 86);
  OKBtn = bouton(QStringLiteral("Create Image"), 420, 200);
  CancelBtn = bouton(QStringLiteral("Cancel"), 420, 230);
  Image1 = new ImageControl(this);
  Image1->hide();
  const int largeur = std::max({Label1->sizeHint().width(), Label2->sizeHint().width(), 520}) + 20;
  setFixedSize(largeur, 270);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
  connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void TForm17::FormActivate() {
  setResult(ModalResult::None);
  ListBox1->setFocus();
}

void TForm17::BitBtn1Click() {
  FileDialogRequest demande;
  demande.filter = filtreImages();
  const std::optional<QStringList> choisis = ui().filesDialog(demande);
  if (!choisis) return;
  QStringList fichiers;
  for (const QString& choisi : *choisis) fichiers.append(winfs::absolute(choisi));
  AjouteImages(fichiers);
}

void TForm17::AjouteImages(const QStringList& fichiers) {
  for (const QString& fichier : fichiers) {
    if (!media::ChargeImage(*Image1, fichier, cellules_, etat_.Langue)) continue;
    const int largeur = cellules_.LargeurImage, hauteur = cellules_.HauteurImage;
    if (LargeurPremiereImage == -1) {
      LargeurPremiereImage = largeur;
      HauteurPremiereImage = hauteur;
    } else if (largeur != LargeurPremiereImage || hauteur != HauteurPremiereImage) {
      const QChar b(' ');
      MessageOk(etat_.Traduction(70) + b + fichier + b + etat_.Traduction(71) + b + QString::number(largeur) +
                etat_.Traduction(72) + QString::number(hauteur) + etat_.Traduction(73) +
                QString::number(LargeurPremiereImage) + etat_.Traduction(72) + QString::number(HauteurPremiereImage) +
                etat_.Traduction(74));
      continue;
    }
    ListBox1->addItem(fichier);
  }
}

void TForm17::BitBtn2Click() {
  const int ligne = ListBox1->currentRow();
  if (ligne < 0) return;
  delete ListBox1->takeItem(ligne);
  // An empty list takes frames of any size again.
  if (ListBox1->count() == 0) LargeurPremiereImage = HauteurPremiereImage = -1;
}

QImage TForm17::assemble() {
  const int n = ListBox1->count(), largeur = LargeurPremiereImage, hauteur = HauteurPremiereImage;
  QImage bande = newBitmap(n * largeur, hauteur, QImage::Format_RGB32);
  if (bande.isNull()) return bande;
  bande.fill(Qt::white);
  QPainter p(&bande);
  for (int i = 0; i < n; ++i) {
    if (!media::ChargeImage(*Image1, ListBox1->item(i)->text(), cellules_, etat_.Langue)) return QImage();
    p.drawImage(QRect(i * largeur, 0, largeur, hauteur), Image1->picture(), QRect(0, 0, largeur, hauteur));
  }
  p.end();
  return bande;
}

void TForm17::OKBtnClick() {
  setResult(ModalResult::None);
  if (ListBox1->count() == 0) {
    MessageOk(etat_.Traduction(75));
    return;
  }
  FileDialogRequest demande;
  demande.mode = FileDialogRequest::Save;
  demande.filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
  std::optional<QString> choisi = ui().fileDialog(demande);
  if (!choisi) return;
  QString fichier = winfs::absolute(*choisi);
  if (winfs::extension(fichier).isEmpty()) fichier += QStringLiteral(".BMP");
  if (winfs::fileExists(fichier) && MessageOuiNonAnnuler(etat_.Traduction(112)) != ModalResult::Yes) return;
  const QImage bande = assemble();
  if (bande.isNull()) return;
  QByteArray octets;
  QBuffer tampon(&octets);
  tampon.open(QIODevice::WriteOnly);
  if (!bande.convertToFormat(QImage::Format_RGB888).save(&tampon, "BMP"))
    throw IoError(etat_.Traduction(43) + QChar(' ') + fichier);
  // A new file renamed into place: a failed write leaves the earlier strip whole.
  winfs::writeAllAtomic(fichier, octets);
  DialogueAppelant.RecoitBande(fichier.mid(2), QSize(LargeurPremiereImage, HauteurPremiereImage), ListBox1->count());
  done(ModalResult::Yes);
}

void TForm17::CancelBtnClick() { done(ModalResult::None); }

}  // namespace ostrivane::elements
