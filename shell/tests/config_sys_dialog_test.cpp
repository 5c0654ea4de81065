// The CONFIG.SYS path maintenance dialog with the main window: what OK
// applies to the window (the check mode, its fields and menu marks) and a
// whole check run from the window. (The dialog alone: maintenance/ui/tests.)
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "maintenance/ui/tests/config_sys_fixture.h"
#include "platform/config_sys_source.h"
#include "settings/profile_access.h"
#include "settings/profile_settings.h"
#include "shell/control_ids.h"
#include "shell/main_menu.h"
#include "shell/tests/window_fixture.h"
#include "uikit/dialog_items.h"
#include "uikit/tests/widget_probes.h"

namespace vyx::testing {
namespace {

using D = ConfigSysDialog;
using namespace config_sys;

// Each test builds its own fixture, so profile, files and session start afresh. The default
// profile stores a search text, which gives the check mode something to clear.
class ConfigFixture : public WindowFixture {
 public:
  explicit ConfigFixture(std::string_view profile = "[VYX.0]\nSearchText=abc\n") : WindowFixture(profile) {
    Write("c/CONFIG.SYS", kConfigSys);
    // The empty file is there for its directory: C:\OS2 has to exist for path entries that name it
    // to survive a check, while C:\GONE is never created.
    Write("c/os2/.keep", "");
  }
  // Returns a reference into the live session, so a test sees what OK stored without asking the
  // dialog.
  ConfigSysRequest& record() { return window().session().config_sys; }
};

QLineEdit* File(const D& dialog) { return DialogItem<QLineEdit>(dialog, D::kFileField); }

}  // namespace

class ConfigSysDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(LoadTestResources());
    ::unsetenv("VYX_CONFIG_SYS");
  }

  void okStoresTheChoiceAndPutsTheWindowIntoTheCheckMode() {
    ConfigFixture f;
    MainControls& c = f.c();
    // Shows that the field was filled beforehand; without this the later comparison with an empty
    // text would prove nothing.
    QCOMPARE(c.hwndSearchCritEfield->text(), QStringLiteral("abc"));
    D dialog(f.m(), f.window());
    dialog.show();
    Box(dialog, D::kMaintenanceBox)->click();
    Box(dialog, D::kChangeBox)->click();
    // Selected in reverse on purpose: item 3 goes first, then item 1, yet the record must list
    // DPATH before PATH.
    List(dialog)->item(3)->setSelected(true);  // PATH
    List(dialog)->item(1)->setSelected(true);  // DPATH
    File(dialog)->setText(QStringLiteral("D:\\NEW.SYS"));
    DialogItem<QPushButton>(dialog, D::kOkButton)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    const ConfigSysRequest& r = f.record();
    QCOMPARE(r.statements, (std::vector<std::string>{"DPATH", "PATH"}));
    QCOMPARE(r.szFile, std::string("D:\\NEW.SYS"));
    QCOMPARE(int(r.iOverwrite), 0);
    // The choice must also reach the profile, not just the session record.
    QCOMPARE(LoadConfigPathItems(f.profile()).names, (std::vector<std::string>{"DPATH", "PATH"}));
    QCOMPARE(ReadString(f.profile(), profile_keys::kConfigSysSaveFile), std::string("D:\\NEW.SYS"));

    QCOMPARE(c.hwndSearchCritEfield->text(), QString());
    QVERIFY(!c.hwndSearchCritEfield->isEnabled());
    QVERIFY(c.hwndEnvCheckBox->isChecked());
    QVERIFY(!c.hwndEnvCheckBox->isEnabled());
    QVERIFY(!c.hwndEnvComboBox->isEnabled());
    // The search button stays usable although the search text is empty, because it also starts the
    // check run.
    QVERIFY(c.hwndSearchPushButton->isEnabled());
    QVERIFY(f.window().menu().IsChecked(ids::kMenuConfigSysCheck));
    QVERIFY(!f.window().menu().IsEnabled(ids::kMenuDuplicates));

    // Switched off again: the window leaves the mode.
    D again(f.m(), f.window());
    // A second dialog on the same session opens with the earlier statements already selected.
    QCOMPARE(ListItems(*List(again), true), (QStringList{"DPATH", "PATH"}));
    // The box starts ticked while the mode is on, so a single click clears it.
    Box(again, D::kMaintenanceBox)->click();
    DialogItem<QPushButton>(again, D::kOkButton)->click();
    QVERIFY(c.hwndSearchCritEfield->isEnabled());
    QVERIFY(!c.hwndEnvCheckBox->isChecked() && c.hwndEnvCheckBox->isEnabled());
    QVERIFY(!f.window().menu().IsChecked(ids::kMenuConfigSysCheck));
    QVERIFY(f.window().menu().IsEnabled(ids::kMenuDuplicates));
  }

  void aCheckRunFromTheWindowWritesTheReport() {
    ConfigFixture f;
    // HELP and BOOKSHELF name these directories; with C:\BOOK present, BOOKSHELF is reported as
    // ok.
    f.Write("c/help/.keep", "");
    f.Write("c/book/.keep", "");
    {
      D dialog(f.m(), f.window());
      Box(dialog, D::kMaintenanceBox)->click();
      Box(dialog, D::kChangeBox)->click();
      List(dialog)->item(3)->setSelected(true);  // PATH
      List(dialog)->item(0)->setSelected(true);  // BOOKSHELF
      File(dialog)->setText(QStringLiteral("C:\\NEW.SYS"));
      DialogItem<QPushButton>(dialog, D::kOkButton)->click();
    }
    MainWindow& w = f.window();
    f.c().hwndSearchPushButton->click();
    // The wait keeps the event loop running, so the window can handle the end of the run and
    // enable its button again.
    QTRY_VERIFY_WITH_TIMEOUT(w.session().state.iSearchState == 0 && f.c().hwndSearchPushButton->isEnabled(), 20000);
    // The thread must have ended before its output and the written file are read.
    w.session().search_thread.join();
    const std::vector<std::string> lines = w.session().output.LinesFrom(0);
    // Compares just the last six lines, the results for the two selected statements; PATH has one
    // heading for the removal and another for its summary.
    const std::vector<std::string> tail(lines.end() - 6, lines.end());
    QCOMPARE(tail, (std::vector<std::string>{"  BOOKSHELF:", "  Checked and ok.", "  PATH:", "-       Removed C:\\GONE",
                                             "  PATH:", "  Checked. 1 path removed"}));
    QVERIFY(f.desktop().errors().empty());
    // Binary mode keeps the CR LF line ends that the comparison expects.
    std::ifstream written(f.HostPath("c/NEW.SYS"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(written)), std::istreambuf_iterator<char>());
    // PATH loses C:\GONE and keeps C:\OS2; the statements that were not selected are still written
    // out.
    QCOMPARE(text, std::string("REM SET REMARK=C:\\X;\r\nSET PATH=C:\\OS2;\r\nSET USER=ME\r\nSET DPATH=C:\\OS2;\r\n"
                               "SET HELP=C:\\HELP;\r\nSET BOOKSHELF=C:\\BOOK;C:\\OS2\r\n"));
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::ConfigSysDialogTest)
#include "config_sys_dialog_test.moc"
