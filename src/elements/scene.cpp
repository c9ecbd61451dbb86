#include "elements/scene.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "dialogs/pagefiles.h"
#include "elements/outilsposition.h"
#include "media/random.h"
#include "media/textfile.h"
#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "model/records.h"
#include "platform/bitmapbudget.h"
#include "platform/errorguard.h"
#include "platform/errors.h"
#include "platform/mediadevice.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/windowtimer.h"
#include "platform/winfs.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

// A handle: a small bare panel whose mouse goes to the stage.
QWidget* nouvellePoignee(QWidget* parent, Qt::CursorShape shape) {
  auto* p = new QWidget(parent);
  p->setAutoFillBackground(true);
  QPalette pal = p->palette();
  pal.setColor(QPalette::Window, Qt::black);
  p->setPalette(pal);
  p->setCursor(shape);
  p->resize(8, 8);
  p->hide();
  return p;
}

}  // namespace

void OuvreScene(EtatEditeur& etat, PassageScene& passage, FenetrePrincipale& fenetre) {
  TForm200 scene(etat, passage, fenetre);
  scene.setWindowModality(Qt::ApplicationModal);
  QEventLoop boucle;
  scene.onFerme = [&boucle] { boucle.quit(); };
  scene.show();
  boucle.exec();
}

