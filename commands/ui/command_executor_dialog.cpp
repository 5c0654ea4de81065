/*
 * Runs commands typed by the user on one output list entry, as often as wanted without closing.
 * The constructor puts the selected entry into the shared exec record and fills the fields from
 * that record; the pickers change only the operand field. Execute moves the field texts into the
 * record and hands it to ExecuteCommand, so the record is what outlasts the dialog. FollowFields
 * keeps Execute and Clear in step with the command field.
 */
#include "commands/ui/command_executor_dialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "commands/runners.h"
#include "commands/ui/command_context_of.h"
#include "uikit/dialog_setup.h"
#include "uikit/file_picker.h"
#include "uikit/dialog_items.h"
#include "platform/command_line.h"
#include "search/search_session.h"
#include "uikit/dialog_context.h"
#include "uikit/display_text.h"

namespace vyx {
namespace {

// A picked name as an operand: quoted when blanks, quotes or joins in it
// would otherwise split it or start another command.
std::string PickedOperand(const std::string& dos) {
  // One character of the set is enough: C:\My Files\A.TXT holds a blank and is quoted, while
  // C:\A.TXT goes into the field as it is.
  return dos.find_first_of(" \t&|\"") == std::string::npos ? dos : QuoteForCommandLine(dos);
}

}  // namespace

CommandExecutorDialog::CommandExecutorDialog(DialogContext& m, QWidget& owner) : QDialog(&owner), m_(m) {
  setWindowTitle(QStringLiteral("VYX V7.5c Command Executor"));
  CommandExecRecord& r = m_.Commands().exec;
  // The selected entry and the file the list keeps beside it.
  if (const std::optional<std::size_t> selected = m_.session.output.Selected()) {
    // The entry is taken once, here; Execute uses the record and doesn't ask the list again.
    r.entry = m_.session.output.Line(*selected).value_or(std::string());
    r.entry_host = m_.session.output.HostPathOf(*selected);
  }

  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Entries:"), WithItemId(new QLabel(QString::fromLatin1(m_.state().pszCmdMakerText.load()), this), kKindText));
  form->addRow(QStringLiteral("Selected:"), WithItemId(new QLabel(DisplayText(r.entry), this), kEntryText));
  command_ = WithItemId(new QLineEdit(this), kCommandField);
  operand_ = WithItemId(new QLineEdit(this), kOperandField);
  // QLineEdit applies this limit to texts set by the program as well as to typed ones.
  for (QLineEdit* e : {command_, operand_}) e->setMaxLength(static_cast<int>(CommandExecRecord::kTextMax));
  command_->setText(FieldText(r.command));
  operand_->setText(FieldText(r.operand));
  form->addRow(QStringLiteral("Command:"), command_);
  form->addRow(QStringLiteral("Second operand:"), operand_);
  layout->addLayout(form);

  auto* pickers = new QHBoxLayout;
  auto* pick_file = WithItemId(new QPushButton(QStringLiteral("File..."), this), kPickFileButton);
  auto* pick_dir = WithItemId(new QPushButton(QStringLiteral("Directory..."), this), kPickDirectoryButton);
  pickers->addWidget(pick_file);
  pickers->addWidget(pick_dir);
  layout->addLayout(pickers);

  auto* row = new QHBoxLayout;
  execute_ = WithItemId(new QPushButton(QStringLiteral("Execute"), this), kExecuteButton);
  clear_ = WithItemId(new QPushButton(QStringLiteral("Clear"), this), kClearButton);
  auto* close = WithItemId(new QPushButton(QStringLiteral("Close"), this), kCloseButton);
  for (QPushButton* b : {execute_, clear_, close}) row->addWidget(b);
  layout->addLayout(row);
  execute_->setDefault(true);

  connect(execute_, &QPushButton::clicked, this, &CommandExecutorDialog::Execute);
  // Empties the fields only; the record keeps the last executed command and operand until the next
  // Execute.
  connect(clear_, &QPushButton::clicked, this, [this] {
    command_->clear();
    operand_->clear();
  });
  // Close stores nothing: a command typed but not executed is gone when the dialog ends.
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(command_, &QLineEdit::textChanged, this, &CommandExecutorDialog::FollowFields);
  connect(operand_, &QLineEdit::textChanged, this, &CommandExecutorDialog::FollowFields);
  connect(pick_file, &QPushButton::clicked, this, [this] {
    // A cancelled picker gives no value and leaves the operand as it was.
    if (auto chosen = PickFile(*this, "VYX V7.5c Command Executor - File selection", "Use File!")) {
      operand_->setText(FieldText(PickedOperand(*chosen)));
    }
  });
  connect(pick_dir, &QPushButton::clicked, this, [this] {
    if (auto chosen = PickDirectory(*this, "VYX V7.5c Command Executor - Directory selection", {})) {
      operand_->setText(FieldText(PickedOperand(*chosen)));
    }
  });
  // The fields got their texts before textChanged was connected, so the buttons' first state has
  // to be set by hand.
  FollowFields();
  adjustSize();
  SetUpDialog(*this, m_, kHelpPanel, owner);
}

void CommandExecutorDialog::FollowFields() {
  const bool command = !command_->text().isEmpty();
  execute_->setEnabled(command);
  clear_->setEnabled(command);
}

void CommandExecutorDialog::Execute() {
  CommandExecRecord& r = m_.Commands().exec;
  r.command = FieldBytes(command_->text());
  r.operand = FieldBytes(operand_->text());
  CommandContext c = CommandContextOf(m_);
  ExecuteCommand(c, r);
  // Asks for the focus back, so that the next command can be typed at once.
  activateWindow();
}

}  // namespace vyx
