// Reading pointer images: the killer pointer from the real resource library,
// a small image pixel by pixel, and malformed images that must be refused.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <vector>

#include "resources/pointer_image.h"
#include "resources/resource_library.h"
#include "resources/vyxres.h"

namespace vyx {
namespace {

std::optional<PointerImage> Read(const std::vector<const char*>& lines) { return ReadPointerImage(lines); }

TEST(PointerImageTest, KillerPointerComesFromTheResourceLibrary) {
  ::setenv(kResourceLibraryEnv, VYXRES_FILE, 1);
  // The override is read during this call only, so the variable can be unset straight afterwards.
  // The module has its own handle, and the test never calls LoadResourceLibrary.
  void* module = OpenResourceModule();
  ::unsetenv(kResourceLibraryEnv);
  ASSERT_NE(module, nullptr);
  auto find = reinterpret_cast<const void* (*)(int, int, size_t*)>(::dlsym(module, VYXRES_FIND_SYMBOL));
  ASSERT_NE(find, nullptr);

  size_t size = 0;
  const auto* lines = static_cast<const char* const*>(find(VYXRES_POINTER, 31, &size));
  ASSERT_NE(lines, nullptr);
  const std::optional<PointerImage> image = ReadPointerImage({lines, size / sizeof(const char*)});
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 32);
  EXPECT_EQ(image->height, 32);
  EXPECT_EQ(image->hot_x, 16);
  EXPECT_EQ(image->hot_y, 16);
  // Pixels are stored row by row, so column 16 of row 16 is at 16 * 32 + 16 = 528. The top byte FF
  // makes it opaque.
  EXPECT_EQ(image->argb[16 * 32 + 16], 0xFFD22828u) << "the hot spot is the red dot of the sight";
  EXPECT_EQ(image->argb[0], 0u) << "the corners are transparent";

  // size still holds the byte count of pointer 31 here, so the 0 checked next shows that a failed
  // lookup resets it.
  EXPECT_EQ(find(VYXRES_POINTER, 30, &size), nullptr);
  EXPECT_EQ(size, 0u);
  ::dlclose(module);
}

TEST(PointerImageTest, PixelsHotSpotAndTwoCharacterKeys) {
  // The values line means 3 wide, 2 high, 3 colours, 2 characters per pixel and hot spot (2, 1).
  // One key is two spaces, so blanks in a key or row count as data: "aa  bb" is the pixels "aa", "
  // ", "bb". The "bb" line has an "s mask" pair before its "c" colour, which the reader must step
  // over.
  const std::optional<PointerImage> image =
      Read({"3 2 3 2 2 1", "   c None", "aa c #102030", "bb s mask c #FFFFFF", "aa  bb", "bbaa  "});
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->hot_x, 2);
  EXPECT_EQ(image->hot_y, 1);
  // A "#RRGGBB" colour gets alpha FF, while None becomes 0 in all four bytes.
  const std::vector<std::uint32_t> expected = {0xFF102030u, 0u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF102030u, 0u};
  EXPECT_EQ(image->argb, expected);

  const std::optional<PointerImage> no_hot_spot = Read({"1 1 1 1", "x c #000000", "x"});
  ASSERT_TRUE(no_hot_spot.has_value());
  EXPECT_EQ(no_hot_spot->hot_x, 0);
  EXPECT_EQ(no_hot_spot->hot_y, 0);
}

TEST(PointerImageTest, MalformedImagesAreRefused) {
  struct Case {
    const char* name;
    std::vector<const char*> lines;
  };
  // Limits are tried one step outside: 257 is one above kPointerImageMax, and hot spot column 2
  // lies just past the columns 0 and 1 of an image 2 wide. Null pointers stand both for the values
  // line and for a row, since the lines are plain C strings that the reader must check before use.
  const Case cases[] = {
      {"no lines", {}},
      {"null values line", {nullptr}},
      {"values not numbers", {"a b c d", "x c None", "x"}},
      {"three values", {"1 1 1", "x c None", "x"}},
      {"hot spot with one number", {"1 1 1 1 0", "x c None", "x"}},
      {"negative width", {"-1 1 1 1", "x c None", "x"}},
      {"zero height", {"1 0 1 1", "x c None"}},
      {"too wide", {"257 1 1 1", "x c None", "x"}},
      {"three characters per pixel", {"1 1 1 3", "xxx c None", "xxx"}},
      {"hot spot outside", {"2 1 1 1 2 0", "x c None", "xx"}},
      {"row missing", {"1 2 1 1", "x c None", "x"}},
      {"extra line", {"1 1 1 1", "x c None", "x", "x"}},
      {"null row", {"1 1 1 1", "x c None", nullptr}},
      {"unknown key in a row", {"2 1 1 1", "x c None", "xy"}},
      {"short row", {"2 1 1 1", "x c None", "x"}},
      {"long row", {"2 1 1 1", "x c None", "xxx"}},
      {"colour without c context", {"1 1 1 1", "x m #000000", "x"}},
      {"named colour", {"1 1 1 1", "x c red", "x"}},
      {"short hex colour", {"1 1 1 1", "x c #FFF", "x"}},
      {"bad hex colour", {"1 1 1 1", "x c #GG0000", "x"}},
      {"empty colour line", {"1 1 1 2", "", "xx"}},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the name tells
  // which one failed.
  for (const Case& c : cases) EXPECT_FALSE(Read(c.lines).has_value()) << c.name;
}

}  // namespace
}  // namespace vyx