TForm200::TForm200(EtatEditeur& etat, PassageScene& passage, FenetrePrincipale& fenetre, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), etat_(etat), passage_(passage), fenetre_(fenetre) {
  setObjectName(QStringLiteral("Form200"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setFocusPolicy(Qt::StrongFocus);

  Image2 = new ImageControl(this);
  Image2->setObjectName(QStringLiteral("Image2"));
  Image1 = new ImageControl(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setStretch(true);
  Image1->hide();
  const Qt::CursorShape formes[8] = {Qt::SizeFDiagCursor, Qt::SizeBDiagCursor, Qt::SizeBDiagCursor,
                                     Qt::SizeFDiagCursor, Qt::SizeHorCursor,   Qt::SizeHorCursor,
                                     Qt::SizeVerCursor,   Qt::SizeVerCursor};
  const char* noms[8] = {"PGH", "PGB", "PDH", "PDB", "PCG", "PCD", "PCH", "PCB"};
  for (int i = 0; i < 8; ++i) {
    Poignees[size_t(i)] = nouvellePoignee(this, formes[i]);
    Poignees[size_t(i)]->setObjectName(QLatin1String(noms[i]));
    Poignees[size_t(i)]->installEventFilter(this);
  }
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->hide();
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
  ComboBox1->addItem(QStringLiteral("Mot-Clé"));
  ComboBox1->setFocusPolicy(Qt::NoFocus);
  ComboBox1->hide();
  connect(ComboBox1, &QComboBox::activated, this, [this] { guarded([this] { ComboBox1Click(); }); });
  Memo1 = new QPlainTextEdit(this);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->move(-10000, -10000);
  Memo2 = new QPlainTextEdit(this);
  Memo2->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo2->move(-10000, -10000);
  RichEdit1 = new QTextEdit(this);
  RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
  RichEdit1->setReadOnly(true);
  // Painted as the player shows a long text.
  RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  media::giveClassicScrollBar(*RichEdit1);
  RichEdit1->move(-10000, -10000);
  RichEdit1->hide();
  Image1->installEventFilter(this);
  Image2->installEventFilter(this);
  Image1->setMouseTracking(false);

  MediaPlayer1 = std::make_unique<MediaDevice>();
  MediaPlayer1->setNotifyHandler([this](MediaDevice::NotifyValue) { MediaPlayer1Notify(); });
  Timer1 = std::make_unique<WindowTimer>();
  Timer1->setOnTimer([this] { Timer1Timer(); });
  random_ = std::make_unique<media::RandomGenerator>();
  random_->Randomize();
  EnregApercu = std::make_unique<TEnregElement>();

  // FormCreate.
  passage_.PosiModifie = false;
  PremiereActivation = true;
  DeplacementEnCours = false;
}

TForm200::~TForm200() {
  Timer1->setEnabled(false);
  MediaPlayer1->setNotifyHandler({});
  if (MediaPlayer1->isOpen()) MediaPlayer1->close();
  if (Form101) delete Form101.data();
}

TEnregElement& TForm200::enreg() { return etat_.TamponJou; }

void TForm200::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Built from the event loop, so that a close asked while building ends the stage.
  if (PremiereActivation) QTimer::singleShot(0, this, [this] { guarded([this] { FormActivate(); }); });
}

void TForm200::FormActivate() {
  BusyCursor sablier;
  if (FermerPosi2) {
    FermerPosi2 = false;
    close();
    return;
  }
  if (!PremiereActivation) return;
  OccupePosi2 = true;
  const int w = std::max(etat_.LargeurPage, 1), h = std::max(etat_.HauteurPage, 1);
  resize(w, h);
  const QSize ecran = ui().screenSize();
  move((ecran.width() - w) / 2, (ecran.height() - h) / 2);
  Image2->setGeometry(0, 0, w, h);
  FondPosi2 = QImage(w, h, QImage::Format_RGB32);
  FondPosi2.fill(Qt::black);
  QImage noir(w, h, QImage::Format_RGB32);
  noir.fill(Qt::black);
  Image2->setPicture(noir);
  if (passage_.ApercuPosi2) RedessinPosi2 = true;
  const QString curseur = winfs::toHost(winfs::join(etat_.DossierProg, QStringLiteral("handflat.cur")));
  const QPixmap main(curseur);
  if (!main.isNull()) Image1->setCursor(QCursor(main));
  PremiereActivation = false;
  try {
    InitPosi2();
  } catch (const AppError&) {
    // No element to place: the stage has nothing to show.
    close();
    throw;
  }
  if (!isVisible()) return;
  DessinePagePosi2();
}

void TForm200::metPoignees(int L, int T, int W, int H) {
  const bool petit = W < 25 || H < 25;
  const int s = petit ? 4 : 8, o = petit ? 2 : 4;
  const QPoint places[8] = {{L - o, T - o},         {L - o, T + H - o},         {L + W - o, T - o},
                            {L + W - o, T + H - o}, {L - o, T + H / 2 - o},     {L + W - o, T + H / 2 - o},
                            {L + W / 2 - o, T - o}, {L + W / 2 - o, T + H - o}};
  for (int i = 0; i < 8; ++i) {
    QWidget* p = Poignees[size_t(i)];
    p->setGeometry(places[i].x(), places[i].y(), s, s);
    p->show();
    p->raise();
  }
}

void TForm200::cachePoignees() {
  for (QWidget* p : Poignees) p->hide();
}

void TForm200::fermeOutils() {
  if (Form101) {
    Form101->hide();
    Form101->deleteLater();
    Form101 = nullptr;
  }
  // The values of a window that is gone are never read.
  OutilsAppliques = false;
}

void TForm200::BougePanelsPosi2(int L, int T, int W, int H) {
  if (BasculeArrivee) {
    BasculeArrivee = false;
    ArriveeAffichee = !ArriveeAffichee;
    Image1->move(ArriveeX, ArriveeY);
    L = Image1->x();
    T = Image1->y();
  }
  metPoignees(L, T, W, H);
  GaucheDeplacement = L;
  HautDeplacement = T;
  if (!OutilsAppliques || !Form101) {
    if (Form101) fermeOutils();
    Form101 = new TForm101(*this);
    Form101->show();
  } else {
    OutilsAppliques = false;
    Form101->show();
  }
  const QRect scene = geometry();
  const int haut = (etat_.HauteurPage - Form101->height()) / 2 + scene.top();
  int gauche = scene.left() + scene.width() - Form101->width();
  if (gauche - scene.left() < L + W && L != 0) gauche = scene.left();
  Form101->move(gauche, haut);
  Form101->Remplit();
  OccupePosi2 = false;
  activateWindow();
  setFocus();
}

void TForm200::auRepos() {
  RedessinPosi2 = false;
  Image1->update();
  Image1->show();
  Image1->raise();
  BougePanelsPosi2(Image1->x(), Image1->y(), Image1->width(), Image1->height());
}

bool TForm200::PrepareDeplacement() {
  const QSize taille(std::max(Image1->width(), 1), std::max(Image1->height(), 1));
  // An element above the bitmap budget is moved without its picture.
  if (!withinBudget(taille)) {
    ImageDeplacement = std::make_unique<ImageList>(taille.width(), taille.height());
    return false;
  }
  QImage image;
  const int row = passage_.LignePosi2;
  const QImage brut = Image1->picture().isNull() ? QImage(taille, QImage::Format_RGB32) : Image1->picture();
  const auto etire = [&] { return brut.scaled(taille, Qt::IgnoreAspectRatio, Qt::FastTransformation); };
  if (estTexte(row)) {
    image = brut.size() == taille ? brut : etire();
  } else if (CouleurTransparente == kColourNone || CouleurTransparente == kWhite) {
    image = etire();
  } else if (brut.size() == taille) {
    image = brut;
  } else {
    image = etire();
    Image1->setTransparentColour(kWhite);
    CouleurTransparente = kWhite;
  }
  ImageDeplacement = std::make_unique<ImageList>(taille.width(), taille.height());
  std::optional<QRgb> masque;
  if (CouleurTransparente != kColourNone && Image1->transparent()) masque = toQRgb(CouleurTransparente);
  ImageDeplacement->add(image, masque);
  return true;
}

void TForm200::Image1MouseDown() {
  if (OccupePosi2) return;
  if (passage_.LignePosi2 == geFond) {
    MessageOk(etat_.Traduction(66));
    return;
  }
  OccupePosi2 = true;
  ui().setBusy(true);
  CopieScene = Image2->picture().copy();
  PrepareDeplacement();
  Image1->hide();
  // Hidden, Image1 loses the mouse: the stage picture takes the rest of the drag.
  if (Image2->isVisible()) Image2->grabMouse();
  refreshimage(Image1->x(), Image1->y());
  cachePoignees();
  fermeOutils();
  DeplacementEnCours = true;
  ui().setBusy(false);
}

void TForm200::Image1MouseMove(int x, int y) {
  if (!DeplacementEnCours || !OccupePosi2) return;
  GaucheDeplacement += x - Image1->width() / 2;
  HautDeplacement += y - Image1->height() / 2;
  refreshimage(GaucheDeplacement, HautDeplacement);
}

void TForm200::refreshimage(int left, int top) {
  QImage& scene = Image2->canvas();
  {
    QPainter p(&scene);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, CopieScene);
  }
  if (ImageDeplacement && ImageDeplacement->count() > 0)
    ImageDeplacement->draw(scene, left, top, 0, Image1->transparent() ? DrawingStyle::Transparent : DrawingStyle::Normal);
  Image1->move(left, top);
  Image2->update();
}

void TForm200::Image1MouseUp() {
  if (DeplacementEnCours) {
    DeplacementEnCours = false;
    if (QWidget::mouseGrabber() == Image2) Image2->releaseMouse();
    Image1->move(GaucheDeplacement, HautDeplacement);
    Image2->setPicture(CopieScene);
    CopieScene = QImage();
    Image1->update();
    Image1->show();
    ValidePosi2(Image1->x(), Image1->y(), Image1->width(), Image1->height());
    return;
  }
  // A release during a build or a preview belongs to nothing.
  if (OccupePosi2) return;
  if (passage_.LignePosi2 != geFond) BougePanelsPosi2(Image1->x(), Image1->y(), Image1->width(), Image1->height());
}

void TForm200::PGHMouseDown(Poignee handle) {
  if (OccupePosi2) return;
  const int row = passage_.LignePosi2;
  if (row == geFond) {
    MessageOk(etat_.Traduction(66));
    return;
  }
  if (estBande(row)) {
    MessageOk(etat_.Traduction(119));
    return;
  }
  if (estTexte(row)) {
    MessageOk(etat_.Traduction(118));
    return;
  }
  if (row == geMotsCles && handle != PCG && handle != PCD) {
    MessageOk(etat_.Traduction(400));
    return;
  }
  if (row == gePanorama) RedessinPosi2 = true;
  OccupePosi2 = true;
  ui().setBusy(true);
  fermeOutils();
  poigneeActive_ = handle;
}

void TForm200::PGHMouseUp(Poignee handle, int pl, int pt) {
  poigneeActive_ = -1;
  ui().setBusy(false);
  Image1->setStretch(true);
  const int L = Image1->x(), T = Image1->y(), W = Image1->width(), H = Image1->height();
  int w = W, h = H, l = L, t = T;
  const auto proportionnel = [&](int nw) { return int(qint64(H) * nw / std::max(W, 1)); };
  switch (handle) {
    case PGH: w = W + (L - pl - 4); h = proportionnel(w); l = pl + 4; t = pt + 4; break;
    case PGB: w = W + (L - pl - 4); h = proportionnel(w); l = pl + 4; break;
    case PDH: w = pl - L + 4; h = proportionnel(w); t = pt + 4; break;
    case PDB: w = pl - L + 4; h = proportionnel(w); break;
    case PCG: w = W + (L - pl - 4); l = pl + 4; break;
    case PCD: w = pl - L + 4; break;
    case PCH: h = H + (T - pt - 4); t = pt + 4; break;
    case PCB: h = pt + 4 - T; break;
  }
  // An element never gets an empty or negative size.
  w = std::max(w, 1);
  h = std::max(h, 1);
  Image1->setGeometry(l, t, w, h);
  Image1->update();
  Image1->raise();
  ValidePosi2(l, t, w, h);
}

void TForm200::Image2MouseDown(int x, int y) {
  if (OccupePosi2) return;
  OccupePosi2 = true;
  fermeOutils();
  BusyCursor sablier;
  int trouve = 0;
  for (int s = 0; s < 62; ++s) {
    if (etat_.LigneLargeur[size_t(s)] == 0) continue;
    const int g = etat_.LigneGauche[size_t(s)], h = etat_.LigneHaut[size_t(s)];
    if (g <= x && x <= g + etat_.LigneLargeur[size_t(s)] && h <= y && y <= h + etat_.LigneHauteur[size_t(s)] &&
        etat_.LigneIndexJou[size_t(s)] != 0)
      trouve = etat_.LigneIndexJou[size_t(s)];
  }
  if (trouve != 0) {
    passage_.IndexPosi2 = trouve;
    InitPosi2();
    if (isVisible()) DessinePagePosi2();
    return;
  }
  OccupePosi2 = false;
  BougePanelsPosi2(Image1->x(), Image1->y(), Image1->width(), Image1->height());
}

void TForm200::ComboBox1Click() {
  ComboBox1->hide();
  Image1->raise();
  Image1MouseDown();
}

bool TForm200::apercuEnCours() const { return Timer1->enabled(); }

void TForm200::FormKeyDown(int key) {
  const int row = passage_.LignePosi2;
  if (OccupePosi2) {
    if (key != Qt::Key_Escape) return;
    if (MediaPlayer1->mode() == MediaDevice::Mode::Playing && (row == geVideo || row == gePersonnage)) {
      MediaPlayer1->stop();
    } else if (Timer1->enabled()) {
      if (estAnimation(row)) Anim.SegmentsAnim = Anim.SegmentAnim;
      else Transition.FinEffet = true;
    }
    return;
  }
  if (key == Qt::Key_Escape) {
    if (Form101) Form101->BitBtn2Click();
    else {
      FermerPosi2 = true;
      FormActivate();
    }
    return;
  }
  // Only the arrow keys move the element, and never the background.
  if (key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right) return;
  if (row == geFond || !Form101) return;
  OccupePosi2 = true;
  // With an animation's arrival shown, the keys move the arrival point.
  const bool arrivee = estAnimation(row) && ArriveeAffichee;
  QLineEdit* gauche = arrivee ? Form101->Edit5 : Form101->Edit1;
  QLineEdit* haut = arrivee ? Form101->Edit7 : Form101->Edit2;
  const auto ajoute = [](QLineEdit* e, int d) { e->setText(QString::number(platform::strToInt(e->text()) + d)); };
  if (key == Qt::Key_Down) ajoute(haut, 1);
  if (key == Qt::Key_Up) ajoute(haut, -1);
  if (key == Qt::Key_Left) ajoute(gauche, -1);
  if (key == Qt::Key_Right) ajoute(gauche, 1);
  if (arrivee) Form101->BBougPoint2Click();
  else Form101->BApplicClick();
}

void TForm200::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // A field that is no number abandons the step and leaves the stage usable.
  if (!guarded([&] { FormKeyDown(key); }) && !Timer1->enabled() && !DeplacementEnCours && poigneeActive_ < 0)
    OccupePosi2 = false;
}

