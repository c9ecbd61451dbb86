#pragma once
// The folder list: the current folder's path from its drive root, one line
// per level, and below it the current folder's subfolders.  Opening a line
// (double click or Enter) makes it the current folder.
#include <QListWidget>
#include <QString>
#include <functional>

namespace ostrivane::browser {

class FolderList : public QListWidget {
 public:
  explicit FolderList(QWidget* parent = nullptr);

  // Windows form, with its drive; a root ends with '\' ("C:\").
  QString directory() const { return directory_; }
  // Goes to folder and lists it; runs the change handler when the folder changed.
  void setDirectory(const QString& folder);
  // Lists the current folder again (its subfolders may have changed).
  void reread();

  void setOnChange(std::function<void()> handler) { onChange_ = std::move(handler); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void openItem(QListWidgetItem* item);
  QString directory_;
  std::function<void()> onChange_;
};

}  // namespace ostrivane::browser
