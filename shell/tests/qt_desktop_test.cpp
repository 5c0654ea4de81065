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
