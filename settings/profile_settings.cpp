/*
 * Turns stored settings into values ready for use, and back. Loading reads the text or bytes of a
 * key, unpacks records, and then fills in what a constant default cannot express because it
 * depends on the running system: window size on the font metrics, file places on the home
 * directory or boot drive, the folder path on the desktop. The loading functions only return these
 * computed values and do not write them to the profile. Settings made of several text keys are
 * gathered in one ProfileWrite and committed together.
 */
#include "settings/profile_settings.h"

#include <algorithm>

#include "settings/profile_access.h"

namespace vyx {
namespace {

using namespace profile_keys;

constexpr int32_t kDefaultWindowWidth = 380;   // dialog units
constexpr int32_t kDefaultWindowHeight = 230;  // dialog units
constexpr std::string_view kEpmInvocation = "'%LINE%'";

// The drive letter as the program writes it; 'C' for anything that is not a letter.
char DriveLetter(char letter) {
  if (letter >= 'a' && letter <= 'z') return static_cast<char>(letter - 'a' + 'A');
  if (letter >= 'A' && letter <= 'Z') return letter;
  return 'C';
}

// Drive 'c' and "RESULTS.TXT" give "C:\RESULTS.TXT".
std::string OnDrive(char boot_drive, std::string_view rest) {
  std::string path{DriveLetter(boot_drive), ':', '\\'};
  path += rest;
  return path;
}

std::string InDirectory(std::string_view dir, std::string_view name) {
  std::string path(dir);
  // The separator is added only when missing. With an empty name the result is the directory
  // itself with a closing backslash, which LoadBatchDefaults makes use of.
  if (!path.ends_with('\\')) path += '\\';
  path += name;
  return path;
}

// The key's default names the file of that name in dir, else in the home
// directory, else in the root of the boot drive; other values as stored.
std::string LoadInPlace(const Profile& profile, const StringKey& key, std::optional<std::string_view> dir,
                        const std::optional<std::string>& home_dir, char boot_drive) {
  std::string value = ReadString(profile, key);
  // The comparison is exact. A missing key and a stored text equal to the default look the same
  // here, so both are placed.
  if (value != key.default_value) return value;
  if (dir) return InDirectory(*dir, key.default_value);
  if (home_dir) return InDirectory(*home_dir, key.default_value);
  return OnDrive(boot_drive, key.default_value);
}

// Multiplies in 64 bits, where the product cannot overflow, and divides last to lose only the
// final fraction: 380 units at metric 7 and divisor 4 give 665, while dividing 7 by 4 first would
// give 380.
int32_t Scale(int32_t dialog_units, int32_t metric, int32_t divisor) {
  return static_cast<int32_t>(static_cast<int64_t>(dialog_units) * metric / divisor);
}

std::string AsciiUpper(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; });
  return text;
}

// The vector must hold at least Size bytes. The span only borrows them, so when the vector is a
// temporary the unpacking has to happen in the same full expression.
template <std::size_t Size>
std::span<const uint8_t, Size> Fixed(const std::vector<uint8_t>& bytes) {
  return std::span<const uint8_t, Size>(bytes.data(), Size);
}

std::optional<FontAttrs> LoadFont(const Profile& profile, const DataKey& key) {
  FontAttrs font = UnpackFontAttrs(Fixed<kFontAttrsSize>(ReadData(profile, key)));
  // A missing record reads as zeros and thus has no face name; the caller gets nullopt instead of
  // a font made of zeros.
  if (font.face_name.empty()) return std::nullopt;
  return font;
}

APIRET SaveFont(Profile& profile, const DataKey& key, const FontAttrs& font) {
  return WriteData(profile, key, PackFontAttrs(font));
}

PathItemsBlock LoadItems(const Profile& profile, const DataKey& key) {
  return UnpackPathItems(Fixed<kPathItemsBlockSize>(ReadData(profile, key)));
}

APIRET SaveItems(Profile& profile, const DataKey& key, const PathItemsBlock& block) {
  return WriteData(profile, key, PackPathItems(block));
}

