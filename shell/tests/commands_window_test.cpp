// The commands of the main window on the output list: the command maker,
// its defaults, the editor settings, the command executor, Edit, Execute,
// Delete, Enter on a line, and the launchers' dialogs. Sessions run through
// a recording terminal (VYX_TERMINAL: a script that runs the session's
// command without a window), so each action is checked by what it did.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QPointer>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "commands/ui/batch_arguments_dialog.h"
#include "commands/ui/batch_choice_dialog.h"
#include "commands/ui/batch_defaults_dialog.h"
#include "commands/ui/batch_file_dialog.h"
#include "commands/ui/command_executor_dialog.h"
#include "commands/ui/editor_settings_dialog.h"
#include "commands/ui/program_arguments_dialog.h"
#include "commands/ui/program_type_dialog.h"
#include "uikit/bubble_help.h"
#include "uikit/dialog_items.h"
#include "results/entry_formats.h"
#include "platform/tests/scoped_env.h"
#include "settings/profile_settings.h"
#include "shell/control_ids.h"
#include "shell/help_window.h"
#include "shell/main_menu.h"
#include "shell/output_list_view.h"
#include "shell/tests/window_fixture.h"

namespace vyx::testing {
namespace {

using Action = std::function<void(QWidget&)>;

// Runs open(), which shows a modal dialog, and act(dialog) on it once it
// shows; returns the dialog's class name (empty when none showed).
QString WithDialog(const std::function<void()>& open, const Action& act) {
  QString name;
  // open() blocks in the dialog's own event loop, so the action is queued beforehand and runs
  // inside that loop. The action must close the dialog, or open() does not return.
  QTimer::singleShot(0, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    name = QString::fromLatin1(modal->metaObject()->className());
    act(*modal);
  });
  open();
  return name;
}

// Serves as the whole action where a test needs no more than the class of the dialog that opened.
void Escape(QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); }

// Runs open() and acts on the modal dialogs that show one after the other
// while it runs, each with the next action; returns their class names.
QStringList WithDialogs(const std::function<void()>& open, std::vector<Action> acts) {
  QStringList names;
  QPointer<QWidget> last;
  std::size_t next = 0;
  // A single queued call would not do here, since a later dialog opens after an earlier one has
  // closed. The timer looks for a new one every 10 ms while open() runs.
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // A dialog already acted on is passed over until it goes away. last is a QPointer and turns
    // null when that dialog is destroyed, so a new dialog at the same address still counts as new.
    if (!modal || modal == last || next >= acts.size()) return;
    last = modal;
    names << QString::fromLatin1(modal->metaObject()->className());
    // next is advanced before the action starts, so a poll that fires in an event loop inside the
    // action does not run the same action twice.
    acts[next++](*modal);
  });
  poll.start();
  open();
  poll.stop();
  return names;
}

// Looks a control up by its id; a missing one is logged and gives null. Click and Type then do
// nothing, while tests that dereference the result directly need the control to exist.
template <typename W = QWidget>
W* Item(QWidget& dialog, int id) {
  W* item = DialogItem<W>(dialog, id);
  if (!item) qWarning("no item %d", id);
  return item;
}

void Click(QWidget& dialog, int id) {
  // Qt ignores click() on a disabled button, so a test that depends on the enabled state has to
  // check it separately.
  if (auto* button = Item<QPushButton>(dialog, id)) button->click();
}

void Type(QWidget& dialog, int id, const QString& text) {
  // setText replaces the whole content and emits textChanged, but not textEdited, which Qt keeps
  // for input by the user.
  if (auto* field = Item<QLineEdit>(dialog, id)) field->setText(text);
}

// A file that does not exist reads as an empty string, so WaitForContent can poll for one that has
// yet to be made.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Waits until the file holds exactly `expected` (a program started in the
// background may have made it and not yet written it).
bool WaitForContent(const std::string& path, const std::string& expected) {
  // qWaitFor keeps processing events between the checks and returns as soon as the content
  // matches, so the 30 seconds are spent in full only on a failure.
  return QTest::qWaitFor([&] { return ReadFile(path) == expected; }, 30000);
}

// A script that writes its arguments, one a line, to `out`.
std::string Recorder(const std::string& out) {
  // One line for each argument shows how a command line was split. The path stands between single
  // quotes in the script, so it must not contain one itself.
  return "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + "'\n";
}

}  // namespace

