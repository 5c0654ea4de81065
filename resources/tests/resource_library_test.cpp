// Opening the resource library and loading its texts, through the real
// shared library built next to this test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "resources/resource_library.h"
#include "resources/string_ids.h"

namespace vyx {
namespace {

// Stops just before the number; the test appends the code and a full stop, so code 2 ends the text
// with "Error code was 2."
constexpr const char* kMessageHead =
    "Error loading VYXRES.DLL. Make sure this DLL is in the LIBPATH or start your LIBPATH starts with .; "
    "which means the directory you started VYX from. Make sure the VYXRES.DLLL is located there.Error code was ";

// Each test starts with the library closed and VYX_RESLIB as it chooses.
class ResourceLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* v = std::getenv(kResourceLibraryEnv)) saved_ = v;
    ::unsetenv(kResourceLibraryEnv);
    // The library state is shared by the whole process. If it were still open from an earlier
    // test, LoadResourceLibrary would return at once and ignore the file this test chooses.
    FreeResourceLibrary();
  }
  void TearDown() override {
    FreeResourceLibrary();
    // An empty optional means the variable was not set before the test, which differs from being
    // set to an empty string, so it is removed again instead of being set.
    if (saved_) {
      ::setenv(kResourceLibraryEnv, saved_->c_str(), 1);
    } else {
      ::unsetenv(kResourceLibraryEnv);
    }
  }
  // Takes effect at the next opening, because the variable is read each time the library is
  // opened; a library already open is not replaced.
  static void UseLibraryFile(const std::string& path) { ::setenv(kResourceLibraryEnv, path.c_str(), 1); }

 private:
  std::optional<std::string> saved_;
};

// Does not call UseLibraryFile, so with the variable unset the load goes through the normal search
// instead of the override.
TEST_F(ResourceLibraryTest, StringsLoadByIdFromTheLibraryBesideTheProgram) {
  ASSERT_TRUE(LoadResourceLibrary().has_value());
  ASSERT_TRUE(ResourceLibraryLoaded());

  struct Case {
    int id;
    const char* contains;  // a text the string must hold
  };
  const Case cases[] = {
      {kStrMainWindowNotCreated, "main window"}, {kStrMainWindowNotPlaced, "main window"},
      {kStrHelpNotAvailable, "VYX.HLP"},         {kStrHelpLoadError, "VYX.HLP"},
      {kStrHelpError, "help"},                   {kStrHelpErrorTitle, "VYX V7.5c"},
      {kStrMainClassName, "VYX"},                {kStrHookTitle, "VYX V7.5c"},
      {kStrTitleStartup, "VYX V7.5c"},           {kStrFrameTitle, "VYX V7.5c"},
      {kStrAlreadyRunning, "already running"},   {kStrFontDialogTitle, "Font"},
      {kStrDirDialogTitle, "Directory"},         {kStrFileDialogTitle, "File"},
      {kStrDirDialogOk, "!"},                    {kStrFileDialogOk, "!"},
      {kStrTitle, "VYX V7.5c"},
  };
  for (const Case& c : cases) {
    const std::string text = LoadResString(c.id);
    EXPECT_NE(text.find(c.contains), std::string::npos) << "string " << c.id << ": \"" << text << "\"";
    // Strictly less, because the buffer size counts a terminator: at most 99 characters for a
    // buffer of 100.
    EXPECT_LT(text.size(), kResStringBuffer) << "string " << c.id;
  }
  EXPECT_EQ(LoadResString(kStrTitle), "VYX V7.5c");
  EXPECT_EQ(LoadResString(kStrFileDialogOk), "Use File!");
}

TEST_F(ResourceLibraryTest, MissingIdsGiveEmptyTexts) {
  UseLibraryFile(VYXRES_FILE);
  ASSERT_TRUE(LoadResourceLibrary().has_value());
  // 603, 608, 610, 613 and 621 are gaps between message ids, and 600 and 623 lie just outside
  // them. A binary search that returned the nearest entry without comparing ids would give a
  // neighbour's text here.
  for (int id : {0, 1, 600, 603, 608, 610, 613, 621, 623, 1007, -1, 99999}) {
    EXPECT_EQ(LoadResString(id), "") << "id " << id;
    EXPECT_EQ(LoadBubbleHelpString(id), "") << "id " << id;
  }
  // Without this check the loop above would also pass on a library that holds no texts at all.
  EXPECT_NE(LoadResString(kStrAlreadyRunning), "") << "the library in use must be the real one";
}

