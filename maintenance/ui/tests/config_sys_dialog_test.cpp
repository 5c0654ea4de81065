// The CONFIG.SYS path maintenance dialog: what it shows from the record,
// CONFIG.SYS and the profile, how its boxes follow each other, reset, what
// OK stores, the file dialog, and the environment without a CONFIG.SYS. What
// OK applies to the main window and a whole check run from the window are
// tested in shell/tests.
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
#include "uikit/colour_check_box.h"
#include "uikit/dialog_items.h"
#include "uikit/tests/dialog_fixture.h"
#include "uikit/tests/widget_probes.h"

namespace vyx::testing {
namespace {

using D = ConfigSysDialog;
using namespace config_sys;

// Puts the shared CONFIG.SYS on drive C: and creates C:\OS2, one of the directories it names. The
// default profile holds only an unrelated key, so no stored selection or file name influences a
// test. The dialog reads all this in its constructor, so a test that needs other content must
// write it before making the dialog.
class ConfigFixture : public DialogFixture {
 public:
  explicit ConfigFixture(std::string_view profile = "[VYX.0]\nSearchText=abc\n") : DialogFixture(profile) {
    Write("c/CONFIG.SYS", kConfigSys);
    Write("c/os2/.keep", "");
  }
  // A reference to the session's own record, so a test sees what the dialog writes while it is
  // still open.
  ConfigSysRequest& record() { return session.config_sys; }
};

QString Label(const D& dialog) { return DialogItem<QLabel>(dialog, D::kFileLabel)->text(); }
QLineEdit* File(const D& dialog) { return DialogItem<QLineEdit>(dialog, D::kFileField); }

}  // namespace

// Each test makes its own fixture and dialog, so the tests do not depend on each other's order.
// They drive the dialog through its item ids and then look at the widgets, the session record, the
// profile and the messages the fixture's desktop recorded.
class ConfigSysDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  // The variable is cleared so that the results do not depend on the environment the tests are
  // started from.
  void initTestCase() {
    QVERIFY(LoadTestResources());
    ::unsetenv("VYX_CONFIG_SYS");
  }

  void opensWithTheRecordTheStatementsAndTheStoredSelection() {
    ConfigFixture f;
    ConfigSysRequest& r = f.record();
    // Both are set because overwriting is offered only while the change box is on.
    r.iChange = 1;
    r.iOverwrite = 1;
    r.iAllItems = 0;
    PathItemsBlock stored;
    // Two of the four names can match: GONE is no statement of the file, and "help" differs from
    // HELP in case. The selection is expected in list order, DPATH before PATH, not in the stored
    // order.
    stored.names = {"PATH", "GONE", "help", "DPATH"};
    QCOMPARE(SaveConfigPathItems(f.profile(), stored), APIRET{NO_ERROR});

    D dialog(f.m(), f.window());
    QCOMPARE(ListItems(*List(dialog), false), (QStringList{"BOOKSHELF", "DPATH", "HELP", "PATH"}));
    QCOMPARE(ListItems(*List(dialog), true), (QStringList{"DPATH", "PATH"}));  // exact names only
    QVERIFY(Box(dialog, D::kChangeBox)->isChecked());
    QVERIFY(Box(dialog, D::kOverwriteBox)->isChecked() && Box(dialog, D::kOverwriteBox)->isEnabled());
    QCOMPARE(Label(dialog), QStringLiteral("Save old config.sys to:"));
    QVERIFY(!Box(dialog, D::kMaintenanceBox)->isChecked());
    QCOMPARE(TextColour(*Box(dialog, D::kMaintenanceBox)), kBoxOffColour);
    QCOMPARE(File(dialog)->text(), QStringLiteral("C:\\CONFIG_VYX.ORIG"));
    QCOMPARE(File(dialog)->maxLength(), 260);
    // Opening the dialog is enough to put the name of the file it read into the record; OK was not
    // pressed.
    QCOMPARE(r.szConfigSys, std::string("C:\\CONFIG.SYS"));
    QVERIFY(f.desktop().errors().empty());
  }