bool TForm200::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
    return QWidget::eventFilter(watched, event);
  auto* me = static_cast<QMouseEvent*>(event);
  const QPoint at = me->position().toPoint();
  if (watched == Image1) {
    if (type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) guarded([&] { Image1MouseDown(); });
    else if (type == QEvent::MouseMove) guarded([&] { Image1MouseMove(at.x(), at.y()); });
    else if (type == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) guarded([&] { Image1MouseUp(); });
    return true;
  }
  if (watched == Image2) {
    // The drag's moves and release, in Image1's place as it follows the mouse.
    if (DeplacementEnCours && type == QEvent::MouseMove) {
      const QPoint p = at - Image1->pos();
      guarded([&] { Image1MouseMove(p.x(), p.y()); });
      return true;
    }
    if (DeplacementEnCours && type == QEvent::MouseButtonRelease && me->button() == Qt::LeftButton) {
      guarded([&] { Image1MouseUp(); });
      return true;
    }
    if (type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) guarded([&] { Image2MouseDown(at.x(), at.y()); });
    return true;
  }
  for (int i = 0; i < 8; ++i) {
    QWidget* p = Poignees[size_t(i)];
    if (watched != p) continue;
    const QPoint surScene = p->mapTo(this, at);
    if (type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
      guarded([&] { PGHMouseDown(Poignee(i)); });
      if (poigneeActive_ == i) {
        pressePoignee_ = surScene;
        departPoignee_ = p->pos();
      }
    } else if (poigneeActive_ == i && type == QEvent::MouseMove) {
      p->move(departPoignee_ + (surScene - pressePoignee_));
    } else if (poigneeActive_ == i && type == QEvent::MouseButtonRelease) {
      const QPoint fin = departPoignee_ + (surScene - pressePoignee_);
      guarded([&] { PGHMouseUp(Poignee(i), fin.x(), fin.y()); });
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm200::closeEvent(QCloseEvent* event) {
  const int row = passage_.LignePosi2;
  if (MediaPlayer1->mode() == MediaDevice::Mode::Playing && (row == geVideo || row == gePersonnage)) {
    MediaPlayer1->stop();
    event->ignore();
    return;
  }
  if (Timer1->enabled()) {
    // A close request during a preview only ends the preview.
    if (estAnimation(row)) Anim.SegmentsAnim = Anim.SegmentAnim;
    else Transition.FinEffet = true;
    event->ignore();
    return;
  }
  if (dansFermeture_) {
    event->accept();
    return;
  }
  dansFermeture_ = true;
  guarded([this] { fermeture(); });
  event->accept();
  if (onFerme) QTimer::singleShot(0, this, onFerme);
}

void TForm200::fermeture() {
  FondPosi2 = QImage();
  if (Form101) {
    delete Form101.data();
    Form101 = nullptr;
  }
  OutilsAppliques = false;
  if (passage_.PosiModifie) {
    if (MessageOkAnnuler(etat_.Traduction(113)) == ModalResult::Ok) {
      fenetre_.setUndoEnabled(true);
      etat_.IndexAct = 0;
      dialogs::MemoriseAnnuler(etat_);
      etat_.FichierAct.close();
      const int page = etat_.PageCourante;
      winfs::copyFile(pageFileOf(etat_, page, QLatin1StringView(".JOU")),
                      pageFileOf(etat_, page, QLatin1StringView(".ACT")));
      dialogs::OuvreAct(etat_, nullptr);
    } else {
      passage_.PosiModifie = false;
    }
  }
  ImageDeplacement.reset();
  ArriveeAffichee = RedessinPosi2 = false;
  passage_.ApercuPosi2 = false;
  if (etat_.FichierAct.isOpen()) dialogs::CalculEtatLignes(etat_);
  fenetre_.EcritJou(etat_.PageCourante);
}

}  // namespace ostrivane::elements
