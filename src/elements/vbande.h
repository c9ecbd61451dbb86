#pragma once
// The frame-strip builder: separate BMP frames of one size, chosen one after
// the other, put side by side into one strip file, which goes back to the
// character or animation dialog that opened the builder.
#include <QSize>
#include <QStringList>

#include "dialogs/dialoguebase.h"
#include "media/picture.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model
namespace ostrivane::platform {
class ImageControl;
}  // namespace ostrivane::platform

namespace ostrivane::elements {

class DialogueBande;

class TForm17 : public dialogs::DialogueBase {
  Q_OBJECT
 public:
  TForm17(model::EtatEditeur& etat, DialogueBande& appelant, QWidget* owner = nullptr);

  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QListWidget* ListBox1 = nullptr;  // the frame files, in order
  QPushButton* BitBtn1 = nullptr;   // "New"
  QPushButton* BitBtn2 = nullptr;   // "Delete"
  QPushButton* OKBtn = nullptr;     // "Create Image"
  QPushButton* CancelBtn = nullptr;
  platform::ImageControl* Image1 = nullptr;  // hidden: loads the frames

  // The size of the listed frames; -1, -1 while the list is empty.
  int LargeurPremiereImage = -1;
  int HauteurPremiereImage = -1;
  DialogueBande& DialogueAppelant;

  void FormActivate() override;
  void BitBtn1Click();
  void BitBtn2Click();
  void OKBtnClick();
  void CancelBtnClick();
  // Frames taken in the given order (Windows paths): each of the reference size is listed, any other refused.
  void AjouteImages(const QStringList& fichiers);
  // The strip of the listed frames side by side; null when a frame cannot be loaded (shown).
  QImage assemble();

  static const QString& filtreImages();

 private:
  model::EtatEditeur& etat_;
  media::PictureCells cellules_;
};

}  // namespace ostrivane::elements
