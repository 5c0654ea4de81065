// The standard file and font dialogs (FileOpen, SetFont): what they give
// back in DOS form, cancelling, a bad initial drive, a choice on no drive,
// a pattern that names its directory, and the owner hidden while they run.
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>

#include "platform/drives.h"
#include "platform/recording_desktop.h"
#include "resources/resource_library.h"
#include "uikit/file_dialog.h"
#include "uikit/font_dialog.h"

namespace vyx::testing {
namespace {

// Runs answer on the modal dialog that call opens, while it runs.
template <typename Dialog>
void Answering(const std::function<void(Dialog&)>& answer, const std::function<void()>& call) {
  // Stays false when no dialog of the expected class was the active modal one as the timer fired,
  // so a call that opens nothing fails the test.
  bool answered = false;
  // call() blocks in the dialog's own event loop, so the answer has to be queued beforehand; the
  // zero timer fires once that loop runs.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    answered = true;
    answer(*dialog);
  });
  call();
  QVERIFY(answered);
}

}  // namespace

// The tests pin down how the two functions report their outcome. FileOpen returns 1 both for a
// choice and for a cancel, and only lReturn == 1 marks a choice; it returns 0 after reporting an
// error. SetFont returns 0 for a chosen font and 1 for a cancel.
class FileFontDialogsTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(LoadResourceLibrary().has_value());
    QVERIFY(dir_.isValid());
    QVERIFY(QDir(dir_.path()).mkpath(QStringLiteral("docs")));
    // The last argument replaces a VYX_DRIVES already in the environment, so the tests run on
    // their own map, in which C: is the temporary directory.
    setenv("VYX_DRIVES", ("C=" + dir_.path().toStdString()).c_str(), 1);
    ConfigureDrives();
    // The owner must be visible from the start: the tests check that it is hidden during a dialog
    // and visible after it.
    owner_.show();
  }

  void fileModeGivesDirectoryAndName() {
    FileChoice choice;
    bool owner_hidden = false;
    Answering<QFileDialog>(
        [&](QFileDialog& d) {
          owner_hidden = !owner_.isVisible();
          QCOMPARE(d.windowTitle(), QStringLiteral("Pick one"));
          QCOMPARE(d.labelText(QFileDialog::Accept), QStringLiteral("Use File!"));
          // No test creates new.txt, so this also shows that File mode takes a name that does not
          // exist yet.
          d.selectFile(dir_.filePath(QStringLiteral("docs/new.txt")));
          // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so
          // the file dialog's own version still runs.
          static_cast<QDialog&>(d).accept();
        },
        [&] { QCOMPARE(FileOpen(owner_, FileOpenMode::File, choice, "Pick one", {}, "C:"), 1); });
    QVERIFY(owner_hidden);
    QVERIFY(owner_.isVisible());
    QCOMPARE(choice.lReturn, 1);
    QCOMPARE(choice.directory, std::string("C:\\docs\\"));
    QCOMPARE(choice.name, std::string("new.txt"));
  }

  void directoryModeGivesTheDirectoryWithoutSeparator_data() {
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("expected");
    QTest::newRow("below the root") << QStringLiteral("docs") << QStringLiteral("C:\\docs");
    QTest::newRow("the root keeps it") << QString() << QStringLiteral("C:\\");
  }
  void directoryModeGivesTheDirectoryWithoutSeparator() {
    QFETCH(QString, relative);
    QFETCH(QString, expected);
    FileChoice choice;
    Answering<QFileDialog>(
        [&](QFileDialog& d) {
          QCOMPARE(d.fileMode(), QFileDialog::Directory);
          QCOMPARE(d.windowTitle(), QStringLiteral("VYX V7.5c Directory selection"));
          d.setDirectory(relative.isEmpty() ? dir_.path() : dir_.filePath(relative));
          d.selectFile(relative.isEmpty() ? dir_.path() : dir_.filePath(relative));
          static_cast<QDialog&>(d).accept();
        },
        [&] { QCOMPARE(FileOpen(owner_, FileOpenMode::Directory, choice), 1); });
    QCOMPARE(choice.lReturn, 1);
    QCOMPARE(QString::fromStdString(choice.directory), expected);
    QVERIFY(choice.name.empty());
  }

  void cancellingReturnsOneWithNothingChosen() {
    FileChoice choice;
    // Filled in beforehand to show that a cancel clears the record rather than leaving an earlier
    // choice in it.
    choice.directory = "stale";
    Answering<QFileDialog>([](QFileDialog& d) { d.reject(); },
                           [&] { QCOMPARE(FileOpen(owner_, FileOpenMode::File, choice), 1); });
    QVERIFY(choice.lReturn != 1);
    QVERIFY(choice.directory.empty());
    QVERIFY(choice.name.empty());
    QVERIFY(owner_.isVisible());
  }

  // What lies on no drive of the drive map is not taken: the message names
  // it, and the caller gets nothing.
  void aChoiceOnNoDriveIsNamedAndNotTaken_data() {
    QTest::addColumn<bool>("directory");
    QTest::newRow("file") << false;
    QTest::newRow("directory") << true;
  }
  void aChoiceOnNoDriveIsNamedAndNotTaken() {
    QFETCH(bool, directory);
    QTemporaryDir elsewhere;  // beside the directory of drive C:, on no drive
    QVERIFY(elsewhere.isValid());
    QFile outside(elsewhere.filePath(QStringLiteral("outside.txt")));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.close();
    const QString chosen = directory ? elsewhere.path() : outside.fileName();
    // Not passed to FileOpen, yet its errors() are checked below, so it has to exist before the
    // call.
    RecordingDesktop desktop;
    FileChoice choice;
    Answering<QFileDialog>(
        [&](QFileDialog& d) {
          if (directory) d.setDirectory(chosen);
          d.selectFile(chosen);
          static_cast<QDialog&>(d).accept();
          if (d.isVisible()) d.reject();  // not taken: fail below, never hang
        },
        [&] {
          QCOMPARE(FileOpen(owner_, directory ? FileOpenMode::Directory : FileOpenMode::File, choice), 0);
        });
    QVERIFY(choice.lReturn != 1);
    QVERIFY(choice.directory.empty() && choice.name.empty());
    // The message names the host path, since a path outside the drive map has no DOS form.
    QCOMPARE(desktop.errors(), std::vector<std::string>{"The path " + QDir::cleanPath(chosen).toStdString() +
                                                        " is not valid: it lies on no drive of VYX V7.5c."});
    QVERIFY(owner_.isVisible());
  }

  // A pattern that names a directory starts the dialog there, with its name.
  void aPatternWithADirectoryStartsThere() {
    QString started, filter;
    FileChoice choice;
    Answering<QFileDialog>(
        [&](QFileDialog& d) {
          // Read while the dialog runs, because it is out of reach once FileOpen has returned.
          started = d.directory().absolutePath();
          filter = d.selectedNameFilter();
          d.reject();
        },
        [&] { QCOMPARE(FileOpen(owner_, FileOpenMode::File, choice, {}, {}, {}, "C:\\docs\\*.TXT"), 1); });
    QCOMPARE(started, QDir(dir_.filePath(QStringLiteral("docs"))).absolutePath());
    QCOMPARE(filter, QStringLiteral("*.TXT"));
  }

  void aDriveThatDoesNotExistIsReported() {
    RecordingDesktop desktop;
    FileChoice choice;
    // Called without Answering: the drive has to be refused before a dialog opens, as nothing here
    // would close one.
    QCOMPARE(FileOpen(owner_, FileOpenMode::Directory, choice, {}, {}, "Q:"), 0);
    QCOMPARE(desktop.errors(), std::vector<std::string>{"Drive Q: is not valid."});
    QVERIFY(owner_.isVisible());
  }

  void aChosenFontComesBackWithItsSizeAndIsOfferedNextTime() {
    FontAttrs font;
    font.face_name = "DejaVu Sans";
    int32_t size = 0;
    Answering<QFontDialog>(
        [](QFontDialog& d) {
          QCOMPARE(d.windowTitle(), QStringLiteral("VYX V7.5c Font selection"));
          QFont chosen(QStringLiteral("DejaVu Serif"));
          chosen.setPointSize(14);
          chosen.setBold(true);
          d.setCurrentFont(chosen);
          static_cast<QDialog&>(d).accept();
        },
        [&] { QCOMPARE(SetFont(owner_, font, &size), 0); });
    QCOMPARE(font.face_name, std::string("DejaVu Serif"));
    QCOMPARE(font.selection & 0x20, 0x20);
    QCOMPARE(font.font_use, uint16_t{4});
    // The size holds whole points in its upper 16 bits, so 14 points are 14 * 65536 = 917504. The
    // baseline extent below is in pixels, cut to a whole number: at 96 dpi, 14 / 72 * 96 = 18.67
    // gives 18.
    QCOMPARE(size, 14 << 16);
    QCOMPARE(font.max_baseline_ext, static_cast<int32_t>(14.0 / 72 * owner_.logicalDpiY()));
    QCOMPARE(LastChosenFontSize(), 14 << 16);

    // Another caller's font opens with that size; cancelling keeps the font.
    FontAttrs other;
    // Only the face name is set and no size is passed, so the 14 points offered can come only from
    // the size remembered by the first call.
    other.face_name = "DejaVu Sans Mono";
    double offered = 0;
    Answering<QFontDialog>(
        [&](QFontDialog& d) {
          offered = d.currentFont().pointSizeF();
          d.reject();
        },
        [&] { QCOMPARE(SetFont(owner_, other), 1); });
    QCOMPARE(offered, 14.0);
    QCOMPARE(other.face_name, std::string("DejaVu Sans Mono"));
  }

  void aRunningDialogAsOwnerStaysVisible() {
    QDialog dialog_owner;
    dialog_owner.show();
    // Starts as false and is set only in the callback, so a dialog that never ran fails the check
    // too. Looking after the call would prove nothing, as a hidden owner is shown again by then.
    bool visible_during = false;
    FileChoice choice;
    Answering<QFileDialog>(
        [&](QFileDialog& d) {
          visible_during = dialog_owner.isVisible();
          d.reject();
        },
        [&] { FileOpen(dialog_owner, FileOpenMode::File, choice); });
    QVERIFY(visible_during);
  }

 private:
  QTemporaryDir dir_;
  QMainWindow owner_;
};

}  // namespace vyx::testing

// Supplies main() with the QApplication that widgets need. The .moc file is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(vyx::testing::FileFontDialogsTest)
#include "file_font_dialogs_test.moc"
