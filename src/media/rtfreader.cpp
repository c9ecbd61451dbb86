#include "media/rtfreader.h"

#include <QColor>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "media/symbolfonts.h"
#include "platform/codepage.h"

namespace ostrivane::media {

using namespace ostrivane::platform;

namespace {

constexpr int kMaxWordLength = 32;   // longer control words are cut
constexpr int kDefaultHalfPoints = 24;

enum class Destination { Text, Skip, FontTable, ColourTable };

constexpr int kWindows1252 = 1252;

// The code page of a font's \fcharset; 0 for the document's own.
int codePageOfCharset(int charset) {
  switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 130: return 1361;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
  }
}

// Code pages of two bytes a character: their first bytes.
bool isLeadByte(int codePage, quint8 byte) {
  switch (codePage) {
    case 932: return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936:
    case 949:
    case 950:
    case 1361: return byte >= 0x81 && byte <= 0xFE;
    default: return false;
  }
}

struct FontInfo {
  QString name;
  int codePage = 0;
  SymbolFont symbol = SymbolFont::None;
};

struct CharProps {
  int font = -1;
  int halfPoints = kDefaultHalfPoints;
  bool bold = false, italic = false, underline = false, strikeOut = false;
  int foreground = 0;  // index in the colour table, 0 the automatic colour
  int background = 0;
  bool hidden = false;  // \v
  bool operator==(const CharProps&) const = default;
};

struct State {
  CharProps chars;
  Qt::Alignment alignment = Qt::AlignLeft;
  Destination destination = Destination::Text;
  int unicodeSkip = 1;  // \ucN: characters that stand in for a \uN
};

// Nested groups that change nothing share one entry of the stack, so that
// the depth costs memory only where the formatting changes.
struct Level {
  State state;
  qint64 groups = 1;
};

class Reader {
 public:
  Reader(const QByteArray& data, QTextDocument& document) : data_(data), document_(document), cursor_(&document) {}

  void run() {
    document_.clear();
    cursor_ = QTextCursor(&document_);
    stack_.push_back(Level{});
    while (pos_ < data_.size()) {
      const char c = data_[pos_++];
      switch (c) {
        case '{': openGroup(); break;
        case '}': closeGroup(); break;
        case '\\': controlSymbolOrWord(); break;
        case '\r':
        case '\n': break;
        case '\0': break;
        default:
          if (quint8(c) >= 0x80 || pendingLead() || inSymbolFont()) byte(quint8(c));
          else text(QChar(c));
          break;
      }
    }
    flush();
    if (!documentEnded_) applyAlignment();
  }

 private:
  // The innermost group's state, to read.
  const State& top() const { return stack_.back().state; }
  // The innermost group's state, to change: split from the groups it shares its entry with.
  State& state() {
    if (stack_.back().groups > 1) {
      --stack_.back().groups;
      const State copy = stack_.back().state;
      stack_.push_back(Level{copy});
    }
    return stack_.back().state;
  }

  void openGroup() {
    decodeBytes();
    skipPending_ = 0;
    ++stack_.back().groups;
    ++depth_;
  }

  void closeGroup() {
    decodeBytes();
    skipPending_ = 0;
    if (depth_ <= 1) return;  // a stray closing brace
    if (top().destination == Destination::FontTable) endFontName();
    // The last paragraph takes the properties in effect where the document ends.
    if (depth_ == 2 && !documentEnded_) {
      flush();
      applyAlignment();
      documentEnded_ = true;
    }
    if (--stack_.back().groups == 0) stack_.pop_back();
    --depth_;
  }

