/*
 * Checks how DOS file attributes are mapped to a Linux file: read-only to the write bits of the
 * mode, and hidden, system and archive to a text value in an extended attribute. The first test
 * covers the text form alone. The others set attributes on entries of a temporary tree, read them
 * back, and look at the mode and the stored value directly, so that a matching error in setting
 * and reading would still be noticed.
 */
#include "platform/attributes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>

#include "platform/dos_attrib.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using testing::TempTree;

std::string StoredValue(const std::string& path) {
  char value[64];
  const ssize_t n = getxattr(path.c_str(), kDosAttribName, value, sizeof value);
  return n < 0 ? std::string("<none>") : std::string(value, static_cast<size_t>(n));
}

TEST(DosAttribValue, ParsesTheTextHeadOfTheValue) {
  struct Case {
    std::string value;
    std::optional<uint32_t> bits;
  };
  // A value needs the 0x or 0X prefix and a hexadecimal digit after it. The nine-byte case has
  // four characters of text, then a zero byte and binary data that must be ignored.
  const Case cases[] = {
      {"0x20", 0x20u},
      {"0X1", 0x1u},
      {std::string("0x22\0\3\0\1\2", 9), 0x22u},
      {"0x", std::nullopt},
      {"20", std::nullopt},
      {"", std::nullopt},
      {"0xzz", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDosAttrib(c.value), c.bits) << c.value;
  for (uint32_t bits : {0x0u, 0x2u, 0x27u}) EXPECT_EQ(ParseDosAttrib(FormatDosAttrib(bits)), bits) << bits;
  EXPECT_EQ(FormatDosAttrib(0x26), "0x26");
}

class AttributesTest : public ::testing::Test {
 protected:
  TempTree tree_;
};

TEST_F(AttributesTest, ReadOnlyIsTheWriteBit) {
  tree_.Write("f", "data", 0664);
  ASSERT_EQ(SetAttributes(tree_.Path("f"), FILE_READONLY | FILE_ARCHIVED), NO_ERROR);
  EXPECT_EQ(tree_.Mode("f"), 0444u) << "every write bit goes";
  EXPECT_EQ(GetAttributes(tree_.Path("f")), FILE_READONLY | FILE_ARCHIVED);

  // Clearing read-only adds just the owner's bit: 0664 became 0444 above and now becomes 0644, so
  // the group's write bit is not restored.
  ASSERT_EQ(SetAttributes(tree_.Path("f"), FILE_ARCHIVED), NO_ERROR);
  EXPECT_EQ(tree_.Mode("f"), 0644u) << "only the owner's write bit comes back";
  EXPECT_EQ(GetAttributes(tree_.Path("f")), FILE_ARCHIVED);
  EXPECT_EQ(StoredValue(tree_.Path("f")), "<none>") << "nothing to store for the usual bits";

  tree_.MakeDir("d");
  ASSERT_EQ(SetAttributes(tree_.Path("d"), FILE_READONLY | FILE_DIRECTORY), NO_ERROR);
  EXPECT_EQ(GetAttributes(tree_.Path("d")), FILE_READONLY | FILE_DIRECTORY);
}

TEST_F(AttributesTest, KeepsHiddenSystemAndArchiveInTheExtendedAttribute) {
  tree_.Write("plain.txt", "x");
  ASSERT_EQ(SetAttributes(tree_.Path("plain.txt"), FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED), NO_ERROR);
  EXPECT_EQ(GetAttributes(tree_.Path("plain.txt")), FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED);
  // The three flags together make 0x26, stored as text.
  EXPECT_EQ(StoredValue(tree_.Path("plain.txt")), "0x26");
  EXPECT_TRUE(tree_.Exists("plain.txt")) << "hidden without renaming";

  // A file without a stored value counts as archived, so "no attributes" has to be written out as
  // 0x0 rather than by removing the value.
  ASSERT_EQ(SetAttributes(tree_.Path("plain.txt"), 0), NO_ERROR);
  EXPECT_EQ(GetAttributes(tree_.Path("plain.txt")), 0u) << "archive cleared";
  EXPECT_EQ(StoredValue(tree_.Path("plain.txt")), "0x0");

  tree_.Write(".dot", "x");
  ASSERT_EQ(SetAttributes(tree_.Path(".dot"), 0), NO_ERROR);
  EXPECT_EQ(GetAttributes(tree_.Path(".dot")), FILE_HIDDEN) << "a dot name stays hidden";
}

TEST_F(AttributesTest, NeverActsThroughASymbolicLink) {
  tree_.Write("target", "x", 0644);
  tree_.Symlink("target", "link");
  // The link is reported as a system entry whatever its target is. Clearing everything is accepted
  // without effect, while setting a flag is refused, and the target keeps its mode and gains no
  // value.
  EXPECT_EQ(GetAttributes(tree_.Path("link")), FILE_SYSTEM);
  EXPECT_EQ(SetAttributes(tree_.Path("link"), 0), NO_ERROR) << "nothing to change on the link";
  EXPECT_EQ(SetAttributes(tree_.Path("link"), FILE_READONLY), ERROR_ACCESS_DENIED);
  EXPECT_EQ(SetAttributes(tree_.Path("link"), FILE_HIDDEN | FILE_SYSTEM), ERROR_ACCESS_DENIED);
  EXPECT_EQ(tree_.Mode("target"), 0644u);
  EXPECT_EQ(StoredValue(tree_.Path("target")), "<none>");
}

TEST_F(AttributesTest, ReportsMissingEntries) {
  EXPECT_EQ(GetAttributes(tree_.Path("missing")).error(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(SetAttributes(tree_.Path("missing"), 0), ERROR_FILE_NOT_FOUND);
  // A missing directory on the way gives a different code from a missing last name.
  EXPECT_EQ(SetAttributes(tree_.Path("no/such/file"), 0), ERROR_PATH_NOT_FOUND);
}

}  // namespace
}  // namespace vyx