  void boxesFollowEachOther() {
    ConfigFixture f;
    D dialog(f.m(), f.window());
    QCheckBox* change = Box(dialog, D::kChangeBox);
    QCheckBox* overwrite = Box(dialog, D::kOverwriteBox);
    QCOMPARE(Label(dialog), QStringLiteral("Write new config.sys to:"));
    QVERIFY(!overwrite->isEnabled());
    // click() acts as the user would and does nothing on a disabled box, so the change box has to
    // go on before the overwrite box can be clicked. The change box reaches the record at once,
    // without OK.
    change->click();
    QCOMPARE(int(f.record().iChange), 1);
    QVERIFY(overwrite->isEnabled());
    overwrite->click();
    QCOMPARE(Label(dialog), QStringLiteral("Save old config.sys to:"));
    change->click();  // off: overwrite goes off and out of reach
    QCOMPARE(int(f.record().iChange), 0);
    QVERIFY(!overwrite->isChecked() && !overwrite->isEnabled());
    QCOMPARE(Label(dialog), QStringLiteral("Write new config.sys to:"));

    QCheckBox* all = Box(dialog, D::kAllItemsBox);
    all->click();
    // Four of the file's six lines are listed: the REM line and SET USER=ME, whose value is no
    // path list, are left out.
    QCOMPARE(List(dialog)->selectedItems().size(), 4);
    all->click();
    QCOMPARE(List(dialog)->selectedItems().size(), 0);

    QCheckBox* mode = Box(dialog, D::kMaintenanceBox);
    mode->click();
    QCOMPARE(int(f.record().iMaintenance), 1);
    QCOMPARE(TextColour(*mode), kBoxOnColour);
    mode->click();
    QCOMPARE(int(f.record().iMaintenance), 0);
    QCOMPARE(TextColour(*mode), kBoxOffColour);
  }

  void resetClearsTheDialogButNotTheRecordUntilOk() {
    ConfigFixture f;
    ConfigSysRequest& r = f.record();
    // The record starts with everything on, so the values still found after Reset prove that it
    // was left alone, and the zeros after OK prove that OK wrote them.
    r.iMaintenance = 1;
    r.iChange = 1;
    r.iOverwrite = 1;
    r.iAllItems = 1;
    D dialog(f.m(), f.window());
    dialog.show();
    List(dialog)->selectAll();
    DialogItem<QPushButton>(dialog, D::kResetButton)->click();
    QVERIFY(dialog.isVisible());
    for (int id : {D::kMaintenanceBox, D::kChangeBox, D::kOverwriteBox, D::kAllItemsBox}) {
      QVERIFY2(!Box(dialog, id)->isChecked(), qPrintable(QString::number(id)));
    }
    QCOMPARE(TextColour(*Box(dialog, D::kMaintenanceBox)), kBoxOffColour);
    QVERIFY(List(dialog)->selectedItems().isEmpty());
    // A click on the change box would have written 0 here at once; Reset unchecks it without
    // touching the record.
    QCOMPARE(int(r.iMaintenance), 1);
    QCOMPARE(int(r.iChange), 1);
    DialogItem<QPushButton>(dialog, D::kOkButton)->click();
    QCOMPARE(int(r.iMaintenance), 0);
    QCOMPARE(int(r.iChange), 0);
    QCOMPARE(int(r.iOverwrite), 0);
    QCOMPARE(int(f.tools.config_check_mode), 0);
  }

  // A new file that would replace an existing one is written only after
  // Yes; in overwrite mode the file is the backup, which is never replaced
  // (the run numbers a second one), so nothing is asked.
  void anExistingFileIsReplacedOnlyAfterYes() {
    ConfigFixture f;
    f.Write("c/NEW.SYS", "an older file");
    const std::string question =
        "File C:\\NEW.SYS already exists. If you don't want to overwrite it, specify another one.";
    D dialog(f.m(), f.window());
    dialog.show();
    Box(dialog, D::kChangeBox)->click();
    File(dialog)->setText(QStringLiteral("C:\\NEW.SYS"));
    // The answer must be queued before the click, because the question is asked and answered while
    // click() is still running.
    f.desktop().QueueAnswer(Answer::No);
    DialogItem<QPushButton>(dialog, D::kOkButton)->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(f.desktop().questions(), std::vector<std::string>{question});
    // The refused dialog still holds the same file name, so closing it asks again. The recorded
    // questions add up, hence the same text twice in the last check.
    f.desktop().QueueAnswer(Answer::Yes);
    dialog.reject();  // closing the window acts as OK
    QVERIFY(!dialog.isVisible());
    QCOMPARE(int(f.record().iOverwrite), 0);
    QCOMPARE(f.desktop().questions(), (std::vector<std::string>{question, question}));
  }

