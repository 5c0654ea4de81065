#include "uikit/file_picker.h"

#include "uikit/file_dialog.h"

namespace vyx {
namespace {

// The program's one file dialog (FileOpen): its messages, its handling of
// a choice outside the drive map (a message, nothing taken).
std::optional<std::string> Pick(QWidget& parent, const QString& title, const QString& ok_text,
                                const std::string& start_dir, FileOpenMode mode) {
  std::string pattern = "*.*";
  if (!start_dir.empty()) pattern = start_dir + (start_dir.back() == '\\' ? "*.*" : "\\*.*");
  FileChoice choice;
  if (FileOpen(parent, mode, choice, title.toStdString(), ok_text.toStdString(), {}, pattern) != 1 ||
      choice.lReturn != 1) {
    return std::nullopt;
  }
  return mode == FileOpenMode::Directory ? choice.directory : choice.directory + choice.name;
}

}  // namespace

std::optional<std::string> PickFile(QWidget& parent, const QString& title, const QString& ok_text,
                                    const std::string& start_dir) {
  return Pick(parent, title, ok_text, start_dir, FileOpenMode::File);
}

std::optional<std::string> PickDirectory(QWidget& parent, const QString& title, const QString& ok_text) {
  return Pick(parent, title, ok_text, {}, FileOpenMode::Directory);
}

}  // namespace vyx
