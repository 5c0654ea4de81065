// The further patterns, attribute and N-extreme dialogs driven as a user
// would: what they show, what OK, Clear, Reset and Cancel keep, the "use"
// and "on" boxes, one extreme kind at a time, the limits of N, the text
// string lock, and an N-extreme search through the window that lists what
// vyxcli --extreme lists.
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "presentation/ui/search_criteria_dialog.h"
#include "search/ui/attributes_dialog.h"
#include "search/ui/extreme_dialog.h"
#include "search/ui/patterns_dialog.h"
#include "settings/national.h"
#include "shell/main_menu.h"
#include "shell/tests/dialog_test_support.h"
#include "uikit/colour_check_box.h"
#include "uikit/dialog_items.h"
#include "uikit/tests/widget_probes.h"

namespace vyx::testing {
namespace {

// Looks a control up by id and names the id when there is none, since callers mostly use the
// pointer at once and a crash alone would not say which item was wanted.
template <typename W = QWidget>
W* Item(const QWidget& dialog, int id) {
  W* w = DialogItem<W>(dialog, id);
  if (!w) qWarning("no item %d", id);
  return w;
}

// Types text into a field and leaves it, as a user tabbing on.
void TypeAndLeave(QLineEdit* field, const QString& text) {
  // Key clicks raise textEdited, which setText() does not. The focus stays in the field, so
  // editingFinished is emitted by hand.
  QTest::keyClicks(field, text);
  emit field->editingFinished();
}

// Clicks a check box on its indicator, as a user would (the middle of a
// box stretched by its layout may lie beyond its text).
void ClickBox(QCheckBox* box) {
  QVERIFY(box);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

QString LinesText(const std::vector<std::string>& lines) {
  QString text;
  for (const std::string& line : lines) text += QString::fromStdString(line) + QLatin1Char('\n');
  return text;
}

}  // namespace

// The tests work on a WindowFixture of their own. Where they keep a reference into its session
// state, the checks tell apart what an open dialog writes at once and what waits for OK.
class SearchDialogsTest final : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(LoadTestResources());
    // The same four values, in the same order, as the [PM_National] section in
    // threeLargestMatchVyxcli(), so that window and vyxcli write dates and times alike there.
    LoadNationalSettings({"1", ".", "1", ":"});
  }

  // ---- PatternsDialog ----

  void patternsAreCutUpperCasedAndStored() {
    using D = PatternsDialog;
    WindowFixture f;
    PatternSet& p = f.window().session().state.patterns;
    D dialog(f.m(), f.window());
    auto* use = Item<QCheckBox>(dialog, D::kUseBox);
    QVERIFY(!use->isEnabled());
    // Field 0 holds pattern 2 and field 3 pattern 5: the index in kPatternFields is two less than
    // the pattern number. Here 33 letters go in, one more than is kept, and 32 capitals are
    // stored.
    TypeAndLeave(Item<QLineEdit>(dialog, D::kPatternFields[0]), QString(33, QLatin1Char('a')));
    TypeAndLeave(Item<QLineEdit>(dialog, D::kPatternFields[3]), QStringLiteral("*.txt"));
    QVERIFY(use->isEnabled());
    QCOMPARE(p.active, 0);
    ClickBox(use);
    QCOMPARE(p.active, 1);  // at once
    QVERIFY(f.window().menu().IsChecked(515));
    dialog.accept();
    QCOMPARE(QString::fromStdString(p.Pattern(2)), QString(32, QLatin1Char('A')));
    QCOMPARE(QString::fromStdString(p.Pattern(5)), QStringLiteral("*.TXT"));
    QVERIFY(p.Pattern(3).empty() && p.Pattern(4).empty());
    QCOMPARE(p.box_state, 1);
    QVERIFY(f.window().menu().IsChecked(515));

    D again(f.m(), f.window());
    QCOMPARE(Item<QLineEdit>(again, D::kPatternFields[3])->text(), QStringLiteral("*.TXT"));
    QVERIFY(Item<QCheckBox>(again, D::kUseBox)->isChecked());
  }

