#include "editor/sommaire.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/helppages.h"
#include "dialogs/nouvellepage.h"
#include "dialogs/pagefiles.h"
#include "dialogs/paraprojet.h"
#include "editor/taboutbox.h"
#include "editor/tform50.h"
#include "editor/tformintro.h"
#include "model/associations.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "model/services.h"
#include "platform/errorguard.h"
#include "platform/errors.h"
#include "platform/launcher.h"
#include "platform/numeric.h"
#include "platform/singleinstance.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::editor {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::dialogs;

namespace {

constexpr int kHauteurPanneau = 27;

QColor windowsColour(quint32 bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

}  // namespace

QString cheminLigneCommande(const QStringList& arguments) {
  if (arguments.isEmpty() || arguments.first().isEmpty()) return QString();
  QString path = arguments.first();
  // Paths with blanks arrive split: the pieces are joined again.
  for (int i = 1; i < arguments.size() && i <= 1000 && !arguments[i].isEmpty(); ++i) path += ' ' + arguments[i];
  return path;
}

quint32 DessinCellules::couleurTexte(const EtatEditeur& etat, const QString& texte) {
  if (texte == etat.Traduction(120)) return 0x0000FF;                                   // red
  if (texte == etat.Traduction(121)) return 0x000080;                                   // maroon
  if (nomArretSon(texte, etat.Langue)) return 0x008000;                                 // green
  if (nomDisparition(texte, etat.Langue)) return 0xFF00FF;                              // fuchsia
  return 0xFF0000;                                                                      // blue
}

void DessinCellules::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int ligne = index.row() + 1;
  const bool selected = option.state & QStyle::State_Selected;
  painter->save();
  if (selected) {
    painter->fillRect(option.rect, option.palette.highlight());
  } else {
    painter->fillRect(option.rect, ligne % 2 == 1 ? QColor(203, 253, 254) : QColor(Qt::white));
  }
  const QString texte = index.data().toString();
  if (!texte.isEmpty()) {
    painter->setFont(option.font);
    painter->setPen(windowsColour(couleurTexte(etat_, texte)));
    const QFontMetrics fm(option.font);
    const QRect r = option.rect;
    const int y = r.top() + 1 + (r.height() - fm.height()) / 2;
    painter->setClipRect(r);
    painter->drawText(QPoint(r.left() + 2, y + fm.ascent()), texte);
  }
  painter->restore();
}

TSommaire::TSommaire(EtatEditeur& etat, const Demarrage& demarrage, QWidget* owner)
    : QMainWindow(owner), etat_(etat), arguments_(demarrage.arguments), largeurEcran_(demarrage.largeurEcran) {
  if (largeurEcran_ <= 0) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    largeurEcran_ = screen ? screen->availableGeometry().width() : 1024;
  }
  setWindowTitle(QStringLiteral("Ostrivane"));
  creeControles();
  creeMenus();
  document_ = std::make_unique<DocumentProjet>(etat_, *this);
  creationReussie_ = FormCreate(demarrage);
}

TSommaire::~TSommaire() {
  etat_.TablePages.close();
  etat_.FichierAct.close();
}