// The main window's controls explain themselves in bubble help; a text
// fits its buffer.
TEST_F(ResourceLibraryTest, BubbleHelpTextsOfTheMainWindow) {
  UseLibraryFile(VYXRES_FILE);
  ASSERT_TRUE(LoadResourceLibrary().has_value());
  for (int id : {1000, 1001, 1002, 1003, 1004, 1005, 1006, 1012, 1024, 1050, 1054, 1055, 1056, 1059, 1061}) {
    const std::string text = LoadBubbleHelpString(id);
    EXPECT_FALSE(text.empty()) << "control " << id;
    EXPECT_LT(text.size(), kBubbleHelpBuffer) << "control " << id;
  }
}

// The balloon of bubble help: its mask (50) and its picture (51) are of one
// size, and the picture shows exactly where the mask covers.
TEST_F(ResourceLibraryTest, BalloonBitmaps) {
  UseLibraryFile(VYXRES_FILE);
  ASSERT_TRUE(LoadResourceLibrary().has_value());
  const std::optional<PointerImage> mask = LoadResBitmap(50);
  const std::optional<PointerImage> image = LoadResBitmap(51);
  ASSERT_TRUE(mask && image);
  EXPECT_EQ(mask->width, image->width);
  EXPECT_EQ(mask->height, image->height);
  EXPECT_GT(mask->width, 100);
  std::size_t covered = 0;
  for (std::size_t i = 0; i < mask->argb.size(); ++i) {
    // The top byte is alpha, which is 0 for a None pixel, so a nonzero value marks a covered one.
    const bool in_mask = (mask->argb[i] >> 24) != 0;
    EXPECT_EQ(in_mask, (image->argb[i] >> 24) != 0) << "pixel " << i;
    covered += in_mask ? 1 : 0;
  }
  // Two fully transparent images would agree at every pixel above, so the mask must also cover
  // more than half of its area.
  EXPECT_GT(covered, mask->argb.size() / 2);
  EXPECT_FALSE(LoadResBitmap(52));
  // The type selects the table before the id is looked up, so id 31 is found only as a pointer.
  EXPECT_FALSE(LoadResBitmap(31));  // a pointer is no bitmap
}

TEST_F(ResourceLibraryTest, TextsAreCutToTheirBuffers) {
  UseLibraryFile(LONG_TEXTS_FILE);
  ASSERT_TRUE(LoadResourceLibrary().has_value());
  const std::string digits =
      "0123456789012345678901234567890123456789012345678901234567890123456789012345678901234567890123456789"
      "01234567890123456789012345678901234567890123456789";
  struct Case {
    const char* name;
    std::string loaded;
    std::string expected;
  };
  // The texts are loaded while this array is built, so the library must be open by then. The same
  // 150 characters give 99 through one buffer and 127 through the other, and a text of exactly 99
  // comes back whole.
  const Case cases[] = {
      {"150 characters, string buffer", LoadResString(1), digits.substr(0, 99)},
      {"150 characters, bubble-help buffer", LoadBubbleHelpString(1), digits.substr(0, 127)},
      {"exactly 99 characters", LoadResString(2), digits.substr(0, 99)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.loaded, c.expected) << c.name;
}

TEST_F(ResourceLibraryTest, UnusableLibraryGivesTheStartupMessage) {
  const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "vyxres_test";
  std::filesystem::create_directories(dir);
  const std::string junk = (dir / "libVYXRES.so").string();
  // The stream is a temporary that closes at the end of this statement, so the text is in the file
  // before dlopen is tried on it.
  std::ofstream(junk) << "this is not a shared library";

  struct Case {
    const char* name;
    std::string file;
    APIRET code;
  };
  // A missing file and a missing directory both make stat fail and give 2. The junk file exists,
  // so stat succeeds and the code is 193.
  const Case cases[] = {
      {"missing file", (dir / "nowhere" / "libVYXRES.so").string(), 2},
      {"missing file in an existing directory", (dir / "libMISSING.so").string(), 2},
      {"file that is not a library", junk, 193},
  };
  for (const Case& c : cases) {
    UseLibraryFile(c.file);
    // A failed load leaves no handle behind, so each round really tries its own file without
    // freeing the library in between.
    const auto result = LoadResourceLibrary();
    ASSERT_FALSE(result.has_value()) << c.name;
    EXPECT_EQ(result.error().code, c.code) << c.name;
    EXPECT_EQ(result.error().message, kMessageHead + std::to_string(c.code) + ".") << c.name;
    EXPECT_EQ(result.error().title, "VYX V7.5c Error Message") << c.name;
    EXPECT_FALSE(ResourceLibraryLoaded()) << c.name;
    EXPECT_EQ(LoadResString(kStrTitle), "") << c.name << ": nothing may be read after a failed load";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace vyx
