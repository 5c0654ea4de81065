// The program's Desktop port: a worker's question is shown by the GUI
// thread while the worker waits; at shutdown waiting workers are let go.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

#include "shell/qt_desktop.h"

namespace vyx::testing {
namespace {

// Presses `button` of the first modal message box that shows up.
void PressWhenShown(QMessageBox::StandardButton button, std::atomic<bool>& pressed) {
  QTimer::singleShot(10, qApp, [button, &pressed] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) {
      PressWhenShown(button, pressed);
      return;
    }
    box->button(button)->click();
    pressed = true;
  });
}

}  // namespace

class QtDesktopTest final : public QObject {
  Q_OBJECT

 private slots:
  void workerQuestionIsAnsweredInTheGuiThread_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes) << int(Answer::Yes);
    QTest::newRow("no") << int(QMessageBox::No) << int(Answer::No);
  }
  void workerQuestionIsAnsweredInTheGuiThread() {
    QFETCH(int, button);
    QFETCH(int, answer);
    QtDesktop desktop;
    std::atomic<bool> pressed{false};
    std::atomic<int> got{-1};
    PressWhenShown(static_cast<QMessageBox::StandardButton>(button), pressed);
    std::thread worker([&] { got = int(desktop.Ask("Question", "Go on?", Buttons::YesNo)); });
    QTRY_VERIFY_WITH_TIMEOUT(got != -1, 10000);
    worker.join();
    QVERIFY(pressed);
    QCOMPARE(got.load(), answer);
  }

  // The box shows the look's icon (a statement the information icon, a
  // choice the question icon unless the look says otherwise), and Enter
  // presses the look's default button (else the answer that changes nothing).
  void enterAnswersWithTheDefaultButtonUnderTheLooksIcon_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("icon");           // the look's, -1: none
    QTest::addColumn<int>("default_answer");  // the look's, -1: none
    QTest::addColumn<int>("shown_icon");
    QTest::addColumn<int>("answer");
    const int none = -1;
    QTest::newRow("per-file replacement question") << int(Buttons::YesNoCancel) << int(BoxIcon::Question)
                                                  << int(Answer::No) << int(QMessageBox::Question) << int(Answer::No);
    QTest::newRow("plain question") << int(Buttons::YesNo) << none << none << int(QMessageBox::Question)
                                    << int(Answer::No);
    QTest::newRow("statement") << int(Buttons::Ok) << none << none << int(QMessageBox::Information)
                               << int(Answer::Ok);
    QTest::newRow("warning before a change") << int(Buttons::OkCancel) << int(BoxIcon::Warning) << none
                                             << int(QMessageBox::Warning) << int(Answer::Cancel);
  }
  void enterAnswersWithTheDefaultButtonUnderTheLooksIcon() {
    QFETCH(int, buttons);
    QFETCH(int, icon);
    QFETCH(int, default_answer);
    QFETCH(int, shown_icon);
    QFETCH(int, answer);
    BoxLook look;
    if (icon >= 0) look.icon = static_cast<BoxIcon>(icon);
    if (default_answer >= 0) look.default_answer = static_cast<Answer>(default_answer);
    QtDesktop desktop;
    int seen_icon = -1;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      seen_icon = box->icon();
      QTest::keyClick(box, Qt::Key_Return);
    });
    const Answer got = desktop.Ask("Title", "Text", static_cast<Buttons>(buttons), look);
    QCOMPARE(seen_icon, shown_icon);
    QCOMPARE(int(got), answer);
  }

  void shutdownLetsWaitingWorkersGo() {
    auto desktop = std::make_unique<QtDesktop>();
    std::atomic<int> got{-1};
    std::thread worker([&] { got = int(desktop->Ask("Question", "Go on?", Buttons::YesNoCancel)); });
    // The worker waits; the GUI thread never gets to show the box: the
    // program is ending.
    while (desktop->WaitingCalls() == 0) std::this_thread::yield();
    QCOMPARE(got.load(), -1);
    desktop->Shutdown();
    worker.join();
    QCOMPARE(desktop->WaitingCalls(), std::size_t{0});
    QCOMPARE(got.load(), int(Answer::Cancel));
    // The call still queued shows nothing now, and later calls return at once.
    QCoreApplication::processEvents();
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    std::thread late([&] { got = int(desktop->Ask("Question", "Again?", Buttons::YesNo)); });
    late.join();
    QCOMPARE(got.load(), int(Answer::No));
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::QtDesktopTest)
#include "qt_desktop_test.moc"
