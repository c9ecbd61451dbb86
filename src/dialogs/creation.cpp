#include "dialogs/creation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "media/export.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "platform/errorguard.h"
#include "platform/ui.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

// Escape and the close box: result 2, as Cancel.
TFCreation::TFCreation(Exportation& exportation, QWidget* owner)
    : DialogueBase(owner, {.resultatAnnule = ModalResult::Cancel}), exportation_(exportation) {
  setObjectName(QStringLiteral("FCreation"));
  setWindowTitle(QStringLiteral("Export Presentation"));
  setFixedSize(400, 240);
  const char* captions[] = {"Title of your Presentation:", "Sub-directory for Video:", "Sub-directory for Sound:",
                            "Sub-directory for Images:", "Sub-directory for Text:"};
  QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5};
  for (int i = 0; i < 5; ++i) {
    auto* l = new QLabel(QString::fromLatin1(captions[i]), this);
    l->move(8, 12 + i * 32);
    *edits[i] = new QLineEdit(this);
    (*edits[i])->setGeometry(190, 8 + i * 32, 200, 22);
  }
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setGeometry(60, 200, 85, 25);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setGeometry(155, 200, 85, 25);
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  HelpBtn->setGeometry(250, 200, 85, 25);
  connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { guarded([this] { exportation_.aide(); }); });
}

void TFCreation::ouvreAide() { exportation_.aide(); }

void TFCreation::FormActivate() {
  const EtatEditeur& etat = exportation_.etat();
  Edit1->setText(exportation_.nomProjet());
  Edit2->setText(etat.Traduction(110));
  Edit3->setText(etat.Traduction(111));
  Edit4->setText(etat.Traduction(402));
  Edit5->setText(etat.Traduction(403));
}

void TFCreation::OKBtnClick() {
  const EtatEditeur& etat = exportation_.etat();
  if (Edit1->text().isEmpty() || Edit2->text().isEmpty() || Edit3->text().isEmpty()) {
    MessageOk(etat.Traduction(27));
    done(7);
    return;
  }
  EtatExport& x = exportation_.Export;
  const QString refused = exportation_.titreRefuse(Edit1->text());
  if (!refused.isEmpty()) {
    MessageOk(refused);
    Edit1->setFocus();
    return;
  }
  // A drive root keeps one separator before the sub-folder names.
  QString folder = x.RepExport;
  while (folder.endsWith('\\')) folder.chop(1);
  auto sub = [&](const QLineEdit* e) { return folder + QLatin1Char('\\') + e->text(); };
  x.RepVideo = sub(Edit2);
  x.RepSon = sub(Edit3);
  x.RepImages = sub(Edit4);
  x.RepTexte = sub(Edit5);
  x.TitreExport = Edit1->text();
  for (const QString& f : {x.RepExport, x.RepVideo, x.RepSon, x.RepImages, x.RepTexte})
    if (!exportation_.CreeRepertoire(f)) {
      done(7);
      return;
    }
  done(ModalResult::Yes);
}

}  // namespace ostrivane::dialogs
