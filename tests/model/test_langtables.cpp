// Checks the language tables and settings files as the build ships them in
// the program folder: the programs look texts up by line position, projects
// store vocabulary words as text, and both programs compare them exactly.
#include <QtTest>

#include <QRegularExpression>
#include <QSet>

#include <initializer_list>
#include <utility>

#include "model/commatext.h"
#include "model/langue.h"
#include "platform/codepage.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;

namespace {

using Range = std::pair<int, int>;  // first and last number, inclusive

QList<int> numbers(std::initializer_list<Range> ranges) {
  QList<int> out;
  for (const Range& r : ranges)
    for (int n = r.first; n <= r.second; ++n) out << n;
  return out;
}

// Numbers the editor looks up in lang\<language>.asc.
const QList<int> kEditorUsed = numbers({
    {0, 11},    {13, 14},   {16, 17},   {19, 25},   {27, 31},   {33, 45},   {49, 63},   {65, 66},
    {68, 68},   {70, 95},   {97, 124},  {130, 140}, {142, 142}, {145, 148}, {150, 170}, {180, 182},
    {187, 190}, {194, 195}, {200, 216}, {220, 261}, {280, 291}, {300, 360}, {380, 382}, {390, 392},
    {395, 397}, {400, 423}, {430, 448}, {456, 456}, {459, 472},
});

// Numbers the player looks up in rlang.asc.
const QList<int> kPlayerUsed = numbers({
    {0, 0},     {3, 3},     {16, 16},   {18, 19},   {24, 24},   {40, 45},   {48, 50},   {59, 59},
    {120, 125}, {130, 140}, {145, 147}, {180, 182}, {194, 195}, {200, 216}, {220, 261}, {280, 291},
    {380, 382}, {390, 392}, {395, 397}, {401, 408},
});

// A stored vocabulary: its numbers and how its words are stored in a record.
struct Vocabulary {
  const char* name;
  QList<int> numbers;
  enum Storage { Field, FontStyle, Alignment } storage;
  int capacity;  // bytes of the field (Field)
};

const QList<Vocabulary> kVocabularies = {
    {"MotsImage", numbers({{120, 124}}), Vocabulary::Field, 249},
    {"StylesFonte", numbers({{130, 140}}), Vocabulary::FontStyle, 0},
    {"AlignementsTexte", numbers({{145, 147}}), Vocabulary::Alignment, 0},
    {"TypesDegrade", numbers({{180, 182}}), Vocabulary::Field, 150},
    {"ModesPerso", numbers({{194, 195}}), Vocabulary::Field, 40},
    {"Filtres", numbers({{200, 216}}), Vocabulary::Field, 30},
    {"NomsTransitions", numbers({{220, 258}}), Vocabulary::Field, 100},
    {"NomsActions", numbers({{280, 291}}), Vocabulary::Field, 100},
    {"ModesSon", numbers({{380, 382}}), Vocabulary::Field, 150},
    {"ModesVideo", numbers({{390, 392}}), Vocabulary::Field, 30},
    {"FinsVideo", numbers({{395, 397}}), Vocabulary::Field, 150},
};

QString programFile(const QString& relative) { return QStringLiteral(PROGRAM_DIR "/") + relative; }

QByteArray readHost(const QString& relative) {
  return winfs::readAll(winfs::fromHost(programFile(relative)));
}

// Every line ends with CR LF, the last one included.
bool crlfOnly(const QByteArray& bytes) {
  if (!bytes.endsWith("\r\n")) return false;
  for (qsizetype i = 0; i < bytes.size(); ++i)
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  return true;
}

int bytesOf(const QString& text) { return int(cp1252::encode(text).size()); }

}  // namespace

class TestLangTables : public QObject {
  Q_OBJECT
  TableLangue french, english, player;

  struct Shipped {
    const char* file;
    const TableLangue* table;
    int lastLine;
    const QList<int>* used;
  };
  QList<Shipped> shipped() const {
    return {{"lang/FRENCH.asc", &french, 472, &kEditorUsed},
            {"lang/ENGLISH.asc", &english, 472, &kEditorUsed},
            {"rlang.asc", &player, 408, &kPlayerUsed}};
  }

