#pragma once
// The three message boxes every program shows: OK, Yes/No/Cancel and
// OK/Cancel on a word-wrapped label.  The desktop implementation of the
// dialogs interface shows a new one for every message.
#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace ostrivane::platform {

// Puts a form in the middle of the main screen, where the boxes and dialogs open.
void centreOnScreen(QWidget& form);

// The common layout: caption "Warning", picture at (8, 16), word-wrapped
// maroon label at (64, 16), a row of 89 x 25 buttons at y = 136.
class TMessageBase : public QDialog {
  Q_OBJECT
 public:
  explicit TMessageBase(const QString& text, QWidget* owner = nullptr);
  QLabel* Label1 = nullptr;

 protected:
  QPushButton* addButton(const QString& caption, int x, int result, bool isDefault);
  void reject() override;  // Escape: the Cancel button's result, when there is one
  int cancelResult_ = 0;
};

class TMessOk : public TMessageBase {
  Q_OBJECT
 public:
  explicit TMessOk(const QString& text, QWidget* owner = nullptr);
  QPushButton* OKBtn = nullptr;
};

class TFYNC : public TMessageBase {
  Q_OBJECT
 public:
  explicit TFYNC(const QString& text, QWidget* owner = nullptr);
  QPushButton* YesBtn = nullptr;
  QPushButton* NoBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};

class TFOC : public TMessageBase {
  Q_OBJECT
 public:
  explicit TFOC(const QString& text, QWidget* owner = nullptr);
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;
};

}  // namespace ostrivane::platform
