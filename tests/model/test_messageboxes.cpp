#include <QtTest>
#include <QLabel>
#include <QPushButton>

#include "model/messageboxes.h"
#include "platform/messageforms.h"
#include "common/scriptedui.h"

using namespace ostrivane::platform;
using namespace ostrivane::model;
using namespace ostrivane::testing;

namespace {

// Runs action on the modal box once it is up.
void whenBoxShown(std::function<void(TMessageBase*)> action) {
  QTimer::singleShot(0, [action] {
    auto* box = qobject_cast<TMessageBase*>(QApplication::activeModalWidget());
    if (!box) {
      whenBoxShown(action);  // not up yet
      return;
    }
    action(box);
  });
}

}  // namespace

class TestMessageBoxes : public QObject {
  Q_OBJECT
 private slots:

  void layout() {
    TFYNC box("A long message that the label wraps over several lines to stay inside its box.");
    QCOMPARE(box.windowTitle(), QString("Warning"));
    QCOMPARE(box.size(), QSize(325, 172));
    QCOMPARE(box.Label1->geometry(), QRect(64, 16, 249, 105));
    QVERIFY(box.Label1->wordWrap());
    QCOMPARE(box.Label1->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    QCOMPARE(box.YesBtn->geometry(), QRect(8, 136, 89, 25));
    QCOMPARE(box.NoBtn->geometry(), QRect(112, 136, 89, 25));
    QCOMPARE(box.CancelBtn->geometry(), QRect(224, 136, 89, 25));
    QCOMPARE(box.YesBtn->text(), QString("&Yes"));
    QVERIFY(box.YesBtn->isDefault());
    QVERIFY(box.windowFlags() & Qt::WindowStaysOnTopHint);
    TMessOk ok("x");
    QCOMPARE(ok.OKBtn->geometry(), QRect(104, 136, 89, 25));
    TFOC oc("x");
    QCOMPARE(oc.OKBtn->geometry(), QRect(8, 136, 89, 25));
    QCOMPARE(oc.CancelBtn->geometry(), QRect(224, 136, 89, 25));
  }

  // A path with no blank is wider than the label: it wraps within the label
  // instead of being cut at its edge; ordinary words still wrap at blanks.
  void aLongPathWrapsWithinTheLabel() {
    const QString path = "C:\\" + QString("dossier\\").repeated(12) + "page-introuvable.jou";
    TMessOk box(path + " cannot be found.");
    QVERIFY(box.Label1->minimumSizeHint().width() <= box.Label1->width());
    QString shown = box.Label1->text();
    QCOMPARE(shown.remove(QChar(0x200B)), path + " cannot be found.");
    const int lineHeight = box.Label1->fontMetrics().height();
    QVERIFY(box.Label1->heightForWidth(box.Label1->width()) >= 2 * lineHeight);
    TMessOk plain("Short words wrap at blanks as before.");
    QCOMPARE(plain.Label1->text(), QString("Short words wrap at blanks as before."));
  }

  void realBoxes_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    const int ok = int(MessageKind::Ok), ync = int(MessageKind::YesNoCancel), oc = int(MessageKind::OkCancel);
    QTest::newRow("ok click") << ok << "click:OK" << 1;
    QTest::newRow("ok enter") << ok << "key:Return" << 1;
    QTest::newRow("ync yes click") << ync << "click:&Yes" << 6;
    QTest::newRow("ync no click") << ync << "click:&No" << 7;
    QTest::newRow("ync cancel click") << ync << "click:Cancel" << 2;
    QTest::newRow("ync escape") << ync << "key:Escape" << 2;
    QTest::newRow("ync enter") << ync << "key:Return" << 6;
    QTest::newRow("oc escape") << oc << "key:Escape" << 2;
    QTest::newRow("oc enter") << oc << "key:Return" << 1;
    QTest::newRow("oc cancel click") << oc << "click:Cancel" << 2;
  }
  void realBoxes() {
    QFETCH(int, kind);
    QFETCH(QString, how);
    QFETCH(int, result);
    QString shownText;
    whenBoxShown([how, &shownText](TMessageBase* box) {
      shownText = box->Label1->text();
      if (how.startsWith("click:")) {
        for (auto* b : box->findChildren<QPushButton*>())
          if (b->text() == how.mid(6)) QTest::mouseClick(b, Qt::LeftButton);
      } else {
        QTest::keyClick(box, how.mid(4) == "Escape" ? Qt::Key_Escape : Qt::Key_Return);
      }
    });
    int got = 0;
    switch (MessageKind(kind)) {
      case MessageKind::Ok: got = MessageOk("hello"); break;
      case MessageKind::YesNoCancel: got = MessageOuiNonAnnuler("hello"); break;
      case MessageKind::OkCancel: got = MessageOkAnnuler("hello"); break;
    }
    QCOMPARE(got, result);
    QCOMPARE(shownText, QString("hello"));
  }

  void escapeDoesNotCloseTheOkBox() {
    bool escaped = false;
    whenBoxShown([&escaped](TMessageBase* box) {
      QTest::keyClick(box, Qt::Key_Escape);
      escaped = true;
      QTimer::singleShot(0, box, [box] {
        QVERIFY(box->isVisible());
        QTest::mouseClick(static_cast<TMessOk*>(box)->OKBtn, Qt::LeftButton);
      });
    });
    QCOMPARE(MessageOk("stay"), 1);
    QVERIFY(escaped);
  }

  void twoMessagesShowTwoBoxes() {
    QPointer<TMessageBase> first;
    whenBoxShown([&first](TMessageBase* box) {
      first = box;
      QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(MessageOuiNonAnnuler("first"), 2);
    QVERIFY(first.isNull());  // released once answered
    QString second;
    whenBoxShown([&second](TMessageBase* box) {
      second = box->Label1->text();
      QTest::mouseClick(static_cast<TFYNC*>(box)->NoBtn, Qt::LeftButton);
    });
    QCOMPARE(MessageOuiNonAnnuler("second"), 7);
    QCOMPARE(second, QString("second"));
  }

  void scriptedStandIn() {
    ScriptedUi s;
    s.messageAnswers = {7, 2};
    QCOMPARE(MessageOuiNonAnnuler("save?"), 7);
    QCOMPARE(MessageOkAnnuler("sure?"), 2);
    QCOMPARE(MessageOk("done"), 1);            // no answer queued: the first button
    QCOMPARE(MessageOuiNonAnnuler("again"), 6);
    QCOMPARE(s.messages(), QStringList({"save?", "sure?", "done", "again"}));
    QCOMPARE(s.shown[0].kind, MessageKind::YesNoCancel);
    QCOMPARE(s.shown[1].kind, MessageKind::OkCancel);
    QCOMPARE(s.shown[2].kind, MessageKind::Ok);
  }
};

QTEST_MAIN(TestMessageBoxes)
#include "test_messageboxes.moc"
