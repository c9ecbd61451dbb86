#include "dialogs/paraprojet.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "model/etatediteur.h"
#include "model/installation.h"
#include "model/messageboxes.h"
#include "model/pagesdifferees.h"
#include "model/recordfile.h"
#include "model/settings.h"
#include "platform/errorguard.h"
#include "platform/numeric.h"
#include "platform/ui.h"
#include "platform/winfs.h"

namespace ostrivane::dialogs {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

QLineEdit* edit(QWidget* parent, int x, int y, int w) {
  auto* e = new QLineEdit(parent);
  e->setGeometry(x, y, w, 21);
  return e;
}

QLabel* label(QWidget* parent, const QString& text, int x, int y) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  return l;
}

QString ouiOuRien(bool checked) { return checked ? kOui : LineSettings::Unset; }

}  // namespace

// The close box and Escape leave without saving, with result 2.
TFParaProjet::TFParaProjet(EtatEditeur& etat, QWidget* owner)
    : DialogueBase(owner, {.resultatAnnule = ModalResult::Cancel}), etat_(etat) {
  setObjectName(QStringLiteral("FParaProjet"));
  setWindowTitle(QStringLiteral("Project Properties"));
  setFixedSize(370, 220);
  GroupBox1 = new QGroupBox(QStringLiteral("Properties"), this);
  GroupBox1->setGeometry(8, 8, 354, 160);
  label(GroupBox1, QStringLiteral("Width of your presentation (in pixels):"), 12, 26);
  Edit1 = edit(GroupBox1, 262, 22, 80);
  label(GroupBox1, QStringLiteral("Height of your presentation (in pixels):"), 12, 58);
  Edit2 = edit(GroupBox1, 262, 54, 80);
  label(GroupBox1, QStringLiteral("First page of your project:"), 12, 90);
  Edit3 = edit(GroupBox1, 262, 86, 80);
  Edit3->setText(QStringLiteral("1"));

  // Loaded and saved with the settings, never shown.
  CheckBox1 = new QCheckBox(QStringLiteral("No cursor"), GroupBox1);
  CheckBox4 = new QCheckBox(QStringLiteral("Screen saver"), GroupBox1);
  auto* ouverture = label(GroupBox1, QStringLiteral("Automatic opening at:"), 12, 122);
  auto* fermeture = label(GroupBox1, QStringLiteral("Automatic closing at:"), 180, 122);
  MaskEdit1 = edit(GroupBox1, 130, 118, 44);
  MaskEdit2 = edit(GroupBox1, 298, 118, 44);
  for (QLineEdit* m : {MaskEdit1, MaskEdit2}) m->setInputMask(QStringLiteral("99:99; "));
  for (QWidget* w : std::initializer_list<QWidget*>{CheckBox1, CheckBox4, ouverture, fermeture, MaskEdit1, MaskEdit2})
    w->hide();

  OKBtn = new QPushButton(QStringLiteral("&OK"), this);
  OKBtn->setGeometry(104, 180, 75, 25);
  OKBtn->setDefault(true);
  HelpBtn = new QPushButton(QStringLiteral("&Help"), this);
  HelpBtn->setGeometry(192, 180, 75, 25);
  connect(OKBtn, &QPushButton::clicked, this, [this] { guarded([this] { OKBtnClick(); }); });
  connect(HelpBtn, &QPushButton::clicked, this, [this] { guarded([this] { HelpBtnClick(); }); });
}

QString TFParaProjet::texteHeure(const QLineEdit* e) { return e->displayText(); }

void TFParaProjet::FormActivate() {
  const ParamProjet& p = etat_.Projet;
  Edit1->setText(p.line(ParamLigne::Largeur));
  Edit2->setText(p.line(ParamLigne::Hauteur));
  const QString premiere = p.line(ParamLigne::PremierePage);
  Edit3->setText(premiere.isEmpty() ? QStringLiteral("1") : premiere);
  CheckBox1->setChecked(p.isSet(ParamLigne::SansCurseur));
  CheckBox4->setChecked(p.isSet(ParamLigne::EconomiseurEcran));
  const QString ouverture = p.line(ParamLigne::HeureOuverture);
  const QString fermeture = p.line(ParamLigne::HeureFermeture);
  MaskEdit1->setText(ouverture == LineSettings::Unset ? QString() : ouverture);
  MaskEdit2->setText(fermeture == LineSettings::Unset ? QString() : fermeture);
}

void TFParaProjet::HelpBtnClick() {
  if (PageAide) PageAide(QStringLiteral("parametre_projet.htm"), QStringLiteral("project_properties.htm"));
}

