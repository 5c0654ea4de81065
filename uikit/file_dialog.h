// The file dialog every part of the program uses to pick a file or a
// directory: the system's standard file dialog (QFileDialog), either as a
// file chooser or as a directory chooser. The calling window is hidden
// while the dialog runs and shown again afterwards. Paths come back in
// DOS form.
//
//   FileChoice choice;
//   if (FileOpen(*this, FileOpenMode::Directory, choice, "VYX V7.5c Directory size - Directory selection") == 1 &&
//       choice.lReturn == 1) {
//     use(choice.directory);  // "C:\home\me"
//   }
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class QWidget;

namespace vyx {

enum class FileOpenMode : int32_t {
  File = 3,       // choose a file (it need not exist yet)
  Directory = 5,  // choose a directory
};

// What the user chose.
struct FileChoice {
  int32_t lReturn = 0;    // 1 when the user pressed OK; 2 when the dialog was cancelled
  std::string directory;  // File: drive and directory with the trailing "\" ("C:\docs\");
                          // Directory: the directory without a trailing "\" (a drive's root keeps it: "C:\")
  std::string name;       // File: name and extension ("notes.txt")
};

// Shows the dialog over owner. title and ok_text: the dialog's title and
// OK button text ("" takes the program's default for the mode). drive:
// the initial drive ("X:", its current directory is shown); "" = the boot
// drive. pattern: the initial file name or pattern ("*.*" lists every
// file); a pattern with a drive and an existing directory ("C:\ed\*.*",
// "C:\CONFIG.SYS") starts in that directory instead. Returns 1 when the
// dialog ran (also when the user cancelled), 0 after a reported failure
// ("Drive %s is not valid.", "Drive %s is not ready.", "The path %s is not
// valid: it lies on no drive of VYX V7.5c." for a choice outside the drive
// map, which is not taken, "The path is too long.", "Can't load message in
// function FileOpen."); the owner is shown again on every path.
int FileOpen(QWidget& owner, FileOpenMode mode, FileChoice& choice, std::string_view title = {},
             std::string_view ok_text = {}, std::string_view drive = {}, std::string_view pattern = "*.*");

}  // namespace vyx