// The position in this array is the slot index used by both LoadMetaChars and SaveMetaChars. It
// puts kNumeric before kAlpha, unlike the key table, so neither order can stand in for the other.
constexpr std::array<StringKey, kMetaCharCount> kMetaCharKeys{
    kEscape,  kJoker,       kWildCard,  kNumeric,      kAlpha,      kAlphaNum,    kNotAlphaNum, kAsci,
    kNotAsci, kStartOfLine, kEndOfLine, kStartBracket, kEndBracket, kStartRepeat, kEndRepeat,
};

}  // namespace

SwpRecord LoadWindowPos(const Profile& profile, const DialogFontMetrics& metrics) {
  SwpRecord swp = UnpackSwp(Fixed<kSwpRecordSize>(ReadData(profile, kWindowPos)));
  // Both extents must be zero, as in a missing record; if just one is, the record is returned as
  // stored.
  if (swp.cx == 0 && swp.cy == 0) {
    // A horizontal dialog unit is a quarter of the average character width, a vertical one an
    // eighth of the character height. Metrics of 8 and 16 give a window of 760 by 460 pixels.
    swp.cx = Scale(kDefaultWindowWidth, metrics.average_char_width, 4);
    swp.cy = Scale(kDefaultWindowHeight, metrics.max_baseline_extent, 8);
    // In this case the position is taken as dialog units too; the zeros of a missing record stay
    // zero.
    swp.x = Scale(swp.x, metrics.average_char_width, 4);
    swp.y = Scale(swp.y, metrics.max_baseline_extent, 8);
  }
  return swp;
}

APIRET SaveWindowPos(Profile& profile, const SwpRecord& swp) { return WriteData(profile, kWindowPos, PackSwp(swp)); }

std::string LoadWriteFile(const Profile& profile, const std::optional<std::string>& home_dir, char boot_drive) {
  return LoadInPlace(profile, kWriteFile, std::nullopt, home_dir, boot_drive);
}

std::string LoadConfigSysSaveFile(const Profile& profile, std::string_view config_sys,
                                  const std::optional<std::string>& home_dir, char boot_drive) {
  // Beside a CONFIG.SYS with a drive and a directory ("C:\etc\CONFIG.SYS").
  std::optional<std::string_view> dir;
  // The length test comes first so that index 1 exists. The directory keeps its closing backslash,
  // and a name without drive or backslash leaves dir unset, which sends LoadInPlace on to the home
  // directory.
  if (const std::size_t slash = config_sys.rfind('\\');
      config_sys.size() >= 3 && config_sys[1] == ':' && slash != std::string_view::npos) {
    dir = config_sys.substr(0, slash + 1);
  }
  return LoadInPlace(profile, kConfigSysSaveFile, dir, home_dir, boot_drive);
}

std::string LoadFolderPath(const Profile& profile, const DesktopPathQuery& desktop_path, char boot_drive) {
  std::string value = ReadString(profile, kFolderPath);
  // A full path wins over the desktop query. Anything else, the default "DESKTOP" included, is
  // used only when the query is unset or yields nothing, and then becomes "C:\DESKTOP" on boot
  // drive C.
  if (value.size() >= 3 && value[1] == ':' && value[2] == '\\') return value;
  if (desktop_path) {
    if (std::optional<std::string> desktop = desktop_path()) return *std::move(desktop);
  }
  return OnDrive(boot_drive, value);
}

EditorSettings LoadEditorSettings(const Profile& profile) {
  EditorSettings editor{ReadString(profile, kEditorName), ReadString(profile, kEditorPath),
                        ReadString(profile, kEditorInvokation)};
  // Case does not matter: "epm.exe" gets the argument as well. The filled-in text looks like a
  // stored one to the caller, so saving the loaded struct makes it permanent.
  if (editor.invocation.empty() && AsciiUpper(editor.name) == kEditorName.default_value) {
    editor.invocation = kEpmInvocation;
  }
  return editor;
}

APIRET SaveEditorSettings(Profile& profile, const EditorSettings& editor) {
  return ProfileWrite()
      .Set(kEditorName, editor.name)
      .Set(kEditorPath, editor.path)
      .Set(kEditorInvokation, editor.invocation)
      .Commit(profile);
}

