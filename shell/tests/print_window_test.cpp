// The main window's Print list and Print file commands: the print dialog
// they open, what it keeps in the profile, the PDF they write, and a long
// list print that is stopped while the window goes on working.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <functional>

#include "uikit/dialog_items.h"
#include "print/print_profile.h"
#include "print/qt/qt_print_backend.h"
#include "print/qt/tests/pdf_text.h"
#include "print/ui/print_commands.h"
#include "print/ui/print_dialog.h"
#include "print/tests/fake_print_backend.h"
#include "settings/profile_access.h"
#include "settings/profile_settings.h"
#include "shell/control_ids.h"
#include "shell/main_controls.h"
#include "shell/tests/window_fixture.h"

namespace vyx::testing {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// Runs answer on the modal dialog of type D that opens next. A dialog that
// answer leaves open (a check in it failed) is closed, so that the test
// goes on to report the failure.
template <typename D>
void WhenOpen(std::function<void(D&)> answer) {
  // The zero timer fires in the next event loop to run, which is the one the dialog starts when it
  // opens. WhenOpen must therefore be called before the action that opens the dialog. The answer
  // is copied into the timer's lambda because WhenOpen has returned by then.
  QTimer::singleShot(0, [answer] {
    // A QPointer turns null if the answer closes and destroys the dialog, so the check after the
    // answer never touches a dead object.
    QPointer<D> dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (!dialog) {
      QWidget* modal = QApplication::activeModalWidget();
      qWarning("open instead: %s", modal ? modal->metaObject()->className() : "nothing");
      // QFAIL records the failure but returns only from this lambda; the test function itself
      // carries on.
      QFAIL("the expected dialog did not open");
      return;
    }
    answer(*dialog);
    // A failed check returns early from the answer and leaves the dialog open, and the modal call
    // waiting on it would then never return.
    if (dialog && dialog->isVisible()) static_cast<QDialog*>(dialog.data())->reject();
  });
}

void ChooseQueue(PrintDialog& d, const QString& description) {
  auto* list = DialogItem<QListWidget>(d, PrintDialog::kQueueList);
  // The whole description must match. If no queue has it, the current choice stays and the checks
  // that follow in the test have to notice.
  const auto found = list->findItems(description, Qt::MatchExactly);
  if (!found.isEmpty()) list->setCurrentItem(found.front());
}

// Accepts the file dialog that asks for the PDF with host_path.
void AnswerPdfFile(const std::string& host_path) {
  WhenOpen<QFileDialog>([host_path](QFileDialog& files) {
    files.selectFile(QString::fromStdString(host_path));
    // QFileDialog makes accept protected, so it is called through QDialog, where it is public.
    static_cast<QDialog&>(files).accept();
  });
}

bool WaitForPrints(MainWindow& w, int timeout_ms = 120000) {
  // qWaitFor keeps handling events while it waits. A print that never started also counts as
  // finished, so a true result proves nothing about the output; the callers read the PDF for that.
  return QTest::qWaitFor([&w] { return w.printing().threads().Running() == 0; }, timeout_ms);
}

}  // namespace