// Tests the commands from the window down to the files they leave behind. Each test builds its own
// fixture and puts lines straight into the output list, so no search has to run first. It then
// acts through commands, buttons or keys and compares files, recorded messages and stored
// settings.
class CommandsWindowTest final : public QObject {
  Q_OBJECT

 private:
  // The main window with a recording terminal and the stand-in set up.
  std::unique_ptr<WindowFixture> Fixture(std::string_view profile = {}) {
    auto f = std::make_unique<WindowFixture>(profile);
    // The script skips the terminal's own options up to and including -e, then replaces itself
    // with the command that follows. Given -T x -e sh run, it executes sh run, with no input and
    // its output discarded.
    f->Write("bin/terminal", "#!/bin/sh\nwhile [ $# -gt 0 ] && [ \"$1\" != -e ]; do shift; done\nshift\n"
                             "exec \"$@\" < /dev/null > /dev/null 2>&1\n");
    // The script is started as a program, so it needs the execute permission.
    std::filesystem::permissions(f->HostPath("bin/terminal"), std::filesystem::perms::owner_all);
    ::setenv("VYX_TERMINAL", f->HostPath("bin/terminal").c_str(), 1);
    ::setenv("VYX_CMD", VYXCMD_PATH, 1);
    ::unsetenv("VISUAL");
    ::unsetenv("EDITOR");
    f->window().show();
    return f;
  }

  // relative counts from the fixture's root here, so a file on drive C: needs its c/ spelled out,
  // whereas AddFile puts c/ in front itself.
  void Executable(WindowFixture& f, const std::string& relative, const std::string& text) {
    f.Write(relative, text);
    std::filesystem::permissions(f.HostPath(relative), std::filesystem::perms::owner_all);
  }

  // A file line for relative (below c/) with its host path, and selects it.
  std::size_t AddFile(WindowFixture& f, const std::string& relative) {
    // The line carries both names of the file: src/a.txt becomes C:\src\a.txt for display and
    // c/src/a.txt below the fixture's root for access. The file itself is not made here.
    std::string dos = "C:\\" + relative;
    for (char& ch : dos) ch = ch == '/' ? '\\' : ch;
    f.window().session().output.AppendFileLine(dos, f.HostPath("c/" + relative));
    // The new line is the last one, so with one item in the list the row is 0.
    const std::size_t row = f.window().session().output.ItemCount() - 1;
    // The view takes in the appended line before its row is selected.
    f.c().hwndOutputLbox->RefreshNow();
    f.c().hwndOutputLbox->SelectRow(row);
    return row;
  }

