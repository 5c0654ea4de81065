// The search criteria dialog driven as a user would: what it shows, the
// enabling of its buttons and second date, every check of OK with its
// message, and Defaults. The criteria kept for the run only and searches
// through the main window compared with vyxcli are tested in shell/tests.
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
#include "uikit/dialog_items.h"
#include "uikit/tests/dialog_fixture.h"
#include "uikit/ud_date.h"
#include "uikit/ud_numeric.h"

namespace vyx::testing {
namespace {

using D = SearchCriteriaDialog;
using namespace search_criteria;

}  // namespace

// QTest runs the private slots in order. Each test builds its own DialogFixture, so the criteria
// record in f.session.state.size_date is not shared between tests. The record is read and changed
// directly beside the dialog, which shows what the dialog writes to it and when.
class SearchCriteriaDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(LoadTestResources()); }
  // Runs before every test function and every data row. The national order is loaded without
  // reference to a fixture, so a year-first order chosen by one test would otherwise still be in
  // force for the next.
  void init() { UseOrder(kDayFirst); }

  // The relations and the kind have a checked button even while their boxes are off. The size
  // field and the first date stay enabled then; only the buttons and the second date are held
  // back.
  void opensWithTheStartUpValues() {
    DialogFixture f;
    D dialog(f.m(), f.window());
    for (int id : {D::kSizeBox, D::kDateBox, D::kNot83Box}) QVERIFY(!Checked(dialog, id));
    QVERIFY(Checked(dialog, D::kSizeGreaterButton));
    QVERIFY(Checked(dialog, D::kDateAfterButton));
    QVERIFY(Checked(dialog, D::kLastWriteButton));
    // The blank template keeps the separators and puts a space for each missing digit: two for the
    // day, two for the month and four for the year.
    QCOMPARE(Text(dialog, D::kFirstDateField), QStringLiteral("  .  .    "));
    QCOMPARE(Text(dialog, D::kSecondDateField), QStringLiteral("  .  .    "));
    QCOMPARE(DialogItem<QLabel>(dialog, D::kFormatHint)->text(), QStringLiteral("Format: DD.MM.YYYY"));
    for (int id : {D::kSizeEqualButton, D::kDateOnButton, D::kLastAccessButton, D::kSecondDateField,
                   D::kSecondDateLabel}) {
      QVERIFY2(!Enabled(dialog, id), qPrintable(QString::number(id)));
    }
    QVERIFY(Enabled(dialog, D::kFirstDateField));
    QVERIFY(Enabled(dialog, D::kSizeField));
  }

  // The order is loaded before the dialog is built. Order "2" with separator "-" moves the four
  // year places to the front of both the hint and the blank template.
  void hintFollowsTheNationalOrder() {
    UseOrder(kYearFirst);
    DialogFixture f;
    D dialog(f.m(), f.window());
    QCOMPARE(DialogItem<QLabel>(dialog, D::kFormatHint)->text(), QStringLiteral("Format: YYYY-MM-DD"));
    QCOMPARE(Text(dialog, D::kFirstDateField), QStringLiteral("    -  -  "));
  }

  void buttonsAndSecondDateFollowTheBoxes() {
    DialogFixture f;
    D dialog(f.m(), f.window());
    Press(dialog, D::kSizeBox);
    QVERIFY(Enabled(dialog, D::kSizeEqualButton) && Enabled(dialog, D::kSizeLessButton));
    QVERIFY(!Enabled(dialog, D::kDateOnButton));
    Press(dialog, D::kDateBox);
    QVERIFY(Enabled(dialog, D::kDateOnButton) && Enabled(dialog, D::kCreationButton));
    // The date box alone is not enough: the relation is still the start-up "after", and the second
    // date needs both the box and "between".
    QVERIFY(!Enabled(dialog, D::kSecondDateField));
    Press(dialog, D::kBetweenButton);
    QVERIFY(Enabled(dialog, D::kSecondDateField) && Enabled(dialog, D::kSecondDateLabel));
    // Only digits are typed; the field puts them around its separators, so 31122021 reads
    // 31.12.2021.
    TypeInto(dialog, D::kSecondDateField, QStringLiteral("31122021"));
    QCOMPARE(Text(dialog, D::kSecondDateField), QStringLiteral("31.12.2021"));
    // Another relation disables the second date and blanks it.
    Press(dialog, D::kDateBeforeButton);
    QVERIFY(!Enabled(dialog, D::kSecondDateField) && !Enabled(dialog, D::kSecondDateLabel));
    QCOMPARE(Text(dialog, D::kSecondDateField), QStringLiteral("  .  .    "));
    // The date is typed again because the change of relation blanked it; without text in the
    // field, the blanking by the date box below would prove nothing.
    Press(dialog, D::kBetweenButton);
    TypeInto(dialog, D::kSecondDateField, QStringLiteral("31122021"));
    Press(dialog, D::kDateBox);  // off: so is the second date
    QVERIFY(!Enabled(dialog, D::kSecondDateField) && !Enabled(dialog, D::kBetweenButton));
    QCOMPARE(Text(dialog, D::kSecondDateField), QStringLiteral("  .  .    "));
    Press(dialog, D::kSizeBox);
    QVERIFY(!Enabled(dialog, D::kSizeEqualButton));
  }

  // Each row gives the national order, the buttons to press in sequence, the keys for the three
  // fields and the message expected. A relation button must come after its box in the sequence,
  // since it is disabled until the box is on.
  void okChecksEachCriterion_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QList<int>>("presses");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("message");  // empty: accepted
    const QString no_size = "Search for file size is set but no value specified. Correct it or deselect search "
                            "for file size or press cancel";
    const QString bad_date = "Search for file date is set but incorrect value specified. Correct it or deselect "
                             "search for file date or press cancel";
    const QString no_end = "Search for file date From ... To is set but no to value specified.Correct this and try "
                           "again.";
    const QString reversed = "Search for file date from ... To is set. The from date is greater then the to date. "
                             "Correct this and try again.";
    const int size = D::kSizeBox, date = D::kDateBox, between = D::kBetweenButton, equal = D::kSizeEqualButton;
    QTest::newRow("size without a value") << "dmy" << QList<int>{size} << "" << "" << "" << no_size;
    // A typed zero counts as a value; only the empty field of the row above is refused.
    QTest::newRow("size 0 equal accepted") << "dmy" << QList<int>{size, equal} << "0" << "" << "" << "";
    QTest::newRow("blank date") << "dmy" << QList<int>{date} << "" << "" << "" << bad_date;
    QTest::newRow("date without a year") << "dmy" << QList<int>{date} << "" << "0703" << "" << bad_date;
    // The same rule as the row above with the parts in the other order: 2024 fills the year and
    // leaves month and day blank.
    QTest::newRow("year first without month and day") << "ymd" << QList<int>{date} << "" << "2024" << "" << bad_date;
    QTest::newRow("31 February") << "dmy" << QList<int>{date} << "" << "31022024" << "" << bad_date;
    QTest::newRow("before 1980") << "dmy" << QList<int>{date} << "" << "01011979" << "" << bad_date;
    QTest::newRow("whole date accepted") << "dmy" << QList<int>{date} << "" << "07031996" << "" << "";
    QTest::newRow("year first accepted") << "ymd" << QList<int>{date} << "" << "19960307" << "" << "";
    QTest::newRow("range without its end") << "dmy" << QList<int>{date, between} << "" << "07031996" << "" << no_end;
    QTest::newRow("range end without year") << "dmy" << QList<int>{date, between} << "" << "07031996" << "0803"
                                            << no_end;
    // A complete end date that does not exist gets the message for a bad date, while the
    // incomplete end of the row above counts as no end at all.
    QTest::newRow("range end not a day") << "dmy" << QList<int>{date, between} << "" << "07031996" << "30022000"
                                         << bad_date;
    QTest::newRow("reversed range") << "dmy" << QList<int>{date, between} << "" << "07031996" << "06031996"
                                    << reversed;
    // Only an end before the start is reversed: 6 March after 7 March is refused above, while
    // equal dates make a range of one day.
    QTest::newRow("one-day range accepted") << "dmy" << QList<int>{date, between} << "" << "07031996" << "07031996"
                                            << "";
    // The end is one day before the start although its month and day, 12-31, are larger than
    // 01-01, so the year has to decide first.
    QTest::newRow("year first reversed range") << "ymd" << QList<int>{date, between} << "" << "20000101"
                                               << "19991231" << reversed;
    // "between" is checked also when the date box is off (size on).
    QTest::newRow("range end checked with the date box off")
        << "dmy" << QList<int>{date, between, date, size} << "5" << "" << "" << no_end;
  }
  // Runs once per row. Presses go before typing because the second date accepts keys only once
  // "between" has enabled it.
  void okChecksEachCriterion() {
    QFETCH(QString, order);
    QFETCH(QList<int>, presses);
    QFETCH(QString, size);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, message);
    UseOrder(order == QLatin1String("ymd") ? kYearFirst : kDayFirst);
    DialogFixture f;
    SizeDateCriteria& r = f.session.state.size_date;
    // No row types 1 January 1990 or the size 77, so either value still being there after a
    // refusal shows that no conversion was stored.
    r.first_date = FDATE::Make(1990, 1, 1);  // what a refused OK must leave alone
    r.size_value = 77;
    D dialog(f.m(), f.window());
    for (int id : presses) Press(dialog, id);
    TypeInto(dialog, D::kSizeField, size);
    TypeInto(dialog, D::kFirstDateField, first);
    TypeInto(dialog, D::kSecondDateField, second);
    dialog.accept();
    const std::vector<std::string> errors = f.desktop().errors();
    if (message.isEmpty()) {
      // QVERIFY2 may evaluate its message even when the check holds, so front() must not be
      // reached with an empty list.
      QVERIFY2(errors.empty(), errors.empty() ? "" : errors.front().c_str());
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
    } else {
      QCOMPARE(errors.size(), std::size_t{1});
      QCOMPARE(QString::fromStdString(errors.front()), message);
      // A QDialog's result is Rejected from the start, so here it means that accept() did not
      // close the dialog, not that it was cancelled.
      QCOMPARE(dialog.result(), int(QDialog::Rejected));  // still open
      // The record took the controls, not the conversions.
      QVERIFY(r.first_date == FDATE::Make(1990, 1, 1));
      QCOMPARE(r.size_value, uint64_t{77});
      QCOMPARE(QString::fromStdString(r.first_date_text.str()), Text(dialog, D::kFirstDateField));
    }
  }

  // Every field set here differs from what Defaults writes, so none of the checks on reset fields
  // can pass just because the field was left alone.
  void defaultsResetTheRecordAtOnce() {
    DialogFixture f;
    SizeDateCriteria& r = f.session.state.size_date;
    r.size_on = r.date_on = r.only_8_3 = 1;
    r.size_relation = kSizeEqual;
    r.date_relation = kDateBetween;
    r.date_kind = kDateLastAccess;
    r.size_text = "12";
    r.size_value = 12;
    r.first_date_text = "01.01.2000";
    r.second_date_text = "02.01.2000";
    D dialog(f.m(), f.window());
    // Only this button is clicked, and accept() is not called before the record is checked, so the
    // values must have been written by the click itself.
    QPushButton* defaults = DialogItem<QPushButton>(dialog, D::kDefaultsButton);
    defaults->click();
    QCOMPARE(r.size_on, 0);
    QCOMPARE(r.date_on, 0);
    QCOMPARE(r.only_8_3, 0);
    QCOMPARE(r.size_relation, kSizeGreaterThan);
    QCOMPARE(r.date_relation, kDateOn);  // not the start-up "after"
    QCOMPARE(r.date_kind, kDateLastWrite);
    QCOMPARE(r.size_value, uint64_t{0});
    QCOMPARE(r.size_text.str(), std::string("0"));
    QCOMPARE(r.first_date_text.str(), std::string("  .  .    "));
    // The relation went from "between" to "on", which disables and blanks the second date on
    // screen; the record's text is not blanked with it.
    QCOMPARE(r.second_date_text.str(), std::string("02.01.2000"));  // the record keeps it
    QCOMPARE(Text(dialog, D::kSizeField), QStringLiteral("0"));
    QCOMPARE(Text(dialog, D::kFirstDateField), QStringLiteral("  .  .    "));
    QVERIFY(Checked(dialog, D::kDateOnButton) && Checked(dialog, D::kSizeGreaterButton));
    QVERIFY(!Checked(dialog, D::kSizeBox) && !Checked(dialog, D::kDateBox) && !Checked(dialog, D::kNot83Box));
    QVERIFY(!Enabled(dialog, D::kDateOnButton) && !Enabled(dialog, D::kSecondDateField));
    dialog.reject();  // closing keeps what Defaults wrote
    QCOMPARE(r.date_relation, kDateOn);
  }

  // OK keeps the criteria for the run only: the profile is not touched, so
  // one that cannot be written does not stand in the way.
  void okLeavesTheProfileAlone() {
    DialogFixture f;
    // The file has to go first, because create_directory cannot replace a regular file. Removing a
    // name that does not exist is no error.
    std::filesystem::remove(f.HostPath("VYX.INI"));
    std::filesystem::create_directory(f.HostPath("VYX.INI"));  // a directory where the file should be
    D dialog(f.m(), f.window());
    Press(dialog, D::kSizeBox);
    TypeInto(dialog, D::kSizeField, QStringLiteral("10"));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(f.desktop().errors().empty());
    // The size field starts empty, as the row "size without a value" relies on, so the typed
    // digits 1 and 0 are the whole value.
    QCOMPARE(f.session.state.size_date.size_value, uint64_t{10});
    QVERIFY(std::filesystem::is_directory(f.HostPath("VYX.INI")));
    // A second dialog on the same fixture puts Defaults under the same condition: it also writes
    // at once, but only to the record.
    D defaults(f.m(), f.window());
    DialogItem<QPushButton>(defaults, D::kDefaultsButton)->click();
    QVERIFY(f.desktop().errors().empty());
  }
};

}  // namespace vyx::testing

// QTEST_MAIN supplies main() with the QApplication the widgets need. The Q_OBJECT class is defined
// in a .cpp, so its moc output is included after it.
QTEST_MAIN(vyx::testing::SearchCriteriaDialogTest)
#include "search_criteria_dialog_test.moc"
