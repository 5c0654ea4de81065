// The other views of the results, driven through the main window: the
// details view beside the output list (the same files, selection in step
// both ways), Save list, and the clipboard viewer handing text to string 1.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "uikit/dialog_items.h"
#include "uikit/square_button.h"
#include "presentation/clipboard_state.h"
#include "presentation/ui/clipboard_viewer.h"
#include "presentation/ui/details_model.h"
#include "presentation/ui/details_view.h"
#include "presentation/ui/result_file_dialog.h"
#include "settings/profile_access.h"
#include "settings/profile_settings.h"
#include "settings/profile_keys.h"
#include "shell/control_ids.h"
#include "shell/output_line_painter.h"
#include "shell/output_list_view.h"
#include "shell/tests/window_fixture.h"

namespace vyx::testing {
namespace {

void Search(WindowFixture& f) {
  MainWindow& w = f.window();
  f.c().hwndSearchPushButton->click();
  QTRY_VERIFY_WITH_TIMEOUT(w.session().state.iSearchState == 0 && f.c().hwndSearchPushButton->isEnabled(), 20000);
  w.session().search_thread.join();
  f.c().hwndOutputLbox->RefreshNow();
}

// The file lines of the output list: host path -> row.
std::map<std::string, std::size_t> FileRows(const OutputList& list) {
  std::map<std::string, std::size_t> rows;
  std::size_t row = 0;
  list.ForEachEntry(0, [&](std::string_view, std::string_view host) {
    if (!host.empty()) rows.emplace(std::string(host), row);
    ++row;
  });
  return rows;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

constexpr const char* kProfile = "[VYX.0]\nDrives=[-C-]\nDosPattern=*.txt\nSearchText=hello\n";

void WriteTree(WindowFixture& f) {
  f.Write("c/one.txt", "say hello\n");
  f.Write("c/docs/two.txt", "hello again\n");
  f.Write("c/docs/three.txt", "and hello\n");
  f.Write("c/docs/none.txt", "nothing\n");
}

}  // namespace

class ResultViewsTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(LoadTestResources()); }