// Clicks through the real dialogs of a fixture window and then reads back the PDF and the profile.
// The modal dialogs block the click that opens them, so an answer is always prepared first with
// WhenOpen, and an inner dialog's answer is prepared inside the outer one's. The prints run on
// after the dialog closes, so WaitForPrints has to come before the PDF is read.
class PrintCommandsTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(LoadTestResources()); }

  void printListShowsTheDialogKeepsTheChoicesAndPrints() {
    WindowFixture f;
    for (int i = 1; i <= 30; ++i) f.window().session().output.AppendOutputLine("C:\\result\\file" + std::to_string(i));
    // The lines were put straight into the output list, so the button is enabled by hand; click
    // does nothing on a disabled button.
    f.c().hwndPrintListboxPushButton->setEnabled(true);
    const std::string pdf = f.HostPath("c/list.pdf");
    bool shown = false;
    WhenOpen<PrintDialog>([&](PrintDialog& d) {
      shown = true;
      // Only the start of the default title is compared, since the print date follows it.
      QVERIFY(DialogItem<QLineEdit>(d, PrintDialog::kTitleField)->text().startsWith("VYX V7.5c Output Print Date: "));
      QCOMPARE(DialogItem<QLabel>(d, PrintDialog::kFontText)->text(), QStringLiteral("Courier Pointsize 8.0"));
      QCOMPARE(DialogItem<QSpinBox>(d, PrintDialog::kTabWidthSpin)->value(), 3);
      QCOMPARE(DialogItem<QSpinBox>(d, PrintDialog::kLeftMarginSpin)->value(), 0);
      ChooseQueue(d, "print to PDF file");
      QCOMPARE(DialogItem<QLabel>(d, PrintDialog::kQueueNameText)->text(), QStringLiteral("PDF_FILE"));
      QCOMPARE(DialogItem<QLabel>(d, PrintDialog::kQueueDescriptionText)->text(), QStringLiteral("print to PDF file"));
      DialogItem<QLineEdit>(d, PrintDialog::kTitleField)->setText(QStringLiteral("Results"));
      DialogItem<QSpinBox>(d, PrintDialog::kLeftMarginSpin)->setValue(2);
      DialogItem<QSpinBox>(d, PrintDialog::kTabWidthSpin)->setValue(4);
      // The OK click below opens the file dialog and does not return until it is answered, so its
      // answer must be waiting already.
      AnswerPdfFile(pdf);
      DialogItem<QPushButton>(d, PrintDialog::kOkButton)->click();
    });
    f.c().hwndPrintListboxPushButton->click();
    // The click returns only after the dialog has closed, so the flag is final here.
    QVERIFY(shown);
    QVERIFY(WaitForPrints(f.window()));
    QCOMPARE(f.window().tools().ulPrintThreadCount.load(), 0);

    // The 8 is the point size the dialog showed for its font.
    const Pages pages = PdfPages(pdf, TypewriterCharWidth(8));
    QVERIFY(!pages.empty());
    QCOMPARE(QString::fromStdString(pages[0][0]), QStringLiteral("Results  Page:    1"));
    QCOMPARE(QString::fromStdString(pages[0][1]), QStringLiteral("VYX V7.5c Search results"));
    QCOMPARE(QString::fromStdString(pages[0][3]), QStringLiteral("C:\\result\\file1"));
    // The end line must be the last line of the last page, which shows that the print ran to its
    // end.
    QCOMPARE(QString::fromStdString(pages.back().back()), QStringLiteral("*** End of Print ***"));
    QVERIFY(f.desktop().errors().empty());

    // The choices are in the profile, and the next dialog starts from them.
    const Profile& p = f.profile();
    QCOMPARE(ReadString(p, print_keys::kPrintQueue), std::string("PDF_FILE"));
    QCOMPARE(ReadString(p, print_keys::kPrintTitle), std::string("Results"));
    QCOMPARE(ReadInteger(p, print_keys::kPrintLeftMargin), 2);
    QCOMPARE(ReadInteger(p, print_keys::kPrintTabWidth), 4);
    // A new window is made so that the values in its dialog have to come from the profile.
    f.MakeWindow();
    f.c().hwndPrintListboxPushButton->setEnabled(true);
    WhenOpen<PrintDialog>([](PrintDialog& d) {
      QCOMPARE(DialogItem<QSpinBox>(d, PrintDialog::kLeftMarginSpin)->value(), 2);
      QCOMPARE(DialogItem<QSpinBox>(d, PrintDialog::kTabWidthSpin)->value(), 4);
      QCOMPARE(DialogItem<QLabel>(d, PrintDialog::kQueueNameText)->text(), QStringLiteral("PDF_FILE"));
      DialogItem<QPushButton>(d, PrintDialog::kCancelButton)->click();
    });
    f.c().hwndPrintListboxPushButton->click();
    // Cancel must not have started a print.
    QCOMPARE(f.window().printing().threads().Running(), 0);
  }

  void printFilePrintsTheSelectedFilesText() {
    WindowFixture f;
    f.Write("c/docs/a.txt", "alpha\r\n\tbeta\r\n");
    // The file is printed from the host path kept beside its line.
    f.window().session().output.AppendFileLine("C:\\docs\\a.txt", f.HostPath("c/docs/a.txt"));
    // The second line shows b.txt but carries the host path of a.txt. The PDF must then name b.txt
    // in its heading and hold the text of a.txt, which proves which of the two is used where.
    f.window().session().output.AppendFileLine("C:\\shown\\b.txt", f.HostPath("c/docs/a.txt"));
    // Selection counts from 0, so this is the b.txt line.
    f.window().session().output.Select(1);
    const std::string pdf = f.HostPath("c/file.pdf");
    WhenOpen<PrintDialog>([&](PrintDialog& d) {
      ChooseQueue(d, "print to PDF file");
      AnswerPdfFile(pdf);
      DialogItem<QPushButton>(d, PrintDialog::kOkButton)->click();
    });
    // The command follows the selected line (the button's state with it).
    f.window().Command(ids::kPrintPushButton);
    QVERIFY(WaitForPrints(f.window()));
    const Pages pages = PdfPages(pdf, TypewriterCharWidth(8));
    QCOMPARE(pages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(pages[0][0]).startsWith("VYX V7.5c Output PrintDate: "));
    QCOMPARE(pages[0][1], std::string("C:\\shown\\b.txt"));
    QCOMPARE(pages[0][3], std::string("alpha"));
    QCOMPARE(pages[0][4], std::string("   beta"));  // tab width 3
    QVERIFY(f.desktop().errors().empty());
  }

  void theFontAndJobPropertiesButtonsOpenTheirDialogs() {
    WindowFixture f;
    f.c().hwndPrintListboxPushButton->setEnabled(true);
    bool font_dialog = false, page_setup = false;
    QString font_text;
    WhenOpen<PrintDialog>([&](PrintDialog& d) {
      // The font click blocks until the font dialog is closed, so the label can be read straight
      // after it. The page setup answer is prepared only then: two answers waiting together would
      // both fire on the first dialog.
      WhenOpen<QFontDialog>([&](QFontDialog& fonts) {
        font_dialog = true;
        QFont chosen(QStringLiteral("DejaVu Serif"));
        chosen.setPointSize(12);
        fonts.setCurrentFont(chosen);
        fonts.accept();
      });
      DialogItem<QPushButton>(d, PrintDialog::kFontButton)->click();
      font_text = DialogItem<QLabel>(d, PrintDialog::kFontText)->text();
      WhenOpen<QPageSetupDialog>([&](QPageSetupDialog& setup) {
        page_setup = true;
        setup.reject();
      });
      DialogItem<QPushButton>(d, PrintDialog::kJobPropertiesButton)->click();
      DialogItem<QPushButton>(d, PrintDialog::kCancelButton)->click();
    });
    f.c().hwndPrintListboxPushButton->click();
    QVERIFY(font_dialog);
    QVERIFY(page_setup);
    QCOMPARE(font_text, QStringLiteral("DejaVu Serif Pointsize 12.0000"));
    // The print dialog was left with Cancel, yet the chosen font is in the profile: the font is
    // kept independently of the OK button.
    const std::optional<FontAttrs> stored = LoadPrintFont(f.profile());
    QVERIFY(stored);
    QCOMPARE(stored->face_name, std::string("DejaVu Serif"));
    QCOMPARE(ReadString(f.profile(), profile_keys::kPrintFontPointSize), std::string("12.0000"));
    QVERIFY(f.desktop().errors().empty());
  }

  void withoutQueuesTheDialogDoesNotOpen() {
    WindowFixture f;
    FakeBackend backend;
    backend.queues.clear();
    PrintSettings settings;
    // No answer is prepared here, because the call must return 0 without opening anything. The
    // error text is read from the fixture's desktop.
    QCOMPARE(RunPrintDialog(f.m(), f.window(), backend, settings), 0);
    QCOMPARE(f.desktop().errors(), std::vector<std::string>{"No printer queue installed!"});
    QVERIFY(!QApplication::activeModalWidget());
  }

  void aLongListPrintCompletesOrStopsWhileTheWindowWorks() {
    WindowFixture f;
    std::string line;
    for (int i = 1; i <= 100000; ++i) {
      f.window().session().output.AppendOutputLine("C:\\tree\\dir" + std::to_string(i % 97) + "\\file" + std::to_string(i) + ".txt");
    }
    f.c().hwndPrintListboxPushButton->setEnabled(true);
    // Starts one print of the whole list. It returns when the print dialog has closed, while the
    // print itself may still be running.
    const auto print_to = [&f](const std::string& pdf) {
      WhenOpen<PrintDialog>([pdf](PrintDialog& d) {
        ChooseQueue(d, "print to PDF file");
        AnswerPdfFile(pdf);
        DialogItem<QPushButton>(d, PrintDialog::kOkButton)->click();
      });
      f.c().hwndPrintListboxPushButton->click();
    };

    // Stopped: an exit asked for while printing is refused, and the print
    // hurries to its end with the lines so far.
    const std::string stopped_pdf = f.HostPath("c/stopped.pdf");
    print_to(stopped_pdf);
    // The exit must be asked for while a print is counted as running; asked before that, it would
    // not meet the refusal tested here.
    QVERIFY(QTest::qWaitFor([&f] { return f.window().tools().ulPrintThreadCount == 1; }, 60000));
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    // At 5 ms a free event loop gives about 40 ticks in the 200 ms below, so the demand for more
    // than 10 leaves room for a slow machine but not for a blocked window.
    ticker.start(5);
    QTest::qWait(200);
    // The answer is queued before the command so that it is there for a question the exit asks.
    f.desktop().QueueAnswer(Answer::Yes);
    f.window().Command(ids::kMenuExit);
    QCOMPARE(f.desktop().errors(), std::vector<std::string>{
        "You have 1 thread open which spools the search results. Run VYX V7.5c until the spooling is done."});
    QVERIFY(!f.window().exitDone());
    QVERIFY(WaitForPrints(f.window()));
    QVERIFY(ticks > 10);  // the window's event loop ran while it printed
    QCOMPARE(f.window().tools().ulPrintThreadCount.load(), 0);
    const Pages stopped = PdfPages(stopped_pdf);
    QVERIFY(!stopped.empty());
    // 100000 lines would fit in fewer than 1000 pages only at more than 100 lines a page, so this
    // bound shows that the print was cut short.
    QVERIFY(stopped.size() < 1000);

    // Completed: every line, then the end line.
    f.desktop().Clear();
    const std::string full_pdf = f.HostPath("c/full.pdf");
    QElapsedTimer clock;
    clock.start();
    print_to(full_pdf);
    QVERIFY(WaitForPrints(f.window(), 280000));
    qInfo("100000 lines printed to PDF in %lld ms", static_cast<long long>(clock.elapsed()));
    QVERIFY(f.desktop().errors().empty());
    const Pages full = PdfPages(full_pdf);
    QVERIFY(full.size() > stopped.size());
    QCOMPARE(QString::fromStdString(full.back().back()).trimmed(), QStringLiteral("*** End of Print ***"));
    std::size_t lines = 0;
    for (const auto& page : full) {
      // The headings and the end line contain no \file, so this counts list lines only, and a lost
      // or doubled line changes the total.
      for (const std::string& l : page) lines += l.find("\\file") != std::string::npos ? 1 : 0;
    }
    QCOMPARE(lines, std::size_t{100000});
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::PrintCommandsTest)
#include "print_window_test.moc"
