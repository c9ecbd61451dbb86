#include "elements/questionsimage.h"

#include <QKeyEvent>
#include <algorithm>
#include <QLabel>
#include <QPushButton>

#include "platform/ui.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;

QuestionImage::QuestionImage(const QString& titre, const QString& oui, const QString& non, const QString& message,
                             QWidget* owner)
    // The close box: neither answer.
    : DialogueBase(owner, {.resultatAnnule = ModalResult::Cancel}) {
  setWindowTitle(titre);
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(true);
  BoutonOui = new QPushButton(oui, this);
  BoutonNon = new QPushButton(non, this);
  // Two buttons side by side, each as wide as the longer answer needs.
  const int bouton = std::max({190, BoutonOui->sizeHint().width(), BoutonNon->sizeHint().width()});
  const int largeur = 2 * bouton + 40;
  setFixedSize(largeur, 170);
  Label1 = new QLabel(message, this);
  Label1->setGeometry(12, 10, largeur - 24, 110);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(true);
  BoutonOui->setGeometry(12, 130, bouton, 28);
  BoutonNon->setGeometry(largeur - 12 - bouton, 130, bouton, 28);
  connect(BoutonOui, &QPushButton::clicked, this, [this] { done(ModalResult::Yes); });
  connect(BoutonNon, &QPushButton::clicked, this, [this] { done(ModalResult::No); });
}

void QuestionImage::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    done(ModalResult::No);
    return;
  }
  DialogueBase::keyPressEvent(event);
}

TFormstretch::TFormstretch(const QString& message, QWidget* owner)
    : QuestionImage(QStringLiteral("Warning"), QStringLiteral("Stretch this image"),
                    QStringLiteral("Change the dimensions of the row"), message, owner) {
  setObjectName(QStringLiteral("Formstretch"));
}

TFormstretch2::TFormstretch2(const QString& message, QWidget* owner)
    : QuestionImage(QStringLiteral("Image positions"), QStringLiteral("Change the positions"),
                    QStringLiteral("Keep the former positions"), message, owner) {
  setObjectName(QStringLiteral("Formstretch2"));
}

int DemandeEtirer(const QString& MessageEtirer, QWidget* owner) {
  TFormstretch boite(MessageEtirer, owner);
  return boite.exec();
}

int DemandePositions(const QString& MessageEtirer, QWidget* owner) {
  TFormstretch2 boite(MessageEtirer, owner);
  return boite.exec();
}

}  // namespace ostrivane::elements
