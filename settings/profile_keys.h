// Every key of the application "VYX.0" in VYX.INI, with its kind, size and
// default. Callers name keys only through these constants; the typed
// accessors of profile_access.h take them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace vyx {

// The reading rule a key's named accessor (profile_settings.h) applies on
// top of the plain read.
enum class KeyRule {
  None,
  WindowPosition,  // an empty size becomes the default size, in pixels
  UserPlace,       // the default stands for a file or directory in the user's places
  Folder,          // a value that is not "X:\..." becomes the desktop path
  Editor,          // editor "EPM.EXE" without arguments gets "'%LINE%'"
};

// A text read into a buffer of `size` bytes with its NUL: at most size - 1
// bytes, cut at an embedded NUL. Writes are cut the same way.
struct StringKey {
  std::string_view name;
  std::size_t size;
  std::string_view default_value;
  bool empty_means_default = false;  // a stored empty text reads as the default too
  KeyRule rule = KeyRule::None;
};

// A decimal integer (32-bit signed).
struct IntegerKey {
  std::string_view name;
  int32_t default_value;
};

// A record of `size` bytes, stored as hex; a missing key reads as zeros.
struct DataKey {
  std::string_view name;
  std::size_t size;
  KeyRule rule = KeyRule::None;
};

// A little-endian signed number of `size` bytes (2 or 4) stored as a data
// record. Missing reads as the default. With zero_means_default the stored
// bytes are read over zeros and a 0 reads as the default; otherwise they are
// read over the default's bytes.
struct NumberDataKey {
  std::string_view name;
  std::size_t size;
  int32_t default_value;
  bool zero_means_default;
};

