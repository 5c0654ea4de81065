// The application killer started from the main window's menu, on a private
// Xvfb server with the program on the X11 platform: the instructions come
// first, then the hook holds the pointer; a double click of button 1 closes
// another program's window but never the main window; a double click of
// button 3 ends the killer through the main window's stop message. Skipped
// (exit code 77) when no X server can be started.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <cstdlib>

#include "hook/tests/x_test_support.h"
#include "maintenance/application_killer.h"
#include "maintenance/ui/killer_control.h"
#include "shell/control_ids.h"
#include "shell/main_menu.h"
#include "shell/tests/window_fixture.h"

namespace vyx::testing {

// Counts the close requests a window receives.
class CloseCounter final : public QObject {
 public:
  int closes = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) ++closes;
    return false;
  }
};

class KillerWindowTest final : public QObject {
  Q_OBJECT

 public:
  explicit KillerWindowTest(std::string display) : display_(std::move(display)) {}

 private slots:
  void initTestCase() {
    QVERIFY(LoadTestResources());
    QVERIFY2(input_.Connect(display_), "the X server has no XTEST");
  }

  void menuItemStartsTheKillerWhichSparesTheMainWindow() {
    WindowFixture f;
    MainWindow& w = f.window();
    w.setGeometry(20, 40, 560, 420);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    CloseCounter close_counter;
    w.installEventFilter(&close_counter);
    TestWindow other;
    QVERIFY(other.Start(display_, {.x = 700, .y = 100}));

    QAction* item = w.menu().Item(ids::kMenuKiller);
    QVERIFY(item && item->isEnabled());
    item->trigger();
    auto* killer = w.findChild<KillerControl*>();
    QVERIFY(killer);
    QTRY_VERIFY_WITH_TIMEOUT(killer->Active(), 10000);
    QCOMPARE(f.desktop().errors(), std::vector<std::string>{kKillerInstructions});
    QVERIFY2(!input_.CanGrabPointer(), "the hook holds the pointer");

    const QPoint center = w.mapToGlobal(w.rect().center());
    input_.DoubleClick(1, center.x(), center.y());
    input_.DoubleClick(1, other.center_x(), other.center_y());
    QVERIFY2(other.process().ReadUntil("delete", milliseconds(10000)).has_value(),
             "the other program's window was asked to close");
    QCOMPARE(other.process().WaitExit(milliseconds(10000)), std::optional<int>(0));

    QSignalSpy stop_messages(killer, &KillerControl::stopMessage);
    input_.DoubleClick(3, 900, 700);
    QTRY_VERIFY_WITH_TIMEOUT(!killer->Active(), 10000);
    QCOMPARE(stop_messages.count(), 1);
    QVERIFY2(input_.CanGrabPointer(), "the main window's stop handler released the hook");

    // The main window's own X events have been read by now; it got no close.
    QTest::qWait(300);
    QCOMPARE(close_counter.closes, 0);
    QVERIFY(w.isVisible());
    QCOMPARE(f.desktop().errors().size(), std::size_t{1});
  }

 private:
  std::string display_;
  XTestInput input_;
};

}  // namespace vyx::testing

int main(int argc, char** argv) {
  vyx::testing::XvfbServer server;
  if (!server.Start()) {
    std::printf("SKIPPED: no X server can be started for the killer window test: %s\n", server.reason().c_str());
    return 77;
  }
  ::setenv("DISPLAY", server.display().c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "xcb", 1);
  int result = 0;
  {
    QApplication app(argc, argv);
    vyx::testing::KillerWindowTest test(server.display());
    result = QTest::qExec(&test, argc, argv);
  }
  return result;
}

#include "killer_window_test.moc"