void TSommaire::creeControles() {
  auto* centre = new QWidget(this);
  setCentralWidget(centre);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));  // silver
  // Greyed texts in grey, as on such a window: the style's own pale grey does
  // not show on silver (the Edit menu's title vanished in the storyboard).
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
    pal.setColor(QPalette::Disabled, role, QColor(128, 128, 128));
  setPalette(pal);

  Panel1 = new QFrame(centre);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setFixedHeight(kHauteurPanneau);
  creeBarreOutils();
  Label1 = new QLabel(QStringLiteral("Page:"), Panel1);
  // Against the page list, as wide as its text.
  Label1->setGeometry(336 - Label1->sizeHint().width(), 5, Label1->sizeHint().width(), 17);
  ComboPage = new QComboBox(Panel1);
  ComboPage->setObjectName(QStringLiteral("ComboPage"));
  ComboPage->setToolTip(QStringLiteral("Page"));
  ComboPage->setGeometry(336, 2, 193, 23);
  connect(ComboPage, &QComboBox::activated, this, [this] { guarded([this] { ComboPageChange(); }); });

  StringGrid1 = new QTableWidget(kRows, kColumns, centre);
  StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
  StringGrid1->setToolTip(QStringLiteral("Double-click to add an element"));
  QFont grille(QStringLiteral("Arial"));
  grille.setPointSize(8);
  StringGrid1->setFont(grille);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
  StringGrid1->setItemDelegate(new DessinCellules(etat_, StringGrid1));
  StringGrid1->verticalHeader()->setFixedWidth(90);
  StringGrid1->verticalHeader()->setDefaultSectionSize(20);
  StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  StringGrid1->horizontalHeader()->setDefaultSectionSize(60);
  StringGrid1->horizontalHeader()->setFixedHeight(20);
  QStringList colonnes;
  for (int c = 1; c <= kColumns; ++c) colonnes << QString::number(c);
  StringGrid1->setHorizontalHeaderLabels(colonnes);
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) StringGrid1->setItem(r, c, new QTableWidgetItem());
  StringGrid1->installEventFilter(this);
  StringGrid1->viewport()->installEventFilter(this);
  StringGrid1->verticalHeader()->viewport()->installEventFilter(this);
  StringGrid1->horizontalHeader()->viewport()->installEventFilter(this);
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { StringGrid1Click(); });
  connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, [this] { guarded([this] { Grille1DblClick(); }); });

  ListView1 = new QListWidget(centre);
  ListView1->setViewMode(QListView::IconMode);
  ListView1->hide();

  ProgressBar1 = new QProgressBar(centre);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->hide();
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setFixedHeight(19);
  setStatusBar(StatusBar1);

  auto* layout = new QVBoxLayout(centre);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Panel1);
  layout->addWidget(StringGrid1, 1);
  layout->addWidget(ListView1, 1);
  layout->addWidget(ProgressBar1);
}

// ---- Start-up ----

bool TSommaire::FormCreate(const Demarrage& demarrage) {
  if (demarrage.instance && !InstanceUnique(windowTitle(), *demarrage.instance)) return false;
  try {
    etat_.DossierProg = programFolder();
    InitSommaire();
  } catch (const AppError& e) {
    // A file the editor ships is missing: it cannot run half prepared.
    ui().errorBox(e.message());
    return false;
  }
  const QString chemin = cheminLigneCommande(arguments_);
  if (chemin.isEmpty()) {
    if (demarrage.montreIntroEtAccueil && etat_.Config.line(ConfigLigne::Intro) == QLatin1String("O")) {
      Tformintro intro(etat_, nullptr);
      intro.exec();
    }
  } else {
    etat_.PageCourante = 0;
    // A host path from the shell and a Windows one both open in the drive table's form.
    guarded([&] { document_->OuvrirProjet(winfs::fromArgument(chemin)); });
  }
  return true;
}

bool TSommaire::baseEstLaNotre() const {
  const QFileInfo base(winfs::toHost(etat_.Base()));
  const QString prog = QDir(winfs::toHost(etat_.DossierProg)).canonicalPath();
  return base.isDir() && !base.isSymLink() && !prog.isEmpty() && base.canonicalPath() == prog;
}

void TSommaire::videBase(const QStringList& autres) {
  const QString base = etat_.Base();
  etat_.Differees.clear();
  winfs::tryRemoveFiles(base, winfs::list(base));
  for (const QString& f : autres) {
    const QString path = winfs::join(base, f);
    if (winfs::fileExists(path)) winfs::tryRemoveFile(path);
  }
}

