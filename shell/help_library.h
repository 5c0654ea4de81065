// The help library VYX.HLP: a text file of panels by id. A line
// ":panel <id> <title>" opens a panel; the lines after it, up to the next
// panel, are its text. Lines before the first panel and lines beginning
// with "#" are comments.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

inline constexpr const char* kHelpLibraryName = "VYX.HLP";

struct HelpPanel {
  int id = 0;
  std::string title;
  std::string text;
};

class HelpLibrary {
 public:
  // The panels of a help file's text, in file order (a later panel with the
  // same id is ignored).
  static HelpLibrary Parse(std::string_view text);
  // The help file at host_path; nullopt when it cannot be read or holds no panel.
  static std::optional<HelpLibrary> Read(const std::string& host_path);

  const HelpPanel* Find(int id) const;
  const std::vector<HelpPanel>& panels() const { return panels_; }

 private:
  std::vector<HelpPanel> panels_;
};

// Where a file is found, as a host path, or an empty text: the current
// directory of the current drive, the current directory of every mapped
// drive from C: to Z:, then the directories of PATH, then those of HELP.
std::string LocateFile(std::string_view name);

// The help library: beside the program (the build tree), in the
// installation's data directory or in a directory of HELP first (the help
// system's own places), else by LocateFile. Empty when none exists.
std::string FindHelpLibrary();

}  // namespace vyx
