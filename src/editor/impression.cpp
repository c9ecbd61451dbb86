#include "editor/impression.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPainter>
#include <QPrinter>
#include <vector>

#include "editor/sommaire.h"
#include "editor/storyboard.h"
#include "editor/tformprint.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "model/recordfile.h"
#include "platform/errors.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::editor::impression {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

// The print jobs of one print: a job per copy.  A printer that writes a
// file would overwrite the first job with the second, so there the copies
// follow one another in one document, each from a new sheet.
class Travaux {
 public:
  explicit Travaux(QPrinter& printer) : printer_(printer), fichier_(!printer.outputFileName().isEmpty()) {}
  ~Travaux() {
    if (painter_.isActive()) painter_.end();
  }
  QPainter& painter() { return painter_; }
  void commence() {
    if (fichier_ && painter_.isActive()) {
      printer_.newPage();
    } else if (!painter_.begin(&printer_)) {
      throw IoError(QStringLiteral("The printer could not be started."));
    }
    feuille_ = 1;
  }
  void termine() {
    if (!fichier_) painter_.end();
  }
  void nouvelleFeuille() {
    printer_.newPage();
    ++feuille_;
  }
  int feuille() const { return feuille_; }

 private:
  QPrinter& printer_;
  QPainter painter_;
  bool fichier_;
  int feuille_ = 1;
};

// Lines per sheet and line height of a font size on the printer.
struct Lignes {
  int n = 1, pas = 0;
};
Lignes lignesDe(const QPrinter& printer, int points) {
  const int pixels = roundHalfEven(points * printer.resolution() / 72.0);
  Lignes l;
  l.n = std::max(1, divTrunc(printer.height(), pixels + 10));
  l.pas = divTrunc(printer.height(), l.n);
  return l;
}

// The sheet of one page of the project: header, rules, text in two sizes.
class Feuille {
 public:
  Feuille(EtatEditeur& etat, QPrinter& printer, Travaux& travaux)
      : e_(etat), printer_(printer), travaux_(travaux), petite_(etat.Traduction(142)), grande_(etat.Traduction(142)) {
    petite_.setPointSize(8);
    grande_.setPointSize(14);
    L_ = lignesDe(printer, 8);
    L14_ = lignesDe(printer, 14).pas;
    maintenant_ = QDateTime::currentDateTime();
  }
  int N() const { return L_.n; }
  int L() const { return L_.pas; }
  int largeur() const { return printer_.width(); }
  int hauteur() const { return printer_.height(); }
  int regle1() const { return 3 * L(); }
  int regle2() const { return 3 * L() + L14_; }
  int corps() const { return 3 * L() + 2 * L14_; }
  QPainter& p() { return travaux_.painter(); }

  void texte(int x, int y, const QString& s) {
    p().drawText(QRect(x, y, std::max(1, largeur() - x), L()), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, s);
  }
  void entete(int page, const QString& titre) {
    p().setPen(Qt::black);
    p().setFont(petite_);
    texte(0, 0, e_.Traduction(151) + ' ' + e_.CurrentProjectFile + '.');
    const QString fin = travaux_.feuille() == 1
                            ? e_.Traduction(154)
                            : e_.Traduction(159) + ' ' + QString::number(travaux_.feuille()) + '.';
    texte(0, L(), e_.Traduction(152) + ' ' + maintenant_.toString(QStringLiteral("dd/MM/yyyy")) + e_.Traduction(153) +
                      ' ' + maintenant_.toString(QStringLiteral("HH:mm:ss")) + fin);
    p().setFont(grande_);
    p().drawText(QRect(1000, regle1(), std::max(1, largeur() - 1000), L14_), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                 e_.Traduction(155) + ' ' + QString::number(page) + QStringLiteral("  ") + titre);
    p().setFont(petite_);
    p().drawLine(0, regle1(), largeur(), regle1());
    p().drawLine(0, regle2(), largeur(), regle2());
  }

 private:
  EtatEditeur& e_;
  QPrinter& printer_;
  Travaux& travaux_;
  QFont petite_, grande_;
  Lignes L_;
  int L14_ = 0;
  QDateTime maintenant_;
};

int copiesDemandees(QPrinter& printer) {
  const int copies = std::max(1, printer.copyCount());
  printer.setCopyCount(1);
  return copies;
}

QString jouDe(const EtatEditeur& e, int page) {
  return pageFileOf(e, page, QLatin1StringView(".JOU"));
}

