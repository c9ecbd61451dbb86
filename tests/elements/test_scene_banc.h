#pragma once
// Bench of the stage tests: a page written into the editor's working files,
// the stage built over it offscreen, mouse events sent to its controls and
// the play-order records read back.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <memory>
#include <vector>

#include "common/projet.h"
#include "common/records.h"
#include "common/scriptedui.h"
#include "dialogs/pagefiles.h"
#include "elements/outilsposition.h"
#include "elements/scene.h"
#include "model/recordfile.h"
#include "model/records.h"
#include "platform/imagecontrol.h"
#include "platform/mediadevice.h"
#include "platform/windowtimer.h"

namespace scenetest {

using namespace ostrivane;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;

inline void souris(QWidget* w, QEvent::Type type, QPoint at) {
  const Qt::MouseButton bouton = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons boutons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), bouton, boutons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

struct Banc {
  ProjetTemporaire p;
  ScriptedUi ui;
  FenetreEnregistreuse fenetre{p.etat};
  std::unique_ptr<TForm200> scene;

  Banc(int largeur = 640, int hauteur = 480) {
    p.etat.LargeurPage = largeur;
    p.etat.HauteurPage = hauteur;
    p.etat.LecteurCourant = QStringLiteral("T:");
    ui.screen = QSize(1280, 1024);
  }
  ~Banc() {
    scene.reset();
    p.etat.FichierJou.close();
  }
  // The page in play order; its .Jou and .ACT.
  void page(const std::vector<TEnregElement>& elements) {
    writeProject(p, {{1, QStringLiteral("P"), elements}});
    p.etat.PageCourante = 1;
    dialogs::OuvreAct(p.etat, nullptr);
  }
  // The stage on the element at index, built.
  void ouvre(int index, bool apercu = false) {
    p.etat.Passage.IndexPosi2 = index;
    p.etat.Passage.ApercuPosi2 = apercu;
    scene = std::make_unique<TForm200>(p.etat, p.etat.Passage, fenetre);
    scene->show();
    scene->FormActivate();
  }
  TEnregElement jou(int index) const {
    RecordFile<TEnregElement> f;
    f.open(p.base(QStringLiteral("1.JOU")));
    return f.read(index);
  }
  QByteArray octets(const char* nom) const { return p.bytes(p.base(QLatin1String(nom))); }
  TForm101* outils() const { return scene->Form101.data(); }
  QRect rect(int index) const {
    const TEnregElement r = jou(index);
    return QRect(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur());
  }
  // A drag of the element: pressed at its centre, released where its centre is to be.
  void glisse(QPoint centre) {
    QWidget* i1 = scene->Image1;
    const QPoint milieu(i1->width() / 2, i1->height() / 2);
    souris(i1, QEvent::MouseButtonPress, milieu);
    // Image1 moves with the picture: the move is relative to its place at press.
    souris(i1, QEvent::MouseMove, centre - i1->pos());
    souris(i1, QEvent::MouseButtonRelease, centre - i1->pos());
  }
  // A handle pressed at its centre and released delta further on the stage
  // (the handle follows the mouse meanwhile).
  void poignee(Poignee h, QPoint delta) {
    QWidget* w = scene->Poignees[size_t(h)];
    const QPoint depart = w->mapTo(scene.get(), QPoint(w->width() / 2, w->height() / 2));
    const QPoint fin = depart + delta;
    souris(w, QEvent::MouseButtonPress, w->mapFrom(scene.get(), depart));
    souris(w, QEvent::MouseMove, w->mapFrom(scene.get(), fin));
    souris(w, QEvent::MouseButtonRelease, w->mapFrom(scene.get(), fin));
  }
  // A list choice as the author makes it: dropped down (values apply) and picked.
  static void choisit(QComboBox* liste, const QString& texte) {
    const int i = liste->findText(texte);
    QVERIFY2(i >= 0, qPrintable(texte));
    liste->setCurrentIndex(i);
  }
};

}  // namespace scenetest
