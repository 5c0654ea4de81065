/*
 * Builds a dialog's button row, giving each button its item id and wiring the accepting and
 * rejecting ones to the dialog, and finishes a dialog with its help key and its place.
 */
#include "uikit/dialog_setup.h"

#include <QDialog>
#include <QPushButton>

#include "uikit/dialog_items.h"
#include "uikit/help_key.h"
#include "uikit/place_dialog.h"

namespace vyx {

// The box is the dialog's child and the connections name the dialog, so the ButtonRow itself may
// go out of scope before the dialog does.
ButtonRow::ButtonRow(QDialog& dialog) : dialog_(dialog), box_(new QDialogButtonBox(&dialog)) {}

QPushButton* ButtonRow::Add(int id, const QString& text, QDialogButtonBox::ButtonRole role) {
  return WithItemId(box_->addButton(text, role), id);
}

QPushButton* ButtonRow::Ok(int id, const QString& text) {
  QPushButton* ok = Add(id, text, QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, &dialog_, &QDialog::accept);
  return ok;
}

QPushButton* ButtonRow::Cancel(int id, const QString& text) {
  QPushButton* cancel = Add(id, text, QDialogButtonBox::RejectRole);
  QObject::connect(cancel, &QPushButton::clicked, &dialog_, &QDialog::reject);
  return cancel;
}

QPushButton* ButtonRow::Reset(int id, const QString& text) { return Add(id, text, QDialogButtonBox::ResetRole); }

QPushButton* ButtonRow::Action(int id, const QString& text) { return Add(id, text, QDialogButtonBox::ActionRole); }

void SetUpDialog(QWidget& dialog, DialogContext& m, int help_panel, const QWidget& owner) {
  AddHelpKey(dialog, m, help_panel);
  PlaceDialog(dialog, owner, PlaceHow::CentreOnWindow);
}

}  // namespace vyx
