// The main window's commands that open the dialogs of the search request,
// the options, the text strings, metacharacters, duplicate finder,
// directory tools, results folder, command files, printing and saving:
// each menu item and push button opens its dialog modally over the window,
// as a dialog window whose title shows whole; Escape closes it and F1
// shows its panel of the help library. The pickers of files and
// directories refuse what lies on no drive.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "commands/ui/batch_defaults_dialog.h"
#include "commands/ui/batch_file_dialog.h"
#include "commands/ui/command_executor_dialog.h"
#include "commands/ui/editor_settings_dialog.h"
#include "compare/ui/duplicate_finder_dialog.h"
#include "dirtools/ui/dir_deleter_dialog.h"
#include "dirtools/ui/dir_report_dialog.h"
#include "maintenance/ui/config_sys_dialog.h"
#include "maintenance/ui/system_info_dialog.h"
#include "presentation/ui/clipboard_viewer.h"
#include "presentation/ui/folder_settings_dialog.h"
#include "presentation/ui/result_file_dialog.h"
#include "presentation/ui/search_criteria_dialog.h"
#include "print/ui/print_dialog.h"
#include "search/ui/attributes_dialog.h"
#include "search/ui/extreme_dialog.h"
#include "search/ui/patterns_dialog.h"
#include "settings/ui/working_options_dialog.h"
#include "shell/control_ids.h"
#include "shell/help_window.h"
#include "shell/main_menu.h"
#include "shell/output_list_view.h"
#include "shell/product_info_dialog.h"
#include "shell/tests/window_fixture.h"
#include "text/ui/metacharacter_dialog.h"
#include "text/ui/text_strings_dialog.h"
#include "uikit/bubble_help.h"
#include "uikit/dialog_frame.h"
#include "uikit/dialog_items.h"

namespace vyx::testing {
namespace {

// What a modal dialog looked like, and whether Escape closed it.
struct SeenDialog {
  QString name;                // class name; empty when no modal dialog opened
  bool escape_closed = false;  // Escape at its focused control closed it
  bool dialog_frame = false;   // a dialog window without minimise and maximise buttons
  bool title_fits = false;     // at least as wide as its title bar needs
};

// The look of a top-level window as a dialog.
void SeeFrame(const QWidget& window, SeenDialog& seen) {
  // Sets the two frame members only and leaves the name and escape_closed alone, so that the modal
  // tests and the modeless ones can share it. The window has to be shown already, since its
  // present width is measured.
  const Qt::WindowFlags flags = window.windowFlags();
  // windowType() gives the type bits of the flags alone, so a Qt::Tool or a plain Qt::Window fails
  // here even if it has neither button.
  seen.dialog_frame = window.windowType() == Qt::Dialog &&
                      !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  seen.title_fits = window.width() >= TitleBarWidth(window.windowTitle());
}

// Runs open(), which is expected to show a modal dialog; presses Escape
// where the keyboard sends it (the dialog's focused control). A dialog that
// Escape leaves open is closed afterwards, so that open() returns.
SeenDialog OpenedDialog(const std::function<void()>& open) {
  SeenDialog seen;
  // Queued before open() is called, because open() does not return while the dialog is up: the
  // dialog's own event loop runs this lambda, which looks at the dialog, closes it and so lets
  // open() go on.
  QTimer::singleShot(0, [&seen] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    seen.name = QString::fromLatin1(modal->metaObject()->className());
    SeeFrame(*modal, seen);
    // Sent to the focused child first, so a control that swallows Escape shows up as a failure;
    // without a focused child the dialog gets the key itself.
    QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
    // keyClick() delivers the key before it returns, so a dialog that Escape closes is hidden by
    // now and no waiting is needed.
    seen.escape_closed = !modal->isVisible();
    // Only ends the modal loop; escape_closed is already false at this point, and the test reports
    // that instead of hanging.
    if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) dialog->done(QDialog::Rejected);
  });
  open();
  return seen;
}

