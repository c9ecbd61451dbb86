#include "editor/storyboard.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QPainter>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <utility>

#include "editor/sommaire.h"
#include "media/animationeffects.h"
#include "media/filter.h"
#include "media/fontstyles.h"
#include "media/placement.h"
#include "media/textfile.h"
#include "media/textrender.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "model/recordfile.h"
#include "model/vues.h"
#include "platform/bitmapbudget.h"
#include "platform/errorguard.h"
#include "platform/errors.h"
#include "platform/imagecontrol.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::editor {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {

// A number of a record's text field; one that is no number counts 0, so that
// one bad record never stops the whole storyboard.
int nombre(const QString& texte) { return strToIntDef(texte.trimmed(), 0); }

QString jouDe(const EtatEditeur& e) {
  return pageFileOf(e, e.PageCourante, QLatin1StringView(".JOU"));
}

QImage noire(int w, int h) {
  QImage image = newBitmap(std::max(w, 1), std::max(h, 1), QImage::Format_RGB32);
  if (!image.isNull()) image.fill(Qt::black);
  return image;
}

}  // namespace

QString TitrePageNumero(EtatEditeur& etat, int page) {
  if (!etat.TablePages.isOpen()) return QString();
  for (const TEnregPage& p : etat.TablePages.readAll())
    if (p.estVivant() && p.NumeroPage() == page) return p.TitrePage();
  return QString();
}

namespace {

QString titreDansTable(const std::vector<TEnregPage>& pages, const QString& numero) {
  bool ok = false;
  const int page = numero.trimmed().toInt(&ok);
  if (!ok) return QString();  // an action whose page is no number names no page
  for (const TEnregPage& p : pages)
    if (p.estVivant() && p.NumeroPage() == page) return p.TitrePage();
  return QString();
}

QString actionAvecPages(EtatEditeur& e, const TEnregElement& r, const std::vector<TEnregPage>& pages) {
  const QString nom = r.NomAction();
  const QString p1 = r.Parametre1(), p2 = r.Parametre2();
  QString s = TEnregElement::oui(r.ApresClic()) ? e.Traduction(417) + ' ' : e.Traduction(418) + ' ';
  if (nom == e.Traduction(285)) return s + nom + ' ' + p1 + ' ' + p2;
  if (nom == e.Traduction(283))
    return s + e.Traduction(281) + ' ' + p1 + ' ' + titreDansTable(pages, p1) + ' ' + e.Traduction(95) + p2;
  if (nom == e.Traduction(281)) return s + nom + ' ' + p1 + ' ' + titreDansTable(pages, p1);
  for (int n : {287, 289, 290, 291})
    if (nom == e.Traduction(n)) return s + nom;
  return s + nom + ' ' + p1;
}

}  // namespace

QString texteAction(EtatEditeur& e, const TEnregElement& r) {
  const QString nom = r.NomAction();
  if (nom.isEmpty() || nom == e.Traduction(280)) return QString();
  const std::vector<TEnregPage> pages = e.TablePages.isOpen() ? e.TablePages.readAll() : std::vector<TEnregPage>();
  return actionAvecPages(e, r, pages);
}

QSize tailleVignette(int largeur, int hauteur) {
  if (largeur <= 0 || hauteur <= 0) return QSize(100, 100);
  if (largeur < hauteur) return QSize(std::max(1, 100 * largeur / hauteur), 100);
  return QSize(100, std::max(1, 100 * hauteur / largeur));
}

Storyboard& Storyboard::of(TSommaire& w) {
  if (auto* s = w.findChild<Storyboard*>(QString(), Qt::FindDirectChildrenOnly)) return *s;
  return *new Storyboard(w);
}

