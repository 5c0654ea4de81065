/*
 * Shows the file name with three buttons and reports the choice only through the dialog's result
 * code. The constructor does all the work; the caller acts on the code, as nothing here edits or
 * runs the file.
 */
#include "commands/ui/batch_choice_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"

namespace vyx {

BatchChoiceDialog::BatchChoiceDialog(DialogContext& m, std::string_view file, QWidget& owner) : QDialog(&owner) {
  setWindowTitle(QStringLiteral("VYX V7.5c Batch file"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(WithItemId(new QLabel(DisplayText(file), this), kFileName));
  auto* row = new QHBoxLayout;
  auto* edit = WithItemId(new QPushButton(QStringLiteral("Edit"), this), kEditButton);
  auto* run = WithItemId(new QPushButton(QStringLiteral("Run"), this), kRunButton);
  auto* cancel = WithItemId(new QPushButton(QStringLiteral("Cancel"), this), kCancelButton);
  for (QPushButton* b : {edit, run, cancel}) row->addWidget(b);
  layout->addLayout(row);
  // done() closes the dialog with the given code. Code 0 equals QDialog::Rejected, so Escape gives
  // the same result as Cancel; code 2 is outside Qt's own pair, so callers must compare numbers.
  connect(edit, &QPushButton::clicked, this, [this] { done(1); });
  connect(run, &QPushButton::clicked, this, [this] { done(2); });
  connect(cancel, &QPushButton::clicked, this, [this] { done(0); });
  adjustSize();
  SetUpDialog(*this, m, kHelpPanel, owner);
}

}  // namespace vyx
