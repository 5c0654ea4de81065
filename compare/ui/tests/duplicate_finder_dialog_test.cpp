// The duplicate finder dialog: what it shows from DuplicateState, CONFIG.SYS
// and "EnvPathItems", how its boxes follow each other, what OK (and every
// other way out) stores, and Clear. The text-string lock and the menu check
// marks it sets in the main window are tested in shell/tests.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "compare/ui/tests/duplicate_finder_fixture.h"
#include "settings/profile_settings.h"
#include "uikit/colour_check_box.h"
#include "uikit/dialog_items.h"
#include "uikit/tests/dialog_fixture.h"
#include "uikit/tests/widget_probes.h"

namespace vyx::testing {
namespace {

using D = DuplicateFinderDialog;
using namespace duplicate_finder;

// Writes CONFIG.SYS before a test can create its dialog, because the dialog reads the file in its
// constructor.
class DuplicateFixture : public DialogFixture {
 public:
  DuplicateFixture() : DialogFixture(kProfile) { Write("c/CONFIG.SYS", kConfigSys); }
  DuplicateState& state() { return session.duplicates; }
};

}  // namespace

// Qt Test runs each private slot as a test of its own, after initTestCase. Every test makes its
// own fixture, so stored profiles and session states do not mix.
class DuplicateFinderDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(LoadTestResources());
    ::unsetenv("VYX_CONFIG_SYS");  // the profile names the file
  }

  // The stored names differ on purpose from the statements in CONFIG.SYS, in order and by one
  // unknown name. The list shows only what the file has, and the selection reads back in list
  // order, HELP before PATH. The session still keeps all three names as they were stored.
  void opensWithTheStateTheStatementsAndTheStoredSelection() {
    DuplicateFixture f;
    DuplicateState& d = f.state();
    d.on = 1;
    d.same_size = 1;
    d.same_contents = 1;
    d.path_check = 1;
    d.all_paths_box = 0;
    PathItemsBlock stored;
    stored.names = {"PATH", "NOSUCHNAME", "HELP"};
    // Stored before the dialog is created, since the selection is loaded only once, on
    // construction.
    QCOMPARE(SaveEnvPathItems(f.profile(), stored), APIRET{NO_ERROR});

    D dialog(f.m(), f.window());
    QVERIFY(Box(dialog, D::kOnBox)->isChecked());
    QCOMPARE(TextColour(*Box(dialog, D::kOnBox)), kBoxOnColour);
    QVERIFY(Box(dialog, D::kSameSizeBox)->isChecked());
    QVERIFY(!Box(dialog, D::kSameSizeBox)->isEnabled());  // implied by same contents
    QVERIFY(Box(dialog, D::kSameContentsBox)->isChecked());
    QVERIFY(Box(dialog, D::kPathCheckBox)->isChecked());
    QVERIFY(!Box(dialog, D::kSelectAllBox)->isChecked());
    QCOMPARE(ListItems(*List(dialog), false), (QStringList{"DPATH", "HELP", "PATH"}));
    QCOMPARE(ListItems(*List(dialog), true), (QStringList{"HELP", "PATH"}));
    QVERIFY(List(dialog)->isEnabled() && Box(dialog, D::kSelectAllBox)->isEnabled());
    QCOMPARE(d.path_names, (std::vector<std::string>{"PATH", "NOSUCHNAME", "HELP"}));
    QVERIFY(f.desktop().errors().empty());
  }

  // The boxes are operated with click(), which emits clicked as a user would; setChecked would
  // leave the handlers idle.
  void boxesFollowEachOther() {
    DuplicateFixture f;
    D dialog(f.m(), f.window());
    QCheckBox* size = Box(dialog, D::kSameSizeBox);
    QCheckBox* contents = Box(dialog, D::kSameContentsBox);
    QVERIFY(size->isEnabled() && !size->isChecked());
    contents->click();
    QVERIFY(size->isChecked() && !size->isEnabled());
    contents->click();
    QVERIFY(!size->isChecked() && size->isEnabled());

    QListWidget* list = List(dialog);
    QCheckBox* all = Box(dialog, D::kSelectAllBox);
    QVERIFY(!list->isEnabled() && !all->isEnabled());
    // The path check has to be on first: click() does nothing on a disabled box, so the select-all
    // steps would have no effect.
    Box(dialog, D::kPathCheckBox)->click();
    QVERIFY(list->isEnabled() && all->isEnabled());
    all->click();
    // All three statements of the file, DPATH, HELP and PATH.
    QCOMPARE(list->selectedItems().size(), 3);
    all->click();
    QCOMPARE(list->selectedItems().size(), 0);
    Box(dialog, D::kPathCheckBox)->click();
    QVERIFY(!list->isEnabled() && !all->isEnabled());
  }

  // The state is read while the dialog is still open and OK has not been pressed, which shows that
  // the click alone switches the mode.
  void onBoxTakesEffectAtOnceAndIsColoured() {
    DuplicateFixture f;
    D dialog(f.m(), f.window());
    QCheckBox* on = Box(dialog, D::kOnBox);
    QCOMPARE(TextColour(*on), kBoxOffColour);
    on->click();
    QCOMPARE(int(f.state().on), 1);
    QCOMPARE(TextColour(*on), kBoxOnColour);
    on->click();
    QCOMPARE(int(f.state().on), 0);
    QCOMPARE(TextColour(*on), kBoxOffColour);
  }

  // Starts with every box set and one statement selected, so that each of them has something to
  // lose.
  void clearUnchecksEverythingAndStaysOpen() {
    DuplicateFixture f;
    DuplicateState& d = f.state();
    d.on = 1;
    d.same_size = 1;
    d.same_contents = 1;
    d.path_check = 1;
    d.all_paths_box = 1;
    PathItemsBlock stored;
    stored.names = {"PATH"};
    QCOMPARE(SaveEnvPathItems(f.profile(), stored), APIRET{NO_ERROR});
    D dialog(f.m(), f.window());
    // The dialog must be shown first, or the visibility check after the click could not hold.
    dialog.show();
    DialogItem<QPushButton>(dialog, D::kClearButton)->click();
    QVERIFY(dialog.isVisible());
    for (int id : {D::kOnBox, D::kSameSizeBox, D::kSameContentsBox, D::kPathCheckBox, D::kSelectAllBox}) {
      QVERIFY2(!Box(dialog, id)->isChecked(), qPrintable(QString::number(id)));
    }
    // Same contents had disabled this box, so unchecking alone would leave it locked.
    QVERIFY(Box(dialog, D::kSameSizeBox)->isEnabled());
    // The mode is already off in the session without the dialog being closed.
    QCOMPARE(int(d.on), 0);
    QCOMPARE(TextColour(*Box(dialog, D::kOnBox)), kBoxOffColour);
    QVERIFY(List(dialog)->selectedItems().isEmpty());
  }

  // Uses the plain DialogFixture, which leaves out the step that writes CONFIG.SYS, with a profile
  // that names the file all the same. The failure gives one message and does not keep the dialog
  // from opening or closing.
  void missingConfigSysLeavesTheListEmptyWithAMessage() {
    DialogFixture f("[VYX.0]\nConfigSysName=C:\\CONFIG.SYS\n");
    D dialog(f.m(), f.window());
    QCOMPARE(List(dialog)->count(), 0);
    const std::vector<std::string> errors = f.desktop().errors();
    // QCOMPARE leaves the test when it fails, so the first element is read only if it exists.
    QCOMPARE(errors.size(), std::size_t{1});
    QVERIFY2(errors[0].starts_with("VYX V7.5c is unable to open C:\\CONFIG.SYS!"), errors[0].c_str());
    DialogItem<QPushButton>(dialog, D::kOkButton)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }
};

}  // namespace vyx::testing

// Supplies main with the application object that widgets need. The moc output is included below
// because the test class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(vyx::testing::DuplicateFinderDialogTest)
#include "duplicate_finder_dialog_test.moc"
