#include "player/textelong.h"

#include <QStyle>
#include <QTextEdit>

#include "media/fontstyles.h"
#include "media/textfile.h"
#include "model/messageboxes.h"
#include "model/vues.h"
#include "platform/errors.h"
#include "platform/imagecontrol.h"
#include "platform/winfs.h"
#include "player/tform1.h"

namespace ostrivane::player {

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::media;

void DebutTexteLong(TForm1& form) {
  EtatLecteur& e = form.etat();
  const TEnregElement& r = e.Enreg;
  e.Effet.FinEffet = false;
  const TableLangue& t = e.MemoLang;
  QTextEdit& edit = form.boiteTexteLong();
  bool charge = false;
  if (!playerside::ChercheFichier(DriveCells(e.Drives), r.Nom(), t)) {
    MessageOk(t.Traduction(49) + ' ' + r.Nom() + ' ' + t.Traduction(44));
  } else {
    try {
      edit.setFont(form.font());
      edit.setPalette(edit.style()->standardPalette());
      charge = ChargeFichierTexte(edit, DriveCells(e.Drives), t, r.Nom());
    } catch (const AppError& err) {
      MessageOk(err.message());
    }
  }
  if (charge) {
    const VueTexteLong texte(r);
    QPalette pal = edit.palette();
    if (winfs::extension(r.Nom()).toUpper() == QStringLiteral(".TXT")) {
      QFont font(texte.police());
      if (texte.taille() > 0) font.setPointSize(texte.taille());
      StylesFonte::apply(font, StylesFonte(t).styles(texte.style()));
      edit.document()->setDefaultFont(font);
      edit.setFont(font);
      pal.setColor(QPalette::Text, toQColor(WinColour(texte.couleurTexte())));
    }
    pal.setColor(QPalette::Base, toQColor(WinColour(texte.couleurFond())));
    edit.setPalette(pal);
    edit.setGeometry(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur());
    edit.show();
    edit.raise();
  }
  // A text that could not be shown still ends its element: the walk goes on.
  e.Effet.FinEffet = true;
  form.suiteDifferee();
}

}  // namespace ostrivane::player
