#include "browser/browserwindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyledItemDelegate>
#include <new>

#include "browser/answerfile.h"
#include "browser/etatnavigateur.h"
#include "browser/fitting.h"
#include "browser/folderlist.h"
#include "browser/lecteurpret.h"
#include "browser/loadingwindow.h"
#include "browser/mediapicture.h"
#include "browser/slidesettings.h"
#include "browser/thumbnails.h"
#include "platform/drives.h"
#include "platform/errorguard.h"
#include "platform/imagecontrol.h"
#include "platform/launcher.h"
#include "platform/winfs.h"

namespace ostrivane::browser {

using namespace ostrivane::platform;

namespace {

const QString kStartFolder = QStringLiteral("d:\\biblio");
const QString kViewer = QStringLiteral("preview2.exe");
constexpr int kDefaultThumbnail = 64;
// Input, timers and painting run once a frame while thumbnails are made.
constexpr int kFrameMs = 16;

template <class Widget, class Signal, class Handler>
void onSignal(Widget* w, Signal signal, QObject* context, Handler handler) {
  QObject::connect(w, signal, context, [handler] { guarded(handler); });
}

}  // namespace

// The size of an item follows from its caption, whether it has a picture and
// the view's options.  Qt measures every item again (text layout, icon
// lookup) at each layout of the view, and a view that grows one item at a
// time is laid out once per item: a large folder then costs quadratic time.
class MeasuredOnce : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    if (option.decorationSize != decoration_ || option.rect.size() != rect_ || option.features != features_ ||
        option.font != font_) {
      forget();
      decoration_ = option.decorationSize;
      rect_ = option.rect.size();
      features_ = option.features;
      font_ = option.font;
    }
    const Key key{index.data(Qt::DisplayRole).toString(), index.data(Qt::DecorationRole).isValid()};
    auto known = sizes_.constFind(key);
    if (known != sizes_.cend()) return *known;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    sizes_.insert(key, size);
    return size;
  }
  void forget() const { sizes_.clear(); }

 private:
  using Key = QPair<QString, bool>;
  mutable QHash<Key, QSize> sizes_;
  mutable QSize decoration_, rect_;
  mutable QStyleOptionViewItem::ViewItemFeatures features_;
  mutable QFont font_;
};

