#include "platform/ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>

#include "platform/winfs.h"

namespace {

MessagePresenter& presenter() {
  static MessagePresenter p;
  return p;
}

// "Pictures|*.jpg;*.bmp|All|*.*" to Qt's "Pictures (*.jpg *.bmp);;All (*)".
QStringList qtFilters(const QString& windowsFilter) {
  QStringList out;
  const QStringList parts = windowsFilter.split('|');
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString patterns = parts[i + 1];
    patterns.replace(';', ' ');
    if (patterns == "*.*") patterns = "*";
    out.append(parts[i] + " (" + patterns + ")");
  }
  return out;
}

quint32 toWindowsRgb(const QColor& c) { return quint32(c.red()) | quint32(c.green()) << 8 | quint32(c.blue()) << 16; }
QColor fromWindowsRgb(quint32 v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

class DesktopUi : public Ui {
 public:
  int message(MessageKind kind, const QString& text) override {
    if (presenter()) return presenter()(kind, text);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text);
    switch (kind) {
      case MessageKind::Ok: box.setStandardButtons(QMessageBox::Ok); break;
      case MessageKind::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
      case MessageKind::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
      case QMessageBox::Ok: return ModalResult::Ok;
      case QMessageBox::Yes: return ModalResult::Yes;
      case QMessageBox::No: return ModalResult::No;
      default: return ModalResult::Cancel;
    }
  }

  void errorBox(const QString& text) override {
    QMessageBox::critical(nullptr, QApplication::applicationName(), text);
  }

  std::optional<QString> fileDialog(const FileDialogRequest& r) override {
    QFileDialog dialog(nullptr, r.title, winfs::toHost(r.initialFolder));
    dialog.setAcceptMode(r.mode == FileDialogRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(r.mode == FileDialogRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = qtFilters(r.filter);
    if (!filters.isEmpty()) {
      dialog.setNameFilters(filters);
      if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dialog.selectNameFilter(filters[r.filterIndex - 1]);
    }
    if (!r.defaultExtension.isEmpty()) dialog.setDefaultSuffix(r.defaultExtension);
    if (!r.fileName.isEmpty()) dialog.selectFile(r.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return winfs::fromHost(dialog.selectedFiles().first());
  }

  std::optional<quint32> colourDialog(quint32 initial) override {
    QColor c = QColorDialog::getColor(fromWindowsRgb(initial));
    if (!c.isValid()) return std::nullopt;
    return toWindowsRgb(c);
  }

  std::optional<QFont> fontDialog(const QFont& initial) override {
    bool ok = false;
    QFont f = QFontDialog::getFont(&ok, initial);
    if (!ok) return std::nullopt;
    return f;
  }

  bool printDialog(QPrinter& printer) override {
    QPrintDialog dialog(&printer);
    return dialog.exec() == QDialog::Accepted;
  }

  std::optional<QString> folderDialog(const QString& title, const QString& initialFolder) override {
    QString dir = QFileDialog::getExistingDirectory(nullptr, title, winfs::toHost(initialFolder));
    if (dir.isEmpty()) return std::nullopt;
    return winfs::fromHost(dir);
  }

  void setBusy(bool busy) override {
    if (busy) {
      QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (QApplication::overrideCursor()) {
      QApplication::restoreOverrideCursor();
    }
  }

  QSize screenSize() override {
    if (QScreen* s = QGuiApplication::primaryScreen()) return s->size();
    return QSize(1024, 768);
  }
};

DesktopUi& desktop() {
  static DesktopUi d;
  return d;
}

Ui*& current() {
  static Ui* u = nullptr;
  return u;
}

template <class T>
T takeFront(std::deque<T>& q, T fallback) {
  if (q.empty()) return fallback;
  T v = q.front();
  q.pop_front();
  return v;
}

}  // namespace

Ui& ui() { return current() ? *current() : desktop(); }
void setUi(Ui* implementation) { current() = implementation; }
void setMessagePresenter(MessagePresenter p) { presenter() = std::move(p); }

ScriptedUi::ScriptedUi() { setUi(this); }
ScriptedUi::~ScriptedUi() {
  if (current() == this) setUi(nullptr);
}

QStringList ScriptedUi::messages() const {
  QStringList out;
  for (const Shown& s : shown)
    if (s.what == Shown::Message || s.what == Shown::Error) out.append(s.text);
  return out;
}

void ScriptedUi::clear() {
  shown.clear();
  fileRequests.clear();
}

int ScriptedUi::message(MessageKind kind, const QString& text) {
  shown.append({Shown::Message, kind, text});
  const int first = kind == MessageKind::YesNoCancel ? ModalResult::Yes : ModalResult::Ok;
  return takeFront(messageAnswers, first);
}

void ScriptedUi::errorBox(const QString& text) { shown.append({Shown::Error, MessageKind::Ok, text}); }

std::optional<QString> ScriptedUi::fileDialog(const FileDialogRequest& request) {
  shown.append({Shown::File, MessageKind::Ok, request.title});
  fileRequests.append(request);
  return takeFront<std::optional<QString>>(fileAnswers, std::nullopt);
}

std::optional<quint32> ScriptedUi::colourDialog(quint32) {
  shown.append({Shown::Colour, MessageKind::Ok, QString()});
  return takeFront<std::optional<quint32>>(colourAnswers, std::nullopt);
}

std::optional<QFont> ScriptedUi::fontDialog(const QFont&) {
  shown.append({Shown::Font, MessageKind::Ok, QString()});
  return takeFront<std::optional<QFont>>(fontAnswers, std::nullopt);
}

bool ScriptedUi::printDialog(QPrinter&) {
  shown.append({Shown::Print, MessageKind::Ok, QString()});
  return takeFront(printAnswers, false);
}

std::optional<QString> ScriptedUi::folderDialog(const QString& title, const QString&) {
  shown.append({Shown::Folder, MessageKind::Ok, title});
  return takeFront<std::optional<QString>>(folderAnswers, std::nullopt);
}

void ScriptedUi::setBusy(bool busy) {
  busyDepth += busy ? 1 : -1;
  if (busy) ++busyCount;
}

void Ui::beep() { QApplication::beep(); }
