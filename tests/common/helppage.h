#pragma once
// Help pages read against the windows they belong to: the control names a
// page quotes where it lists the controls, and every text a window shows.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace ostrivane::testing {

// The quoted names (“…” or « … ») in the terms of the page's definition
// lists, which name the window's controls.
QStringList quotedControlNames(const QString& pageFile);
// The quoted names everywhere else on the page: controls, list entries and
// messages, as the program shows them.
QStringList quotedNamesElsewhere(const QString& pageFile);
// The page's text without its markup.
QString pageText(const QString& pageFile);

// Every text the windows show: titles, captions of buttons, labels and
// groups, menus and their items, tool tips, list entries and column
// headers; with accelerator marks removed.
// With hidden, the texts of widgets the window shows only in some states too.
QSet<QString> windowTexts(const QList<const QWidget*>& windows, bool hidden = false);
// The texts of a language table: each line's text after its number.
QSet<QString> languageTexts(const QStringList& lines);

// The names of names that none of texts holds.
QStringList namesNotShown(const QStringList& names, const QSet<QString>& texts);

// The lines of a Windows-1252 language table file; empty when unreadable.
QStringList languageTableLines(const QString& hostPath);

// A page of the program's help ("aide_us/aideqlv/x.htm") and the shipped
// language table it is read with: the French one for the French pages.
QString helpPageFile(const QString& programDir, const QString& page);
QStringList pageLanguageLines(const QString& programDir, const QString& page);

// What a page names that its windows (shown) do not: the controls its
// terms name that the windows do not show as they open, and the other
// names it quotes that neither the windows, in any state, nor the
// language table hold.
// And, on an English page, the entries of the stored vocabularies (the
// words projects store, shown in French in every language) that it quotes
// without their English meaning in brackets after them; and the buttons
// and check boxes of the windows it describes (described), as they open,
// that it does not name.
struct PageMismatch {
  QStringList controls;
  QStringList elsewhere;
  QStringList withoutMeaning;
  QStringList buttonsUntold;
  // Each kind of mismatch with its names, or empty when there is none.
  QString describe() const;
};
PageMismatch pageMismatch(const QString& pageFile, const QList<const QWidget*>& windows, const QStringList& languageLines,
                          const QList<const QWidget*>& described);

}  // namespace ostrivane::testing
