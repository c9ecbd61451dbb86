#include "player/tform1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextEdit>
#include <cstring>

#include "media/picture.h"
#include "media/textfile.h"
#include "model/messageboxes.h"
#include "model/recordfile.h"
#include "model/settings.h"
#include "platform/bitmapbudget.h"
#include "platform/errorguard.h"
#include "platform/imagecontrol.h"
#include "platform/mediadevice.h"
#include "platform/numeric.h"
#include "platform/singleinstance.h"
#include "platform/winfs.h"
#include "player/document.h"
#include "player/lignecommande.h"
#include "player/motscles.h"
#include "player/son.h"
#include "player/video.h"
#include "player/zones.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

namespace {

// The player's single-instance test: a second copy raises the first copy's
// window and ends; when no window of that title is found it runs all the same.
bool instanceUniqueLecteur(bool apercu, SingleInstance& instance, QWidget* form) {
  const bool premier = instance.acquire();
  if (apercu || premier) return true;
  const QString caption = form->windowTitle();
  form->setWindowTitle(QString());  // so that the search cannot find this window
  if (!instance.firstHasWindow(caption)) return true;
  instance.raiseFirstWindow(caption);
  return false;
}

// The keyword list from MOTS.PMG: every non-empty keyword in file order.
void RemplitComboMotsCles(QComboBox& combo, const std::vector<TEnregMotCle>& mots) {
  combo.setEnabled(false);
  combo.clear();
  for (const TEnregMotCle& m : mots)
    if (!m.MotCle().isEmpty()) combo.addItem(m.MotCle());
  combo.setEnabled(true);
  combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
}

}  // namespace

TForm1::TForm1(EtatLecteur& etat, Boucle* boucle, SingleInstance& instance, QWidget* parent)
    : QWidget(parent), etat_(etat) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Form1"));
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);
  setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
  if (!boucle) {
    ownBoucle_ = makeBoucleQt(this);
    boucle = ownBoucle_.get();
  }
  boucle_ = boucle;

  Im1 = new ImageControl(this);
  Im1->setObjectName(QStringLiteral("Im1"));
  Im1->setGeometry(0, 0, 640, 480);
  // Keys reach the form first, whichever control has the focus.
  Im1->installEventFilter(this);
  // Clicks and the hand cursor on the page.
  Im1->setMouseTracking(true);
  Timer1 = boucle_->createTimer();
  Timer1->setEnabled(false);
  Timer1->setInterval(10);
  Timer1->setOnTimer([this] { Timer1Timer(); });
  Timer2 = boucle_->createTimer();
  Timer2->setEnabled(false);
  Timer2->setOnTimer([this] { Timer2Timer(); });
  Video = std::make_unique<LecteurVideo>(*this);
  Son = std::make_unique<LecteurSon>(*this);
  Video->lieSon(Son.get());
  Son->lieVideo(Video.get());
  // A character with its sound plays it in the page's sound player, and stops the video.
  etat_.Elements.sonPersonnage = [this] {
    Video->arreteDepuisAutre();
    return &Son->pourPersonnage();
  };
  etat_.Elements.libereSonPersonnage = [this] { Son->libere(); };

  guarded([&] { FormCreate(instance); });
}

TForm1::~TForm1() {
  // A window that goes without being closed still takes its scratch folder along.
  if (ferme_ || etat_.LanceParEditeur) return;
  try {
    removePrivateScratch(etat_);
  } catch (...) {
  }
}

QImage& TForm1::page() { return Im1->canvas(); }

QComboBox& TForm1::listeMotsCles() {
  if (!ComboBox1) {
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->hide();
    ComboBox1->installEventFilter(this);
    // Only the viewer's pick of a keyword jumps.
    connect(ComboBox1, &QComboBox::activated, this, [this] { guarded([this] { ComboBox1Click(*this); }); });
  }
  return *ComboBox1;
}

QTextEdit& TForm1::boiteTexteLong() {
  if (!RichEdit1) {
    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    giveClassicScrollBar(*RichEdit1);
    RichEdit1->hide();
    RichEdit1->installEventFilter(this);
    RichEdit1->viewport()->installEventFilter(this);
  }
  return *RichEdit1;
}

