/*
 * Checks replacement inside a buffer of fixed size, where the text ends at the buffer's end and a
 * longer replacement grows into free room in front. The first test may set apart a finished
 * beginning with FreezeBefore, then replaces and compares the text that JoinText puts together. A
 * replacement that cannot be made returns a bound and leaves the text as it was, and the second
 * test pins the message for each bound. The other tests cover two helpers: the bytes a replacement
 * stands for, and the end of a line after its text has changed length.
 */
#include "text/replace_in_memory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/recording_desktop.h"

namespace vyx {
namespace {

TEST(ReplaceInMemoryTest, MovesTheTextInFrontAndKeepsItsEnd) {
  struct Case {
    const char* name;
    std::string buffer;  // '.' marks free room in front of the text
    std::size_t start;
    // Counts from the start of the text, not of the buffer, and includes bytes set apart: in
    // "..cat cat" with start 2, position 4 is buffer byte 6.
    uint64_t position;
    uint64_t matched;
    std::string replacement;
    ReplaceResult result;
    std::string text;  // the text afterwards
    uint64_t frozen = 0;  // text bytes set apart as finished before the replacement
  };
  // Growth is measured against the room in front: in "..ab" one byte replaced by "xyz" needs two
  // more and fits exactly, while "wxyz" needs three and gives LowerBound. An empty replacement is
  // carried out inside the text but gives UpperBound at its last byte.
  const Case cases[] = {
      {"same length", "..cat cat", 2, 4, 3, "dog", ReplaceResult::Replaced, "cat dog"},
      {"longer: grows into the room", "..cat cat", 2, 4, 3, "tiger", ReplaceResult::Replaced, "cat tiger"},
      {"longer at the start", "....ab", 4, 0, 1, "xyz", ReplaceResult::Replaced, "xyzb"},
      {"shorter: the start moves on", "..cat cat", 2, 4, 3, "x", ReplaceResult::Replaced, "cat x"},
      {"shorter at the end", "abcd", 0, 2, 2, "Z", ReplaceResult::Replaced, "abZ"},
      {"growth that fills the room exactly", "..ab", 2, 1, 1, "xyz", ReplaceResult::Replaced, "axyz"},
      {"one byte more than the room", "..ab", 2, 1, 1, "wxyz", ReplaceResult::LowerBound, "ab"},
      {"no room at all", "ab", 0, 0, 1, "xy", ReplaceResult::LowerBound, "ab"},
      {"an empty replacement inside the text", "abc", 0, 1, 1, "", ReplaceResult::Replaced, "ac"},
      {"an empty replacement of the last byte", "ab", 0, 1, 1, "", ReplaceResult::UpperBound, "ab"},
      {"a finished beginning set apart, longer", "....ab cd ef", 4, 6, 2, "XYZ", ReplaceResult::Replaced,
       "ab cd XYZ", 3},
      {"a finished beginning set apart, shorter", "..ab cd ef", 2, 6, 2, "Q", ReplaceResult::Replaced, "ab cd Q", 5},
      {"a finished beginning and growth that fills the room", "..ab", 2, 1, 1, "xyz", ReplaceResult::Replaced, "axyz",
       1},
      {"a finished beginning and no room", "..ab", 2, 1, 1, "wxyz", ReplaceResult::LowerBound, "ab", 1},
      {"the whole text before the occurrence set apart", "...abcdef", 3, 4, 1, "XY", ReplaceResult::Replaced,
       "abcdXYf", 4},
  };
  for (const Case& c : cases) {
    std::vector<char> bytes(c.buffer.begin(), c.buffer.end());
    BufferText text{bytes, c.start};
    FreezeBefore(text, c.frozen);
    EXPECT_EQ(text.frozen, c.frozen) << c.name;
    EXPECT_EQ(ReplaceInMemory(text, c.position, c.matched, c.replacement), c.result) << c.name;
    EXPECT_EQ(JoinText(text), c.text) << c.name;
    // A shorter replacement must move the start on, not leave a gap at the end: "cat x" is 5 bytes
    // in a buffer of 9, so its start goes from 2 to 4.
    EXPECT_EQ(text.start + text.text().size(), bytes.size()) << c.name << ": the text ends the buffer";
  }
}

TEST(ReplaceInMemoryTest, BoundMessagesNameTheFile) {
  RecordingDesktop desktop;
  // A successful replacement shows nothing, so three calls leave two messages, compared to the
  // byte, spaces included.
  ShowBoundError(ReplaceResult::Replaced, "C:\\A.TXT");
  ShowBoundError(ReplaceResult::LowerBound, "C:\\A.TXT");
  ShowBoundError(ReplaceResult::UpperBound, "C:\\B.TXT");
  EXPECT_EQ(desktop.errors(), (std::vector<std::string>{
                                  "Lower bound of allocated memory reached. File C:\\A.TXT will not be changed.\n",
                                  "Upper bound of allocated  memory reached. File C:\\B.TXT will not be changed.\n"}));
}

// A plain replacement is taken as typed, so its * stays a *. A hex string's replacement is read as
// byte pairs, "4243" giving 42 and 43, the letters BC. A string without a replacement gives no
// bytes.
TEST(ReplaceInMemoryTest, ReplacementBytesFollowTheStringsForm) {
  TextSearch ts;
  ts.SetText(0, "cat", '^', '$');
  ts.SetReplacement(0, "d*g");  // a replacement is never a pattern
  ts.hex[1] = 1;
  ts.SetText(1, "41", '^', '$');
  ts.SetReplacement(1, "4243");
  ts.SetText(2, "x", '^', '$');
  EXPECT_EQ(ReplacementBytes(ts, 0), "d*g");
  EXPECT_EQ(ReplacementBytes(ts, 1), "BC");
  EXPECT_EQ(ReplacementBytes(ts, 2), "");
}

TEST(ReplaceInMemoryTest, LineEndAfterReplacement) {
  struct Case {
    const char* name;
    std::string text;  // after the replacement
    uint64_t line_start, old_end, position, matched, replaced;
    uint64_t expected;
  };
  // The end is the offset of the line feed, or the text's size if none follows. Usually it shifts
  // by the change in length: 7 - 3 + 4 = 8. That sum fails when a line feed is replaced or brought
  // in. In "a dz\nq" the old one at 3 was part of the match, so the end is the next one, at 4; in
  // "a d\ng b\n" the new one at 3 comes before the shifted 7.
  const Case cases[] = {
      {"longer inside the line", "a dogs b\nz", 0, 7, 2, 3, 4, 8},
      {"shorter inside the line", "a d b\nz", 0, 7, 2, 3, 1, 5},
      {"the last line without a line feed", "a dogs", 0, 5, 2, 3, 4, 6},
      {"the match took the line feed", "a dz\nq", 0, 3, 2, 3, 1, 4},
      {"the replacement brings a line feed", "a d\ng b\n", 0, 5, 2, 1, 3, 3},
      {"the line began behind the match's first byte", "xYZ\n", 1, 2, 0, 2, 3, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LineEndAfterReplacement(c.text, c.line_start, c.old_end, c.position, c.matched, c.replaced), c.expected)
        << c.name;
  }
}

}  // namespace
}  // namespace vyx