  void controlSymbolOrWord() {
    if (pos_ >= data_.size()) return;
    const char c = data_[pos_];
    if (c != '\'') decodeBytes();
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

  // The font of the text and its code page: the font's charset, else the document's.
  const FontInfo* currentFont() const {
    const int font = top().chars.font >= 0 ? top().chars.font : defaultFont_;
    const auto it = fonts_.find(font);
    return it == fonts_.end() ? nullptr : &it->second;
  }
  int codePage() const {
    if (destination() == Destination::FontTable) return tableCodePage();
    const FontInfo* f = currentFont();
    return f && f->codePage ? f->codePage : documentCodePage_;
  }
  Destination destination() const { return top().destination; }
  int tableCodePage() const {
    const auto it = fonts_.find(tableFont_);
    return it != fonts_.end() && it->second.codePage ? it->second.codePage : documentCodePage_;
  }

  // A byte of the text (raw, or as \'hh): bytes are gathered so that the
  // two bytes of a character in an East Asian code page decode together.
  void byte(quint8 b) {
    if (skipPending_ > 0 && !pendingLead()) {
      --skipPending_;
      return;
    }
    if (inSymbolFont()) {
      const char32_t c = symbolCharacter(currentFont()->symbol, b);
      if (c) text(QString::fromUcs4(&c, 1));
      return;
    }
    const int page = codePage();
    if (!bytes_.isEmpty() && bytesPage_ != page) decodeBytes();
    bytesPage_ = page;
    bytes_ += char(b);
    leadPending_ = !leadPending_ && isLeadByte(page, b);
  }
  bool inSymbolFont() const {
    const FontInfo* f = destination() == Destination::Text ? currentFont() : nullptr;
    return f && f->symbol != SymbolFont::None;
  }
  bool pendingLead() const { return leadPending_ && !bytes_.isEmpty(); }

  void decodeBytes() {
    if (bytes_.isEmpty()) return;
    const QByteArray bytes = bytes_;
    bytes_.clear();
    leadPending_ = false;
    QString decoded;
    if (bytesPage_ != kWindows1252) {
      auto it = decoders_.find(bytesPage_);
      if (it == decoders_.end()) {
        const QByteArray name = bytesPage_ == 10000 ? QByteArray("macintosh") : "cp" + QByteArray::number(bytesPage_);
        it = decoders_.emplace(bytesPage_, QStringDecoder(name.constData())).first;
      }
      if (it->second.isValid()) {
        it->second.resetState();
        decoded = it->second.decode(bytes);
      } else {
        decoded = cp1252::decode(bytes);  // a code page the system does not know
      }
    } else {
      decoded = cp1252::decode(bytes);
    }
    text(decoded);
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
      case '_': text(QChar(0x2011)); break;  // non-breaking hyphen
      case '-': text(QChar(0x00AD)); break;  // optional hyphen
      case '*': state().destination = Destination::Skip; break;
      case '\r':
      case '\n': paragraph(); break;  // "\" at a line end is a paragraph mark
      case '\'': {
        if (pos_ + 1 < data_.size()) {
          const int hi = hexValue(data_[pos_]);
          const int lo = hexValue(data_[pos_ + 1]);
          if (hi >= 0 && lo >= 0) {
            pos_ += 2;
            byte(quint8(hi * 16 + lo));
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
        "datastore", "generator", "rsidtbl", "xmlnstbl", "mmathPr", "pgdsctbl", "objdata", "shppict",
        "nonesttables"};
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
      } else if (w == "fcharset" && hasParam && tableFont_ >= 0 && !named_.contains(tableFont_)) {
        // A symbol charset (2) says nothing of which pictures: the font's name tells.
        fonts_[tableFont_].codePage = codePageOfCharset(param);
      } else if (w == "cpg" && hasParam && tableFont_ >= 0 && !named_.contains(tableFont_) && param > 0) {
        fonts_[tableFont_].codePage = param;
      }
      return;
    }
    if (w == "deff" && hasParam) {
      defaultFont_ = param;
      return;
    }
    if (w == "ansicpg" && hasParam) {
      if (param > 0) documentCodePage_ = param;
      return;
    }
    if (w == "mac" || w == "pc" || w == "pca" || w == "ansi") {
      documentCodePage_ = w == "mac" ? 10000 : w == "pc" ? 437 : w == "pca" ? 850 : kWindows1252;
      return;
    }
    if (w == "u" && hasParam) {
      int code = param;
      if (code < 0) code += 65536;
      const FontInfo* f = currentFont();
      if (const char32_t c = f && f->symbol != SymbolFont::None ? symbolCharacter(f->symbol, char32_t(code)) : 0) {
        text(QString::fromUcs4(&c, 1));
      } else if (code >= 0 && code <= 0xFFFF) {
        text(QChar(char16_t(code)));
      }
      skipPending_ = s.unicodeSkip;
      return;
    }
    if (w == "uc" && hasParam) {
      s.unicodeSkip = std::clamp(param, 0, 8);
      return;
    }
    if (s.destination == Destination::Skip) return;

    if (w == "par" || w == "sect") paragraph();
    else if (w == "cell" || w == "nestcell") endCell();
    else if (w == "row" || w == "nestrow") endRow();
    else if (w == "v") s.chars.hidden = on;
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

  void text(const QString& s) {
    for (QChar ch : s) put(ch);
  }
  void text(QChar ch) {
    decodeBytes();
    if (skipPending_ > 0) {
      --skipPending_;
      return;
    }
    put(ch);
  }
  // A character already decoded: it goes where the group's text goes.
  void put(QChar ch) {
    switch (top().destination) {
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
    if (top().chars.hidden) return;
    if (cellEnded_) {
      // Cells of a row stay apart: a tab between them.
      cellEnded_ = false;
      put(QChar('\t'));
    }
    if (!(runProps_ == top().chars)) {
      flush();
      runProps_ = top().chars;
    }
    run_ += ch;
  }

  void endFontName() {
    decodeBytes();
    const QString name = fontName_.trimmed();
    if (tableFont_ >= 0 && !name.isEmpty() && !named_.contains(tableFont_)) {
      FontInfo& f = fonts_[tableFont_];
      f.name = name;
      if (const SymbolFont symbol = symbolFontNamed(name); symbol != SymbolFont::None) f.symbol = symbol;
      named_.insert(tableFont_);
    }
    fontName_.clear();
  }

  void flush() {
    if (run_.isEmpty()) return;
    QTextCharFormat format;
    const int font = runProps_.font >= 0 ? runProps_.font : defaultFont_;
    if (const auto it = fonts_.find(font); it != fonts_.end() && !it->second.name.isEmpty())
      format.setFontFamilies({it->second.name});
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
    block.setAlignment(top().alignment);
    cursor_.setBlockFormat(block);
  }

  // The text of the next cell of the row follows a tab; the row ends in a paragraph.
  void endCell() {
    if (top().destination != Destination::Text) return;
    cellEnded_ = true;
  }
  void endRow() {
    if (top().destination != Destination::Text) return;
    cellEnded_ = false;
    paragraph();
  }

  void paragraph() {
    if (top().destination != Destination::Text) return;
    cellEnded_ = false;
    flush();
    applyAlignment();
    cursor_.insertBlock();
  }

  const QByteArray& data_;
  QTextDocument& document_;
  QTextCursor cursor_;
  qsizetype pos_ = 0;
  std::vector<Level> stack_;
  qint64 depth_ = 1;  // the groups open, and the document's outside
  bool documentEnded_ = false;
  int skipPending_ = 0;

  std::map<int, FontInfo> fonts_;
  QSet<int> named_;  // fonts whose name has been read: a later entry of the same number is ignored
  int documentCodePage_ = kWindows1252;
  QByteArray bytes_;  // bytes not yet decoded
  int bytesPage_ = kWindows1252;
  bool leadPending_ = false;
  std::map<int, QStringDecoder> decoders_;
  bool cellEnded_ = false;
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
