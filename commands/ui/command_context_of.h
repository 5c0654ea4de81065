// The launchers' context, from the main window's context as dialogs see it.
#pragma once

#include "commands/command_context.h"

namespace vyx {

class DialogContext;

// What the launchers work with, from the main window's context.
CommandContext CommandContextOf(DialogContext& m);

}  // namespace vyx
