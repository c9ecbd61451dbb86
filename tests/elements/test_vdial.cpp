// The picture dialog: its lists, a picture of each format and the row's
// rectangle fitted to it, the stretch and position questions, the four kinds,
// the background row, and the records written and read back.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "common/records.h"
#include "common/scriptedui.h"
#include "elements/questionsimage.h"
#include "elements/vdial.h"
#include "model/etatediteur.h"
#include "platform/imagecontrol.h"
#include "platform/winfs.h"
#include "support_elements.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::elements;
using namespace ostrivane::testing;
using namespace elementstest;

namespace {

QString rect(const TFormVis& f) {
  return f.Edit2->text() + ',' + f.Edit3->text() + ',' + f.Edit4->text() + ',' + f.Edit5->text();
}

// A picture file in T:\img, by its Windows path.
QString image(Banc& b, const QString& name, QSize size) {
  QDir(b.projet.dir.path()).mkpath("img");
  const QString host = b.projet.dir.path() + "/img/" + name;
  const QString format = QFileInfo(name).suffix();
  if (format == "wmf") {
    if (!ecritWmf(host)) return {};
  } else if (format == "emf") {
    if (!ecritEmf(host)) return {};
  } else if (format == "gif") {
    if (!ecritGif(host, size)) return {};
  } else if (!ecritImage(host, size, QColor(40, 120, 200), qPrintable(format))) {
    return {};
  }
  return "T:\\img\\" + name;
}

// Answers the next question box with the button of result 6 or 7, or its close box (2).
template <class Box>
void repond(int reponse, QString* texte = nullptr) {
  onNextModal<Box>([reponse, texte](Box* box) {
    if (texte) *texte = box->Label1->text();
    if (reponse == 6) box->BoutonOui->click();
    else if (reponse == 7) box->BoutonNon->click();
    else box->close();
  });
}

QString format(const QString& name) { return QFileInfo(name).suffix(); }

void clique(QRadioButton* r) {
  r->setChecked(true);
  emit r->clicked(true);
}

}  // namespace

class TestPicture : public QObject {
  Q_OBJECT