// Gives command `id` as the main window's push button or menu item does
// (a button that is disabled now, such as Generate with an empty list, as
// the command itself).
bool Trigger(WindowFixture& f, int id) {
  // Buttons come before the menu, so an id that has both is given through its button. When the
  // command opens a modal dialog, the call returns only after that dialog has closed, which is why
  // callers queue their look at it beforehand.
  for (QPushButton* b : f.window().findChildren<QPushButton*>()) {
    // A button without the property yields 0 here, so an id has to be non-zero to mean one button.
    if (b->property("vyxId").toInt() != id) continue;
    // click() does nothing on a disabled button, so without the other branch no dialog would open
    // and the row would fail for the state of the list, not for the command.
    if (b->isEnabled()) {
      b->click();
    } else {
      f.window().Command(id);
    }
    return true;
  }
  if (QAction* item = f.window().menu().Item(id)) {
    item->trigger();
    return true;
  }
  return false;
}

// A file line of the output list for c/<name>, selected.
void SelectFileLine(WindowFixture& f, const std::string& name) {
  // The file is really written, so that the host path kept with the line names something that
  // exists: "a.txt" gives C:\a.txt and the host path of c/a.txt.
  f.Write("c/" + name, "text");
  f.window().session().output.AppendFileLine("C:\\" + name, f.HostPath("c/" + name));
  // Refreshed first, so that the view already has the appended line when its row is selected; the
  // new line is the last, hence ItemCount() - 1.
  f.c().hwndOutputLbox->RefreshNow();
  f.c().hwndOutputLbox->SelectRow(f.window().session().output.ItemCount() - 1);
}

}  // namespace