Storyboard::Storyboard(TSommaire& w)
    : QObject(&w), w_(w), grille_(w.grille()), vue_(w.vueStoryboard()), etat_(w.etat()) {
  cache_ = new QWidget(&w);
  cache_->setObjectName(QStringLiteral("storyboardControls"));
  cache_->hide();
  Image1 = new ImageControl(cache_);
  Image1->setStretch(true);
  bande_ = new ImageControl(cache_);
  ComboView = new QComboBox(cache_);
  ComboView->move(-10000, 0);
  RichView = new QTextEdit(cache_);
  RichView->move(-10000, 0);
  RichView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  RichView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  QListWidget* vue = w.vueStoryboard();
  vue->setViewMode(QListView::IconMode);
  vue->setMovement(QListView::Static);
  vue->setResizeMode(QListView::Adjust);
  vue->setWrapping(true);
  vue->setWordWrap(true);
  vue->setEditTriggers(QAbstractItemView::NoEditTriggers);
  vue->setSelectionMode(QAbstractItemView::SingleSelection);
  vue->setMouseTracking(true);
  connect(vue, &QListWidget::itemClicked, this, [this] { guarded([this] { ListView1Click(); }); });
  connect(vue, &QListWidget::itemDoubleClicked, this, [this] { guarded([this] { w_.ListView1DblClick(); }); });
  w.grille()->installEventFilter(this);
  pas_.setSingleShot(true);
  pas_.setInterval(0);
  connect(&pas_, &QTimer::timeout, this, &Storyboard::etapeSuivante);
}

Storyboard::~Storyboard() = default;

bool Storyboard::eventFilter(QObject* watched, QEvent* event) {
  // The list lies over the grid: it follows the grid's place and size.
  if (grille_ && vue_ && watched == grille_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move) &&
      vue_->isVisible())
    couvreGrille();
  return QObject::eventFilter(watched, event);
}

void Storyboard::couvreGrille() {
  QWidget* grille = grille_;
  QWidget* vue = vue_;
  if (!grille || !vue) return;
  if (QWidget* parent = vue->parentWidget(); parent && parent->layout()) parent->layout()->removeWidget(vue);
  const QPoint at = vue->parentWidget() ? grille->mapTo(vue->parentWidget(), QPoint(0, 0)) : grille->pos();
  vue->setGeometry(QRect(at, grille->size()));
}

void Storyboard::activeEdition(bool on) {
  for (QPushButton* b : {w_.boutonCopier(), w_.boutonCouper(), w_.boutonEffacer()}) b->setEnabled(on);
  // Paste comes back only when there is something to paste.
  w_.boutonColler()->setEnabled(on && w_.actionColler()->isEnabled());
  // The menu and its title both, so that its items' shortcuts follow.
  w_.menuEdition()->setEnabled(on);
  w_.menuEdition()->menuAction()->setEnabled(on);
}

void Storyboard::MontreGrille() {
  ++generation_;
  w_.boutonStoryboard()->show();
  w_.boutonGrille()->hide();
  w_.actionGrille()->setChecked(true);
  w_.vueStoryboard()->lower();
  w_.vueStoryboard()->clear();
  ImageList1.clear();
  ListBoxView.clear();
  w_.grille()->show();
  w_.grille()->raise();
  w_.vueStoryboard()->hide();
  activeEdition(true);
}

void Storyboard::ConstruitStoryboard() {
  if (enConstruction_) {
    ++generation_;
    redemande_ = true;
    return;
  }
  // The first thumbnail comes at the next turn of the event loop, once the list shows.
  if (commence()) pas_.start();
}

void Storyboard::ConstruitStoryboardEntier() {
  if (enConstruction_ && !pas_.isActive()) {
    // Asked inside a step: the build under way must not change under it.
    ++generation_;
    redemande_ = true;
    return;
  }
  // Asked between two steps, it takes the place of the build under way,
  // whose step must not come inside this one's message boxes.
  pas_.stop();
  redemande_ = false;
  if (!commence()) return;
  while (avance()) {
  }
}

