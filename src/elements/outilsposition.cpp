#include "elements/outilsposition.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <climits>
#include <functional>

#include "dialogs/assistants.h"
#include "dialogs/pagefiles.h"
#include "dialogs/transitions.h"
#include "elements/scene.h"
#include "media/fontstyles.h"
#include "media/placement.h"
#include "media/textrender.h"
#include "model/commatext.h"
#include "model/etatediteur.h"
#include "model/messageboxes.h"
#include "model/records.h"
#include "model/vues.h"
#include "platform/errorguard.h"
#include "platform/numeric.h"
#include "platform/ui.h"

namespace ostrivane::elements {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

// A list whose drop-down is reported: a choice counts only from the next "Move" or "Apply effet".
class Liste : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> deroule;
  void showPopup() override {
    if (deroule) deroule();
    QComboBox::showPopup();
  }
};

// The entry equal to the text, none when no entry is.
void choisit(QComboBox* liste, const QString& texte) { liste->setCurrentIndex(liste->findText(texte, Qt::MatchExactly)); }

int nombre(const QLineEdit* e) { return strToInt(e->text()); }

}  // namespace

int TrouveElementAvant(const std::vector<TEnregElement>& jou, int colonne, int ligne) {
  int trouve = -1;
  for (int i = 0; i < int(jou.size()); ++i) {
    const TEnregElement& r = jou[size_t(i)];
    if (!r.estVivant()) continue;
    if (r.Colonne() < colonne || (r.Colonne() == colonne && r.Ligne() <= ligne)) trouve = i + 1;
  }
  return trouve;
}

