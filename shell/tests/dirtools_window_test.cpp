// The directory tools and the results folder through the main window: the
// directory report and deleter dialogs, the results folder settings
// dialog, the "Dirs only" mode, the folder box during a search and the
// Fill folder button.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "dirtools/ui/dir_deleter_dialog.h"
#include "dirtools/ui/dir_report_dialog.h"
#include "presentation/folder_settings.h"
#include "presentation/results_folder.h"
#include "presentation/ui/folder_settings_dialog.h"
#include "records/tool_activity.h"
#include "shell/control_ids.h"
#include "shell/main_menu.h"
#include "shell/tests/window_fixture.h"
#include "uikit/dialog_items.h"

namespace vyx::testing {
namespace {

std::vector<std::string> Lines(const SearchSession& session) { return session.output.LinesFrom(0); }

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  // The whole line has to match, blanks included: a counter padded to another width is not found.
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// With the error_code overload a missing directory gives no entries instead of an exception.
// Hidden names are included, and the sorting is needed because the iterator promises no order.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// Waits in three steps whose order matters: the state returns to 0, the thread is joined, and then
// the updates it queued for the window are delivered. Without the last step labels and buttons
// could still show the running state when a test looks at them.
void WaitForTool(MainWindow& w) {
  QTRY_VERIFY_WITH_TIMEOUT(w.session().state.iSearchState == 0, 20000);
  if (w.session().search_thread.joinable()) w.session().search_thread.join();
  QApplication::processEvents();  // the queued updates of the window
}

}  // namespace

// Works on a real directory tree in the fixture, where c/old on the host is C:\old in the program.
// The tests that start a tool or a search click its button, wait in WaitForTool() and then look at
// the list, the controls and the disk.
class DirToolsWindowTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(LoadTestResources());
    ::setenv("VYX_OPENER", "true", 1);  // a folder made is "shown" by a program that does nothing
  }

  void dirReportDialogRunsTheReportAndFollowsTheRunningState() {
    WindowFixture f;
    f.Write("c/proj/a/x.txt", "xx");
    f.window().show();
    // Held by pointer because it is built a second time further down, to see what outlives a
    // dialog.
    auto dialog = std::make_unique<DirReportDialog>(f.m(), f.window());
    dialog->show();
    auto* entry = DialogItem<QLineEdit>(*dialog, DirReportDialog::kPathEntry);
    auto* run = DialogItem<QPushButton>(*dialog, DirReportDialog::kRunButton);
    auto* clear = DialogItem<QPushButton>(*dialog, DirReportDialog::kClearButton);
    auto* box = DialogItem<QCheckBox>(*dialog, DirReportDialog::kEmptyOnlyBox);
    QVERIFY(entry && run && clear && box);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("VYX V7.5c Directory Report"));
    QCOMPARE(entry->maxLength(), 260);

    entry->setText(QStringLiteral("C:\\proj"));
    run->click();
    WaitForTool(f.window());
    const std::vector<std::string> out = Lines(f.window().session());
    QVERIFY(Has(out, "C:\\proj\\a"));
    // Only the directory a lies below C:\proj, so the count is 1; proj itself is not counted.
    QVERIFY(Has(out, "Total Dirs within C:\\proj:        1"));
    QCOMPARE(f.c().hwndSearchTxt->text(), QStringLiteral("Files:"));
    QCOMPARE(f.c().hwndActionTxt->text(), QStringLiteral("Dirs :"));
    QVERIFY(!f.c().hwndGeneratePushButton->isEnabled());
    QVERIFY(!f.c().hwndPrintListboxPushButton->isEnabled());
    QTRY_VERIFY(run->isEnabled() && clear->isEnabled() && box->isEnabled());
    QVERIFY(f.desktop().errors().empty());

    // While a search or tool runs, Run, Clear and the box are disabled.
    f.window().session().state.iSearchState = 1;
    // No thread runs here; the state is set by hand, which holds it still for as long as the
    // checks need. The dialog learns of it while QTRY_VERIFY runs the event loop.
    QTRY_VERIFY(!run->isEnabled() && !clear->isEnabled() && !box->isEnabled());
    DialogItem<QPushButton>(*dialog, DirReportDialog::kStopButton)->click();
    // Stop raises the tool's stop flag; the state is put back by the test itself, as no thread is
    // there to do it.
    QCOMPARE(int(f.window().session().state.stop.sDirSizeErr), 1);
    f.window().session().state.iSearchState = 0;
    QTRY_VERIFY(run->isEnabled());

    // The path stays for the program's run; Clear empties it and the box.
    dialog = std::make_unique<DirReportDialog>(f.m(), f.window());
    // The earlier pointers entry, run, clear and box belong to the first dialog, which is gone
    // now, so the items are looked up afresh.
    QCOMPARE(DialogItem<QLineEdit>(*dialog, DirReportDialog::kPathEntry)->text(), QStringLiteral("C:\\proj"));
    DialogItem<QCheckBox>(*dialog, DirReportDialog::kEmptyOnlyBox)->setChecked(true);
    DialogItem<QPushButton>(*dialog, DirReportDialog::kClearButton)->click();
    QVERIFY(DialogItem<QLineEdit>(*dialog, DirReportDialog::kPathEntry)->text().isEmpty());
    QVERIFY(!DialogItem<QCheckBox>(*dialog, DirReportDialog::kEmptyOnlyBox)->isChecked());

    // Browse opens the directory dialog; cancelled, the field keeps its text.
    DialogItem<QLineEdit>(*dialog, DirReportDialog::kPathEntry)->setText(QStringLiteral("C:\\proj"));
    QString opened;
    // Queued before the click, because Browse does not return until the directory dialog is
    // closed; if none opens, the string stays empty and the comparison fails.
    QTimer::singleShot(0, [&opened] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened = QString::fromLatin1(modal->metaObject()->className()) + " " + modal->windowTitle();
        QTest::keyClick(modal, Qt::Key_Escape);
      }
    });
    DialogItem<QPushButton>(*dialog, DirReportDialog::kBrowseButton)->click();
    QCOMPARE(opened, QStringLiteral("QFileDialog VYX V72.c Directory size - Directory selection"));
    QCOMPARE(DialogItem<QLineEdit>(*dialog, DirReportDialog::kPathEntry)->text(), QStringLiteral("C:\\proj"));
  }

  void dirDeleterDialogRemovesAfterTheQuestion() {
    WindowFixture f;
    f.Write("c/old/sub/x.txt", "x");
    DirDeleterDialog dialog(f.m(), f.window());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("VYX V7.5c Directory Deleter"));
    DialogItem<QLineEdit>(dialog, DirDeleterDialog::kPathEntry)->setText(QStringLiteral("C:\\old"));
    f.desktop().QueueAnswer(Answer::Ok);
    DialogItem<QPushButton>(dialog, DirDeleterDialog::kRunButton)->click();
    WaitForTool(f.window());
    QVERIFY(!std::filesystem::exists(f.HostPath("c/old")));
    QCOMPARE(f.desktop().questions(),
             std::vector<std::string>{"Do you want to remove all directories and files contained in C:\\old?"});
    // Two, because C:\old itself goes along with sub.
    QVERIFY(Has(Lines(f.window().session()), "Total removed directories:         2"));
    QCOMPARE(f.c().hwndSearchTxt->text(), QStringLiteral("Del. Files:"));
    QCOMPARE(std::string(f.window().session().state.pszCmdMakerText.load()), std::string("Files/Dirs "));
    QTRY_VERIFY(DialogItem<QWidget>(dialog, DirDeleterDialog::kRunningLockedLabel)->isEnabled());
  }

  void folderSettingsDialogChecksStoresAndRestoresDefaults() {
    WindowFixture f;
    f.Write("c/shelf/.keep", "");
    f.Write("c/home/Desktop/.keep", "");
    ::setenv("HOME", f.HostPath("c/home").c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    // Built only after the environment was changed: HOME points into the fixture, so the desktop
    // found is c/home/Desktop, seen as C:\home\Desktop. With XDG_CONFIG_HOME unset, the tester's
    // own desktop setting stays out of it.
    auto dialog = std::make_unique<FolderSettingsDialog>(f.m(), f.window());
    auto* location = DialogItem<QLineEdit>(*dialog, FolderSettingsDialog::kLocationEntry);
    QCOMPARE(location->text(), QStringLiteral("C:\\home\\Desktop"));  // the desktop by default
    // The setting's values serve as the item ids of the radio buttons, so one constant names both
    // the choice and its button.
    QVERIFY(DialogItem<QRadioButton>(*dialog, kFolderReplace)->isChecked());
    QVERIFY(DialogItem<QRadioButton>(*dialog, kObjectShadows)->isChecked());

    dialog->show();
    location->setText(QStringLiteral("C:\\missing"));
    DialogItem<QPushButton>(*dialog, FolderSettingsDialog::kOkButton)->click();
    QCOMPARE(f.desktop().errors(),
             std::vector<std::string>{"Unable to change to directory C:\\missing ! Reason: Path not found."});
    QVERIFY(dialog->isVisible());  // it stays

    location->setText(QStringLiteral("C:\\shelf"));
    DialogItem<QRadioButton>(*dialog, kFolderAddTo)->setChecked(true);
    DialogItem<QRadioButton>(*dialog, kObjectCopies)->setChecked(true);
    DialogItem<QPushButton>(*dialog, FolderSettingsDialog::kOkButton)->click();
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    // Read back from the profile, so it shows what was stored and not what the dialog holds.
    QVERIFY(LoadFolderSettings(f.profile()) == (FolderSettings{"C:\\shelf", kFolderAddTo, kObjectCopies}));

    // Default writes the location and the folder behaviour at once; Cancel
    // then keeps them and writes nothing more.
    dialog = std::make_unique<FolderSettingsDialog>(f.m(), f.window());
    QVERIFY(DialogItem<QRadioButton>(*dialog, kObjectCopies)->isChecked());
    DialogItem<QPushButton>(*dialog, FolderSettingsDialog::kDefaultButton)->click();
    QCOMPARE(DialogItem<QLineEdit>(*dialog, FolderSettingsDialog::kLocationEntry)->text(),
             QStringLiteral("C:\\home\\Desktop"));
    QVERIFY(DialogItem<QRadioButton>(*dialog, kFolderReplace)->isChecked());
    // Default also moves this choice back on the screen, but does not store it: the check after
    // Cancel still finds kObjectCopies from the first OK, beside the new location and
    // kFolderReplace.
    QVERIFY(DialogItem<QRadioButton>(*dialog, kObjectShadows)->isChecked());
    DialogItem<QPushButton>(*dialog, FolderSettingsDialog::kCancelButton)->click();
    QVERIFY(LoadFolderSettings(f.profile()) == (FolderSettings{"C:\\home\\Desktop", kFolderReplace, kObjectCopies}));
  }

  void dirsOnlyLocksTheTextSearchAndSearchesDirectories() {
    WindowFixture f("[VYX.0]\nDrives=[-C-]\nDosPattern=*\n");
    f.Write("c/alpha/beta/x.txt", "a needle\n");
    MainWindow& w = f.window();
    MainControls& c = f.c();
    c.hwndSearchCritEfield->setText(QStringLiteral("needle"));
    c.hwndDirSearchCheckBox->click();
    // A lambda because it is asked twice, after the click and again after the search, when the
    // window goes back to its idle state and could release the controls by mistake.
    auto locked = [&] {
      return !c.hwndSearchCritEfield->isEnabled() && !c.hwndTxtStrDlgPushButton1->isEnabled() &&
             !c.hwndTxtStrDlgPushButton2->isEnabled() && !c.hwndExclSearchCheckBox->isEnabled() &&
             !c.hwndSpezDirOnlyCheckBox->isEnabled() && !w.menu().IsEnabled(ids::kMenuTextStrings);
    };
    QCOMPARE(int(w.session().state.iDirSearch), 1);
    QCOMPARE(c.hwndSearchCritEfield->text(), QStringLiteral("needle"));  // kept, out of use
    // The text stays in its field, but in_use[0] takes it out of the search: 0 in this mode, 1
    // again once the box is cleared.
    QCOMPARE(int(w.session().state.text_search.in_use[0]), 0);
    QVERIFY(locked());

    c.hwndSearchPushButton->click();
    WaitForTool(w);
    const std::vector<std::string> out = Lines(w.session());
    QVERIFY(Has(out, "C:\\alpha"));
    QVERIFY(Has(out, "C:\\alpha\\beta"));
    // The file contains the string and matches the pattern *, so only the mode can keep it out.
    QVERIFY(!Has(out, "C:\\alpha\\beta\\x.txt"));
    QCOMPARE(c.hwndSearchTxt->text(), QStringLiteral("Dirs:"));
    QVERIFY(locked());  // the idle state keeps the mode's locks
    QVERIFY(c.hwndSearchPushButton->isEnabled());

    c.hwndDirSearchCheckBox->click();
    QCOMPARE(int(w.session().state.iDirSearch), 0);
    QVERIFY(c.hwndSearchCritEfield->isEnabled() && c.hwndTxtStrDlgPushButton1->isEnabled() &&
            c.hwndExclSearchCheckBox->isEnabled() && c.hwndSpezDirOnlyCheckBox->isEnabled() &&
            w.menu().IsEnabled(ids::kMenuTextStrings));
    QCOMPARE(int(w.session().state.text_search.in_use[0]), 1);  // the kept string counts again

    // A file search (for the string) names its counters again and its list holds files.
    c.hwndSearchPushButton->click();
    WaitForTool(w);
    QVERIFY(Has(Lines(w.session()), "C:\\alpha\\beta\\x.txt"));
    QCOMPARE(c.hwndSearchTxt->text(), QStringLiteral("Files:"));
    QCOMPARE(std::string(w.session().state.pszCmdMakerText.load()), std::string("Files"));
    QCOMPARE(int(w.tools().iNoEdit), 0);
  }

  void folderBoxFillsTheFolderDuringASearchAndFillButtonFromTheList() {
    WindowFixture f("[VYX.0]\nDrives=[-C-]\nDosPattern=*.txt\nFolderPath=D:\\\\\n");
    f.Write("c/one.txt", "1");
    f.Write("c/sub/two.txt", "2");
    MainWindow& w = f.window();
    MainControls& c = f.c();
    std::vector<std::string> shown;
    // Set before the search, so that the opening of the folder is recorded here as a path and
    // starts no program.
    w.resultsFolder().SetOpener([&shown](const std::string& dir) { shown.push_back(dir); });
    c.hwndWPSFolderCheckBox->click();
    c.hwndSearchPushButton->click();
    WaitForTool(w);
    const std::string folder = f.HostPath("d/VYX Search Results Folder");
    QCOMPARE(shown, std::vector<std::string>{folder});
    // The folder is flat: two.txt comes from C:\sub and stands beside one.txt.
    QCOMPARE(Entries(folder), (std::vector<std::string>{".vyx-folder", "one.txt", "two.txt"}));  // with its mark
    // The entry is a symbolic link whose target is the found file's host path; the file itself was
    // not copied.
    QCOMPARE(std::filesystem::read_symlink(folder + "/two.txt").string(), f.HostPath("c/sub/two.txt"));
    QVERIFY(!w.resultsFolder().IsOpen());

    // Fill folder puts the list into a folder of its own thread's making.
    c.hwndWPSFolderCheckBox->click();
    // The box is off again and the folder removed, so the entries seen at the end can only come
    // from Fill folder.
    std::filesystem::remove_all(folder);
    c.hwndWpsPushButton->click();
    QVERIFY(!c.hwndWpsPushButton->isEnabled());
    w.resultsFolder().fill_thread.join();
    // join() blocks this thread, so updates queued for the window meanwhile are delivered only
    // here, while QTRY_VERIFY runs the event loop.
    QTRY_VERIFY(c.hwndWpsPushButton->isEnabled() && c.hwndSearchPushButton->isEnabled());
    // The message of success is recorded in the same list as the errors, so this one entry is the
    // good outcome.
    QCOMPARE(f.desktop().errors(), std::vector<std::string>{"Search results folder successfully created."});
    // The same three names as after the search, although this time the output list was the source.
    QCOMPARE(Entries(folder), (std::vector<std::string>{".vyx-folder", "one.txt", "two.txt"}));
    QVERIFY(!w.tools().folder_filling);
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::DirToolsWindowTest)
#include "dirtools_window_test.moc"
