#pragma once
// The content browser's main window: a drive box and a folder list on the
// left, the thumbnails of the folder's media files on the right.  In picker
// mode (a folder on the command line) "OK" answers the editor with the chosen
// file; otherwise "Zoom" hands a file to the outside viewer and "Slide Show"
// shows the folder one file after the other.
#include <QThreadPool>
#include <QWidget>

#include "browser/mediafiles.h"
#include "platform/imagelist.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace ostrivane::platform {
class ImageControl;
}  // namespace ostrivane::platform

namespace ostrivane::browser {

struct EtatNavigateur;
class FolderList;
struct FittedPicture;
class MeasuredOnce;
class TForm2;
class ThumbnailQueue;

class TForm1 : public QWidget {
 public:
  // The window at its design size; the layout follows FormResize.
  static constexpr int kDesignWidth = 500;
  static constexpr int kDesignHeight = 409;

  // Creates the window for the state's mode (FormCreate): the folder list
  // goes to the start folder; the thumbnails are made when it is first shown.
  TForm1(EtatNavigateur& etat, TForm2& loading, QWidget* parent = nullptr);
  ~TForm1() override;

  QComboBox* DriveComboBox1;
  FolderList* DirectoryListBox1;
  FileListBox FileListBox1;
  QListWidget* ListView1;
  platform::ImageList ImageList1;
  platform::ImageControl* Image1;  // hidden scratch picture of one thumbnail
  QLabel* Label1;        // "Max. Size:"
  QLabel* Label2;        // "by"
  QSpinBox* SpinEdit1;
  QSpinBox* SpinEdit2;
  QPushButton* Button1;  // "Refresh"
  QPushButton* OK;
  QPushButton* BitBtn1;  // "&Close"
  QPushButton* BitBtn2;  // zoom
  QPushButton* BitBtn3;  // "Slide Show"

  void FormResize();
  void Button1Click();
  void OKClick();
  void BitBtn1Click() { close(); }
  void BitBtn2Click();
  void BitBtn3Click();
  void ListView1DblClick();
  void DirectoryListBox1Change();
  void DriveComboBox1Change();
  void DriveComboBox1Exit();

  // Fits the file's picture into image at most SpinEdit1 x SpinEdit2 large.
  void AjusteVignette(platform::ImageControl& image, const QString& file);

  // Makes the thumbnails of the file list's folder (every read of the
  // folder, and "Refresh"): decoded on worker threads, shown in the
  // folder's order.
  void buildThumbnails();
  // Completed thumbnail builds since the window was created.
  int buildsDone() const { return buildsDone_; }
  bool building() const { return building_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // What loading and fitting a file does to the state and to the control
  // (ChargeVignette, then the rest of AjusteVignette).
  void showFitted(platform::ImageControl& image, QSize maximum, const FittedPicture& fit);
  void fillDriveBox();
  void showDriveOf(const QString& folder);
  void backToOwnFolder(QChar letter);
  void clearView();
  QChar driveLetter() const;

  EtatNavigateur& etat_;
  TForm2& loading_;
  MeasuredOnce* measured_;  // the list view's item delegate
  QThreadPool decoders_;    // of the thumbnails
  ThumbnailQueue* queue_ = nullptr;  // of the build in progress
  bool firstShown_ = false;
  bool building_ = false;
  int buildGeneration_ = 0;
  int buildsDone_ = 0;
};

}  // namespace ostrivane::browser
