#include "player/motscles.h"

#include <QComboBox>
#include <cstring>

#include "media/fontstyles.h"
#include "model/vues.h"
#include "platform/imagecontrol.h"
#include "platform/winfs.h"
#include "player/tform1.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

void DebutMotsCles(TForm1& form) {
  EtatLecteur& e = form.etat();
  const TEnregElement& r = e.Enreg;
  e.Effet.FinEffet = false;
  QComboBox& combo = form.listeMotsCles();
  const VueMotsCles mots(r);
  QFont font(mots.police());
  if (mots.taille() > 0) font.setPointSize(mots.taille());
  StylesFonte::apply(font, StylesFonte(e.MemoLang).styles(mots.style()));
  combo.setFont(font);
  QPalette pal = combo.palette();
  for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
    pal.setColor(role, toQColor(WinColour(mots.couleurTexte())));
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
    pal.setColor(role, toQColor(WinColour(mots.couleurFond())));
  combo.setPalette(pal);
  combo.setGeometry(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur());
  combo.setMaxVisibleItems(std::max(mots.motsVisibles(), 1));
  combo.show();
  combo.raise();
  combo.setCurrentIndex(combo.count() > 0 ? 0 : -1);
  e.Effet.FinEffet = true;
  form.suiteDifferee();
}

void ComboBox1Click(TForm1& form) {
  EtatLecteur& e = form.etat();
  // A pick during the walk is ignored.
  if (!e.PageFinie) return;
  const QString texte = form.listeMotsCles().currentText();
  const QString fichier = winfs::join(e.DossierRacine, QStringLiteral("BASE\\MOTS.PMG"));
  if (!winfs::fileExists(fichier)) return;
  const QByteArray bytes = winfs::readAll(fichier);
  for (qsizetype at = TEnregMotCle::Size; at + TEnregMotCle::Size <= bytes.size(); at += TEnregMotCle::Size) {
    TEnregMotCle m;
    std::memcpy(m.data(), bytes.constData() + at, TEnregMotCle::Size);
    if (m.MotCle() != texte) continue;
    e.InverseSuivant = false;
    e.ActionEnAttente = false;
    if (!m.ColonneCible().isEmpty()) form.ExecuteAction(e.texte(283), m.PageCible(), m.ColonneCible());
    else form.ExecuteAction(e.texte(281), m.PageCible(), QString());
    return;
  }
}

}  // namespace ostrivane::player