void TForm1::FormCreate(SingleInstance& instance) {
  EtatLecteur& e = etat_;
  const LigneCommande ligne = analyseLigneCommande(e.Arguments);
  if (!instanceUniqueLecteur(ligne.apercu, instance, this)) {
    e.Terminer = true;
    return;
  }
  e.ImagesArchivees = false;
  if (e.DossierProgramme.isEmpty()) e.DossierProgramme = programFolder();
  QString dossier = e.DossierProgramme;
  while (dossier.endsWith('\\')) dossier.chop(1);
  // In preview mode a drive's root keeps its backslash.
  e.DossierRacine = (ligne.apercu && dossier.size() == 2) ? dossier + '\\' : dossier;
  e.LanceParEditeur = ligne.apercu;
  scanDrives(DriveCells(e.Drives), e.DossierRacine);

  e.LargeurPage = 640;
  e.HauteurPage = 480;
  e.LargeurEcran = ui().screenSize().width();
  e.HauteurEcran = e.LargeurEcran * 480 / 640;
  e.PageCourante = 1;
  // The import's messages need the texts before the first activation loads them.
  e.MemoLang.load(winfs::join(e.DossierProgramme, QStringLiteral("rlang.asc")));

  if (!ligne.apercu) {
    OpenDocument(e);
    if (e.Terminer) return;
    if (!e.TitreApplication.isEmpty()) QGuiApplication::setApplicationDisplayName(e.TitreApplication);
  } else {
    const QString ini = winfs::join(e.DossierRacine, QStringLiteral("base\\$inip.ini"));
    const auto pageApercu = [&] { e.PageCourante = strToInt(ligne.pageApercu); };
    guarded(pageApercu);
    if (winfs::fileExists(ini)) {
      LineSettings p;
      p.load(ini);
      e.LargeurPage = strToInt(p.line(1));
      e.HauteurPage = strToInt(p.line(2));
    }
  }
  // The page is a window and a bitmap of the size the settings give: one that
  // the window system or the bitmap budget cannot take, or an empty one that
  // would never be mapped, is never made.
  if (e.LargeurPage < 1 || e.HauteurPage < 1 || !platform::windowWithinLimits(QSize(e.LargeurPage, e.HauteurPage))) {
    // Says which file holds the size, so that it can be mended.
    const QString reglages = ligne.apercu ? winfs::join(e.DossierRacine, QStringLiteral("base\\$inip.ini"))
                                          : settingsFileOf(e.CheminDocument);
    MessageOk(e.texte(16) + '\n' + reglages + QStringLiteral(" : %1 x %2").arg(e.LargeurPage).arg(e.HauteurPage));
    e.Terminer = true;
    e.OuvertureEchouee = true;
    return;
  }
  // Centred on a screen of the page's proportions, whatever the real height.
  move((e.LargeurEcran - e.LargeurPage) / 2, (e.HauteurEcran - e.HauteurPage) / 2);
  setFixedSize(e.LargeurPage, e.HauteurPage);
  Im1->setGeometry(0, 0, e.LargeurPage, e.HauteurPage);
  QImage noir(e.LargeurPage, e.HauteurPage, QImage::Format_RGB32);
  noir.fill(Qt::black);
  Im1->setPicture(noir);
  e.Zones = TableZones{};
  e.Zones.allouee = true;
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (active_ || etat_.Terminer) return;
  active_ = true;
  guarded([this] { FormActivate(); });
}

