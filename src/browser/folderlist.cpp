#include "browser/folderlist.h"

#include <QKeyEvent>
#include <QStyle>

#include "platform/errorguard.h"
#include "platform/winfs.h"

namespace ostrivane::browser {

using namespace ostrivane::platform;

namespace {
constexpr int kPathRole = Qt::UserRole;
constexpr int kIndentPerLevel = 2;  // blanks in front of a line per level
}  // namespace

FolderList::FolderList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    guarded([&] { openItem(item); });
  });
}

void FolderList::setDirectory(const QString& folder) {
  QString f = winfs::absolute(folder);
  while (f.size() > 3 && f.endsWith('\\')) f.chop(1);
  if (f.size() == 2 && f[1] == ':') f += '\\';
  const bool changed = f.compare(directory_, Qt::CaseInsensitive) != 0;
  directory_ = f;
  reread();
  if (changed && onChange_) onChange_();
}

void FolderList::reread() {
  clear();
  if (directory_.isEmpty()) return;
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
  // The path from the root, one line per level.
  QString path = directory_.left(3);  // "C:\"
  QStringList parts = directory_.mid(3).split('\\', Qt::SkipEmptyParts);
  auto add = [this](const QIcon& icon, const QString& text, int level, const QString& target) {
    auto* item = new QListWidgetItem(icon, QString(level * kIndentPerLevel, ' ') + text, this);
    item->setData(kPathRole, target);
  };
  add(open, path.toUpper(), 0, path);
  int level = 1;
  for (const QString& part : parts) {
    path = winfs::join(path, part);
    add(open, part, level++, path);
  }
  setCurrentRow(count() - 1);
  for (const QString& sub : winfs::list(directory_, QStringLiteral("*"), winfs::ListKind::Folders))
    add(closed, sub, level, winfs::join(directory_, sub));
}

void FolderList::openItem(QListWidgetItem* item) {
  if (!item) return;
  setDirectory(item->data(kPathRole).toString());
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    guarded([&] { openItem(currentItem()); });
    return;
  }
  QListWidget::keyPressEvent(event);
}

}  // namespace ostrivane::browser