  // Opened before the search, the view fills while it runs and then lists
  // the files of the output list; a selection on either side selects the
  // same file on the other, and Enter on a record opens its list line.
  void detailsViewFollowsTheListBothWays() {
    WindowFixture f(kProfile);
    WriteTree(f);
    MainWindow& w = f.window();
    w.show();
    w.Command(ids::kContPushButton);
    DetailsView* view = w.detailsView();
    QVERIFY(view && view->isVisible());
    Search(f);
    view->TakeFound();

    const std::map<std::string, std::size_t> rows = FileRows(w.session().output);
    QCOMPARE(rows.size(), std::size_t{3});
    DetailsModel& model = view->model();
    std::set<std::string> listed;
    for (int r = 0; r < model.rowCount(); ++r) listed.insert(model.Record(r).host_path);
    std::set<std::string> expected;
    for (const auto& [host, row] : rows) expected.insert(host);
    QCOMPARE(listed, expected);
    QVERIFY(model.Record(0).name.starts_with("C:\\"));
    QVERIFY(!model.Record(0).size.empty() && !model.Record(0).last_write.empty());

    // The view selects: the list follows.
    for (int r = 0; r < model.rowCount(); ++r) {
      view->selection().setCurrentIndex(model.index(r, 0), QItemSelectionModel::ClearAndSelect);
      QCOMPARE(w.session().output.Selected(), std::optional<std::size_t>(rows.at(model.Record(r).host_path)));
    }
    // The list selects: the view follows.
    for (const auto& [host, row] : rows) {
      f.c().hwndOutputLbox->SelectRow(row);
      QCOMPARE(view->selection().currentIndex().row(), *model.RowOf(host));
      QCOMPARE(view->selection().selectedRows().size(), 1);
      QVERIFY(view->selection().isRowSelected(*model.RowOf(host)));
    }
    // A record made current without a selection (as when the view takes the
    // focus) is selected on both sides.
    view->selection().clearSelection();
    view->selection().setCurrentIndex(model.index(2, 0), QItemSelectionModel::NoUpdate);
    QVERIFY(view->selection().isRowSelected(2));
    QCOMPARE(w.session().output.Selected(), std::optional<std::size_t>(rows.at(model.Record(2).host_path)));
    // Another line of the list is no file: the view stays, nothing is said.
    f.c().hwndOutputLbox->SelectRow(0);
    QVERIFY(f.desktop().errors().empty());

    // Enter on a record opens its list line: the editor gets the file (run
    // through a terminal stand-in that starts the command it is given).
    f.Write("bin/terminal", "#!/bin/sh\nwhile [ $# -gt 0 ] && [ \"$1\" != -e ]; do shift; done\nshift\n"
                            "exec \"$@\" < /dev/null > /dev/null 2>&1\n");
    std::filesystem::permissions(f.HostPath("bin/terminal"), std::filesystem::perms::owner_all);
    ::setenv("VYX_TERMINAL", f.HostPath("bin/terminal").c_str(), 1);
    f.Write("c/ed/myedit", "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + f.HostPath("editor") + "'\n");
    std::filesystem::permissions(f.HostPath("c/ed/myedit"), std::filesystem::perms::owner_all);
    SaveEditorSettings(f.profile(), EditorSettings{"myedit", "C:\\ed", ""});
    QSignalSpy entered(f.c().hwndOutputLbox, &OutputListView::lineEntered);
    emit view->currentItemView().activated(model.index(1, 0));
    QCOMPARE(entered.count(), 1);
    QCOMPARE(entered.at(0).at(0).value<std::size_t>(), rows.at(model.Record(1).host_path));
    QCOMPARE(w.session().output.Selected(), std::optional<std::size_t>(rows.at(model.Record(1).host_path)));
    QVERIFY(QTest::qWaitFor([&] { return std::filesystem::exists(f.HostPath("editor")); }, 30000));
    QTRY_COMPARE(ReadAll(f.HostPath("editor")), model.Record(1).host_path + "\n");
  }

  // Opened after the search, the view shows the files the list holds, with
  // their details, and selecting one in the list finds its record; it then
  // follows the next searches (each empties it first). Closed and opened
  // again, it shows the list's files once more.
  void detailsViewOpenedAfterTheSearchShowsTheListedFiles() {
    WindowFixture f(kProfile);
    WriteTree(f);
    MainWindow& w = f.window();
    w.show();
    Search(f);
    w.Command(ids::kContPushButton);
    DetailsView* view = w.detailsView();
    QVERIFY(view && view->isVisible());
    const std::map<std::string, std::size_t> rows = FileRows(w.session().output);
    QCOMPARE(rows.size(), std::size_t{3});
    const auto hosts = [](const DetailsModel& model) {
      std::multiset<std::string> listed;
      for (int r = 0; r < model.rowCount(); ++r) listed.insert(model.Record(r).host_path);
      return listed;
    };
    std::multiset<std::string> expected;
    for (const auto& [host, row] : rows) expected.insert(host);
    QCOMPARE(hosts(view->model()), expected);
    const std::optional<int> one = view->model().RowOf(f.HostPath("c/one.txt"));
    QVERIFY(one);
    const DetailsRecord& record = view->model().Record(*one);
    QCOMPARE(record.name, std::string("C:\\one.txt"));
    QCOMPARE(record.size, std::string("10"));
    QVERIFY(!record.last_write.empty() && !record.allocated.empty());
    for (const auto& [host, row] : rows) {
      f.c().hwndOutputLbox->SelectRow(row);
      QCOMPARE(view->selection().currentIndex().row(), *view->model().RowOf(host));
    }
    QVERIFY(f.desktop().errors().empty());

    f.Write("c/four.txt", "hello four\n");
    Search(f);
    view->TakeFound();
    QCOMPARE(view->model().rowCount(), 4);  // found while open; the old records gone
    expected.insert(f.HostPath("c/four.txt"));
    QCOMPARE(hosts(view->model()), expected);

    view->close();
    QVERIFY(!view->isVisible());
    std::filesystem::remove(f.HostPath("c/docs/two.txt"));  // gone since: no record
    w.Command(ids::kContPushButton);
    view->TakeFound();
    expected.erase(f.HostPath("c/docs/two.txt"));
    QCOMPARE(hosts(view->model()), expected);
  }

  void detailsViewViewsAndClosing() {
    WindowFixture f(kProfile);
    WriteTree(f);
    MainWindow& w = f.window();
    w.show();
    w.Command(ids::kContPushButton);
    Search(f);
    DetailsView* view = w.detailsView();
    view->TakeFound();
    for (int command : {DetailsView::kNameView, DetailsView::kTextView, DetailsView::kIconView}) {
      view->SetView(command);
      QCOMPARE(view->CurrentView(), command);
      QCOMPARE(view->currentItemView().model(), static_cast<QAbstractItemModel*>(&view->model()));
    }
    view->SetView(DetailsView::kDetailsView);
    auto* table = qobject_cast<QTreeView*>(&view->currentItemView());
    QVERIFY(table);
    QStringList titles;
    for (int c = 0; c < view->model().columnCount(); ++c) {
      titles << view->model().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    QCOMPARE(titles, (QStringList{"Name", "Last Write", "Last Access", "Creation", "Size", "Allocated"}));

    // A deleted file leaves the view.
    const std::string host = view->model().Record(0).host_path;
    view->RemoveFile(host);
    QCOMPARE(view->model().rowCount(), 2);
    QVERIFY(!view->model().RowOf(host));

    // Closing is refused while a search runs; afterwards the view empties.
    w.session().state.iSearchState = 1;
    view->close();
    QVERIFY(view->isVisible());
    QCOMPARE(f.desktop().errors(), std::vector<std::string>{"Stop current search before you close this window."});
    w.session().state.iSearchState = 0;
    view->close();
    QVERIFY(!view->isVisible());
    QCOMPARE(view->model().rowCount(), 0);
    QVERIFY(!w.session().view().DetailsViewOpen());
  }

  // Save list writes exactly the lines of the output list, in order, and
  // keeps the name under "WriteFile".
  void saveListWritesTheListsLines() {
    WindowFixture f(kProfile);
    WriteTree(f);
    Search(f);
    MainWindow& w = f.window();
    ResultFileDialog dialog(f.m(), w);
    QVERIFY(dialog.nameField().text().endsWith(QStringLiteral("RESULTS.TXT")));
    dialog.nameField().setText(QStringLiteral("c.txt"));
    QCOMPARE(dialog.Write(), 0);
    QCOMPARE(f.desktop().errors(), std::vector<std::string>{"You must specify a path and a file name."});

    dialog.nameField().setText(QStringLiteral("C:\\saved.txt"));
    QCOMPARE(dialog.Write(), 1);
    std::string expected;
    for (const std::string& line : w.session().output.LinesFrom(0)) expected += line + "\n";
    QCOMPARE(ReadAll(f.HostPath("c/saved.txt")), expected);
    QVERIFY(w.session().output.ItemCount() > 10);
    QCOMPARE(ReadString(f.profile(), profile_keys::kWriteFile), std::string("C:\\saved.txt"));
    QVERIFY(!DialogItem<SquareButton>(dialog, ResultFileDialog::kEditButton)->isEnabled());  // no editor given

    // The Save list button opens the dialog.
    QString opened;
    QTimer::singleShot(0, [&opened] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
      }
    });
    w.Command(ids::kSaveListboxPushButton);
    QCOMPARE(opened, QString::fromLatin1(ResultFileDialog::staticMetaObject.className()));
  }

