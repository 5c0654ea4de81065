// The text strings dialog driven as a user would: what it shows, OK into
// the TextSearch record, the endless-replacement refusal, the option
// enabling, "Hex?", Clear, and the lock of the duplicate mode.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "settings/metacharacters.h"
#include "settings/profile_settings.h"
#include "shell/main_menu.h"
#include "shell/tests/window_fixture.h"
#include "text/ui/text_strings_dialog.h"
#include "uikit/colour_check_box.h"
#include "uikit/dialog_items.h"
#include "uikit/tests/widget_probes.h"

namespace vyx::testing {
namespace {

using D = TextStringsDialog;

// Item of string n (2-5) whose string-2 id is first.
template <typename W>
W* ItemOf(const D& dialog, int first, int n) {
  // The ids of strings 2 to 5 follow one another within each kind of control, so string 4 of a row
  // starting at first is first + 2. An n outside 2-5 would name some other item. String 1 has no
  // item here; it lives in the main window's own field.
  return DialogItem<W>(dialog, first + n - 2);
}

// Types text into string n's field and leaves the field, as a user tabbing on.
void TypeString(const D& dialog, int n, const QString& text) {
  // setText alone emits textChanged but not editingFinished, which QLineEdit sends only on Return
  // or on losing focus. The signal is therefore emitted by hand; without it the dialog would see a
  // field still being typed in, a state that useBoxFollowsTheTextsAndIsColouredByItsState tests on
  // purpose.
  QLineEdit* field = ItemOf<QLineEdit>(dialog, D::kStringField, n);
  field->setText(text);
  emit field->editingFinished();
}

// Same two steps for the replacement. setText and the emitted signal also work on a disabled
// field, so using this helper does not prove that a user could reach the field.
void TypeReplacement(const D& dialog, int n, const QString& text) {
  QLineEdit* field = ItemOf<QLineEdit>(dialog, D::kReplacementField, n);
  field->setText(text);
  emit field->editingFinished();
}

}  // namespace

// Qt Test runs the private slots in the order of declaration and calls a slot once per row of the
// slot of the same name ending in _data. Each test builds its own WindowFixture, so no record,
// profile or menu state passes from one to the next. The TextSearch arrays count from 0 while the
// dialog counts from 1: string n is index n - 1.
class TextStringsDialogTest final : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the tests; if it fails, Qt Test skips them all instead of letting each one
  // fail on missing resources.
  void initTestCase() { QVERIFY(LoadTestResources()); }

  void opensWithTheRecordAndTheMetacharactersInForce() {
    WindowFixture f;
    TextSearch& ts = f.window().session().state.text_search;
    // Index 2 is string 3, which is why the checks below ask ItemOf for 3. The record has to be
    // filled before the dialog is built, since the dialog's opening state is what is tested.
    ts.SetText(2, "needle", '^', '$');
    ts.SetReplacement(2, "thread");
    ts.word[2] = 1;
    ts.negate[2] = 1;
    ts.join_operator[2] = kJoinAnd;
    ts.more_strings_on = 1;
    MetaCharSlots chars = DefaultMetaCharacters().chars;
    chars[static_cast<std::size_t>(MetaRole::Alpha)] = '&';
    chars[static_cast<std::size_t>(MetaRole::StartOfLine)] = '<';
    // Saved to the profile before the dialog is built, so that the table and the anchor checked at
    // the end can show the changed set and not the defaults.
    QCOMPARE(SaveMetaChars(f.profile(), chars), APIRET{NO_ERROR});

    D dialog(f.m(), f.window());
    QCOMPARE(ItemOf<QLineEdit>(dialog, D::kStringField, 3)->text(), QStringLiteral("needle"));
    QCOMPARE(ItemOf<QLineEdit>(dialog, D::kReplacementField, 3)->text(), QStringLiteral("thread"));
    QVERIFY(ItemOf<QCheckBox>(dialog, D::kWordBox, 3)->isChecked());
    QVERIFY(ItemOf<QCheckBox>(dialog, D::kNotBox, 3)->isChecked());
    // The one option left unset in the record, so a dialog that simply ticked everything would
    // fail here.
    QVERIFY(!ItemOf<QCheckBox>(dialog, D::kAllBox, 3)->isChecked());
    QVERIFY(ItemOf<QRadioButton>(dialog, D::kAndButton, 3)->isChecked());
    QVERIFY(ItemOf<QRadioButton>(dialog, D::kOrButton, 2)->isChecked());  // the initial OR
    QVERIFY(ItemOf<QCheckBox>(dialog, D::kWordBox, 3)->isEnabled());
    QVERIFY(!ItemOf<QCheckBox>(dialog, D::kWordBox, 2)->isEnabled());  // string 2 is empty
    auto* use = DialogItem<QCheckBox>(dialog, D::kUseBox);
    QVERIFY(use->isChecked() && use->isEnabled());
    QCOMPARE(TextColour(*use), kBoxOnColour);

    // The expected table comes from the default set with only its characters replaced, and each
    // line carries the id of the label that shows it.
    MetaCharacters shown = DefaultMetaCharacters();
    shown.chars = chars;
    const auto lines = MetaCharacterTableLines(shown);
    for (const MetaTableLine& line : lines) {
      auto* label = DialogItem<QLabel>(dialog, line.item);
      QVERIFY2(label, qPrintable(QStringLiteral("table line %1").arg(line.item)));
      QCOMPARE(label->text(), QString::fromStdString(line.text));
    }
    // A literal check beside the loop: the loop takes its expectation from
    // MetaCharacterTableLines, so on its own it would miss a mistake inside that function.
    QVERIFY(DialogItem<QLabel>(dialog, 17000)->text().startsWith(QStringLiteral("Alpha   | & |")));
    QCOMPARE(f.m().start_of_line, '<');  // strings read from now on anchor with the set in force
  }