// Switches to the list and readies a build; false when the page has no
// play-order file (back to the grid).
bool Storyboard::commence() {
  enConstruction_ = true;
  EtatEditeur& e = etat_;
  if (!winfs::fileExists(jouDe(e))) {
    MessageOk(e.Traduction(19));
    MontreGrille();
    finit();
    return false;
  }
  sablier_.emplace();
  QListWidget* vue = w_.vueStoryboard();
  try {
    vue->setEnabled(true);
    w_.grille()->lower();
    vue->show();
    couvreGrille();
    vue->raise();
    QFont fonte(e.Traduction(142));
    fonte.setPointSize(7);
    vue->setFont(fonte);
    vue->clear();
    // The clipboard commands are off from the start: the window answers while the thumbnails come.
    activeEdition(false);
    VignettesPages();
  } catch (...) {
    // Never left half switched: back to the grid, and the failure shown.
    MontreGrille();
    finit();
    throw;
  }
  return true;
}

void Storyboard::etapeSuivante() {
  guarded([this] {
    if (avance()) pas_.start();
  });
}

// One step of a build: it stops when a newer build or the grid took over,
// else adds one thumbnail, or ends the build after the last.  True while
// steps remain.
bool Storyboard::avance() {
  if (abandonne(build_)) {
    finit();
    return false;
  }
  bool encore = false;
  try {
    encore = VignetteSuivante();
  } catch (...) {
    MontreGrille();
    finit();
    throw;
  }
  if (encore) return true;
  termine();
  finit();
  emit storyboardConstruit();
  return false;
}

void Storyboard::termine() {
  FondVignette = QImage();
  QListWidget* vue = w_.vueStoryboard();
  vue->setFocus();
  if (vue->count() > 0) vue->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  vue->setFocus();
}

// The build is over, finished or not: a build asked meanwhile follows it from the event loop.
void Storyboard::finit() {
  pas_.stop();
  records_.clear();
  sablier_.reset();
  enConstruction_ = false;
  if (!std::exchange(redemande_, false)) return;
  QTimer::singleShot(0, this, [this] {
    // The grid came back meanwhile: no storyboard is wanted any more.
    if (w_.vueStoryboard()->isHidden()) return;
    guarded([this] { ConstruitStoryboard(); });
  });
}

QRect Storyboard::rangee(int ligne) const {
  if (!dansTables(ligne)) return QRect();
  const int i = EtatEditeur::rowIndex(ligne);
  return QRect(etat_.LigneGauche[i], etat_.LigneHaut[i], etat_.LigneLargeur[i], etat_.LigneHauteur[i]);
}

void Storyboard::setRangee(int ligne, QRect r) {
  if (!dansTables(ligne)) return;
  const int i = EtatEditeur::rowIndex(ligne);
  etat_.LigneGauche[i] = r.left();
  etat_.LigneHaut[i] = r.top();
  etat_.LigneLargeur[i] = r.width();
  etat_.LigneHauteur[i] = r.height();
}

void Storyboard::efface(int ligne) {
  const QRect r = rangee(ligne);
  if (r.isEmpty() || FondVignette.isNull() || Image2.isNull()) return;
  QPainter(&Image2).drawImage(r.topLeft(), FondVignette, r);
}

void Storyboard::copieVersFond(QRect r) {
  if (r.isEmpty() || FondVignette.isNull() || Image2.isNull()) return;
  QPainter(&FondVignette).drawImage(r.topLeft(), Image2, r);
}

void Storyboard::pose(const QImage& image, QPoint at) {
  if (image.isNull() || Image2.isNull()) return;
  QPainter(&Image2).drawImage(at, image);
}

void Storyboard::ajouteVignette(const QImage& page, const QString& texte, int ligneVue) {
  const QImage vignette = page.isNull() ? QImage()
                                        : page.scaled(ImageList1.width(), ImageList1.height(), Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation);
  const int index = ImageList1.add(vignette);
  if (index < 0) MessageOk(etat_.Traduction(31));
  auto* item = new QListWidgetItem(texte);
  if (index >= 0) item->setIcon(QIcon(QPixmap::fromImage(ImageList1.image(index))));
  item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
  w_.vueStoryboard()->addItem(item);
  ListBoxView << QString::number(ligneVue);
}

