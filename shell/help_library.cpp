/*
 * Finds the help file on disk and turns its text into panels. FindHelpLibrary gives a host path,
 * or an empty text when there is none; Read loads that file and hands its text to Parse, which
 * goes through it line by line with one current panel. The search helpers accept regular files
 * only and report a miss as an empty text, so the callers simply try the next place.
 */
#include "shell/help_library.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/current_dir.h"
#include "platform/drives.h"
#include "platform/paths.h"
#include "platform/install_layout.h"

namespace vyx {
namespace {

constexpr std::string_view kPanelTag = ":panel ";

bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Join(const std::string& directory, std::string_view name) {
  if (directory.empty()) return std::string(name);
  // Avoids a double slash: "/" and "a" give "/a", while "/usr" and "a" give "/usr/a".
  return directory.back() == '/' ? directory + std::string(name) : directory + "/" + std::string(name);
}

// The first directory of a ':'-separated list that holds name.
std::string SearchList(const char* list, std::string_view name) {
  if (!list) return {};
  std::string_view rest(list);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string directory(rest.substr(0, colon));
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    // Empty entries are skipped, not taken as the current directory: "/a::/b" tries /a and /b.
    if (directory.empty()) continue;
    if (const std::string path = Join(directory, name); IsRegularFile(path)) return path;
  }
  return {};
}

// The file in a drive's current directory, as a host path; empty when absent.
std::string InCurrentDirectory(char letter, std::string_view name) {
  const std::optional<std::string> directory = CurrentDirectory(letter);
  if (!directory) return {};
  const std::optional<std::string> host = DosToHost(*directory + "\\" + std::string(name));
  return host && IsRegularFile(*host) ? *host : std::string();
}

}  // namespace

HelpLibrary HelpLibrary::Parse(std::string_view text) {
  HelpLibrary library;
  HelpPanel* current = nullptr;
  std::istringstream in{std::string(text)};
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with(kPanelTag)) {
      // Closes the open panel first, so the lines after a bad or repeated heading are dropped and
      // do not run on into the panel before it.
      current = nullptr;
      std::string_view rest = std::string_view(line).substr(kPanelTag.size());
      int id = 0;
      // For ":panel 12 Main window" this reads 12 and stops at the space; the rest, without its
      // leading spaces, is the title. from_chars skips no blanks itself, so a second space before
      // the number makes the heading invalid.
      const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
      if (ec != std::errc()) continue;
      rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      if (library.Find(id)) continue;
      library.panels_.push_back({id, std::string(rest), {}});
      // Taken anew after each push_back, which may move the panels in memory.
      current = &library.panels_.back();
      continue;
    }
    // Lines beginning with "#" are left out inside a panel too.
    if (!current || line.starts_with('#')) continue;
    current->text += line;
    current->text += '\n';
  }
  // Drops the final newline and blank lines at a panel's end; blank lines within the text stay.
  for (HelpPanel& panel : library.panels_) {
    while (!panel.text.empty() && panel.text.back() == '\n') panel.text.pop_back();
  }
  return library;
}

std::optional<HelpLibrary> HelpLibrary::Read(const std::string& host_path) {
  std::ifstream in(host_path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  HelpLibrary library = Parse(text);
  // A file without a valid heading counts as no help library.
  if (library.panels_.empty()) return std::nullopt;
  return library;
}

// The pointer leads into panels_ and is good only while the library exists unchanged.
const HelpPanel* HelpLibrary::Find(int id) const {
  for (const HelpPanel& panel : panels_) {
    if (panel.id == id) return &panel;
  }
  return nullptr;
}

std::string LocateFile(std::string_view name) {
  if (const char current = CurrentDrive(); current) {
    if (std::string found = InCurrentDirectory(current, name); !found.empty()) return found;
  }
  const uint32_t drives = LogicalDriveMap();
  for (char letter = 'C'; letter <= 'Z'; ++letter) {
    // Bit 0 stands for A:, so C: is bit 2, value 4.
    if ((drives & (1u << (letter - 'A'))) == 0) continue;
    if (std::string found = InCurrentDirectory(letter, name); !found.empty()) return found;
  }
  if (std::string found = SearchList(std::getenv("PATH"), name); !found.empty()) return found;
  return SearchList(std::getenv("HELP"), name);
}

std::string FindHelpLibrary() {
  if (std::string own = ProgramDataFile(kHelpLibraryName); !own.empty()) return own;
  // HELP is searched here ahead of LocateFile, which would look there last, so a copy in a HELP
  // directory wins over one in a current directory.
  if (std::string found = SearchList(std::getenv("HELP"), kHelpLibraryName); !found.empty()) return found;
  return LocateFile(kHelpLibraryName);
}

}  // namespace vyx
