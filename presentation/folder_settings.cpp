/*
 * Loads and saves the three results folder settings through the profile helpers, and turns titles
 * into usable directory names. SafeDirectoryName makes the base name from a title; ClashName and
 * FolderClashName number a name that is taken, the first before the extension, the second at the
 * end. Lengths count bytes, and cuts fall between UTF-8 characters.
 */
#include "presentation/folder_settings.h"

#include "platform/user_dirs.h"
#include "platform/paths.h"
#include "platform/sysinfo.h"
#include "settings/profile_access.h"
#include "settings/profile_settings.h"

namespace vyx {

std::optional<std::string> DesktopDosPath() {
  const std::optional<std::string> desktop = UserDesktopDirectory();
  return desktop ? HostToDos(*desktop) : std::nullopt;
}

FolderSettings LoadFolderSettings(const Profile& profile) {
  FolderSettings settings;
  settings.szFolderLocation = LoadFolderPath(profile, DesktopDosPath, BootDrive());
  settings.lFolderBehaviour = LoadFolderBehaviour(profile);
  settings.lObjectBehaviour = LoadObjectBehaviour(profile);
  return settings;
}

// Stops at the first key that fails and returns its code; the keys before it have already been
// written to the profile.
APIRET SaveFolderSettings(Profile& profile, const FolderSettings& settings) {
  if (const APIRET rc = WriteString(profile, profile_keys::kFolderPath, settings.szFolderLocation); rc != NO_ERROR) {
    return rc;
  }
  if (const APIRET rc = SaveFolderBehaviour(profile, settings.lFolderBehaviour); rc != NO_ERROR) return rc;
  return SaveObjectBehaviour(profile, settings.lObjectBehaviour);
}

std::string FolderTitle(int32_t folder_behaviour, std::string_view runtime_start) {
  // SafeDirectoryName turns the line break in this title into a blank.
  if (folder_behaviour == kFolderNewPerSearch) return "VYX V7.5c search results\n" + std::string(runtime_start);
  return "VYX Search Results Folder";
}

namespace {

constexpr std::size_t kNameMax = 255;

// name cut to at most `size` bytes, never inside a UTF-8 sequence.
std::string CutName(std::string_view name, std::size_t size) {
  if (name.size() <= size) return std::string(name);
  // size is below name.size() here, so name[cut] exists: it is the first byte to be dropped, and
  // the cut moves back while it is a continuation byte.
  std::size_t cut = size;
  while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
  return std::string(name.substr(0, cut));
}

}  // namespace

std::string SafeDirectoryName(std::string_view title) {
  std::string name;
  for (std::size_t i = 0; i < title.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(title[i]);
    if (c == '\r' && i + 1 < title.size() && title[i + 1] == '\n') continue;  // CR LF: one blank
    if (c == '/') {
      name.push_back('-');
    } else if (c < 0x20 || c == 0x7F) {
      name.push_back(' ');
    } else {
      name.push_back(static_cast<char>(c));
    }
  }
  // Trimmed before the cut, so that leading blanks use up none of the 255 bytes. The test for "."
  // and ".." comes last, because trimming can lay them bare, as in " .. ".
  const std::size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return "_";
  name = name.substr(first, name.find_last_not_of(' ') - first + 1);
  name = CutName(name, kNameMax);
  if (name == "." || name == "..") return "_";
  return name;
}

std::string ClashName(std::string_view name, unsigned n) {
  if (n <= 1) return std::string(name);
  const std::size_t dot = name.rfind('.');
  // The last dot counts, so "a.tar.gz" becomes "a.tar (2).gz". A dot at position 0 starts a hidden
  // file's name, not an extension.
  const std::size_t split = dot == std::string_view::npos || dot == 0 ? name.size() : dot;
  return std::string(name.substr(0, split)) + " (" + std::to_string(n) + ")" + std::string(name.substr(split));
}

std::string FolderClashName(std::string_view name, unsigned n) {
  if (n <= 1) return std::string(name);
  const std::string suffix = " (" + std::to_string(n) + ")";
  // The suffix is deducted first and so is never cut itself: " (2)" leaves 251 bytes for the name,
  // " (10)" leaves 250.
  return CutName(name, kNameMax - suffix.size()) + suffix;
}

}  // namespace vyx
