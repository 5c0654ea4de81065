// The pattern metacharacters: the fifteen characters that play a role in a
// special-character text string (any character, any run, a letter, a digit,
// a range, a repeat count, the line anchors, the escape). Each role has a
// default character; the user may assign another one, kept in the profile
// under the role's key. No two roles may share a character.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "settings/profile_settings.h"

namespace vyx {

// The roles, in the order of the record and of the profile accessors.
enum class MetaRole : std::size_t {
  Escape,
  Joker,
  WildCard,
  Numeric,
  Alpha,
  AlphaNum,
  NotAlphaNum,
  Asci,
  NotAsci,
  StartOfLine,
  EndOfLine,
  StartBracket,
  EndBracket,
  StartRepeat,
  EndRepeat,
};
inline constexpr std::size_t kMetaRoleCount = kMetaCharCount;

// One row of the role table: its profile key, default character, entry
// field of the settings dialog and label in the text strings dialog.
struct MetaRoleInfo {
  MetaRole role;
  std::string_view key;
  char default_char;
  int dialog_item;
  std::string_view label;
};

// The fifteen rows in role order.
std::span<const MetaRoleInfo, kMetaRoleCount> MetaRoleTable();

// The set in force. Zero-filled (every role NUL, not loaded) until it is
// filled from the profile. A NUL role character (an empty dialog field)
// never matches a pattern character.
struct MetaCharacters {
  MetaCharSlots chars{};  // role characters in role order
  int16_t loaded = 0;     // 1 once a user has loaded the set from the profile

  char operator[](MetaRole role) const { return chars[static_cast<std::size_t>(role)]; }
  char& operator[](MetaRole role) { return chars[static_cast<std::size_t>(role)]; }
  // The role's one-character text; empty for a NUL character.
  std::string_view Text(MetaRole role) const;
  // True when c is the role's character (never for a NUL role).
  bool Is(MetaRole role, char c) const {
    const char mine = (*this)[role];
    return mine != '\0' && mine == c;
  }
};

// The defaults of the role table (not marked loaded).
MetaCharacters DefaultMetaCharacters();

// Reads the fifteen role keys from the profile into set (a missing key gives
// its default). The loaded flag is left as it is.
void LoadMetaCharacters(const Profile& profile, MetaCharacters& set);

// When set has not been loaded yet (loaded 0): LoadMetaCharacters and
// loaded = 1. The users that analyse strings call this before reading it.
void EnsureMetaCharactersLoaded(const Profile& profile, MetaCharacters& set);

// 1 when the fifteen role characters are pairwise different, else 0. NUL
// characters take part like any other (two empty roles fail).
int MetaCharactersUnique(const MetaCharacters& set);

inline constexpr std::string_view kMetaCharactersNotUnique =
    "You choose the same character for two different meanings.These characters have to be "
    "unequivocal.Correct it please.";

// The OK step of the settings dialog: fields[i] is the text of role i's entry
// field (its first character is taken; empty gives NUL). When the new set is
// unique it becomes the set in force and all fifteen keys are written to the
// profile: returns 1. Otherwise kMetaCharactersNotUnique is shown, neither
// the set nor the profile changes, and 0 is returned. Like every profile
// write of the settings dialogs, the write's return code is not checked (the
// profile keeps the new values in memory).
int AcceptMetaCharacters(Profile& profile, MetaCharacters& set,
                         std::span<const std::string_view, kMetaRoleCount> fields);

// One static text of the metacharacter table of the text strings dialog.
struct MetaTableLine {
  int item;
  std::string text;
};

// The four table lines (items 17000, 17001, 17054, 17055) showing set.
std::array<MetaTableLine, 4> MetaCharacterTableLines(const MetaCharacters& set);

}  // namespace vyx
