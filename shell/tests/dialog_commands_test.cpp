// The main window's commands that open the dialogs of the search request,
// the options, the text strings, metacharacters, duplicate finder,
// directory tools and results folder: each menu item and push button opens
// its dialog modally over the window.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "controls/bubble_help.h"
#include "controls/dialog_items.h"
#include "dirtools/ui/dir_deleter_dialog.h"
#include "dirtools/ui/dir_report_dialog.h"
#include "maintenance/ui/config_sys_dialog.h"
#include "presentation/ui/folder_settings_dialog.h"
#include "presentation/ui/search_criteria_dialog.h"
#include "results/ui/duplicate_finder_dialog.h"
#include "search/ui/attributes_dialog.h"
#include "search/ui/extreme_dialog.h"
#include "search/ui/patterns_dialog.h"
#include "settings/ui/working_options_dialog.h"
#include "shell/control_ids.h"
#include "shell/help_window.h"
#include "shell/main_menu.h"
#include "shell/product_info_dialog.h"
#include "shell/tests/window_fixture.h"
#include "text/ui/metacharacter_dialog.h"
#include "text/ui/text_strings_dialog.h"
#include "uikit/bubble_help.h"

namespace vyx::testing {
namespace {

// Runs open(), which is expected to show a modal dialog, and returns the
// class name of that dialog (empty when none opened); the dialog is
// closed with Escape.
QString OpenedDialog(const std::function<void()>& open) {
  QString name;
  QTimer::singleShot(0, [&name] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    name = QString::fromLatin1(modal->metaObject()->className());
    QTest::keyClick(modal, Qt::Key_Escape);
  });
  open();
  return name;
}

}  // namespace

class DialogCommandsTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(LoadTestResources());
    ::unsetenv("VYX_CONFIG_SYS");
  }

  void commandsOpenTheirDialogs_data() {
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
  }
  void commandsOpenTheirDialogs() {
    QFETCH(int, id);
    QFETCH(QString, dialog);
    WindowFixture f("[VYX.0]\nConfigSysName=C:\\CONFIG.SYS\n");
    f.Write("c/CONFIG.SYS", "SET PATH=C:\\BIN;\r\n");
    f.window().show();
    QPushButton* button = nullptr;
    for (QPushButton* b : f.window().findChildren<QPushButton*>()) {
      if (b->property("vyxId").toInt() == id) button = b;
    }
    QAction* item = f.window().menu().Item(id);
    QVERIFY(button || item);
    const QString opened = OpenedDialog([&] {
      if (button) {
        button->click();
      } else {
        item->trigger();
      }
    });
    QCOMPARE(opened, dialog);
    QVERIFY(f.desktop().errors().empty());
    if (item) QVERIFY(!item->isChecked());  // closed without switching anything on
  }

  // F1 in a dialog shows the dialog's own panel of the help library.
  void f1ShowsTheDialogsHelpPanel_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("panel");
    QTest::newRow("criteria") << ids::kMenuCriteria << SearchCriteriaDialog::kHelpPanel;
    QTest::newRow("patterns") << ids::kMenuPatterns << PatternsDialog::kHelpPanel;
    QTest::newRow("attributes") << ids::kMenuAttributes << AttributesDialog::kHelpPanel;
    QTest::newRow("N-extreme") << ids::kMenuExtremes << ExtremeDialog::kHelpPanel;
    QTest::newRow("working options") << ids::kMenuWorkingOptions << WorkingOptionsDialog::kHelpPanel;
  }
  void f1ShowsTheDialogsHelpPanel() {
    QFETCH(int, id);
    QFETCH(int, panel);
    WindowFixture f;
    f.window().show();
    QVERIFY(f.window().helpWindow());
    int shown = -1;
    QTimer::singleShot(0, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      modal->activateWindow();  // shortcuts act in the active window
      if (!QTest::qWaitForWindowActive(modal)) return;
      QTest::keyClick(modal, Qt::Key_F1);
      shown = f.window().helpWindow()->CurrentPanel();
      if (QWidget* still = QApplication::activeModalWidget()) QTest::keyClick(still, Qt::Key_Escape);
    });
    f.window().menu().Item(id)->trigger();
    QCOMPARE(shown, panel);
    QVERIFY(f.desktop().questions().empty());  // no "help not found" message
  }

  // The working options' "Bubble help" box switches the balloons over the
  // main window's controls off and on again.
  void workingOptionsSwitchTheBalloons() {
    WindowFixture f;
    f.window().show();
    QVERIFY(BubbleHelp::IsOn(f.window()));
    for (const bool expect_on : {false, true}) {
      QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (QCheckBox* box = DialogItem<QCheckBox>(*dialog, WorkingOptionsDialog::kBubbleHelpBox)) box->click();
        dialog->accept();
      });
      f.window().menu().Item(ids::kMenuWorkingOptions)->trigger();
      QCOMPARE(BubbleHelp::IsOn(f.window()), expect_on);
      QCOMPARE(BubbleHelpShown(), expect_on);
    }
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::DialogCommandsTest)
#include "dialog_commands_test.moc"
