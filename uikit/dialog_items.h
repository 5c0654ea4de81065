// A dialog's controls by item id: each control carries its id in the
// "vyxId" property (as the main window's controls do), so that code, help
// and tests reach it by the number the dialog's description uses.
#pragma once

#include <QWidget>

namespace vyx {

// Gives control its item id and returns it.
template <typename W>
W* WithItemId(W* control, int id) {
  control->setProperty("vyxId", id);
  control->setObjectName(QStringLiteral("item%1").arg(id));
  return control;
}

// The control of dialog with this item id, as W; nullptr when there is none
// or it is not a W.
template <typename W = QWidget>
W* DialogItem(const QWidget& dialog, int id) {
  return dialog.findChild<W*>(QStringLiteral("item%1").arg(id));
}

}  // namespace vyx