  void anExistingBackupIsKeptWithoutAQuestion() {
    ConfigFixture f;
    // This is the name the file field shows by default, so the dialog meets an existing file
    // without the test typing one. No answer is queued, as no question is expected.
    f.Write("c/CONFIG_VYX.ORIG", "an older save");
    D dialog(f.m(), f.window());
    dialog.show();
    Box(dialog, D::kChangeBox)->click();
    Box(dialog, D::kOverwriteBox)->click();
    DialogItem<QPushButton>(dialog, D::kOkButton)->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(f.desktop().questions().empty());
    QCOMPARE(int(f.record().iOverwrite), 1);
  }

  // One hundred is the most that OK stores, so this is the largest selection that must survive the
  // round trip through the profile.
  void aHundredStatementsComeBack() {
    std::string config;
    std::vector<std::string> names;
    for (int i = 0; i < 100; ++i) {
      char name[16];
      // Padding to three digits, P000 to P099, makes the sorted order of the list equal to the
      // order of creation, so names can be compared directly with what was stored.
      std::snprintf(name, sizeof name, "P%03d", i);
      names.emplace_back(name);
      config += "SET " + names.back() + "=C:\\A;C:\\B\r\n";
    }
    ConfigFixture f;
    // Replaces the file the fixture wrote, before the first dialog reads it.
    f.Write("c/CONFIG.SYS", config);
    {
      D dialog(f.m(), f.window());
      QCOMPARE(List(dialog)->count(), 100);
      Box(dialog, D::kAllItemsBox)->click();
      DialogItem<QPushButton>(dialog, D::kOkButton)->click();
    }
    // The profile is checked by itself first; the second dialog then shows that the stored names
    // select their statements again.
    QCOMPARE(LoadConfigPathItems(f.profile()).names, names);
    D dialog(f.m(), f.window());
    QCOMPARE(List(dialog)->selectedItems().size(), 100);
  }

  void fileButtonTakesTheChosenFileInItsDosForm() {
    ConfigFixture f;
    f.Write("d/chosen.sys", "x");
    D dialog(f.m(), f.window());
    dialog.show();
    QString title, accept_text;
    // The file dialog is modal, so the click below returns only once it is closed. The code that
    // operates it is therefore queued beforehand and runs inside the modal event loop; its
    // captured locals stay alive because click() is still running.
    QTimer::singleShot(0, [&] {
      auto* files = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!files) return;
      title = files->windowTitle();
      accept_text = files->labelText(QFileDialog::Accept);
      files->selectFile(QString::fromStdString(f.HostPath("d/chosen.sys")));
      // accept() is protected in QFileDialog, so it is called by name through the meta-object.
      QMetaObject::invokeMethod(files, "accept");
    });
    DialogItem<QPushButton>(dialog, D::kFileButton)->click();
    QCOMPARE(title, QStringLiteral("VYX V7.5c config.sys maintenance - File selection"));
    QCOMPARE(accept_text, QStringLiteral("Use File!"));
    // The file was selected by its host path; the field has to show the drive form.
    QCOMPARE(File(dialog)->text(), QStringLiteral("D:\\chosen.sys"));
  }

  // Uses the plain DialogFixture, which is given no CONFIG.SYS here. The variable made for the
  // test holds two directories separated by a colon, one present and one not, so its value looks
  // like a path list.
  void withoutConfigSysTheEnvironmentIsOfferedButNeverOverwritten() {
    DialogFixture f("[VYX.0]\n");
    f.Write("c/bin/.keep", "");
    ::setenv("VYXT_DIALOG_DIRS", (f.HostPath("c/bin") + ":" + f.HostPath("c/gone")).c_str(), 1);
    ConfigSysRequest& r = f.session.config_sys;
    // With a CONFIG.SYS these two values would leave the overwrite box checked and enabled, as in
    // the first test; here the source of the statements has to outweigh them.
    r.iChange = 1;
    r.iOverwrite = 1;
    D dialog(f.m(), f.window());
    QVERIFY(ListItems(*List(dialog), false).contains(QStringLiteral("VYXT_DIALOG_DIRS")));
    QVERIFY(!Box(dialog, D::kOverwriteBox)->isChecked());
    QVERIFY(!Box(dialog, D::kOverwriteBox)->isEnabled());
    QVERIFY(!Box(dialog, D::kOverwriteBox)->toolTip().isEmpty());
    // In place of a file name the record carries the constant that marks the environment as the
    // source.
    QCOMPARE(r.szConfigSys, std::string(kEnvironmentConfigSys));
    QVERIFY(f.desktop().errors().empty());
    ::unsetenv("VYXT_DIALOG_DIRS");
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::ConfigSysDialogTest)
#include "config_sys_dialog_test.moc"
