/*
 * Tests the pattern metacharacters from the profile through the uniqueness check to the table of
 * lines that shows them. A set is loaded from the profile and changed by role in memory;
 * AcceptMetaCharacters takes field texts and updates the set and the profile only when no two
 * roles share a character. The profile tests share a fixture whose Open gives a new Profile on the
 * same file, so what one object wrote can be read back through another.
 */
#include "settings/metacharacters.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "platform/recording_desktop.h"
#include "settings/profile_file.h"
#include "settings/tests/profile_test_dir.h"

namespace vyx {
namespace {

using testing_support::ProfileTestDir;

// One expected entry of MetaRoleTable, stated separately so that the test does not compare the
// table with itself.
struct RoleRow {
  MetaRole role;
  std::string_view key;
  char default_char;
  int item;
  std::string_view label;
};

// The rows must stand in slot order, as row i is compared with table[i]. The dialog items do not
// follow that order: Numeric with 18005 comes before Alpha with 18004, and the numbers jump from
// 18011 to 18015.
constexpr std::array<RoleRow, kMetaRoleCount> kExpectedRoles{{
    {MetaRole::Escape, "Escape", '\\', 18001, "Escape"},
    {MetaRole::Joker, "Joker", '*', 18002, "Joker"},
    {MetaRole::WildCard, "WildCard", '?', 18003, "Wildcard"},
    {MetaRole::Numeric, "Numeric", '#', 18005, "Numeric"},
    {MetaRole::Alpha, "Alpha", '@', 18004, "Alpha"},
    {MetaRole::AlphaNum, "AlphaNum", '%', 18006, "Alphanum"},
    {MetaRole::NotAlphaNum, "NotAlphaNum", '!', 18007, "Not Alphanum"},
    {MetaRole::Asci, "Asci", '/', 18008, "ASCII"},
    {MetaRole::NotAsci, "NotAsci", '>', 18009, "Not ASCII"},
    {MetaRole::StartOfLine, "StartOfLine", '^', 18010, "Start l."},
    {MetaRole::EndOfLine, "EndOfLine", '$', 18011, "End line"},
    {MetaRole::StartBracket, "StartBracket", '[', 18015, "Start range"},
    {MetaRole::EndBracket, "EndBracket", ']', 18016, "End range"},
    {MetaRole::StartRepeat, "StartRepeat", '{', 18017, "Start repeat"},
    {MetaRole::EndRepeat, "EndRepeat", '}', 18018, "End repeat"},
}};

// Gives a set's characters as the field texts AcceptMetaCharacters takes. The returned views point
// into storage, so it must outlive them and must not be filled again while they are in use.
std::array<std::string_view, kMetaRoleCount> FieldsOf(const MetaCharacters& set,
                                                      std::array<std::string, kMetaRoleCount>& storage) {
  std::array<std::string_view, kMetaRoleCount> fields;
  for (std::size_t i = 0; i < kMetaRoleCount; ++i) {
    storage[i] = std::string(set.Text(static_cast<MetaRole>(i)));
    fields[i] = storage[i];
  }
  return fields;
}

class MetaCharactersProfile : public ::testing::Test {
 protected:
  std::unique_ptr<Profile> Open() { return std::make_unique<Profile>(dir_.File("VYX.INI")); }
  ProfileTestDir dir_;
};

TEST_F(MetaCharactersProfile, FreshProfileGivesTheRoleTable) {
  const auto profile = Open();
  MetaCharacters set;
  LoadMetaCharacters(*profile, set);
  const auto table = MetaRoleTable();
  for (std::size_t i = 0; i < kMetaRoleCount; ++i) {
    const RoleRow& want = kExpectedRoles[i];
    SCOPED_TRACE(std::string(want.key));
    EXPECT_EQ(set[want.role], want.default_char);
    EXPECT_EQ(table[i].role, want.role);
    EXPECT_EQ(table[i].key, want.key);
    EXPECT_EQ(table[i].default_char, want.default_char);
    EXPECT_EQ(table[i].dialog_item, want.item);
    EXPECT_EQ(table[i].label, want.label);
  }
  EXPECT_EQ(set.chars, DefaultMetaCharacters().chars);
  // Loading alone does not mark the set as loaded; EnsureMetaCharactersLoaded does that.
  EXPECT_EQ(set.loaded, 0);
}

TEST(MetaCharactersUniqueTest, EveryPairOfRolesIsCompared) {
  struct Case {
    const char* name;
    // Applied in order; a case that needs one change repeats it to fill both places.
    std::array<std::pair<MetaRole, char>, 2> changes;
    int want;
  };
  // NUL is compared like any other character, so one empty role is unique and two are not. In the
  // swap both roles hold '*' after the first change, but only the finished set is checked.
  const Case cases[] = {
      {"defaults", {{{MetaRole::Escape, '\\'}, {MetaRole::Escape, '\\'}}}, 1},
      {"WildCard takes the Joker's character", {{{MetaRole::WildCard, '*'}, {MetaRole::WildCard, '*'}}}, 0},
      {"Joker and WildCard swapped", {{{MetaRole::WildCard, '*'}, {MetaRole::Joker, '?'}}}, 1},
      {"one empty role", {{{MetaRole::Alpha, '\0'}, {MetaRole::Alpha, '\0'}}}, 1},
      {"two empty roles", {{{MetaRole::Alpha, '\0'}, {MetaRole::EndRepeat, '\0'}}}, 0},
      {"first and last role equal", {{{MetaRole::EndRepeat, '\\'}, {MetaRole::EndRepeat, '\\'}}}, 0},
  };
  for (const Case& c : cases) {
    MetaCharacters set = DefaultMetaCharacters();
    for (const auto& [role, ch] : c.changes) set[role] = ch;
    EXPECT_EQ(MetaCharactersUnique(set), c.want) << c.name;
  }
  // NotAsci given the character of any other role is refused, and so is
  // every other role given NotAsci's character.
  for (const RoleRow& other : kExpectedRoles) {
    // Its own character would leave the default set, which is unique.
    if (other.role == MetaRole::NotAsci) continue;
    MetaCharacters set = DefaultMetaCharacters();
    set[MetaRole::NotAsci] = other.default_char;
    EXPECT_EQ(MetaCharactersUnique(set), 0) << "NotAsci = " << other.key;
    set = DefaultMetaCharacters();
    set[other.role] = '>';
    EXPECT_EQ(MetaCharactersUnique(set), 0) << other.key << " = NotAsci";
  }
}

TEST_F(MetaCharactersProfile, AcceptWritesOnlyAUniqueSet) {
  RecordingDesktop desktop;
  MetaCharacters set = DefaultMetaCharacters();
  set.loaded = 1;
  std::array<std::string, kMetaRoleCount> storage;

  {  // WildCard given "*" while Joker keeps it: refused, nothing changes.
    const auto profile = Open();
    MetaCharacters wanted = set;
    wanted[MetaRole::WildCard] = '*';
    EXPECT_EQ(AcceptMetaCharacters(*profile, set, FieldsOf(wanted, storage)), 0);
    EXPECT_EQ(set.chars, DefaultMetaCharacters().chars);
    ASSERT_EQ(desktop.errors().size(), 1u);
    EXPECT_EQ(desktop.errors()[0], kMetaCharactersNotUnique);
    MetaCharacters stored;
    // Read through a second Profile, so the check sees what was stored and not what the first
    // object holds in memory.
    LoadMetaCharacters(*Open(), stored);
    EXPECT_EQ(stored.chars, DefaultMetaCharacters().chars);
  }
  {  // The two swapped in one step (and a field of two characters cut to one): accepted and kept.
    const auto profile = Open();
    MetaCharacters wanted = set;
    wanted[MetaRole::WildCard] = '*';
    wanted[MetaRole::Joker] = '?';
    auto fields = FieldsOf(wanted, storage);
    // Replaces the view made by FieldsOf; wanted gets its '&' afterwards, just as the set to
    // compare with.
    fields[static_cast<std::size_t>(MetaRole::Alpha)] = "&x";
    wanted[MetaRole::Alpha] = '&';
    EXPECT_EQ(AcceptMetaCharacters(*profile, set, fields), 1);
    EXPECT_EQ(set.chars, wanted.chars);
    // Still the one message from the refused attempt; an accepted set adds none.
    EXPECT_EQ(desktop.errors().size(), 1u);
    MetaCharacters stored;
    LoadMetaCharacters(*Open(), stored);
    EXPECT_EQ(stored.chars, wanted.chars);
  }
}

TEST_F(MetaCharactersProfile, EnsureLoadedReadsTheProfileOnlyOnce) {
  {
    // This Profile is gone at the end of the block, so the '+' read below must come from the file.
    const auto profile = Open();
    MetaCharSlots slots = DefaultMetaCharacters().chars;
    slots[static_cast<std::size_t>(MetaRole::Joker)] = '+';
    ASSERT_EQ(SaveMetaChars(*profile, slots), NO_ERROR);
  }
  const auto profile = Open();
  MetaCharacters set;  // zero-filled, as the program starts
  EnsureMetaCharactersLoaded(*profile, set);
  EXPECT_EQ(set.loaded, 1);
  EXPECT_EQ(set[MetaRole::Joker], '+');
  EXPECT_EQ(set[MetaRole::WildCard], '?');

  set[MetaRole::Joker] = '~';  // in force in memory; a loaded set is not read again
  EnsureMetaCharactersLoaded(*profile, set);
  EXPECT_EQ(set[MetaRole::Joker], '~');
  LoadMetaCharacters(*profile, set);  // the dialogs always reload
  EXPECT_EQ(set[MetaRole::Joker], '+');
}

TEST(MetaCharacterTable, ShowsTheSetInForce) {
  struct Case {
    const char* name;
    MetaCharacters set;
    std::array<std::string, 4> want;
  };
  MetaCharacters custom = DefaultMetaCharacters();
  custom[MetaRole::Alpha] = 'a';
  custom[MetaRole::Escape] = '\0';  // an empty field shows nothing
  custom[MetaRole::EndBracket] = ')';
  // The empty Escape takes no room in its cell, so that line ends one character shorter; no other
  // cell moves, as Escape is the last in its line.
  const Case cases[] = {
      {"defaults",
       DefaultMetaCharacters(),
       {"Alpha   | @ | ASCII        | / |     Alphanum | % | Wildcard | ? | Escape | \\ |",
        "Numeric | # | Not ASCII    | > | Not Alphanum | ! | Joker    | * |",
        "Start l.| ^ | Start repeat | { | Start range  | [ |          |   |",
        "End line| $ | End repeat   | } | End range    | ] |          |   |"}},
      {"changed roles",
       custom,
       {"Alpha   | a | ASCII        | / |     Alphanum | % | Wildcard | ? | Escape |  |",
        "Numeric | # | Not ASCII    | > | Not Alphanum | ! | Joker    | * |",
        "Start l.| ^ | Start repeat | { | Start range  | [ |          |   |",
        "End line| $ | End repeat   | } | End range    | ) |          |   |"}},
  };
  // The dialog item of each line in order; the numbers are not consecutive, as 17001 is followed
  // by 17054.
  const int items[] = {17000, 17001, 17054, 17055};
  for (const Case& c : cases) {
    const auto lines = MetaCharacterTableLines(c.set);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(lines[i].item, items[i]) << c.name;
      EXPECT_EQ(lines[i].text, c.want[i]) << c.name << " line " << i;
    }
  }
}

}  // namespace
}  // namespace vyx
