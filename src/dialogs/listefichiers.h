#pragma once
// "Project files": the project's own files and every media file its pages
// use, found on whatever drive holds it, page by page or once each; the list
// can be printed.  Its button opens "Copy files".
#include <QFont>
#include <QStringList>
#include <functional>

#include "dialogs/dialoguebase.h"

class QComboBox;
class QListWidget;
class QPrinter;
class QPushButton;

namespace ostrivane::model {
struct EtatEditeur;
}  // namespace ostrivane::model

namespace ostrivane::dialogs {

// "By page": every page's files under a line naming the page, as often as they occur.
QStringList ListeFichier(model::EtatEditeur& etat);
// "All": each file once, in order of first use.
QStringList ListeFichierUtile(model::EtatEditeur& etat);

// Prints lines as one document: a header with the project and the date, a
// title line, and the lines framed, continued page after page.
void imprimeListe(QPrinter& printer, const QStringList& lines, const QFont& font, const QString& titre,
                  const model::EtatEditeur& etat);

class TForm28 : public DialogueBase {
  Q_OBJECT
 public:
  explicit TForm28(model::EtatEditeur& etat, QWidget* owner = nullptr);

  std::function<void(const QString& pageFrancaise, const QString& pageAnglaise)> PageAide;
  // Opens "Copy files" modally.
  std::function<void()> ouvreCopieFichiers;
  // Prints through the main window's print dialog (tests print to a file).
  QPrinter* printer = nullptr;

  QComboBox* ComboBox1 = nullptr;
  QListWidget* ListBox1 = nullptr;
  QPushButton* PrintBtn = nullptr;
  QPushButton* CopyBtn = nullptr;
  QPushButton* HelpBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

  void FormActivate() override;
  void ComboBox1Change();
  void PrintBtnClick();
  void CopyBtnClick();

  QStringList lines() const;
  // <program folder>\$impr.txt
  QString fichierImpression() const;

 protected:
  void ouvreAide() override { aide(); }

 private:
  void aide();
  model::EtatEditeur& etat_;
  QFont police_;
};

}  // namespace ostrivane::dialogs