  void okTakesEveryControlIntoTheRecord() {
    WindowFixture f;
    f.c().hwndSearchCritEfield->setText(QStringLiteral("first"));  // typed, field not yet left
    D dialog(f.m(), f.window());
    dialog.show();
    TypeString(dialog, 2, QStringLiteral("alpha"));
    TypeReplacement(dialog, 2, QStringLiteral("beta"));
    ItemOf<QCheckBox>(dialog, D::kAllBox, 2)->click();
    // String 3 is left out on purpose. The gap must survive: the record ends with strings 2 and 4
    // filled at indices 1 and 3, and in_use[2] stays 0.
    TypeString(dialog, 4, QStringLiteral("gamma"));
    ItemOf<QRadioButton>(dialog, D::kAndButton, 4)->click();
    ItemOf<QCheckBox>(dialog, D::kCaseBox, 4)->click();
    ItemOf<QCheckBox>(dialog, D::kNotBox, 4)->click();
    // Must come after the typing. The box is disabled while strings 2-5 are all empty, and click()
    // does nothing on a disabled button.
    DialogItem<QCheckBox>(dialog, D::kUseBox)->click();
    DialogItem<QPushButton>(dialog, D::kOkButton)->click();

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    const TextSearch& ts = f.window().session().state.text_search;
    // Text typed in the main window reaches the record although that field never sent
    // editingFinished.
    QCOMPARE(ts.text[0], std::string("first"));
    QCOMPARE(ts.text[1], std::string("alpha"));
    QCOMPARE(ts.replacement[1], std::string("beta"));
    // No control was clicked for this flag; it follows from the replacement typed for string 2.
    QCOMPARE(int(ts.replace[1]), 1);
    QCOMPARE(int(ts.all[1]), 1);
    QCOMPARE(int(ts.join_operator[1]), int(kJoinOr));
    QCOMPARE(int(ts.in_use[2]), 0);
    QCOMPARE(ts.text[3], std::string("gamma"));
    QCOMPARE(int(ts.join_operator[3]), int(kJoinAnd));
    QCOMPARE(int(ts.case_sensitive[3]), 1);
    QCOMPARE(int(ts.negate[3]), 1);
    QCOMPARE(int(ts.more_strings_on), 1);
    // Menu item 516 carries the same state as more_strings_on, so OK has to update both.
    QVERIFY(f.window().menu().IsChecked(516));
    QVERIFY(f.desktop().errors().empty());
  }