  // With a pattern typed, the box says whether OK keeps it checked; only a
  // checked box switches the patterns on, unchecking it leaves them as they
  // were (empty fields switch them off).
  void uncheckingUseLeavesThePatternsAsTheyWere_data() {
    QTest::addColumn<int>("active");
    QTest::newRow("patterns on") << 1;
    QTest::newRow("patterns off") << 0;
  }
  void uncheckingUseLeavesThePatternsAsTheyWere() {
    QFETCH(int, active);
    using D = PatternsDialog;
    WindowFixture f;
    PatternSet& p = f.window().session().state.patterns;
    // active says whether the patterns are in use, box_state whether the box shows checked when
    // the dialog opens. The two are apart in the row with patterns off, where the box starts
    // checked although active is 0.
    p.SetPattern(2, "*.C");
    p.active = active;
    p.box_state = 1;
    D dialog(f.m(), f.window());
    auto* use = Item<QCheckBox>(dialog, D::kUseBox);
    QVERIFY(use->isEnabled() && use->isChecked());
    ClickBox(use);
    QVERIFY(!use->isChecked());
    QCOMPARE(p.active, active);
    dialog.accept();
    QCOMPARE(p.active, active);
    QCOMPARE(p.box_state, 0);
    // The menu mark goes by active and not by the box, so it stays in the row that began with the
    // patterns on.
    QCOMPARE(f.window().menu().IsChecked(515), active == 1);

    D again(f.m(), f.window());
    auto* use_again = Item<QCheckBox>(again, D::kUseBox);
    QVERIFY(!use_again->isChecked());
    ClickBox(use_again);  // checked with a pattern: on
    QCOMPARE(p.active, 1);
    QVERIFY(f.window().menu().IsChecked(515));
  }

  void clearEmptiesEverythingAndStaysOpen() {
    using D = PatternsDialog;
    WindowFixture f;
    PatternSet& p = f.window().session().state.patterns;
    p.SetPattern(3, "*.H");
    p.active = p.box_state = 1;
    D dialog(f.m(), f.window());
    dialog.show();
    // Clear writes through to the record without OK: pattern, active and box_state are read below
    // while the dialog is still open.
    Item<QPushButton>(dialog, D::kClearButton)->click();
    QVERIFY(dialog.isVisible());
    for (int id : D::kPatternFields) QVERIFY(Item<QLineEdit>(dialog, id)->text().isEmpty());
    QVERIFY(p.Pattern(3).empty());
    QCOMPARE(p.active, 0);
    QCOMPARE(p.box_state, 0);
    auto* use = Item<QCheckBox>(dialog, D::kUseBox);
    QVERIFY(!use->isChecked() && !use->isEnabled());
  }

  void closingStoresNoPattern() {
    using D = PatternsDialog;
    WindowFixture f;
    PatternSet& p = f.window().session().state.patterns;
    D dialog(f.m(), f.window());
    TypeAndLeave(Item<QLineEdit>(dialog, D::kPatternFields[1]), QStringLiteral("*.doc"));
    ClickBox(Item<QCheckBox>(dialog, D::kUseBox));
    dialog.reject();
    // Field 1 belongs to pattern 3. Its text is dropped with the dialog, while the click on the
    // box had already reached the record.
    QVERIFY(p.Pattern(3).empty());
    QCOMPARE(p.active, 1);  // the one thing that changes while the dialog is open
  }

