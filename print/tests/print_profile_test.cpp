// The print settings in the profile: the printer font and its size, and
// the print dialog's last choices.
#include <gtest/gtest.h>

#include "platform/tests/temp_tree.h"
#include "print/print_profile.h"
#include "settings/profile_access.h"
#include "settings/profile_settings.h"

namespace vyx::testing {
namespace {

// Reading skips leading blanks and stops at the first character that does not belong to the
// number; no number at all, or a negative one, gives 0. Writing divides by 65536 and shows four
// decimals, so 688128 becomes 10.5000.
TEST(PrintProfile, PointSizeTextsReadAndWriteAsTheDialogShowsThem) {
  EXPECT_DOUBLE_EQ(PointSizeNumber("8.0"), 8.0);
  EXPECT_DOUBLE_EQ(PointSizeNumber(" 10.5000"), 10.5);
  EXPECT_DOUBLE_EQ(PointSizeNumber("12pt"), 12.0);
  EXPECT_DOUBLE_EQ(PointSizeNumber("big"), 0.0);
  EXPECT_DOUBLE_EQ(PointSizeNumber("-3"), 0.0);
  EXPECT_EQ(FormatPointSize(static_cast<int32_t>(10.5 * 65536)), "10.5000");
  EXPECT_EQ(FormatPointSize(8 << 16), "8.0000");
}

// The profile has no entries yet. With use_face_name 1 the point_size is in whole points, so 8
// here means 8 points and not a fixed-point value.
TEST(PrintProfile, WithoutAStoredFontTheFontIsCourierInWholePoints) {
  TempTree tree;
  Profile profile(tree.Path("VYX.INI"));
  PrintSettings settings;
  EXPECT_EQ(LoadPrinterFont(profile, settings), "Courier Pointsize 8.0");
  EXPECT_EQ(settings.use_face_name, 1);
  EXPECT_EQ(settings.face_name, "Courier");
  EXPECT_EQ(settings.point_size, 8);
}

TEST(PrintProfile, AStoredFontIsUsedWithItsSizeInFixedPoint) {
  TempTree tree;
  Profile profile(tree.Path("VYX.INI"));
  FontAttrs font;
  font.face_name = "DejaVu Serif";
  font.font_use = 4;
  ASSERT_EQ(SavePrinterFont(profile, font, "10.5000"), NO_ERROR);
  PrintSettings settings;
  // A fresh Profile on the same path shows that the font reached the file. With use_face_name 0
  // the point_size has sixteen bits of fraction: 10.5 * 65536 = 688128.
  EXPECT_EQ(LoadPrinterFont(Profile(tree.Path("VYX.INI")), settings), "DejaVu Serif Pointsize 10.5000");
  EXPECT_EQ(settings.use_face_name, 0);
  EXPECT_EQ(settings.font_attributes.face_name, "DejaVu Serif");
  EXPECT_EQ(settings.point_size, static_cast<int32_t>(10.5 * 65536));
}

TEST(PrintProfile, TheDialogsChoicesAreKeptWithinTheirRanges) {
  TempTree tree;
  Profile profile(tree.Path("VYX.INI"));
  PrintSettings settings;
  LoadPrintLayout(profile, settings);
  EXPECT_EQ(settings.page_title, "");
  EXPECT_EQ(settings.left_margin, 0);
  EXPECT_EQ(settings.tab_width, 3);
  settings.print_queue = "PDF";
  settings.page_title = "My title";
  settings.left_margin = 5;
  settings.tab_width = 8;
  ASSERT_EQ(SavePrintChoices(profile, settings), NO_ERROR);
  Profile again(tree.Path("VYX.INI"));
  PrintSettings read;
  LoadPrintLayout(again, read);
  EXPECT_EQ(read.page_title, "My title");
  EXPECT_EQ(read.left_margin, 5);
  EXPECT_EQ(read.tab_width, 8);
  EXPECT_EQ(ReadString(again, print_keys::kPrintQueue), "PDF");

  // read still holds 5 and 8 from before, so 99 and 0 come from this file: 500 is brought down to
  // the upper limit and -2 up to the lower one.
  tree.Write("OUT.INI", "[VYX.0]\nPrintLeftMargin=500\nPrintTabWidth=-2\n");
  LoadPrintLayout(Profile(tree.Path("OUT.INI")), read);
  EXPECT_EQ(read.left_margin, 99);
  EXPECT_EQ(read.tab_width, 0);
}

}  // namespace
}  // namespace vyx::testing