  void okRefusesAnEndlessReplacement_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("case_sensitive");
    QTest::addColumn<bool>("use_on");
    QTest::addColumn<QString>("message_tail");  // empty: accepted
    // The place of the match decides: "ba" holds "a" at offset 1 and is refused, while "ab" holds
    // it at offset 0 and is accepted. Without case sensitivity both strings are folded, so the
    // message shows A and BA for what was typed as a and ba.
    QTest::newRow("'a' -> 'ba' refused") << "a" << "ba" << false << true << "String:        A\nReplace:     BA\n";
    QTest::newRow("'a' -> 'ab' accepted") << "a" << "ab" << false << true << "";
    QTest::newRow("case folded: 'a' -> 'bA' refused") << "a" << "bA" << false << true
                                                      << "String:        A\nReplace:     BA\n";
    // With case kept, "bA" contains no "a" at all, so the same pair that was refused above passes.
    QTest::newRow("case-sensitive: 'a' -> 'bA' accepted") << "a" << "bA" << true << true << "";
    QTest::newRow("strings 2-5 off: not checked") << "a" << "ba" << false << false << "";
  }
  void okRefusesAnEndlessReplacement() {
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(bool, case_sensitive);
    QFETCH(bool, use_on);
    QFETCH(QString, message_tail);
    WindowFixture f;
    D dialog(f.m(), f.window());
    dialog.show();
    TypeString(dialog, 3, text);
    // Clicked after the text is typed, because the option boxes of an empty string are disabled
    // and would ignore the click.
    if (case_sensitive) ItemOf<QCheckBox>(dialog, D::kCaseBox, 3)->click();
    TypeReplacement(dialog, 3, replacement);
    // A new window starts with the box off, so one click turns strings 2-5 on.
    if (use_on) DialogItem<QCheckBox>(dialog, D::kUseBox)->click();
    DialogItem<QPushButton>(dialog, D::kOkButton)->click();

    const std::vector<std::string> errors = f.desktop().errors();
    if (message_tail.isEmpty()) {
      QVERIFY(errors.empty());
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      QVERIFY(!dialog.isVisible());
      return;
    }
    // QCOMPARE returns from the test when it fails, so errors[0] below is read only if there is
    // exactly one message.
    QCOMPARE(errors.size(), std::size_t{1});
    QVERIFY2(errors[0].starts_with("The string you are searching for is contained more than once"), errors[0].c_str());
    QVERIFY2(errors[0].ends_with(message_tail.toStdString()), errors[0].c_str());
    QVERIFY(dialog.isVisible());
    // Rejected is also the value QDialog holds before it is finished. The visible dialog above is
    // what tells a refused OK from a Cancel.
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }

  // With the working option, the pattern box means a regular expression:
  // one that does not compile is refused with PCRE2's reason and offset,
  // and one that matches its own replacement is not an endless replacement.
  void okRefusesABadRegularExpression_data() {
    QTest::addColumn<bool>("regex_option");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("message");  // empty: accepted
    // Offset 3 is the end of the three-character pattern, where the closing parenthesis was still
    // awaited.
    QTest::newRow("unclosed group refused")
        << true << "(ab" << ""
        << "String 3 is not a valid regular expression: missing closing parenthesis at offset 3.\n\n"
           "String:        (ab\n";
    QTest::newRow("the pattern language without the option") << false << "(ab" << "" << "";
    QTest::newRow("a group it lacks refused")
        << true << "(a)" << "$2"
        << "String 3: the replacement refers to group 2, but the expression has 1 group.\n\nString:        (a)\n"
           "Replace:     $2\n";
    // "a+" matches the "aa" at offset 1 of "baa", the position that gets 'a' -> 'ba' refused when
    // the text is not a regular expression.
    QTest::newRow("own text in the replacement accepted") << true << "a+" << "baa" << "";
  }
  void okRefusesABadRegularExpression() {
    QFETCH(bool, regex_option);
    QFETCH(QString, text);
    QFETCH(QString, replacement);
    QFETCH(QString, message);
    WindowFixture f;
    // Set before the dialog is built. The pattern box is ticked in every row, so this option alone
    // decides whether "(ab" is compiled as a regular expression.
    f.m().state().options.regular_expressions = regex_option ? 1 : 0;
    D dialog(f.m(), f.window());
    dialog.show();
    TypeString(dialog, 3, text);
    ItemOf<QCheckBox>(dialog, D::kSpecialBox, 3)->click();
    // A row without a replacement leaves the field untouched, so no editingFinished is sent for
    // it.
    if (!replacement.isEmpty()) TypeReplacement(dialog, 3, replacement);
    DialogItem<QCheckBox>(dialog, D::kUseBox)->click();
    DialogItem<QPushButton>(dialog, D::kOkButton)->click();
    const std::vector<std::string> errors = f.desktop().errors();
    if (message.isEmpty()) {
      // The description can be evaluated even when the check holds, so errors[0] must not be read
      // from an empty list.
      QVERIFY2(errors.empty(), errors.empty() ? "" : errors[0].c_str());
      QCOMPARE(dialog.result(), int(QDialog::Accepted));
      return;
    }
    QCOMPARE(errors.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(errors[0]), message);
    QVERIFY(dialog.isVisible());
  }

  void caseAndPatternBoxesTurnHexOff_data() {
    QTest::addColumn<int>("box");
    // The rows hold the id of the string 2 box; ItemOf moves it on to string 3.
    QTest::newRow("case") << D::kCaseBox;
    QTest::newRow("regular expression") << D::kSpecialBox;
  }
  void caseAndPatternBoxesTurnHexOff() {
    QFETCH(int, box);
    WindowFixture f;
    D dialog(f.m(), f.window());
    QCheckBox* hex = ItemOf<QCheckBox>(dialog, D::kHexBox, 3);
    QVERIFY(!hex->isEnabled());  // no text yet: no options
    TypeString(dialog, 3, QStringLiteral("text"));
    QVERIFY(hex->isEnabled());
    ItemOf<QCheckBox>(dialog, box, 3)->click();
    QVERIFY(!hex->isEnabled());
    // The second click unticks the box, which shows that Hex is blocked only while the box is on
    // and not for good.
    ItemOf<QCheckBox>(dialog, box, 3)->click();
    QVERIFY(hex->isEnabled());
  }

  void patternBoxSetsTheLineAnchorsAtOnce() {
    WindowFixture f;
    D dialog(f.m(), f.window());
    TypeString(dialog, 2, QStringLiteral("^begin"));
    const TextSearch& ts = f.window().session().state.text_search;
    // Until the pattern box is ticked, the leading ^ is an ordinary character and sets no anchor.
    QCOMPARE(int(ts.starts_at_line_start[1]), 0);
    ItemOf<QCheckBox>(dialog, D::kSpecialBox, 2)->click();
    // The record is read without pressing OK: the click itself writes the option and reads the
    // text again for anchors.
    QCOMPARE(int(ts.special[1]), 1);
    QCOMPARE(int(ts.starts_at_line_start[1]), 1);
  }

  void hexBoxRewritesBothFieldsAndBack() {
    WindowFixture f;
    D dialog(f.m(), f.window());
    TypeString(dialog, 5, QStringLiteral("a\tb"));
    TypeReplacement(dialog, 5, QStringLiteral("Z"));
    ItemOf<QCheckBox>(dialog, D::kCaseBox, 5)->click();
    ItemOf<QCheckBox>(dialog, D::kCaseBox, 5)->click();  // case off again: hex can be chosen
    QCheckBox* hex = ItemOf<QCheckBox>(dialog, D::kHexBox, 5);
    hex->click();
    const TextSearch& ts = f.window().session().state.text_search;
    // Two digits per byte: a is 61, the tab 09 with its leading zero, b 62. The replacement Z
    // becomes 5A in the same way.
    QCOMPARE(ItemOf<QLineEdit>(dialog, D::kStringField, 5)->text(), QStringLiteral("610962"));
    QCOMPARE(ItemOf<QLineEdit>(dialog, D::kReplacementField, 5)->text(), QStringLiteral("5A"));
    // While Hex is on, the record keeps both forms: text holds the digits as shown, hex_bytes the
    // three bytes they stand for.
    QCOMPARE(ts.text[4], std::string("610962"));
    QCOMPARE(ts.hex_bytes[4], std::string("a\tb"));
    QCOMPARE(int(ts.hex[4]), 1);
    // Hex brings case sensitivity with it, although the case box was left off; that box and the
    // pattern box are locked until Hex is turned off.
    QCOMPARE(int(ts.case_sensitive[4]), 1);
    QVERIFY(!ItemOf<QCheckBox>(dialog, D::kCaseBox, 5)->isEnabled());
    QVERIFY(!ItemOf<QCheckBox>(dialog, D::kSpecialBox, 5)->isEnabled());
    hex->click();
    QCOMPARE(ItemOf<QLineEdit>(dialog, D::kStringField, 5)->text(), QStringLiteral("a\tb"));
    QCOMPARE(ItemOf<QLineEdit>(dialog, D::kReplacementField, 5)->text(), QStringLiteral("Z"));
    QCOMPARE(int(ts.hex[4]), 0);
    QCOMPARE(int(ts.case_sensitive[4]), 0);
    QVERIFY(ItemOf<QCheckBox>(dialog, D::kCaseBox, 5)->isEnabled());
  }

  void useBoxFollowsTheTextsAndIsColouredByItsState() {
    WindowFixture f;
    D dialog(f.m(), f.window());
    auto* use = DialogItem<QCheckBox>(dialog, D::kUseBox);
    QVERIFY(!use->isEnabled());
    QCOMPARE(TextColour(*use), kBoxOffColour);
    // Plain setText without editingFinished, unlike TypeString: the use box must react to each
    // change of the text, not only to leaving the field.
    ItemOf<QLineEdit>(dialog, D::kStringField, 4)->setText(QStringLiteral("x"));
    QVERIFY(use->isEnabled());
    // While still typing, the string's replacement can be reached already.
    QVERIFY(ItemOf<QLineEdit>(dialog, D::kReplacementField, 4)->isEnabled());
    use->click();
    QCOMPARE(TextColour(*use), kBoxOnColour);
    use->click();
    QCOMPARE(TextColour(*use), kBoxOffColour);
    // String 4 was the only one with text, so emptying it disables the box again.
    ItemOf<QLineEdit>(dialog, D::kStringField, 4)->clear();
    QVERIFY(!use->isEnabled());
  }

  void clearThenCancelLeavesAllFiveStringsEmpty() {
    // The profile text fills string 1 and its replacement in the main window; strings 2-5 are
    // written straight into the record below.
    WindowFixture f("[VYX.0]\nSearchText=one\nReplaceText=two\n");
    MainWindow& w = f.window();
    TextSearch& ts = w.session().state.text_search;
    f.c().hwndWordCheckBox->click();
    for (std::size_t i = 1; i < kTextStringCount; ++i) {
      ts.SetText(i, "s" + std::to_string(i), '^', '$');
      ts.SetReplacement(i, "r");
      ts.all[i] = 1;
      ts.join_operator[i] = kJoinAnd;
    }
    ts.more_strings_on = 1;
    // Writing the record directly does not tick the menu, so the test sets the tick itself;
    // otherwise the final check on 516 would hold without Clear doing anything.
    w.menu().Check(516, true);

    D dialog(f.m(), w);
    dialog.show();
    DialogItem<QPushButton>(dialog, D::kClearButton)->click();
    QVERIFY(dialog.isVisible());
    QCOMPARE(TextColour(*DialogItem<QCheckBox>(dialog, D::kUseBox)), kBoxOffColour);
    // Cancel does not bring the strings back: Clear has already emptied the record and the main
    // window's fields, and the checks below cover both.
    DialogItem<QPushButton>(dialog, D::kCancelButton)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));

    for (std::size_t i = 0; i < kTextStringCount; ++i) {
      const QByteArray which = "string " + QByteArray::number(int(i) + 1);
      QVERIFY2(ts.text[i].empty() && ts.replacement[i].empty(), which.constData());
      QVERIFY2(ts.in_use[i] == 0 && ts.replace[i] == 0 && ts.all[i] == 0 && ts.word[i] == 0, which.constData());
      // Only indices 1 to 4 were set to AND above, so only they can show the return to OR.
      if (i > 0) QVERIFY2(ts.join_operator[i] == kJoinOr, which.constData());
    }
    QCOMPARE(int(ts.more_strings_on), 0);
    QCOMPARE(f.c().hwndSearchCritEfield->text(), QString());
    QCOMPARE(f.c().hwndRplTxtEfield->text(), QString());
    QVERIFY(!f.c().hwndWordCheckBox->isChecked());
    QVERIFY(!f.c().hwndWordCheckBox->isEnabled());
    QVERIFY(!w.menu().IsChecked(516));
  }

  void duplicateModeOpensStringsTwoToFiveEmptyAndDisabled() {
    WindowFixture f;
    TextSearch& ts = f.window().session().state.text_search;
    for (std::size_t i = 1; i < kTextStringCount; ++i) {
      ts.SetText(i, "left over", '^', '$');
      ts.SetReplacement(i, "r");
    }
    // Switched on after the strings are stored and before the dialog is built, so the empty fields
    // come from the mode and not from an empty record.
    f.window().session().duplicates.on = 1;
    D dialog(f.m(), f.window());
    for (int n = 2; n <= 5; ++n) {
      const QByteArray which = "string " + QByteArray::number(n);
      QLineEdit* text = ItemOf<QLineEdit>(dialog, D::kStringField, n);
      QVERIFY2(text->text().isEmpty() && !text->isEnabled(), which.constData());
      QVERIFY2(ItemOf<QLineEdit>(dialog, D::kReplacementField, n)->text().isEmpty(), which.constData());
      QVERIFY2(!ItemOf<QCheckBox>(dialog, D::kWordBox, n)->isEnabled(), which.constData());
    }
    QVERIFY(!DialogItem<QCheckBox>(dialog, D::kUseBox)->isEnabled());
    // OK with the locked, empty fields also clears the leftovers from the record: in_use and
    // replace must be 0 for strings 2-5.
    DialogItem<QPushButton>(dialog, D::kOkButton)->click();
    for (std::size_t i = 1; i < kTextStringCount; ++i) QVERIFY(ts.in_use[i] == 0 && ts.replace[i] == 0);
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::TextStringsDialogTest)
#include "text_strings_dialog_test.moc"