// The live elements of a page in play order; none when it has no play-order file.
std::vector<TEnregElement> elementsDe(const EtatEditeur& e, int page) {
  std::vector<TEnregElement> out;
  for (const TEnregElement& r : readRecords<TEnregElement>(jouDe(e, page)))
    if (!r.Nom().isEmpty()) out.push_back(r);
  return out;
}

// The page, the page table's cursor and the current page as they were, on every way out.
class PageSauvee {
 public:
  explicit PageSauvee(EtatEditeur& e) : e_(e), page_(e.PageCourante), index_(e.IndexPage), tampon_(e.TamponPage) {}
  ~PageSauvee() {
    e_.PageCourante = page_;
    e_.IndexPage = index_;
    e_.TamponPage = tampon_;
  }

 private:
  EtatEditeur& e_;
  int page_, index_;
  TEnregPage tampon_;
};

// The table's columns: where each text starts and where each separator runs.
// The widths come from every element of the print, so that every sheet of it
// shows the same columns; a gap of two blanks on each side of a separator
// keeps the columns apart at any printer resolution.
struct Colonnes {
  int x[4] = {10, 0, 0, 0};
  int separateur[3] = {0, 0, 0};
};
Colonnes colonnesDe(EtatEditeur& e, QPrinter& printer, const std::vector<std::vector<TEnregElement>>& pages) {
  QFont petite(e.Traduction(142));
  petite.setPointSize(8);
  const QFontMetrics fm(petite, &printer);
  int W1 = 0, W2 = 0, W3 = 0;
  for (const std::vector<TEnregElement>& elements : pages)
    for (const TEnregElement& r : elements) {
      W1 = std::max(W1, fm.horizontalAdvance(colonneCellule(e, r)) + 3);
      if (r.Colonne() > 2) W1 = std::max(W1, fm.horizontalAdvance(e.Traduction(160)) + 3);
      W2 = std::max(W2, fm.horizontalAdvance(colonneGenre(e, r.Ligne())) + 3);
      W3 = std::max(W3, fm.horizontalAdvance(colonneNom(e, r)) + 3);
    }
  const int ecart = std::max(1, fm.horizontalAdvance(QStringLiteral("  ")));
  Colonnes c;
  c.x[0] = std::max(c.x[0], ecart);  // off the frame's left line too
  const int largeurs[3] = {W1, W2, W3};
  for (int i = 0; i < 3; ++i) {
    c.separateur[i] = c.x[i] + largeurs[i] + ecart;
    c.x[i + 1] = c.separateur[i] + ecart;
  }
  return c;
}

void imprimeTable(EtatEditeur& e, QPrinter& printer, Travaux& travaux, int page, const std::vector<TEnregElement>& elements,
                  const Colonnes& colonnes) {
  const QString titre = TitrePageNumero(e, page);
  travaux.commence();
  Feuille f(e, printer, travaux);
  f.entete(page, titre);

  const int L = f.L();
  auto cadre = [&](int y, bool basDeFeuille) {
    QPainter& p = f.p();
    p.drawLine(0, f.regle1(), 0, y);
    p.drawLine(f.largeur() - 1, f.regle1(), f.largeur() - 1, y);
    if (basDeFeuille) p.drawLine(0, f.hauteur() - 1, f.largeur(), f.hauteur() - 1);
    else p.drawLine(0, y, f.largeur(), y);
    for (int x : colonnes.separateur) p.drawLine(x, f.regle2(), x, y);
  };

  int y = f.corps(), lignes = 5, precedente = 1;
  for (const TEnregElement& r : elements) {
    if (r.Colonne() > precedente + 1) {
      f.texte(colonnes.x[0], y + L, e.Traduction(160));
      y += 3 * L;
      lignes += 3;
    }
    f.texte(colonnes.x[0], y, colonneCellule(e, r));
    f.texte(colonnes.x[1], y, colonneGenre(e, r.Ligne()));
    f.texte(colonnes.x[2], y, colonneNom(e, r));
    f.texte(colonnes.x[3], y, colonneDetails(e, r));
    y += L;
    ++lignes;
    precedente = r.Colonne();
    if (lignes > f.N() - 1) {
      cadre(y, true);
      travaux.nouvelleFeuille();
      lignes = 5;
      f.entete(page, titre);
      y = f.corps();
    }
  }
  cadre(y, false);
  travaux.termine();
}

bool pageOuverte(const EtatEditeur& e) {
  if (e.PageCourante != 0) return true;
  MessageOk(e.Traduction(60));
  return false;
}

