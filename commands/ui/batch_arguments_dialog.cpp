/*
 * Builds a modal-style form that shows the file, takes one line of arguments and hands it back as
 * bytes. Nothing is stored outside the dialog, so the caller reads Arguments() after OK and before
 * destroying it.
 */
#include "commands/ui/batch_arguments_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "uikit/dialog_setup.h"
#include "uikit/dialog_items.h"
#include "uikit/display_text.h"

namespace vyx {

BatchArgumentsDialog::BatchArgumentsDialog(DialogContext& m, std::string_view file, QWidget& owner) : QDialog(&owner) {
  setWindowTitle(QStringLiteral("VYX V7.5c Batch file arguments"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(WithItemId(new QLabel(DisplayText(file), this), kFileName));
  layout->addWidget(new QLabel(QStringLiteral("Arguments:"), this));
  arguments_ = WithItemId(new QLineEdit(this), kArgumentsField);
  arguments_->setMaxLength(200);
  layout->addWidget(arguments_);
  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  auto* clear = buttons.Reset(kClearButton, QStringLiteral("Clear"));
  buttons.Cancel(kCancelButton);
  layout->addWidget(buttons.Box());
  // Clear empties the field directly and leaves the dialog open.
  connect(clear, &QPushButton::clicked, arguments_, &QLineEdit::clear);
  adjustSize();
  SetUpDialog(*this, m, kHelpPanel, owner);
}

// The field is read at each call, with no copy kept at OK.
std::string BatchArgumentsDialog::Arguments() const { return FieldBytes(arguments_->text()); }

}  // namespace vyx
