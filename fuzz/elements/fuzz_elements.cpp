// Feeds a page of element records cut from arbitrary bytes (952 bytes each,
// at most four) to the editor, offscreen: the page is saved as a project and
// opened in the main window; Position Element opens the stage on the first
// record's cell, then that record's dialog is built, the stage is opened
// from it, each stage left once it rests with its tool window, OK is
// pressed, then the storyboard is built and the page and the storyboard are
// printed to a PDF file.  Each record's row and column are
// folded into the grid and its name made non-empty, so that every record is
// a live element; every other byte reaches the editor as it came.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "editor/impression.h"
#include "editor/sommaire.h"
#include "editor/storyboard.h"
#include "elements/contexte.h"
#include "elements/outilsposition.h"
#include "elements/scene.h"
#include "elements/dialogueelement.h"
#include "fuzzing.h"
#include "model/etatediteur.h"
#include "support_elements.h"
#include "support_fenetre.h"

using namespace ostrivane;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;

namespace {

// Prints to a PDF file in the scratch folder instead of asking.
struct PdfUi : ScriptedUi {
  QString pdf;
  bool printDialog(QPrinter& printer) override {
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    return true;
  }
};

std::vector<TEnregElement> recordsOf(const QByteArray& input) {
  std::vector<TEnregElement> out;
  for (qsizetype from = 0; out.size() < 4 && (from == 0 || from < input.size()); from += TEnregElement::Size) {
    TEnregElement r;
    const QByteArray part = input.mid(from, TEnregElement::Size);
    std::memcpy(r.data(), part.constData(), size_t(part.size()));
    r.setLigne(int((quint32(r.Ligne()) - 1) % kRows) + 1);
    r.setColonne(int((quint32(r.Colonne()) - 1) % kColumns) + 1);
    if (r.Nom().isEmpty()) r.setNom(QStringLiteral("x"));
    out.push_back(r);
  }
  return out;
}

// Leaves the stage once it rests with its tool window, or after a bounded wait.
void quitteLaScene(int essais = 400) {
  QTimer::singleShot(5, [essais] {
    TForm200* scene = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* s = dynamic_cast<TForm200*>(w); s && s->isVisible()) scene = s;
    if (!scene) {
      if (essais > 0) quitteLaScene(essais - 1);
      return;
    }
    if ((!scene->Form101 || scene->OccupePosi2) && essais > 0) {
      quitteLaScene(essais - 1);
      return;
    }
    scene->close();
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzing::application();
  const std::vector<TEnregElement> records = recordsOf(fuzzing::bytesOf(data, size));
  BancFenetre b;
  // The media the seeds name: a picture, a strip of four frames and a text.
  b.image(QStringLiteral("media/a.bmp"), QSize(32, 24), {Qt::blue});
  b.image(QStringLiteral("media/b.bmp"), QSize(32, 24), {Qt::red, Qt::green, Qt::blue, Qt::yellow});
  b.texte(QStringLiteral("media/t.txt"), "Une ligne\r\net une autre\r\n");
  PdfUi ui;
  ui.pdf = b.host + QStringLiteral("/page.pdf");
  editor::TSommaire& w = b.ouvre({{1, records}});
  w.show();
  EtatEditeur& etat = b.etat;
  if (etat.PageCourante != 1) return 0;

  const TEnregElement& premier = records.front();
  etat.LigneCourante = premier.Ligne();
  etat.ColonneCourante = premier.Colonne();
  const std::function<void()> scene = [&] {
    quitteLaScene();
    OuvreScene(etat, etat.Passage, w);
  };
  // Position Element from the grid: the stage on the record as the page file holds it.
  w.Ouvreurs.OuvreScene = scene;
  w.PositionnementGrille();
  etat.ModeModif = !w.cellule(etat.ColonneCourante, etat.LigneCourante).isEmpty();
  Contexte contexte{etat, w, w.ImagesTransitions(), {}, scene, {}};
  {
    std::unique_ptr<DialogueElement> f = elementstest::dialogueDeLigne(contexte, etat.LigneCourante);
    f->show();
    if (f->Button1 && f->Button1->isEnabled()) f->Button1->click();
    if (f->isVisible()) f->OKBtn->click();
  }
  editor::Storyboard::of(w).ConstruitStoryboardEntier();
  editor::impression::ImprimePageTexte(w);
  editor::impression::ImprimeStoryboard(w);
  QFile::remove(ui.pdf);
  return 0;
}
