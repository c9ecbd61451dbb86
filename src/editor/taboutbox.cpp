#include "editor/taboutbox.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "dialogs/helppages.h"
#include "media/picture.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "platform/errorguard.h"
#include "platform/errors.h"
#include "platform/imagecontrol.h"
#include "platform/messageforms.h"
#include "platform/winfs.h"

namespace ostrivane::editor {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

QLabel* label(const QString& text, QWidget* parent, const QRect& where, int pointSize, bool bold = false) {
  QLabel* l = new QLabel(text, parent);
  l->setGeometry(where);
  l->setWordWrap(true);
  QFont f = l->font();
  f.setPointSize(pointSize);
  f.setBold(bold);
  l->setFont(f);
  return l;
}

}  // namespace

TAboutBox::TAboutBox(EtatEditeur& etat, QWidget* owner)
    : DialogueBase(owner, {.activation = Activation::PremiereFois, .centre = true}), etat_(etat) {
  setWindowTitle(QStringLiteral("About Ostrivane"));
  setFixedSize(340, 276);
  Panel1 = new QFrame(this);
  Panel1->setGeometry(8, 8, 324, 218);
  Panel1->setFrameShape(QFrame::Panel);
  Panel1->setFrameShadow(QFrame::Sunken);
  Image1 = new ImageControl(Panel1);
  Image1->setGeometry(12, 12, 96, 96);
  Image1->setStretch(true);
  Image1->setTransparent(true);
  ProductName = label(QStringLiteral("Ostrivane"), Panel1, QRect(120, 14, 190, 28), 16, true);
  Version = label(QStringLiteral("Version 1.6"), Panel1, QRect(120, 46, 190, 18), 9);
  Copyright = label(QStringLiteral("Copyright \u00a9 The Ostrivane team. All rights reserved."), Panel1,
                    QRect(120, 68, 190, 36), 8);
  Comments = label(QStringLiteral("Builds interactive multimedia presentations out of pages of sounds, "
                                  "videos, pictures, texts and click zones."),
                   Panel1, QRect(12, 116, 300, 50), 8);
  Label1 = label(QStringLiteral("Presentations are played by tovique."), Panel1, QRect(12, 168, 300, 18), 8);
  Label2 = label(QStringLiteral("The help pages: contents and first steps"), Panel1, QRect(12, 190, 300, 18), 8);
  QFont link = Label2->font();
  link.setUnderline(true);
  Label2->setFont(link);
  QPalette blue = Label2->palette();
  blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
  Label2->setPalette(blue);
  Label2->setCursor(Qt::PointingHandCursor);
  Label2->installEventFilter(this);
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setGeometry(125, 238, 89, 25);
  OKButton->setDefault(true);
  connect(OKButton, &QPushButton::clicked, this, [this] { done(ModalResult::Ok); });
}

void TAboutBox::loadPicture() {
  media::PictureCells cells;
  try {
    media::ChargeImage(*Image1, winfs::join(etat_.DossierProg, QStringLiteral("apropos.png")), cells, etat_.Langue);
  } catch (const IoError& e) {
    // The box still opens, without its picture.
    MessageOk(e.message());
  }
}

bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label2 && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    guarded([this] { Label2Click(); });
    return true;
  }
  return DialogueBase::eventFilter(watched, event);
}

void TAboutBox::Label2Click() { NotresiteWeb1Click(etat_); }

void NotresiteWeb1Click(const EtatEditeur& etat) {
  dialogs::openHelpPage(etat, QStringLiteral("sommaire.htm"), QStringLiteral("homeqlv.htm"));
}

}  // namespace ostrivane::editor
