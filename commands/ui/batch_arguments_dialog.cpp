#include "commands/ui/batch_arguments_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "uikit/help_key.h"
#include "uikit/dialog_items.h"
#include "uikit/display_text.h"
#include "uikit/place_dialog.h"

namespace vyx {

BatchArgumentsDialog::BatchArgumentsDialog(DialogContext& m, std::string_view file, QWidget& owner) : QDialog(&owner) {
  setWindowTitle(QStringLiteral("VYX V7.5c Batch file arguments"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(WithItemId(new QLabel(DisplayText(file), this), kFileName));
  layout->addWidget(new QLabel(QStringLiteral("Arguments:"), this));
  arguments_ = WithItemId(new QLineEdit(this), kArgumentsField);
  arguments_->setMaxLength(200);
  layout->addWidget(arguments_);
  auto* buttons = new QDialogButtonBox(this);
  auto* ok = WithItemId(buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole), kOkButton);
  auto* clear = WithItemId(buttons->addButton(QStringLiteral("Clear"), QDialogButtonBox::ResetRole), kClearButton);
  auto* cancel = WithItemId(buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole), kCancelButton);
  ok->setDefault(true);
  layout->addWidget(buttons);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(clear, &QPushButton::clicked, arguments_, &QLineEdit::clear);
  AddHelpKey(*this, m, kHelpPanel);
  adjustSize();
  PlaceDialog(*this, owner, PlaceHow::CentreOnWindow);
}

std::string BatchArgumentsDialog::Arguments() const { return FieldBytes(arguments_->text()); }

}  // namespace vyx
