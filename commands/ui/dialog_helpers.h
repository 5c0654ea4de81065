// Small pieces the dialogs of the commands share: the launchers' context
// from the main window's, the F1 key, and the file and directory pickers.
#pragma once

#include <QString>

#include <optional>
#include <string>

#include "commands/command_context.h"

class QDialog;
class QWidget;

namespace vyx {

class DialogContext;

// What the launchers work with, from the main window's context.
CommandContext CommandContextOf(DialogContext& m);

// F1 in dialog shows help panel `panel`.
void AddHelpKey(QDialog& dialog, DialogContext& m, int panel);

// A file chosen in the file dialog, as a DOS path; nullopt when the user
// cancelled (or chose a file on no drive, after a message). start_dir: a
// DOS directory to start in (empty: the current drive's).
std::optional<std::string> PickFile(QWidget& parent, const QString& title, const QString& ok_text,
                                    const std::string& start_dir = {});

// The same for a directory.
std::optional<std::string> PickDirectory(QWidget& parent, const QString& title, const QString& ok_text);

}  // namespace vyx