 private slots:
  void initTestCase() {
    QVERIFY2(french.load(winfs::fromHost(programFile("lang/FRENCH.asc"))), "lang/FRENCH.asc not built");
    QVERIFY2(english.load(winfs::fromHost(programFile("lang/ENGLISH.asc"))), "lang/ENGLISH.asc not built");
    QVERIFY2(player.load(winfs::fromHost(programFile("rlang.asc"))), "rlang.asc not built");
  }

  void everyLineInOrder() {
    for (const Shipped& s : shipped()) {
      const QStringList& lines = s.table->lines();
      QVERIFY2(lines.size() > s.lastLine, qPrintable(QStringLiteral("%1 has only %2 lines").arg(s.file).arg(lines.size())));
      QVERIFY2(crlfOnly(readHost(s.file)), s.file);
      for (int n = 0; n < lines.size(); ++n) {
        const QString where = QStringLiteral("%1 line %2").arg(s.file).arg(n);
        QVERIFY2(lines[n].startsWith(QString::number(n) + QLatin1Char(',')), qPrintable(where + ": " + lines[n]));
        QVERIFY2(lines[n].size() <= 250, qPrintable(where + " is over 250 characters"));
        // A byte the code page leaves undefined, or a control character, would not survive the round trip.
        QVERIFY2(cp1252::representable(lines[n]), qPrintable(where + " has a character outside Windows-1252"));
        for (const QChar c : lines[n]) QVERIFY2(c.unicode() >= 0x20, qPrintable(where + " has a control character"));
      }
    }
  }

  void usedNumbersHaveText() {
    for (const Shipped& s : shipped())
      for (int n : *s.used)
        QVERIFY2(!s.table->Traduction(n).trimmed().isEmpty(),
                 qPrintable(QStringLiteral("%1: text %2 is empty").arg(s.file).arg(n)));
  }

  void vocabulariesMatchAcrossTables() {
    for (const Vocabulary& v : kVocabularies)
      for (int n : v.numbers) {
        const QString word = player.Traduction(n);
        QVERIFY2(french.Traduction(n) == word, qPrintable(QStringLiteral("FRENCH text %1 differs from rlang").arg(n)));
        QVERIFY2(english.Traduction(n) == word, qPrintable(QStringLiteral("ENGLISH text %1 differs from rlang").arg(n)));
      }
    // The picture dialog's disappear test compares grid cells with this word.
    QCOMPARE(player.Traduction(122), QStringLiteral("disparition"));
  }

  void vocabulariesDistinctAndFitting() {
    for (const Shipped& s : shipped()) {
      for (const Vocabulary& v : kVocabularies) {
        QSet<QString> seen;
        for (int n : v.numbers) {
          const QString word = s.table->Traduction(n);
          const QString where = QStringLiteral("%1 %2 text %3 \"%4\"").arg(s.file, v.name).arg(n).arg(word);
          // Dialog lists find a stored word ignoring case, so case alone must not tell two apart.
          QVERIFY2(!seen.contains(word.toLower()), qPrintable(where + " repeats another word"));
          seen.insert(word.toLower());
          QVERIFY2(word == word.trimmed(), qPrintable(where + " has surrounding blanks"));
          switch (v.storage) {
            case Vocabulary::Field:
              QVERIFY2(bytesOf(word) <= v.capacity, qPrintable(where + " does not fit its field"));
              break;
            case Vocabulary::FontStyle: {
              // Alone in Texte2 (40) of keyword lists and long texts; second value of a text's font comma text (150).
              QVERIFY2(bytesOf(word) <= 40, qPrintable(where + " does not fit Texte2"));
              const QString font = joinCommaText({QString(31, QLatin1Char('W')), word, QStringLiteral("72")});
              QVERIFY2(bytesOf(font) <= 150, qPrintable(where + " makes the font comma text too long"));
              QCOMPARE(splitCommaText(font).value(1), word);
              break;
            }
            case Vocabulary::Alignment: {
              // First value of the layout comma text, which is cut to 30 characters.
              const QString layout = joinCommaText({word, QStringLiteral("100"), QStringLiteral("-200"), QStringLiteral("-200")});
              QVERIFY2(bytesOf(layout) <= 30, qPrintable(where + " makes the layout comma text too long"));
              QCOMPARE(splitCommaText(layout).value(0), word);
              break;
            }
          }
        }
      }
    }
  }

