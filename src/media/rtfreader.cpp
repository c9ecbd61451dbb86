#include "media/rtfreader.h"

#include <QColor>
#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <vector>

#include "platform/codepage.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

namespace {

constexpr int kMaxDepth = 200;       // deeper groups are read flat
constexpr int kMaxWordLength = 32;   // longer control words are cut
constexpr int kDefaultHalfPoints = 24;

enum class Destination { Text, Skip, FontTable, ColourTable };

struct CharProps {
  int font = -1;
  int halfPoints = kDefaultHalfPoints;
  bool bold = false, italic = false, underline = false, strikeOut = false;
  int foreground = 0;  // index in the colour table, 0 the automatic colour
  int background = 0;
  bool operator==(const CharProps&) const = default;
};

struct State {
  CharProps chars;
  Qt::Alignment alignment = Qt::AlignLeft;
  Destination destination = Destination::Text;
  int unicodeSkip = 1;  // \ucN: characters that stand in for a \uN
};

class Reader {
 public:
  Reader(const QByteArray& data, QTextDocument& document) : data_(data), document_(document), cursor_(&document) {}

  void run() {
    document_.clear();
    cursor_ = QTextCursor(&document_);
    stack_.push_back(State{});
    while (pos_ < data_.size()) {
      const char c = data_[pos_++];
      switch (c) {
        case '{': openGroup(); break;
        case '}': closeGroup(); break;
        case '\\': controlSymbolOrWord(); break;
        case '\r':
        case '\n': break;
        case '\0': break;
        default: text(decodeByte(c)); break;
      }
    }
    flush();
    if (!documentEnded_) applyAlignment();
  }

 private:
  State& state() { return stack_.back(); }

  void openGroup() {
    skipPending_ = 0;
    if (int(stack_.size()) >= kMaxDepth) {
      ++flatDepth_;
      return;
    }
    stack_.push_back(stack_.back());
  }

  void closeGroup() {
    skipPending_ = 0;
    if (flatDepth_ > 0) {
      --flatDepth_;
      return;
    }
    if (stack_.size() <= 1) return;  // a stray closing brace
    const State closing = stack_.back();
    if (closing.destination == Destination::FontTable) endFontName();
    // The last paragraph takes the properties in effect where the document ends.
    if (stack_.size() == 2 && !documentEnded_) {
      flush();
      applyAlignment();
      documentEnded_ = true;
    }
    stack_.pop_back();
  }

  void controlSymbolOrWord() {
    if (pos_ >= data_.size()) return;
    const char c = data_[pos_];
    if (!isLetter(c)) {
      ++pos_;
      symbol(c);
      return;
    }
    QByteArray word;
    while (pos_ < data_.size() && isLetter(data_[pos_])) {
      if (word.size() < kMaxWordLength) word += data_[pos_];
      ++pos_;
    }
    bool hasParam = false;
    bool negative = false;
    qint64 value = 0;
    if (pos_ < data_.size() && data_[pos_] == '-' && pos_ + 1 < data_.size() && isDigit(data_[pos_ + 1])) {
      negative = true;
      ++pos_;
    }
    while (pos_ < data_.size() && isDigit(data_[pos_])) {
      hasParam = true;
      if (value < 100000000000LL) value = value * 10 + (data_[pos_] - '0');
      ++pos_;
    }
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
    if (negative) value = -value;
    const int param = int(std::clamp<qint64>(value, -2147483647LL, 2147483647LL));
    word_(word, hasParam, param);
  }

  static QChar decodeByte(char byte) {
    const QString s = cp1252::decode(&byte, 1);
    return s.isEmpty() ? QChar('?') : s.at(0);
  }

  static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  void symbol(char c) {
    switch (c) {
      case '\\':
      case '{':
      case '}': text(QChar(c)); break;
      case '~': text(QChar(0x00A0)); break;
      case '_': text(QChar('-')); break;
      case '-': break;  // optional hyphen
      case '*': state().destination = Destination::Skip; break;
      case '\r':
      case '\n': paragraph(); break;  // "\" at a line end is a paragraph mark
      case '\'': {
        if (pos_ + 1 < data_.size()) {
          const int hi = hexValue(data_[pos_]);
          const int lo = hexValue(data_[pos_ + 1]);
          if (hi >= 0 && lo >= 0) {
            pos_ += 2;
            const char byte = char(hi * 16 + lo);
            text(decodeByte(byte));
          }
        }
        break;
      }
      default: break;
    }
  }

