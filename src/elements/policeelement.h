#pragma once
// What the three text dialogs (text, keyword list, long text) share about
// their font: the three labels that show FonteCourante and open the font
// dialog on a click, and FonteCourante set from a record or the font dialog.
#include <QLabel>
#include <QRect>
#include <QString>
#include <functional>

namespace ostrivane::model {
struct EtatEditeur;
class TEnregElement;
}  // namespace ostrivane::model

namespace ostrivane::elements {

// A label that tells its click.
class LibelleCliquable : public QLabel {
  Q_OBJECT
 public:
  LibelleCliquable(const QString& texte, QWidget* parent) : QLabel(texte, parent) {}
  std::function<void()> clic;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// Labfont, Labstyle and Labtaill ("Font", "Style", "Size" until filled), side by side from (x, y).
struct LibellesFonte {
  LibelleCliquable* Labfont = nullptr;
  LibelleCliquable* Labstyle = nullptr;
  LibelleCliquable* Labtaill = nullptr;

  // The three labels made in parent.
  void cree(QWidget* parent, int x, int y, const std::function<void()>& clic);
  // FonteCourante := the name, size and style word stored in a record (a size that is no number raises ConvertError).
  static void fixe(model::EtatEditeur& etat, const QString& nom, const QString& taille, const QString& style);
  // The keyword list and the long text keep the font in Texte1 (name),
  // Texte2 (style word) and ParamEffet (size): the labels and FonteCourante from them.
  void depuis(model::EtatEditeur& etat, const model::TEnregElement& e);
  // The labels' texts as a record stores them.
  QString nom() const { return Labfont->text(); }
  QString style() const { return Labstyle->text(); }
  QString taille() const { return Labtaill->text(); }
};

// What the keyword list and the long text write alike: the rectangle, the
// colours, the font of the labels, no transition, pause or action, and gone
// with its page or column.  The size label as a number raises ConvertError.
std::function<void(model::TEnregElement&)> champsBoite(const model::EtatEditeur& etat, QRect rectangle, const LibellesFonte& fonte);

// The font dialog opened on FonteCourante; accepted: FonteCourante takes its
// name, size and style, and true.  accepte may refuse the font first.
bool ChoisitFonte(model::EtatEditeur& etat, const std::function<bool(const QFont&)>& accepte = {});

}  // namespace ostrivane::elements
