// Small readings of widgets that the dialog tests and the main window's
// tests share: a list's item texts, and the colour a check box's text is
// drawn in (the dialogs colour the boxes whose setting is in force).
#pragma once

#include <QCheckBox>
#include <QColor>
#include <QListWidget>
#include <QPalette>
#include <QStringList>

namespace vyx::testing {

// The texts of the list's items in order; only the selected ones when asked.
inline QStringList ListItems(const QListWidget& list, bool selected_only) {
  QStringList out;
  for (int row = 0; row < list.count(); ++row) {
    if (!selected_only || list.item(row)->isSelected()) out << list.item(row)->text();
  }
  return out;
}

inline QColor TextColour(const QCheckBox& box) { return box.palette().color(QPalette::Active, QPalette::WindowText); }

}  // namespace vyx::testing
