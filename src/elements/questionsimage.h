#pragma once
// The two questions of the picture dialog: stretch a picture into its row's
// rectangle or fit the row to it, and apply new position values or keep the
// row's.  Result 6 for the first button, 7 for the second (also Escape);
// the close box answers neither.
#include <QString>

#include "dialogs/dialoguebase.h"

class QLabel;
class QPushButton;

namespace ostrivane::elements {

class QuestionImage : public dialogs::DialogueBase {
  Q_OBJECT
 public:
  QuestionImage(const QString& titre, const QString& oui, const QString& non, const QString& message, QWidget* owner);

  QLabel* Label1 = nullptr;
  QPushButton* BoutonOui = nullptr;  // result 6
  QPushButton* BoutonNon = nullptr;  // result 7

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class TFormstretch : public QuestionImage {
  Q_OBJECT
 public:
  TFormstretch(const QString& message, QWidget* owner);
};

class TFormstretch2 : public QuestionImage {
  Q_OBJECT
 public:
  TFormstretch2(const QString& message, QWidget* owner);
};

// Each shows its box modally and returns its result.
int DemandeEtirer(const QString& MessageEtirer, QWidget* owner);
int DemandePositions(const QString& MessageEtirer, QWidget* owner);

}  // namespace ostrivane::elements
