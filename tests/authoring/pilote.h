#pragma once
// Drives real programs on a virtual display as a user would: mouse and keys
// go through the window system (xdotool), and where a button or a cell is on
// the screen comes from the probe loaded into each program (sonde.cpp).
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

#include "common/virtualdisplay.h"

namespace ostrivane::testing {

// A shown widget (or window) of a program, as its probe described it.
struct Widget {
  QJsonObject json;  // the whole description: class, name, text, rect, enabled, items...
  QString window;    // the title of its window

  bool valid() const { return !json.isEmpty(); }
  QString cls() const { return json["class"].toString(); }
  QString name() const { return json["name"].toString(); }
  QString text() const { return json["text"].toString(); }
  bool enabled() const { return json["enabled"].toBool(); }
  bool checked() const { return json["checked"].toBool(); }
  QRect rect() const;
  QPoint centre() const { return rect().center(); }
  // The items of a list, table, combo box, tab bar, menu or menu bar.
  QJsonArray items() const;
  // The place of the item whose text is given (the first), or of the table
  // cell at row and column; empty when it is not shown.
  QRect itemRect(const QString& text) const;
  QRect cellRect(int row, int column) const;
  QString cellText(int row, int column) const;
};

// What a widget is looked up by: each criterion given must hold.  Texts are
// compared whole, with the '&' of keyboard shortcuts left out.
struct Critere {
  QString fenetre = {};  // the window title (whole), or empty for any window
  QString classe = {};   // the class name (QPushButton, editor::TSommaire...), or empty
  QString nom = {};      // the object name, or empty
  QString texte = {};    // the text, or empty
  int rang = 0;     // among several that match, which (0 the first)
};

class Pilote {
 public:
  // A display of its own, started; the probe's folder and runtime folder in tmp.
  explicit Pilote(const QString& tmp);
  ~Pilote();
  bool ready() const { return ready_; }
  VirtualDisplay& display() { return display_; }

  // The drive table programs started here get (OSTRIVANE_DRIVES), "C=/" by default.
  void setDrives(const QString& table) { drives_ = table; }
  // The environment for a program driven here: the display, the probe
  // loaded, its own runtime folder, the drive table.
  QProcessEnvironment environment() const;
  // Starts a program (its children inherit the probe); owned by the driver.
  QProcess* start(const QString& program, const QStringList& args, const QString& workingFolder = QString());

  // The pid of the newest running program whose file name ends with this
  // name (started by us or by another program), waited for.
  qint64 pid(const QString& programName, int timeoutMs = 20000) const;
  // What the probe of the program pid describes: {program, pid, windows:[...]};
  // empty when it does not answer.
  QJsonObject describe(qint64 pid) const;
  // Each shown window (as a Widget, its text the title).
  QList<Widget> windows(qint64 pid) const;
  // The widget matching, once; invalid when none.
  Widget find(qint64 pid, const Critere& c) const;
  // Waited for up to timeoutMs.
  Widget wait(qint64 pid, const Critere& c, int timeoutMs = 15000) const;
  // Waits until no widget matches (a window closed); false on timeout.
  bool waitGone(qint64 pid, const Critere& c, int timeoutMs = 15000) const;
  // The widget of class `classe` that a label names: in the label's window,
  // the nearest one on its line to its right, else the nearest one below it.
  Widget beside(qint64 pid, const Critere& label, const QString& classe) const;
  // Waits until the predicate holds on the description; false on timeout.
  bool waitUntil(qint64 pid, const std::function<bool(const QJsonObject&)>& pass, int timeoutMs = 15000) const;

  // Mouse: moves there and clicks (button 1 left, 3 right), count times.
  void click(const QPoint& global, int button = 1, int count = 1) const;
  // A radio button or check box is clicked on its box (only its box and label take clicks).
  void click(const Widget& w, int button = 1, int count = 1) const;
  void doubleClick(const QPoint& global) const { click(global, 1, 2); }
  void drag(const QPoint& from, const QPoint& to) const;
  // Keys, in xdotool's names ("Return", "ctrl+c", "Tab", "F1"), to the focused window.
  void key(const QString& keys) const;
  // Text typed into the focused widget.
  void type(const QString& text) const;
  // Clicks into a line edit or spin box, selects all it holds and types this.
  void fill(const Widget& edit, const QString& text) const;
  // Picks an entry of a combo box by its text: opens it and clicks the entry
  // (keys as a user would when the list is long).
  bool choose(qint64 pid, const Widget& combo, const QString& text) const;
  // Opens a menu of the menu bar of window `fenetre` and clicks the entries
  // along the path ("File", "Save As...").
  bool menu(qint64 pid, const QString& fenetre, const QStringList& path) const;

  // The whole screen; saved as <shots>/<name>.png when a name is given.
  QImage screenshot(const QString& name = QString()) const;
  // The folder screenshots are kept in (OSTRIVANE_SHOTS when set, else in tmp).
  QString shots() const { return shots_; }

 private:
  VirtualDisplay display_;
  QString tmp_, sonde_, runtime_, shots_;
  QString drives_ = QStringLiteral("C=/");
  bool ready_ = false;
  QList<QProcess*> started_;
};

// A fresh program folder at dest: the built programs and the data shipped
// beside them, without the editor's working copies, the examples and the
// benchmarks, and with the settings file as shipped.  False on a failed copy.
bool dossierProgrammeNeuf(const QString& dest);

// The build's program folder, with the demo's media under exemples/demo/media.
QString dossierConstruit();

// "&Save" -> "Save": texts as they show.
QString sansRaccourci(QString text);

}  // namespace ostrivane::testing
