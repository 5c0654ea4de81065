/*
 * Manages the set of special characters, one per role, where a zero character means the role is
 * unassigned. Defaults come from a constant role table built on the profile keys, while loading
 * replaces the characters with those of the profile. New input is tested for duplicates on a copy
 * before it replaces the set and is saved. The table lines print the set as aligned text for
 * display.
 */
#include "settings/metacharacters.h"

#include <cstdio>
#include <initializer_list>
#include <string>

#include "settings/common_routines.h"
#include "settings/profile_keys.h"

namespace vyx {
namespace {

using namespace profile_keys;

// Takes the first character of the key's default text, which therefore must not be empty.
constexpr MetaRoleInfo Row(MetaRole role, const StringKey& key, int item, std::string_view label) {
  return {role, key.name, key.default_value.front(), item, label};
}

// Rows are not in item number order: Numeric (18005) stands before Alpha (18004).
constexpr std::array<MetaRoleInfo, kMetaRoleCount> kRoles{{
    Row(MetaRole::Escape, kEscape, 18001, "Escape"),
    Row(MetaRole::Joker, kJoker, 18002, "Joker"),
    Row(MetaRole::WildCard, kWildCard, 18003, "Wildcard"),
    Row(MetaRole::Numeric, kNumeric, 18005, "Numeric"),
    Row(MetaRole::Alpha, kAlpha, 18004, "Alpha"),
    Row(MetaRole::AlphaNum, kAlphaNum, 18006, "Alphanum"),
    Row(MetaRole::NotAlphaNum, kNotAlphaNum, 18007, "Not Alphanum"),
    Row(MetaRole::Asci, kAsci, 18008, "ASCII"),
    Row(MetaRole::NotAsci, kNotAsci, 18009, "Not ASCII"),
    Row(MetaRole::StartOfLine, kStartOfLine, 18010, "Start l."),
    Row(MetaRole::EndOfLine, kEndOfLine, 18011, "End line"),
    Row(MetaRole::StartBracket, kStartBracket, 18015, "Start range"),
    Row(MetaRole::EndBracket, kEndBracket, 18016, "End range"),
    Row(MetaRole::StartRepeat, kStartRepeat, 18017, "Start repeat"),
    Row(MetaRole::EndRepeat, kEndRepeat, 18018, "End repeat"),
}};

// Takes at most five arguments, the size of texts. With fewer, the remaining strings stay empty
// and snprintf ignores those the format does not use.
std::string Format(const char* format, std::initializer_list<std::string_view> args) {
  // Every argument is at most one character; the formats are short.
  std::array<std::string, 5> texts;
  std::size_t n = 0;
  // The copy adds the terminating zero that %s needs: Text returns a view of one char in the
  // array, with no terminator of its own.
  for (std::string_view a : args) texts[n++] = std::string(a);
  char line[160];
  std::snprintf(line, sizeof line, format, texts[0].c_str(), texts[1].c_str(), texts[2].c_str(),
                texts[3].c_str(), texts[4].c_str());
  return line;
}

}  // namespace

std::span<const MetaRoleInfo, kMetaRoleCount> MetaRoleTable() { return kRoles; }

// The view points into this set, so it is valid only while the set lives and shows later changes
// to that character.
std::string_view MetaCharacters::Text(MetaRole role) const {
  const char& c = chars[static_cast<std::size_t>(role)];
  return c == '\0' ? std::string_view() : std::string_view(&c, 1);
}

MetaCharacters DefaultMetaCharacters() {
  MetaCharacters set;
  // Stored by role, so the order of the table rows does not matter here.
  for (const MetaRoleInfo& row : kRoles) set[row.role] = row.default_char;
  return set;
}

void LoadMetaCharacters(const Profile& profile, MetaCharacters& set) { set.chars = LoadMetaChars(profile); }

// Reads the profile on the first call only; later calls keep the characters in memory.
// LoadMetaCharacters leaves the loaded flag alone and can reread at any time.
void EnsureMetaCharactersLoaded(const Profile& profile, MetaCharacters& set) {
  if (set.loaded != 0) return;
  LoadMetaCharacters(profile, set);
  set.loaded = 1;
}

// Compares each pair once. Unassigned roles count too: two zero characters are equal, so at most
// one role may be empty.
int MetaCharactersUnique(const MetaCharacters& set) {
  for (std::size_t i = 0; i < kMetaRoleCount; ++i) {
    for (std::size_t j = i + 1; j < kMetaRoleCount; ++j) {
      if (set.chars[i] == set.chars[j]) return 0;
    }
  }
  return 1;
}

int AcceptMetaCharacters(Profile& profile, MetaCharacters& set,
                         std::span<const std::string_view, kMetaRoleCount> fields) {
  // Working on a copy leaves the caller's set untouched when the check fails; it also carries the
  // loaded flag over.
  MetaCharacters candidate = set;
  // Only the first character of a field counts: "ab" gives 'a', and an empty field gives zero.
  for (std::size_t i = 0; i < kMetaRoleCount; ++i) candidate.chars[i] = fields[i].empty() ? '\0' : fields[i].front();
  if (MetaCharactersUnique(candidate) == 0) {
    ErrorBox(kMetaCharactersNotUnique);
    return 0;
  }
  set = candidate;
  SaveMetaChars(profile, set.chars);
  return 1;
}

std::array<MetaTableLine, 4> MetaCharacterTableLines(const MetaCharacters& set) {
  using R = MetaRole;
  // The blank passed as the last argument of the lower two lines fills a column without a role,
  // keeping its bars aligned. An unassigned role prints nothing, which makes its line one
  // character shorter.
  return {{
      {17000, Format("Alpha   | %s | ASCII        | %s |     Alphanum | %s | Wildcard | %s | Escape | %s |",
                     {set.Text(R::Alpha), set.Text(R::Asci), set.Text(R::AlphaNum), set.Text(R::WildCard),
                      set.Text(R::Escape)})},
      {17001, Format("Numeric | %s | Not ASCII    | %s | Not Alphanum | %s | Joker    | %s |",
                     {set.Text(R::Numeric), set.Text(R::NotAsci), set.Text(R::NotAlphaNum), set.Text(R::Joker)})},
      {17054, Format("Start l.| %s | Start repeat | %s | Start range  | %s |          | %s |",
                     {set.Text(R::StartOfLine), set.Text(R::StartRepeat), set.Text(R::StartBracket), " "})},
      {17055, Format("End line| %s | End repeat   | %s | End range    | %s |          | %s |",
                     {set.Text(R::EndOfLine), set.Text(R::EndRepeat), set.Text(R::EndBracket), " "})},
  }};
}

}  // namespace vyx
