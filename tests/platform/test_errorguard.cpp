#include <QtTest>

#include "platform/errorguard.h"
#include "platform/numeric.h"
#include "common/scriptedui.h"

using namespace ostrivane::platform;
using namespace ostrivane::testing;

class TestErrorGuard : public QObject {
  Q_OBJECT
 private slots:
  void failuresBecomeTheErrorBoxAndAbandonTheWork() {
    ScriptedUi s;
    bool after = false;
    QVERIFY(!guarded([&] {
      strToInt("12x");
      after = true;
    }));
    QVERIFY(!after);
    QCOMPARE(s.shown.size(), 1);
    QCOMPARE(s.shown[0].what, ScriptedUi::Shown::Error);
    QCOMPARE(s.shown[0].text, QString("'12x' is not a valid integer value."));

    QVERIFY(!guarded([] { throw std::runtime_error("plain"); }));
    QCOMPARE(s.messages().last(), QString("plain"));
    QVERIFY(guarded([] {}));
    QCOMPARE(s.shown.size(), 2);
  }

  void scriptedDialogsAnswerInOrderThenCancel() {
    ScriptedUi s;
    s.fileAnswers = {QString("C:\\a.psv")};
    FileDialogRequest r;
    r.title = "Open";
    QCOMPARE(ui().fileDialog(r), std::optional<QString>("C:\\a.psv"));
    QCOMPARE(ui().fileDialog(r), std::nullopt);
    QCOMPARE(s.fileRequests.size(), 2);
    {
      BusyCursor busy;
      QCOMPARE(s.busyDepth, 1);
    }
    QCOMPARE(s.busyDepth, 0);
    QCOMPARE(s.busyCount, 1);
  }
};

QTEST_MAIN(TestErrorGuard)
#include "test_errorguard.moc"
