// The real editor on a virtual display, driven by mouse and keyboard: a cell
// copied, pasted into two other rows, the last paste undone through the Edit
// menu, the project saved; the saved element data read back.
#include <QtTest>

#include <QDir>
#include <QImage>
#include <QProcess>

#include "common/projet.h"
#include "common/records.h"
#include "common/virtualdisplay.h"
#include "model/recordfile.h"
#include "model/records.h"
#include "platform/drives.h"
#include "platform/winfs.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

class TestProgrammeEdition : public QObject {
  Q_OBJECT
  VirtualDisplay display_;
  QTemporaryDir tmp_;
  QString prog_;

  QProcessEnvironment environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_.name());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("OSTRIVANE_DRIVES", "C=/");
    env.insert("XDG_RUNTIME_DIR", tmp_.filePath("run"));
    env.insert("XDG_DATA_HOME", tmp_.filePath("data"));
    env.insert("XDG_CONFIG_HOME", tmp_.filePath("config"));
    return env;
  }

  QImage screenshot(const QString& name) {
    const QString file = QStringLiteral(TEST_BIN_DIR) + "/" + name;
    QProcess p;
    p.start("import", {"-display", display_.name(), "-window", "root", file});
    p.waitForFinished(20000);
    return QImage(file);
  }

  // A screenshot kept for a person to look at.
  static QImage keep(const QString& name, const QImage& shot) {
    shot.save(QStringLiteral(TEST_BIN_DIR) + "/" + name);
    return shot;
  }

  // The bounding box of the cell texts drawn in blue (element names).
  static QRect blueText(const QImage& shot) {
    QRect box;
    for (int y = 0; y < shot.height(); ++y)
      for (int x = 0; x < shot.width(); ++x) {
        const QColor c(shot.pixel(x, y));
        if (c.blue() > 180 && c.red() < 60 && c.green() < 60) box |= QRect(x, y, 1, 1);
      }
    return box;
  }

  void clickAt(QPoint p) {
    display_.xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
    display_.xdotool({"click", "1"});
    QTest::qWait(300);
  }

 private slots:
  void initTestCase() {
    for (const char* d : {"prog/lang", "prog/transitions", "run", "data", "config", "shows"}) QDir(tmp_.path()).mkpath(d);
    QFile::setPermissions(tmp_.filePath("run"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    prog_ = tmp_.filePath("prog");
    const QString bin = QStringLiteral(PROGRAM_DIR);
    for (const char* f : {"Ostrivane", "tovique", "ostrivane.ini", "$ini.ini", "logo.jpg", "apropos.png"})
      QVERIFY2(QFile::copy(bin + "/" + f, prog_ + "/" + f), f);
    for (const QString& f : QDir(bin + "/lang").entryList(QDir::Files))
      QVERIFY(QFile::copy(bin + "/lang/" + f, prog_ + "/lang/" + f));
    for (const QString& f : QDir(bin + "/transitions").entryList(QDir::Files))
      QVERIFY(QFile::copy(bin + "/transitions/" + f, prog_ + "/transitions/" + f));
    QVERIFY2(display_.start(), "Xvfb gave no display");
  }

  void copyPasteUndoAndSave() {
    setDriveTable(DriveTable::fromSetting("C=/"));
    const QString document = writeSavedProject(winfs::fromHost(tmp_.filePath("shows")), "cellules",
                                               {{1, {element(5, 1, "\\images\\photo.jpg", QRect(10, 20, 30, 40))}}});
    QProcess editor;
    editor.setProcessEnvironment(environment());
    editor.setProcessChannelMode(QProcess::ForwardedChannels);
    editor.start(prog_ + "/Ostrivane", {document});
    QVERIFY(editor.waitForStarted(10000));
    const QString main = display_.window("^Ostrivane  ");
    QVERIFY2(!main.isEmpty(), "no main window");
    QTest::qWait(1500);
    display_.xdotool({"windowactivate", "--sync", main});

    const QImage before = screenshot("edition-before.png");
    const QRect name = blueText(before);
    QVERIFY2(name.isValid() && name.height() < 20, "the element's name is not on screen");
    const QPoint cell(name.left() + 10, name.center().y());

    // Copy the cell, paste it into the two rows below.
    clickAt(cell);
    display_.xdotool({"key", "ctrl+c"});
    clickAt(cell + QPoint(0, 20));
    display_.xdotool({"key", "ctrl+v"});
    QTest::qWait(500);
    clickAt(cell + QPoint(0, 40));
    display_.xdotool({"key", "ctrl+v"});
    // Each look waits for the editor, which the sanitizer build slows several times.
    const QRect pasted = blueText(keep("edition-pasted.png", display_.waitForScreen([&](const QImage& s) {
      return blueText(s).bottom() > name.bottom() + 30;
    })));
    QVERIFY2(pasted.bottom() > name.bottom() + 30, "the pastes do not show");

    // Undo through the Edit menu: the second title of the menu bar.
    const QImage shot = screenshot("edition-menu.png");
    QList<int> titles;
    int gap = 100;
    for (int x = 0; x < 300; ++x) {
      bool dark = false;
      for (int y = 2; y < 18 && !dark; ++y) dark = qGray(shot.pixel(x, y)) < 90;
      if (dark) {
        if (gap > 6) titles << x;
        gap = 0;
      } else {
        ++gap;
      }
    }
    QVERIFY2(titles.size() >= 2, "no menu titles found");
    clickAt(QPoint(titles[1] + 8, 10));
    display_.xdotool({"key", "Down"});
    display_.xdotool({"key", "Return"});
    const QRect undone = blueText(keep("edition-undone.png", display_.waitForScreen([&](const QImage& s) {
      const QRect r = blueText(s);
      return r.bottom() < name.bottom() + 30 && r.bottom() > name.bottom() + 10;
    })));
    QVERIFY2(undone.bottom() < name.bottom() + 30 && undone.bottom() > name.bottom() + 10,
             qPrintable(QStringLiteral("blue text down to %1, the name at %2").arg(undone.bottom()).arg(name.bottom())));

    // Save, then read the saved element data back.
    clickAt(cell);
    display_.xdotool({"key", "ctrl+e"});
    const auto cells = [this] {
      QStringList out;
      for (const TEnregElementPaque& e : readRecords<TEnregElementPaque>(winfs::fromHost(tmp_.filePath("shows/cellules.OSV"))))
        out << QStringLiteral("%1:%2,%3:%4").arg(e.Page()).arg(e.Colonne()).arg(e.Ligne()).arg(e.Nom());
      return out;
    };
    QTRY_COMPARE_WITH_TIMEOUT(cells(), QStringList({"1:1,5:\\images\\photo.jpg", "1:1,6:\\images\\photo.jpg"}), 15000);
    const std::vector<TEnregElementPaque> saved =
        readRecords<TEnregElementPaque>(winfs::fromHost(tmp_.filePath("shows/cellules.OSV")));
    QCOMPARE(saved[1].Gauche(), 10);
    QCOMPARE(saved[1].Hauteur(), 40);
    QCOMPARE(saved[1].Effet(), saved[0].Effet());

    editor.kill();
    editor.waitForFinished(5000);
  }
};

QTEST_MAIN(TestProgrammeEdition)
#include "test_programme_edition.moc"