BatchDefaults LoadBatchDefaults(const Profile& profile, const std::optional<std::string>& home_dir) {
  // Read without the key's default, so that a stored "C:\" stays apart from
  // a missing directory.
  StringKey stored_dir = kDefBatchFileDirName;
  // The copy still has empty_means_default set, but with an empty default a missing and a stored
  // empty directory both come back empty and take the branch below.
  stored_dir.default_value = "";
  std::string directory = ReadString(profile, stored_dir);
  if (directory.empty()) {
    directory = home_dir ? InDirectory(*home_dir, "") : std::string(kDefBatchFileDirName.default_value);
  }
  return BatchDefaults{ReadString(profile, kDefBatchFileName), std::move(directory)};
}

APIRET SaveBatchDefaults(Profile& profile, const BatchDefaults& batch) {
  return ProfileWrite().Set(kDefBatchFileName, batch.name).Set(kDefBatchFileDirName, batch.directory).Commit(profile);
}

int32_t LoadFolderBehaviour(const Profile& profile) { return ReadNumberData(profile, kFolderBehaviour); }
int32_t LoadObjectBehaviour(const Profile& profile) { return ReadNumberData(profile, kObjectBehaviour); }

APIRET SaveFolderBehaviour(Profile& profile, int32_t behaviour) {
  return WriteNumberData(profile, kFolderBehaviour, behaviour);
}

APIRET SaveObjectBehaviour(Profile& profile, int32_t behaviour) {
  return WriteNumberData(profile, kObjectBehaviour, behaviour);
}

// The key is 2 bytes wide, so the value fits int16_t.
int16_t LoadBubbleHelp(const Profile& profile) { return static_cast<int16_t>(ReadNumberData(profile, kBubbleHelp)); }

APIRET SaveBubbleHelp(Profile& profile, int16_t on) { return WriteNumberData(profile, kBubbleHelp, on); }

std::optional<FontAttrs> LoadListboxFont(const Profile& profile) { return LoadFont(profile, kListboxFont); }
std::optional<FontAttrs> LoadPrintFont(const Profile& profile) { return LoadFont(profile, kPrintfont); }

APIRET SaveListboxFont(Profile& profile, const FontAttrs& font) { return SaveFont(profile, kListboxFont, font); }
APIRET SavePrintFont(Profile& profile, const FontAttrs& font) { return SaveFont(profile, kPrintfont, font); }

std::span<const StringKey, kMetaCharCount> MetaCharKeys() { return kMetaCharKeys; }

MetaCharSlots LoadMetaChars(const Profile& profile) {
  MetaCharSlots slots{};
  // front needs a non-empty text. These keys provide it by pairing a one-character default with
  // empty_means_default, and any key put into kMetaCharKeys must do the same.
  for (std::size_t i = 0; i < kMetaCharCount; ++i) slots[i] = ReadString(profile, kMetaCharKeys[i]).front();
  return slots;
}

APIRET SaveMetaChars(Profile& profile, const MetaCharSlots& slots) {
  ProfileWrite write;
  for (std::size_t i = 0; i < kMetaCharCount; ++i) {
    // A NUL slot is written as an empty text, which later reads as that role's default. The
    // explicit length is needed because a slot has no terminator.
    write.Set(kMetaCharKeys[i], std::string_view(&slots[i], slots[i] == '\0' ? 0 : 1));
  }
  return write.Commit(profile);
}

PathItemsBlock LoadPathItems(const Profile& profile) { return LoadItems(profile, kPathItems); }
PathItemsBlock LoadConfigPathItems(const Profile& profile) { return LoadItems(profile, kConfigPathItems); }
PathItemsBlock LoadEnvPathItems(const Profile& profile) { return LoadItems(profile, kEnvPathItems); }

APIRET SavePathItems(Profile& profile, const PathItemsBlock& block) {
  PathItemsBlock stored = block;
  // Cleared in a copy, so the caller's block is untouched; current_index is still stored. The
  // other two lists write both words as given.
  stored.reserved = 0;
  return SaveItems(profile, kPathItems, stored);
}

APIRET SaveConfigPathItems(Profile& profile, const PathItemsBlock& block) {
  return SaveItems(profile, kConfigPathItems, block);
}

APIRET SaveEnvPathItems(Profile& profile, const PathItemsBlock& block) {
  return SaveItems(profile, kEnvPathItems, block);
}

}  // namespace vyx
