// The duplicate finder dialog in the main window: the text-string lock and
// the menu check marks its mode sets, also when it is closed without OK, and
// the window's environment list filled quietly without any CONFIG.SYS. (The
// dialog alone: results/ui/tests.)
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "settings/profile_settings.h"
#include "shell/main_menu.h"
#include "shell/tests/window_fixture.h"
#include "uikit/dialog_items.h"
#include "results/ui/duplicate_finder_dialog.h"

namespace vyx::testing {
namespace {

using D = DuplicateFinderDialog;

// A profile naming a CONFIG.SYS on drive C: with three path-like SET
// variables (listed sorted: DPATH, HELP, PATH) and one that is not.
constexpr std::string_view kProfile = "[VYX.0]\nConfigSysName=C:\\CONFIG.SYS\nSearchText=abc\nReplaceText=xyz\n";
constexpr std::string_view kConfigSys =
    "REM SET REMARK=C:\\X;\r\nSET PATH=C:\\OS2;C:\\BIN;\r\nSET USER=ME\r\nSET DPATH=C:\\OS2\\SYSTEM;\r\n"
    "SET HELP=C:\\HELP;\r\nLIBPATH=.;C:\\DLL;\r\n";

class DuplicateFixture : public WindowFixture {
 public:
  DuplicateFixture() : WindowFixture(kProfile) { Write("c/CONFIG.SYS", kConfigSys); }
  DuplicateState& state() { return window().session().duplicates; }
};

QCheckBox* Box(const D& dialog, int id) { return DialogItem<QCheckBox>(dialog, id); }
QListWidget* List(const D& dialog) { return DialogItem<QListWidget>(dialog, D::kPathList); }

QStringList Items(const QListWidget& list, bool selected_only) {
  QStringList out;
  for (int row = 0; row < list.count(); ++row) {
    if (!selected_only || list.item(row)->isSelected()) out << list.item(row)->text();
  }
  return out;
}

void SelectItem(QListWidget& list, const QString& text) {
  const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
  QVERIFY2(found.size() == 1, qPrintable(text));
  found[0]->setSelected(true);
}

}  // namespace

class DuplicateFinderDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(LoadTestResources());
    ::unsetenv("VYX_CONFIG_SYS");  // the profile names the file
  }

  void okStoresTheStateAndLocksTheTextStrings() {
    DuplicateFixture f;
    MainControls& c = f.c();
    TextSearch& ts = f.window().session().state.text_search;
    ts.SetText(2, "three", '^', '$');
    ts.more_strings_on = 1;
    c.hwndDirSearchCheckBox->setChecked(true);
    f.window().session().state.iDirSearch = 1;
    QCOMPARE(c.hwndSearchCritEfield->text(), QStringLiteral("abc"));

    D dialog(f.m(), f.window());
    dialog.show();
    Box(dialog, D::kOnBox)->click();
    Box(dialog, D::kSameContentsBox)->click();
    Box(dialog, D::kPathCheckBox)->click();
    SelectItem(*List(dialog), QStringLiteral("PATH"));  // chosen out of list order
    SelectItem(*List(dialog), QStringLiteral("DPATH"));
    DialogItem<QPushButton>(dialog, D::kOkButton)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const DuplicateState& d = f.state();
    QCOMPARE(int(d.on), 1);
    QCOMPARE(int(d.same_size), 1);
    QCOMPARE(int(d.same_contents), 1);
    QCOMPARE(int(d.path_check), 1);
    QCOMPARE(int(d.all_paths_box), 0);
    QCOMPARE(d.path_names, (std::vector<std::string>{"DPATH", "PATH"}));
    QCOMPARE(LoadEnvPathItems(f.profile()).names, (std::vector<std::string>{"DPATH", "PATH"}));

    // The lock: no text string can run with the duplicate mode.
    QCOMPARE(c.hwndSearchCritEfield->text(), QString());
    QVERIFY(!c.hwndSearchCritEfield->isEnabled());
    QCOMPARE(c.hwndRplTxtEfield->text(), QString());
    QVERIFY(!c.hwndDirSearchCheckBox->isChecked() && !c.hwndDirSearchCheckBox->isEnabled());
    for (std::size_t i = 0; i < kTextStringCount; ++i) QVERIFY(ts.in_use[i] == 0 && ts.replace[i] == 0);
    QCOMPARE(int(ts.more_strings_on), 0);
    QCOMPARE(int(f.window().session().state.iDirSearch), 0);
    // Check marks: the duplicate mode is checked, the other two exclusive modes greyed.
    QVERIFY(f.window().menu().IsChecked(532));
    QVERIFY(f.window().menu().IsEnabled(532));
    QVERIFY(!f.window().menu().IsEnabled(534));
    QVERIFY(!f.window().menu().IsEnabled(538));

    // Switching the mode off gives the strings back.
    D again(f.m(), f.window());
    QCOMPARE(Items(*List(again), true), (QStringList{"DPATH", "PATH"}));
    Box(again, D::kOnBox)->click();
    DialogItem<QPushButton>(again, D::kOkButton)->click();
    QVERIFY(c.hwndSearchCritEfield->isEnabled());
    QVERIFY(c.hwndDirSearchCheckBox->isEnabled());
    QVERIFY(!f.window().menu().IsChecked(532));
    QVERIFY(f.window().menu().IsEnabled(534) && f.window().menu().IsEnabled(538));
  }

  void closingWithoutOkStillAppliesTheLock() {
    DuplicateFixture f;
    D dialog(f.m(), f.window());
    dialog.show();
    Box(dialog, D::kOnBox)->click();
    dialog.close();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(int(f.state().on), 1);
    QVERIFY(!f.c().hwndSearchCritEfield->isEnabled());
    QCOMPARE(f.window().session().state.text_search.text[0], std::string());
    QVERIFY(f.window().menu().IsChecked(532));
  }

  void withoutAnyConfigSysTheEnvironmentsListsAreOfferedQuietly() {
    WindowFixture f("[VYX.0]\n");  // no ConfigSysName, no CONFIG.SYS on drive C:
    f.Write("c/bin/.keep", "");
    ::setenv("VYXT_DUP_DIRS", (f.HostPath("c/bin") + ":" + f.HostPath("c/usr")).c_str(), 1);
    ::setenv("VYXT_DUP_WORD", "plain", 1);
    D dialog(f.m(), f.window());
    const QStringList items = Items(*List(dialog), false);
    QVERIFY2(items.contains(QStringLiteral("VYXT_DUP_DIRS")), qPrintable(items.join(',')));
    QVERIFY(!items.contains(QStringLiteral("VYXT_DUP_WORD")));
    QVERIFY(f.desktop().errors().empty());

    // The window's environment box fills its list from the same text, quietly.
    f.c().hwndEnvCheckBox->click();
    QVERIFY(f.c().hwndEnvComboBox->findText(QStringLiteral("VYXT_DUP_DIRS")) >= 0);
    QVERIFY(f.desktop().errors().empty());
    ::unsetenv("VYXT_DUP_DIRS");
    ::unsetenv("VYXT_DUP_WORD");
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::DuplicateFinderDialogTest)
#include "duplicate_finder_dialog_test.moc"