TForm1::TForm1(EtatNavigateur& etat, TForm2& loading, QWidget* parent)
    : QWidget(parent), etat_(etat), loading_(loading) {
  setWindowTitle(QStringLiteral("Content Browser"));
  resize(kDesignWidth, kDesignHeight);
  const QSize screen = ui().screenSize();
  move((screen.width() - kDesignWidth) / 2, (screen.height() - kDesignHeight) / 2);

  DriveComboBox1 = new QComboBox(this);
  DriveComboBox1->setGeometry(8, 8, 145, 22);
  DriveComboBox1->installEventFilter(this);
  DirectoryListBox1 = new FolderList(this);
  DirectoryListBox1->setGeometry(8, 36, 145, kDesignHeight - 118);
  ListView1 = new QListWidget(this);
  ListView1->setGeometry(160, 8, kDesignWidth - 160 - 20, kDesignHeight - 125);
  ListView1->setViewMode(QListView::IconMode);
  ListView1->setResizeMode(QListView::Adjust);
  ListView1->setMovement(QListView::Static);
  ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
  ListView1->setMouseTracking(true);  // hot tracking
  ListView1->setWordWrap(true);
  ListView1->setSpacing(4);
  measured_ = new MeasuredOnce(ListView1);
  ListView1->setItemDelegate(measured_);
  Image1 = new ImageControl(this);
  Image1->setVisible(false);

  Label1 = new QLabel(QStringLiteral("Max. Size:"), this);
  Label2 = new QLabel(QStringLiteral("by"), this);
  SpinEdit1 = new QSpinBox(this);
  SpinEdit2 = new QSpinBox(this);
  for (QSpinBox* s : {SpinEdit1, SpinEdit2}) s->setRange(0, 200);
  Button1 = new QPushButton(QStringLiteral("Refresh"), this);
  BitBtn2 = new QPushButton(this);
  BitBtn2->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  BitBtn2->setToolTip(QStringLiteral("Zoom"));
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setVisible(false);
  BitBtn1 = new QPushButton(QStringLiteral("&Close"), this);
  BitBtn3 = new QPushButton(QStringLiteral("Slide Show"), this);
  Label1->setGeometry(160, kDesignHeight - 102, 64, 20);
  SpinEdit1->setGeometry(225, kDesignHeight - 105, 50, 22);
  Label2->setGeometry(280, kDesignHeight - 102, 18, 20);
  SpinEdit2->setGeometry(298, kDesignHeight - 105, 50, 22);
  Button1->setGeometry(356, kDesignHeight - 106, 75, 25);
  BitBtn2->setGeometry(436, kDesignHeight - 106, 25, 25);
  OK->setGeometry(160, kDesignHeight - 60, 75, 25);
  BitBtn3->setGeometry(245, kDesignHeight - 60, 90, 25);
  BitBtn1->setGeometry(kDesignWidth - 75 - 20, kDesignHeight - 60, 75, 25);

  onSignal(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  onSignal(OK, &QPushButton::clicked, this, [this] { OKClick(); });
  onSignal(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  onSignal(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  onSignal(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  // A double click anywhere on the list means the focused file, as on the list itself.
  ListView1->viewport()->installEventFilter(this);
  connect(DriveComboBox1, &QComboBox::activated, this, [this] { guarded([this] { DriveComboBox1Change(); }); });
  DirectoryListBox1->setOnChange([this] { DirectoryListBox1Change(); });

  // FormCreate
  etat_.CreationEnCours = true;
  SpinEdit1->setValue(kDefaultThumbnail);
  SpinEdit2->setValue(kDefaultThumbnail);
  if (etat_.DossierNavigateur.isEmpty()) etat_.DossierNavigateur = programFolder();
  fillDriveBox();
  if (etat_.picker) {
    const bool there = !etat_.startFolder.isEmpty() && winfs::folderExists(etat_.startFolder);
    DirectoryListBox1->setDirectory(there ? etat_.startFolder : etat_.DossierNavigateur);
    OK->setVisible(true);
    BitBtn3->setVisible(false);
  } else {
    DirectoryListBox1->setDirectory(winfs::folderExists(kStartFolder) ? kStartFolder : etat_.DossierNavigateur);
    BitBtn2->setGeometry(OK->x(), OK->y(), OK->width(), BitBtn2->height());
    BitBtn2->setText(QStringLiteral("Zoom"));
    BitBtn2->setIcon(QIcon());
  }
  etat_.CreationEnCours = false;
}

TForm1::~TForm1() {
  etat_.AnnuleChargement = true;
  decoders_.waitForDone();
}

void TForm1::fillDriveBox() {
  DriveComboBox1->clear();
  for (const Drive& d : driveTable().drives()) {
    QString label = d.root == "/" ? QStringLiteral("/") : d.root.section('/', -1);
    DriveComboBox1->addItem(QString(d.letter) + QStringLiteral(": [") + label + ']', QVariant(QString(d.letter)));
  }
}

void TForm1::showDriveOf(const QString& folder) {
  const QString letter = folder.left(1).toUpper();
  const int i = DriveComboBox1->findData(letter);
  if (i >= 0) DriveComboBox1->setCurrentIndex(i);
}

QChar TForm1::driveLetter() const {
  const QString d = DriveComboBox1->currentData().toString();
  return d.isEmpty() ? QChar('C') : d[0];
}

void TForm1::DirectoryListBox1Change() {
  showDriveOf(DirectoryListBox1->directory());
  FileListBox1.Directory = DirectoryListBox1->directory();
  // The file list is read once its window exists, at the first show.
  if (!firstShown_) return;
  FileListBox1.Update();
  guarded([this] { buildThumbnails(); });
}

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (firstShown_) return;
  firstShown_ = true;
  // From the message loop, not from inside show(), since the build lets the loop run.
  QMetaObject::invokeMethod(
      this,
      [this] {
        guarded([this] {
          FileListBox1.Update();
          buildThumbnails();
        });
      },
      Qt::QueuedConnection);
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  guarded([this] { FormResize(); });
}

void TForm1::FormResize() {
  const int w = width(), h = height();
  ListView1->resize(std::max(0, w - ListView1->x() - 20), std::max(0, h - 125));
  DirectoryListBox1->resize(DirectoryListBox1->width(), std::max(0, h - 118));
  // The size boxes and "Refresh" keep their place under the thumbnails.
  const int row = h - 106;
  Label1->move(Label1->x(), row + 4);
  SpinEdit1->move(SpinEdit1->x(), row + 1);
  Label2->move(Label2->x(), row + 4);
  SpinEdit2->move(SpinEdit2->x(), row + 1);
  Button1->move(Button1->x(), row);
  OK->move(OK->x(), h - 60);
  BitBtn1->move(w - BitBtn1->width() - 20, h - 60);
  if (!etat_.picker) {
    BitBtn2->move(BitBtn2->x(), h - 60);
    BitBtn3->move(BitBtn3->x(), h - 60);
  } else {
    BitBtn2->move(BitBtn2->x(), row);
  }
}

void TForm1::clearView() {
  ImageList1.clear();
  ListView1->clear();
}

void TForm1::buildThumbnails() {
  const int generation = ++buildGeneration_;
  building_ = true;
  struct Done {
    TForm1* self;
    int generation;
    ~Done() {
      if (self->buildGeneration_ == generation) self->building_ = false;
    }
  } done{this, generation};

  // 1. The folder's drive.
  const QString folder = FileListBox1.Directory;
  if (!folder.isEmpty() && !LecteurPret(folder[0]))
    ui().message(MessageKind::Ok, QStringLiteral("Please insert the CD-ROM inside the drive!"));
  if (generation != buildGeneration_) return;

  // 2. An empty list of the current size.
  const int files = int(FileListBox1.Items.size());
  ImageList1.setSize(SpinEdit1->value(), SpinEdit2->value());
  Image1->resize(SpinEdit1->value(), SpinEdit2->value());
  ListView1->clear();
  ListView1->setIconSize(QSize(ImageList1.width(), ImageList1.height()));
  BitBtn3->setEnabled(files > 0);

  // 3. The loading window.
  loading_.ProgressBar1->setVisible(true);
  loading_.ProgressBar1->setRange(0, files);
  loading_.ProgressBar1->setValue(0);
  loading_.show();
  etat_.AnnuleChargement = false;

  BusyCursor busy;
  // Workers decode the files ahead; the window takes them in order.
  QStringList paths;
  for (int i = 0; i < files; ++i) paths.append(FileListBox1.path(i));
  // The size boxes take effect at the next build only.
  const QSize tileSize(ImageList1.width(), ImageList1.height());
  if (queue_) queue_->cancel();  // of the build this one replaces
  ThumbnailQueue queue(decoders_, paths, tileSize, etat_.DossierNavigateur);
  queue_ = &queue;
  struct Forget {
    ThumbnailQueue*& current;
    ThumbnailQueue* mine;
    ~Forget() {
      if (current == mine) current = nullptr;
    }
  } forget{queue_, &queue};
  measured_->forget();

  // From the start of the last turn of the event loop, so that a frame is
  // kFrameMs whatever the turn itself costs.
  QElapsedTimer sinceTurn;
  const auto turn = [&] {
    sinceTurn.start();
    QCoreApplication::processEvents();
    return generation == buildGeneration_;
  };

  for (int i = 0; i < files; ++i) {
    // 4.1 The window stays responsive, and "Cancel" can stop the loop.  Queued
    // calls come after every file; the rest of the event loop once a frame,
    // since each of its turns lays out the whole view again.
    if (i == 0 || sinceTurn.elapsed() >= kFrameMs)
      turn();
    else
      QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // Another build started meanwhile (a new folder, "Refresh") and has replaced this one.
    if (generation != buildGeneration_) return;
    if (etat_.AnnuleChargement) {
      loading_.close();
      ++buildsDone_;
      return;
    }
    loading_.ProgressBar1->setValue(i + 1);
    Image1->clearPicture();
    while (!queue.ready(i)) {
      const qint64 left = kFrameMs - sinceTurn.elapsed();
      if ((left <= 0 || !queue.waitFor(i, int(left))) && !turn()) return;
    }
    const Thumbnail thumbnail = queue.take(i);
    try {
      if (thumbnail.error) std::rethrow_exception(thumbnail.error);
      if (thumbnail.outOfMemory) throw std::bad_alloc();
      if (thumbnail.loaded) {
        showFitted(*Image1, tileSize, thumbnail.fit);
        if (ImageList1.add(thumbnail.tile) < 0) throw std::bad_alloc();
      }
      auto* item = new QListWidgetItem(FileListBox1.Items[i], ListView1);
      if (thumbnail.loaded) item->setIcon(QIcon(QPixmap::fromImage(ImageList1.image(ImageList1.count() - 1))));
    } catch (const std::bad_alloc&) {
      etat_.EspaceInsuffisant = true;
      break;
    }
  }

  // 5.
  loading_.close();
  if (etat_.EspaceInsuffisant) {
    // The thumbnails are held in memory: it is memory that ran out, not the disk.
    ui().message(MessageKind::Ok, QStringLiteral("Not enough memory to finish this operation"));
    etat_.EspaceInsuffisant = false;
  }
  loading_.ProgressBar1->setVisible(false);
  // 6. The first file has the focus, without being selected.
  if (ListView1->count() > 0) ListView1->setCurrentRow(0, QItemSelectionModel::NoUpdate);
  ++buildsDone_;
}

void TForm1::showFitted(ImageControl& image, QSize maximum, const FittedPicture& fit) {
  image.resize(maximum);
  image.setStretch(false);
  switch (fit.status) {
    case MediaPicture::Status::Ok:
      etat_.LargeurNaturelle = fit.natural.width();
      etat_.HauteurNaturelle = fit.natural.height();
      break;
    case MediaPicture::Status::PlaceholderMissing:
      ui().beep();
      etat_.AnnuleChargement = true;
      break;
    case MediaPicture::Status::CannotOpen:
    case MediaPicture::Status::Undecodable:
      ui().beep();
      break;
    case MediaPicture::Status::NotAPicture:
      break;  // nothing drawn; the natural size stays as it was
  }
  if (fit.status != MediaPicture::Status::Ok) return;  // a failed load leaves the control as it was
  image.setStretch(true);
  image.resize(fit.fitted);
  image.setPicture(fit.picture);
  image.update();
}

void TForm1::AjusteVignette(ImageControl& image, const QString& file) {
  const QSize maximum(SpinEdit1->value(), SpinEdit2->value());
  Placeholders placeholders(etat_.DossierNavigateur);
  showFitted(image, maximum, fitPicture(file, maximum, placeholders));
}

void TForm1::Button1Click() {
  FileListBox1.Update();
  buildThumbnails();
}

void TForm1::ListView1DblClick() {
  QListWidgetItem* item = ListView1->currentItem();
  if (!item) return;
  // The viewer is ours, beside the browser: never one found in the browsed folder.
  const QString file = winfs::join(FileListBox1.Directory, item->text());
  startProgram(winfs::join(etat_.DossierNavigateur, kViewer), {winfs::toHost(file)}, FileListBox1.Directory);
}

void TForm1::BitBtn2Click() {
  if (FileListBox1.Items.isEmpty()) return;
  ListView1DblClick();
}

void TForm1::OKClick() {
  if (ListView1->selectedItems().isEmpty()) return;
  QListWidgetItem* item = ListView1->currentItem();
  if (!item) return;
  writeAnswer(etat_.DossierNavigateur, winfs::join(DirectoryListBox1->directory(), item->text()));
  close();
}

void TForm1::BitBtn3Click() {
  TForm4 settings(etat_, FileListBox1);
  settings.exec();
}

void TForm1::closeEvent(QCloseEvent* event) {
  etat_.AnnuleChargement = true;
  guarded([this] {
    if (etat_.picker && !answerExists(etat_.DossierNavigateur)) writeAnswer(etat_.DossierNavigateur, kNoChoice);
  });
  event->accept();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void TForm1::backToOwnFolder(QChar letter) {
  ui().message(MessageKind::Ok, QStringLiteral("Please insert your disk inside the drive ") + letter);
  clearView();
  DirectoryListBox1->setDirectory(etat_.DossierNavigateur);
  showDriveOf(etat_.DossierNavigateur);
}

void TForm1::DriveComboBox1Change() {
  if (etat_.CreationEnCours) return;
  const QChar letter = driveLetter();
  try {
    if (LecteurPret(letter)) {
      // The folder list follows the drive (and the thumbnails with it); the
      // view then stays empty until a folder is chosen.
      DirectoryListBox1->setDirectory(QString(letter) + QStringLiteral(":\\"));
      clearView();
      DirectoryListBox1->setFocus();
    } else {
      backToOwnFolder(letter);
      FileListBox1.Update();
      buildThumbnails();
    }
  } catch (const AppError&) {
    ui().message(MessageKind::Ok, QStringLiteral("Can not read on this drive"));
  }
}

void TForm1::DriveComboBox1Exit() {
  const QChar letter = driveLetter();
  if (!LecteurPret(letter)) backToOwnFolder(letter);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The drive box's own list taking the focus is no leaving.
  if (watched == DriveComboBox1 && event->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
    guarded([this] { DriveComboBox1Exit(); });
  if (watched == ListView1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    guarded([this] { ListView1DblClick(); });
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ostrivane::browser
