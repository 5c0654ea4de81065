/*
 * Gathers five parts of a dialog context, by position, into a CommandContext.
 */
#include "commands/ui/command_context_of.h"

#include "uikit/dialog_context.h"

namespace vyx {

CommandContext CommandContextOf(DialogContext& m) {
  return CommandContext{m.session, m.profile, m.tools, m.Commands(), m.Launchers()};
}

}  // namespace vyx