TForm101::TForm101(TForm200& scene)
    : QWidget(&scene, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      scene_(scene) {
  setObjectName(QStringLiteral("Form101"));
  setWindowTitle(QStringLiteral("Positioning"));
  // Wide enough for the title beside the window manager's buttons, and for
  // the transition button's caption in both languages.
  constexpr int W = 180;
  // Controls run across from x 4 to W - 4; those beside a label start at 56.
  constexpr int plein = W - 8, droite = W - 60;
  setFixedSize(W, 472);
  setAttribute(Qt::WA_DeleteOnClose, false);
  const TableLangue& t = scene_.etat().Langue;
  int y = 4;
  const auto liste = [&](int h = 22) {
    auto* l = new Liste(this);
    l->setGeometry(4, y, plein, h);
    l->deroule = [this] { scene_.OutilsAppliques = true; };
    y += h + 2;
    return l;
  };
  const auto etiquette = [&](const QString& texte, int x, int w) {
    auto* l = new QLabel(texte, this);
    l->setGeometry(x, y, w, 18);
    return l;
  };
  const auto champ = [&](int x, int w) {
    auto* e = new QLineEdit(this);
    e->setGeometry(x, y, w, 20);
    return e;
  };
  const auto bouton = [&](const QString& texte) {
    auto* b = new QPushButton(texte, this);
    b->setGeometry(4, y, plein, 22);
    b->setFocusPolicy(Qt::NoFocus);
    y += 24;
    return b;
  };
  ComboBox2 = liste();
  Label6 = etiquette(QStringLiteral("Column:"), 4, 50);
  ComboBox6 = new Liste(this);
  ComboBox6->setGeometry(56, y, droite, 22);
  static_cast<Liste*>(ComboBox6)->deroule = [this] { scene_.OutilsAppliques = true; };
  y += 24;
  BitBtn1 = bouton(QStringLiteral("Go to"));
  const char* noms[4] = {"Left:", "Top:", "Width:", "Height:"};
  QLineEdit** champs[4] = {&Edit1, &Edit2, &Edit3, &Edit4};
  for (int i = 0; i < 4; ++i) {
    etiquette(QLatin1String(noms[i]), 4, 50);
    *champs[i] = champ(56, droite);
    y += 22;
  }
  const int yBoutons = y;
  BApplic = bouton(QStringLiteral("Move"));
  y = yBoutons;
  BBougPoint2 = bouton(QStringLiteral("Move"));
  BBougPoint2->hide();
  const int yParticulier = y;
  // Text element.
  Labfont = etiquette(QStringLiteral("Font"), 4, plein);
  Labfont->setAlignment(Qt::AlignCenter);
  y += 18;
  Labstyle = etiquette(QStringLiteral("Style"), 4, plein);
  Labstyle->setAlignment(Qt::AlignCenter);
  y += 18;
  Labtaill = etiquette(QStringLiteral("Size"), 4, plein);
  Labtaill->setAlignment(Qt::AlignCenter);
  y += 20;
  for (QLabel* l : {Labfont, Labstyle, Labtaill}) l->installEventFilter(this);
  PaintBox1 = new QWidget(this);
  PaintBox1->setGeometry(4, y, plein / 2 - 3, 20);
  PaintBox2 = new QWidget(this);
  PaintBox2->setGeometry(4 + plein / 2 + 3, y, plein / 2 - 3, 20);
  PaintBox1->installEventFilter(this);
  PaintBox2->installEventFilter(this);
  y += 22;
  Label14 = etiquette(QStringLiteral("X:"), 4, 16);
  SpinEdit1 = new QSpinBox(this);
  SpinEdit1->setGeometry(20, y, plein / 2 - 20, 20);
  Label5 = etiquette(QStringLiteral("Y:"), 4 + plein / 2, 16);
  SpinEdit2 = new QSpinBox(this);
  SpinEdit2->setGeometry(20 + plein / 2, y, plein / 2 - 16, 20);
  y += 22;
  Label12 = etiquette(QStringLiteral("Line spacing:"), 4, 80);
  Editinter = champ(86, W - 90);
  y += 22;
  ComboBox1 = liste();
  // Character and animation (share the place of the text's controls).
  y = yParticulier;
  ComboBox7 = liste();
  SpinEdit3 = new QSpinBox(this);
  SpinEdit3->setGeometry(20, y, W - 24, 20);
  y += 22;
  ComboBox8 = liste();
  Label7 = etiquette(QStringLiteral("Arrival:"), 4, plein);
  y += 18;
  Label9 = etiquette(QStringLiteral("Left 2"), 4, 50);
  Edit5 = champ(56, droite);
  y += 22;
  Label11 = etiquette(QStringLiteral("Top 2"), 4, 50);
  Edit7 = champ(56, droite);
  y += 22;
  Label13 = etiquette(QStringLiteral("Segments:"), 4, 60);
  SpinEdit4 = new QSpinBox(this);
  SpinEdit4->setGeometry(66, y, W - 70, 20);
  y += 22;
  BitBtn3 = bouton(QStringLiteral("See arrival"));
  y = std::max(y, yParticulier + 190);
  Label10 = etiquette(QStringLiteral("Lines:"), 4, 50);
  Edit8 = champ(56, droite);
  Label10->hide();
  Edit8->hide();
  CheckBox1 = new QCheckBox(QStringLiteral("Stretch"), this);
  CheckBox1->setGeometry(4, y, plein, 20);
  CheckBox1->hide();
  y += 22;
  Label8 = etiquette(QStringLiteral("Speed:"), 4, 50);
  ComboBox4 = new Liste(this);
  ComboBox4->setGeometry(56, y, droite, 22);
  static_cast<Liste*>(ComboBox4)->deroule = [this] { scene_.OutilsAppliques = true; };
  for (const char* v : {"100", "90", "80", "70", "60", "50", "40", "30", "20", "10", "9", "8", "7", "6", "5", "4", "3",
                        "2", "1"})
    ComboBox4->addItem(QLatin1String(v));
  y += 24;
  ComboBox5 = liste();
  ComboBox3 = liste();
  Beffet = bouton(t.Traduction(115));
  BitBtn2 = bouton(QStringLiteral("Close"));
  // As tall as its controls reach: the transition button and Close are the
  // last ones, and Close is the only way out with the mouse.
  setFixedSize(W, y + 4);

  // The bounds of the element dialogs and of the record: segments 1..500, repeats 1..100, shadows unbounded.
  SpinEdit1->setRange(-1000000, 1000000);
  SpinEdit2->setRange(-1000000, 1000000);
  SpinEdit3->setRange(1, 100);
  SpinEdit4->setRange(1, 500);
  SpinEdit4->setValue(10);

  const auto sur = [this](QPushButton* b, void (TForm101::*f)()) {
    connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
  };
  sur(BApplic, &TForm101::BApplicClick);
  sur(Beffet, &TForm101::BeffetClick);
  sur(BitBtn1, &TForm101::BitBtn1Click);
  sur(BitBtn2, &TForm101::BitBtn2Click);
  sur(BitBtn3, &TForm101::BitBtn3Click);
  sur(BBougPoint2, &TForm101::BBougPoint2Click);
  connect(ComboBox3, &QComboBox::activated, this, [this] { guarded([this] { ComboBox3Change(); }); });
  connect(ComboBox7, &QComboBox::activated, this, [this] { guarded([this] { ComboBox7Change(); }); });
  for (QComboBox* l : {ComboBox1, ComboBox2, ComboBox4, ComboBox5, ComboBox6, ComboBox8})
    connect(l, &QComboBox::activated, this, [this] { guarded([this] { autreListe(); }); });
  for (QSpinBox* s : {SpinEdit1, SpinEdit2})
    connect(s, &QSpinBox::valueChanged, this, [this] {
      if (!signalsBlocked()) guarded([this] { EditinterChange(); });
    });
  connect(Editinter, &QLineEdit::textEdited, this, [this] { guarded([this] { EditinterChange(); }); });
}

void TForm101::chargeSpin(QSpinBox* spin, int valeur) {
  spin->setValue(std::clamp(valeur, spin->minimum(), spin->maximum()));
}

int TForm101::valeurSpin(const QSpinBox* spin, int enregistree) const {
  // A stored value outside the bounds shows clamped; left so, it is kept.
  if (spin->value() == std::clamp(enregistree, spin->minimum(), spin->maximum())) return enregistree;
  return spin->value();
}

int TForm101::vitesse(int enregistree) const {
  if (ComboBox4->currentIndex() < 0) return enregistree;
  return strToInt(ComboBox4->currentText());
}

void TForm101::RemplitListesPosi2() {
  const TableLangue& t = scene_.etat().Langue;
  ComboBox6->clear();
  for (int i = 1; i <= 21; ++i) ComboBox6->addItem(QString::number(i));
  dialogs::RemplitLignes(t, *ComboBox2);
  ComboBox2->setCurrentIndex(scene_.passage().LignePosi2 - 1);
  ComboBox6->setCurrentIndex(scene_.passage().ColonnePosi2 - 1);
  if (!ComboBox1->isHidden()) dialogs::RemplitAlignements(t, *ComboBox1);
  if (!ComboBox3->isHidden()) dialogs::RemplitTransitionsTexte(*ComboBox3, t);
  if (!ComboBox5->isHidden()) dialogs::RemplitFiltres(t, *ComboBox5);
  if (!ComboBox7->isHidden()) dialogs::RemplitModesPerso(t, *ComboBox7);
  if (!ComboBox8->isHidden()) dialogs::RemplitFinsAnim(t, *ComboBox8);
}

void TForm101::Remplit() {
  EtatEditeur& etat = scene_.etat();
  const PassageScene& passage = scene_.passage();
  const TableLangue& t = etat.Langue;
  const TEnregElement& r = scene_.enreg();
  const int row = passage.LignePosi2;
  QSignalBlocker bloque(this);
  Edit1->setText(QString::number(r.Gauche()));
  Edit2->setText(QString::number(r.Haut()));
  Edit3->setText(QString::number(r.Largeur()));
  Edit4->setText(QString::number(r.Hauteur()));
  QWidget* particuliers[] = {BApplic, BBougPoint2, Labfont, Labstyle, Labtaill, PaintBox1, PaintBox2, Label14,
                             Label5, SpinEdit1, SpinEdit2, Label12, Editinter, ComboBox1, ComboBox7, SpinEdit3,
                             ComboBox8, Label7, Label9, Edit5, Label11, Edit7, Label13, SpinEdit4, BitBtn3,
                             Label10, Edit8, CheckBox1, Label8, ComboBox4, ComboBox5, ComboBox3, Beffet};
  for (QWidget* w : particuliers) w->hide();
  const auto montre = [](std::initializer_list<QWidget*> ws) {
    for (QWidget* w : ws) w->show();
  };
  const auto editables = [&](bool g, bool h, bool l, bool ht) {
    Edit1->setEnabled(g);
    Edit2->setEnabled(h);
    Edit3->setEnabled(l);
    Edit4->setEnabled(ht);
  };
  if (row == geVideo) {
    editables(true, true, true, true);
    montre({BApplic, Beffet});
    Beffet->setText(t.Traduction(114));
  } else if (estImage(row)) {
    const bool fond = row == geFond;
    editables(!fond, !fond, !fond, !fond);
    montre({BApplic, Beffet, Label8, ComboBox3, ComboBox4, ComboBox5});
    if (fond) BApplic->hide();
    Beffet->setText(t.Traduction(115));
  } else if (row == gePersonnage) {
    editables(true, true, false, false);
    montre({BApplic, Beffet, Label8, ComboBox4, ComboBox5, ComboBox7, ComboBox8});
    if (VuePersonnage(r).modeJeu() == t.Traduction(195)) montre({Label14, SpinEdit3});
    Beffet->setText(t.Traduction(114));
  } else if (row == gePanorama) {
    editables(true, true, true, true);
    montre({BApplic, Beffet, Label8, ComboBox3, ComboBox4});
    Beffet->setText(t.Traduction(115));
  } else if (estAnimation(row)) {
    editables(true, true, false, false);
    montre({Beffet, Label8, ComboBox4, ComboBox5, ComboBox8, Label7, Label9, Label11, Label13, Edit5, Edit7,
            SpinEdit4, BitBtn3});
    Beffet->setText(t.Traduction(114));
    if (scene_.ArriveeAffichee) {
      montre({BBougPoint2});
      BitBtn3->setText(t.Traduction(117));
    } else {
      montre({BApplic});
      BitBtn3->setText(t.Traduction(116));
    }
  } else if (estTexte(row)) {
    editables(true, true, false, false);
    montre({BApplic, Beffet, Label8, ComboBox3, ComboBox4, Labfont, Labstyle, Labtaill, PaintBox1, PaintBox2,
            Label14, Label5, SpinEdit1, SpinEdit2, Label12, Editinter, ComboBox1});
    Beffet->setText(t.Traduction(115));
  } else if (row == geMotsCles) {
    editables(true, true, true, false);
    montre({BApplic});
  } else {
    editables(true, true, true, true);
    montre({BApplic});
  }
  RemplitListesPosi2();

  if (estImage(row)) {
    choisit(ComboBox3, r.Effet());
    ComboBox3Change();
    choisit(ComboBox4, QString::number(r.Vitesse()));
    choisit(ComboBox5, r.Filtre());
  } else if (row == gePersonnage) {
    choisit(ComboBox4, QString::number(r.Vitesse()));
    choisit(ComboBox5, r.Filtre());
    const VuePersonnage perso(r);
    choisit(ComboBox7, perso.modeJeu());
    ComboBox8->setCurrentIndex(perso.fin() >= 0 && perso.fin() < ComboBox8->count() ? perso.fin() : -1);
    chargeSpin(SpinEdit3, perso.repetitions());
  } else if (row == gePanorama) {
    choisit(ComboBox3, r.Effet());
    ComboBox3Change();
    choisit(ComboBox4, QString::number(r.Vitesse()));
  } else if (estAnimation(row)) {
    choisit(ComboBox4, QString::number(r.Vitesse()));
    choisit(ComboBox5, r.Filtre());
    const VueAnimation anim(r);
    ComboBox8->setCurrentIndex(anim.fin() >= 0 && anim.fin() < ComboBox8->count() ? anim.fin() : -1);
    Edit5->setText(anim.arriveeGauche());
    Edit7->setText(anim.arriveeHaut());
    chargeSpin(SpinEdit4, anim.segments());
    if (scene_.ArriveeAffichee) {
      scene_.ArriveeX = strToIntDef(Edit1->text(), 0);
      scene_.ArriveeY = strToIntDef(Edit2->text(), 0);
    } else {
      scene_.ArriveeX = strToIntDef(Edit5->text(), 0);
      scene_.ArriveeY = strToIntDef(Edit7->text(), 0);
    }
  } else if (estTexte(row)) {
    choisit(ComboBox3, r.Effet());
    ComboBox3Change();
    choisit(ComboBox4, QString::number(r.Vitesse()));
    const VueTexte texte(r);
    const QStringList fonte = splitCommaText(texte.police());
    Labfont->setText(fonte.value(0));
    Labstyle->setText(fonte.value(1));
    Labtaill->setText(fonte.value(2));
    etat.FonteCourante.setFamily(fonte.value(0));
    const int taille = strToIntDef(fonte.value(2).trimmed(), 0);
    if (taille > 0) etat.FonteCourante.setPointSize(taille);
    media::StylesFonte::apply(etat.FonteCourante, media::StylesFonte(t).styles(fonte.value(1)));
    const QStringList mise = splitCommaText(texte.miseEnPage());
    choisit(ComboBox1, mise.value(0));
    Editinter->setText(mise.value(1));
    SpinEdit1->setValue(strToIntDef(mise.value(2).trimmed(), 0));
    SpinEdit2->setValue(strToIntDef(mise.value(3).trimmed(), 0));
    scene_.CouleurTextePosi2 = WinColour(texte.couleur());
    scene_.CouleurOmbrePosi2 = WinColour(texte.couleurOmbre());
    scene_.Memo1->setPlainText(splitCommaText(r.Nom()).join(QLatin1Char('\n')));
    update();
  }
}

void TForm101::ComboBox3Change() {
  const TableLangue& t = scene_.etat().Langue;
  const QString effet = ComboBox3->currentText();
  const int p = scene_.enreg().ParamEffet();
  const auto est = [&](int a, int b) {
    for (int n = a; n <= b; ++n)
      if (effet == t.Traduction(n)) return true;
    return false;
  };
  if (est(239, 242)) {
    CheckBox1->hide();
    Label10->show();
    Edit8->show();
    Edit8->setText(p == 0 ? QStringLiteral("2") : QString::number(p));
  } else {
    Edit8->hide();
    Label10->hide();
    CheckBox1->setVisible(est(221, 224) || est(229, 236));
    CheckBox1->setChecked(p != 0);
  }
  autreListe();
}

void TForm101::ComboBox7Change() {
  const bool repete = ComboBox7->currentIndex() == 1;
  Label14->setVisible(repete);
  SpinEdit3->setVisible(repete);
  autreListe();
}

void TForm101::autreListe() {
  scene_.OutilsAppliques = false;
  scene_.activateWindow();
  scene_.setFocus();
}

void TForm101::horsEcran() { move(-10000, y()); }

void TForm101::valide() {
  horsEcran();
  scene_.OutilsAppliques = true;
  scene_.ValidePosi2(scene_.Image1->x(), scene_.Image1->y(), scene_.Image1->width(), scene_.Image1->height());
}

void TForm101::rectangleDepuisChamps() {
  const int l = nombre(Edit1), h = nombre(Edit2), w = nombre(Edit3), ht = nombre(Edit4);
  // A typed size of 0 or less would leave an element that nothing can grab.
  scene_.Image1->setGeometry(l, h, std::max(w, 1), std::max(ht, 1));
}

void TForm101::BApplicClick() {
  const int row = scene_.passage().LignePosi2;
  // Every field is converted before the stage turns busy.
  const int l = nombre(Edit1), h = nombre(Edit2), w = nombre(Edit3), ht = nombre(Edit4);
  int ax = scene_.ArriveeX, ay = scene_.ArriveeY;
  if (estAnimation(row)) {
    ax = nombre(Edit5);
    ay = nombre(Edit7);
  }
  BusyCursor sablier;
  scene_.OccupePosi2 = true;
  if (row == geVideo || estImage(row) || estZone(row) || row == geMotsCles || row == geTexteLong)
    scene_.Image1->setStretch(true);
  if (row == gePanorama) scene_.RedessinPosi2 = true;
  scene_.ArriveeX = ax;
  scene_.ArriveeY = ay;
  scene_.Image1->setGeometry(l, h, std::max(w, 1), std::max(ht, 1));
  valide();
}

void TForm101::BeffetClick() {
  const int row = scene_.passage().LignePosi2;
  if (row == geVideo || estImage(row)) scene_.Image1->setStretch(true);
  if (estAnimation(row)) {
    const int ax = nombre(Edit5), ay = nombre(Edit7);
    rectangleDepuisChamps();
    scene_.ArriveeAffichee = false;
    scene_.ArriveeX = ax;
    scene_.ArriveeY = ay;
  } else {
    rectangleDepuisChamps();
  }
  scene_.OccupePosi2 = true;
  BusyCursor sablier;
  scene_.passage().ApercuPosi2 = true;
  scene_.RedessinPosi2 = true;
  valide();
}

void TForm101::BitBtn3Click() {
  int ax, ay;
  if (scene_.ArriveeAffichee) {
    ax = nombre(Edit1);
    ay = nombre(Edit2);
  } else {
    ax = nombre(Edit5);
    ay = nombre(Edit7);
  }
  BusyCursor sablier;
  scene_.OccupePosi2 = true;
  scene_.BasculeArrivee = true;
  scene_.ArriveeX = ax;
  scene_.ArriveeY = ay;
  valide();
}

void TForm101::BBougPoint2Click() {
  const int l = nombre(Edit5), h = nombre(Edit7), w = nombre(Edit3), ht = nombre(Edit4);
  const int ax = nombre(Edit1), ay = nombre(Edit2);
  BusyCursor sablier;
  scene_.OccupePosi2 = true;
  scene_.Image1->setGeometry(l, h, std::max(w, 1), std::max(ht, 1));
  scene_.ArriveeX = ax;
  scene_.ArriveeY = ay;
  valide();
}

void TForm101::BitBtn1Click() {
  EtatEditeur& etat = scene_.etat();
  PassageScene& passage = scene_.passage();
  scene_.OccupePosi2 = true;
  horsEcran();
  scene_.OutilsAppliques = true;
  const int garde = passage.IndexPosi2;
  const int colonne = ComboBox6->currentIndex() + 1, ligne = ComboBox2->currentIndex() + 1;
  if (!dialogs::OuvreJou(etat, &scene_)) return;
  const std::vector<TEnregElement> jou = etat.FichierJou.readAll();
  etat.FichierJou.close();
  passage.IndexPosi2 = TrouveElementAvant(jou, colonne, ligne);
  if (passage.IndexPosi2 == -1) {
    MessageOk(etat.Traduction(68));
    passage.IndexPosi2 = garde;
    if (garde >= 1 && garde <= int(jou.size())) {
      etat.TamponJou = jou[size_t(garde - 1)];
      clampPosition(etat.TamponJou);
      passage.LignePosi2 = etat.TamponJou.Ligne();
      passage.ColonnePosi2 = etat.TamponJou.Colonne();
    }
    scene_.BougePanelsPosi2(scene_.Image1->x(), scene_.Image1->y(), scene_.Image1->width(), scene_.Image1->height());
    return;
  }
  scene_.InitPosi2();
  if (scene_.isVisible()) scene_.DessinePagePosi2();
}

void TForm101::BitBtn2Click() {
  scene_.OccupePosi2 = true;
  scene_.FermerPosi2 = true;
  scene_.fermeOutils();
  scene_.FormActivate();
}

void TForm101::prepareMemo() {
  EtatEditeur& etat = scene_.etat();
  media::InitMemoTexte(etat.FonteCourante, *scene_.Memo1, SpinEdit1->text(), SpinEdit2->text(), *Edit3, *Edit4,
                       Editinter->text(), scene_);
}

void TForm101::LabfontClick() {
  EtatEditeur& etat = scene_.etat();
  gaucheAvantDialogue_ = x();
  horsEcran();
  const std::optional<QFont> choix = ui().fontDialog(etat.FonteCourante);
  if (!choix) {
    move(gaucheAvantDialogue_, y());
    scene_.setFocus();
    return;
  }
  etat.FonteCourante.setFamily(choix->family());
  etat.FonteCourante.setPointSize(choix->pointSize());
  media::StylesFonte::apply(etat.FonteCourante, media::StylesFonte::of(*choix));
  media::AfficheFonte(etat, *scene_.Memo1, *Labfont, *Labtaill, *Labstyle, scene_.CouleurTextePosi2);
  prepareMemo();
  scene_.Image1->resize(std::max(nombre(Edit3), 1), std::max(nombre(Edit4), 1));
  scene_.RedessinPosi2 = true;
  valide();
}

void TForm101::choisitCouleur(WinColour& couleur) {
  gaucheAvantDialogue_ = x();
  horsEcran();
  const std::optional<quint32> choix = ui().colourDialog(couleur);
  if (!choix) {
    move(gaucheAvantDialogue_, y());
    show();
    update();
    scene_.setFocus();
    return;
  }
  couleur = *choix;
  prepareMemo();
  scene_.Image1->resize(std::max(nombre(Edit3), 1), std::max(nombre(Edit4), 1));
  scene_.RedessinPosi2 = true;
  valide();
}

void TForm101::PaintBox1Click() { choisitCouleur(scene_.CouleurTextePosi2); }

void TForm101::PaintBox2Click() { choisitCouleur(scene_.CouleurOmbrePosi2); }

void TForm101::EditinterChange() {
  if (estTexte(scene_.passage().LignePosi2)) prepareMemo();
}

void TForm101::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (PaintBox1->isHidden()) return;
  for (auto [box, couleur] : {std::pair{PaintBox1, scene_.CouleurTextePosi2}, std::pair{PaintBox2, scene_.CouleurOmbrePosi2}}) {
    QPainter p(this);
    p.translate(box->pos());
    media::PeintCouleur(p, box->size(), couleur);
  }
}

void TForm101::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    guarded([this] { scene_.FormKeyDown(Qt::Key_Escape); });
    return;
  }
  QWidget::keyPressEvent(event);
}

bool TForm101::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    if (watched == Labfont || watched == Labstyle || watched == Labtaill) {
      guarded([this] { LabfontClick(); });
      return true;
    }
    if (watched == PaintBox1) {
      guarded([this] { PaintBox1Click(); });
      return true;
    }
    if (watched == PaintBox2) {
      guarded([this] { PaintBox2Click(); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ostrivane::elements
