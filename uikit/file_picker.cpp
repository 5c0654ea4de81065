/*
 * Turns the two results of FileOpen, its return code and the choice's lReturn, into one optional
 * DOS path. Both must be 1, because FileOpen also returns 1 when the user cancels.
 */
#include "uikit/file_picker.h"

#include "uikit/file_dialog.h"

namespace vyx {

PickStart StartIn(const std::string& dos_directory) {
  PickStart start;
  // "C:\ed" gives "C:\ed\*.*" and "C:\" gives "C:\*.*"; an empty directory leaves the default
  // pattern.
  if (!dos_directory.empty()) start.pattern = dos_directory + (dos_directory.back() == '\\' ? "*.*" : "\\*.*");
  return start;
}

std::string DriveOf(std::string_view typed) {
  return typed.size() >= 2 && typed[1] == ':' ? std::string(typed.substr(0, 2)) : std::string();
}

std::optional<std::string> PickFile(QWidget& parent, std::string_view title, std::string_view ok_text,
                                    const PickStart& start) {
  FileChoice choice;
  if (FileOpen(parent, FileOpenMode::File, choice, title, ok_text, start.drive, start.pattern) != 1 ||
      choice.lReturn != 1) {
    return std::nullopt;
  }
  // In file mode the directory already ends in a backslash, so the name follows directly.
  return choice.directory + choice.name;
}

std::optional<std::string> PickDirectory(QWidget& parent, std::string_view title, std::string_view ok_text,
                                         std::string_view drive) {
  FileChoice choice;
  if (FileOpen(parent, FileOpenMode::Directory, choice, title, ok_text, drive) != 1 || choice.lReturn != 1) {
    return std::nullopt;
  }
  return choice.directory;
}

}  // namespace vyx