void TSommaire::InitSommaire() {
  EtatEditeur& e = etat_;
  const QString base = e.Base();
  if (!winfs::folderExists(base)) winfs::makeFolder(base);
  e.Config.load(winfs::join(e.DossierProg, QStringLiteral("ostrivane.ini")));

  e.LecteurCourant = e.DossierProg.left(2);
  e.Lecteur1.clear();
  e.Lecteur2.clear();
  e.Lecteur3.clear();
  e.Lecteur4.clear();
  e.LecteurCD.clear();
  QString* lecteurs[] = {&e.Lecteur1, &e.Lecteur2, &e.Lecteur3, &e.Lecteur4};
  for (char c = 'A'; c <= 'Z' && e.Lecteur4.isEmpty(); ++c) {
    const QString kind = TypeLecteur(QChar(c));
    const QString lettre = QString(QChar(c)) + ':';
    if (kind == kLecteurCD) e.LecteurCD = lettre;
    if (kind == kInconnu) continue;
    for (QString* l : lecteurs)
      if (l->isEmpty()) {
        *l = lettre;
        break;
      }
  }

  const int W = largeurEcran_;
  const int H = W * 480 / 640;
  move(0, 0);
  resize(W, H);
  e.Modifie = false;
  e.LargeurPage = W;
  e.HauteurPage = H;

  if (e.Config.isSet(ConfigLigne::Langue)) {
    e.NomLangue = e.Config.line(ConfigLigne::Langue);
  } else {
    e.NomLangue = QStringLiteral("FRENCH");
    e.Config.setLine(ConfigLigne::Langue, e.NomLangue);
  }
  const QString table = winfs::join(e.DossierProg, QStringLiteral("lang\\") + e.NomLangue + QStringLiteral(".asc"));
  if (!winfs::fileExists(table) || !e.Langue.load(table)) {
    ui().errorBox(QStringLiteral("Fichier traduction introuvable."));
    e.Langue = TableLangue();
  }

  e.LibelleCellule = QStringLiteral("0");
  e.ModeModif = false;
  e.CurrentProjectFile = e.Traduction(91);
  e.ProjectBase = base;
  e.ProjectDir = e.DossierProg;
  setCaption(e.Traduction(150));
  e.PageCourante = 1;
  e.ApercuLance = false;
  e.ModifPage = false;
  e.LigneCourante = 1;
  e.ColonneCourante = 1;
  e.PagesPresentes = false;
  e.IndexPage = 0;

  AlloueTableauxLignes(e);

  // Only the program folder's own working folder is ever emptied: one that
  // resolves elsewhere (a link to a folder of the user's) is left alone.
  if (!baseEstLaNotre())
    throw IoError(QStringLiteral("The working folder \"%1\" is not the program folder's own folder: the editor "
                                 "does not empty it. Remove the link and start again.")
                      .arg(winfs::toHost(base)));
  videBase({QStringLiteral("pages.tae")});

  const QString pages = winfs::join(base, QStringLiteral("PAGES.TAE"));
  if (winfs::fileExists(pages)) {
    const QString host = winfs::toHost(pages);
    QFile::setPermissions(host, QFile::permissions(host) | QFileDevice::WriteOwner);
    e.TablePages.open(pages);
    if (e.TablePages.slotCount() > 0) {
      e.TamponPage = e.TablePages.read(0);
      RemplitComboPages(-100);
      e.PagesPresentes = true;
    } else {
      e.PageCourante = 0;
    }
  } else {
    e.PageCourante = 0;
    e.TablePages.create(pages);
    e.IndexPage = 1;
  }

  e.IndexAct = 0;
  if (cheminLigneCommande(arguments_).isEmpty() && e.PagesPresentes) OuvrirPage(e.PageCourante);

  for (int n = 1; n <= 5; ++n) {
    const int ligne = ConfigLigne::Recent1 + n - 1;
    if (e.Config.isSet(ligne)) setRecentCaption(n, QStringLiteral("%1- %2").arg(n).arg(e.Config.line(ligne)));
  }

  QStringList libelles;
  for (int r = 1; r <= kRows; ++r) libelles << e.Traduction(299 + r);
  StringGrid1->setVerticalHeaderLabels(libelles);
  // The row captions come from the language table: the column widens for the longest.
  StringGrid1->verticalHeader()->setFixedWidth(std::max(90, StringGrid1->verticalHeader()->sizeHint().width()));

  transitions_.ChargeTransitions(e.DossierProg);

  e.FonteCourante = font();
  e.Couleur1 = 0;
  e.Couleur2 = 0x0000FF;
  e.Couleur3 = 0;

  AssocieFichiers(e.DossierProg);
}

void TSommaire::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (active_) return;
  active_ = true;
  // The first activation runs from the event loop, so that what it asks
  // (quitting included) takes effect.
  QTimer::singleShot(0, this, [this] { guarded([this] { FormActivate(); }); });
}

void TSommaire::FormActivate() {
  if (etat_.IntroLancee) {
    Btutor->hide();
    Tutorial1->setVisible(false);
  }
  if (!cheminLigneCommande(arguments_).isEmpty()) return;
  ActionsAccueil actions;
  actions.terminer = [] { QCoreApplication::exit(0); };
  actions.montreTutoriel = [this](bool shown) { Btutor->setVisible(shown); };
  TForm50 accueil(etat_, *document_, *this, actions, this);
  accueil.exec();
}