void TForm1::FormActivate() {
  EtatLecteur& e = etat_;
  raise();
  activateWindow();
  e.PagePrete = false;
  e.PageFinie = false;
  e.JouFerme = true;
  e.Occupe = false;
  e.EnPause = false;
  e.ActionEnAttente = false;
  e.InverseSuivant = false;
  e.FondPresent = false;

  const QString mots = winfs::join(e.DossierRacine, QStringLiteral("BASE\\MOTS.PMG"));
  try {
    if (winfs::fileExists(mots)) {
      // Read without opening for writing: a copy from a CD may be read-only.
      const QByteArray bytes = winfs::readAll(mots);
      std::vector<TEnregMotCle> liste;
      for (qsizetype at = TEnregMotCle::Size; at + TEnregMotCle::Size <= bytes.size(); at += TEnregMotCle::Size) {
        TEnregMotCle m;
        std::memcpy(m.data(), bytes.constData() + at, TEnregMotCle::Size);
        liste.push_back(m);
      }
      if (!liste.empty()) RemplitComboMotsCles(listeMotsCles(), liste);
    }
  } catch (...) {
    // An unreadable keyword file leaves the list empty.
  }

  TableLangue table;
  if (table.load(winfs::join(e.DossierRacine, QStringLiteral("rlang.asc")))) e.MemoLang = table;
  if (e.LanceParEditeur) QGuiApplication::setApplicationDisplayName(e.texte(24));
  ShowPage(e.PageCourante, 1);
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  const int key = event->key() == Qt::Key_Escape ? 27 : 0;
  guarded([&] { FormKeyDown(key); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Im1 && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)) {
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    if (event->type() == QEvent::MouseButtonPress) guarded([&] { FormMouseDown(*this, etat_.Elements, at); });
    else guarded([&] { Im1MouseMove(*this, etat_.Elements, at); });
  }
  // A click on the long text scrolls it down a page.
  if (RichEdit1 && watched == RichEdit1->viewport() && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
    RichEdit1->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
  if (event->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
  }
  return QWidget::eventFilter(watched, event);
}

void TForm1::FormKeyDown(int key) {
  if (key == 27) demandeFermeture();
}

void TForm1::fermetureSurEchec() {
  if (!etat_.PageJouee) etat_.OuvertureEchouee = true;
  demandeFermeture();
}

void TForm1::demandeFermeture() {
  if (etat_.EnPreparation) {
    etat_.FermetureDemandee = true;
    return;
  }
  close();
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (etat_.EnPreparation) {
    // The preparation still uses what the close releases: close once it has stopped.
    etat_.FermetureDemandee = true;
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

void TForm1::FormClose() {
  if (ferme_) return;
  ferme_ = true;
  // A copy started meanwhile does not take this window for a running one.
  markWindowClosing(*this);
  EtatLecteur& e = etat_;
  // No tick nor deferred step of the walk runs during or after the close.
  Timer1->setEnabled(false);
  Timer2->setEnabled(false);
  ++e.Generation;
  const qint64 debut = boucle_->elapsedMs();
  auto etape = [](auto&& work) {
    try {
      work();
    } catch (...) {
      // The close-down goes on: the window closes anyway.
    }
  };
  if (!e.LanceParEditeur && !e.CheminDocument.isEmpty()) {
    etape([&] { ShowClosingPicture(); });
    etape([&] { boucle_->waitPainting(debut + 3001); });
  }
  etape([&] { Video->libere(); });
  etape([&] { Son->libere(); });
  etape([&] {
    e.Jou.close();
    e.JouFerme = true;
    e.BitmapElement = QImage();
    for (SlotImage& s : e.Images) s = SlotImage{};
    reinitialiseBandes(e.Elements);
    ClosePageArchive(e.Elements);
    for (SlotTexte& s : e.Textes) s = SlotTexte{};
  });
  // The scratch folder is this run's own: it goes whatever happened before.
  if (!e.LanceParEditeur) etape([&] { removePrivateScratch(e); });
  etape([&] {
    e.Zones = TableZones{};
    e.CellulesZones.fill(0);
  });
  curseur(false);
}

void TForm1::ShowClosingPicture() {
  EtatLecteur& e = etat_;
  if (RichEdit1) RichEdit1->hide();
  if (ComboBox1) ComboBox1->hide();
  Video->cache();
  Son->arrete();
  QImage& surface = page();
  surface.fill(Qt::white);
  Im1->update();
  QString fichier = winfs::join(e.DossierRacine, QStringLiteral("xpl.bmp"));
  if (!winfs::fileExists(fichier)) fichier = winfs::join(e.DossierProgramme, QStringLiteral("xpl.bmp"));
  if (!winfs::fileExists(fichier)) return;
  ImageControl image;
  if (!LoadPicture(image, fichier, e.MemoLang) || !image.hasPicture()) return;
  const QImage& bmp = image.picture();
  QPainter p(&surface);
  p.drawImage((surface.width() - bmp.width()) / 2, (surface.height() - bmp.height()) / 2, bmp);
  p.end();
  Im1->repaint();
}

}  // namespace ostrivane::player
