/*
 * Asks the launchers' questions in modal dialogs over the main window, each blocking in exec()
 * until the user answers. Cancelling gives false or nullopt, except in AskBatchChoice, which hands
 * on the dialog's result code. PostEnter alone returns at once.
 */
#include "commands/ui/gui_command_ui.h"

#include <QTimer>

#include "commands/ui/batch_arguments_dialog.h"
#include "commands/ui/batch_choice_dialog.h"
#include "commands/ui/program_arguments_dialog.h"
#include "commands/ui/program_type_dialog.h"
#include "uikit/dialog_context.h"
#include "uikit/help_key.h"

namespace vyx {

GuiCommandUi::GuiCommandUi(DialogContext& m, std::function<void(std::size_t)> enter)
    : m_(m), enter_(std::move(enter)) {}

bool GuiCommandUi::AskProgramArguments(ProgramStartRecord& record, std::string_view program,
                                       bool environment_allowed) {
  ProgramArgumentsDialog dialog(record, program, environment_allowed, m_.MainWindow());
  AddHelpKey(dialog, m_, ProgramArgumentsDialog::kHelpPanel);
  return dialog.exec() == QDialog::Accepted;
}

std::optional<ProgramTypeChoice> GuiCommandUi::AskProgramType(std::string_view program) {
  ProgramTypeDialog dialog(program, m_.MainWindow());
  AddHelpKey(dialog, m_, ProgramTypeDialog::kHelpPanel);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Choice();
}

std::optional<std::string> GuiCommandUi::AskBatchArguments(std::string_view file) {
  BatchArgumentsDialog dialog(m_, file, m_.MainWindow());
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.Arguments();
}

int GuiCommandUi::AskBatchChoice(std::string_view file) {
  BatchChoiceDialog dialog(m_, file, m_.MainWindow());
  return dialog.exec();
}

void GuiCommandUi::PostEnter(std::size_t index) {
  // A zero timer fires from the event loop and not inside this call. With guard_ as its context, a
  // pending call is dropped when this object is destroyed, so the lambda never runs on a dead
  // this.
  QTimer::singleShot(0, &guard_, [this, index] { enter_(index); });
}

}  // namespace vyx