// QtTest runs each private slot as a test; a slot whose name ends in _data fills the table for its
// namesake, which then runs once per row. The tests build a new WindowFixture each time, so a row
// does not inherit the window that an earlier row has used.
class DialogCommandsTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A failure here makes QtTest skip the tests of the class. The variable is removed for the
    // whole process, so that a value from the tester's environment cannot reach the windows under
    // test.
    QVERIFY(LoadTestResources());
    ::unsetenv("VYX_CONFIG_SYS");
  }

  void commandsOpenTheirDialogs_data() {
    // A row pairs a command id with the class its dialog must have, taken from staticMetaObject so
    // that the name follows when a class is renamed.
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("dialog");
    const QString strings = QString::fromLatin1(TextStringsDialog::staticMetaObject.className());
    QTest::newRow("menu 516") << ids::kMenuTextStrings << strings;
    QTest::newRow("menu 518") << ids::kMenuMetaCharacters
                              << QString::fromLatin1(MetaCharacterDialog::staticMetaObject.className());
    QTest::newRow("menu 532") << ids::kMenuDuplicates
                              << QString::fromLatin1(DuplicateFinderDialog::staticMetaObject.className());
    QTest::newRow("menu 513") << ids::kMenuAttributes
                              << QString::fromLatin1(AttributesDialog::staticMetaObject.className());
    QTest::newRow("menu 514") << ids::kMenuCriteria
                              << QString::fromLatin1(SearchCriteriaDialog::staticMetaObject.className());
    const QString patterns = QString::fromLatin1(PatternsDialog::staticMetaObject.className());
    QTest::newRow("menu 515") << ids::kMenuPatterns << patterns;
    QTest::newRow("'>' 1045") << ids::kDosPatDlgPushButton << patterns;
    QTest::newRow("menu 521") << ids::kMenuWorkingOptions
                              << QString::fromLatin1(WorkingOptionsDialog::staticMetaObject.className());
    QTest::newRow("menu 534") << ids::kMenuExtremes
                              << QString::fromLatin1(ExtremeDialog::staticMetaObject.className());
    QTest::newRow("button 1057") << ids::kDirSizePushButton
                                 << QString::fromLatin1(DirReportDialog::staticMetaObject.className());
    QTest::newRow("button 1058") << ids::kDelDirPushButton
                                 << QString::fromLatin1(DirDeleterDialog::staticMetaObject.className());
    QTest::newRow("menu 535") << ids::kMenuFolderPath
                              << QString::fromLatin1(FolderSettingsDialog::staticMetaObject.className());
    QTest::newRow("menu 402") << ids::kMenuProductInfo
                              << QString::fromLatin1(ProductInfoDialog::staticMetaObject.className());
    QTest::newRow("menu 538") << ids::kMenuConfigSysCheck
                              << QString::fromLatin1(ConfigSysDialog::staticMetaObject.className());
    QTest::newRow("'>' 1046") << ids::kTxtStrDlgPushButton1 << strings;
    QTest::newRow("'>' 1047") << ids::kTxtStrDlgPushButton2 << strings;
    QTest::newRow("button 1052") << ids::kGeneratePushButton
                                 << QString::fromLatin1(BatchFileDialog::staticMetaObject.className());
    QTest::newRow("menu 511") << ids::kMenuBatchFileName
                              << QString::fromLatin1(BatchDefaultsDialog::staticMetaObject.className());
    QTest::newRow("menu 503") << ids::kMenuEditorSettings
                              << QString::fromLatin1(EditorSettingsDialog::staticMetaObject.className());
    QTest::newRow("button 1054") << ids::kSaveListboxPushButton
                                 << QString::fromLatin1(ResultFileDialog::staticMetaObject.className());
    QTest::newRow("button 1053") << ids::kPrintListboxPushButton
                                 << QString::fromLatin1(PrintDialog::staticMetaObject.className());
  }
  void commandsOpenTheirDialogs() {
    QFETCH(int, id);
    QFETCH(QString, dialog);
    // The profile names a CONFIG.SYS and the next line creates it on the fixture's drive C:, so
    // that the check of that file has one to read; the test wants errors() to be empty for all
    // rows alike.
    WindowFixture f("[VYX.0]\nConfigSysName=C:\\CONFIG.SYS\n");
    f.Write("c/CONFIG.SYS", "SET PATH=C:\\BIN;\r\n");
    f.window().show();
    QPushButton* button = nullptr;
    // Both places are searched before the command is given, so an id that belongs to no control
    // fails at once and is not mistaken for a command that opens no dialog.
    for (QPushButton* b : f.window().findChildren<QPushButton*>()) {
      if (b->property("vyxId").toInt() == id) button = b;
    }
    QAction* item = f.window().menu().Item(id);
    QVERIFY(button || item);
    const SeenDialog seen = OpenedDialog([&] { Trigger(f, id); });
    QCOMPARE(seen.name, dialog);
    QVERIFY2(seen.escape_closed, "Escape closes the dialog");
    QVERIFY2(seen.dialog_frame, "a dialog frame, without minimise and maximise buttons");
    QVERIFY2(seen.title_fits, "the whole title shows");
    QVERIFY(f.desktop().errors().empty());
    if (item) QVERIFY(!item->isChecked());  // closed without switching anything on
  }

  // F1 in a dialog shows the dialog's own panel of the help library.
  void f1ShowsTheDialogsHelpPanel_data() {
    // The panel number comes from the dialog class, the title is written out: the number shows
    // that F1 reached this dialog's own panel, the title that the help library really has that
    // subject under the number.
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("title");
    QTest::newRow("criteria") << ids::kMenuCriteria << SearchCriteriaDialog::kHelpPanel
                              << QStringLiteral("Size, date and name criteria");
    QTest::newRow("patterns") << ids::kMenuPatterns << PatternsDialog::kHelpPanel
                              << QStringLiteral("More DOS patterns");
    QTest::newRow("attributes") << ids::kMenuAttributes << AttributesDialog::kHelpPanel
                                << QStringLiteral("Attributes");
    QTest::newRow("N-extreme") << ids::kMenuExtremes << ExtremeDialog::kHelpPanel
                               << QStringLiteral("N smallest, largest, oldest, newest");
    QTest::newRow("working options") << ids::kMenuWorkingOptions << WorkingOptionsDialog::kHelpPanel
                                     << QStringLiteral("Working options");
    QTest::newRow("command file generator") << ids::kGeneratePushButton << BatchFileDialog::kHelpPanel
                                            << QStringLiteral("Command file generator");
    QTest::newRow("batch file name") << ids::kMenuBatchFileName << BatchDefaultsDialog::kHelpPanel
                                     << QStringLiteral("Batch file name");
    QTest::newRow("editor settings") << ids::kMenuEditorSettings << EditorSettingsDialog::kHelpPanel
                                     << QStringLiteral("Editor settings");
    QTest::newRow("directory size") << ids::kDirSizePushButton << DirReportDialog::kHelpPanel
                                    << QStringLiteral("Directory size");
    QTest::newRow("directory deleter") << ids::kDelDirPushButton << DirDeleterDialog::kHelpPanel
                                       << QStringLiteral("Directory deleter");
    QTest::newRow("duplicates") << ids::kMenuDuplicates << DuplicateFinderDialog::kHelpPanel
                                << QStringLiteral("Duplicate files");
    QTest::newRow("CONFIG.SYS check") << ids::kMenuConfigSysCheck << ConfigSysDialog::kHelpPanel
                                      << QStringLiteral("CONFIG.SYS check");
    QTest::newRow("text strings") << ids::kMenuTextStrings << TextStringsDialog::kHelpPanel
                                  << QStringLiteral("Text strings 2-5");
    QTest::newRow("metacharacters") << ids::kMenuMetaCharacters << MetaCharacterDialog::kHelpPanel
                                    << QStringLiteral("Metacharacters");
    QTest::newRow("results folder") << ids::kMenuFolderPath << FolderSettingsDialog::kHelpPanel
                                    << QStringLiteral("Search results folder");
    QTest::newRow("save list") << ids::kSaveListboxPushButton << ResultFileDialog::kHelpPanel
                               << QStringLiteral("Save list");
    QTest::newRow("printing") << ids::kPrintListboxPushButton << PrintDialog::kHelpPanel
                              << QStringLiteral("Printing");
    QTest::newRow("product information") << ids::kMenuProductInfo << ProductInfoDialog::kHelpPanel
                                         << QStringLiteral("Product information");
    QTest::newRow("command executor") << ids::kCommandPushButton << CommandExecutorDialog::kHelpPanel
                                      << QStringLiteral("Command executor");
  }
  void f1ShowsTheDialogsHelpPanel() {
    QFETCH(int, id);
    QFETCH(int, panel);
    QFETCH(QString, title);
    WindowFixture f("[VYX.0]\nConfigSysName=C:\\CONFIG.SYS\n");
    f.Write("c/CONFIG.SYS", "SET PATH=C:\\BIN;\r\n");
    SelectFileLine(f, "a.txt");  // the command executor acts on it
    f.window().show();
    QVERIFY(f.window().helpWindow());
    // Stays -1 unless F1 was really sent, so a panel the help window had before cannot pass for
    // the answer.
    int shown = -1;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      modal->activateWindow();  // shortcuts act in the active window
      if (!QTest::qWaitForWindowActive(modal)) return;
      QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_F1);
      // Read while the dialog is still open: F1 is handled before keyClick() returns, so the panel
      // is already set if the dialog took the key.
      shown = f.window().helpWindow()->CurrentPanel();
      // done() ends the dialog's loop, without which Trigger() below would not return.
      if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->done(QDialog::Rejected);
    });
    QVERIFY(Trigger(f, id));
    QCOMPARE(shown, panel);
    QCOMPARE(f.window().helpWindow()->CurrentTitle(), title);
    QVERIFY(f.desktop().questions().empty());  // no "help not found" message
  }

  // The modeless tool windows: F1 shows their panel, Escape closes them,
  // and they are dialogs whose whole title shows.
  void modelessToolWindowsTakeF1AndEscape_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("panel");
    QTest::newRow("clipboard viewer") << ids::kClipPushButton
                                      << QString::fromLatin1(ClipboardViewer::staticMetaObject.className())
                                      << ClipboardViewer::kHelpPanel;
    QTest::newRow("system information") << ids::kMemoryPushButton
                                        << QString::fromLatin1(SystemInfoDialog::staticMetaObject.className())
                                        << SystemInfoDialog::kHelpPanel;
  }
  void modelessToolWindowsTakeF1AndEscape() {
    QFETCH(int, id);
    QFETCH(QString, window);
    QFETCH(int, panel);
    WindowFixture f("[VYX.0]\nConfigSysName=C:\\CONFIG.SYS\n");
    f.Write("c/CONFIG.SYS", "SWAPPATH=C:\\ 2048 4096\r\n");
    f.window().show();
    // No timer is needed: the window is modeless, so the command returns with it still open.
    QVERIFY(Trigger(f, id));
    QPointer<QWidget> tool;  // the system information window deletes itself when closed
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && QString::fromLatin1(w->metaObject()->className()) == window) tool = w;
    }
    QVERIFY(tool);
    SeenDialog seen;
    SeeFrame(*tool, seen);
    QVERIFY2(seen.dialog_frame, "a dialog frame, without minimise and maximise buttons");
    QVERIFY2(seen.title_fits, "the whole title shows");
    // The order matters: Escape closes the window, so F1 has to come before it.
    for (const Qt::Key key : {Qt::Key_F1, Qt::Key_Escape}) {
      tool->activateWindow();  // shortcuts act in the active window (F1 raised the help window)
      QVERIFY(QTest::qWaitForWindowActive(tool));
      // data() gives both branches of the conditional the type QWidget*; with the QPointer itself
      // the compiler could convert either way and would refuse.
      QTest::keyClick(tool->focusWidget() ? tool->focusWidget() : tool.data(), key);
    }
    QCOMPARE(f.window().helpWindow()->CurrentPanel(), panel);
    // Polls, because the deletion may be left to the event loop. Hidden and deleted both count as
    // closed: the QPointer is null after a deletion, so isVisible() is not called on a dead
    // window.
    QTRY_VERIFY(!tool || !tool->isVisible());
  }

  // Every file and directory picker is the program's one file dialog: a
  // choice that lies on no drive of the drive map is named in a message and
  // not taken.
  void pickersRefuseAPathOutsideTheDriveMap_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("picker");  // the dialog's button; 0: the command shows the picker itself
    QTest::addColumn<int>("field");   // the dialog's field that takes the choice; 0: the main window's path
    QTest::addColumn<bool>("file");
    // The one row without a dialog in between: both zeros send the test down its short branch and
    // to the path box of the main window.
    QTest::newRow("Path button") << ids::kPathPushButton << 0 << 0 << false;
    QTest::newRow("CONFIG.SYS file") << ids::kMenuConfigSysCheck << ConfigSysDialog::kFileButton
                                     << ConfigSysDialog::kFileField << true;
    QTest::newRow("editor") << ids::kMenuEditorSettings << EditorSettingsDialog::kBrowseButton
                            << EditorSettingsDialog::kDirectoryField << true;
    QTest::newRow("directory size") << ids::kDirSizePushButton << DirReportDialog::kBrowseButton
                                    << DirReportDialog::kPathEntry << false;
    QTest::newRow("command executor file") << ids::kCommandPushButton << CommandExecutorDialog::kPickFileButton
                                           << CommandExecutorDialog::kOperandField << true;
    QTest::newRow("command executor directory")
        << ids::kCommandPushButton << CommandExecutorDialog::kPickDirectoryButton
        << CommandExecutorDialog::kOperandField << false;
    QTest::newRow("results file") << ids::kSaveListboxPushButton << ResultFileDialog::kBrowseButton
                                  << ResultFileDialog::kNameField << true;
    QTest::newRow("results folder") << ids::kMenuFolderPath << FolderSettingsDialog::kBrowseButton
                                    << FolderSettingsDialog::kLocationEntry << false;
  }
  void pickersRefuseAPathOutsideTheDriveMap() {
    QFETCH(int, command);
    QFETCH(int, picker);
    QFETCH(int, field);
    QFETCH(bool, file);
    WindowFixture f("[VYX.0]\nConfigSysName=C:\\CONFIG.SYS\n");
    f.Write("c/CONFIG.SYS", "SET PATH=C:\\BIN;\r\n");
    // Stands beside the directories of the drives, and it exists, so the refusal can come only
    // from the drive map and not from a missing file.
    f.Write("outside/chosen.txt", "beside the drives, on none of them");
    SelectFileLine(f, "a.txt");
    f.window().show();
    const std::string outside = f.HostPath(file ? "outside/chosen.txt" : "outside");
    // Filled from the picker's title, so it also proves that a QFileDialog came up; without that,
    // an unchanged field would pass for a refusal.
    QString picked_in;
    const auto pick = [&] {
      auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!files) return;
      picked_in = files->windowTitle();
      if (!file) files->setDirectory(QString::fromStdString(outside));
      files->selectFile(QString::fromStdString(outside));
      // accept() is protected in QFileDialog and public in QDialog; the call is virtual, so the
      // picker's own checks still run.
      static_cast<QDialog*>(files)->accept();
      if (files->isVisible()) files->reject();  // not taken: fail below, never hang
    };
    const auto text = [&](QWidget* dialog) {
      // A null dialog stands for the row without one, where the choice would show in the main
      // window's path box.
      if (!dialog) return f.c().hwndPathCB->currentText();
      auto* edit = DialogItem<QLineEdit>(*dialog, field);
      return edit ? edit->text() : QStringLiteral("(no field)");
    };
    QString before, after;
    if (picker == 0) {
      before = text(nullptr);
      QTimer::singleShot(0, pick);
      QVERIFY(Trigger(f, command));
      after = text(nullptr);
    } else {
      // Two loops lie inside each other here: this lambda runs in the dialog's loop, and the click
      // below starts the picker's. So pick is queued before the click, and the text after it is
      // read only when the picker has closed.
      QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        before = text(dialog);
        QTimer::singleShot(0, pick);
        if (auto* button = DialogItem<QAbstractButton>(*dialog, picker)) button->click();
        after = text(dialog);
        dialog->done(QDialog::Rejected);
      });
      QVERIFY(Trigger(f, command));
    }
    QVERIFY2(!picked_in.isEmpty(), "the picker showed");
    QCOMPARE(after, before);
    // The whole list is compared, so a second message would fail as much as none. For a file row
    // the path in it ends in outside/chosen.txt; it is the host's path, as no drive letter can be
    // given for it.
    QCOMPARE(f.desktop().errors(), std::vector<std::string>{"The path " + outside +
                                                            " is not valid: it lies on no drive of VYX V7.5c."});
  }

  // The working options' "Bubble help" box switches the balloons over the
  // main window's controls off and on again.
  void workingOptionsSwitchTheBalloons() {
    WindowFixture f;
    f.window().show();
    QVERIFY(BubbleHelp::IsOn(f.window()));
    // The first turn goes from on to off, the second from off to on. The box is clicked, not set,
    // so each turn also needs the dialog to show the present state when it opens.
    for (const bool expect_on : {false, true}) {
      QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (QCheckBox* box = DialogItem<QCheckBox>(*dialog, WorkingOptionsDialog::kBubbleHelpBox)) box->click();
        dialog->accept();
      });
      // Returns after the queued lambda has closed the dialog, so both checks already see the new
      // state.
      f.window().menu().Item(ids::kMenuWorkingOptions)->trigger();
      QCOMPARE(BubbleHelp::IsOn(f.window()), expect_on);
      QCOMPARE(BubbleHelpShown(), expect_on);
    }
  }
};

}  // namespace vyx::testing

// Makes a main() that creates the QApplication and runs the class. The .moc file has to be
// included below, because the meta-object code of a class with Q_OBJECT in a .cpp file needs to
// see that class's definition.
QTEST_MAIN(vyx::testing::DialogCommandsTest)
#include "dialog_commands_test.moc"
