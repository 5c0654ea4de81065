// The search criteria dialog with the main window: what OK stores and marks
// in the menu, the criteria kept for the run only, and a search with
// criteria typed into it that lists exactly what vyxcli lists with the
// matching --size, --date and --not83 options. (The dialog alone:
// presentation/ui/tests.)
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>

#include "presentation/ui/tests/search_criteria_fixture.h"
#include "settings/national.h"
#include "settings/profile_criteria.h"
#include "shell/main_menu.h"
#include "shell/tests/dialog_test_support.h"
#include "uikit/dialog_items.h"
#include "uikit/ud_date.h"
#include "uikit/ud_numeric.h"

namespace vyx::testing {
namespace {

using D = SearchCriteriaDialog;
using namespace search_criteria;

// The profile with the national section of a date order (so that vyxcli
// formats dates the same way).
std::string ProfileText(const Order& o, const std::string& vyx_lines = "Drives=[-C-]\nDosPattern=*\n") {
  // vyx_lines has to end in a newline: the [PM_National] header is appended straight after it and
  // would otherwise run on from the last key.
  return "[VYX.0]\n" + vyx_lines + "[PM_National]\niDate=" + o.idate + "\nsDate=" + o.sdate + "\niTime=1\nsTime=:\n";
}

// Output lines as one text, so that a difference shows where it is.
QString LinesText(const std::vector<std::string>& lines) {
  // Two empty lists give equal texts, which is why searchMatchesVyxcli() asks for a non-empty
  // result before it compares.
  QString text;
  for (const std::string& line : lines) text += QString::fromStdString(line) + QLatin1Char('\n');
  return text;
}


}  // namespace

// Each test builds its own WindowFixture, so no criteria pass from one test to the next. The tests
// drive a dialog made over the fixture's window and then look at the session's size_date record or
// at the lines a search lists.
class SearchCriteriaDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(LoadTestResources()); }
  // Qt Test calls this before each test function and each data row, so a row that set the
  // year-first order does not leave it to the next.
  void init() { UseOrder(kDayFirst); }

  void okConvertsAndStoresAndMarksTheMenu() {
    WindowFixture f;
    {
      D dialog(f.m(), f.window());
      Press(dialog, D::kSizeBox);
      Press(dialog, D::kSizeLessButton);
      TypeInto(dialog, D::kSizeField, QStringLiteral("4096"));
      Press(dialog, D::kDateBox);
      Press(dialog, D::kBetweenButton);
      Press(dialog, D::kCreationButton);
      // Typed as bare digits in the day-first order of init(). The first date reads the same with
      // day and month swapped; the second does not, as 31 can only be a day.
      TypeInto(dialog, D::kFirstDateField, QStringLiteral("01012021"));
      TypeInto(dialog, D::kSecondDateField, QStringLiteral("31122021"));
      Press(dialog, D::kNot83Box);
      dialog.accept();
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }  // the dialog goes before its window is made again
    const SizeDateCriteria& r = f.window().session().state.size_date;
    QCOMPARE(r.size_on, 1);
    QCOMPARE(r.size_relation, kSizeLessThan);
    QCOMPARE(r.size_value, uint64_t{4096});
    QCOMPARE(r.date_on, 1);
    QCOMPARE(r.date_relation, kDateBetween);
    QCOMPARE(r.date_kind, kDateCreation);
    QVERIFY(r.first_date == FDATE::Make(2021, 1, 1));
    QVERIFY(r.second_date == FDATE::Make(2021, 12, 31));
    QCOMPARE(r.only_8_3, 1);
    // The mark of this item follows the confirmed criteria: set after OK, absent after a cancelled
    // dialog and in a new window.
    QVERIFY(f.window().menu().IsChecked(514));

    // Reopened, the dialog shows what was confirmed.
    {
      D again(f.m(), f.window());
      QVERIFY(Checked(again, D::kSizeBox) && Checked(again, D::kSizeLessButton));
      QVERIFY(Checked(again, D::kDateBox) && Checked(again, D::kBetweenButton) && Checked(again, D::kCreationButton));
      QVERIFY(Checked(again, D::kNot83Box));
      QCOMPARE(Text(again, D::kSizeField), QStringLiteral("4096"));
      QCOMPARE(Text(again, D::kFirstDateField), QStringLiteral("01.01.2021"));
      QCOMPARE(Text(again, D::kSecondDateField), QStringLiteral("31.12.2021"));
      QVERIFY(Enabled(again, D::kSecondDateField));
      // Opening the dialog again must not alter anything by itself, so the mark and the stored
      // date are checked while it is still open and unconfirmed.
      QVERIFY(f.window().menu().IsChecked(514));
      QVERIFY(f.window().session().state.size_date.second_date == FDATE::Make(2021, 12, 31));
    }
    // The next run starts with every criterion off again.
    f.MakeWindow();
    QVERIFY(!f.window().menu().IsChecked(514));
    const SizeDateCriteria& next = f.window().session().state.size_date;
    QCOMPARE(next.size_on, 0);
    QCOMPARE(next.date_on, 0);
    QCOMPARE(next.only_8_3, 0);
    D fresh(f.m(), f.window());
    QVERIFY(!Checked(fresh, D::kSizeBox) && !Checked(fresh, D::kDateBox) && !Checked(fresh, D::kNot83Box));
    // With nothing stored the radio buttons rest on greater, after and last write. The data rows
    // of searchMatchesVyxcli() rely on this: they press no button for greater or after.
    QVERIFY(Checked(fresh, D::kSizeGreaterButton) && Checked(fresh, D::kDateAfterButton) &&
            Checked(fresh, D::kLastWriteButton));
  }

  // A criteria record found in the profile (earlier runs kept one there) is
  // not taken up: the first search of a run lists every file of the pattern.
  void storedCriteriaDoNotFilterTheNextRun() {
    WindowFixture f(ProfileText(kDayFirst, "Drives=[-C-]\nDosPattern=*.txt\n"));
    f.Write("c/small.txt", std::string(10, 'x'));
    f.Write("c/large.txt", std::string(5000, 'x'));
    f.Write("c/old.txt", "x");
    SetFileDate(f.HostPath("c/old.txt"), 2001, 1, 1);
    // If this record were used, its size limit of 100 would drop large.txt (5000 bytes) and its
    // date limit would drop both files written just now, leaving old.txt alone. Finding all three
    // names in the list therefore rules out either criterion.
    SizeDateCriteria stored;
    stored.size_on = 1;
    stored.size_relation = kSizeLessThan;
    stored.size_text = "100";
    stored.size_value = 100;
    stored.date_on = 1;
    stored.date_relation = kDateBefore;
    stored.first_date_text = "01.01.2002";
    stored.first_date = FDATE::Make(2002, 1, 1);
    // Checked because a failed save would leave the profile without a record, and the rest of the
    // test would then pass without showing anything.
    QCOMPARE(SaveSizeDateCriteria(f.profile(), stored), APIRET{NO_ERROR});
    f.MakeWindow();
    QVERIFY(!f.window().menu().IsChecked(514));
    const SizeDateCriteria& r = f.window().session().state.size_date;
    QCOMPARE(r.size_on, 0);
    QCOMPARE(r.size_relation, kSizeGreaterThan);
    QCOMPARE(r.date_on, 0);
    QCOMPARE(r.date_relation, kDateAfter);
    QCOMPARE(r.date_kind, kDateLastWrite);
    QVERIFY(r.size_text.empty());
    QStringList listed;
    for (const std::string& line : SearchThroughWindow(f)) {
      if (line.starts_with("C:\\")) listed << QString::fromStdString(line);
    }
    listed.sort();
    QCOMPARE(listed, (QStringList{"C:\\large.txt", "C:\\old.txt", "C:\\small.txt"}));
  }

  void closingStoresNothing() {
    WindowFixture f;
    D dialog(f.m(), f.window());
    Press(dialog, D::kSizeBox);
    TypeInto(dialog, D::kSizeField, QStringLiteral("10"));
    dialog.reject();
    QCOMPARE(f.window().session().state.size_date.size_on, 0);
    QVERIFY(f.window().session().state.size_date.size_text.empty());
    QVERIFY(!f.window().menu().IsChecked(514));
  }

  void searchMatchesVyxcli_data() {
    QTest::addColumn<QString>("order");
    // Ids of the controls to press, in order, with a box before its own radio buttons. The last
    // column is the number of file lines expected from the tree in searchMatchesVyxcli().
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("cli");
    QTest::addColumn<int>("found");
    const int size = D::kSizeBox, date = D::kDateBox;
    // Size over 100 and a date in 2021 leave big.dat, long_name_2021.text and mid.txt. The 8.3 box
    // then keeps the names that do not fit 8.3, which is long_name_2021.text alone, so the count
    // is 1.
    QTest::newRow("size greater, date between, 8.3")
        << "dmy" << QList<int>{size, date, D::kBetweenButton, D::kNot83Box} << "100" << "01012021" << "31122021"
        << QStringList{"--size", "gt:100", "--date", "between:2021-01-01,2021-12-31", "--not83"} << 1;
    // mid.txt is dated 31 December 2021, so the expected 3 includes the last day of the range.
    QTest::newRow("size greater, date between")
        << "dmy" << QList<int>{size, date, D::kBetweenButton} << "100" << "01012021" << "31122021"
        << QStringList{"--size", "gt:100", "--date", "between:2021-01-01,2021-12-31"} << 3;
    // Five files are below 300 bytes; of these a.txt (2020) and old.txt (2019) are older than
    // 2021.
    QTest::newRow("size less, date before")
        << "dmy" << QList<int>{size, D::kSizeLessButton, date, D::kDateBeforeButton} << "300" << "01012021" << ""
        << QStringList{"--size", "lt:300", "--date", "before:2021-01-01"} << 2;
    QTest::newRow("size equal") << "dmy" << QList<int>{size, D::kSizeEqualButton} << "500" << "" << ""
                                << QStringList{"--size", "eq:500"} << 1;
    QTest::newRow("year first, date on") << "ymd" << QList<int>{date, D::kDateOnButton} << "" << "20211231" << ""
                                         << QStringList{"--date", "on:2021-12-31"} << 1;
    // Four files are later than 1 January 2021; big.dat and mid.txt fit 8.3 and drop out, which
    // leaves the two long names.
    QTest::newRow("date after, 8.3") << "ymd" << QList<int>{date, D::kNot83Box} << "" << "20210101" << ""
                                     << QStringList{"--date", "after:2021-01-01", "--not83"} << 2;
  }
  void searchMatchesVyxcli() {
    QFETCH(QString, order);
    QFETCH(QList<int>, presses);
    QFETCH(QString, size);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QStringList, cli);
    QFETCH(int, found);
    const Order o = order == QLatin1String("ymd") ? kYearFirst : kDayFirst;
    UseOrder(o);
    WindowFixture f(ProfileText(o));
    const struct {
      const char* path;
      int bytes;
      int y, m, d;
    } files[] = {
        {"c/a.txt", 10, 2020, 3, 15},          {"c/big.dat", 500, 2021, 6, 1},
        {"c/long_name_2021.text", 150, 2021, 7, 7}, {"c/docs/mid.txt", 200, 2021, 12, 31},
        {"c/docs/old.txt", 250, 2019, 5, 5},   {"c/docs/Another Long Name.txt", 50, 2022, 1, 10},
    };
    for (const auto& file : files) {
      f.Write(file.path, std::string(static_cast<std::size_t>(file.bytes), 'x'));
      // The date is set after the write, because writing a file renews its last-write time.
      SetFileDate(f.HostPath(file.path), file.y, file.m, file.d);
    }
    f.MakeWindow();

    D dialog(f.m(), f.window());
    // Shown because QDialog answers Enter by clicking its default button only while that button is
    // visible; the key click below relies on it.
    dialog.show();
    for (int id : presses) Press(dialog, id);
    TypeInto(dialog, D::kSizeField, size);
    TypeInto(dialog, D::kFirstDateField, first);
    TypeInto(dialog, D::kSecondDateField, second);
    QTest::keyClick(DialogItem<QWidget>(dialog, D::kFirstDateField), Qt::Key_Return);  // the OK button
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(f.desktop().errors().empty());

    const std::vector<std::string> window_lines = SearchThroughWindow(f);
    const std::vector<std::string> cli_lines = SearchThroughVyxcli(f, cli);
    QVERIFY(!window_lines.empty());
    QCOMPARE(LinesText(window_lines), LinesText(cli_lines));
    int listed = 0;
    // Agreement with vyxcli alone would not notice both being wrong in the same way, so the file
    // lines are counted against the worked-out number as well.
    for (const std::string& line : window_lines) listed += line.starts_with("C:\\") ? 1 : 0;
    QCOMPARE(listed, found);
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::SearchCriteriaDialogTest)
#include "search_criteria_dialog_test.moc"