void Storyboard::ajoutePlaceholder(int colonne) {
  const EtatEditeur& e = etat_;
  QImage page = textPicture(e.LargeurPage, e.HauteurPage);
  if (!page.isNull()) {
    page.fill(Qt::white);
    DessineTexteImage(e.Langue, e.Traduction(160), page, 0, 0, page.width(), page.height());
  }
  ajouteVignette(page, e.Traduction(160), colonne);
}

bool Storyboard::abandonne(int build) const {
  // Another build began, or the grid came back (the toolbar's Grid button hides the list).
  return generation_ != build || w_.vueStoryboard()->isHidden();
}

// Readies the thumbnails of the page's play-order file: the items, the
// composition and the row tables emptied, the records read.
void Storyboard::VignettesPages() {
  build_ = ++generation_;
  EtatEditeur& e = etat_;
  QListWidget* vue = w_.vueStoryboard();
  Image1->clearPicture();
  Image2 = QImage();
  ImageList1.clear();
  ListBoxView.clear();
  vue->clear();
  const QSize taille = tailleVignette(e.LargeurPage, e.HauteurPage);
  ImageList1.setSize(taille.width(), taille.height());
  vue->setIconSize(taille);
  vue->setGridSize(QSize(std::max(taille.width() + 24, 140), taille.height() + 4 * vue->fontMetrics().height() + 8));

  Image2 = noire(e.LargeurPage, e.HauteurPage);
  FondVignette = noire(e.LargeurPage, e.HauteurPage);
  for (auto* t : {&e.LigneGauche, &e.LigneHaut, &e.LigneLargeur, &e.LigneHauteur, &e.LigneIndexJou, &e.LigneDisparait})
    t->fill(0);
  MotsClesAffiches = false;
  TexteLongAffiche = false;
  pages_ = e.TablePages.isOpen() ? e.TablePages.readAll() : std::vector<TEnregPage>();

  records_ = readRecords<TEnregElement>(jouDe(e));
  for (TEnregElement& r : records_) clampPosition(r);
  suivant_ = 0;
  precedente_ = 1;
  trouMontre_ = false;
}

// The next thumbnail of the build: the placeholder of a gap, or the next
// element drawn on the composition.  False when no element is left.
bool Storyboard::VignetteSuivante() {
  EtatEditeur& e = etat_;
  while (suivant_ < records_.size() && records_[suivant_].Nom().isEmpty()) ++suivant_;
  if (suivant_ >= records_.size()) return false;
  const TEnregElement& r = records_[suivant_];
  const int index = int(suivant_) + 1;
  const int K = r.Ligne(), C = r.Colonne();
  if (C > precedente_ + 1) {
    if (!trouMontre_) {
      ajoutePlaceholder(precedente_ + 1);
      trouMontre_ = true;
      return true;
    }
    trouMontre_ = false;
    for (int ligne = ligneDeTable(0); dansTables(ligne); ++ligne) {
      if (e.LigneDisparait[size_t(EtatEditeur::rowIndex(ligne))] != 1) continue;
      efface(ligne);
      e.LigneDisparait[size_t(EtatEditeur::rowIndex(ligne))] = 0;
    }
  } else if (K == geMotsCles && MotsClesAffiches) {
    efface(geMotsCles);
    MotsClesAffiches = false;
  } else if (K == geTexteLong && TexteLongAffiche) {
    efface(geTexteLong);
    TexteLongAffiche = false;
  }
  precedente_ = C;
  ++suivant_;
  const bool disparition = nomDisparition(r.Nom(), e.Langue);
  if (K != geSon && dansTables(K)) {
    setRangee(K, QRect(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur()));
    if (!disparition) {
      const size_t at = size_t(EtatEditeur::rowIndex(K));
      e.LigneIndexJou[at] = index;
      const bool part = K == geVideo ? VueVideo(r).disparaitAuChangement() : TEnregElement::oui(r.DisparitionAuto());
      e.LigneDisparait[at] = part ? 1 : 0;
    }
  }
  Image1->setTransparent(false);
  if (K != geSon) {
    try {
      if (disparition) DessineDisparitionVignette(r);
      else dessine(r);
    } catch (const AppError& erreur) {
      // The element is not drawn; its item still comes, and so do the others.
      ui().errorBox(erreur.message());
    }
    if (TEnregElement::oui(r.InsereFond()) || K == geFond) copieVersFond(rangee(K));
  }
  ajouteVignette(Image2, legende(r), index);
  return true;
}

