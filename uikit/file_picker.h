// The file and directory pickers the dialogs share: the program's one file
// dialog (FileOpen) with its messages, the answer as a DOS path.
#pragma once

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace vyx {

// A file chosen in the program's file dialog (FileOpen), as a DOS path;
// nullopt when the user cancelled (or chose a file on no drive, after
// FileOpen's message). start_dir: a DOS directory to start in (empty, or
// one that does not exist: the boot drive's current directory).
std::optional<std::string> PickFile(QWidget& parent, const QString& title, const QString& ok_text,
                                    const std::string& start_dir = {});

// The same for a directory.
std::optional<std::string> PickDirectory(QWidget& parent, const QString& title, const QString& ok_text);

}  // namespace vyx
