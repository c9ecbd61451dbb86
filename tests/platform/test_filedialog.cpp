// The desktop's file dialog, opened as the programs open it: its list of
// file types reads as the filter's descriptions.
#include <QComboBox>
#include <QFileDialog>
#include <QTimer>
#include <QtTest>

#include "platform/ui.h"

using namespace ostrivane::platform;

class TestFileDialog : public QObject {
  Q_OBJECT

 private slots:
  void typesShowTheirDescriptions() {
    QStringList shown;
    // Read once the dialog runs, then closed without a choice.
    std::function<void()> look = [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog) {
        QTimer::singleShot(20, look);
        return;
      }
      if (auto* types = dialog->findChild<QComboBox*>("fileTypeCombo"))
        for (int i = 0; i < types->count(); ++i) shown << types->itemText(i);
      dialog->reject();
    };
    QTimer::singleShot(0, look);
    FileDialogRequest r;
    r.title = "Open";
    r.filter = "Project (*.PSV)|*.PSV|Pictures|*.jpg;*.bmp";
    QCOMPARE(ui().fileDialog(r), std::nullopt);
    QCOMPARE(shown, QStringList({"Project (*.PSV)", "Pictures"}));
  }
};

QTEST_MAIN(TestFileDialog)
#include "test_filedialog.moc"
