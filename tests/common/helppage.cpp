#include "common/helppage.h"

#include "platform/codepage.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocument>
#include <QWidget>

namespace ostrivane::testing {

namespace {

QString readPage(const QString& pageFile) {
  QFile f(pageFile);
  if (!f.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(f.readAll());
}

QString plain(const QString& html) {
  QTextDocument doc;
  doc.setHtml(html);
  return doc.toPlainText();
}

// "&Help" as shown: "Help"; "&&" is one ampersand.
QString shown(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove('&');
  text.replace(QChar(1), QChar('&'));
  return text.trimmed();
}

void addText(QSet<QString>& texts, const QString& text) {
  const QString s = shown(text);
  if (s.isEmpty()) return;
  texts.insert(s);
  // A label may hold several lines: each counts on its own.
  if (s.contains('\n'))
    for (const QString& line : s.split('\n')) addText(texts, line);
}

void addActions(QSet<QString>& texts, const QList<QAction*>& actions) {
  for (const QAction* a : actions) {
    addText(texts, a->text());
    addText(texts, a->toolTip());
    if (a->menu()) {
      addText(texts, a->menu()->title());
      addActions(texts, a->menu()->actions());
    }
  }
}

void addHeaders(QSet<QString>& texts, const QAbstractItemModel* model, Qt::Orientation orientation, int count) {
  for (int i = 0; i < count; ++i) addText(texts, model->headerData(i, orientation).toString());
}

const QRegularExpression& termPattern() {
  static const QRegularExpression term(QStringLiteral("<dt>(.*?)</dt>"), QRegularExpression::DotMatchesEverythingOption);
  return term;
}

QStringList quotedIn(const QString& text) {
  static const QRegularExpression quoted(QStringLiteral("“([^”]*)”|«\\s*([^»]*?)\\s*»"));
  QStringList names;
  for (auto q = quoted.globalMatch(text); q.hasNext();) {
    const auto m = q.next();
    names << (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).simplified();
  }
  return names;
}

}  // namespace

QStringList quotedControlNames(const QString& pageFile) {
  const QString html = readPage(pageFile);
  QStringList names;
  for (auto t = termPattern().globalMatch(html); t.hasNext();) names << quotedIn(plain(t.next().captured(1)));
  return names;
}

QStringList quotedNamesElsewhere(const QString& pageFile) {
  QString html = readPage(pageFile);
  html.remove(termPattern());
  static const QRegularExpression title(QStringLiteral("<title>.*?</title>"), QRegularExpression::DotMatchesEverythingOption);
  html.remove(title);
  return quotedIn(plain(html));
}

QSet<QString> languageTexts(const QStringList& lines) {
  QSet<QString> texts;
  for (const QString& line : lines) {
    const int comma = line.indexOf(',');
    if (comma >= 0) addText(texts, line.mid(comma + 1));
  }
  return texts;
}

QString pageText(const QString& pageFile) { return plain(readPage(pageFile)); }

QSet<QString> windowTexts(const QList<const QWidget*>& windows, bool hidden) {
  QSet<QString> texts;
  for (const QWidget* window : windows) {
    // What the window hides in every state is not part of it.
    QList<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<const QWidget*>())
      if (hidden || w->isVisibleTo(window)) widgets << w;
    for (const QWidget* w : widgets) {
      addText(texts, w->windowTitle());
      addText(texts, w->toolTip());
      addActions(texts, w->actions());
      if (auto* b = qobject_cast<const QAbstractButton*>(w)) addText(texts, b->text());
      if (auto* l = qobject_cast<const QLabel*>(w)) addText(texts, plain(l->text()));
      if (auto* g = qobject_cast<const QGroupBox*>(w)) addText(texts, g->title());
      if (auto* m = qobject_cast<const QMenu*>(w)) addText(texts, m->title());
      if (auto* c = qobject_cast<const QComboBox*>(w))
        for (int i = 0; i < c->count(); ++i) addText(texts, c->itemText(i));
      if (auto* list = qobject_cast<const QListWidget*>(w))
        for (int i = 0; i < list->count(); ++i) addText(texts, list->item(i)->text());
      if (auto* tabs = qobject_cast<const QTabWidget*>(w))
        for (int i = 0; i < tabs->count(); ++i) addText(texts, tabs->tabText(i));
      if (auto* view = qobject_cast<const QAbstractItemView*>(w); view && view->model()) {
        addHeaders(texts, view->model(), Qt::Horizontal, view->model()->columnCount());
        addHeaders(texts, view->model(), Qt::Vertical, view->model()->rowCount());
      }
    }
  }
  return texts;
}

QStringList namesNotShown(const QStringList& names, const QSet<QString>& texts) {
  QStringList missing;
  for (const QString& name : names)
    if (!texts.contains(name) && !missing.contains(name)) missing << name;
  return missing;
}

QStringList languageTableLines(const QString& hostPath) {
  QFile f(hostPath);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return platform::cp1252::decode(f.readAll()).split(QStringLiteral("\r\n"));
}

namespace {

// The texts of the lines that projects store as words: special pictures,
// font styles, alignments, gradients, character play modes, filters,
// transitions, actions and the sound and video play modes.
QSet<QString> storedVocabulary(const QStringList& languageLines) {
  static const std::pair<int, int> ranges[] = {{120, 123}, {130, 140}, {145, 147}, {180, 182}, {194, 195}, {200, 216},
                                               {220, 259}, {280, 291}, {380, 382}, {390, 392}, {395, 397}};
  QStringList lines;
  for (auto [first, last] : ranges)
    for (int n = first; n <= last && n < languageLines.size(); ++n) lines << languageLines[n];
  return languageTexts(lines);
}

}  // namespace

QString helpPageFile(const QString& programDir, const QString& page) { return programDir + QStringLiteral("/aide/") + page; }

QStringList pageLanguageLines(const QString& programDir, const QString& page) {
  const bool french = page.startsWith(QStringLiteral("aide_france"));
  return languageTableLines(programDir + QStringLiteral("/lang/") + (french ? "FRENCH" : "ENGLISH") + ".asc");
}

QString PageMismatch::describe() const {
  QStringList parts;
  const std::pair<const char*, const QStringList*> kinds[] = {{"controls not shown", &controls},
                                                              {"names shown nowhere", &elsewhere},
                                                              {"entries without their meaning", &withoutMeaning},
                                                              {"buttons not told of", &buttonsUntold}};
  for (auto [what, names] : kinds)
    if (!names->isEmpty()) parts << QStringLiteral("%1: %2").arg(QLatin1String(what), names->join(QStringLiteral(" | ")));
  return parts.join(QStringLiteral("; "));
}

PageMismatch pageMismatch(const QString& pageFile, const QList<const QWidget*>& windows, const QStringList& languageLines,
                          const QList<const QWidget*>& described) {
  PageMismatch m;
  if (pageFile.contains(QStringLiteral("/aide_us/"))) {
    const QSet<QString> vocabulary = storedVocabulary(languageLines);
    const QString text = plain(readPage(pageFile));
    static const QRegularExpression quoted(QStringLiteral("“([^”]*)”(\\s*\\()?"));
    for (auto q = quoted.globalMatch(text); q.hasNext();) {
      const auto match = q.next();
      const QString name = match.captured(1).simplified();
      if (vocabulary.contains(name) && match.captured(2).isEmpty() && !m.withoutMeaning.contains(name)) m.withoutMeaning << name;
    }
  }
  const QStringList named = quotedControlNames(pageFile) + quotedNamesElsewhere(pageFile);
  for (const QWidget* window : described)
    for (const QAbstractButton* b : window->findChildren<const QAbstractButton*>()) {
      const QString caption = shown(b->text());
      if (!b->isVisibleTo(window) || qobject_cast<const QRadioButton*>(b) || caption.isEmpty() || caption == QStringLiteral("...") ||
          caption == QStringLiteral("<") || named.contains(caption) || m.buttonsUntold.contains(caption))
        continue;
      m.buttonsUntold << caption;
    }
  m.controls = namesNotShown(quotedControlNames(pageFile), windowTexts(windows));
  QSet<QString> texts = windowTexts(windows, true);
  texts.unite(languageTexts(languageLines));
  m.elsewhere = namesNotShown(quotedNamesElsewhere(pageFile), texts);
  return m;
}

}  // namespace ostrivane::testing