  void furtherPatternsEnableExcludeWithoutAMainPattern() {
    WindowFixture f;
    MainControls& c = f.c();
    c.hwndDosPatEfield->clear();
    QVERIFY(!c.hwndExclSearchCheckBox->isEnabled());
    // Has to be queued before the click, because the modal dialog keeps click() from returning
    // until it is closed. The timer fires in the dialog's own event loop, fills it in and closes
    // it; if no such dialog is up, it does nothing and the check of active fails.
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<PatternsDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      TypeAndLeave(DialogItem<QLineEdit>(*dialog, PatternsDialog::kPatternFields[0]), QStringLiteral("*.c"));
      ClickBox(DialogItem<QCheckBox>(*dialog, PatternsDialog::kUseBox));
      dialog->accept();
    });
    c.hwndDosPatDlgPushButton->click();  // the ">" button
    QCOMPARE(f.window().session().state.patterns.active, 1);
    QVERIFY(c.hwndExclSearchCheckBox->isEnabled());
  }

  // ---- AttributesDialog ----

  void attributesShowStoreAndReset() {
    using D = AttributesDialog;
    WindowFixture f;
    AttributeCriteria& a = f.window().session().state.attributes;
    // Boxes 0 to 3 stand for read-only, hidden, system and archive. Checked means the attribute
    // must be set, unchecked that it must be clear, half-checked that either will do.
    a.read_only = kAttrMustBeSet;
    a.hidden = kAttrMustBeClear;
    D dialog(f.m(), f.window());
    const auto box = [&dialog](std::size_t k) { return Item<QCheckBox>(dialog, D::kAttributeBoxes[k]); };
    QCOMPARE(box(0)->checkState(), Qt::Checked);
    QCOMPARE(box(1)->checkState(), Qt::Unchecked);
    QCOMPARE(box(2)->checkState(), Qt::PartiallyChecked);
    QCOMPARE(box(3)->checkState(), Qt::PartiallyChecked);
    auto* on = Item<QCheckBox>(dialog, D::kOnBox);
    QCOMPARE(TextColour(*on), kBoxOffColour);
    ClickBox(on);
    QCOMPARE(TextColour(*on), kBoxOnColour);
    // setCheckState() goes straight to the wanted state; a click on a three-state box steps to the
    // next one, and from checked to half-checked would take two.
    box(2)->setCheckState(Qt::Checked);
    box(0)->setCheckState(Qt::PartiallyChecked);
    dialog.accept();
    QCOMPARE(a.on, 1);
    QCOMPARE(a.read_only, kAttrEither);
    QCOMPARE(a.hidden, kAttrMustBeClear);
    QCOMPARE(a.system, kAttrMustBeSet);
    QCOMPARE(a.archive, kAttrEither);
    QVERIFY(f.window().menu().IsChecked(513));

    // Reset shows "either" everywhere and "off", but Cancel keeps the record.
    D again(f.m(), f.window());
    // Reset changes what the dialog shows and leaves the record to OK, unlike Clear in the
    // patterns dialog, which empties the record at once.
    Item<QPushButton>(again, D::kResetButton)->click();
    for (int id : D::kAttributeBoxes) QCOMPARE(Item<QCheckBox>(again, id)->checkState(), Qt::PartiallyChecked);
    QVERIFY(!Item<QCheckBox>(again, D::kOnBox)->isChecked());
    QCOMPARE(TextColour(*Item<QCheckBox>(again, D::kOnBox)), kBoxOffColour);
    Item<QPushButton>(again, D::kCancelButton)->click();
    QCOMPARE(again.result(), int(QDialog::Rejected));
    QCOMPARE(a.on, 1);
    QCOMPARE(a.system, kAttrMustBeSet);
    QVERIFY(f.window().menu().IsChecked(513));
  }

  // ---- ExtremeDialog ----

  void oneExtremeKindAtATime() {
    using D = ExtremeDialog;
    WindowFixture f;
    D dialog(f.m(), f.window());
    QVERIFY(Item<QCheckBox>(dialog, D::kOldestBox)->isChecked());  // the start-up choice
    QCOMPARE(Item<QSpinBox>(dialog, D::kCountSpin)->value(), 100);
    // The second click has to undo the first as well as the start-up choice, so the three other
    // boxes are checked for being off.
    ClickBox(Item<QCheckBox>(dialog, D::kSmallestBox));
    ClickBox(Item<QCheckBox>(dialog, D::kLargestBox));
    for (int id : {D::kSmallestBox, D::kOldestBox, D::kNewestBox}) QVERIFY(!Item<QCheckBox>(dialog, id)->isChecked());
    QVERIFY(Item<QCheckBox>(dialog, D::kLargestBox)->isChecked());
  }

  void countStaysWithinItsRange() {
    using D = ExtremeDialog;
    WindowFixture f;
    D dialog(f.m(), f.window());
    auto* spin = Item<QSpinBox>(dialog, D::kCountSpin);
    QCOMPARE(spin->minimum(), 0);
    QCOMPARE(spin->maximum(), 100000);
    // Selected so that the digits replace the 100 shown instead of being added to it. The full
    // 999999 would exceed the maximum, so part of the typing must not take effect.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("999999"));
    QVERIFY(spin->value() <= 100000);
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("0"));
    QCOMPARE(spin->value(), 0);
    dialog.accept();
    // 0 is part of the range and is stored as it is, not replaced by the start-up value of 100.
    QCOMPARE(f.window().session().state.extremes.count, 0);
  }

  void okStoresAndLocksTheTextStrings() {
    using D = ExtremeDialog;
    WindowFixture f;
    MainControls& c = f.c();
    c.hwndSearchCritEfield->setText(QStringLiteral("needle"));
    // setText() does not raise editingFinished, so it is emitted by hand, as when a user leaves
    // the field. The text gives the checks for emptiness after OK something to be cleared.
    emit c.hwndSearchCritEfield->editingFinished();
    ExtremeFiles& e = f.window().session().state.extremes;
    {
      D dialog(f.m(), f.window());
      auto* on = Item<QCheckBox>(dialog, D::kOnBox);
      QCOMPARE(TextColour(*on), kBoxOffColour);
      ClickBox(on);
      QCOMPARE(TextColour(*on), kBoxOnColour);
      ClickBox(Item<QCheckBox>(dialog, D::kNewestBox));
      Item<QSpinBox>(dialog, D::kCountSpin)->setValue(7);
      Item<QPushButton>(dialog, D::kOkButton)->click();
    }
    QCOMPARE(e.on, 1);
    QCOMPARE(e.newest, 1);
    QCOMPARE(e.oldest, 0);
    QCOMPARE(e.count, 7);
    QVERIFY(f.window().menu().IsChecked(534));
    QVERIFY(!f.window().menu().IsEnabled(532));  // the other modes wait
    QVERIFY(c.hwndSearchCritEfield->text().isEmpty());
    QVERIFY(!c.hwndSearchCritEfield->isEnabled());
    QVERIFY(f.window().session().state.text_search.text[0].empty());

    // Cancel keeps everything; switched off, the strings come back.
    {
      D dialog(f.m(), f.window());
      // The dialog opens with the stored state, on, so one click switches it off. Cancel throws
      // that away, and the next dialog needs the click again.
      ClickBox(Item<QCheckBox>(dialog, D::kOnBox));
      Item<QPushButton>(dialog, D::kCancelButton)->click();
    }
    QCOMPARE(e.on, 1);
    {
      D dialog(f.m(), f.window());
      ClickBox(Item<QCheckBox>(dialog, D::kOnBox));
      dialog.accept();
    }
    QCOMPARE(e.on, 0);
    QVERIFY(c.hwndSearchCritEfield->isEnabled());
    QVERIFY(!f.window().menu().IsChecked(534));
  }

  void criteriaButtonOpensTheCriteriaDialog() {
    using D = ExtremeDialog;
    WindowFixture f;
    D dialog(f.m(), f.window());
    dialog.show();
    QString opened;
    // Queued ahead for the same reason as in furtherPatternsEnableExcludeWithoutAMainPattern():
    // the click below returns only once Escape has closed the inner dialog.
    QTimer::singleShot(0, [&opened] {
      QWidget* modal = QApplication::activeModalWidget();
      if (!modal) return;
      opened = QString::fromLatin1(modal->metaObject()->className());
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    Item<QPushButton>(dialog, D::kCriteriaButton)->click();
    QCOMPARE(opened, QString::fromLatin1(SearchCriteriaDialog::staticMetaObject.className()));
    QVERIFY(dialog.isVisible());
  }

  void threeLargestMatchVyxcli() {
    using D = ExtremeDialog;
    WindowFixture f(
        "[VYX.0]\nDrives=[-C-]\nDosPattern=*\n[PM_National]\niDate=1\nsDate=.\niTime=1\nsTime=:\n");
    // Odd indexes go to c/sub. The three largest are f5 (900), f1 (700) and f6 (600), one of them
    // outside the subdirectory, and the next, f3 (500), must be missing. Sizes and dates all
    // differ, so no tie can change the choice.
    const int sizes[] = {10, 700, 30, 500, 20, 900, 600};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
      const std::string path = (i % 2 ? "c/sub/f" : "c/f") + std::to_string(i) + ".dat";
      f.Write(path, std::string(static_cast<std::size_t>(sizes[i]), 'x'));
      SetFileDate(f.HostPath(path), 2020, 1, static_cast<int>(i) + 1);
    }
    f.MakeWindow();
    {
      D dialog(f.m(), f.window());
      ClickBox(Item<QCheckBox>(dialog, D::kOnBox));
      ClickBox(Item<QCheckBox>(dialog, D::kLargestBox));
      auto* spin = Item<QSpinBox>(dialog, D::kCountSpin);
      spin->selectAll();
      QTest::keyClicks(spin, QStringLiteral("3"));
      dialog.accept();
    }
    QCOMPARE(f.window().session().state.extremes.count, 3);
    const std::vector<std::string> window_lines = SearchThroughWindow(f);
    const std::vector<std::string> cli_lines = SearchThroughVyxcli(f, {"--extreme", "largest:3"});
    QCOMPARE(LinesText(window_lines), LinesText(cli_lines));
    QStringList listed;
    for (const std::string& line : window_lines) {
      // A file line may carry more than the path here, so it is cut at the first blank; this works
      // because the names made above hold none.
      if (line.starts_with("C:\\")) listed << QString::fromStdString(line).section(QLatin1Char(' '), 0, 0);
    }
    listed.sort();
    QCOMPARE(listed, (QStringList{"C:\\f6.dat", "C:\\sub\\f1.dat", "C:\\sub\\f5.dat"}));
  }
};

}  // namespace vyx::testing

// Provides main() with the QApplication that widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(vyx::testing::SearchDialogsTest)
#include "search_dialogs_test.moc"
