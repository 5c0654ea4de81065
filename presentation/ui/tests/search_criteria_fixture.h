// What the search criteria dialog's tests share, alone and in the main
// window: the national date orders they run under, and pressing, typing
// into and reading the dialog's controls as a user would.
#pragma once

#include <QAbstractButton>
#include <QTest>

#include "presentation/ui/search_criteria_dialog.h"
#include "settings/national.h"
#include "uikit/dialog_items.h"
#include "uikit/ud_date.h"
#include "uikit/ud_numeric.h"

namespace vyx::testing::search_criteria {

// A national date order: iDate and sDate.
struct Order {
  const char* idate;
  const char* sdate;
};
inline constexpr Order kDayFirst{"1", "."};
inline constexpr Order kYearFirst{"2", "-"};

inline void UseOrder(const Order& o) { LoadNationalSettings({o.idate, o.sdate, "1", ":"}); }

// Presses a check box or radio button with the space bar.
inline void Press(const SearchCriteriaDialog& dialog, int id) {
  auto* button = DialogItem<QAbstractButton>(dialog, id);
  QVERIFY2(button, qPrintable(QString::number(id)));
  QTest::keyClick(button, Qt::Key_Space);
}

inline void TypeInto(const SearchCriteriaDialog& dialog, int id, const QString& keys) {
  QWidget* field = DialogItem<QWidget>(dialog, id);
  QVERIFY2(field, qPrintable(QString::number(id)));
  QTest::keyClicks(field, keys);
}

inline bool Checked(const SearchCriteriaDialog& dialog, int id) {
  return DialogItem<QAbstractButton>(dialog, id)->isChecked();
}
inline bool Enabled(const SearchCriteriaDialog& dialog, int id) { return DialogItem<QWidget>(dialog, id)->isEnabled(); }
inline QString Text(const SearchCriteriaDialog& dialog, int id) {
  return DialogItem<UDDate>(dialog, id) ? DialogItem<UDDate>(dialog, id)->text()
                                        : DialogItem<UDNumeric>(dialog, id)->text();
}

}  // namespace vyx::testing::search_criteria
