#include "dialogs/copiemedia.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "model/recordfile.h"
#include "model/vues.h"
#include "platform/errorguard.h"
#include "platform/errors.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

bool trouveLecteur(DriveCells d, const QString& path, bool scanAll) {
  const QString drives[] = {d.LecteurCourant, d.Lecteur1, d.Lecteur2, d.Lecteur3, d.Lecteur4, d.LecteurCD};
  for (const QString& drive : drives) {
    if (drive.isEmpty() || !winfs::fileExists(drive + path)) continue;
    d.LecteurCourant = drive;
    return true;
  }
  return scanAll && ChercheLecteurs(d, path);
}

namespace fichiers {

namespace {

QLineEdit* edit(QWidget* parent, const QString& caption, int y, const QString& text) {
  auto* l = new QLabel(caption, parent);
  l->move(8, y + 3);
  auto* e = new QLineEdit(text, parent);
  e->setGeometry(200, y, 250, 22);
  return e;
}

// The copy run reports failures and goes on; none of them ends it.
bool makeFolder(const QString& path) {
  try {
    if (!winfs::folderExists(path)) winfs::makeFolder(path);
    return true;
  } catch (const IoError& e) {
    MessageOk(e.message());
    return false;
  }
}

}  // namespace

// Escape and the close box: result 2, as Cancel.
TForm1::TForm1(EtatEditeur& etat, QWidget* owner)
    : DialogueBase(owner, {.resultatAnnule = ModalResult::Cancel}), etat_(etat) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Copy files"));
  setFixedSize(460, 190);
  Edit1 = edit(this, QStringLiteral("Copy all Files to Directory:"), 8, QString());
  Edit2 = edit(this, QStringLiteral("Sub-directory for Images:"), 40, QStringLiteral("IMAGES"));
  Edit3 = edit(this, QStringLiteral("Sub-directory for Sounds:"), 72, QStringLiteral("SOUNDS"));
  Edit4 = edit(this, QStringLiteral("Sub-directory for Videos:"), 104, QStringLiteral("VIDEOS"));
  CopyBtn = new QPushButton(QStringLiteral("Copy Files to Directory ..."), this);
  CopyBtn->setGeometry(8, 150, 200, 25);
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  HelpBtn->setGeometry(260, 150, 90, 25);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setGeometry(360, 150, 90, 25);
  connect(CopyBtn, &QPushButton::clicked, this, [this] { guarded([this] { CopyBtnClick(); }); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { guarded([this] { aide(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
}

void TForm1::aide() {
  if (PageAide) PageAide(QStringLiteral("fichier_projet.htm"), QStringLiteral("project_files.htm"));
}

void TForm1::FormActivate() {
  const QString file = winfs::fileName(etat_.CurrentProjectFile);
  Edit1->setText(QStringLiteral("C:\\MEDIA") + file.left(file.size() - 4).toUpper());
}

bool TForm1::CopieMedia(const QString& source, int page, TEnregElement& rec, bool& failed) {
  const int kind = rec.Ligne();
  const QString images = winfs::join(Copie.RepCopieImages, QString::number(page));
  const bool picture = aUneImage(kind);
  if (picture && !makeFolder(images)) {
    failed = true;
    return false;
  }
  // Copies without replacing an existing target; the new path is taken only
  // when the copy is really there and fits its field.
  auto copy = [&](const QString& from, const QString& folder, int capacity, QString& value) {
    const QString target = winfs::join(folder, winfs::fileName(from));
    value = target.mid(2);
    if (value.size() > capacity) {
      MessageOk(QStringLiteral("The path \"%1\" is too long (%2 characters at most): the element keeps its path.")
                    .arg(value)
                    .arg(capacity));
      failed = true;
      return false;
    }
    if (!winfs::fileExists(target) && !winfs::tryCopyFile(from, target, true)) {
      MessageOk(QStringLiteral("The file \"%1\" could not be copied to \"%2\".").arg(from, target));
      failed = true;
      return false;
    }
    return true;
  };

  bool changed = false;
  const QString folder = kind == geSon ? Copie.RepCopieSons : kind == geVideo ? Copie.RepCopieVideos : images;
  QString value;
  if (copy(source, folder, Capacity::Nom, value)) {
    rec.setNom(value);
    changed = true;
  }
  if (kind == gePersonnage && !VuePersonnage(rec).son().isEmpty()) {
    const QString son = VuePersonnage(rec).son();
    DriveCells drives(etat_);
    if (!trouveLecteur(drives, son, true)) {
      MessageOk(etat_.Traduction(2) + QLatin1Char(' ') + son + QLatin1Char(' ') + etat_.Traduction(3));
    } else if (copy(etat_.LecteurCourant + son, images, Capacity::Texte1, value)) {
      VuePersonnage(rec).setSon(value);
      changed = true;
    }
  }
  return changed;
}

void TForm1::CopyBtnClick() {
  BusyCursor busy;
  Copie.RepCopie = Edit1->text();
  Copie.RepCopieImages = Copie.RepCopie + QLatin1Char('\\') + Edit2->text();
  Copie.RepCopieSons = Copie.RepCopie + QLatin1Char('\\') + Edit3->text();
  Copie.RepCopieVideos = Copie.RepCopie + QLatin1Char('\\') + Edit4->text();
  for (const QString& f : {Copie.RepCopie, Copie.RepCopieImages, Copie.RepCopieSons, Copie.RepCopieVideos})
    if (!makeFolder(f)) return;

  const QString base = etat_.Base();
  const QString table = winfs::join(base, QStringLiteral("PAGES.TAE"));
  if (!winfs::fileExists(table)) return;
  assurePages(etat_);
  etat_.TablePages.close();
  etat_.TablePages.open(table);
  const std::vector<TEnregPage> pages = etat_.TablePages.readAll();
  if (pages.empty()) etat_.PageCourante = 0;

  bool failed = false;
  DriveCells drives(etat_);
  for (const TEnregPage& page : pages) {
    if (!page.estVivant()) continue;
    const QString stem = winfs::join(base, QString::number(page.NumeroPage()));
    const QString jou = stem + QStringLiteral(".jou");
    if (!winfs::fileExists(jou)) continue;
    bool rewritten = false;
    {
      etat_.FichierJou.close();
      RecordFile<TEnregElement> file;
      file.open(jou);
      std::vector<TEnregElement> recs = file.readAll();
      for (size_t i = 0; i < recs.size(); ++i) {
        TEnregElement& rec = recs[i];
        const int kind = rec.Ligne();
        const QString nom = rec.Nom();
        // Long texts stay where they are: only sounds, videos and pictures are copied.
        if (!aCapacite(kind, capFichierMedia) || kind == geTexteLong || !nom.startsWith('\\')) continue;
        if (!trouveLecteur(drives, nom, false)) {
          MessageOk(etat_.Traduction(2) + QLatin1Char(' ') + nom + QLatin1Char(' ') + etat_.Traduction(3));
          continue;
        }
        if (CopieMedia(etat_.LecteurCourant + nom, page.NumeroPage(), rec, failed)) {
          file.write(int(i) + 1, rec);
          rewritten = true;
        }
      }
    }
    if (!rewritten) continue;
    etat_.Modifie = true;
    etat_.FichierAct.close();
    winfs::copyFile(jou, stem + QStringLiteral(".act"));
    if (etat_.PageCourante != 0) {
      etat_.FichierAct.open(winfs::join(base, QString::number(etat_.PageCourante) + QStringLiteral(".ACT")));
      etat_.IndexAct = 0;
    }
  }
  if (ChargeGrilleAct) ChargeGrilleAct();
  if (!failed) MessageOk(etat_.Traduction(4));
}

}  // namespace fichiers

}  // namespace ostrivane::dialogs