  // The font command: the chosen font is stored under "ListboxFont", the
  // list draws in it at once, and the next start takes it again.
  void listFontCommandKeepsTheChosenFont() {
    WindowFixture f;
    MainWindow& w = f.window();
    w.show();
    QFont wanted(QStringLiteral("DejaVu Serif"));
    wanted.setPointSize(16);
    bool seen = false;
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      seen = true;
      dialog->setCurrentFont(wanted);
      dialog->accept();
    });
    w.Command(ids::kMenuListFont);
    QVERIFY(seen);
    OutputListView& list = *f.c().hwndOutputLbox;
    QCOMPARE(QFontInfo(list.ListFont()).family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(list.ListFont().pointSize(), 16);
    QCOMPARE(list.linePainter().RowHeight(), QFontMetrics(list.ListFont()).height() + 2);
    const std::optional<FontAttrs> stored = LoadListboxFont(f.profile());
    QVERIFY(stored);
    QCOMPARE(stored->face_name, std::string("DejaVu Serif"));

    f.MakeWindow();
    QCOMPARE(QFontInfo(f.c().hwndOutputLbox->ListFont()).family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(f.c().hwndOutputLbox->ListFont().pointSize(), 16);
  }

  // The clipboard viewer shows the clipboard's text and puts a piece of it
  // into text string 1.
  void clipboardTextBecomesTheSearchText() {
    WindowFixture f;
    MainWindow& w = f.window();
    w.show();
    ClipboardState& state = SharedClipboardState();
    state.iTextKept = 0;
    state.iViewerOn = 0;
    QApplication::clipboard()->setText(QStringLiteral("find this text"));
    w.Command(ids::kClipPushButton);
    ClipboardViewer* viewer = w.clipboardViewer();
    QVERIFY(viewer && viewer->isVisible());
    QCOMPARE(viewer->windowTitle(), QStringLiteral("VYX V7.5c Clipboard"));
    QCOMPARE(viewer->textField().toPlainText(), QStringLiteral("find this text"));

    // Without a selection the beginning is used.
    QVERIFY(viewer->UseClipText());
    QCOMPARE(f.c().hwndSearchCritEfield->text(), QStringLiteral("find this text"));
    QCOMPARE(w.session().state.text_search.text[0], std::string("find this text"));
    // A selection is used alone.
    QTextCursor cursor = viewer->textField().textCursor();
    cursor.setPosition(5);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    viewer->textField().setTextCursor(cursor);
    QVERIFY(viewer->UseClipText());
    QCOMPARE(f.c().hwndSearchCritEfield->text(), QStringLiteral("this"));

    // 12000 characters are shown cut to 10000; a selection of 1200 is refused.
    QApplication::clipboard()->setText(QString(12000, QLatin1Char('x')));
    w.Command(ids::kClipPushButton);
    QCOMPARE(viewer->textField().toPlainText().size(), 10000);
    cursor = viewer->textField().textCursor();
    cursor.setPosition(0);
    cursor.setPosition(1200, QTextCursor::KeepAnchor);
    viewer->textField().setTextCursor(cursor);
    QVERIFY(!viewer->UseClipText());
    QCOMPARE(f.desktop().errors(), std::vector<std::string>{"Only 1000 characters can be selected!\n"});
    QCOMPARE(f.c().hwndSearchCritEfield->text(), QStringLiteral("this"));
    cursor.clearSelection();
    viewer->textField().setTextCursor(cursor);
    QVERIFY(viewer->UseClipText());
    QCOMPARE(f.c().hwndSearchCritEfield->text(), QString(1000, QLatin1Char('x')));

    // In hex mode nothing is used.
    f.desktop().Clear();
    w.session().state.text_search.hex[0] = 1;
    QVERIFY(!viewer->UseClipText());
    QCOMPARE(f.desktop().errors(),
             std::vector<std::string>{"To use text from the clipboard, you must switch off the hex search mode."});
    w.session().state.text_search.hex[0] = 0;
  }

  void clipboardViewerFollowsAndLocks() {
    WindowFixture f;
    MainWindow& w = f.window();
    w.show();
    SharedClipboardState().iTextKept = 0;
    QApplication::clipboard()->setText(QStringLiteral("first"));
    w.Command(ids::kClipPushButton);
    ClipboardViewer* viewer = w.clipboardViewer();
    auto* follow = DialogItem<QCheckBox>(*viewer, ClipboardViewer::kViewerBox);
    QVERIFY(follow);
    follow->setChecked(true);
    QApplication::clipboard()->setText(QStringLiteral("second"));
    QTRY_COMPARE(viewer->textField().toPlainText(), QStringLiteral("second"));

    // A running search or tool locks the use buttons.
    auto* use = DialogItem<SquareButton>(*viewer, ClipboardViewer::kUseButton);
    auto* use_quit = DialogItem<SquareButton>(*viewer, ClipboardViewer::kUseQuitButton);
    LockClipboardUse(false);
    QTRY_VERIFY(!use->isEnabled() && !use_quit->isEnabled());
    LockClipboardUse(true);
    QTRY_VERIFY(use->isEnabled() && use_quit->isEnabled());

    // Nothing on the clipboard: said when the command reads it.
    QApplication::clipboard()->clear();
    follow->setChecked(false);
    w.Command(ids::kClipPushButton);
    QCOMPARE(f.desktop().errors(), std::vector<std::string>{"No data in clipboard\n"});

    // Use+Quit puts the text into string 1 and closes; Quit empties string 1.
    viewer->textField().setPlainText(QStringLiteral("quit text"));
    use_quit->click();
    QVERIFY(!viewer->isVisible());
    QCOMPARE(f.c().hwndSearchCritEfield->text(), QStringLiteral("quit text"));
    QApplication::clipboard()->setText(QStringLiteral("again"));
    w.Command(ids::kClipPushButton);
    DialogItem<SquareButton>(*viewer, ClipboardViewer::kQuitButton)->click();
    QVERIFY(!viewer->isVisible());
    QCOMPARE(f.c().hwndSearchCritEfield->text(), QString());
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::ResultViewsTest)
#include "result_views_test.moc"