  void word_(const QByteArray& w, bool hasParam, int param) {
    State& s = state();
    const bool on = !hasParam || param != 0;
    // Destinations first: they change where the group's text goes.
    if (w == "fonttbl") {
      s.destination = Destination::FontTable;
      return;
    }
    if (w == "colortbl") {
      s.destination = Destination::ColourTable;
      colourStarted_ = false;
      return;
    }
    static const char* const skipped[] = {
        "stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer", "footerl",
        "footerr", "footerf", "footnote", "fldinst", "listtable", "listoverridetable", "revtbl", "filetbl",
        "xe", "tc", "txe", "rxe", "bkmkstart", "bkmkend", "themedata", "colorschememapping", "latentstyles",
        "datastore", "generator", "rsidtbl", "xmlnstbl", "mmathPr", "pgdsctbl", "objdata", "shppict"};
    for (const char* name : skipped) {
      if (w == name) {
        s.destination = Destination::Skip;
        return;
      }
    }
    if (w == "bin") {
      // Binary data: skipped whole, whatever the destination.
      if (hasParam && param > 0) pos_ += std::min<qint64>(param, data_.size() - pos_);
      return;
    }
    if (s.destination == Destination::ColourTable) {
      if (w == "red") setColourPart(0, param);
      else if (w == "green") setColourPart(1, param);
      else if (w == "blue") setColourPart(2, param);
      return;
    }
    if (s.destination == Destination::FontTable) {
      if (w == "f" && hasParam) {
        endFontName();
        tableFont_ = param;
      }
      return;
    }
    if (w == "deff" && hasParam) {
      defaultFont_ = param;
      return;
    }
    if (w == "u" && hasParam) {
      int code = param;
      if (code < 0) code += 65536;
      if (code >= 0 && code <= 0xFFFF) text(QChar(char16_t(code)));
      skipPending_ = s.unicodeSkip;
      return;
    }
    if (w == "uc" && hasParam) {
      s.unicodeSkip = std::clamp(param, 0, 8);
      return;
    }
    if (s.destination == Destination::Skip) return;

    if (w == "par" || w == "sect") paragraph();
    else if (w == "line") text(QChar(QChar::LineSeparator));
    else if (w == "tab") text(QChar('\t'));
    else if (w == "emdash") text(QChar(0x2014));
    else if (w == "endash") text(QChar(0x2013));
    else if (w == "bullet") text(QChar(0x2022));
    else if (w == "lquote") text(QChar(0x2018));
    else if (w == "rquote") text(QChar(0x2019));
    else if (w == "ldblquote") text(QChar(0x201C));
    else if (w == "rdblquote") text(QChar(0x201D));
    else if (w == "plain") s.chars = CharProps{};
    else if (w == "pard") s.alignment = Qt::AlignLeft;
    else if (w == "ql") s.alignment = Qt::AlignLeft;
    else if (w == "qr") s.alignment = Qt::AlignRight;
    else if (w == "qc") s.alignment = Qt::AlignHCenter;
    else if (w == "qj") s.alignment = Qt::AlignJustify;
    else if (w == "b") s.chars.bold = on;
    else if (w == "i") s.chars.italic = on;
    else if (w == "strike" || w == "striked") s.chars.strikeOut = on;
    else if (w == "ulnone") s.chars.underline = false;
    else if (w.startsWith("ul")) s.chars.underline = on;
    else if (w == "f" && hasParam) s.chars.font = param;
    else if (w == "fs" && hasParam) s.chars.halfPoints = param > 0 ? std::min(param, 3276) : kDefaultHalfPoints;
    else if (w == "cf" && hasParam) s.chars.foreground = param;
    else if ((w == "cb" || w == "highlight" || w == "chcbpat") && hasParam) s.chars.background = param;
  }

  void setColourPart(int part, int value) {
    if (!colourStarted_) {
      current_ = {0, 0, 0};
      colourStarted_ = true;
    }
    current_[size_t(part)] = std::clamp(value, 0, 255);
  }

  void text(QChar ch) {
    if (skipPending_ > 0) {
      --skipPending_;
      return;
    }
    switch (state().destination) {
      case Destination::Skip: return;
      case Destination::FontTable:
        if (ch == ';') endFontName();
        else if (fontName_.size() < 256) fontName_ += ch;
        return;
      case Destination::ColourTable:
        if (ch == ';') {
          colours_.push_back(colourStarted_ ? QColor(current_[0], current_[1], current_[2]) : QColor());
          colourStarted_ = false;
        }
        return;
      case Destination::Text: break;
    }
    if (!(runProps_ == state().chars)) {
      flush();
      runProps_ = state().chars;
    }
    run_ += ch;
  }

  void endFontName() {
    const QString name = fontName_.trimmed();
    if (tableFont_ >= 0 && !name.isEmpty() && !fonts_.contains(tableFont_)) fonts_.insert(tableFont_, name);
    fontName_.clear();
  }

  void flush() {
    if (run_.isEmpty()) return;
    QTextCharFormat format;
    const int font = runProps_.font >= 0 ? runProps_.font : defaultFont_;
    if (fonts_.contains(font)) format.setFontFamilies({fonts_.value(font)});
    format.setFontPointSize(runProps_.halfPoints / 2.0);
    format.setFontWeight(runProps_.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(runProps_.italic);
    format.setFontUnderline(runProps_.underline);
    format.setFontStrikeOut(runProps_.strikeOut);
    if (const QColor c = colour(runProps_.foreground); c.isValid()) format.setForeground(c);
    if (const QColor c = colour(runProps_.background); c.isValid()) format.setBackground(c);
    cursor_.insertText(run_, format);
    run_.clear();
  }

  QColor colour(int index) const {
    if (index <= 0 || index >= int(colours_.size())) return QColor();
    return colours_[size_t(index)];
  }

  void applyAlignment() {
    QTextBlockFormat block = cursor_.blockFormat();
    block.setAlignment(state().alignment);
    cursor_.setBlockFormat(block);
  }

  void paragraph() {
    if (state().destination != Destination::Text) return;
    flush();
    applyAlignment();
    cursor_.insertBlock();
  }

  const QByteArray& data_;
  QTextDocument& document_;
  QTextCursor cursor_;
  qsizetype pos_ = 0;
  std::vector<State> stack_;
  int flatDepth_ = 0;
  bool documentEnded_ = false;
  int skipPending_ = 0;

  QHash<int, QString> fonts_;
  int defaultFont_ = 0;
  int tableFont_ = -1;
  QString fontName_;

  std::vector<QColor> colours_;
  std::array<int, 3> current_{};
  bool colourStarted_ = false;

  CharProps runProps_;
  QString run_;
};

}  // namespace

bool looksLikeRtf(const QByteArray& data) { return data.startsWith("{\\rtf"); }

void readRtf(const QByteArray& data, QTextDocument& document) { Reader(data, document).run(); }

}  // namespace ostrivane::media
