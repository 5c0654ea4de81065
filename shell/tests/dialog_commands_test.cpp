// The main window's commands that open the text strings, metacharacter,
// duplicate finder, directory tool and results folder dialogs: each menu
// item and push button opens its dialog modally over the window.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "dirtools/ui/dir_deleter_dialog.h"
#include "dirtools/ui/dir_report_dialog.h"
#include "maintenance/ui/config_sys_dialog.h"
#include "presentation/ui/folder_settings_dialog.h"
#include "results/ui/duplicate_finder_dialog.h"
#include "shell/control_ids.h"
#include "shell/main_menu.h"
#include "shell/tests/window_fixture.h"
#include "text/ui/metacharacter_dialog.h"
#include "text/ui/text_strings_dialog.h"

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
    QTest::newRow("button 1057") << ids::kDirSizePushButton
                                 << QString::fromLatin1(DirReportDialog::staticMetaObject.className());
    QTest::newRow("button 1058") << ids::kDelDirPushButton
                                 << QString::fromLatin1(DirDeleterDialog::staticMetaObject.className());
    QTest::newRow("menu 535") << ids::kMenuFolderPath
                              << QString::fromLatin1(FolderSettingsDialog::staticMetaObject.className());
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
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::DialogCommandsTest)
#include "dialog_commands_test.moc"
