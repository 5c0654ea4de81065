// The launchers' questions as dialogs over the main window, and the Enter
// they post on the output list.
#pragma once

#include <QObject>

#include <functional>

#include "commands/command_context.h"

class QWidget;

namespace vyx {

class DialogContext;

class GuiCommandUi final : public CommandUi {
 public:
  // enter(index) opens the output list item at index as Enter does; it is
  // called after the current command. m must outlive this.
  GuiCommandUi(DialogContext& m, std::function<void(std::size_t)> enter);

  bool AskProgramArguments(ProgramStartRecord& record, std::string_view program, bool environment_allowed) override;
  std::optional<ProgramTypeChoice> AskProgramType(std::string_view program) override;
  std::optional<std::string> AskBatchArguments(std::string_view file) override;
  int AskBatchChoice(std::string_view file) override;
  void PostEnter(std::size_t index) override;

 private:
  DialogContext& m_;
  std::function<void(std::size_t)> enter_;
  QObject guard_;  // posted Enters die with this
};

}  // namespace vyx
