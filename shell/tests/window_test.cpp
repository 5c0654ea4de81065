// The main window driven as a user would: start-up state, the drive list,
// the focus ring, Cancel, string 1 read as it is typed, Enter starting the
// search, the path history, "Hex?", the replacement check, "Dirs only",
// environment mode, a real search through the window and the controls
// while one runs.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QFile>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QTest>
#include <QScopeGuard>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>

#include "maintenance/ui/system_info_dialog.h"
#include "presentation/results_folder.h"
#include "shell/control_enabling.h"
#include "shell/control_ids.h"
#include "shell/drive_list.h"
#include "shell/help_window.h"
#include "shell/layout_units.h"
#include "shell/main_client.h"
#include "shell/main_menu.h"
#include "shell/output_list_model.h"
#include "shell/output_list_view.h"
#include "shell/path_history.h"
#include "shell/product_info_dialog.h"
#include "shell/tests/window_fixture.h"
#include "text/ui/string_fields.h"
#include "uikit/dialog_items.h"
#include "uikit/text_field_user.h"

namespace vyx::testing {
namespace {

// Joins the selected letters into one string in the order SelectedDrives returns them, so a test
// can compare "CD" in one step and a failure prints both sides. With nothing selected the result
// is "".
std::string Letters(const MainContext& m) {
  const std::vector<char> drives = SelectedDrives(m);
  return std::string(drives.begin(), drives.end());
}

// Shows the window and waits until it has the keyboard.
bool ShowActive(MainWindow& window) {
  window.show();
  window.activateWindow();
  // The result is false when the window does not become active in time, so callers put it in
  // QVERIFY. Tests that look at QApplication::focusWidget() need it first: without an active
  // window Qt reports no focus widget.
  return QTest::qWaitForWindowActive(&window);
}

// Waits until what the window has posted to itself so far has run.
void RunPosted(MainWindow& window) {
  bool done = false;
  // The lambda is queued behind the events already posted to the window, so once it has run they
  // have run too. QTRY_VERIFY keeps the event loop going meanwhile. On a timeout it returns from
  // this helper, which therefore has to be void, and not from the calling test.
  QMetaObject::invokeMethod(&window, [&done] { done = true; }, Qt::QueuedConnection);
  QTRY_VERIFY(done);
}

// Reads in binary mode, so line ends are compared byte for byte. A file that cannot be opened
// gives an empty string, which shows up as a plain mismatch in the caller's QCOMPARE.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Both conditions are needed: the state alone does not show that the controls have been given
// back. The pair also holds in an idle window with a drive selected, before anything was started,
// so ask it after the start. The search thread still has to be joined afterwards.
bool SearchEnded(MainWindow& window) {
  return window.session().state.iSearchState == 0 && window.controls().hwndSearchPushButton->isEnabled();
}

// The first line of the output list that names a file.
std::optional<std::size_t> FirstFileRow(const OutputList& list) {
  // The second argument of the predicate is the host path kept with a line, and a line without one
  // does not name a file. The result is empty when no line has a path, so test it before
  // dereferencing.
  return list.FindEntry([](std::string_view, std::string_view host) { return !host.empty(); });
}

// Holds a search at a question the recording desktop is asked on a search
// thread, until the test opens it (at the latest when it goes).
struct SearchHold {
  // Guards open and nothing else. The two flags below are atomic because the test and the search
  // thread read and write them without this lock.
  std::mutex mutex;
  std::condition_variable opened;
  bool open = false;
  // Set by the test once the hold is wanted. Until then the callback that looks at it lets a
  // search pass, which is how a first search can run to its end with the callback already
  // installed.
  std::atomic<bool> armed{false};
  // Tells the test that the search has arrived at the hold. It is not reset, so one SearchHold can
  // report one arrival.
  std::atomic<bool> held{false};

  void Wait() {
    // Set before the lock is taken, so the test may see held while this thread is not waiting yet.
    // That does no harm: if Open() runs in between, the predicate below finds open already true
    // and the wait ends at once.
    held = true;
    std::unique_lock lock(mutex);
    // The predicate covers spurious wake-ups and an Open() that came first. Since open is not set
    // back to false, later calls of Wait() pass straight through.
    opened.wait(lock, [this] { return open; });
  }
  void Open() {
    {
      // The flag changes under the mutex. Otherwise a waiter that has just seen open == false, but
      // does not sleep yet, could miss the notification and wait on. The notification itself
      // follows after the lock is released, so the woken thread does not run into a held mutex.
      std::lock_guard lock(mutex);
      open = true;
    }
    opened.notify_all();
  }
};

}  // namespace

// Qt Test calls the private slots in the order of their declaration and runs a test once per row
// of its _data slot. Each test builds its own WindowFixture, so windows, profiles and files are
// not shared. Environment variables and the application font belong to the process and do carry
// over from one test to the next.
class WindowTest final : public QObject {
  Q_OBJECT

 private slots:
  // Runs before the tests, and when it fails Qt Test runs none of them. The resources have to be
  // loaded here because the very first test already builds the window.
  void initTestCase() { QVERIFY(LoadTestResources()); }

  // With an empty profile text the fixture writes no VYX.INI, so what is checked here are the
  // window's own defaults and not values read from disk.
  void firstStartWithEmptyProfile() {
    WindowFixture f;
    MainControls& c = f.c();
    QCOMPARE(c.hwndDosPatEfield->text(), QStringLiteral("*"));
    QCOMPARE(Letters(f.m()), std::string());
    // The two entries are C: and D:, the drives the fixture maps. They are listed but not
    // selected, and it is the missing selection that keeps Search disabled below.
    QCOMPARE(c.hwndDrivesLbox->count(), 2);
    QVERIFY(!c.hwndSearchPushButton->isEnabled());
    QVERIFY(c.hwndCancelPushButton->isEnabled());
    QVERIFY(!c.hwndEnvComboBox->isEnabled());
    QVERIFY(!c.hwndHexCheckBox->isEnabled());  // string 1 is empty
    QCOMPARE(c.hwndSearchTxt->text(), QStringLiteral("Files:"));
    QCOMPARE(c.hwndSearchCnt->text(), QStringLiteral("0"));
    QVERIFY(c.hwndMatchedCnt->isHidden());  // no text string, no duplicate mode
    // The loop stops at the first id without an item, and the message carries that id, since the
    // failing line alone would not tell which one it was.
    for (int id : {401, 402, 501, 503, 511, 513, 514, 515, 516, 518, 520, 521, 532, 534, 535, 537, 538}) {
      QVERIFY2(f.window().menu().Item(id) != nullptr, qPrintable(QStringLiteral("menu item %1").arg(id)));
    }
    // Without "WindowPos" the window opens 380 x 230 layout units large.
    f.window().RestorePlace();
    // The expected pixels are computed from the window's own units, because the size of a unit
    // depends on the font. Fixed pixel numbers would hold on one machine and fail on the next.
    const LayoutUnits& u = f.m().client.units();
    QCOMPARE(f.window().width(), u.Width(380));
    QCOMPARE(f.window().height(), u.Height(230));
  }

  void savedDrivesThatStillExistAreSelected_data() {
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("selected");
    // Q: is not among the mapped drives, so its entry has to drop out without taking its
    // neighbours along: "[-C-][-Q-][-D-]" leaves "CD". A reader that stopped at the unknown drive
    // would leave "C".
    QTest::newRow("a vanished drive between two") << "[-C-][-Q-][-D-]" << "CD";
    QTest::newRow("only a vanished drive") << "[-Q-]" << "";
    QTest::newRow("one drive") << "[-D-]" << "D";
  }
  void savedDrivesThatStillExistAreSelected() {
    QFETCH(QString, saved);
    QFETCH(QString, selected);
    WindowFixture f("[VYX.0]\nDrives=" + saved.toStdString() + "\n");
    QCOMPARE(Letters(f.m()), selected.toStdString());
    // Search follows the drives that were really selected, not the saved text: "[-Q-]" is a
    // non-empty setting but selects nothing, so the button stays disabled.
    QCOMPARE(f.c().hwndSearchPushButton->isEnabled(), !selected.isEmpty());
  }