 private slots:
  void theListsAndTheirPictures() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 7);
    TFormVis f(b.contexte);
    f.show();
    QCOMPARE(f.ComboBox3->count(), 39);
    for (int i = 0; i < 39; ++i) {
      QCOMPARE(f.ComboBox3->itemText(i), T(220 + i));
      QVERIFY(!f.ComboBox3->itemIcon(i).isNull());
    }
    QCOMPARE(f.ComboBox5->count(), 17);
    QCOMPARE(f.ComboBox5->itemText(16), T(216));
    QCOMPARE(f.ComboBox6->count(), 3);
    QCOMPARE(f.ComboBox6->itemText(0), T(180));
    QCOMPARE(f.ComboBox4->count(), 19);
    QCOMPARE(f.ComboBox4->itemText(9) + ' ' + f.ComboBox4->itemText(18), QString("10 1"));
    QCOMPARE(f.ComboBox2->count(), 12);
    for (QComboBox* c : {f.ComboBox2, f.ComboBox3, f.ComboBox4, f.ComboBox5, f.ComboBox6}) QCOMPARE(c->currentIndex(), 0);
    QCOMPARE(f.Edit7->text(), QString("0"));
    QVERIFY(f.RadioButton1->isChecked() && f.RadioButton5->isChecked());

    // Each item drawn: 18 pixels high, its picture at left + 2 with red see-through, the text after it.
    QAbstractItemDelegate* dessin = f.ComboBox3->view()->itemDelegate();
    for (int i : {0, 17, 38}) {
      QStyleOptionViewItem option;
      option.rect = QRect(0, 0, 240, 18);
      option.palette.setColor(QPalette::Base, Qt::white);
      option.palette.setColor(QPalette::Text, Qt::black);
      option.font = f.font();
      const QModelIndex index = f.ComboBox3->model()->index(i, 0);
      QCOMPARE(dessin->sizeHint(option, index).height(), 18);
      QImage item(240, 18, QImage::Format_RGB32);
      item.fill(Qt::gray);
      QPainter p(&item);
      dessin->paint(&p, option, index);
      p.end();
      QCOMPARE(item.pixel(2 + 8, 8), QColor::fromHsv(i * 9, 200, 200).rgb());
      QCOMPARE(QColor(item.pixel(2 + 1, 1)), QColor(Qt::white));  // the red corner
      QCOMPARE(QColor(item.pixel(1, 8)), QColor(Qt::white));
      bool texte = false;
      for (int x = 2 + 16 + 8; x < 60 && !texte; ++x)
        for (int y = 0; y < 18 && !texte; ++y) texte = qGray(item.pixel(x, y)) < 128;
      QVERIFY(texte);
      for (int x = 2 + 16; x < 2 + 16 + 4; ++x)
        for (int y = 0; y < 18; ++y) QCOMPARE(QColor(item.pixel(x, y)), QColor(Qt::white));
    }
  }

  void aPictureOfEachFormatGivesItsSize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("bmp") << "a.bmp" << QSize(200, 100);
    QTest::newRow("jpg") << "b.jpg" << QSize(120, 80);
    QTest::newRow("jpeg") << "c.jpeg" << QSize(64, 48);
    QTest::newRow("ico") << "d.ico" << QSize(32, 32);
    QTest::newRow("gif") << "e.gif" << QSize(40, 30);
    QTest::newRow("wmf") << "f.wmf" << QSize(192, 96);
    QTest::newRow("emf") << "g.emf" << QSize(200, 100);
    QTest::newRow("wider than the page") << "h.bmp" << QSize(801, 100);
  }
  void aPictureOfEachFormatGivesItsSize() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 7);
    const QString chemin = image(b, name, size);
    if (chemin.isEmpty()) QSKIP("the picture could not be made here");
    TFormVis f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(chemin);
    f.BitBtn1->click();
    QCOMPARE(ui.fileRequests.size(), 1);
    QCOMPARE(ui.fileRequests[0].filter, TFormVis::filtreFichiers());
    QVERIFY2(ui.messages().isEmpty(), qPrintable(ui.messages().join('|')));
    QCOMPARE(f.Edit1->text(), "\\img\\" + name);
    QCOMPARE(QSize(f.cellules().LargeurImage, f.cellules().HauteurImage), size);
    // Centred on the 640 x 480 page, truncating toward zero; no question for an empty row.
    QCOMPARE(rect(f), QString("%1,%2,%3,%4").arg((640 - size.width()) / 2).arg((480 - size.height()) / 2).arg(size.width()).arg(size.height()));
    QVERIFY(f.Image1->hasPicture());
    // What the preview shows: the picture, fitted into the panel.
    if (format(name) == "bmp" || format(name) == "ico") {
      const QImage apercu = f.Panel->grab().toImage();
      const QColor centre = apercu.pixelColor(apercu.width() / 2, apercu.height() / 2);
      QCOMPARE(centre, QColor(40, 120, 200));
    }
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.etat.LibelleCellule, name);
    const TEnregElement e = b.act().at(0);
    QCOMPARE(e.Nom(), "\\img\\" + name);
    QCOMPARE(e.Largeur(), size.width());
  }

  void theStretchQuestion_data() {
    QTest::addColumn<int>("reponse");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("stretch this image") << 6 << "220,190,200,100";
    QTest::newRow("change the dimensions of the row") << 7 << "170,165,300,150";
    QTest::newRow("close box") << 2 << "220,190,200,100";
  }
  void theStretchQuestion() {
    QFETCH(int, reponse);
    QFETCH(QString, attendu);
    ScriptedUi ui;
    Banc b;
    b.page({element(7, 1, "\\img\\avant.bmp", QRect(220, 190, 200, 100))}, 3, 7);
    const QString chemin = image(b, "grand.bmp", {300, 150});
    TFormVis f(b.contexte);
    f.show();
    QCOMPARE(rect(f), QString("220,190,200,100"));
    QString question;
    repond<TFormstretch>(reponse, &question);
    ui.fileAnswers.push_back(chemin);
    f.BitBtn1->click();
    QCOMPARE(question, QString("T405 300 T406 150 T407 T408 200T409 100T410"));
    QCOMPARE(rect(f), attendu);
    f.OKBtn->click();  // the edits are the row's rectangle: no position question
    QCOMPARE(f.result(), 6);
    const TEnregElement e = b.act().at(1);
    QCOMPARE(QString("%1,%2,%3,%4").arg(e.Gauche()).arg(e.Haut()).arg(e.Largeur()).arg(e.Hauteur()), attendu);
    QCOMPARE(b.etat.LigneLargeur[7 - 2], e.Largeur());
  }

  void thePositionQuestion_data() {
    QTest::addColumn<int>("reponse");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("change the positions") << 6 << "30,190,200,100";
    QTest::newRow("keep the former positions") << 7 << "220,190,200,100";
    QTest::newRow("close box") << 2 << "30,190,200,100";
  }
  void thePositionQuestion() {
    QFETCH(int, reponse);
    QFETCH(QString, attendu);
    ScriptedUi ui;
    Banc b;
    b.page({colourElement(7, 2, 0x0000FF, QRect(220, 190, 200, 100))}, 2, 7);
    TFormVis f(b.contexte);
    f.show();
    QVERIFY(f.RadioButton3->isChecked());
    QCOMPARE(b.etat.Couleur1, 0x0000FFu);
    f.Edit2->setText("30");
    QString question;
    repond<TFormstretch2>(reponse, &question);
    f.OKBtn->click();
    QCOMPARE(question, QString("T411 30T412 190T413 200T414 100T415 220T412 190T413 200T414 100T416"));
    QCOMPARE(f.result(), 6);
    const TEnregElement e = b.act().at(0);
    QCOMPARE(QString("%1,%2,%3,%4").arg(e.Gauche()).arg(e.Haut()).arg(e.Largeur()).arg(e.Hauteur()), attendu);
    QCOMPARE(b.etat.LigneGauche[7 - 2], e.Gauche());
    QCOMPARE(e.Nom(), T(120));
    QCOMPARE(e.Valeur1(), 0x0000FF);
  }

  void aSolidPictureInARowWithoutRectangle() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 9);
    TFormVis f(b.contexte);
    f.show();
    b.etat.Couleur1 = 0x00FF00;
    clique(f.RadioButton3);
    QCOMPARE(rect(f), QString("2,2,116,108"));
    QCOMPARE(QColor(f.Image1->picture().pixel(10, 10)), QColor(0, 255, 0));
    ui.colourAnswers.push_back(0x0000FF);
    QTest::mouseClick(f.PaintBox1, Qt::LeftButton);
    QCOMPARE(b.etat.Couleur1, 0x0000FFu);
    QCOMPARE(QColor(f.Image1->picture().pixel(10, 10)), QColor(255, 0, 0));
    QVERIFY(f.RadioButton3->isChecked());
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const TEnregElement e = b.act().at(0);
    QCOMPARE(e.Nom(), T(120));
    QCOMPARE(b.etat.LibelleCellule, T(120));
    QCOMPARE(e.Valeur1(), 0x0000FF);
    QCOMPARE(e.Texte1(), QString());
  }

  void aGradientWithItsColoursAndKind() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 9);
    TFormVis f(b.contexte);
    f.show();
    f.ComboBox6->setCurrentIndex(1);
    ui.colourAnswers.push_back(0x112233);
    QTest::mouseClick(f.PaintBox2, Qt::LeftButton);
    QVERIFY(f.RadioButton2->isChecked());
    ui.colourAnswers.push_back(0x445566);
    QTest::mouseClick(f.PaintBox3, Qt::LeftButton);
    // The swatches show the colours.
    QCOMPARE(QColor(f.PaintBox2->grab().toImage().pixel(12, 12)), toQColor(0x112233));
    QCOMPARE(QColor(f.PaintBox3->grab().toImage().pixel(12, 12)), toQColor(0x445566));
    f.OKBtn->click();
    const TEnregElement e = b.act().at(0);
    QCOMPARE(e.Nom(), T(121));
    QCOMPARE(e.Texte1(), T(181));
    QCOMPARE(e.Valeur1(), 0x112233);
    QCOMPARE(e.Valeur2(), 0x445566);

    // Edited again: the kind, colours and gradient kind come back.
    b.etat.Couleur2 = b.etat.Couleur3 = 0;
    b.fenetre.setCellule(1, 9, T(121));
    b.etat.ModeModif = true;
    TFormVis g(b.contexte);
    g.show();
    QVERIFY(g.RadioButton2->isChecked());
    QCOMPARE(g.ComboBox6->currentText(), T(181));
    QCOMPARE(b.etat.Couleur2, 0x112233u);
    QCOMPARE(b.etat.Couleur3, 0x445566u);
  }

  void anEditedPictureIsWrittenFieldByField() {
    ScriptedUi ui;
    Banc b;
    const QString chemin = image(b, "vue.bmp", {200, 100});
    TEnregElement stocke = element(7, 2, "\\img\\vue.bmp", QRect(220, 190, 200, 100));
    stocke.setEffet(T(240));
    stocke.setParamEffet(5);
    stocke.setVitesse(30);
    stocke.setPause(2.5);
    stocke.setFiltre(T(205));
    stocke.setApresClic(kNon);
    stocke.setInsereFond(kOui);
    stocke.setTexte1("kept");
    b.page({element(5, 1, "\\img\\x.bmp", QRect(0, 0, 10, 10)), stocke}, 2, 7);
    TFormVis f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), T(430));
    QCOMPARE(f.Edit1->text(), QString("\\img\\vue.bmp"));
    QCOMPARE(f.ComboBox3->currentText(), T(240));
    QVERIFY(!f.Edit8->isHidden());
    QCOMPARE(f.Edit8->text(), QString("5"));
    QCOMPARE(f.ComboBox4->currentText(), QString("30"));
    QCOMPARE(f.ComboBox5->currentText(), T(205));
    QCOMPARE(f.Edit7->text(), QString("2.5"));
    QVERIFY(f.RadioButton6->isChecked());
    QVERIFY(f.CheckBox4->isChecked());
    QVERIFY(f.Image1->hasPicture());

    auto saisit = [&] {
      f.ComboBox4->setCurrentIndex(0);
      f.Edit7->setText("1,25");
      f.Edit8->setText("4");
      f.CheckBox2->setChecked(true);
      f.ComboBox2->setCurrentIndex(286 - 280);
      f.Edit6->setText("notes.txt");
      f.CheckBox3->setChecked(true);
    };
    // Through the stage first: the play-order copy carries the dialog's fields.
    saisit();
    f.Button1->click();
    QCOMPARE(b.scenes, 1);
    const TEnregElement j = b.jou().at(1);
    // Not validated: the dialog shows the stored record again, and the grid its cell by the name rule.
    QCOMPARE(f.Edit8->text(), QString("5"));
    QCOMPARE(f.Edit7->text(), QString("2.5"));
    QCOMPARE(b.fenetre.cellule(2, 7), QString("vue.bmp"));
    QVERIFY(b.act().at(1) == stocke);
    saisit();
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(int(b.act().size()), 2);
    const TEnregElement e = b.act().at(1);
    for (const TEnregElement& r : {e, j}) {
      QCOMPARE(r.Ligne(), 7);
      QCOMPARE(r.Colonne(), 2);
      QCOMPARE(r.Nom(), QString("\\img\\vue.bmp"));
      QCOMPARE(r.Effet(), T(240));
      QCOMPARE(r.ParamEffet(), 4);
      QCOMPARE(r.Vitesse(), 100);
      QCOMPARE(r.Pause(), 1.25);
      QCOMPARE(r.Filtre(), T(205));
      QCOMPARE(r.NomAction(), T(286));
      QCOMPARE(r.Parametre1(), QString("notes.txt"));
      QCOMPARE(r.TransitionInverse(), kOui);
      QCOMPARE(r.DisparitionAuto(), kOui);
      QCOMPARE(r.InsereFond(), kOui);
      QCOMPARE(r.ApresClic(), kNon);
      QCOMPARE(r.Texte1(), QString("kept"));  // a file does not write it
      QCOMPARE(r.Texte2(), QString());
      QCOMPARE(QRect(r.Gauche(), r.Haut(), r.Largeur(), r.Hauteur()), QRect(220, 190, 200, 100));
    }
    QCOMPARE(b.etat.LibelleCellule, QString("vue.bmp"));
  }

  void theChecksAndTheFocusTheyLeave() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 8);
    TFormVis f(b.contexte);
    f.show();
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList{"T0"});
    QCOMPARE(f.focusWidget(), f.BitBtn1);
    QCOMPARE(f.result(), 0);
    // A picture that cannot be shown gives the row no rectangle.
    ui.clear();
    ui.fileAnswers.push_back(QString("T:\\img\\absent.bmp"));
    f.BitBtn1->click();
    QCOMPARE(ui.messages().size(), 1);
    QCOMPARE(rect(f), QString("0,0,0,0"));
    ui.clear();
    f.OKBtn->click();
    QCOMPARE(ui.messages(), QStringList{"T1"});
    QCOMPARE(f.focusWidget(), f.Edit3);
    QVERIFY(b.act().empty());
    QVERIFY(!b.projet.exists(b.projet.base("def.cop")));
    // A pause that is no number stops before anything is written.
    clique(f.RadioButton3);
    f.Edit7->setText("un");
    ui.clear();
    f.OKBtn->click();
    QCOMPARE(ui.shown.size(), 1);
    QVERIFY(ui.shown[0].what == ScriptedUi::Shown::Error);
    QVERIFY(b.act().empty());
    QVERIFY(!b.projet.exists(b.projet.base("def.cop")));
  }

  void theDisappearKind_data() {
    QTest::addColumn<QStringList>("avant");  // the row's earlier cells, by column
    QTest::addColumn<bool>("accepte");
    QTest::newRow("column 1") << QStringList{} << false;
    QTest::newRow("empty cells") << QStringList{"", ""} << false;
    QTest::newRow("only disappear cells") << QStringList{"T122", "", "T122"} << false;
    QTest::newRow("a picture before") << QStringList{"", "a.bmp", "T122"} << true;
    QTest::newRow("the French text is no disappear text here") << QStringList{"disparition"} << true;
  }
  void theDisappearKind() {
    QFETCH(QStringList, avant);
    QFETCH(bool, accepte);
    ScriptedUi ui;
    Banc b;
    // A picture later in the row gives it a rectangle.
    b.page({element(7, 20, "\\img\\z.bmp", QRect(5, 6, 50, 40))}, avant.size() + 1, 7);
    for (int c = 0; c < avant.size(); ++c) b.fenetre.setCellule(c + 1, 7, avant[c]);
    TFormVis f(b.contexte);
    f.show();
    QCOMPARE(rect(f), QString("5,6,50,40"));
    clique(f.RadioButton4);
    if (!accepte) {
      QCOMPARE(ui.messages(), QStringList{"T443"});
      QVERIFY(f.RadioButton3->isChecked());  // no file: back to the solid colour
      QVERIFY(f.genre() == TFormVis::Genre::Uni);
      return;
    }
    QVERIFY(ui.messages().isEmpty());
    QVERIFY(f.genre() == TFormVis::Genre::Disparition);
    QVERIFY(f.Button1->isHidden() && f.BVisualis->isHidden() && !f.Edit2->isEnabled());
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(b.act().at(1).Nom(), T(122));
    QCOMPARE(b.act().at(1).Largeur(), 50);
    QCOMPARE(b.etat.LibelleCellule, T(122));
  }

  void aDisappearInARowWithoutRectangleFallsBackToTheFile() {
    ScriptedUi ui;
    Banc b;
    const QString chemin = image(b, "p.bmp", {20, 10});
    b.page({}, 3, 7);
    b.fenetre.setCellule(1, 7, "a.bmp");
    TFormVis f(b.contexte);
    f.show();
    ui.fileAnswers.push_back(chemin);
    f.BitBtn1->click();
    b.etat.LigneLargeur[5] = 0;  // nothing of the row in the tables
    ui.clear();
    clique(f.RadioButton4);
    QCOMPARE(ui.messages(), QStringList{"T443"});
    QVERIFY(f.RadioButton1->isChecked());
    QCOMPARE(f.Edit1->text(), QString("\\img\\p.bmp"));
  }

  void theBackgroundRow() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 4, 3);
    TFormVis f(b.contexte);
    f.show();
    QCOMPARE(f.windowTitle(), T(462));
    QCOMPARE(f.RadioButton4->text(), T(109));
    QVERIFY(!f.CheckBox4->isEnabled() && !f.CheckBox2->isEnabled());
    QVERIFY(f.Edit2->isHidden() && f.Edit3->isHidden());
    QCOMPARE(f.Edit4->text() + 'x' + f.Edit5->text(), QString("640x480"));
    QVERIFY(!f.Edit4->isEnabled() && !f.Edit5->isEnabled());
    QVERIFY(f.Button1->isHidden() && !f.BVisualis->isHidden());
    // A picture of another size asks nothing: the background fills the page.
    const QString chemin = image(b, "fond.jpg", {300, 200});
    ui.fileAnswers.push_back(chemin);
    f.BitBtn1->click();
    QCOMPARE(rect(f), QString("0,0,640,480"));
    f.BoutonAide->click();
    QTest::keyClick(f.ComboBox5, Qt::Key_F1);
    QCOMPARE(b.fenetre.log, (QStringList{"PageAide disparition.htm background.htm", "PageAide disparition.htm background.htm"}));
    clique(f.RadioButton4);
    QVERIFY(ui.messages().isEmpty());
    QVERIFY(f.genre() == TFormVis::Genre::Disparition);
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const TEnregElement e = b.act().at(0);
    QCOMPARE(e.Nom(), T(123));
    QCOMPARE(QRect(e.Gauche(), e.Haut(), e.Largeur(), e.Hauteur()), QRect(0, 0, 640, 480));

    b.fenetre.setCellule(4, 3, T(123));
    b.etat.ModeModif = true;
    TFormVis g(b.contexte);
    g.show();
    QCOMPARE(g.windowTitle(), T(463));
    QVERIFY(g.RadioButton4->isChecked());
  }

  void helpAndTheToolButtons() {
    ScriptedUi ui;
    Banc b;
    b.page({element(6, 1, "\\img\\vue.bmp", QRect(1, 2, 3, 4))}, 1, 6);
    TFormVis f(b.contexte);
    f.show();
    f.BoutonAide->click();
    QTest::keyClick(f.Edit7, Qt::Key_F1);
    QCOMPARE(b.fenetre.log, (QStringList{"PageAide image.htm image.htm", "PageAide image.htm image.htm"}));
    f.BRetouch->click();
    f.BitBtn2->click();
    QCOMPARE(b.outils, (QStringList{"0 \\img\\vue.bmp", "1 "}));
  }

  void aFilterRedrawsTheKind() {
    ScriptedUi ui;
    Banc b;
    b.page({}, 1, 9);
    TFormVis f(b.contexte);
    f.show();
    b.etat.Couleur1 = 0x00FF00;
    clique(f.RadioButton3);
    f.ComboBox5->setCurrentIndex(16);  // text 216 inverts
    emit f.ComboBox5->activated(16);
    QCOMPARE(QColor(f.Image1->picture().pixel(10, 10)), QColor(255, 0, 255));
    QVERIFY(f.RadioButton3->isChecked());
    QVERIFY(ui.busyCount > 0 && ui.busyDepth == 0);
  }

  void previewOpensTheStageAsAPreview() {
    ScriptedUi ui;
    Banc b;
    b.page({colourElement(7, 2, 0x0000FF, QRect(220, 190, 200, 100))}, 2, 7);
    bool apercu = false;
    b.surScene = [&] { apercu = b.etat.Passage.ApercuPosi2; };
    TFormVis f(b.contexte);
    f.show();
    QVERIFY(f.BVisualis->isEnabled());
    f.BVisualis->click();
    QCOMPARE(b.scenes, 1);
    QVERIFY(apercu);
  }

  void theStageButtonsWithoutTheStage() {
    ScriptedUi ui;
    Banc b;
    b.contexte.scene = {};
    b.page({}, 1, 7);
    TFormVis f(b.contexte);
    f.show();
    QVERIFY(f.Button1->isVisible() && f.BVisualis->isVisible());
    QVERIFY(!f.Button1->isEnabled() && !f.BVisualis->isEnabled());
  }

  void cancelLeavesEveryFileAsItWas_data() {
    QTest::addColumn<int>("colonne");
    QTest::newRow("new") << 3;
    QTest::newRow("edit") << 2;
  }
  void cancelLeavesEveryFileAsItWas() {
    QFETCH(int, colonne);
    ScriptedUi ui;
    Banc b;
    b.page({colourElement(7, 2, 0x0000FF, QRect(220, 190, 200, 100))}, colonne, 7);
    const auto avant = b.fichiers();
    TFormVis f(b.contexte);
    f.show();
    clique(f.RadioButton2);
    f.Edit2->setText("1");
    f.CancelBtn->click();
    QCOMPARE(f.result(), 2);
    QCOMPARE(b.fichiers(), avant);
  }

  // Placed on the stage as a new element, validated there, then OK: one record, in play order.
  void aNewPicturePlacedOnTheStage() {
    ScriptedUi ui;
    Banc b;
    b.page({element(5, 1, "\\img\\x.bmp", QRect(0, 0, 10, 10)), element(4, 3, "\\img\\y.bmp", QRect(0, 0, 20, 20))}, 2, 9);
    QStringList ordre;
    b.surScene = [&] {
      for (const TEnregElement& e : b.jou()) ordre << QString("%1/%2").arg(e.Colonne()).arg(e.Ligne());
      b.valideScene();
    };
    TFormVis f(b.contexte);
    f.show();
    clique(f.RadioButton3);
    f.Button1->click();
    QCOMPARE(ordre, (QStringList{"1/5", "2/9", "3/4"}));
    QCOMPARE(b.etat.Passage.IndexPosi2, 2);
    QVERIFY(b.etat.ModeModif);
    QVERIFY(f.RadioButton3->isChecked());  // reloaded from the placed record
    QCOMPARE(b.fenetre.cellule(2, 9), T(120));
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    const std::vector<TEnregElement> act = b.act();
    QCOMPARE(int(act.size()), 3);
    QCOMPARE(act[1].Ligne(), 9);
    QCOMPARE(act[1].Nom(), T(120));
    QCOMPARE(QRect(act[1].Gauche(), act[1].Haut(), act[1].Largeur(), act[1].Hauteur()), QRect(2, 2, 116, 108));
  }

  void theQuestionBoxes() {
    ScriptedUi ui;
    TFormstretch etirer("une question assez longue pour passer à la ligne dans la boîte", nullptr);
    QCOMPARE(etirer.windowTitle(), QString("Warning"));
    QCOMPARE(etirer.BoutonOui->text() + '|' + etirer.BoutonNon->text(), QString("Stretch this image|Change the dimensions of the row"));
    QVERIFY(etirer.Label1->wordWrap());
    QCOMPARE(etirer.Label1->alignment(), Qt::AlignCenter);
    TFormstretch2 positions("?", nullptr);
    QCOMPARE(positions.windowTitle(), QString("Image positions"));
    QCOMPARE(positions.BoutonOui->text() + '|' + positions.BoutonNon->text(), QString("Change the positions|Keep the former positions"));
    // Escape is the second button; the close box answers neither.
    onNextModal<TFormstretch>([](TFormstretch* box) { QTest::keyClick(box, Qt::Key_Escape); });
    QCOMPARE(DemandeEtirer("?", nullptr), 7);
    onNextModal<TFormstretch2>([](TFormstretch2* box) { box->close(); });
    QCOMPARE(DemandePositions("?", nullptr), 2);
    onNextModal<TFormstretch2>([](TFormstretch2* box) { box->BoutonOui->click(); });
    QCOMPARE(DemandePositions("?", nullptr), 6);
  }

  // Edited on a grid whose cell has no record: a new picture is appended, cleared.
  void aMissingRecordMakesANewPicture() {
    ScriptedUi ui;
    Banc b;
    b.page({element(6, 1, "\\img\\vue.bmp", QRect(1, 2, 3, 4))}, 2, 6);
    b.fenetre.setCellule(2, 6, "perdu.bmp");
    b.etat.ModeModif = true;
    TFormVis f(b.contexte);
    f.show();
    QCOMPARE(ui.messages(), QStringList{"T10"});
    QCOMPARE(f.windowTitle(), QString("Place an image"));
    clique(f.RadioButton3);
    f.OKBtn->click();
    QCOMPARE(f.result(), 6);
    QCOMPARE(int(b.act().size()), 2);
    QCOMPARE(b.act().at(1).Colonne(), 2);
    QCOMPARE(b.act().at(1).TransitionInverse(), kNon);
  }
};

QTEST_MAIN(TestPicture)
#include "test_vdial.moc"
