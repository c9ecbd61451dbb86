#include "dialogs/listefichiers.h"

#include <QComboBox>
#include <QDateTime>
#include <QFontMetrics>
#include <QListWidget>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <memory>

#include "dialogs/copiemedia.h"
#include "media/lookup.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "model/recordfile.h"
#include "platform/codepage.h"
#include "platform/errorguard.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {

constexpr int kMaxLignesImpression = 65535;

// Walks the pages of the working copy and gathers the listed files.
QStringList liste(EtatEditeur& etat, bool parPage) {
  const QString file = winfs::fileName(etat.CurrentProjectFile);
  const QString stem = winfs::join(winfs::folderOf(etat.CurrentProjectFile), file.left(file.size() - 4));
  QStringList out{etat.CurrentProjectFile, stem + QStringLiteral(".osv"), stem + QStringLiteral(".ini")};
  if (winfs::fileExists(stem + QStringLiteral(".pmg"))) out << stem + QStringLiteral(".pmg");
  out << QStringLiteral(" ");

  const QString base = etat.Base();
  const QString table = winfs::join(base, QStringLiteral("PAGES.TAE"));
  if (!winfs::fileExists(table)) return out;
  assurePages(etat);
  etat.TablePages.close();
  etat.TablePages.open(table);
  const std::vector<TEnregPage> pages = etat.TablePages.readAll();
  if (pages.empty()) etat.PageCourante = 0;

  auto add = [&](const QString& f) {
    if (parPage || !out.contains(f)) out << f;
  };
  const QString t284 = etat.Traduction(284), t285 = etat.Traduction(285), t288 = etat.Traduction(288);
  DriveCells drives(etat);
  for (const TEnregPage& page : pages) {
    if (!page.estVivant()) continue;
    const QString jou = winfs::join(base, QString::number(page.NumeroPage()) + QStringLiteral(".jou"));
    if (!winfs::fileExists(jou)) continue;
    if (parPage) {
      out << QStringLiteral(" ");
      out << QStringLiteral("--------") + etat.Traduction(97) + QString::number(page.NumeroPage()) +
                 QStringLiteral("    ") + page.TitrePage() + QStringLiteral(" --------");
    }
    for (const TEnregElement& rec : readRecords<TEnregElement>(jou)) {
      const QString action = rec.NomAction();
      if (!action.isEmpty() && (action == t284 || action == t285 || action == t288)) {
        add(rec.Parametre1());
        if (action == t285) add(rec.Parametre2());
      }
      const QString nom = rec.Nom();
      if (!aCapacite(rec.Ligne(), capFichierMedia) || !nom.startsWith('\\')) continue;
      if (trouveLecteur(drives, nom, true))
        add(etat.LecteurCourant + nom);
      else
        MessageOk(etat.Traduction(2) + QLatin1Char(' ') + nom + QLatin1Char(' ') + etat.Traduction(3));
    }
  }
  return out;
}

}  // namespace

QStringList ListeFichier(EtatEditeur& etat) { return liste(etat, true); }
QStringList ListeFichierUtile(EtatEditeur& etat) { return liste(etat, false); }