  void internalEffectNamesDistinct() {
    // Effect lookups compare a name with the texts in number order, so an internal
    // name equal to any other effect name would start the wrong effect.
    for (const Shipped& s : shipped()) {
      QList<int> effects = numbers({{220, 261}});
      QList<int> internal = {259, 260, 261};
      if (s.table == &player) {
        effects << 125;
        internal << 125;
      }
      for (int n : internal) {
        const QString word = s.table->Traduction(n);
        QVERIFY2(bytesOf(word) <= 100, qPrintable(QStringLiteral("%1 text %2 does not fit Effet").arg(s.file).arg(n)));
        for (int other : effects)
          QVERIFY2(other == n || word.compare(s.table->Traduction(other), Qt::CaseInsensitive) != 0,
                   qPrintable(QStringLiteral("%1 text %2 equals text %3").arg(s.file).arg(n).arg(other)));
      }
    }
  }

  void blanksOfComposedPieces() {
    // These pieces are glued to a number or a word with no blank of their own,
    // so an editor that trims line ends would run words together.
    enum { Start = 1, End = 2 };
    const QList<std::pair<int, int>> editor = {{72, Start | End}, {73, Start | End}, {74, Start}, {95, End},
                                               {97, Start | End}, {153, Start}, {156, End}, {157, End},
                                               {409, Start}, {410, Start}};
    const QList<std::pair<int, int>> forPlayer = {{0, End}, {43, Start}, {48, Start}};
    for (const Shipped& s : shipped())
      for (const auto& [n, ends] : (s.table == &player ? forPlayer : editor)) {
        const QString text = s.table->Traduction(n);
        const QString where = QStringLiteral("%1 text %2 \"%3\"").arg(s.file).arg(n).arg(text);
        if (ends & Start) QVERIFY2(text.startsWith(QLatin1Char(' ')), qPrintable(where + " must begin with a blank"));
        if (ends & End) QVERIFY2(text.endsWith(QLatin1Char(' ')), qPrintable(where + " must end with a blank"));
      }
  }

  void namesUsedAsFileNames() {
    // Default export folder names and the published setup program's name are used in paths.
    for (const TableLangue* t : {&french, &english})
      for (int n : {110, 111, 402, 403, 465, 158}) {
        const QString name = t->Traduction(n);
        QVERIFY2(!name.contains(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>| ]"))) && !name.endsWith(QLatin1Char('.')),
                 qPrintable(QStringLiteral("text %1 \"%2\" is not a plain file name").arg(n).arg(name)));
        QVERIFY2(!name.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive), qPrintable(name));
      }
  }

  void settingsFiles_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("minLines");
    QTest::addColumn<QStringList>("expected");
    QStringList editor(15, QStringLiteral("$"));
    editor[12] = QStringLiteral("O");
    // The forms' captions are English: the table shipped with them must be too.
    editor[14] = QStringLiteral("ENGLISH");
    QStringList project(16, QStringLiteral("$"));
    project[1] = QStringLiteral("640");
    project[2] = QStringLiteral("480");
    project[3] = QStringLiteral("1");
    QTest::newRow("editor settings") << "ostrivane.ini" << 15 << editor;
    QTest::newRow("project template") << "$ini.ini" << 16 << project;
  }
  void settingsFiles() {
    QFETCH(QString, file);
    QFETCH(int, minLines);
    QFETCH(QStringList, expected);
    const QByteArray bytes = readHost(file);
    QVERIFY2(crlfOnly(bytes), "line ends must be CR LF");
    const QStringList lines = splitLines(bytes);
    QVERIFY(lines.size() >= minLines);
    for (int i = 0; i < expected.size(); ++i) QCOMPARE(lines[i], expected[i]);
  }
};

QTEST_GUILESS_MAIN(TestLangTables)
#include "test_langtables.moc"
