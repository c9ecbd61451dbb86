#include "platform/ui.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QScreen>
#include <QTreeView>
#include <memory>

#include "platform/messageforms.h"
#include "platform/printdialog.h"
#include "platform/winfs.h"

namespace ostrivane::platform {

namespace {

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

// The detail view's size, type and date columns are sized for a sample text
// narrower than what they show: each folder read widens them to their cells.
void fitDetailColumns(QFileDialog& dialog) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!model || !view) return;
  QObject::connect(model, &QFileSystemModel::directoryLoaded, view, [view] {
    for (int column = 1; column < view->header()->count(); ++column) view->resizeColumnToContents(column);
  });
}

// Set by the programs that print (see printdialog.h).
bool (*printDialog_)(QPrinter&) = nullptr;

class DesktopUi : public Ui {
 public:
  int message(MessageKind kind, const QString& text) override {
    // A new box for every message, released once it has been answered.
    std::unique_ptr<TMessageBase> box;
    switch (kind) {
      case MessageKind::Ok: box = std::make_unique<TMessOk>(text); break;
      case MessageKind::YesNoCancel: box = std::make_unique<TFYNC>(text); break;
      case MessageKind::OkCancel: box = std::make_unique<TFOC>(text); break;
    }
    return box->exec();
  }

  void errorBox(const QString& text) override {
    QMessageBox::critical(nullptr, QApplication::applicationName(), text);
  }

  std::optional<QString> fileDialog(const FileDialogRequest& r) override {
    const std::optional<QStringList> chosen = show(r, r.mode == FileDialogRequest::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!chosen) return std::nullopt;
    return chosen->first();
  }

  std::optional<QStringList> filesDialog(const FileDialogRequest& r) override {
    return show(r, QFileDialog::ExistingFiles);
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

  bool printDialog(QPrinter& printer) override { return printDialog_ ? printDialog_(printer) : false; }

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

 private:
  // The chosen files in Windows form, never an empty list.
  static std::optional<QStringList> show(const FileDialogRequest& r, QFileDialog::FileMode fileMode) {
    QFileDialog dialog(nullptr, r.title, winfs::toHost(r.initialFolder));
    dialog.setAcceptMode(r.mode == FileDialogRequest::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(fileMode);
    const QStringList filters = qtFilters(r.filter);
    if (!filters.isEmpty()) {
      // The list shows the descriptions as written, not the patterns made from them again.
      dialog.setOption(QFileDialog::HideNameFilterDetails);
      dialog.setNameFilters(filters);
      if (r.filterIndex >= 1 && r.filterIndex <= filters.size()) dialog.selectNameFilter(filters[r.filterIndex - 1]);
    }
    if (!r.defaultExtension.isEmpty()) dialog.setDefaultSuffix(r.defaultExtension);
    if (!r.fileName.isEmpty()) dialog.selectFile(r.fileName);
    fitDetailColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    QStringList chosen;
    for (const QString& f : dialog.selectedFiles()) chosen.append(winfs::fromHost(f));
    return chosen;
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

thread_local Ui* threadUi = nullptr;

}  // namespace

Ui& ui() {
  if (threadUi) return *threadUi;
  return current() ? *current() : desktop();
}
void setUi(Ui* implementation) { current() = implementation; }
void setThreadUi(Ui* implementation) { threadUi = implementation; }
void setPrintDialog(bool (*dialog)(QPrinter&)) { printDialog_ = dialog; }

void Ui::beep() { QApplication::beep(); }

}  // namespace ostrivane::platform
