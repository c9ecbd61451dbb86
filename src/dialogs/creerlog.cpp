#include "dialogs/creerlog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "media/export.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "platform/drives.h"
#include "platform/errorguard.h"
#include "platform/errors.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {
const QString kParent = QStringLiteral("..");

QPushButton* button(QWidget* parent, const QString& caption, int x, int y) {
  auto* b = new QPushButton(caption, parent);
  b->setGeometry(x, y, 110, 25);
  return b;
}
}  // namespace

// Escape and the close box: result 2, as Cancel.
TFCreerLog::TFCreerLog(Exportation& exportation, QWidget* owner)
    : DialogueBase(owner, {.resultatAnnule = ModalResult::Cancel}), exportation_(exportation) {
  setObjectName(QStringLiteral("FCreerLog"));
  setWindowTitle(QStringLiteral("Select a directory for your presentation"));
  setFixedSize(420, 330);
  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setGeometry(8, 8, 280, 24);
  for (const Drive& d : driveTable().drives()) DriveComboBox1->addItem(QString(d.letter) + QLatin1Char(':'));
  DirLabel = new QLabel(this);
  DirLabel->setGeometry(8, 38, 280, 20);
  DirectoryListBox1 = new QListWidget(this);
  DirectoryListBox1->setGeometry(8, 60, 280, 260);
  OKBtn = button(this, QStringLiteral("OK"), 302, 8);
  OKBtn->setDefault(true);
  CancelBtn = button(this, QStringLiteral("Cancel"), 302, 40);
  CreateBtn = button(this, QStringLiteral("Create directory"), 302, 72);
  HelpBtn = button(this, QStringLiteral("&Help"), 302, 104);

  connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { guarded([this] { CancelBtnClick(); }); });
  connect(CreateBtn, &QPushButton::clicked, this, [this] { guarded([this] { CreateBtnClick(); }); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { guarded([this] { exportation_.aide(); }); });
  connect(DriveComboBox1, &QComboBox::activated, this,
          [this](int) { guarded([this] { setDirectory(DriveComboBox1->currentText() + QLatin1Char('\\')); }); });
  connect(DirectoryListBox1, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { guarded([&] { enter(item->text()); }); });

  // The editor's current folder follows the open project.
  const EtatEditeur& etat = exportation_.etat();
  setDirectory(winfs::folderExists(etat.ProjectDir) ? etat.ProjectDir : etat.DossierProg);
}

void TFCreerLog::setDirectory(const QString& folder) {
  QString f = winfs::absolute(folder);
  while (f.size() > 3 && f.endsWith('\\')) f.chop(1);
  if (f.size() == 2) f += QLatin1Char('\\');
  directory_ = f;
  DirLabel->setText(f);
  const int drive = DriveComboBox1->findText(f.left(2), Qt::MatchFixedString);
  if (drive >= 0) DriveComboBox1->setCurrentIndex(drive);
  DirectoryListBox1->clear();
  if (f.size() > 3) DirectoryListBox1->addItem(kParent);
  DirectoryListBox1->addItems(winfs::list(f, QStringLiteral("*"), winfs::ListKind::Folders));
}

void TFCreerLog::enter(const QString& entry) {
  setDirectory(entry == kParent ? winfs::folderOf(directory_) : winfs::join(directory_, entry));
}

void TFCreerLog::OKBtnClick() {
  exportation_.Export.RepExport = directory_;
  const QString refused = exportation_.dossierRefuse(directory_);
  if (!refused.isEmpty()) {
    MessageOk(refused);
    DirectoryListBox1->setFocus();
    return;
  }
  done(ModalResult::Yes);
}

void TFCreerLog::CancelBtnClick() { done(ModalResult::Cancel); }

void TFCreerLog::CreateBtnClick() {
  exportation_.Export.RepExport = directory_;
  TFDir d(exportation_, this);
  if (exportation_.showModal(d) == ModalResult::Yes) setDirectory(exportation_.Export.RepExport);
}

void TFCreerLog::ouvreAide() { exportation_.aide(); }

TFDir::TFDir(Exportation& exportation, QWidget* owner)
    : DialogueBase(owner, {.resultatAnnule = ModalResult::Cancel}), exportation_(exportation) {
  setObjectName(QStringLiteral("FDir"));
  setWindowTitle(QStringLiteral("New directory"));
  setFixedSize(300, 100);
  auto* l = new QLabel(QStringLiteral("Directory:"), this);
  l->move(8, 12);
  Edit1 = new QLineEdit(this);
  Edit1->setGeometry(80, 8, 210, 22);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setGeometry(60, 60, 80, 25);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setGeometry(160, 60, 80, 25);
  connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
}

void TFDir::OKBtnClick() {
  QString folder = exportation_.Export.RepExport;
  if (folder.size() == 3) folder.chop(1);  // a drive root "C:\"
  const QString path = folder + QLatin1Char('\\') + Edit1->text();
  try {
    winfs::makeFolder(path);
  } catch (const IoError&) {
    MessageOk(exportation_.etat().Traduction(33) + QLatin1Char(' ') + path);
    Edit1->setFocus();
    return;
  }
  exportation_.Export.RepExport = path;
  done(ModalResult::Yes);
}

}  // namespace ostrivane::dialogs