  // F1 in dialog d: the panel the help window shows then (-1: none).
  int PanelOnF1(WindowFixture& f, QWidget& d) {
    d.activateWindow();  // shortcuts act in the active window
    if (!QTest::qWaitForWindowActive(&d) || !f.window().helpWindow()) return -1;
    // The key goes to the control with the focus, as a real key press would, and to the dialog
    // itself when no control has it.
    QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, Qt::Key_F1);
    return f.window().helpWindow()->CurrentPanel();
  }

  // Buttons are found by their vyxId property, not by caption. An unset property reads as 0, so 0
  // is no usable id; an unknown id gives null, which the callers do not test for.
  QPushButton* Button(WindowFixture& f, int id) {
    for (QPushButton* b : f.window().findChildren<QPushButton*>()) {
      if (b->property("vyxId").toInt() == id) return b;
    }
    return nullptr;
  }

 private slots:
  // When this check fails, Qt Test runs none of the test functions.
  void initTestCase() { QVERIFY(LoadTestResources()); }

  // Each row pairs a command id with the class of the dialog it must open. Taking the name from
  // staticMetaObject keeps the rows right when a class is renamed.
  void menuItemsAndButtonsOpenTheirDialogs_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("menu 503") << ids::kMenuEditorSettings
                              << QString::fromLatin1(EditorSettingsDialog::staticMetaObject.className());
    QTest::newRow("menu 511") << ids::kMenuBatchFileName
                              << QString::fromLatin1(BatchDefaultsDialog::staticMetaObject.className());
    QTest::newRow("Generate 1052") << ids::kGeneratePushButton
                                   << QString::fromLatin1(BatchFileDialog::staticMetaObject.className());
    QTest::newRow("Command 1019") << ids::kCommandPushButton
                                  << QString::fromLatin1(CommandExecutorDialog::staticMetaObject.className());
  }
  void menuItemsAndButtonsOpenTheirDialogs() {
    QFETCH(int, id);
    QFETCH(QString, dialog);
    auto f = Fixture();
    f->Write("c/a.txt", "a");
    AddFile(*f, "a.txt");
    // WithDialog gives an empty name when nothing opened, so a command without a dialog fails this
    // comparison too.
    QCOMPARE(WithDialog([&] { f->window().Command(id); }, Escape), dialog);
  }

  void commandMakerWritesAndRunsTheFile() {
    auto f = Fixture();
    // The directory has to exist before HOME points to it, since the generated file is written
    // there.
    std::filesystem::create_directories(f->HostPath("c/home/me"));
    const ScopedEnv home("HOME", f->HostPath("c/home/me"));  // the default directory
    // The apostrophe, the blank and the double quotes in the name put the quoting in the generated
    // file to the test.
    f->Write("c/src/it's \"q\".txt", "quoted");
    // Writing a file is what creates the directory behind drive D:, the target of the copy.
    f->Write("d/placeholder", "");
    f->window().session().output.InsertReportLine("Files Matching Search Criteria:");
    AddFile(*f, "src/it's \"q\".txt");
    f->window().session().state.pszCmdMakerText = "Files";
    const QString opened = WithDialog([&] { f->window().Command(ids::kGeneratePushButton); }, [&](QWidget& d) {
      QCOMPARE(Item<QLineEdit>(d, BatchFileDialog::kFileNameField)->text(), QStringLiteral("VYXGEN"));
      // With "BubbleHelp" on (its default) the window's controls explain themselves.
      QVERIFY(BubbleHelp::IsOn(d));
      BubbleHelp::Instance().Show(*Item<QPushButton>(d, BatchFileDialog::kWriteButton), QPoint(100, 400));
      QVERIFY(BubbleHelp::Instance().Balloon());
      BubbleHelp::Instance().Hide();
      // Run is locked until a file has been written; the same button is checked again after Write.
      QVERIFY(!Item<QPushButton>(d, BatchFileDialog::kRunButton)->isEnabled());
      QVERIFY(!Item<QCheckBox>(d, BatchFileDialog::kCommentIdenticalBox)->isEnabled());  // no duplicate search
      Type(d, BatchFileDialog::kCommandField, QStringLiteral("copy"));
      // %S% stands for the name without its directory: C:\src\it's "q".txt is copied to D:\it's
      // "q".txt, which is the file awaited at the end.
      Type(d, BatchFileDialog::kTemplateField, QStringLiteral("D:\\%S%"));
      // This box decides the kind of file written, hence the Rexx comment expected at its start
      // and iRexx at 1 afterwards.
      Item<QCheckBox>(d, BatchFileDialog::kRexxBox)->click();
      Click(d, BatchFileDialog::kWriteButton);
      QVERIFY(Item<QPushButton>(d, BatchFileDialog::kRunButton)->isEnabled());
      QVERIFY(Item<QPushButton>(d, BatchFileDialog::kEditButton)->isEnabled());
      Click(d, BatchFileDialog::kRunButton);
      Click(d, BatchFileDialog::kCloseButton);
    });
    QCOMPARE(opened, QString::fromLatin1(BatchFileDialog::staticMetaObject.className()));
    // The dialog showed VYXGEN; the extension .CMD was added on writing.
    QVERIFY(ReadFile(f->HostPath("c/home/me/VYXGEN.CMD")).starts_with("/* Rexx VYX V7.5c Generated Batch File"));
    QVERIFY(WaitForContent(f->HostPath("d/it's \"q\".txt"), std::string("quoted")));
    QCOMPARE(f->m().Commands().batch.iRexx, 1);  // the record keeps the last values
  }

  void batchDefaultsAreCheckedAndStored() {
    auto f = Fixture();
    // Brings C:\gen into being, so that the last of the three attempts can succeed.
    f->Write("c/gen/x", "");
    // OK is pressed three times. A.B is refused for its extension and C:\missing because it does
    // not exist, and each time the dialog must stay open. NEWGEN with C:\gen is accepted and
    // closes it, which leaves exactly two messages.
    WithDialog([&] { f->window().Command(ids::kMenuBatchFileName); }, [&](QWidget& d) {
      Type(d, BatchDefaultsDialog::kNameField, QStringLiteral("A.B"));
      Click(d, BatchDefaultsDialog::kOkButton);
      QVERIFY(d.isVisible());
      Type(d, BatchDefaultsDialog::kNameField, QStringLiteral("NEWGEN"));
      Type(d, BatchDefaultsDialog::kDirectoryField, QStringLiteral("C:\\missing"));
      Click(d, BatchDefaultsDialog::kOkButton);
      QVERIFY(d.isVisible());
      Type(d, BatchDefaultsDialog::kDirectoryField, QStringLiteral("C:\\gen"));
      Click(d, BatchDefaultsDialog::kOkButton);
    });
    const auto errors = f->desktop().errors();
    QCOMPARE(errors.size(), std::size_t{2});
    QCOMPARE(errors[0], std::string("Don't specify a file extension. VYX V7.5c will add .CMD as file postfix."));
    QVERIFY(errors[1].starts_with("Unable to change to directory C:\\missing ! Reason: "));
    // Loaded from the profile again, which proves that the values were stored and not just kept by
    // the dialog.
    const BatchDefaults stored = LoadBatchDefaults(f->profile(), std::nullopt);
    QCOMPARE(stored.name, std::string("NEWGEN"));
    QCOMPARE(stored.directory, std::string("C:\\gen"));
  }

  void editorSettingsAreCheckedAndStored() {
    auto f = Fixture();
    // The editor has to be a real executable file, as the dialog looks for it in the directory
    // given.
    Executable(*f, "c/ed/myedit", "#!/bin/sh\n");
    WithDialog([&] { f->window().Command(ids::kMenuEditorSettings); }, [&](QWidget& d) {
      QCOMPARE(Item<QLineEdit>(d, EditorSettingsDialog::kNameField)->text(), QStringLiteral("EPM.EXE"));
      QCOMPARE(Item<QLineEdit>(d, EditorSettingsDialog::kInvocationField)->text(), QStringLiteral("'%LINE%'"));
      Type(d, EditorSettingsDialog::kNameField, QStringLiteral("other"));
      Type(d, EditorSettingsDialog::kDirectoryField, QStringLiteral("C:\\ed"));
      Click(d, EditorSettingsDialog::kOkButton);
      QVERIFY(d.isVisible());
      // The directory from the refused attempt is still in its field, so the name and the
      // invocation are all that change before the second OK.
      Type(d, EditorSettingsDialog::kNameField, QStringLiteral("myedit"));
      Type(d, EditorSettingsDialog::kInvocationField, QStringLiteral("+%LINE%"));
      Click(d, EditorSettingsDialog::kOkButton);
    });
    QCOMPARE(f->desktop().errors(), std::vector<std::string>{"The editor other isn't on path C:\\ed! Please respecify!"});
    QCOMPARE(LoadEditorSettings(f->profile()), (EditorSettings{"myedit", "C:\\ed", "+%LINE%"}));
    // Browse opens the file dialog.
    WithDialog([&] { f->window().Command(ids::kMenuEditorSettings); }, [&](QWidget& d) {
      // The picker opens on top of the settings dialog, so this inner call runs in the picker's
      // event loop. Escape closes the picker first, and the outer dialog is closed separately
      // below.
      const QString picker = WithDialog([&] { Click(d, EditorSettingsDialog::kBrowseButton); }, Escape);
      QCOMPARE(picker, QStringLiteral("QFileDialog"));
      Escape(d);
    });
  }

  void editAndEnterOpenTheEditorAtTheLine() {
    auto f = Fixture();
    Executable(*f, "c/ed/myedit", Recorder(f->HostPath("editor")));
    // Stored directly, without the dialog, so this test depends on the launch alone.
    SaveEditorSettings(f->profile(), EditorSettings{"myedit", "C:\\ed", "+%LINE%"});
    f->Write("c/notes.txt", "text");
    auto& out = f->window().session().output;
    AddFile(*f, "notes.txt");
    // The list now has the file in row 0, its occurrence in row 1 and the text found in row 2. The
    // first number of OccurrenceLine is the line that the editor must open.
    out.AppendOutputLine(OccurrenceLine(5, 10));
    out.AppendOutputLine("=>  3  8 found here");
    f->c().hwndOutputLbox->RefreshNow();
    // Row 0, the file line, is still selected. Edit takes the number from the occurrence below it,
    // and +%LINE% becomes +5.
    Button(*f, ids::kEditPushButton)->click();
    QVERIFY(WaitForContent(f->HostPath("editor"), f->HostPath("c/notes.txt") + "\n+5\n"));
    // Removed so that the second wait can be met only by a new start of the editor.
    std::filesystem::remove(f->HostPath("editor"));

    // Enter on the occurrence line: the file opens at that line.
    f->window().session().state.iSearchFilesGlobal = 1;
    // A different number, 9 instead of 5, tells the second start from the first.
    out.SetLine(1, OccurrenceLine(9, 10));
    f->c().hwndOutputLbox->RefreshNow();
    f->c().hwndOutputLbox->SelectRow(1);
    f->c().hwndOutputLbox->setFocus();
    QTest::keyClick(f->c().hwndOutputLbox, Qt::Key_Return);
    QVERIFY(WaitForContent(f->HostPath("editor"), f->HostPath("c/notes.txt") + "\n+9\n"));
  }

  void executeAsksForArgumentsAndStartsTheScript() {
    auto f = Fixture();
    Executable(*f, "c/tool", Recorder(f->HostPath("args")));
    AddFile(*f, "tool");
    QVERIFY(Button(*f, ids::kExecPushButton)->isEnabled());  // a script with no extension is a program
    const QString opened = WithDialog([&] { Button(*f, ids::kExecPushButton)->click(); }, [&](QWidget& d) {
      QCOMPARE(PanelOnF1(*f, d), ProgramArgumentsDialog::kHelpPanel);
      // The quotes group words: the script must receive two arguments, one and two three, which
      // the recorder writes as two lines.
      Type(d, ProgramArgumentsDialog::kArgumentsField, QStringLiteral("one \"two three\""));
      Click(d, ProgramArgumentsDialog::kOkButton);
    });
    QCOMPARE(opened, QString::fromLatin1(ProgramArgumentsDialog::staticMetaObject.className()));
    QVERIFY(WaitForContent(f->HostPath("args"), std::string("one\ntwo three\n")));
    // Cancel starts nothing.
    WithDialog([&] { Button(*f, ids::kExecPushButton)->click(); },
               [&](QWidget& d) { Click(d, ProgramArgumentsDialog::kCancelButton); });
    // Messages pile up over the whole test, so back() picks the one that this cancel caused.
    QCOMPARE(f->desktop().errors().back(), std::string("You selected cancel. Programm C:\\tool will not be started."));
  }

  void commandFilesAskEditOrRunAndTheirArguments() {
    auto f = Fixture();
    // The command file copies itself to the name given as its argument. The copy is therefore
    // expected to hold this same text, with %1 still in it.
    f->Write("c/RUN.CMD", "copy C:\\RUN.CMD D:\\%1\r\n");
    AddFile(*f, "RUN.CMD");
    QString file_name;
    // Emitting lineEntered stands for pressing Enter on row 0. Two dialogs follow: the choice
    // between editing and running, then the arguments.
    const QStringList shown = WithDialogs([&] { f->c().hwndOutputLbox->lineEntered(0); },
                                          {[&](QWidget& d) {
                                             // Read while the dialog is open and compared later,
                                             // when the dialog no longer exists.
                                             file_name = Item<QLabel>(d, BatchChoiceDialog::kFileName)->text();
                                             Click(d, BatchChoiceDialog::kRunButton);
                                           },
                                           [&](QWidget& a) {
                                             Type(a, BatchArgumentsDialog::kArgumentsField, QStringLiteral("copied.cmd"));
                                             Click(a, BatchArgumentsDialog::kOkButton);
                                           }});
    QCOMPARE(shown, (QStringList{QString::fromLatin1(BatchChoiceDialog::staticMetaObject.className()),
                                 QString::fromLatin1(BatchArgumentsDialog::staticMetaObject.className())}));
    QCOMPARE(file_name, QStringLiteral("C:\\RUN.CMD"));
    QVERIFY(WaitForContent(f->HostPath("d/copied.cmd"), "copy C:\\RUN.CMD D:\\%1\r\n"));
  }

  void aFileThatCannotStartAsksForItsType() {
    auto f = Fixture();
    f->Write("c/DATA.EXE", "no program");
    Executable(*f, "bin/xdg-open", "#!/bin/sh\nexit 4\n");
    // Copied into a string at once, because setenv may invalidate the pointer that getenv
    // returned.
    const std::string path = std::getenv("PATH");
    ::setenv("PATH", (f->HostPath("bin") + ":" + path).c_str(), 1);
    AddFile(*f, "DATA.EXE");
    const QString opened = WithDialog([&] { f->c().hwndOutputLbox->lineEntered(0); }, [&](QWidget& d) {
      QVERIFY(Item<QRadioButton>(d, 15003)->isChecked());
      QCOMPARE(PanelOnF1(*f, d), ProgramTypeDialog::kHelpPanel);
      Click(d, ProgramTypeDialog::kCancelButton);
    });
    ::setenv("PATH", path.c_str(), 1);
    QCOMPARE(opened, QString::fromLatin1(ProgramTypeDialog::staticMetaObject.className()));
    QCOMPARE(f->desktop().errors().back(),
             std::string("You didn't specify a program type. Programm C:\\DATA.EXE will not be started."));
  }

  void commandExecutorRunsTheTypedCommandOnTheSelectedEntry() {
    auto f = Fixture();
    // Backquotes, semicolon and ampersand have a meaning to a shell. The copy succeeds only if the
    // name reaches the command as a single word.
    f->Write("c/b`id`;x&\"y\".txt", "hostile");
    f->Write("c/pick & me.txt", "picked");
    AddFile(*f, "b`id`;x&\"y\".txt");
    f->window().session().state.pszCmdMakerText = "Files";
    WithDialog([&] { Button(*f, ids::kCommandPushButton)->click(); }, [&](QWidget& d) {
      QCOMPARE(Item<QLabel>(d, CommandExecutorDialog::kKindText)->text(), QStringLiteral("Files"));
      QCOMPARE(Item<QLabel>(d, CommandExecutorDialog::kEntryText)->text(), QStringLiteral("C:\\b`id`;x&\"y\".txt"));
      // Execute stays locked while the command field is empty and opens once copy has been typed.
      QVERIFY(!Item<QPushButton>(d, CommandExecutorDialog::kExecuteButton)->isEnabled());
      Type(d, CommandExecutorDialog::kCommandField, QStringLiteral("copy"));
      QVERIFY(Item<QPushButton>(d, CommandExecutorDialog::kExecuteButton)->isEnabled());
      Type(d, CommandExecutorDialog::kOperandField, QStringLiteral("D:\\out.txt"));
      // The selected entry is inserted between the command and the operand, so this copies it to
      // D:\out.txt.
      Click(d, CommandExecutorDialog::kExecuteButton);
      QVERIFY(d.isVisible());  // stays open for the next command
      // A picked file whose name would split the command is put in quotes.
      const QString picker = WithDialog([&] { Click(d, CommandExecutorDialog::kPickFileButton); }, [&](QWidget& p) {
        auto& files = static_cast<QFileDialog&>(p);
        files.selectFile(QString::fromStdString(f->HostPath("c/pick & me.txt")));
        // QFileDialog declares accept as protected, so it is called through QDialog, where it is
        // public; the virtual call still reaches the file dialog's own version.
        static_cast<QDialog&>(files).accept();
        if (files.isVisible()) static_cast<QDialog&>(files).reject();  // not taken: fail below, never hang
      });
      QCOMPARE(picker, QStringLiteral("QFileDialog"));
      QCOMPARE(Item<QLineEdit>(d, CommandExecutorDialog::kOperandField)->text(),
               QStringLiteral("\"C:\\pick & me.txt\""));
      Click(d, CommandExecutorDialog::kCloseButton);
    });
    // The command runs in the background, so its result is awaited here and not compared at once.
    QVERIFY(WaitForContent(f->HostPath("d/out.txt"), std::string("hostile")));
    // The record keeps the command after the dialog has closed.
    QCOMPARE(f->m().Commands().exec.command, std::string("copy"));
  }

  void deleteAsksAndRemovesTheEntry() {
    auto f = Fixture();
    f->Write("c/gone.txt", "x");
    AddFile(*f, "gone.txt");
    // Queued before the click, because the question is asked and the file deleted before click()
    // returns.
    f->desktop().QueueAnswer(Answer::Ok);
    Button(*f, ids::kDeletePushButton)->click();
    QVERIFY(!std::filesystem::exists(f->HostPath("c/gone.txt")));
    // The line must leave the list together with the file; the question below shows that the user
    // was asked exactly once.
    QCOMPARE(f->window().session().output.ItemCount(), std::size_t{0});
    QCOMPARE(f->desktop().questions(), std::vector<std::string>{"Ok to delete File C:\\gone.txt?"});
  }
};

}  // namespace vyx::testing

// Provides main with the application object the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(vyx::testing::CommandsWindowTest)
#include "commands_window_test.moc"
