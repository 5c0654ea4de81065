// The profile accessors that do more than one plain read or write: the
// window position, the result and save file names, the results folder, the
// editor and batch defaults, the folder and object behaviours, bubble help,
// the fonts, the pattern metacharacters and the path item lists. Every other
// key is read and written through profile_access.h with its constant.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos_types.h"
#include "settings/profile_file.h"
#include "settings/profile_keys.h"
#include "settings/profile_records.h"

namespace vyx {

// The desktop font's metrics that turn dialog units into pixels.
struct DialogFontMetrics {
  int32_t average_char_width = 0;
  int32_t max_baseline_extent = 0;
};

// "WindowPos". When cx and cy are both 0 (also when the key is missing),
// cx becomes 380 and cy 230 dialog units and x, y, cx, cy are converted to
// pixels: horizontal values * average_char_width / 4, vertical values *
// max_baseline_extent / 8. Otherwise the record as stored.
SwpRecord LoadWindowPos(const Profile& profile, const DialogFontMetrics& metrics);
APIRET SaveWindowPos(Profile& profile, const SwpRecord& swp);

// The default places below take home_dir, the user's home directory in DOS
// form (UserHomeDosPath: "C:\home\me"), and boot_drive, the letter of the
// boot drive. Without a home directory (none, or on no drive) a default is
// put where the older desktop put it: in the root of the boot drive.

// "WriteFile". A value equal, byte for byte, to the key's default stands for
// the file of that name in the home directory (C:\home\me\RESULTS.TXT);
// any other value reads as stored.
std::string LoadWriteFile(const Profile& profile, const std::optional<std::string>& home_dir, char boot_drive = 'C');

// "ConfigSysSaveFile", the same way, with the file of the default name put
// beside config_sys, the CONFIG.SYS it saves (C:\etc\CONFIG_VYX.ORIG for
// C:\etc\CONFIG.SYS); when config_sys names no file in a directory (the
// environment's text), in the home directory.
std::string LoadConfigSysSaveFile(const Profile& profile, std::string_view config_sys,
                                  const std::optional<std::string>& home_dir, char boot_drive = 'C');

// The active desktop's directory in DOS form, or nullopt when unknown.
using DesktopPathQuery = std::function<std::optional<std::string>()>;

// "FolderPath". A value whose 2nd and 3rd characters are ":\" as stored;
// any other value becomes the desktop's directory, or when that is unknown,
// "<boot_drive>:\<value>" (C:\DESKTOP).
std::string LoadFolderPath(const Profile& profile, const DesktopPathQuery& desktop_path, char boot_drive = 'C');

struct EditorSettings {
  std::string name;        // "EditorName", "EPM.EXE" when missing or empty
  std::string path;        // "EditorPath"
  std::string invocation;  // "EditorInvokation"
  friend bool operator==(const EditorSettings&, const EditorSettings&) = default;
};
// The three editor keys; an editor named EPM.EXE (any case) without stored
// arguments gets the arguments "'%LINE%'".
EditorSettings LoadEditorSettings(const Profile& profile);
APIRET SaveEditorSettings(Profile& profile, const EditorSettings& editor);

struct BatchDefaults {
  std::string name;       // "DefBatchFileName", "VYXGEN" when missing or empty
  std::string directory;  // "DefBatchFileDirName"
  friend bool operator==(const BatchDefaults&, const BatchDefaults&) = default;
};
// A directory missing or stored empty is the home directory with a closing
// backslash (C:\home\me\, so that the name can follow it directly), or
// "C:\" without one; a stored directory reads as stored, "C:\" included.
BatchDefaults LoadBatchDefaults(const Profile& profile, const std::optional<std::string>& home_dir);
APIRET SaveBatchDefaults(Profile& profile, const BatchDefaults& batch);

// "FolderBehaviour" (28006-28008) and "ObjectBehaviour" (28012, 28013):
// the stored value, or the default (28008, 28013) when missing or 0.
int32_t LoadFolderBehaviour(const Profile& profile);
int32_t LoadObjectBehaviour(const Profile& profile);
APIRET SaveFolderBehaviour(Profile& profile, int32_t behaviour);
APIRET SaveObjectBehaviour(Profile& profile, int32_t behaviour);

// "BubbleHelp": 1 (on) when missing, else the stored 2-byte value.
int16_t LoadBubbleHelp(const Profile& profile);
APIRET SaveBubbleHelp(Profile& profile, int16_t on);

// "ListboxFont" and "Printfont": the stored font, or nullopt when no face
// name is stored.
std::optional<FontAttrs> LoadListboxFont(const Profile& profile);
std::optional<FontAttrs> LoadPrintFont(const Profile& profile);
APIRET SaveListboxFont(Profile& profile, const FontAttrs& font);
APIRET SavePrintFont(Profile& profile, const FontAttrs& font);

// The fifteen pattern metacharacters in slot order: Escape, Joker, WildCard,
// Numeric, Alpha, AlphaNum, NotAlphaNum, Asci, NotAsci, StartOfLine,
// EndOfLine, StartBracket, EndBracket, StartRepeat, EndRepeat.
inline constexpr std::size_t kMetaCharCount = 15;
using MetaCharSlots = std::array<char, kMetaCharCount>;
std::span<const StringKey, kMetaCharCount> MetaCharKeys();
MetaCharSlots LoadMetaChars(const Profile& profile);
// Writes all fifteen keys at once; a NUL slot is stored as empty (and reads
// back as its default).
APIRET SaveMetaChars(Profile& profile, const MetaCharSlots& slots);

// The path item lists; a missing or damaged record is an empty list.
PathItemsBlock LoadPathItems(const Profile& profile);
PathItemsBlock LoadConfigPathItems(const Profile& profile);
PathItemsBlock LoadEnvPathItems(const Profile& profile);
// "PathItems" is written with its first reserved word 0; the other two
// lists keep the reserved words they are given.
APIRET SavePathItems(Profile& profile, const PathItemsBlock& block);
APIRET SaveConfigPathItems(Profile& profile, const PathItemsBlock& block);
APIRET SaveEnvPathItems(Profile& profile, const PathItemsBlock& block);

}  // namespace vyx
