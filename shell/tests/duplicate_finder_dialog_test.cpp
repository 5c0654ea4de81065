// The duplicate finder dialog in the main window: the text-string lock and
// the menu check marks its mode sets, also when it is closed without OK, and
// the window's environment list filled quietly without any CONFIG.SYS. (The
// dialog alone: compare/ui/tests.)
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "compare/ui/tests/duplicate_finder_fixture.h"
#include "settings/profile_settings.h"
#include "shell/main_menu.h"
#include "shell/tests/window_fixture.h"
#include "uikit/dialog_items.h"
#include "uikit/tests/widget_probes.h"

namespace vyx::testing {
namespace {

using D = DuplicateFinderDialog;
using namespace duplicate_finder;

class DuplicateFixture : public WindowFixture {
 public:
  DuplicateFixture() : WindowFixture(kProfile) { Write("c/CONFIG.SYS", kConfigSys); }
  DuplicateState& state() { return window().session().duplicates; }
};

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
    QCOMPARE(ListItems(*List(again), true), (QStringList{"DPATH", "PATH"}));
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
    const QStringList items = ListItems(*List(dialog), false);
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
