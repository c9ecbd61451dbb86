#include "media/fontstyles.h"

#include <QLabel>
#include <QPalette>
#include <QTextEdit>
#include <QWidget>

#include "model/etatediteur.h"
#include "model/langue.h"
#include "platform/numeric.h"

namespace ostrivane::media {

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

// Texts 130..140 in order.
constexpr FontStyles kWords[] = {
    0,
    kBold,
    kItalic,
    kUnderline,
    kStrikeOut,
    kBold | kItalic,
    kBold | kUnderline,
    kItalic | kUnderline,
    kBold | kStrikeOut,
    kItalic | kStrikeOut,
    kUnderline | kStrikeOut,
};

int sizeInPoints(const QFont& font) {
  return font.pointSize() > 0 ? font.pointSize() : roundHalfEven(font.pointSizeF());
}

void paint(QWidget& control, const QFont& font, WinColour fontColour, WinColour backColour) {
  control.setFont(font);
  QPalette palette = control.palette();
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(role, toQColor(fontColour));
  for (auto role : {QPalette::Window, QPalette::Base}) palette.setColor(role, toQColor(backColour));
  control.setPalette(palette);
  control.setAutoFillBackground(true);
  control.update();
}

void showLabels(const EtatEditeur& etat, QLabel& name, QLabel& size, QLabel& style) {
  name.setText(etat.FonteCourante.family());
  size.setText(QString::number(sizeInPoints(etat.FonteCourante)));
  style.setText(StylesFonte(etat.Langue).mot(StylesFonte::of(etat.FonteCourante)));
}

void setCurrentFont(EtatEditeur& etat, const QString& fontName, const QString& sizeText, const QString& styleWord) {
  const int points = strToInt(sizeText);
  QFont font(fontName);
  font.setPointSize(points > 0 ? points : 1);
  StylesFonte::apply(font, StylesFonte(etat.Langue).styles(styleWord));
  etat.FonteCourante = font;
}

}  // namespace

QString StylesFonte::mot(FontStyles styles) const {
  for (int i = 0; i < int(std::size(kWords)); ++i)
    if (kWords[i] == styles) return langue_.Traduction(130 + i);
  return langue_.Traduction(130);
}

FontStyles StylesFonte::styles(const QString& word) const {
  for (int i = 0; i < int(std::size(kWords)); ++i)
    if (langue_.Traduction(130 + i) == word) return kWords[i];
  return 0;
}

FontStyles StylesFonte::of(const QFont& font) {
  FontStyles s = 0;
  if (font.bold()) s |= kBold;
  if (font.italic()) s |= kItalic;
  if (font.underline()) s |= kUnderline;
  if (font.strikeOut()) s |= kStrikeOut;
  return s;
}

void StylesFonte::apply(QFont& font, FontStyles styles) {
  font.setBold(styles & kBold);
  font.setItalic(styles & kItalic);
  font.setUnderline(styles & kUnderline);
  font.setStrikeOut(styles & kStrikeOut);
}

void AfficheFonte(const EtatEditeur& etat, QWidget& control, QLabel& name, QLabel& size, QLabel& style,
                  WinColour textColour) {
  paint(control, etat.FonteCourante, textColour, textColour == kWhite ? winRgb(192, 192, 192) : kWhite);
  showLabels(etat, name, size, style);
}

void AfficheFonteMot(const EtatEditeur& etat, QWidget& control, QLabel& name, QLabel& size, QLabel& style,
                     WinColour fontColour, WinColour controlColour) {
  paint(control, etat.FonteCourante, fontColour, controlColour);
  showLabels(etat, name, size, style);
}

void AfficheFonteGlobale(const EtatEditeur& etat, QLabel& name, QLabel& size, QLabel& style) {
  showLabels(etat, name, size, style);
}

void FixeFonte(EtatEditeur& etat, QWidget& control, const QString& fontName, const QString& sizeText,
               const QString& styleWord, WinColour fontColour, WinColour backColour) {
  setCurrentFont(etat, fontName, sizeText, styleWord);
  paint(control, etat.FonteCourante, fontColour, backColour);
}

void FixeFonteTexte(EtatEditeur& etat, QTextEdit& edit, const QString& fontName, const QString& sizeText,
                    const QString& styleWord, WinColour fontColour, WinColour backColour) {
  setCurrentFont(etat, fontName, sizeText, styleWord);
  paint(edit, etat.FonteCourante, fontColour, backColour);
  edit.document()->setDefaultFont(etat.FonteCourante);
  edit.setTextColor(toQColor(fontColour));
}

}  // namespace ostrivane::media