void Storyboard::dessine(const TEnregElement& r) {
  const int K = r.Ligne();
  if (K == geVideo) DessineVideoVignette(r);
  else if (estImage(K)) DessineImageVignette(r);
  else if (K == gePersonnage) DessinePersoVignette(r);
  else if (K == gePanorama) DessinePanoVignette(r);
  else if (estAnimation(K)) DessineAnimVignette(r);
  else if (estTexte(K)) DessineTexteVignette(r);
  else if (K == geMotsCles) DessineMotsClesVignette(r);
  else if (K == geTexteLong) DessineTexteLongVignette(r);
}

void Storyboard::DessineDisparitionVignette(const TEnregElement& r) {
  const QRect zone = rangee(r.Ligne());
  if (zone.isEmpty() || FondVignette.isNull()) return;
  const QImage fond = FondVignette.copy(zone);
  QPainter(&Image2).drawImage(zone, fond);
}

void Storyboard::DessineVideoVignette(const TEnregElement& r) {
  QImage travail = textPicture(r.Largeur(), r.Hauteur());
  if (travail.isNull()) return;
  travail.fill(Qt::white);
  DessineTexteImage(etat_.Langue, etat_.Traduction(162), travail, 0, 0, travail.width(), travail.height());
  if (!VueVideo(r).disparaitALaFin()) pose(travail, QPoint(r.Gauche(), r.Haut()));
}

void Storyboard::DessineImageVignette(const TEnregElement& r) {
  const QRect zone = rangee(r.Ligne());
  if (zone.width() <= 0 || zone.height() <= 0 || !withinBudget(zone.size())) return;
  Image1->resize(zone.size());
  Image1->clearPicture();
  PictureContext contexte{etat_.Langue, DriveCells(etat_), cellules_};
  const QString etiquette = QStringLiteral("Listv 10");
  const VueImage image(r);
  if (!AfficheImage(contexte, r.Nom(), *Image1, etiquette, etiquette, WinColour(image.couleur1()),
                    WinColour(image.couleur2()), image.degrade(), r.Filtre()))
    return;
  AppliqueTransparence(*Image1, r.Filtre(), etat_.Langue, cellules_.CouleurTransparente);
  const QImage vue = Image1->rendered();
  QPainter p(&Image2);
  p.drawImage(zone, vue);
}

bool Storyboard::premiereImage(const TEnregElement& r, const QString& etiquette) {
  const QRect zone = rangee(r.Ligne());
  const int images = VueBande(r).images();
  if (zone.width() <= 0 || zone.height() <= 0 || images <= 0) return false;
  const qint64 large = qint64(images) * zone.width();
  if (large > 1 << 20 || !withinBudget(large, zone.height())) return false;  // no strip is that large
  bande_->resize(int(large), zone.height());
  bande_->clearPicture();
  PictureContext contexte{etat_.Langue, DriveCells(etat_), cellules_};
  const bool ok = AfficheImage(contexte, r.Nom(), *bande_, etiquette, etiquette, kWhite, kWhite, QString(), r.Filtre());
  if (ok) {
    Image1->resize(zone.size());
    Image1->setPicture(bande_->canvas().copy(QRect(QPoint(0, 0), zone.size())));
    AppliqueTransparence(*Image1, r.Filtre(), etat_.Langue, cellules_.CouleurTransparente);
  }
  bande_->clearPicture();
  bande_->resize(0, 0);
  return ok;
}

void Storyboard::DessinePersoVignette(const TEnregElement& r) {
  if (!premiereImage(r, QStringLiteral("Listv 1"))) return;
  const QRect zone = rangee(r.Ligne());
  if (VueBande(r).fin() != FinSansImage) pose(Image1->rendered(), zone.topLeft());
}