// ---- Close-down ----

void TSommaire::BSortirClick() { close(); }

bool TSommaire::FormCloseQuery() {
  return MessageOuiNonAnnuler(etat_.Traduction(148)) == ModalResult::Yes;
}

bool TSommaire::FormClose() {
  EtatEditeur& e = etat_;
  try {
    if (e.Modifie && e.PageCourante != 0) {
      const int answer = MessageOuiNonAnnuler(e.Traduction(93));
      if (answer == ModalResult::Cancel) return false;
      if (answer == ModalResult::Yes) {
        if (!document_->untitled()) {
          document_->EnregistrerProjet();
        } else if (document_->chooseSaveTarget() != DocumentProjet::SaveChoice::Saved) {
          // Nothing was saved: the editor stays open with the work in it.
          return false;
        }
      }
    }
  } catch (...) {
    return false;
  }
  // The rest never stops the close.
  auto etape = [](auto&& work) {
    try {
      work();
    } catch (...) {
    }
  };
  etape([&] {
    if (!document_->untitled()) e.Config.setLine(ConfigLigne::DernierProjet, e.CurrentProjectFile);
    e.Config.save(document_->configPath());
  });
  etape([&] {
    e.TablePages.close();
    if (e.PageCourante != 0) e.FichierAct.close();
  });
  etape([&] {
    if (baseEstLaNotre()) videBase({QStringLiteral("pages.tae"), QStringLiteral("mots.pmg"), QStringLiteral("def.cop")});
  });
  etape([&] {
    const QString copie = winfs::join(e.DossierProg, QStringLiteral("copy.cop"));
    if (winfs::fileExists(copie)) winfs::tryRemoveFile(copie);
  });
  etape([&] {
    AlloueTableauxLignes(e);
    transitions_.LibereTransitions();
  });
  etape([&] { apercu_.FermetureLecteur(); });
  return true;
}

void TSommaire::closeEvent(QCloseEvent* event) {
  if (!fermetureAcceptee_) {
    bool ferme = false;
    guarded([&] { ferme = FormCloseQuery() && FormClose(); });
    if (!ferme) {
      event->ignore();
      return;
    }
    fermetureAcceptee_ = true;
  }
  event->accept();
}

void TSommaire::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

bool TSommaire::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress &&
      (watched == StringGrid1->viewport() || watched == StringGrid1->verticalHeader()->viewport() ||
       watched == StringGrid1->horizontalHeader()->viewport())) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = static_cast<QWidget*>(watched)->mapTo(StringGrid1, mouse->position().toPoint());
    if (mouse->button() == Qt::RightButton) {
      // A right click keeps the current cell: the pop-up opens the cell last selected.
      guarded([&] { StringGrid1MouseDown(at.x(), at.y()); });
      return true;
    }
    // After the grid has moved its current cell.
    QTimer::singleShot(0, this, [this, at] { guarded([&] { StringGrid1MouseDown(at.x(), at.y()); }); });
  }
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      guarded([this] { Grille1DblClick(); });
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      close();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---- The grid ----

QString TSommaire::cellule(int colonne, int ligne) const {
  if (!estCellule(colonne, ligne)) return QString();
  const QTableWidgetItem* item = StringGrid1->item(ligne - 1, colonne - 1);
  return item ? item->text() : QString();
}

void TSommaire::setCellule(int colonne, int ligne, const QString& texte) {
  if (!estCellule(colonne, ligne)) return;
  StringGrid1->item(ligne - 1, colonne - 1)->setText(texte);
}

void TSommaire::ChargeGrilleAct() {
  EtatEditeur& e = etat_;
  const std::vector<TEnregElement> records = e.FichierAct.readAll();
  for (const TEnregElement& r : records) {
    // A record outside the grid never reaches it nor the per-row tables.
    if (!insideGrid(r)) continue;
    setCellule(r.Colonne(), r.Ligne(), texteCellule(r));
    setRowRectangle(e, r);
  }
  e.IndexAct = std::max(0, e.FichierAct.slotCount() - 1);
}