namespace profile_keys {

inline constexpr DataKey kWindowPos{"WindowPos", 36, KeyRule::WindowPosition};
inline constexpr StringKey kDosPattern{"DosPattern", 261, "*"};
inline constexpr StringKey kSearchText{"SearchText", 261, ""};
inline constexpr StringKey kReplaceText{"ReplaceText", 261, ""};
inline constexpr StringKey kDrives{"Drives", 261, ""};
inline constexpr IntegerKey kWPSFolder{"WPSFolder", 0};
inline constexpr IntegerKey kIcons{"Icons", 0};
inline constexpr DataKey kPathItems{"PathItems", 26006};
inline constexpr DataKey kConfigPathItems{"ConfigPathItems", 26006};
inline constexpr DataKey kEnvPathItems{"EnvPathItems", 26006};
inline constexpr StringKey kConfigSysSaveFile{"ConfigSysSaveFile", 261, "CONFIG_VYX.ORIG", false, KeyRule::UserPlace};
inline constexpr StringKey kWriteFile{"WriteFile", 261, "RESULTS.TXT", false, KeyRule::UserPlace};
inline constexpr StringKey kFolderPath{"FolderPath", 261, "DESKTOP", false, KeyRule::Folder};
inline constexpr NumberDataKey kFolderBehaviour{"FolderBehaviour", 4, 28008, true};
inline constexpr NumberDataKey kObjectBehaviour{"ObjectBehaviour", 4, 28013, true};
inline constexpr StringKey kSwapperDatDir{"SwapperDatDir", 261, "UNDEFINED"};
// Host keys: the drive map ("C=/;D=/srv/data"; empty: the mounted file
// systems), the file that stands for CONFIG.SYS (empty: the boot drive's)
// and the command that restarts the system.
inline constexpr StringKey kDriveMap{"DriveMap", SIZE_MAX, ""};  // never cut
inline constexpr StringKey kConfigSysName{"ConfigSysName", 261, ""};
inline constexpr StringKey kRebootCommand{"RebootCommand", 261, "systemctl reboot", true};
// The most the undo store of replacement runs keeps: bytes, or with a K, M
// or G after the number (0: nothing is kept, every run asks or refuses).
inline constexpr StringKey kUndoStoreLimit{"UndoStoreLimit", 30, "256M", true};
inline constexpr StringKey kEditorName{"EditorName", 13, "EPM.EXE", true, KeyRule::Editor};
inline constexpr StringKey kEditorPath{"EditorPath", 261, "C:\\OS2\\APPS"};
inline constexpr StringKey kEditorInvokation{"EditorInvokation", 51, "", false, KeyRule::Editor};
inline constexpr StringKey kDefBatchFileName{"DefBatchFileName", 10, "VYXGEN", true};
inline constexpr StringKey kDefBatchFileDirName{"DefBatchFileDirName", 261, "C:\\", true, KeyRule::UserPlace};
inline constexpr StringKey kThreadsLimit{"ThreadsLimit", 30, "100"};
inline constexpr StringKey kFileSizeLimit{"FileSizeLimit", 30, "0"};
inline constexpr StringKey kContextLines{"ContextLines", 30, "3"};
inline constexpr IntegerKey kScheduleMethod{"ScheduleMethod", 1};
inline constexpr IntegerKey kDispFoundLine{"DispFoundLine", 1};
inline constexpr IntegerKey kWarnOnAccessDenied{"WarnOnAccessDenied", 0};
inline constexpr IntegerKey kWarnOnReplaceStrings{"WarnOnReplaceStrings", 1};
inline constexpr IntegerKey kVerboseSearchResults{"VerboseSearchResults", 0};
// What the "Regular expr.?" box means: 0 the pattern language, 1 regular
// expressions (PCRE2); and whether those read the text as UTF-8.
inline constexpr IntegerKey kRegularExpressions{"RegularExpressions", 0};
inline constexpr IntegerKey kRegexUTF8{"RegexUTF8", 0};
inline constexpr NumberDataKey kBubbleHelp{"BubbleHelp", 2, 1, false};
inline constexpr DataKey kListboxFont{"ListboxFont", 56};
inline constexpr DataKey kPrintfont{"Printfont", 56};
inline constexpr StringKey kPrintFontPointSize{"PrintFontPointSize", 100, "8.0"};
// The size, date and 8.3 criteria last confirmed in the criteria dialog
// (profile_criteria.h); missing: the start-up defaults.
inline constexpr DataKey kSizeDateCriteria{"SizeDateCriteria", 64};

// The pattern metacharacters: one character each. A stored empty value
// reads as the default, since a role character cannot be NUL.
inline constexpr StringKey kEscape{"Escape", 2, "\\", true};
inline constexpr StringKey kJoker{"Joker", 2, "*", true};
inline constexpr StringKey kWildCard{"WildCard", 2, "?", true};
inline constexpr StringKey kAlpha{"Alpha", 2, "@", true};
inline constexpr StringKey kNumeric{"Numeric", 2, "#", true};
inline constexpr StringKey kAlphaNum{"AlphaNum", 2, "%", true};
inline constexpr StringKey kNotAlphaNum{"NotAlphaNum", 2, "!", true};
inline constexpr StringKey kAsci{"Asci", 2, "/", true};
inline constexpr StringKey kNotAsci{"NotAsci", 2, ">", true};
inline constexpr StringKey kStartOfLine{"StartOfLine", 2, "^", true};
inline constexpr StringKey kEndOfLine{"EndOfLine", 2, "$", true};
inline constexpr StringKey kStartBracket{"StartBracket", 2, "[", true};
inline constexpr StringKey kEndBracket{"EndBracket", 2, "]", true};
inline constexpr StringKey kStartRepeat{"StartRepeat", 2, "{", true};
inline constexpr StringKey kEndRepeat{"EndRepeat", 2, "}", true};

}  // namespace profile_keys

enum class KeyKind { String, Integer, Data };

// One row of the key table. Number-data keys are listed as Data with their
// numeric default in default_number.
struct ProfileKeyInfo {
  std::string_view name;
  KeyKind kind;
  std::size_t size;               // 0 for integers
  std::string_view default_text;  // strings
  int32_t default_number;         // integers and numeric data
  bool empty_or_zero_means_default;
  KeyRule rule;
};

// The complete key table of "VYX.0", in the order listed above.
std::span<const ProfileKeyInfo> ProfileKeyTable();

}  // namespace vyx
