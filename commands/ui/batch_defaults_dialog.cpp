/*
 * Loads the stored defaults into the shared record and two fields, then checks and saves what the
 * user typed. The record is filled before the checks in accept(), so a refused OK leaves the typed
 * values in it until the next OK or until reject() empties it.
 */
#include "commands/ui/batch_defaults_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/command_records.h"
#include "maintenance/directory_checks.h"
#include "platform/current_dir.h"
#include "platform/user_dirs.h"
#include "settings/common_routines.h"
#include "settings/profile_settings.h"
#include "uikit/dialog_context.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"

namespace vyx {

BatchDefaultsDialog::BatchDefaultsDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c Batch file defaults"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  name_ = WithItemId(new QLineEdit(this), kNameField);
  name_->setMaxLength(8);
  directory_ = WithItemId(new QLineEdit(this), kDirectoryField);
  directory_->setMaxLength(260);
  form->addRow(QStringLiteral("File name (without extension):"), name_);
  form->addRow(QStringLiteral("Directory:"), directory_);
  layout->addLayout(form);
  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  buttons.Cancel(kCancelButton);
  layout->addWidget(buttons.Box());

  BatchDefaults& d = m_.Commands().batch_defaults;
  // The profile replaces whatever the shared record held, so the fields start from the stored
  // values.
  d = LoadBatchDefaults(m_.profile, UserHomeDosPath());
  name_->setText(FieldText(d.name));
  directory_->setText(FieldText(d.directory));
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

void BatchDefaultsDialog::accept() {
  BatchDefaults& d = m_.Commands().batch_defaults;
  d.name = FieldBytes(name_->text());
  d.directory = FieldBytes(directory_->text());
  if (d.name.find('.') != std::string::npos) {
    ErrorBox("Don't specify a file extension. VYX V7.5c will add .CMD as file postfix.");
    return;
  }
  // The normalized form serves only the check and its message; the profile gets the directory as
  // typed. The check is an attempt to change to that directory.
  const std::string dir = NormalizePath(d.directory);
  const APIRET rc = SetCurrentDirectory(dir);
  if (rc != NO_ERROR) {
    ErrorBox(ChangeDirMessage(rc, dir));
    return;
  }
  const APIRET saved = SaveBatchDefaults(m_.profile, d);
  // A failed save returns before the base accept(), so the dialog stays open with the typed
  // values.
  if (!ProfileWritten(saved)) return;
  m_.Commands().batch.szFileName.clear();  // the command maker loads the new defaults
  QDialog::accept();
}

// Escape also ends here. The profile is not touched, so the next opening loads the stored values
// again.
void BatchDefaultsDialog::reject() {
  m_.Commands().batch_defaults = BatchDefaults{};
  QDialog::reject();
}

}  // namespace vyx
