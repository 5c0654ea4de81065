// Small pieces the dialogs of the commands share: the launchers' context
// from the main window's, and the file and directory pickers. (F1 comes
// from uikit/help_key.h.)
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "commands/command_context.h"
#include "uikit/help_key.h"

class QWidget;

namespace vyx {

class DialogContext;

// What the launchers work with, from the main window's context.
CommandContext CommandContextOf(DialogContext& m);

// A file chosen in the program's file dialog (FileOpen), as a DOS path;
// nullopt when the user cancelled (or chose a file on no drive, after
// FileOpen's message). start_dir: a DOS directory to start in (empty, or
// one that does not exist: the boot drive's current directory).
std::optional<std::string> PickFile(QWidget& parent, const QString& title, const QString& ok_text,
                                    const std::string& start_dir = {});

// The same for a directory.
std::optional<std::string> PickDirectory(QWidget& parent, const QString& title, const QString& ok_text);

}  // namespace vyx