bool TSommaire::GrilleVide() const {
  for (int c = 1; c <= kColumns; ++c)
    for (int r = 1; r <= kRows; ++r)
      if (!cellule(c, r).isEmpty()) return false;
  return true;
}

void TSommaire::EffaceGrille() {
  for (int c = 1; c <= kColumns; ++c)
    for (int r = 1; r <= kRows; ++r) setCellule(c, r, QString());
}

void TSommaire::OuvrirPage(int page) {
  EtatEditeur& e = etat_;
  const QString act = pageFileOf(e, page, QLatin1StringView(".ACT"));
  if (winfs::fileExists(act)) {
    e.FichierAct.open(act);
    e.IndexAct = 0;
    if (e.FichierAct.slotCount() > 0) {
      e.TamponAct = e.FichierAct.read(0);
      e.IndexAct = 0;
      ChargeGrilleAct();
    }
  } else {
    e.FichierAct.create(act);
    e.IndexAct = 1;
  }
  setUndoEnabled(false);
}

void TSommaire::EcritJou(int page) {
  dialogs::EcritJou(etat_, page, [this](int colonne, int ligne) { return !cellule(colonne, ligne).isEmpty(); });
}

void TSommaire::RemplitComboPages(int page) {
  EtatEditeur& e = etat_;
  ComboPage->clear();
  int selection = -1;
  if (e.TablePages.isOpen()) {
    for (const TEnregPage& p : e.TablePages.readAll()) {
      if (!p.estVivant()) continue;
      if (selection < 0 && (page == -100 || p.NumeroPage() == page)) {
        selection = ComboPage->count();
        if (page == -100) e.PageCourante = p.NumeroPage();
      }
      ComboPage->addItem(QStringLiteral("%1  %2").arg(p.NumeroPage()).arg(p.TitrePage()));
    }
  }
  ComboPage->setCurrentIndex(selection);
  if (selection < 0) e.PageCourante = 0;
}

void TSommaire::clearPageList() { ComboPage->clear(); }

int TSommaire::NumeroPageCombo(int index) const {
  const QString texte = ComboPage->itemText(index);
  const int blanc = texte.indexOf(' ');
  return strToInt((blanc < 0 ? texte : texte.left(blanc)).left(251));
}

void TSommaire::ComboPageChange() {
  const int index = ComboPage->currentIndex();
  if (index < 0 || ComboPage->itemText(index).isEmpty()) return;
  etat_.FichierAct.close();
  EffaceGrille();
  etat_.PageCourante = NumeroPageCombo(index);
  OuvrirPage(etat_.PageCourante);
}

void TSommaire::StringGrid1Click() {
  etat_.LigneCourante = StringGrid1->currentRow() + 1;
  etat_.ColonneCourante = StringGrid1->currentColumn() + 1;
}

void TSommaire::Grille1DblClick() {
  EtatEditeur& e = etat_;
  if (e.PageCourante == 0) {
    MessageOk(e.Traduction(59));
    runNewPageButton();
    return;
  }
  if (!estCellule(e.ColonneCourante, e.LigneCourante)) return;
  e.ModeModif = !cellule(e.ColonneCourante, e.LigneCourante).isEmpty();
  PageClick(BVisuel);
}

// ---- What the document set and the dialogs ask of the window ----

void TSommaire::setCaption(const QString& caption) { setWindowTitle(caption); }
QString TSommaire::caption() const { return windowTitle(); }
void TSommaire::setRecentCaption(int k, const QString& caption) {
  if (k >= 1 && k <= 5) proj[k - 1]->setText(caption);
}
bool TSommaire::storyboardShown() const { return ListView1->isVisible(); }
void TSommaire::showGrid() {
  ListView1->hide();
  StringGrid1->show();
}
void TSommaire::focusBack() {
  if (storyboardShown()) ListView1->setFocus();
  else StringGrid1->setFocus();
}

void TSommaire::showProjectProperties() {
  TFParaProjet proprietes(etat_, this);
  proprietes.PageAide = [this](const QString& fr, const QString& en) { PageAide(fr, en); };
  proprietes.exec();
}

void TSommaire::runNewPageButton() { PageClick(BNewPage); }

void TSommaire::PageAide(const QString& pageFrancaise, const QString& pageAnglaise) {
  openHelpPage(etat_, pageFrancaise, pageAnglaise);
}

}  // namespace ostrivane::editor