void imprimeListe(QPrinter& printer, const QStringList& lines, const QFont& font, const QString& titre,
                  const EtatEditeur& etat) {
  QPainter p;
  if (!p.begin(&printer)) throw IoError(QStringLiteral("The printer could not be started."));
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  const int height = page.height(), width = page.width();
  int step = 0, perPage = 1, y = 0, count = 0, frameTop = 0, sheet = 1;
  auto useFont = [&](const QFont& f) {
    p.setFont(f);
    perPage = std::max(1, height / (QFontMetrics(f, &printer).height() + 10));
    step = height / perPage;
  };
  QFont small(etat.Traduction(142));
  small.setPointSize(8);
  QFont large(etat.Traduction(142));
  large.setPointSize(14);
  auto text = [&](int x, const QString& s) {
    p.drawText(QRect(x, y, width - x, step), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
    y += step;
    ++count;
  };
  const QDateTime now = QDateTime::currentDateTime();
  auto header = [&] {
    useFont(small);
    text(0, etat.Traduction(151) + QLatin1Char(' ') + etat.CurrentProjectFile + QLatin1Char('.'));
    const QString end = sheet == 1 ? etat.Traduction(154)
                                   : etat.Traduction(159) + QLatin1Char(' ') + QString::number(sheet) + '.';
    text(0, etat.Traduction(152) + QLatin1Char(' ') + now.toString(QStringLiteral("dd/MM/yyyy")) +
                etat.Traduction(153) + QLatin1Char(' ') + now.toString(QStringLiteral("HH:mm:ss")) + end);
    y += step;
    ++count;
    useFont(large);
    p.drawLine(0, y, width, y);
    text(1000, titre);
    p.drawLine(0, y, width, y);
    frameTop = y;
    ++count;
    useFont(font);
  };
  auto borders = [&] {
    p.drawLine(0, frameTop, 0, y);
    p.drawLine(width - 1, frameTop, width - 1, y);
  };
  header();
  for (const QString& line : lines) {
    text(20, line);
    if (count > perPage - 1) {
      borders();
      p.drawLine(0, height - 1, width, height - 1);
      printer.newPage();
      ++sheet;
      y = 0;
      count = 0;
      header();
    }
  }
  borders();
  p.drawLine(0, y, width, y);
  p.end();
}

// Escape and the close box: result 2, as Cancel.
TForm28::TForm28(EtatEditeur& etat, QWidget* owner)
    : DialogueBase(owner, {.resultatAnnule = ModalResult::Cancel}), etat_(etat) {
  setObjectName(QStringLiteral("Form28"));
  setWindowTitle(QStringLiteral("Project files"));
  setFixedSize(560, 420);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setGeometry(8, 8, 200, 24);
  ComboBox1->addItems({QStringLiteral("By page"), QStringLiteral("All")});
  ListBox1 = new QListWidget(this);
  ListBox1->setGeometry(8, 40, 544, 330);
  PrintBtn = new QPushButton(QStringLiteral("Print"), this);
  PrintBtn->setGeometry(8, 385, 90, 25);
  CopyBtn = new QPushButton(QStringLiteral("Copy Files and change paths"), this);
  CopyBtn->setGeometry(106, 385, 200, 25);
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  HelpBtn->setGeometry(362, 385, 90, 25);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setGeometry(462, 385, 90, 25);
  connect(ComboBox1, &QComboBox::activated, this, [this](int) { guarded([this] { ComboBox1Change(); }); });
  connect(PrintBtn, &QPushButton::clicked, this, [this] {
    guarded([this] { PrintBtnClick(); });
    done(ModalResult::Yes);
  });
  connect(CopyBtn, &QPushButton::clicked, this, [this] {
    guarded([this] { CopyBtnClick(); });
    done(ModalResult::Yes);
  });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { guarded([this] { aide(); }); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { done(ModalResult::Cancel); });
  ouvreCopieFichiers = [this] {
    fichiers::TForm1 f(etat_, this);
    f.PageAide = PageAide;
    f.exec();
  };
}

QString TForm28::fichierImpression() const { return winfs::join(etat_.DossierProg, QStringLiteral("$impr.txt")); }

QStringList TForm28::lines() const {
  QStringList l;
  for (int i = 0; i < ListBox1->count(); ++i) l << ListBox1->item(i)->text();
  return l;
}

void TForm28::aide() {
  if (PageAide) PageAide(QStringLiteral("fichier_projet.htm"), QStringLiteral("project_files.htm"));
}

void TForm28::FormActivate() {
  if (etat_.PageCourante == 0) {
    MessageOk(etat_.Traduction(60));
    CopyBtn->setEnabled(false);
    return;
  }
  if (etat_.CurrentProjectFile == etat_.Traduction(91)) {
    MessageOk(etat_.Traduction(61));
    CopyBtn->setEnabled(false);
    return;
  }
  ComboBox1->setCurrentIndex(1);
  ComboBox1Change();
}

void TForm28::ComboBox1Change() {
  ListBox1->clear();
  BusyCursor busy;
  ListBox1->addItems(ComboBox1->currentIndex() == 0 ? ListeFichier(etat_) : ListeFichierUtile(etat_));
}

void TForm28::PrintBtnClick() {
  std::unique_ptr<QPrinter> own;
  QPrinter* pr = printer;
  if (!pr) {
    own = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pr = own.get();
  }
  if (!ui().printDialog(*pr)) return;
  const std::optional<QFont> font = ui().fontDialog(police_);
  if (!font) return;
  police_ = *font;
  BusyCursor busy;
  const QStringList all = lines().mid(0, kMaxLignesImpression);
  // The print file is left in place for the author; printing does not depend on it.
  try {
    winfs::writeAll(fichierImpression(), joinLines(all));
  } catch (const IoError&) {
    ui().beep();
  }
  const int copies = std::max(1, pr->copyCount());
  pr->setCopyCount(1);
  const QString titre = windowTitle() + QStringLiteral(" :     ") + ComboBox1->currentText();
  for (int c = 0; c < copies; ++c) imprimeListe(*pr, all, police_, titre, etat_);
}

void TForm28::CopyBtnClick() {
  if (ouvreCopieFichiers) ouvreCopieFichiers();
}

}  // namespace ostrivane::dialogs
