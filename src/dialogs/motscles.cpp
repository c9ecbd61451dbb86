#include "dialogs/motscles.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include "model/etatediteur.h"
#include "model/fenetreprincipale.h"
#include "model/messageboxes.h"
#include "platform/messageforms.h"
#include "platform/errorguard.h"
#include "platform/errors.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

// Hands the drawing of each line to the form.
class KeywordLineDelegate : public QStyledItemDelegate {
 public:
  KeywordLineDelegate(TForm23* form) : QStyledItemDelegate(form), form_(form) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    form_->ListBox1DrawItem(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
  }

 private:
  TForm23* form_;
};

QPushButton* addButton(QWidget* form, const QString& caption, int x) {
  auto* b = new QPushButton(caption, form);
  b->setGeometry(x, 262, 70, 25);
  b->setAutoDefault(false);
  return b;
}

}  // namespace

TForm23::TForm23(EtatEditeur& etat, FenetrePrincipale& fenetre, QWidget* parent)
    : DialogueBase(parent, {.activation = Activation::Affichage, .centre = true}), etat_(etat), fenetre_(fenetre) {
  setWindowTitle(QStringLiteral("Keywords list"));
  auto* columns = new QStandardItemModel(0, 3, this);
  columns->setHorizontalHeaderLabels({QStringLiteral("Keyword"), QStringLiteral("Go to Page"), QStringLiteral("Go to Column")});
  Header1 = new QHeaderView(Qt::Horizontal, this);
  Header1->setModel(columns);
  Header1->setStretchLastSection(false);
  // The columns widen for titles wider than they are, the window with them.
  int plus = 0;
  for (int c = 0; c < 3; ++c) plus += largeurColonne(c) - kLargeursColonnes[c];
  setFixedSize(384 + plus, 298);
  Header1->setGeometry(8, 8, 344 + plus, 22);
  ListBox1 = new QListWidget(this);
  ListBox1->setGeometry(8, 30, 344 + plus, 200);
  ListBox1->setItemDelegate(new KeywordLineDelegate(this));
  Label1 = new QLabel(this);
  Label1->setGeometry(8, 236, 344 + plus, 20);
  BitBtn1 = addButton(this, QStringLiteral("New"), 8);
  BitBtn2 = addButton(this, QStringLiteral("Modify"), 82);
  BitBtn2->setEnabled(false);
  BitBtn3 = addButton(this, QStringLiteral("Delete"), 156);
  BitBtn3->setEnabled(false);
  BitBtn4 = addButton(this, QStringLiteral("&Close"), 230);
  BitBtn5 = addButton(this, QStringLiteral("&Help"), 304);
  connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn3Click(); }); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn4Click(); }); });
  connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
  // A new selection, by the mouse or the keys, names the keyword to modify or delete.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { guarded([this] { ListBox1Click(); }); });
}

TForm23::~TForm23() { etat_.FichierMotsCles.close(); }

// Every way out, the close box and Escape included, closes the keyword file.
void TForm23::done(int result) {
  etat_.FichierMotsCles.close();
  QDialog::done(result);
}

int TForm23::largeurColonne(int c) const { return std::max(kLargeursColonnes[c], Header1->sectionSizeHint(c)); }

void TForm23::FormActivate() {
  for (int c = 0; c < 3; ++c) Header1->resizeSection(c, largeurColonne(c));
  const QString path = winfs::join(etat_.Base(), QStringLiteral("MOTS.PMG"));
  if (!winfs::fileExists(path)) {
    etat_.FichierMotsCles.create(path);
    ListBox1->setCurrentRow(0);
  } else {
    etat_.FichierMotsCles.open(path);
  }
  etat_.IndexMotsCles = 0;
  RemplitMotsCles();
}

void TForm23::RemplitMotsCles() {
  ListBox1->setEnabled(false);
  ListBox1->clear();
  const std::vector<TEnregMotCle> all = etat_.FichierMotsCles.readAll();
  int count = 0;
  for (size_t i = 0; i < all.size(); ++i) {
    if (!all[i].estVivant()) continue;
    ListBox1->addItem(QString::number(i + 1));
    ++count;
  }
  Label1->setText(QString::number(count) + QLatin1Char(' ') + etat_.Traduction(count == 0 ? 98 : 99));
  BitBtn3->setEnabled(count > 0);
  BitBtn2->setEnabled(count > 0);
  ListBox1->setCurrentRow(0);
  if (count > 0) Cellules.IndexMotCleEdite = ListBox1->item(0)->text();
  ListBox1->setEnabled(true);
}

void TForm23::ListBox1Click() {
  if (QListWidgetItem* item = ListBox1->currentItem()) Cellules.IndexMotCleEdite = item->text();
}

void TForm23::selectFirstLine() {
  ListBox1->setCurrentRow(0);
  if (ListBox1->count() > 0) ListBox1Click();
}

void TForm23::newOrModify(bool modify) {
  Cellules.MotCleModifie = modify;
  if (AfficheNouveauMotCle(etat_, fenetre_, Cellules, this) == 6) RemplitMotsCles();
  selectFirstLine();
}

void TForm23::BitBtn1Click() { newOrModify(false); }
void TForm23::BitBtn2Click() { newOrModify(true); }

void TForm23::BitBtn3Click() {
  etat_.IndexMotsCles = strToInt(Cellules.IndexMotCleEdite);
  etat_.TamponMotsCles = etat_.FichierMotsCles.read(etat_.IndexMotsCles);
  etat_.TamponMotsCles.setMotCle(QString());
  etat_.FichierMotsCles.write(etat_.IndexMotsCles, etat_.TamponMotsCles);
  etat_.Modifie = true;
  RemplitMotsCles();
  if (ListBox1->count() > 0) selectFirstLine();
}

void TForm23::BitBtn4Click() { done(ModalResult::Cancel); }

void TForm23::BitBtn5Click() { fenetre_.PageAide(QStringLiteral("motscles.htm"), QStringLiteral("keywords.htm")); }

void TForm23::ListBox1DrawItem(QPainter& canvas, int index, const QRect& rect, bool selected) {
  QString texts[3];
  const QListWidgetItem* item = ListBox1->item(index);
  if (item && !item->text().isEmpty() && etat_.FichierMotsCles.isOpen()) {
    try {
      const TEnregMotCle rec = etat_.FichierMotsCles.read(strToInt(item->text()));
      texts[0] = rec.MotCle();
      texts[1] = rec.PageCible();
      texts[2] = rec.ColonneCible();
    } catch (const AppError&) {
      // Painting never raises; a line that cannot be read shows empty.
    }
  }
  const QPalette& pal = ListBox1->palette();
  canvas.fillRect(rect, selected ? pal.highlight() : pal.base());
  canvas.setPen(selected ? pal.highlightedText().color() : pal.text().color());
  int left = rect.left();
  for (int c = 0; c < 3; ++c) {
    const int width = Header1->sectionSize(c);
    EcritCellule(canvas, QRect(left + 2, rect.top(), width - 4, rect.height()), texts[c], 1);
    left += width;
  }
}

}  // namespace ostrivane::dialogs
