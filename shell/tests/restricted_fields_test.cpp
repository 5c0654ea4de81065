// The restricted entry fields typed into as a user would: the date field in
// the three national orders (template, day and month digit rules, the
// cursor over the separators, refused keys), the number field and the hex
// field in and out of hex mode, and the hex fields of the main window.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "uikit/fixed_font.h"
#include "uikit/ud_date.h"
#include "uikit/ud_hex.h"
#include "uikit/ud_numeric.h"
#include "shell/tests/window_fixture.h"

namespace vyx::testing {
namespace {

// The first value selects the order: 0 month first, 1 day first, 2 year first. The second is the
// separator, so the blank templates have slashes, dots and hyphens.
const NationalSettings kMdy{0, '/', ':', 1};
const NationalSettings kDmy{1, '.', ':', 1};
const NationalSettings kYmd{2, '-', ':', 1};

// Any other name gives the day-first order, so a misspelt name in a row would run as dmy without
// an error.
NationalSettings OrderNamed(const QString& name) {
  if (name == QLatin1String("mdy")) return kMdy;
  if (name == QLatin1String("ymd")) return kYmd;
  return kDmy;
}

// Types keys: digits and letters as they are, and "<" Left, ">" Right,
// "D" Delete, "I" Insert, "B" Backspace, "H" Home, "E" End, "_" space.
void Type(QWidget& field, const QString& keys) {
  for (QChar k : keys) {
    // The capitals D, I, B, H and E are taken as keys, so a row cannot type them as letters; F and
    // the lower-case letters go through the default branch. A character outside Latin-1 converts
    // to 0 and is typed as it is.
    switch (k.toLatin1()) {
      case '<': QTest::keyClick(&field, Qt::Key_Left); break;
      case '>': QTest::keyClick(&field, Qt::Key_Right); break;
      case 'D': QTest::keyClick(&field, Qt::Key_Delete); break;
      case 'I': QTest::keyClick(&field, Qt::Key_Insert); break;
      case 'B': QTest::keyClick(&field, Qt::Key_Backspace); break;
      case 'H': QTest::keyClick(&field, Qt::Key_Home); break;
      case 'E': QTest::keyClick(&field, Qt::Key_End); break;
      case '_': QTest::keyClick(&field, Qt::Key_Space, Qt::NoModifier); break;
      default: QTest::keyClicks(&field, QString(k)); break;
    }
  }
}

}  // namespace

// Sends key and mouse events straight to the fields and checks three things afterwards: the text,
// often the cursor, and how many times the refused signal came. A refused key must leave text and
// cursor as they were and signal once, so the count tells a key that was rejected from one that
// was accepted without visible effect. The last test repeats the hex checks on the fields of a
// real main window.
class RestrictedFieldsTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QVERIFY(LoadTestResources()); }

  void dateFieldKeys_data() {
    QTest::addColumn<QString>("order");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("refused");
    // Day-month-year: day at 0, month at 3.
    QTest::newRow("dmy blank template") << "dmy" << "" << "  .  .    " << 0 << 0;
    // Eight digits fill ten places: the cursor steps over the dots at 2 and 5 by itself and ends
    // at 10, behind the last digit.
    QTest::newRow("dmy whole date") << "dmy" << "07031996" << "07.03.1996" << 10 << 0;
    // 31 completes the day and moves the cursor to 3, so the 2 is judged as the first digit of a
    // month, where only 0 and 1 are possible.
    QTest::newRow("dmy 31 then 2 refused as month") << "dmy" << "312" << "31.  .    " << 3 << 1;
    // Here the 2 is the second digit of a day, and 32 is no day. The 3 stays and the cursor waits
    // at 1.
    QTest::newRow("dmy 3 then 2 in the day") << "dmy" << "32" << "3 .  .    " << 1 << 1;
    QTest::newRow("dmy 3 then 1 in the day") << "dmy" << "31" << "31.  .    " << 3 << 0;
    QTest::newRow("dmy 4 cannot begin a day") << "dmy" << "4" << "  .  .    " << 0 << 1;
    QTest::newRow("dmy 0 then 0 in the day") << "dmy" << "00" << "0 .  .    " << 1 << 1;
    QTest::newRow("dmy 1 then 3 in the month") << "dmy" << "0113" << "01.1 .    " << 4 << 1;
    QTest::newRow("dmy 1 then 2 in the month") << "dmy" << "0112" << "01.12.    " << 6 << 0;
    QTest::newRow("dmy 0 then 0 in the month") << "dmy" << "0100" << "01.0 .    " << 4 << 1;
    QTest::newRow("dmy 2 cannot begin a month") << "dmy" << "012" << "01.  .    " << 3 << 1;
    QTest::newRow("dmy digit past the end") << "dmy" << "070319961" << "07.03.1996" << 10 << 1;
    QTest::newRow("dmy Left jumps the separator") << "dmy" << "07<" << "07.  .    " << 1 << 0;
    QTest::newRow("dmy Right jumps the separator") << "dmy" << "07<>" << "07.  .    " << 3 << 0;
    // After 0703 the cursor is at 6; the keys take it to 4, 3, 4 and back to 6, never stopping on
    // the dot at 5.
    QTest::newRow("dmy Right over the second separator") << "dmy" << "0703<<>>" << "07.03.    " << 6 << 0;
    QTest::newRow("dmy Left over the second separator") << "dmy" << "0703<" << "07.03.    " << 4 << 0;
    // Typing replaces instead of inserting: Home and 1 turn 07 into 17, and the rest stays in
    // place.
    QTest::newRow("dmy a digit replaces the place") << "dmy" << "0703H1" << "17.03.    " << 1 << 0;
    // Backspace moves from 6 to 4 and then to 3 without erasing a digit, and is not counted as
    // refused.
    QTest::newRow("dmy Backspace moves left") << "dmy" << "0703BB" << "07.03.    " << 3 << 0;
    QTest::newRow("dmy Delete refused") << "dmy" << "07<D" << "07.  .    " << 1 << 1;
    QTest::newRow("dmy Insert refused") << "dmy" << "I" << "  .  .    " << 0 << 1;
    // Four keys, four refusals: even the dot, which is this template's own separator, cannot be
    // typed.
    QTest::newRow("dmy letter and space refused") << "dmy" << "a_.-" << "  .  .    " << 0 << 4;
    // Month-day-year: month at 0, day at 3.
    QTest::newRow("mdy whole date") << "mdy" << "12312024" << "12/31/2024" << 10 << 0;
    QTest::newRow("mdy 1 then 3 in the month") << "mdy" << "13" << "1 /  /    " << 1 << 1;
    // With the day complete the 2 lands in the year at 6; the digit limits for day and month do
    // not apply there.
    QTest::newRow("mdy 31 then 2 in the day") << "mdy" << "01312" << "01/31/2   " << 7 << 0;
    QTest::newRow("mdy 3 then 2 in the day") << "mdy" << "0132" << "01/3 /    " << 4 << 1;
    QTest::newRow("mdy 0 then 0 in the month") << "mdy" << "00" << "0 /  /    " << 1 << 1;
    QTest::newRow("mdy Left jumps the separator") << "mdy" << "01<" << "01/  /    " << 1 << 0;
    // From 6 the cursor goes left to 4, 3 and 1, then right to 3 and 4, skipping the slashes at 5
    // and 2.
    QTest::newRow("mdy Right jumps the separator") << "mdy" << "0131<<<>>" << "01/31/    " << 4 << 0;
    QTest::newRow("mdy Delete refused") << "mdy" << "0131<D" << "01/31/    " << 4 << 1;
    // Year-month-day: month at 5, day at 8; the cursor steps over the
    // separators at 4 and 7.
    QTest::newRow("ymd whole date") << "ymd" << "20240229" << "2024-02-29" << 10 << 0;
    // After 2024 the cursor is at 5. The 1 is accepted there, but 13 is no month, so the cursor
    // stays at 6.
    QTest::newRow("ymd year then 1 then 3 in the month") << "ymd" << "202413" << "2024-1 -  " << 6 << 1;
    QTest::newRow("ymd digit past the end") << "ymd" << "202412312" << "2024-12-31" << 10 << 1;
    QTest::newRow("ymd 4 cannot begin a day") << "ymd" << "2024014" << "2024-01-  " << 8 << 1;
    QTest::newRow("ymd Left jumps the separator") << "ymd" << "2024<" << "2024-  -  " << 3 << 0;
    QTest::newRow("ymd Right jumps the separator") << "ymd" << "2024<>" << "2024-  -  " << 5 << 0;
    QTest::newRow("ymd Left over the second separator") << "ymd" << "202401<" << "2024-01-  " << 6 << 0;
    QTest::newRow("ymd Right over the second separator") << "ymd" << "202401<>" << "2024-01-  " << 8 << 0;
    QTest::newRow("ymd Delete refused") << "ymd" << "20240131HD" << "2024-01-31" << 0 << 1;
    QTest::newRow("ymd 31 then 2 past the end") << "ymd" << "202401312" << "2024-01-31" << 10 << 1;
  }
  void dateFieldKeys() {
    QFETCH(QString, order);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(int, refused);
    UDDate field(OrderNamed(order));
    // The spy is connected before the first key, because refusals that came earlier would not be
    // counted.
    QSignalSpy alarms(&field, &UDDate::refused);
    Type(field, keys);
    QCOMPARE(field.text(), text);
    QCOMPARE(field.cursorPosition(), cursor);
    QCOMPARE(int(alarms.count()), refused);
  }

  void dateFieldMouseAndPaste() {
    QWidget window;
    UDDate field(kDmy, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Type(field, QStringLiteral("070319"));
    // The spy starts after the typing, so it counts only what the mouse and the paste keys cause.
    QSignalSpy alarms(&field, &UDDate::refused);
    // A click anywhere puts the cursor at the start.
    QTest::mouseClick(&field, Qt::LeftButton, {}, QPoint(field.width() - 4, field.height() / 2));
    QCOMPARE(field.cursorPosition(), 0);
    QCOMPARE(alarms.count(), 0);
    // The other buttons only sound the alarm (press and release).
    QTest::mouseClick(&field, Qt::RightButton);
    QTest::mouseClick(&field, Qt::MiddleButton);
    // Two buttons with a press and a release each make 4.
    QCOMPARE(alarms.count(), 4);
    // Nothing is pasted into the template.
    QApplication::clipboard()->setText(QStringLiteral("garbage"));
    // Both paste shortcuts are tried, each refused once, which brings the count from 4 to 6. The
    // last two year places are still blank.
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(&field, Qt::Key_Insert, Qt::ShiftModifier);
    QCOMPARE(field.text(), QStringLiteral("07.03.19  "));
    QCOMPARE(alarms.count(), 6);
  }

  // The template's blanks and separators take the width of the digits
  // typed over them: the field writes in the desktop's fixed-width font
  // (whatever family that is here), not in the proportional one of the
  // dialog around it.
  void dateFieldWritesInTheFixedWidthFont() {
    QWidget window;
    // The window's font is set because a child widget would normally inherit it; the field must
    // not.
    window.setFont(QFont(QStringLiteral("Sans Serif"), 13));
    UDDate field(kDmy, &window);
    // QFontInfo names the family really used, while a QFont may only hold the one asked for.
    QCOMPARE(QFontInfo(field.font()).family(), QFontInfo(FixedWidthFont()).family());
    const QFontMetrics metrics(field.font());
    for (const QChar c : {QLatin1Char(' '), QLatin1Char('.'), QLatin1Char('/'), QLatin1Char('-')}) {
      QCOMPARE(metrics.horizontalAdvance(c), metrics.horizontalAdvance(QLatin1Char('0')));
    }
  }

  void dateFieldShowsOnlyTextsOfItsShape() {
    UDDate field(kDmy);
    field.SetDateText(QStringLiteral("07.03.1996"));
    QCOMPARE(field.text(), QStringLiteral("07.03.1996"));
    // Blanks may stand in digit places as long as the separators are where the template has them.
    field.SetDateText(QStringLiteral(" 7. 3.    "));
    QCOMPARE(field.text(), QStringLiteral(" 7. 3.    "));
    // In turn: another order, another separator, a short year, letters, and no text. The first
    // follows a good date, so a text of the wrong shape must clear the field to the blank template
    // and not leave the old date standing.
    for (const char* other : {"1996-03-07", "07/03/1996", "07.03.96", "ab.cd.efgh", ""}) {
      field.SetDateText(QString::fromLatin1(other));
      QCOMPARE(field.text(), QStringLiteral("  .  .    "));
    }
  }

  void numericFieldKeys_data() {
    QTest::addColumn<bool>("signed_field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("refused");
    QTest::newRow("digits") << true << "1234" << "1234" << 0;
    QTest::newRow("minus first") << true << "-12" << "-12" << 0;
    QTest::newRow("minus not first") << true << "1-2" << "12" << 1;
    // What counts is the cursor's place, not the order of typing: after Home the minus goes in
    // front of 12.
    QTest::newRow("minus moved to the start") << true << "12H-" << "-12" << 0;
    // The cursor is at the start, but the text already has a minus, so the second one is refused.
    QTest::newRow("second minus") << true << "-1H-" << "-1" << 1;
    QTest::newRow("letters and space") << true << "1a_b2" << "12" << 3;
    // Left puts the cursor between 2 and 3; Backspace then removes the 2 and Delete the 3, leaving
    // 1.
    QTest::newRow("moving and deleting keys pass") << true << "123<BD" << "1" << 0;
    QTest::newRow("no minus in a count") << false << "-5" << "5" << 1;
  }
  void numericFieldKeys() {
    QFETCH(bool, signed_field);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, refused);
    UDNumeric field(nullptr, signed_field);
    QSignalSpy alarms(&field, &UDNumeric::refused);
    Type(field, keys);
    QCOMPARE(field.text(), text);
    QCOMPARE(int(alarms.count()), refused);
  }

  void numericFieldRefusesPastedText() {
    UDNumeric field(nullptr, false);
    QSignalSpy alarms(&field, &UDNumeric::refused);
    QApplication::clipboard()->setText(QStringLiteral("12x"));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    // Pasted text is taken whole or not at all: the 12 before the x is not inserted, and the paste
    // counts as one refusal.
    QCOMPARE(field.text(), QString());
    QCOMPARE(alarms.count(), 1);
    QApplication::clipboard()->setText(QStringLiteral("4096"));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("4096"));
    QCOMPARE(alarms.count(), 1);
  }

  void hexFieldFollowsHexMode() {
    bool hex = false;
    // The field asks this function for the mode, so changing the variable switches the same field
    // over without making a new one.
    UDHex field([&hex] { return hex; });
    QSignalSpy alarms(&field, &UDHex::refused);
    Type(field, QStringLiteral("gF_"));
    QCOMPARE(field.text(), QStringLiteral("gF "));
    QCOMPARE(alarms.count(), 0);
    field.clear();
    hex = true;
    Type(field, QStringLiteral("gFa0_z9c"));
    QCOMPARE(field.text(), QStringLiteral("Fa09c"));
    // g, the space and z are refused. The digits that remain keep the case they were typed in.
    QCOMPARE(alarms.count(), 3);
    QApplication::clipboard()->setText(QStringLiteral("0A 0B"));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    // The space between the pairs makes the whole paste fail, with one refusal for all of it.
    QCOMPARE(field.text(), QStringLiteral("Fa09c"));
    QCOMPARE(alarms.count(), 4);
    QApplication::clipboard()->setText(QStringLiteral("0A0b"));
    QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field.text(), QStringLiteral("Fa09c0A0b"));
  }

  // The main window's string 1 and its replacement follow the "Hex?" box.
  void mainWindowStringFieldsFollowTheHexBox() {
    WindowFixture f;
    MainControls& c = f.c();
    auto* field = qobject_cast<UDHex*>(c.hwndSearchCritEfield);
    auto* replacement = qobject_cast<UDHex*>(c.hwndRplTxtEfield);
    // The casts give null if the main window uses another kind of field, so this must hold before
    // either pointer is used.
    QVERIFY(field && replacement);
    QTest::keyClicks(field, QStringLiteral("ag"));
    // A click on a disabled check box does nothing, so it is enabled first.
    c.hwndHexCheckBox->setEnabled(true);
    c.hwndHexCheckBox->click();  // "ag" becomes "6167"
    QCOMPARE(field->text(), QStringLiteral("6167"));
    QSignalSpy alarms(field, &UDHex::refused);
    QTest::keyClicks(field, QStringLiteral("g0"));
    // The g is refused and the 0 is added, so a half-finished pair is allowed while typing.
    QCOMPARE(field->text(), QStringLiteral("61670"));
    QCOMPARE(alarms.count(), 1);
    QSignalSpy replacement_alarms(replacement, &UDHex::refused);
    QTest::keyClicks(replacement, QStringLiteral("x1"));
    // The replacement field was empty when the box was ticked, and it must refuse the x all the
    // same: one box sets the mode of both fields.
    QCOMPARE(replacement->text(), QStringLiteral("1"));
    QCOMPARE(replacement_alarms.count(), 1);
  }
};

}  // namespace vyx::testing

QTEST_MAIN(vyx::testing::RestrictedFieldsTest)
#include "restricted_fields_test.moc"
