#include "platform/wildcard.h"

#include <gtest/gtest.h>

namespace vyx {
namespace {

struct MaskCase {
  const char* mask;
  const char* name;
  bool matches;
};

TEST(FindMask, FollowsTheDesktopRules) {
  const MaskCase cases[] = {
      // "*.*" and "*" take every name, dotted or not.
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"*.*", ".profile", true},
      {"*", "README", true},
      {"", "anything", true},
      // extensions, ignoring ASCII case
      {"*.txt", "NOTES.TXT", true},
      {"*.TXT", "notes.txt", true},
      {"*.txt", "notes.txt.bak", false},
      {"*.txt", "README", false},
      {"*.t?t", "a.TXT", true},
      // "?" is one character, or nothing at the end or before a dot
      {"FILE?", "FILE1", true},
      {"FILE?", "FILE", true},
      {"FILE?", "FILE12", false},
      {"A?.TXT", "A.TXT", true},
      {"A?.TXT", "AB.TXT", true},
      {"A?.TXT", "ABC.TXT", false},
      {"???", "ab", true},
      {"?", "", true},
      {"?b", "b", false},  // not at the end, not before a dot
      // "." at the end of a dotless name matches nothing
      {"README.", "README", true},
      {"README.", "README.TXT", false},
      {"*.", "README", true},
      {"*.", "A.TXT", false},
      {"*.???", "MAKEFILE", true},
      {"*.???", "A.B", true},
      // "*" inside a mask
      {"a*z", "abcz", true},
      {"a*z", "az", true},
      {"a*z", "abcza", false},
      {"*a*b*c*", "xxaxxbxxcxx", true},
      {"*a*b*c*", "xxaxxcxxbxx", false},
      // other bytes stand for themselves; bytes above 127 are not folded
      {"caf\xe9.*", "CAF\xe9.TXT", true},
      {"caf\xe9.*", "CAF\xc9.TXT", false},
      {"name with space.txt", "NAME WITH SPACE.TXT", true},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(MatchesFindMask(c.mask, c.name), c.matches) << "mask \"" << c.mask << "\" name \"" << c.name << "\"";
  }
}

TEST(FindMask, ManyStarsDoNotBacktrack) {
  // A mask that would make a backtracking matcher explode.
  const std::string mask = std::string(40, '*') + "b";
  const std::string name(250, 'a');
  EXPECT_FALSE(MatchesFindMask(mask, name));
  EXPECT_TRUE(MatchesFindMask(mask, name + "b"));
}

TEST(FindMask, KnowsWhichMasksTakeEveryName) {
  EXPECT_TRUE(FindMask("*").MatchesAll());
  EXPECT_TRUE(FindMask("*.*").MatchesAll());
  EXPECT_FALSE(FindMask("*.txt").MatchesAll());
  EXPECT_FALSE(FindMask("*.").MatchesAll());
}

}  // namespace
}  // namespace vyx