void TFParaProjet::OKBtnClick() {
  setResult(ModalResult::None);
  if (Edit1->text().isEmpty() || Edit2->text().isEmpty() || Edit3->text().isEmpty()) {
    MessageOk(etat_.Traduction(63));
    (Edit1->text().isEmpty() ? Edit1 : Edit2->text().isEmpty() ? Edit2 : Edit3)->setFocus();
    return;
  }
  // A size the player cannot show is refused here, in words, before any line changes.
  const std::optional<int> w = pageSide(Edit1->text()), h = pageSide(Edit2->text());
  const QString why = !w   ? QStringLiteral("The width \"%1\" is not a whole number of pixels.").arg(Edit1->text())
                      : !h ? QStringLiteral("The height \"%1\" is not a whole number of pixels.").arg(Edit2->text())
                           : pageSizeLimits(*w, *h);
  if (!why.isEmpty()) {
    MessageOk(why);
    (!w || (h && !pageSizeLimits(*w, 1).isEmpty()) ? Edit1 : Edit2)->setFocus();
    return;
  }
  ParamProjet& p = etat_.Projet;
  const QString ancien13 = p.line(ParamLigne::EconomiseurEcran);
  const QString ancien14 = p.line(ParamLigne::HeureOuverture);
  const QString ancien15 = p.line(ParamLigne::HeureFermeture);

  p.setLine(ParamLigne::Largeur, Edit1->text().trimmed());
  p.setLine(ParamLigne::Hauteur, Edit2->text().trimmed());
  p.setLine(ParamLigne::PremierePage, Edit3->text());
  p.setLine(ParamLigne::SansCurseur, ouiOuRien(CheckBox1->isChecked()));
  p.setLine(ParamLigne::EconomiseurEcran, ouiOuRien(CheckBox4->isChecked()));
  const QString h1 = texteHeure(MaskEdit1), h2 = texteHeure(MaskEdit2);
  p.setLine(ParamLigne::HeureOuverture, h1 == kHeureVide ? LineSettings::Unset : h1);
  p.setLine(ParamLigne::HeureFermeture, h2 == kHeureVide ? LineSettings::Unset : h2);
  etat_.Modifie = true;

  const bool tailleChangee = p.line(ParamLigne::Largeur) != QString::number(etat_.LargeurPage) ||
                             p.line(ParamLigne::Hauteur) != QString::number(etat_.HauteurPage);
  etat_.LargeurPage = *w;
  etat_.HauteurPage = *h;

  p.save(winfs::join(etat_.Base(), QStringLiteral("$inip.ini")));
  if (etat_.CurrentProjectFile != etat_.Traduction(91)) {
    const QString ini = etat_.ProjectBase + QStringLiteral(".ini");
    if (winfs::fileExists(ini)) p.save(ini);
  }

  ExportAuto(etat_).ProprietesOK(ancien13, ancien14, ancien15);

  if (tailleChangee && etat_.PageCourante != 0) AdapteFonds(etat_, etat_.LargeurPage, etat_.HauteurPage);
  done(ModalResult::Yes);
}

void AdapteFonds(EtatEditeur& etat, int largeur, int hauteur) {
  const QString base = etat.Base();
  const QString table = winfs::join(base, QStringLiteral("PAGES.TAE"));
  if (!winfs::fileExists(table)) return;
  assurePages(etat);
  BusyCursor busy;
  etat.TablePages.close();
  etat.TablePages.open(table);
  const std::vector<TEnregPage> pages = etat.TablePages.readAll();
  if (pages.empty()) etat.PageCourante = 0;

  for (const TEnregPage& page : pages) {
    if (!page.estVivant()) continue;
    const QString stem = winfs::join(base, QString::number(page.NumeroPage()));
    const QString jou = stem + QStringLiteral(".jou");
    if (!winfs::fileExists(jou)) continue;
    bool fond = false;
    {
      RecordFile<TEnregElement> f;
      f.open(jou);
      std::vector<TEnregElement> recs = f.readAll();
      for (size_t i = 0; i < recs.size(); ++i) {
        if (recs[i].Ligne() != geFond) continue;
        recs[i].setLargeur(largeur);
        recs[i].setHauteur(hauteur);
        f.write(int(i) + 1, recs[i]);
        fond = true;
      }
    }
    if (!fond) continue;
    etat.Modifie = true;
    etat.FichierAct.close();
    winfs::copyFile(jou, stem + QStringLiteral(".act"));
    if (etat.PageCourante != 0) {
      etat.FichierAct.open(winfs::join(base, QString::number(etat.PageCourante) + QStringLiteral(".ACT")));
      etat.IndexAct = 0;
    }
  }
  MessageOk(etat.Traduction(65));
}

}  // namespace ostrivane::dialogs
