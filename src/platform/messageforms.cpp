#include "platform/messageforms.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "platform/ui.h"

namespace ostrivane::platform {

namespace {

// The warning picture of the boxes, 43 x 43: a yellow triangle with a mark.
QPixmap warningPicture() {
  QPixmap pm(43, 43);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  QPolygonF tri;
  tri << QPointF(21.5, 2) << QPointF(41, 40) << QPointF(2, 40);
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QColor(255, 220, 0));
  p.drawPolygon(tri);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  p.drawRect(QRectF(19.5, 13, 4, 16));
  p.drawEllipse(QRectF(19.5, 32, 4, 4));
  return pm;
}

// The label wraps at blanks only: a word wider than the label (a long path)
// gets a break opportunity after each character, so that it wraps instead of
// being cut at the label's edge.
QString breakableText(const QString& text, const QFont& font, int width) {
  const QFontMetrics metrics(font);
  QString out;
  out.reserve(text.size());
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = start;
    while (end < text.size() && !text.at(end).isSpace()) ++end;
    const QString word = text.mid(start, end - start);
    if (metrics.horizontalAdvance(word) <= width) {
      out += word;
    } else {
      for (qsizetype i = 0; i < word.size(); ++i) {
        out += word.at(i);
        // Not inside a surrogate pair.
        if (i + 1 < word.size() && !word.at(i).isHighSurrogate()) out += QChar(0x200B);
      }
    }
    while (end < text.size() && text.at(end).isSpace()) out += text.at(end++);
    start = end;
  }
  return out;
}

}  // namespace

TMessageBase::TMessageBase(const QString& text, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(QStringLiteral("Warning"));
  setModal(true);
  setFixedSize(325, 172);
  auto* picture = new QLabel(this);
  picture->setGeometry(8, 16, 43, 43);
  picture->setPixmap(warningPicture());
  Label1 = new QLabel(this);
  Label1->setGeometry(64, 16, 249, 105);
  Label1->setWordWrap(true);
  Label1->setTextFormat(Qt::PlainText);
  Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(12);
  Label1->setFont(f);
  Label1->setText(breakableText(text, Label1->font(), Label1->width()));
  QPalette pal = Label1->palette();
  pal.setColor(QPalette::WindowText, QColor(128, 0, 0));
  Label1->setPalette(pal);
  centreOnScreen(*this);
}

void centreOnScreen(QWidget& form) {
  if (QScreen* s = QGuiApplication::primaryScreen()) form.move(s->geometry().center() - form.rect().center());
}

QPushButton* TMessageBase::addButton(const QString& caption, int x, int result, bool isDefault) {
  auto* b = new QPushButton(caption, this);
  b->setGeometry(x, 136, 89, 25);
  b->setDefault(isDefault);
  b->setAutoDefault(true);
  connect(b, &QPushButton::clicked, this, [this, result] { done(result); });
  return b;
}

void TMessageBase::reject() {
  if (cancelResult_ != 0) done(cancelResult_);
}

TMessOk::TMessOk(const QString& text, QWidget* owner) : TMessageBase(text, owner) {
  OKBtn = addButton(QStringLiteral("OK"), 104, ModalResult::Ok, true);
  OKBtn->setFocus();
}

TFYNC::TFYNC(const QString& text, QWidget* owner) : TMessageBase(text, owner) {
  setWindowFlag(Qt::WindowStaysOnTopHint);
  YesBtn = addButton(QStringLiteral("&Yes"), 8, ModalResult::Yes, true);
  NoBtn = addButton(QStringLiteral("&No"), 112, ModalResult::No, false);
  CancelBtn = addButton(QStringLiteral("Cancel"), 224, ModalResult::Cancel, false);
  cancelResult_ = ModalResult::Cancel;
  YesBtn->setFocus();
}

TFOC::TFOC(const QString& text, QWidget* owner) : TMessageBase(text, owner) {
  OKBtn = addButton(QStringLiteral("OK"), 8, ModalResult::Ok, true);
  CancelBtn = addButton(QStringLiteral("Cancel"), 224, ModalResult::Cancel, false);
  cancelResult_ = ModalResult::Cancel;
  OKBtn->setFocus();
}

}  // namespace ostrivane::platform
