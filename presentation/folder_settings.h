// The settings of the desktop results folder and the names it is given:
// where it is made (profile key "FolderPath"), whether each search makes a
// new one, adds to one or replaces one ("FolderBehaviour"), whether it
// holds links to the found files or copies of them ("ObjectBehaviour"),
// its title, and the directory name a title becomes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/dos_types.h"

namespace vyx {

class Profile;

// The behaviour codes, stored as they are (they are the ids of the
// settings dialog's radio buttons).
inline constexpr int32_t kFolderNewPerSearch = 28006;  // a new folder per search, titled with its start time
inline constexpr int32_t kFolderAddTo = 28007;         // one folder, objects added to it
inline constexpr int32_t kFolderReplace = 28008;       // one folder, replaced each time (default)
inline constexpr int32_t kObjectCopies = 28012;        // copies of the found files
inline constexpr int32_t kObjectShadows = 28013;       // symbolic links to them (default)

struct FolderSettings {
  std::string szFolderLocation;  // DOS directory the folder is made in
  int32_t lFolderBehaviour = kFolderReplace;
  int32_t lObjectBehaviour = kObjectShadows;
  friend bool operator==(const FolderSettings&, const FolderSettings&) = default;
};

// The user's desktop directory in DOS form (UserDesktopDirectory, through
// the drive map); nullopt when no drive holds it.
std::optional<std::string> DesktopDosPath();

// The three keys; a location that is not a full DOS path becomes the
// desktop directory (else the boot drive's "\DESKTOP"); a behaviour stored
// as 0 or missing becomes the default.
FolderSettings LoadFolderSettings(const Profile& profile);
APIRET SaveFolderSettings(Profile& profile, const FolderSettings& settings);

// The folder's title: "VYX V7.5c search results\n" and the report's start
// time text for a new folder per search, else "VYX Search Results Folder".
std::string FolderTitle(int32_t folder_behaviour, std::string_view runtime_start);

// The directory name of a title: a line break (CR, LF or both) becomes a
// blank, "/" becomes "-" and any other control character a blank; blanks
// at either end go; "", "." and ".." become "_"; longer than 255 bytes it
// is cut (never inside a UTF-8 sequence).
std::string SafeDirectoryName(std::string_view title);

// The name that stands for `name` when it is taken (n = 2, 3, ...): " (n)"
// before its extension ("a.txt" -> "a (2).txt", ".profile" ->
// ".profile (2)"); n of 1 or less gives the name itself.
std::string ClashName(std::string_view name, unsigned n);

// The same for a folder: " (n)" at the end of the whole name ("found.today"
// -> "found.today (2)"), the name cut (never inside a UTF-8 sequence) so
// that the result stays a directory name of at most 255 bytes.
std::string FolderClashName(std::string_view name, unsigned n);

}  // namespace vyx
