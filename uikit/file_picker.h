// The file and directory picker every dialog uses: the program's one file
// dialog (FileOpen) with its messages, the answer as a DOS path. A choice
// that lies on no drive of the drive map is named in a message and not
// taken, the same for every caller; so is a path too long for a field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class QWidget;

namespace vyx {

// Where a file pick starts.
struct PickStart {
  std::string drive;            // "X:": that drive's current directory; "": the boot drive's
  std::string pattern = "*.*";  // the initial name or pattern; one with a drive and an existing
                                // directory ("C:\ed\*.*", "C:\CONFIG.SYS") starts in that directory
};

// A start in a DOS directory ("C:\ed" or "C:\ed\"): its files; empty, or a
// directory that does not exist: the boot drive's current directory.
PickStart StartIn(const std::string& dos_directory);

// The drive a typed path names ("C:\docs" gives "C:"), or "" when it names
// none: the drive a picker for that field starts on.
std::string DriveOf(std::string_view typed);

// A file chosen in the program's file dialog, as a DOS path
// ("C:\docs\notes.txt"); nullopt when the user cancelled or after a
// reported failure. title and ok_text: "" takes the program's defaults.
std::optional<std::string> PickFile(QWidget& parent, std::string_view title, std::string_view ok_text,
                                    const PickStart& start = {});

// The same for a directory ("C:\docs", a drive's root "C:\"), starting on
// drive ("X:"; "": the boot drive).
std::optional<std::string> PickDirectory(QWidget& parent, std::string_view title, std::string_view ok_text,
                                         std::string_view drive = {});

}  // namespace vyx
