// Damaged profiles: every read gives the key's default or a value cut to
// its size, and the next write leaves a clean file that reads the same.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/profile_access.h"
#include "settings/profile_settings.h"
#include "settings/tests/profile_test_dir.h"

namespace vyx {
namespace {

using namespace std::string_literals;
using namespace profile_keys;
using testing_support::ProfileTestDir;
using testing_support::ReadTextFile;
using testing_support::WriteTextFile;

// What the reads of a few keys of every kind give.
struct Reads {
  // The initial values are what the reads must give for a key that is missing or damaged.
  // BrokenCases relies on this: a row names just the fields that differ, and {} means that every
  // key falls back to its default.
  std::string dos_pattern = "*";
  int32_t icons = 0;
  std::string editor_name = "EPM.EXE";
  int32_t folder_behaviour = 28008;
  std::vector<std::string> path_items = {};
  friend bool operator==(const Reads&, const Reads&) = default;
};

// Prints the number of path items and not their names, which keeps the message short for the row
// that expects 100 of them.
void PrintTo(const Reads& r, std::ostream* os) {
  *os << "{DosPattern \"" << r.dos_pattern << "\", Icons " << r.icons << ", EditorName \"" << r.editor_name
      << "\", FolderBehaviour " << r.folder_behaviour << ", " << r.path_items.size() << " path items}";
}

// Goes through the same read functions for the damaged file and for the rewritten one, so the two
// results can be compared directly.
Reads ReadAll(const Profile& profile) {
  return Reads{ReadString(profile, kDosPattern), ReadInteger(profile, kIcons), ReadString(profile, kEditorName),
               LoadFolderBehaviour(profile), LoadPathItems(profile).names};
}

// Puts the byte-order mark FF FE first and a zero byte after each character, so "A" becomes 41 00.
// This is right for ASCII input only.
std::string Utf16Le(std::string_view ascii) {
  std::string out = "\xFF\xFE";
  for (const char c : ascii) {
    out += c;
    out += '\0';
  }
  return out;
}

struct BrokenCase {
  const char* name;
  std::string file;
  Reads expected;
};

// Byte data is stored as hex with the low byte first: 676D0000 is 0x6D67, or 28007. Data that is
// too short is filled up with zeros, so 67 reads as 0x67, and a path item count of 2 with one name
// gives "A" and an empty name. An odd number of digits makes no whole bytes, so the value cut off
// in the last row counts as missing.
std::vector<BrokenCase> BrokenCases() {
  const std::string long_pattern(1000, 'x');
  // FF7F is the count 0x7FFF, or 32767, low byte first. The 200 zero digits at the end are 100
  // zero bytes. The list is expected to stop at 100 empty names, far below the count.
  const std::string hex_count_32767 =
      "FF7F0000"
      "0000" +
      std::string(200, '0');
  return {
      {"empty file", "", {}},
      {"binary garbage", "\x01\x02\x03\xFF\xFE\n[[[\n=\nno equals sign\n\x7F\n"s, {}},
      {"UTF-16 text", Utf16Le("[VYX.0]\r\nDosPattern=*.c\r\nIcons=1\r\n"), {}},
      {"byte-order mark and CR LF",
       "\xEF\xBB\xBF[VYX.0]\r\nDosPattern=*.c\r\nIcons=1\r\n",
       {.dos_pattern = "*.c", .icons = 1}},
      {"entries before any section", "DosPattern=*.x\nIcons=1\n[VYX.0]\n", {}},
      {"damaged header", "[VYX.0\nDosPattern=*.q\n", {}},
      {"keys in another case", "[VYX.0]\ndospattern=*.z\nICONS=1\n", {}},
      {"duplicate keys: the last wins",
       "[VYX.0]\nIcons=1\nDosPattern=a\nIcons=2\n[X]\n[VYX.0]\nDosPattern=b\n",
       {.dos_pattern = "b", .icons = 2}},
      {"integer that is no number", "[VYX.0]\nIcons=yes\n", {}},
      {"integer beyond 32 bits", "[VYX.0]\nIcons=99999999999\n", {}},
      {"integer with blanks and a tail", "[VYX.0]\nIcons=  7 items\n", {.icons = 7}},
      {"strings far longer than their key",
       "[VYX.0]\nDosPattern=" + long_pattern + "\nEditorName=VERYLONGEDITORNAME.EXE\n",
       {.dos_pattern = std::string(260, 'x'), .editor_name = "VERYLONGEDIT"}},
      {"quoted string with NUL", "[VYX.0]\nEditorName=\"ab\\x00cd\"\n", {.editor_name = "ab"}},
      {"unterminated quote taken literally", "[VYX.0]\nDosPattern=\"*.c\n", {.dos_pattern = "\"*.c"}},
      {"data that is not hex", "[VYX.0]\nFolderBehaviour=ZZZZZZZZ\nPathItems=hello\n", {}},
      {"data of odd length", "[VYX.0]\nFolderBehaviour=676D000\n", {}},
      {"data shorter than its record",
       "[VYX.0]\nFolderBehaviour=67\nPathItems=020000000000"
       "41\n",
       {.folder_behaviour = 0x67, .path_items = {"A", ""}}},
      {"data longer than its record", "[VYX.0]\nFolderBehaviour=676D0000FFFFFFFF\n", {.folder_behaviour = 28007}},
      {"path item count too large",
       "[VYX.0]\nPathItems=" + hex_count_32767 + "\n",
       {.path_items = std::vector<std::string>(100)}},
      {"negative path item count", "[VYX.0]\nPathItems=FFFF000000004100\n", {}},
      {"file cut in the middle of a value",
       "[VYX.0]\nDosPattern=*.txt\nIcons=1\nPathItems=01000000000041424",
       {.dos_pattern = "*.txt", .icons = 1}},
  };
}

// Each case goes through two stages: reading the damaged file, then reading what a write made of
// it. Both must give the same values, so cleaning the file may not change any setting.
TEST(ProfileBroken, ReadsGiveDefaultsOrCutValuesAndNextWriteIsClean) {
  for (const BrokenCase& c : BrokenCases()) {
    // A fresh folder for each case, so no file of the case before can be read by mistake.
    ProfileTestDir dir;
    const std::string path = dir.File("VYX.INI");
    WriteTextFile(path, c.file);
    Profile profile(path);
    EXPECT_EQ(ReadAll(profile), c.expected) << c.name;

    // Sets a key that ReadAll does not read. The write puts out the whole file, which is what
    // cleans it, and leaves the compared values alone.
    ASSERT_EQ(WriteInteger(profile, kWPSFolder, 1), NO_ERROR) << c.name;
    // Parses the text on disk directly, since the open profile object cannot show whether
    // unreadable lines are left in the file.
    const IniDocument written = ParseIni(ReadTextFile(path));
    EXPECT_EQ(written.dropped_lines, 0u) << c.name;
    Profile reopened(path);
    EXPECT_EQ(ReadAll(reopened), c.expected) << c.name;
    EXPECT_EQ(ReadInteger(reopened, kWPSFolder), 1) << c.name;
  }
}

}  // namespace
}  // namespace vyx