void Storyboard::DessinePanoVignette(const TEnregElement& r) {
  const QRect zone = rangee(r.Ligne());
  const VuePanorama pano(r);
  const int large = nombre(pano.largeurImage()), haut = nombre(pano.hauteurImage());
  if (zone.width() <= 0 || zone.height() <= 0 || large <= 0 || haut <= 0 || !withinBudget(zone.size())) return;
  bande_->resize(large, haut);
  bande_->clearPicture();
  PictureContext contexte{etat_.Langue, DriveCells(etat_), cellules_};
  const QString etiquette = QStringLiteral("Listv 3");
  if (AfficheImage(contexte, r.Nom(), *bande_, etiquette, etiquette, kWhite, kWhite, QString(), r.Filtre())) {
    const QRect centre(divTrunc(large - zone.width(), 2), divTrunc(haut - zone.height(), 2), zone.width(), zone.height());
    QImage travail(zone.size(), QImage::Format_RGB32);
    travail.fill(Qt::white);
    QPainter(&travail).drawImage(QPoint(0, 0), bande_->canvas(), centre);
    pose(travail, zone.topLeft());
  }
  bande_->clearPicture();
  bande_->resize(0, 0);
}

void Storyboard::DessineAnimVignette(const TEnregElement& r) {
  if (!premiereImage(r, QStringLiteral("Listv 5"))) return;
  const VueAnimation anim(r);
  if (anim.fin() == FinSansImage) return;
  QRect zone = rangee(r.Ligne());
  zone.moveTopLeft(QPoint(clampCoordinate(nombre(anim.arriveeGauche())), clampCoordinate(nombre(anim.arriveeHaut()))));
  setRangee(r.Ligne(), zone);
  pose(Image1->rendered(), zone.topLeft());
}

void Storyboard::DessineTexteVignette(const TEnregElement& r) {
  const VueTexte texte(r);
  QImage travail;
  try {
    DessineTexte(etat_.Langue, r.Nom(), texte.police(), texte.miseEnPage(), WinColour(texte.couleur()),
                 WinColour(texte.couleurOmbre()), travail,
                 r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur());
  } catch (const ConvertError&) {
    return;  // a font size or an offset that is no number: nothing to show
  }
  if (travail.isNull() || Image2.isNull()) return;
  const QRgb cle = toQRgb(textKeyColour(WinColour(texte.couleur()), WinColour(texte.couleurOmbre())));
  QImage masque = travail.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < masque.height(); ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(masque.scanLine(y));
    for (int x = 0; x < masque.width(); ++x)
      if ((ligne[x] & 0xFFFFFF) == (cle & 0xFFFFFF)) ligne[x] = 0;
  }
  pose(masque, QPoint(r.Gauche(), r.Haut()));
}

