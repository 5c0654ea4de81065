/*
 * Lets the user edit the arguments, environment and working directory kept in the caller's start
 * record. The constructor fills the fields from the record and only accept writes them back;
 * sProceed tells the caller which way the dialog ended. The dialog has no DialogContext, so it
 * only places itself, and GuiCommandUi adds the F1 key.
 */
#include "commands/ui/program_arguments_dialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/command_records.h"
#include "uikit/dialog_items.h"
#include "uikit/dialog_setup.h"
#include "uikit/display_text.h"
#include "uikit/place_dialog.h"

namespace vyx {

ProgramArgumentsDialog::ProgramArgumentsDialog(ProgramStartRecord& record, std::string_view program,
                                               bool environment_allowed, QWidget& owner)
    : QDialog(&owner), record_(record) {
  setWindowTitle(QStringLiteral("VYX V7.5c Program arguments"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(DisplayText(program), this));
  auto* form = new QFormLayout;
  const auto field = [this](int id) {
    auto* edit = WithItemId(new QLineEdit(this), id);
    edit->setMaxLength(static_cast<int>(ProgramStartRecord::kTextMax));
    return edit;
  };
  arguments_ = field(kArgumentsField);
  environment_ = field(kEnvironmentField);
  work_dir_ = field(kWorkDirField);
  arguments_->setText(FieldText(record.szArguments));
  environment_->setText(FieldText(record.szEnvSettings));
  work_dir_->setText(FieldText(record.szWorkDir));
  // A disabled field still shows the stored settings, but accept doesn't pass them on.
  environment_->setEnabled(environment_allowed);
  form->addRow(QStringLiteral("Arguments:"), arguments_);
  form->addRow(QStringLiteral("Environment (NAME=value;...):"), environment_);
  form->addRow(QStringLiteral("Working directory:"), work_dir_);
  layout->addLayout(form);

  ButtonRow buttons(*this);
  buttons.Ok(kOkButton);
  auto* clear = buttons.Reset(kClearButton, QStringLiteral("Clear"));
  buttons.Cancel(kCancelButton);
  layout->addWidget(buttons.Box());
  // Clears the fields only; the record changes at OK, so Cancel still keeps the old texts.
  connect(clear, &QPushButton::clicked, this, [this] {
    arguments_->clear();
    environment_->clear();
    work_dir_->clear();
  });
  adjustSize();
  PlaceDialog(*this, owner, PlaceHow::CentreOnWindow);
}

void ProgramArgumentsDialog::accept() {
  record_.szArguments = FieldBytes(arguments_->text());
  // The field's state carries environment_allowed to here: when it is disabled, OK also empties
  // settings such as A=1 that the record held before.
  record_.szEnvSettings = environment_->isEnabled() ? FieldBytes(environment_->text()) : std::string();
  record_.szWorkDir = FieldBytes(work_dir_->text());
  record_.sProceed = 1;
  QDialog::accept();
}

void ProgramArgumentsDialog::reject() {
  // The three texts in the record stay as they were.
  record_.sProceed = 0;
  QDialog::reject();
}

}  // namespace vyx