void imprimeTexte(TSommaire& w, bool toutes) {
  EtatEditeur& e = w.etat();
  if (!pageOuverte(e)) return;
  QPrinter printer(QPrinter::HighResolution);
  if (!ui().printDialog(printer)) return;
  BusyCursor sablier;
  PageSauvee sauvee(e);
  std::vector<int> pages;
  if (toutes) {
    if (e.TablePages.isOpen())
      for (const TEnregPage& p : e.TablePages.readAll())
        if (p.estVivant()) pages.push_back(p.NumeroPage());
  } else {
    pages.push_back(e.PageCourante);
  }
  std::vector<std::vector<TEnregElement>> elements;
  for (int page : pages) elements.push_back(elementsDe(e, page));
  const Colonnes colonnes = colonnesDe(e, printer, elements);
  const int copies = copiesDemandees(printer);
  Travaux travaux(printer);
  for (size_t i = 0; i < pages.size(); ++i) {
    e.PageCourante = pages[i];
    for (int c = 0; c < copies; ++c) imprimeTable(e, printer, travaux, pages[i], elements[i], colonnes);
  }
}

}  // namespace

QString colonneCellule(const EtatEditeur& e, const TEnregElement& r) {
  return e.Traduction(156) + QString::number(r.Colonne()) + ' ' + e.Traduction(157) + QString::number(r.Ligne());
}

QString colonneGenre(const EtatEditeur& e, int K) {
  if (K == geSon) return e.Traduction(161);
  if (K == geVideo) return e.Traduction(162);
  if (estImage(K)) return e.Traduction(163);
  if (K == gePersonnage) return e.Traduction(164);
  if (K == gePanorama) return e.Traduction(165);
  if (estAnimation(K)) return e.Traduction(166);
  if (estTexte(K)) return e.Traduction(167);
  if (estZone(K)) return e.Traduction(168);
  if (K == geTexteLong) return e.Traduction(169);
  return e.Traduction(170);
}

QString colonneNom(const EtatEditeur& e, const TEnregElement& r) {
  if (r.Ligne() >= geMotsCles && r.Ligne() != geTexteLong) return e.Traduction(170);
  return r.Nom();
}

QString colonneDetails(EtatEditeur& e, const TEnregElement& r) {
  QString s;
  if (aUneImage(r.Ligne())) {
    if (r.Filtre() != e.Traduction(200)) s += r.Filtre() + QStringLiteral("  ");
    if (r.Effet() != e.Traduction(220)) s += r.Effet() + QStringLiteral("  ");
  }
  return s + texteAction(e, r);
}

void Imprimer1Click(TSommaire& w) {
  {
    TFormPrint dialogue(w, &w);
    dialogue.exec();
  }
  w.focusBack();
}

void ImprimePageTexte(TSommaire& w) { imprimeTexte(w, false); }
void ImprimePagesTexte(TSommaire& w) { imprimeTexte(w, true); }

void ImprimeStoryboard(TSommaire& w, TFormPrint* dialogue) {
  EtatEditeur& e = w.etat();
  if (!pageOuverte(e)) return;
  Storyboard& s = Storyboard::of(w);
  if (!w.storyboardShown()) {
    if (QWidget* b = w.findChild<QWidget*>(QStringLiteral("BListe"))) b->hide();
    if (QWidget* b = w.findChild<QWidget*>(QStringLiteral("BGrille"))) b->show();
    s.ConstruitStoryboardEntier();
    // A page without a play-order file has no storyboard to print.
    if (!w.storyboardShown()) return;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (!ui().printDialog(printer)) return;
  BusyCursor sablier;
  const int page = e.PageCourante;
  const QString titre = TitrePageNumero(e, page);
  if (dialogue) dialogue->GroupBox1->hide();
  s.ImageList1.setDrawingStyle(DrawingStyle::Normal);
  const int copies = copiesDemandees(printer);
  Travaux travaux(printer);
  const int tw = s.ImageList1.width(), th = s.ImageList1.height();
  for (int c = 0; c < copies; ++c) {
    travaux.commence();
    Feuille f(e, printer, travaux);
    f.entete(page, titre);
    int y = f.corps();
    for (int i = 0; i < s.ImageList1.count(); ++i) {
      // A thumbnail that does not fit goes to the next sheet, under its header.
      if (y + 3 * th > f.hauteur() && y > f.corps()) {
        travaux.nouvelleFeuille();
        f.entete(page, titre);
        y = f.corps();
      }
      f.p().drawImage(QRect(10, y, 3 * tw, 3 * th), s.ImageList1.image(i));
      y += 3 * th + 10;
    }
    travaux.termine();
  }
}

}  // namespace ostrivane::editor::impression