void Storyboard::DessineMotsClesVignette(const TEnregElement& r) {
  if (r.Largeur() <= 0 || r.Hauteur() <= 0 || !withinBudget(r.Largeur(), r.Hauteur())) return;
  ComboView->setCurrentIndex(0);
  ComboView->setGeometry(-10000, 0, r.Largeur(), r.Hauteur());
  const VueMotsCles mots(r);
  FixeFonte(etat_, *ComboView, mots.police(), QString::number(mots.taille()), mots.style(),
            WinColour(mots.couleurTexte()), WinColour(mots.couleurFond()));
  ComboView->setVisible(true);
  QImage travail(r.Largeur(), r.Hauteur(), QImage::Format_RGB32);
  travail.fill(Qt::white);
  ComboView->render(&travail, QPoint(0, 0), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
  ComboView->setVisible(false);
  Image1->setPicture(travail);
  RemplaceCouleur(*Image1, kWhite, WinColour(mots.couleurFond()));
  pose(Image1->picture(), QPoint(r.Gauche(), r.Haut()));
  MotsClesAffiches = true;
}

void Storyboard::DessineTexteLongVignette(const TEnregElement& r) {
  if (r.Largeur() <= 0 || r.Hauteur() <= 0 || !withinBudget(r.Largeur(), r.Hauteur())) return;
  const VueTexteLong vue(r);
  RichView->setFrameStyle(vue.cadre() ? (QFrame::Box | QFrame::Plain) : QFrame::NoFrame);
  RichView->setLineWidth(1);
  RichView->setGeometry(-10000, 0, r.Largeur(), r.Hauteur());
  RichView->clear();
  RichView->setPalette(QPalette());
  if (!ChargeFichierTexte(*RichView, DriveCells(etat_), etat_.Langue, r.Nom())) return;
  if (winfs::extension(r.Nom()).toUpper() == QLatin1String(".TXT")) {
    const QString texte = RichView->toPlainText();
    FixeFonteTexte(etat_, *RichView, vue.police(), QString::number(vue.taille()), vue.style(),
                   WinColour(vue.couleurTexte()), WinColour(vue.couleurFond()));
    RichView->setPlainText(texte);
  }
  RichView->setVisible(true);
  QImage travail(r.Largeur(), r.Hauteur(), QImage::Format_RGB32);
  travail.fill(Qt::white);
  RichView->render(&travail, QPoint(0, 0), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
  RichView->setVisible(false);
  pose(travail, QPoint(r.Gauche(), r.Haut()));
  TexteLongAffiche = true;
}

QString Storyboard::legende(const TEnregElement& r) {
  EtatEditeur& e = etat_;
  const int K = r.Ligne();
  const QString nom = r.Nom();
  QString s;
  auto avec = [&](int texte) { return e.Traduction(texte) + QStringLiteral(": ") + nom + ' '; };
  if (K == geSon) s = avec(161);
  else if (K == geVideo) s = avec(162);
  else if (estImage(K)) s = avec(163);
  else if (K == gePersonnage) s = avec(164);
  else if (K == gePanorama) s = avec(165);
  else if (estAnimation(K)) s = avec(166);
  else if (estTexte(K)) s = avec(167);
  else if (K == geTexteLong) s = e.Traduction(169) + QStringLiteral(": ") + nom;
  else s = nom + ' ';
  if (aUneImage(K)) {
    if (r.Filtre() != e.Traduction(200)) s += r.Filtre() + ' ';
    if (r.Effet() != e.Traduction(220)) s += r.Effet() + ' ';
  }
  const QString action = r.NomAction();
  if (!action.isEmpty() && action != e.Traduction(280)) s += actionAvecPages(e, r, pages_);
  return s;
}

void Storyboard::ListView1Click() {
  EtatEditeur& e = etat_;
  QListWidget* vue = w_.vueStoryboard();
  const int i = vue->currentRow();
  const QList<QListWidgetItem*> choisis = vue->selectedItems();
  const int item = choisis.isEmpty() ? i : vue->row(choisis.first());
  if (item < 0 || item >= ListBoxView.size()) return;
  const int numero = nombre(ListBoxView[item]);
  if (vue->item(item)->text() != e.Traduction(160)) {
    const std::vector<TEnregElement> records = readRecords<TEnregElement>(jouDe(e));
    if (numero < 1 || numero > int(records.size())) return;
    e.LigneCourante = records[size_t(numero - 1)].Ligne();
    e.ColonneCourante = records[size_t(numero - 1)].Colonne();
  } else {
    e.LigneCourante = 1;
    e.ColonneCourante = numero;
  }
  const int ligne = e.LigneCourante, colonne = e.ColonneCourante;
  w_.grille()->setCurrentCell(ligne - 1, colonne - 1);
  e.LigneCourante = ligne;
  e.ColonneCourante = colonne;
}

bool Storyboard::ListView1DblClick() {
  ListView1Click();
  QListWidget* vue = w_.vueStoryboard();
  const QList<QListWidgetItem*> choisis = vue->selectedItems();
  const QListWidgetItem* item = choisis.isEmpty() ? vue->currentItem() : choisis.first();
  if (!item || item->text() == etat_.Traduction(160)) return false;
  etat_.ModeModif = true;
  return true;
}

}  // namespace ostrivane::editor
