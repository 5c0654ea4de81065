/*
 * Flattens the differently typed key constants into rows of one uniform type, so that code can
 * walk all keys of the application without knowing their types. Overload resolution picks the Row
 * that fits each constant, and the whole table is built at compile time. The span handed out views
 * a static array, so it stays usable for the life of the program.
 */
#include "settings/profile_keys.h"

#include <array>

namespace vyx {
namespace {

using namespace profile_keys;

constexpr ProfileKeyInfo Row(const StringKey& key) {
  return {key.name, KeyKind::String, key.size, key.default_value, 0, key.empty_means_default, key.rule};
}
constexpr ProfileKeyInfo Row(const IntegerKey& key) {
  return {key.name, KeyKind::Integer, 0, "", key.default_value, false, KeyRule::None};
}
constexpr ProfileKeyInfo Row(const DataKey& key) { return {key.name, KeyKind::Data, key.size, "", 0, false, key.rule}; }
// The zero flag shares the column that strings use for their empty flag: kFolderBehaviour becomes
// size 4, number 28008, true, while kBubbleHelp becomes size 2, number 1, false.
constexpr ProfileKeyInfo Row(const NumberDataKey& key) {
  return {key.name, KeyKind::Data, key.size, "", key.default_value, key.zero_means_default, KeyRule::None};
}

// The element count is deduced, so a new key needs only its own row, placed where the header
// declares it.
constexpr std::array kTable{
    Row(kWindowPos),
    Row(kDosPattern),
    Row(kSearchText),
    Row(kReplaceText),
    Row(kDrives),
    Row(kWPSFolder),
    Row(kIcons),
    Row(kPathItems),
    Row(kConfigPathItems),
    Row(kEnvPathItems),
    Row(kConfigSysSaveFile),
    Row(kWriteFile),
    Row(kFolderPath),
    Row(kFolderBehaviour),
    Row(kObjectBehaviour),
    Row(kSwapperDatDir),
    Row(kDriveMap),
    Row(kConfigSysName),
    Row(kRebootCommand),
    Row(kUndoStoreLimit),
    Row(kEditorName),
    Row(kEditorPath),
    Row(kEditorInvokation),
    Row(kDefBatchFileName),
    Row(kDefBatchFileDirName),
    Row(kThreadsLimit),
    Row(kFileSizeLimit),
    Row(kContextLines),
    Row(kScheduleMethod),
    Row(kDispFoundLine),
    Row(kWarnOnAccessDenied),
    Row(kWarnOnReplaceStrings),
    Row(kVerboseSearchResults),
    Row(kRegularExpressions),
    Row(kRegexUTF8),
    Row(kBubbleHelp),
    Row(kListboxFont),
    Row(kPrintfont),
    Row(kPrintFontPointSize),
    Row(kSizeDateCriteria),
    Row(kEscape),
    Row(kJoker),
    Row(kWildCard),
    Row(kAlpha),
    Row(kNumeric),
    Row(kAlphaNum),
    Row(kNotAlphaNum),
    Row(kAsci),
    Row(kNotAsci),
    Row(kStartOfLine),
    Row(kEndOfLine),
    Row(kStartBracket),
    Row(kEndBracket),
    Row(kStartRepeat),
    Row(kEndRepeat),
};

}  // namespace

std::span<const ProfileKeyInfo> ProfileKeyTable() { return kTable; }

}  // namespace vyx