  void focusRingMovesWithTabAndSkipsAnEmptyList_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<bool>("list_has_lines");
    QTest::addColumn<QString>("to");
    // The first and last columns are object names. The starting control is looked up by its name
    // and the one reached is compared by its name, so renaming a control's object means changing
    // these rows too.
    QTest::newRow("last entry wraps to the first") << "hwndBigCheckBox" << false << false << "hwndPathPushButton";
    QTest::newRow("first entry wraps back to the last") << "hwndPathPushButton" << true << false << "hwndBigCheckBox";
    // This row and the next start from the same control and differ in one thing, whether the
    // output list has a line. Tab therefore ends on the Reverse button or on the list itself.
    QTest::newRow("an empty list and disabled buttons are skipped")
        << "hwndNotCheckBox" << false << false << "hwndReversePushButton";
    QTest::newRow("a list with lines takes the focus") << "hwndNotCheckBox" << false << true << "hwndOutputLbox";
  }
  void focusRingMovesWithTabAndSkipsAnEmptyList() {
    QFETCH(QString, from);
    QFETCH(bool, backwards);
    QFETCH(bool, list_has_lines);
    QFETCH(QString, to);
    WindowFixture f("[VYX.0]\nSearchText=abc\n");  // string 1 in use: its option boxes take part
    if (list_has_lines) {
      // The line goes straight into the session's output without a search. The refresh has to come
      // before the key, so that the list has its line when Tab looks for the next control.
      f.window().session().output.AppendOutputLine("C:\\a.txt");
      f.c().hwndOutputLbox->RefreshNow();
    }
    QVERIFY(ShowActive(f.window()));
    auto* start = f.window().findChild<QWidget*>(from);
    QVERIFY(start);
    start->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), start);
    // Qt delivers Shift+Tab as Key_Backtab with the Shift modifier, so the backward step is sent
    // in that form and not as Key_Tab.
    QTest::keyClick(start, backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    // The focus may move after the key event has returned, so the comparison is repeated until it
    // holds. While no widget has the focus the name is empty, which counts as not yet there
    // instead of dereferencing null.
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), to);
  }

  void enterOnFocusedCheckBoxTogglesIt() {
    WindowFixture f;
    QVERIFY(ShowActive(f.window()));
    QCheckBox* box = f.c().hwndIconSelectCheckBox;
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    QTest::keyClick(box, Qt::Key_Return);
    // The toggle may be done by a posted event, so it is waited for. Enter is then sent a second
    // time: a handler that merely set the box would pass here and fail at the second check.
    QTRY_VERIFY(box->isChecked());
    QCOMPARE(int(f.window().session().state.iShowIcons), 1);
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_VERIFY(!box->isChecked());
    QCOMPARE(int(f.window().session().state.iShowIcons), 0);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));  // Enter does not move the focus
  }

  // A focused control whose Enter opens a message box: the Enter that
  // closes the box goes down in the box and comes up in the main window,
  // which must not press the control again.
  void enterThatClosesAMessageBoxDoesNotPressAgain() {
    WindowFixture f;
    QVERIFY(ShowActive(f.window()));
    QCheckBox* box = f.c().hwndExclSearchCheckBox;
    int opened = 0;
    connect(box, &QCheckBox::clicked, &f.window(), [&] {
      ++opened;
      QMessageBox message(QMessageBox::Warning, QStringLiteral("VYX V7.5c"), QStringLiteral("notice"),
                          QMessageBox::Ok, &f.window());
      // Once the box has the keyboard, Enter goes down in it and closes it.
      std::function<void()> press = [&] {
        // The box gets the keyboard some time after exec() has started, so the focus is looked at
        // anew on each call. Until it lies inside the box, the lambda starts itself again after 10
        // ms.
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused->window() == &message) {
          // A press without its release. The release is sent to the main window further down,
          // which makes the split key this test is about; keyClick would send both halves to the
          // box.
          QTest::keyPress(focused, Qt::Key_Return);
        } else {
          // The box is the timer's context object, so a timer still pending when the box is
          // destroyed does not fire. That matters because press is captured by reference and lives
          // no longer than this handler.
          QTimer::singleShot(10, &message, press);
        }
      };
      // Has to be started before exec(), which does not return until the box is closed. A press
      // arranged after it would have no box left to close.
      QTimer::singleShot(0, &message, press);
      message.exec();
    });
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(opened, 1);
    QVERIFY(ShowActive(f.window()));  // the keyboard back in the main window
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    QTest::keyRelease(box, Qt::Key_Return);  // the closing key comes up here
    // A wrong second press could arrive through a posted event. The pause gives it time to show,
    // since comparing at once would pass before such an event had run.
    QTest::qWait(50);
    QCOMPARE(opened, 1);
    // A whole Enter in the main window still presses the control.
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(opened, 2);
  }

  // Cancel with nothing running empties the request; the controls take the
  // state of the mode in force.
  void cancelWithNothingRunningClearsTheRequest_data() {
    QTest::addColumn<bool>("environment");
    QTest::newRow("drives") << false;
    QTest::newRow("environment mode") << true;
  }
  void cancelWithNothingRunningClearsTheRequest() {
    QFETCH(bool, environment);
    WindowFixture f("[VYX.0]\nDrives=[-C-][-D-]\nDosPattern=*.TXT\nSearchText=abc\nReplaceText=xyz\n");
    MainControls& c = f.c();
    // The profile text has no path, so it is typed here. With it, the fields compared below had
    // something in them before Cancel, apart from the variable box in the drives row.
    c.hwndPathCB->setEditText(QStringLiteral("docs"));
    QCOMPARE(Letters(f.m()), std::string("CD"));
    QVERIFY(c.hwndSearchPushButton->isEnabled());
    // Environment mode is entered with C: and D: already selected, and Cancel has to empty the
    // request without leaving the mode. The last checks therefore turn on this flag: in the drives
    // row Search ends disabled and the drive list enabled, in the other row it is the other way
    // round.
    if (environment) {
      c.hwndEnvCheckBox->click();
      c.hwndEnvComboBox->setEditText(QStringLiteral("PATH"));
    }
    c.hwndCancelPushButton->click();
    QCOMPARE(c.hwndPathCB->currentText(), QString());
    QCOMPARE(c.hwndDosPatEfield->text(), QString());
    QCOMPARE(c.hwndSearchCritEfield->text(), QString());
    QCOMPARE(c.hwndRplTxtEfield->text(), QString());
    QCOMPARE(c.hwndEnvComboBox->currentText(), QString());
    QCOMPARE(Letters(f.m()), std::string());
    QVERIFY(!c.hwndExclSearchCheckBox->isEnabled());  // no pattern left
    // Index 0 is string 1. The state is checked besides the field, because emptying the field
    // without clearing this flag would leave a search string in use that no longer shows in the
    // window.
    QCOMPARE(int(f.window().session().state.text_search.in_use[0]), 0);
    QVERIFY(!c.hwndRplTxtEfield->isEnabled());  // no string to replace
    QVERIFY(!c.hwndWordCheckBox->isEnabled());
    // Without drives only environment mode can search; the variable box
    // is for environment mode, the drives and the path are not.
    QCOMPARE(c.hwndSearchPushButton->isEnabled(), environment);
    QCOMPARE(c.hwndEnvComboBox->isEnabled(), environment);
    QCOMPARE(c.hwndDrivesLbox->isEnabled(), !environment);
    QCOMPARE(c.hwndPathCB->isEnabled(), !environment);
    QCOMPARE(c.hwndPathPushButton->isEnabled(), !environment);
    QCOMPARE(c.hwndDirSearchCheckBox->isEnabled(), !environment);
    QVERIFY(c.hwndDosPatEfield->isEnabled() && c.hwndSearchCritEfield->isEnabled());
  }

  // String 1 is read as it is typed: its replacement and options can be
  // used at once, so a click into the replacement field takes the next keys.
  void typingString1EnablesItsReplacementAndOptions() {
    WindowFixture f("[VYX.0]\nDrives=[-C-]\n");
    MainControls& c = f.c();
    // A reference into the live session state, not a copy, so the comparisons further down see
    // what the keys have changed by then.
    const TextSearch& ts = f.window().session().state.text_search;
    QVERIFY(ShowActive(f.window()));
    // The controls that depend on string 1. The same array is checked before typing, after typing
    // and after emptying the field, so a further control that depends on the string belongs in
    // here.
    QWidget* const follow[] = {c.hwndRplTxtEfield,    c.hwndPatCaseCheckBox, c.hwndWordCheckBox, c.hwndHexCheckBox,
                               c.hwndAllCheckBox,     c.hwndSpezCharCheckBox, c.hwndNotCheckBox};
    for (QWidget* w : follow) QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    c.hwndSearchCritEfield->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.hwndSearchCritEfield));
    // The keys go in without a change of focus. If the string were read when the field loses the
    // focus, the controls would still be disabled at the checks that follow.
    QTest::keyClicks(c.hwndSearchCritEfield, QStringLiteral("colour"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.hwndSearchCritEfield));  // still typing there
    for (QWidget* w : follow) QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(int(ts.in_use[0]), 1);
    QCOMPARE(ts.text[0], std::string("colour"));

    // A disabled field does not take the focus from a click. The next keys would then still go to
    // string 1 and turn it into "colourcolor", which is why both fields are compared afterwards.
    QTest::mouseClick(c.hwndRplTxtEfield, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.hwndRplTxtEfield));
    // Sent to the widget that has the focus and not to a named field, so the letters land where a
    // user's typing would.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("color"));
    QCOMPARE(c.hwndSearchCritEfield->text(), QStringLiteral("colour"));
    QCOMPARE(c.hwndRplTxtEfield->text(), QStringLiteral("color"));

    // "Hex?" waits while the string is case-sensitive.
    c.hwndPatCaseCheckBox->click();
    QVERIFY(!c.hwndHexCheckBox->isEnabled());
    c.hwndPatCaseCheckBox->click();
    QVERIFY(c.hwndHexCheckBox->isEnabled());

    // Emptied by keys, string 1 takes them away again.
    c.hwndSearchCritEfield->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c.hwndSearchCritEfield));
    // Ctrl+A selects the whole text and Backspace removes it in one edit. The string is emptied
    // through the keyboard because setText("") would not show that key input is followed.
    QTest::keyClick(c.hwndSearchCritEfield, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(c.hwndSearchCritEfield, Qt::Key_Backspace);
    QCOMPARE(c.hwndSearchCritEfield->text(), QString());
    for (QWidget* w : follow) QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    QCOMPARE(int(ts.in_use[0]), 0);
  }

  // Enter in a field of the request starts the search, as Search does, and
  // nothing while Search is disabled.
  void enterInARequestFieldStartsTheSearch_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("drive");
    QTest::newRow("pattern") << "hwndDosPatEfield" << true;
    QTest::newRow("path") << "hwndPathCB" << true;
    QTest::newRow("string 1") << "hwndSearchCritEfield" << true;
    QTest::newRow("replacement") << "hwndRplTxtEfield" << true;
    QTest::newRow("no drive: Search disabled") << "hwndSearchCritEfield" << false;
  }
  void enterInARequestFieldStartsTheSearch() {
    QFETCH(QString, field);
    QFETCH(bool, drive);
    // Without a drive the Drives line is left out altogether. There is no ReplaceText either, so
    // the search has nothing to replace and no answers are queued for the desktop.
    WindowFixture f(std::string("[VYX.0]\nDosPattern=*.txt\nSearchText=hello\n") + (drive ? "Drives=[-C-]\n" : ""));
    f.Write("c/a.txt", "hello\n");
    MainWindow& w = f.window();
    QCOMPARE(f.c().hwndSearchPushButton->isEnabled(), drive);
    QVERIFY(ShowActive(w));
    auto* target = w.findChild<QWidget*>(field);
    QVERIFY(target);
    target->setFocus();
    // An editable combo box can pass its focus on to the line edit inside it, so a descendant of
    // the named control counts as well. The key then goes to the widget that really has the focus.
    QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == target ||
                                                target->isAncestorOf(QApplication::focusWidget())));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Enter may start the search through a posted event. Letting posted events run first makes the
    // row without a drive meaningful: a search that was wrongly posted would have started by the
    // next check.
    RunPosted(w);
    if (!drive) {
      QVERIFY(!w.session().search_thread.joinable());
      QCOMPARE(w.session().output.ItemCount(), std::size_t{0});
      return;
    }
    // Checked before SearchEnded, which also holds in an idle window. Without this line an Enter
    // that did nothing would pass the wait and fail later in a less telling place.
    QVERIFY(w.session().search_thread.joinable());  // started
    // The wait comes before the join because it keeps the event loop running, and the window needs
    // the loop to give its controls back. A join first would block the very thread that runs it.
    QTRY_VERIFY_WITH_TIMEOUT(SearchEnded(w), 20000);
    w.session().search_thread.join();
    const std::optional<std::size_t> row = FirstFileRow(w.session().output);
    QVERIFY(row);
    QCOMPARE(w.session().output.Line(*row), std::optional<std::string>("C:\\a.txt"));
    QVERIFY(f.desktop().errors().empty());
  }

  // "Undo last replacement" is usable once a run wrote files; it asks
  // first (naming the run and its files), restores what still holds what
  // the run wrote and reports every file, the one changed since as not
  // restored.
  void undoLastReplacementRestoresTheRunAfterItsQuestion() {
    WindowFixture f("[VYX.0]\nDrives=[-C-]\nDosPattern=*.txt\nSearchText=old\nReplaceText=new\n");
    f.Write("c/a.txt", "old text\n");
    f.Write("c/b.txt", "an old one\n");
    MainWindow& w = f.window();
    // The fixture puts XDG_STATE_HOME below its own temporary directory, so a replacement run of
    // another test cannot make the command usable here.
    QVERIFY(!w.menu().IsEnabled(ids::kMenuUndoReplacement));  // nothing to undo yet
    // Answers are taken in the order in which the questions come: one for the warning, then one
    // for each of the two files. They are queued before the click because the questions follow
    // without the test getting a turn in between.
    f.desktop().QueueAnswer(Answer::Ok);   // the replacement warning
    f.desktop().QueueAnswer(Answer::Yes);  // each file
    f.desktop().QueueAnswer(Answer::Yes);
    f.c().hwndSearchPushButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(SearchEnded(w), 20000);
    w.session().search_thread.join();
    QCOMPARE(ReadFile(f.HostPath("c/a.txt")), std::string("new text\n"));
    QCOMPARE(ReadFile(f.HostPath("c/b.txt")), std::string("an new one\n"));
    QVERIFY(w.menu().IsEnabled(ids::kMenuUndoReplacement));

    // The run has asked three questions of its own. Clearing the record makes the undo question
    // number 0 and lets the count of one below mean that a declined undo shows no report.
    f.desktop().Clear();
    f.desktop().QueueAnswer(Answer::No);
    w.Command(ids::kMenuUndoReplacement);
    QCOMPARE(f.desktop().questions().size(), std::size_t{1});
    const std::string question = f.desktop().questions()[0];
    QVERIFY2(question.starts_with("Undo the replacement run ") && question.find("Its 2 files get") != std::string::npos,
             question.c_str());
    // After No the file must still hold what the run wrote, so the question has to come before the
    // first file is touched.
    QCOMPARE(ReadFile(f.HostPath("c/a.txt")), std::string("new text\n"));

    // The new content differs from the "an new one" the run left behind. Undo must take that as
    // later work and keep it, while a.txt, still "new text", goes back to "old text".
    f.Write("c/b.txt", "an new one, and mine\n");  // changed since the run
    f.desktop().Clear();
    f.desktop().QueueAnswer(Answer::Yes);
    // The second answer is for the report, which comes through the same port as the question. The
    // two therefore appear as entries 0 and 1 of questions().
    f.desktop().QueueAnswer(Answer::Ok);
    w.Command(ids::kMenuUndoReplacement);
    QCOMPARE(ReadFile(f.HostPath("c/a.txt")), std::string("old text\n"));
    QCOMPARE(ReadFile(f.HostPath("c/b.txt")), std::string("an new one, and mine\n"));
    QCOMPARE(f.desktop().questions().size(), std::size_t{2});
    const std::string report = f.desktop().questions()[1];
    QVERIFY2(report.find("restored: C:\\a.txt\n") != std::string::npos, report.c_str());
    QVERIFY2(report.find("not restored: C:\\b.txt (it was changed since the run") != std::string::npos, report.c_str());
    // The icons are recorded in step with the questions, so index 1 is the icon of the report. One
    // file left unrestored is enough to make it a warning.
    QCOMPARE(f.desktop().question_icons()[1], BoxIcon::Warning);
    // The file not restored stays in the run: it can be tried again.
    QVERIFY(w.menu().IsEnabled(ids::kMenuUndoReplacement));
    QVERIFY(f.desktop().errors().empty());
  }

  // While a search runs every control and menu item that cannot act then
  // is disabled and closing is refused; at its end they are as they were.
  // The search is held at the question for the file it would replace in.
  void busySearchDisablesWhatCannotActAndGivesItBack() {
    WindowFixture f("[VYX.0]\nDrives=[-C-]\nDosPattern=*.txt\nSearchText=old\nReplaceText=new\n");
    f.Write("c/a.txt", "old text\n");
    MainWindow& w = f.window();
    MainControls& c = f.c();
    // Shared because the desktop, a member of the fixture, keeps the callback and is destroyed
    // after the local variables of this test. The callback's own reference keeps the hold alive
    // until then.
    auto hold = std::make_shared<SearchHold>();
    f.desktop().OnAsk([hold](std::string_view text) {
      // Only the question for the file is held. The replacement warning has another text and
      // passes even when the hold is armed.
      if (hold->armed && text.starts_with("Ok to replace")) hold->Wait();
    });
    // QVERIFY returns from the test on failure. Being declared after the fixture, the guard runs
    // before the fixture is destroyed and releases a search thread that would otherwise still wait
    // while its window goes.
    const auto release = qScopeGuard([hold] { hold->Open(); });  // the search can end whatever happens here
    const auto search = [&] {
      f.desktop().QueueAnswer(Answer::Ok);  // the replacement warning
      // No leaves "old text" in the file, so the second search finds the same match and asks
      // again. After a Yes there would be nothing left to replace and the search would not reach
      // the hold.
      f.desktop().QueueAnswer(Answer::No);  // the file: left as it is
      c.hwndSearchPushButton->click();
    };
    w.show();
    // A first search fills the list, so that the list's buttons have lines.
    search();
    QTRY_VERIFY_WITH_TIMEOUT(SearchEnded(w), 20000);
    w.session().search_thread.join();

    // The controls that belong to the request or start another action. The buttons that act on the
    // selected line are kept in an array of their own, since their state also depends on that
    // line.
    QWidget* const request[] = {
        c.hwndSearchPushButton,    c.hwndPathPushButton,        c.hwndPathCB,
        c.hwndDosPatEfield,        c.hwndDosPatDlgPushButton,   c.hwndSearchCritEfield,
        c.hwndTxtStrDlgPushButton1, c.hwndRplTxtEfield,         c.hwndTxtStrDlgPushButton2,
        c.hwndPatCaseCheckBox,     c.hwndWordCheckBox,          c.hwndHexCheckBox,
        c.hwndAllCheckBox,         c.hwndSpezCharCheckBox,      c.hwndNotCheckBox,
        c.hwndDirSearchCheckBox,   c.hwndSpezDirOnlyCheckBox,   c.hwndExclSearchCheckBox,
        c.hwndEnvCheckBox,         c.hwndEnvComboBox,           c.hwndAllDrivesSelectCheckBox,
        c.hwndWPSFolderCheckBox,   c.hwndDrivesLbox,            c.hwndReversePushButton,
        c.hwndMemoryPushButton,    c.hwndWpsPushButton,         c.hwndGeneratePushButton,
        c.hwndPrintListboxPushButton, c.hwndSaveListboxPushButton, c.hwndClipPushButton,
        c.hwndContPushButton,      c.hwndDirSizePushButton,     c.hwndDelDirPushButton,
        c.hwndRebootPushButton};
    const int menu_ids[] = {ids::kMenuAttributes,      ids::kMenuCriteria,       ids::kMenuPatterns,
                            ids::kMenuTextStrings,     ids::kMenuMetaCharacters, ids::kMenuWorkingOptions,
                            ids::kMenuDuplicates,      ids::kMenuExtremes,       ids::kMenuConfigSysCheck};
    QWidget* const list_buttons[] = {c.hwndEditPushButton, c.hwndExecPushButton, c.hwndDeletePushButton,
                                     c.hwndCommandPushButton, c.hwndPrintPushButton};
    // Some of these controls may be disabled in an idle window too, so their states are recorded
    // and compared later. Expecting each one to be enabled at the end would be wrong.
    std::vector<bool> before;
    for (QWidget* control : request) before.push_back(control->isEnabled());
    std::vector<bool> menu_before;
    for (int id : menu_ids) menu_before.push_back(w.menu().IsEnabled(id));
    QVERIFY(c.hwndRplTxtEfield->isEnabled() && c.hwndHexCheckBox->isEnabled());  // string 1 is in use
    const std::optional<std::size_t> file_row = FirstFileRow(w.session().output);
    QVERIFY(file_row);
    // A file line is selected first so that the list's buttons are enabled. Only then does finding
    // them disabled during the search say something about the search.
    c.hwndOutputLbox->SelectRow(*file_row);
    QVERIFY(c.hwndEditPushButton->isEnabled() && c.hwndPrintPushButton->isEnabled());

    // Armed after the first search has been joined, so it is the second one that stops at the file
    // question.
    hold->armed = true;
    search();
    // Waiting in the event loop lets the window react to the start of the search. Once held is
    // true the search stays where it is, and the checks below do not race against its end.
    QTRY_VERIFY_WITH_TIMEOUT(hold->held.load(), 20000);
    for (QWidget* control : request) QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    for (int id : menu_ids) QVERIFY2(!w.menu().IsEnabled(id), qPrintable(QString::number(id)));
    for (QWidget* button : list_buttons) QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    // A file line selected meanwhile gives the list's buttons nothing to do yet.
    w.session().output.AppendFileLine("C:\\a.txt", f.HostPath("c/a.txt"));
    c.hwndOutputLbox->RefreshNow();
    // Rows count from 0, so the last line is the count less one. The line just appended makes sure
    // there is one.
    c.hwndOutputLbox->SelectRow(w.session().output.ItemCount() - 1);
    for (QWidget* button : list_buttons) QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
    // What still acts: Cancel, the list, its size and its icons, and the
    // commands that do not touch the search.
    for (QWidget* control : std::initializer_list<QWidget*>{c.hwndCancelPushButton, c.hwndOutputLbox,
                                                            c.hwndBigCheckBox, c.hwndIconSelectCheckBox}) {
      QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    }
    for (int id : {ids::kMenuExit, ids::kMenuHelp, ids::kMenuProductInfo}) QVERIFY(w.menu().IsEnabled(id));
    // Closing is refused, without a word.
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QVERIFY(!w.exitDone());
    QVERIFY(f.desktop().errors().empty());

    // The question now returns with the queued No and the search runs to its end. The guard calls
    // Open() once more when the test returns, which changes nothing.
    hold->Open();
    QTRY_VERIFY_WITH_TIMEOUT(SearchEnded(w), 20000);
    w.session().search_thread.join();
    // The index ties each control to the state recorded for it, so the array and the vector must
    // keep the same order.
    for (std::size_t i = 0; i < std::size(request); ++i) {
      QVERIFY2(request[i]->isEnabled() == before[i], qPrintable(request[i]->objectName()));
    }
    for (std::size_t i = 0; i < std::size(menu_ids); ++i) {
      QVERIFY2(w.menu().IsEnabled(menu_ids[i]) == menu_before[i], qPrintable(QString::number(menu_ids[i])));
    }
    QVERIFY(f.m().close_enabled);
    // The list's buttons follow the selected line again.
    c.hwndOutputLbox->SelectRow(*FirstFileRow(w.session().output));
    QVERIFY(c.hwndEditPushButton->isEnabled() && c.hwndPrintPushButton->isEnabled());
    QCOMPARE(f.desktop().questions().size(), std::size_t{4});  // warning and file, twice
  }

  // "Dirs only" keeps what was typed as string 1 and its replacement: out
  // of use (and out of the directory search) while it is checked, in use
  // again when it is unchecked.
  void dirsOnlyKeepsTheTypedStrings() {
    WindowFixture f("[VYX.0]\nDrives=[-C-]\nDosPattern=*\n");
    f.Write("c/docs/a.txt", "colour\n");
    MainWindow& w = f.window();
    MainControls& c = f.c();
    const TextSearch& ts = w.session().state.text_search;
    c.hwndSearchCritEfield->setText(QStringLiteral("colour"));
    c.hwndRplTxtEfield->setText(QStringLiteral("color"));
    // click() does nothing on a disabled button, so this step also relies on the text set above
    // having enabled the option.
    c.hwndWordCheckBox->click();
    QWidget* const string_controls[] = {c.hwndSearchCritEfield, c.hwndRplTxtEfield, c.hwndWordCheckBox,
                                        c.hwndPatCaseCheckBox,  c.hwndHexCheckBox,  c.hwndAllCheckBox,
                                        c.hwndSpezCharCheckBox, c.hwndNotCheckBox};

    c.hwndDirSearchCheckBox->click();
    QCOMPARE(c.hwndSearchCritEfield->text(), QStringLiteral("colour"));
    QCOMPARE(c.hwndRplTxtEfield->text(), QStringLiteral("color"));
    for (QWidget* control : string_controls) QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));
    // The text stays in the field while the flags in the state go to 0. The search goes by the
    // flags, which is how the typed strings can be kept without being searched for.
    QCOMPARE(int(ts.in_use[0]), 0);
    QCOMPARE(int(ts.replace[0]), 0);

    // The directory search asks nothing about the kept replacement.
    c.hwndSearchPushButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(SearchEnded(w), 20000);
    w.session().search_thread.join();
    QVERIFY(f.desktop().questions().empty());
    // The whole line is compared, so it is the directory itself that must be listed and not a file
    // below it.
    QVERIFY(w.session().output.FindLine([](std::string_view line) { return line == "C:\\docs"; }));
    // The end of a search gives controls back. These have to stay disabled, because "Dirs only" is
    // still checked.
    for (QWidget* control : string_controls) QVERIFY2(!control->isEnabled(), qPrintable(control->objectName()));

    c.hwndDirSearchCheckBox->click();
    for (QWidget* control : string_controls) QVERIFY2(control->isEnabled(), qPrintable(control->objectName()));
    QCOMPARE(int(ts.in_use[0]), 1);
    QCOMPARE(ts.text[0], std::string("colour"));
    QCOMPARE(int(ts.replace[0]), 1);
    QCOMPARE(ts.replacement[0], std::string("color"));
    QVERIFY(c.hwndWordCheckBox->isChecked());
    QCOMPARE(int(ts.word[0]), 1);
  }

  void storingAPathNeedsExactlyOneDrive_data() {
    QTest::addColumn<QString>("drives");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    // The message column holds the beginning of the expected error, and an empty message means
    // that storing succeeds. The stored column is the newest history entry, or empty when nothing
    // was stored.
    QTest::newRow("two drives") << "CD" << "You selected more then one drive in the drives listbox." << "";
    QTest::newRow("no drive") << "" << "You didn't specify a drive to search on." << "";
    QTest::newRow("one drive") << "D" << "" << "D:\\docs\\old";
  }
  void storingAPathNeedsExactlyOneDrive() {
    QFETCH(QString, drives);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    WindowFixture f;
    // One letter is one call: "CD" selects two drives and an empty string leaves none selected,
    // which gives the two refused cases.
    for (QChar letter : drives) AddDriveToSelection(f.m(), DriveItemText(letter.toLatin1()));
    f.c().hwndPathCB->setEditText(QStringLiteral("\\docs\\old"));
    StorePathInHistory(f.m());
    const std::vector<std::string> errors = f.desktop().errors();
    if (message.isEmpty()) {
      QVERIFY(errors.empty());
    } else {
      QCOMPARE(errors.size(), std::size_t{1});
      QVERIFY2(errors[0].starts_with(message.toStdString()), errors[0].c_str());
    }
    const std::vector<std::string> history = HistoryEntries(f.m());
    // The stored entry is the selected drive put in front of the typed path: D and "\docs\old"
    // give "D:\docs\old". A refused path leaves the history empty, compared here as an empty
    // string.
    QCOMPARE(history.empty() ? QString() : QString::fromStdString(history[0]), stored);
    QCOMPARE(f.c().hwndPathCB->currentText(), QStringLiteral("\\docs\\old"));  // the typed path stays
  }

  void pathHistoryKeepsTheNewestHundred() {
    WindowFixture f;
    SelectDrive(f.m(), "[-C-]");
    // Counts up to and including the maximum, which makes 101 paths, dir0 to dir100, for 100
    // places. The newest comes first, so dir100 ends at the front, dir1 at the back, and dir0 has
    // dropped out.
    for (int i = 0; i <= kPathHistoryMax; ++i) {
      f.c().hwndPathCB->setEditText(QStringLiteral("dir%1").arg(i));
      StorePathInHistory(f.m());
    }
    // Storing dir50 twice would push out dir1, and moving it up would put it at the front. The
    // size and both ends checked below rule out either.
    f.c().hwndPathCB->setEditText(QStringLiteral("dir50"));  // already there: not stored again
    StorePathInHistory(f.m());
    const std::vector<std::string> history = HistoryEntries(f.m());
    QCOMPARE(history.size(), std::size_t{100});
    QCOMPARE(history.front(), std::string("C:\\dir100"));
    QCOMPARE(history.back(), std::string("C:\\dir1"));

    // Choosing an entry selects its drive and shows its path.
    SelectDrive(f.m(), "[-D-]");
    // The index counts from 0 at the newest entry: dir100, dir99, dir98. D: was selected just
    // before, so the result "C" shows that the entry's drive replaces the selection instead of
    // being added to it.
    TakeHistoryEntry(f.m(), 2);
    QCOMPARE(Letters(f.m()), std::string("C"));
    QCOMPARE(f.c().hwndPathCB->currentText(), QStringLiteral("dir98"));

    // The history and the chosen entry survive a restart.
    f.c().hwndIconSelectCheckBox->setChecked(true);
    // This call destroys the window, so f.m() and f.c() are asked anew in the lines below. A
    // reference to the controls taken before it would dangle.
    QCOMPARE(ExitChecksThenReopen(f), 0);
    QCOMPARE(HistoryEntries(f.m()), history);
    QCOMPARE(f.c().hwndPathCB->currentText(), QStringLiteral("dir98"));
    QCOMPARE(Letters(f.m()), std::string("C"));
    QVERIFY(f.c().hwndIconSelectCheckBox->isChecked());
  }

  void hexTurnsTextIntoDigitsAndBack_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("digits");
    QTest::newRow("a tab") << "\t" << "09";
    // Each byte becomes two digits: a is 61, the tab is 09 and b is 62. The leading zero of the
    // tab must stay, or the digits could not be split into bytes again.
    QTest::newRow("letters around a tab") << "a\tb" << "610962";
    QTest::newRow("a character beyond ASCII, as UTF-8") << QString::fromUtf8("\xc3\xa9") << "C3A9";
  }
  void hexTurnsTextIntoDigitsAndBack() {
    QFETCH(QString, text);
    QFETCH(QString, digits);
    WindowFixture f;
    MainControls& c = f.c();
    c.hwndSearchCritEfield->setText(text);
    // The replacement is the text twice, so its digits are the digits twice. A mix-up of the two
    // fields would show, which it would not if both held the same text.
    c.hwndRplTxtEfield->setText(text + text);
    ReadTextString(f.m(), 0, f.m().String1Fields());
    const TextSearch& ts = f.window().session().state.text_search;

    c.hwndHexCheckBox->click();
    QCOMPARE(c.hwndSearchCritEfield->text(), digits);
    QCOMPARE(c.hwndRplTxtEfield->text(), digits + digits);
    QCOMPARE(QString::fromStdString(ts.text[0]), digits);
    QCOMPARE(int(ts.hex[0]), 1);
    // Hex mode switches the string to case-sensitive and takes the case box away; leaving it
    // undoes both. The test looks at the state and at the box, since one could change without the
    // other.
    QCOMPARE(int(ts.case_sensitive[0]), 1);
    // The digits are what is shown, while hex_bytes holds the bytes they stand for: "610962" is
    // three bytes, equal to the UTF-8 form of the original text.
    QCOMPARE(QByteArray::fromStdString(ts.hex_bytes[0]), text.toUtf8());
    QVERIFY(!c.hwndPatCaseCheckBox->isEnabled());

    c.hwndHexCheckBox->click();
    QCOMPARE(c.hwndSearchCritEfield->text(), text);
    QCOMPARE(c.hwndRplTxtEfield->text(), text + text);
    QCOMPARE(QString::fromStdString(ts.text[0]), text);
    QCOMPARE(int(ts.hex[0]), 0);
    QCOMPARE(int(ts.case_sensitive[0]), 0);
    QVERIFY(c.hwndPatCaseCheckBox->isEnabled());
  }

  void replacementMustNotRepeatItsString_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("case_sensitive");
    QTest::addColumn<bool>("accepted");
    // A match at the very start of the replacement is accepted, one further on is not. "Hello
    // world" has it at offset 0 alone, "Say Hello" at 4, and "Hello world Hello" at 0 and again at
    // 12.
    QTest::newRow("begins with the string") << "Hello" << "Hello world" << false << true;
    QTest::newRow("the string further on") << "Hello" << "Say Hello" << false << false;
    QTest::newRow("at the start and again") << "Hello" << "Hello world Hello" << false << false;
    // Without case sensitivity "hello" is found at offset 4 of "Say HELLO", so the replacement is
    // refused. The next row has the same texts, but case-sensitive, and there is no match.
    QTest::newRow("other case further on") << "hello" << "Say HELLO" << false << false;
    QTest::newRow("other case, case-sensitive") << "hello" << "Say HELLO" << true << true;
    QTest::newRow("no replacement") << "Hello" << "" << false << true;
  }
  void replacementMustNotRepeatItsString() {
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(bool, case_sensitive);
    QFETCH(bool, accepted);
    WindowFixture f("[VYX.0]\nDrives=[-C-]\n");
    f.Write("c/a.txt", "Hello");
    MainControls& c = f.c();
    c.hwndSearchCritEfield->setText(text);
    c.hwndRplTxtEfield->setText(replacement);
    ReadTextString(f.m(), 0, f.m().String1Fields());
    c.hwndPatCaseCheckBox->setChecked(case_sensitive);
    // Read a second time because setChecked() does not emit clicked(). The explicit read makes
    // sure that the state has the option before the check uses it.
    ReadTextString(f.m(), 0, f.m().String1Fields());
    QCOMPARE(CheckReplacement(f.m(), 0, 1), accepted);
    const std::vector<std::string> errors = f.desktop().errors();
    QCOMPARE(errors.empty(), accepted);
    if (!accepted) {
      QVERIFY(errors[0].starts_with("The string you are searching for is contained more than once"));
      // The three refused rows are case-insensitive, and for those the message shows the
      // replacement in upper case: "Say Hello" appears as "SAY HELLO".
      QVERIFY2(errors[0].find("Replace:     " + (case_sensitive ? replacement : replacement.toUpper()).toStdString()) !=
                   std::string::npos,
               errors[0].c_str());
      // Search refuses too: nothing starts.
      c.hwndSearchPushButton->click();
      QCOMPARE(int(f.window().session().state.iSearchState), 0);
      QCOMPARE(f.window().session().output.ItemCount(), std::size_t{0});
    }
  }

  void searchThroughTheWindowFillsListAndCounters() {
    WindowFixture f("[VYX.0]\nDrives=[-C-]\nDosPattern=*.txt\n");
    f.Write("c/readme.txt", "hello\n");
    f.Write("c/docs/one.txt", "one\n");
    f.Write("c/docs/two.doc", "two\n");
    f.Write("c/src/main.c", "int main;\n");
    MainWindow& w = f.window();
    MainControls& c = f.c();
    QVERIFY(c.hwndSearchPushButton->isEnabled());

    c.hwndSearchPushButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.session().state.iSearchState == 0 && c.hwndSearchPushButton->isEnabled(), 20000);
    w.session().search_thread.join();
    // The refresh comes after the join, when no more lines can arrive from the search. The model
    // then has as many rows as the output has items, which is compared below.
    c.hwndOutputLbox->RefreshNow();

    const OutputListModel& model = c.hwndOutputLbox->outputModel();
    QStringList files;
    for (int row = 0; row < model.rowCount(); ++row) {
      const QString line = model.data(model.index(row), Qt::DisplayRole).toString();
      // Lines that do not begin with the drive are not files. The cut at the first blank drops the
      // columns after the name, which works because the names written here contain no blanks.
      if (line.startsWith(QStringLiteral("C:\\"))) files << line.section(QLatin1Char(' '), 0, 0);
    }
    // The order in which a directory is walked is not fixed, so the names are sorted before the
    // comparison.
    files.sort();
    QCOMPARE(files, (QStringList{QStringLiteral("C:\\docs\\one.txt"), QStringLiteral("C:\\readme.txt")}));
    QCOMPARE(int(model.rowCount()), int(w.session().output.ItemCount()));

    QCOMPARE(c.hwndSearchCnt->text(), QStringLiteral("4"));  // every file examined
    QCOMPARE(c.hwndActionCnt->text(), QStringLiteral("2"));  // the two that match
    QCOMPARE(c.hwndActualDriveTextField->text(), QStringLiteral("C:"));
    // Back to idle: the request controls and the menu are usable again.
    QVERIFY(c.hwndDosPatEfield->isEnabled());
    QVERIFY(c.hwndDrivesLbox->isEnabled());
    QVERIFY(c.hwndCancelPushButton->isEnabled());
    QVERIFY(w.menu().IsEnabled(515));
    QVERIFY(f.m().close_enabled);
    QVERIFY(f.desktop().errors().empty());
  }

  // The window's search runs the duplicate finder: its notice, then the
  // groups after the walk, names matched in any case.
  void duplicateSearchThroughTheWindowListsTheGroup() {
    WindowFixture f("[VYX.0]\nDrives=[-C-]\nDosPattern=*\n");
    // The three names are equal apart from case, so the contents decide: "same" twice makes the
    // group, while "other" differs in size and in contents and stays out.
    f.Write("c/a/notes.txt", "same\n");
    f.Write("c/b/NOTES.TXT", "same\n");
    f.Write("c/c/notes.txt", "other\n");
    MainWindow& w = f.window();
    DuplicateState& d = w.session().duplicates;
    // The options are set in the session directly, which needs no dialog. They must be in place
    // before the click that starts the search.
    d.on = d.same_size = d.same_contents = 1;
    f.desktop().QueueAnswer(Answer::Ok);  // the duplicate notice

    f.c().hwndSearchPushButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(w.session().state.iSearchState == 0 && f.c().hwndSearchPushButton->isEnabled(), 20000);
    w.session().search_thread.join();

    QStringList group;
    bool headed = false;
    w.session().output.ForEachLine(0, [&](std::string_view line) {
      // Once found, the heading stays found: the flag keeps its value over the remaining lines.
      // The lines of the group are collected in the same pass.
      headed = headed || line.find("Identical (contents):") != std::string_view::npos;
      if (line.starts_with("C:\\")) group << QString::fromUtf8(line.data(), qsizetype(line.size()));
    });
    QVERIFY(headed);
    QCOMPARE(group, (QStringList{QStringLiteral("C:\\a\\notes.txt"), QStringLiteral("C:\\b\\NOTES.TXT")}));
    QCOMPARE(f.desktop().questions().size(), std::size_t{1});
  }

  void rebootAsksThenRunsTheRebootCommand_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("confirmed") << true;
    QTest::newRow("declined") << false;
  }
  void rebootAsksThenRunsTheRebootCommand() {
    QFETCH(bool, yes);
    QTemporaryDir dir;
    const QString mark = dir.path() + "/rebooted";
    // The reboot command is replaced by a touch, so the run leaves a file instead of restarting
    // the machine. The quotes keep the path one word for the shell.
    WindowFixture f(("[VYX.0]\nRebootCommand=touch '" + mark + "'\n").toStdString());
    f.window().show();
    f.desktop().QueueAnswer(yes ? Answer::Yes : Answer::No);
    f.c().hwndRebootPushButton->click();
    QCOMPARE(f.desktop().questions(), std::vector<std::string>{"Do you really want to reboot your system?"});
    // Checked right after the click, without waiting, so the command must have finished by the
    // time the click returns. The other checks show that a confirmed reboot also ends the window
    // and a declined one leaves it open.
    QCOMPARE(QFile::exists(mark), yes);
    QCOMPARE(f.window().exitDone(), yes);
    QCOMPARE(f.window().isVisible(), !yes);
  }

  void exitIsRefusedWhileToolsRun_data() {
    QTest::addColumn<int>("print_threads");
    QTest::addColumn<bool>("filling_folder");
    QTest::addColumn<QString>("message");
    QTest::newRow("one print thread")
        << 1 << false
        << "You have 1 thread open which spools the search results. Run VYX V7.5c until the spooling is done.";
    QTest::newRow("three print threads")
        << 3 << false
        << "You have 3 threads open which spool the search results. Run VYX V7.5c until the spooling is done.";
    QTest::newRow("folder being filled")
        << 0 << true
        << "You are filling the VYX search results folder. You must stop this action before you can exit VYX. Stop "
           "the action by pressing the cancel push button.";
    QTest::newRow("nothing running") << 0 << false << "";
  }
  void exitIsRefusedWhileToolsRun() {
    QFETCH(int, print_threads);
    QFETCH(bool, filling_folder);
    QFETCH(QString, message);
    WindowFixture f;
    f.window().show();
    // The counters are set directly and no thread is started. The exit checks look at these
    // values, so each row can describe its situation without any real printing.
    f.window().tools().ulPrintThreadCount = print_threads;
    f.window().tools().folder_filling = filling_folder;
    // The exit question is answered with Yes in every row. A refusal thus comes from the running
    // tools, after the user has agreed, and not from the answer.
    f.desktop().QueueAnswer(Answer::Yes);
    f.window().Command(501);
    QCOMPARE(f.desktop().questions(), std::vector<std::string>{"Are you sure you wish to exit VYX V7.5c?"});
    const std::vector<std::string> errors = f.desktop().errors();
    QCOMPARE(errors.empty() ? QString() : QString::fromStdString(errors[0]), message);
    QCOMPARE(f.window().exitDone(), message.isEmpty());
    QCOMPARE(int(f.window().tools().sTerminatePrintThread), 1);  // print threads hurry either way
    // The search is told to stop only when the exit goes ahead. A refused exit has to leave it
    // running, since the window stays in use.
    QCOMPARE(f.window().session().state.stop.Any(), message.isEmpty());
  }

  void folderCommandsWaitForTheReversal_data() {
    QTest::addColumn<int>("id");
    QTest::newRow("details view") << 1056;
    QTest::newRow("fill folder") << 1060;
  }
  void folderCommandsWaitForTheReversal() {
    QFETCH(int, id);
    WindowFixture f;
    // Only the mark of a reversal is set; no lines are moved. That keeps the list in this state
    // for as long as the test needs it.
    f.window().session().output.SetLBReverseState(1);
    f.window().Command(id);
    QCOMPARE(f.desktop().errors(),
             std::vector<std::string>{"Folder cannot be filled while search results listbox is beeing reversed."});
    // The error of the first attempt has to go, or the comparisons after the second attempt would
    // find it again.
    f.desktop().Clear();
    f.window().session().output.SetLBReverseState(0);
    f.window().Command(id);
    if (id == 1060) {  // the fill runs now; an empty list has nothing to put in a folder
      // The fill reports its error from its own thread, so the thread is joined before the errors
      // are read.
      f.window().resultsFolder().fill_thread.join();
      QCOMPARE(f.desktop().errors(), std::vector<std::string>{"No Files in Output of last Search"});
    } else {
      QVERIFY(f.desktop().errors().empty());
    }
  }

  void bigListHidesTheRequest() {
    WindowFixture f;
    // isVisible() is false for each child of a hidden window. Without this call the checks for
    // hidden controls would pass for the wrong reason.
    f.window().show();
    MainControls& c = f.c();
    const QRect small = c.hwndOutputLbox->geometry();
    c.hwndBigCheckBox->click();
    QCOMPARE(int(f.window().session().state.iBigListBox), 1);
    QVERIFY(!c.hwndDrivesLbox->isVisible());
    QVERIFY(!c.hwndDosPatEfield->isVisible());
    QVERIFY(!c.hwndSearchCnt->isVisible());
    QVERIFY(c.hwndSearchPushButton->isVisible());
    QVERIFY(c.hwndBigCheckBox->isVisible());
    const LayoutUnits& u = f.m().client.units();
    // The rectangle is in layout units and is converted with the client's present height, read
    // after the switch, so the comparison holds whatever size the window got.
    QCOMPARE(c.hwndOutputLbox->geometry(), u.ToPixels({0, 0, 320, 210}, f.m().client.height()));
    c.hwndBigCheckBox->click();
    QVERIFY(c.hwndDrivesLbox->isVisible());
    QCOMPARE(c.hwndOutputLbox->geometry(), small);
  }

  // At the designed size every control is at its place in the table; a
  // larger window gives the extra room to the output list, the button
  // columns follow the right edge and the request controls stay.
  void largerWindowGivesTheListTheRoom() {
    WindowFixture f;
    MainWindow& w = f.window();
    w.show();
    MainClient& client = f.m().client;
    MainControls& c = f.c();
    // Brings the client area to its designed size, the size for which the table's places hold.
    // Resizing may take effect later, so the next line waits for it before any geometry is read.
    w.resize(w.minimumSize());
    QTRY_COMPARE(client.size(), client.DesignSize());
    const LayoutUnits& u = client.units();
    const int h = client.height();
    QCOMPARE(c.hwndOutputLbox->geometry(), u.ToPixels({60, 4, 260, 114}, h));
    QCOMPARE(c.hwndRebootPushButton->geometry(), u.ToPixels({350, 10, 22, 19}, h));
    QCOMPARE(c.hwndDrivesLbox->geometry(), u.ToPixels({3, 16, 44, 80}, h));
    const QRect list = c.hwndOutputLbox->geometry();
    const QRect reboot = c.hwndRebootPushButton->geometry();
    const QRect search = c.hwndSearchPushButton->geometry();
    const QRect dirs_only = c.hwndDirSearchCheckBox->geometry();
    const QRect pattern = c.hwndDosPatEfield->geometry();
    const QRect drives = c.hwndDrivesLbox->geometry();
    const QRect big = c.hwndBigCheckBox->geometry();

    w.resize(w.width() + 120, w.height() + 90);
    QTRY_COMPARE(client.width(), client.DesignSize().width() + 120);
    // adjusted() moves the right and bottom edges and leaves the top left corner, so the list
    // takes all of the extra 120 x 90 pixels. translated(), used for the buttons, shifts a control
    // without changing its size.
    QCOMPARE(c.hwndOutputLbox->geometry(), list.adjusted(0, 0, 120, 90));
    QCOMPARE(c.hwndRebootPushButton->geometry(), reboot.translated(120, 0));
    QCOMPARE(c.hwndSearchPushButton->geometry(), search.translated(120, 0));
    QCOMPARE(c.hwndBigCheckBox->geometry(), big.translated(120, 90));
    QCOMPARE(c.hwndDirSearchCheckBox->geometry(), dirs_only);
    QCOMPARE(c.hwndDosPatEfield->geometry(), pattern);
    // The drive list grows downwards by 90 but not in width, because the columns to its right stay
    // where they are.
    QCOMPARE(c.hwndDrivesLbox->geometry(), drives.adjusted(0, 0, 0, 90));
    QVERIFY(client.Overlaps().empty());
    QVERIFY(w.minimumWidth() >= client.DesignSize().width());
  }

  // Whatever font the controls are given, the units grow until no control
  // covers another, and a counter shows all its digits.
  void noControlOverlapsAnotherAtAnyFont_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("points");
    QTest::newRow("small sans") << QStringLiteral("DejaVu Sans") << 7;
    QTest::newRow("sans") << QStringLiteral("DejaVu Sans") << 10;
    QTest::newRow("large sans") << QStringLiteral("DejaVu Sans") << 14;
    QTest::newRow("serif") << QStringLiteral("DejaVu Serif") << 9;
    QTest::newRow("fixed width") << QStringLiteral("DejaVu Sans Mono") << 11;
  }
  void noControlOverlapsAnotherAtAnyFont() {
    QFETCH(QString, family);
    QFETCH(int, points);
    // The font belongs to the whole application. It is put back after the inner block, when the
    // window made with the test's font is gone.
    const QFont saved = QApplication::font();
    QApplication::setFont(QFont(family, points));
    {
      WindowFixture f;
      f.window().show();
      MainClient& client = f.m().client;
      client.resize(client.DesignSize());  // also where the screen is smaller
      QString overlaps;
      // All overlapping pairs are collected before the check, so one failure names every pair as
      // "a/b" and not just the first.
      for (const auto& [a, b] : client.Overlaps()) overlaps += a->objectName() + QLatin1Char('/') + b->objectName() + QLatin1Char(' ');
      QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps));
      for (TextFieldUser* counter : {f.c().hwndSearchCnt, f.c().hwndActionCnt}) {
        // The largest 32-bit unsigned number, with ten digits, as the longest text the counters
        // are tried with.
        counter->setText(QStringLiteral("4294967295"));
        const QRect inside = counter->contentsRect();
        // Measured with the font the counter picks for this text, centred and wrapped in the same
        // inner area. The digits are complete when the rectangle they need lies within that area.
        const QRect needed = QFontMetrics(counter->FittingFont()).boundingRect(inside, Qt::AlignCenter | Qt::TextWordWrap, counter->text());
        QVERIFY2(inside.contains(needed), "every digit shows");
      }
    }
    QApplication::setFont(saved);
  }

  void environmentModeReplacesTheDrives() {
    WindowFixture f("[VYX.0]\nDrives=[-C-]\n");
    ::setenv("VYX_CONFIG_SYS", f.HostPath("c/CONFIG.SYS").c_str(), 1);
    // The variables are read from this file, named by the environment variable set above. It has
    // to exist before the first click on the check box, because that click reads the list.
    f.Write("c/CONFIG.SYS", "SET PATH=C:\\BIN;C:\\USR\r\nSET HELP=C:\\HELP\r\n");
    MainControls& c = f.c();
    c.hwndPathCB->setEditText(QStringLiteral("docs"));
    c.hwndEnvCheckBox->click();
    const SearchState& st = f.window().session().state;
    QCOMPARE(int(st.iEnv), 1);
    QVERIFY(!c.hwndDrivesLbox->isEnabled());
    QVERIFY(!c.hwndPathCB->isEnabled());
    QCOMPARE(c.hwndPathCB->currentText(), QString());
    QVERIFY(c.hwndEnvComboBox->isEnabled());
    QVERIFY(c.hwndEnvComboBox->findText(QStringLiteral("PATH")) >= 0);
    // Environment mode switches this option on and locks it. Leaving the mode has to undo both,
    // which the checks after the second click show.
    QVERIFY(c.hwndSpezDirOnlyCheckBox->isChecked());
    QVERIFY(!c.hwndSpezDirOnlyCheckBox->isEnabled());
    QVERIFY(!c.hwndDirSearchCheckBox->isEnabled());
    QVERIFY(c.hwndSearchPushButton->isEnabled());

    c.hwndEnvCheckBox->click();
    QCOMPARE(int(st.iEnv), 0);
    QCOMPARE(int(st.iSpezDirOnly), 0);
    QVERIFY(c.hwndDrivesLbox->isEnabled());
    QVERIFY(!c.hwndEnvComboBox->isEnabled());
    QVERIFY(!c.hwndSpezDirOnlyCheckBox->isChecked());
    QVERIFY(c.hwndSearchPushButton->isEnabled());  // drive C: is still selected

    c.hwndEnvCheckBox->click();  // the list read the first time stays
    QVERIFY(c.hwndEnvComboBox->findText(QStringLiteral("PATH")) >= 0);
    ::unsetenv("VYX_CONFIG_SYS");
  }

  // Without a CONFIG.SYS the variables come from the environment: only
  // those whose values are lists of directories are offered.
  void environmentModeOffersDirectoryLists() {
    WindowFixture f("[VYX.0]\nDrives=[-C-]\n");
    ::unsetenv("VYX_CONFIG_SYS");
    // A file, not a directory. It serves below as a variable whose value is an existing path and
    // still must not be offered.
    f.Write("c/a/prog", "#!/bin/sh\n");
    f.Write("c/b/readme.txt", "b\n");
    // Two directories joined by a colon are offered. A single directory is not, even though it
    // exists, and neither is the path of a file.
    const struct {
      const char* name;
      std::string value;
      bool offered;
    } variables[] = {
        {"VYXT_WINDOW_LIST", f.HostPath("c/a") + ":" + f.HostPath("c/b"), true},
        {"VYXT_WINDOW_HOME", f.HostPath("c/a"), false},
        {"VYXT_WINDOW_SHELL", f.HostPath("c/a/prog"), false},
        {"VYXT_WINDOW_PWD", f.HostPath("c/b"), false},
    };
    // All four are set before the click, since the variables are collected when the mode is
    // switched on.
    for (const auto& v : variables) ::setenv(v.name, v.value.c_str(), 1);
    f.c().hwndEnvCheckBox->click();
    for (const auto& v : variables) {
      QVERIFY2((f.c().hwndEnvComboBox->findText(QString::fromLatin1(v.name)) >= 0) == v.offered, v.name);
      ::unsetenv(v.name);
    }
    QVERIFY(f.desktop().errors().empty());
  }

  void helpShowsThePanelOfTheFocusedControl() {
    WindowFixture f;
    QVERIFY(ShowActive(f.window()));
    QVERIFY(f.window().helpWindow());  // VYX.HLP lies beside the programs
    f.c().hwndDrivesLbox->setFocus();
    // The help command picks its panel from the control that has the focus, so the focus has to
    // have arrived before the command is given.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.c().hwndDrivesLbox));
    f.window().Command(401);
    QCOMPARE(f.window().helpWindow()->CurrentPanel(), 1002);
    f.c().hwndBigCheckBox->setFocus();  // a control without a panel of its own
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.c().hwndBigCheckBox));
    f.window().Command(401);
    // Panel 1 is what a control without its own panel falls back to. The same help window is used
    // again and changes its panel from 1002.
    QCOMPARE(f.window().helpWindow()->CurrentPanel(), 1);
    QVERIFY(f.window().helpWindow()->isVisible());
  }

  void productInformationDrawsTwelveFrames() {
    WindowFixture f;
    f.window().show();
    ProductInfoDialog dialog(f.window());
    dialog.show();
    // Frames are counted as the dialog paints, and painting needs a window that is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTRY_COMPARE_WITH_TIMEOUT(dialog.FramesShown(), ProductInfoDialog::kFrames, 10000);
    QVERIFY(QApplication::overrideCursor() == nullptr);  // the wait pointer is gone again
    dialog.update();
    // The update asks for one more paint, and twice the pause between frames is time enough for a
    // further frame to be drawn. The count must stay where it was.
    QTest::qWait(ProductInfoDialog::kFramePauseMs * 2);
    QCOMPARE(dialog.FramesShown(), ProductInfoDialog::kFrames);  // later paints do not count on
  }

  // The Memory button makes the system information window once and brings
  // it back when it is open; its Close ends it.
  void memoryButtonMakesTheWindowOnceAndCloseEndsIt() {
    WindowFixture f("[VYX.0]\n");
    f.window().show();
    f.window().Command(ids::kMemoryPushButton);
    // The dialog is a child of the main window, so the search among its children counts the open
    // ones. The QPointer below turns null by itself when the dialog is deleted.
    QList<SystemInfoDialog*> open = f.window().findChildren<SystemInfoDialog*>();
    QCOMPARE(open.size(), 1);
    QPointer<SystemInfoDialog> first = open.front();
    QVERIFY(first->isVisible());
    // Minimized, the dialog is still open. The second command must bring this one back, and the
    // count of one shows that no other was made beside it.
    first->showMinimized();
    f.window().Command(ids::kMemoryPushButton);
    QCOMPARE(f.window().findChildren<SystemInfoDialog*>().size(), 1);
    QVERIFY(!first->isMinimized());

    DialogItem<QPushButton>(*first, SystemInfoDialog::kCloseButton)->click();
    // The timer must have stopped as soon as the click returns, while the dialog itself may be
    // deleted later from the event loop. That is why the next line waits and this one does not.
    QVERIFY(!first->memoryTimer().isActive());
    QTRY_VERIFY(first.isNull());
    f.window().Command(ids::kMemoryPushButton);
    // One again, and a new one, since the first is gone. Had closing merely hidden the old dialog,
    // two would be found here.
    QCOMPARE(f.window().findChildren<SystemInfoDialog*>().size(), 1);
  }

 private:
  // Runs the exit checks (which save the request) and makes the window again.
  static int ExitChecksThenReopen(WindowFixture& f);
};

// Returns 1 and keeps the old window when closing was refused. Otherwise it returns 0, with a new
// window made from a profile read from disk again, so what a test then finds must have been saved.
// References to the old window, its context and its controls are invalid afterwards. It is not a
// slot, so Qt Test does not run it as a test.
int WindowTest::ExitChecksThenReopen(WindowFixture& f) {
  f.window().close();
  if (!f.window().exitDone()) return 1;
  f.MakeWindow();
  return 0;
}

}  // namespace vyx::testing

// Makes the QApplication before the test object, since widgets cannot exist without one. The
// include after it brings in the meta-object code, which is needed in this place because the
// Q_OBJECT class is defined in a .cpp and not in a header.
QTEST_MAIN(vyx::testing::WindowTest)
#include "window_test.moc"
