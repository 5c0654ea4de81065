// The criteria record kept under "SizeDateCriteria": written and read back
// whole, the defaults when missing, and damaged values never read as
// criteria the criteria dialog would refuse.
#include "settings/profile_criteria.h"

#include <gtest/gtest.h>

#include <memory>

#include "settings/profile_access.h"
#include "settings/profile_codec.h"
#include "settings/profile_keys.h"
#include "settings/tests/profile_test_dir.h"

namespace vyx {
namespace {

using testing_support::ProfileTestDir;
using testing_support::WriteTextFile;

// Compares member by member, so that a failure shows which one differs, and goes on after a
// mismatch to list them all. A member added to SizeDateCriteria has to be added here too, or these
// tests will not notice when it gets lost.
void ExpectSame(const SizeDateCriteria& got, const SizeDateCriteria& want, const char* name) {
  EXPECT_EQ(got.size_on, want.size_on) << name;
  EXPECT_EQ(got.size_relation, want.size_relation) << name;
  EXPECT_EQ(got.date_on, want.date_on) << name;
  EXPECT_EQ(got.date_relation, want.date_relation) << name;
  EXPECT_EQ(got.size_value, want.size_value) << name;
  EXPECT_EQ(got.size_text.str(), want.size_text.str()) << name;
  EXPECT_EQ(got.first_date_text.str(), want.first_date_text.str()) << name;
  EXPECT_EQ(got.second_date_text.str(), want.second_date_text.str()) << name;
  EXPECT_EQ(got.only_8_3, want.only_8_3) << name;
  EXPECT_EQ(got.date_kind, want.date_kind) << name;
  EXPECT_EQ(got.first_date, want.first_date) << name;
  EXPECT_EQ(got.second_date, want.second_date) << name;
}

TEST(ProfileCriteria, SavedCriteriaReadBackAfterReopening) {
  ProfileTestDir dir;
  const std::string path = dir.File("VYX.INI");
  SizeDateCriteria c;
  c.size_on = 1;
  c.size_relation = kSizeLessThan;
  c.size_value = 999'999'999;
  // Must spell the same number as size_value, because reading works the value out from this text
  // again.
  c.size_text = "999999999";
  c.date_on = 1;
  c.date_relation = kDateBetween;
  c.first_date_text = "07.03.1996";
  c.second_date_text = "31.12.2107";
  c.first_date = FDATE::Make(1996, 3, 7);
  // An FDATE counts years from 1980 in seven bits, so 2107, which is 1980 + 127, is the last year
  // it can hold.
  c.second_date = FDATE::Make(2107, 12, 31);
  c.only_8_3 = 1;
  c.date_kind = kDateCreation;
  {
    // This profile is gone before the file is opened again, so the values compared below must come
    // from the file and not from memory.
    Profile profile(path);
    ASSERT_EQ(SaveSizeDateCriteria(profile, c), APIRET{NO_ERROR});
  }
  const Profile reopened(path);
  ExpectSame(LoadSizeDateCriteria(reopened), c, "round trip");
}

TEST(ProfileCriteria, MissingKeyGivesTheStartUpDefaults) {
  ProfileTestDir dir;
  // No file is written first, so the key is missing because the whole profile is.
  const Profile profile(dir.File("VYX.INI"));
  ExpectSame(LoadSizeDateCriteria(profile), SizeDateCriteria{}, "missing");
}

// Fills nearly every member with a value out of its range and checks what unpacking makes of each.
// The record is packed and unpacked directly, with no profile file in between.
TEST(ProfileCriteria, DamagedValuesReadAsHarmlessCriteria) {
  SizeDateCriteria stored;
  stored.size_on = 7;
  stored.size_relation = 1234;
  stored.date_on = -1;
  stored.date_relation = 3013;  // a size relation is no date relation
  stored.size_text = "12a";
  stored.size_value = 5;
  stored.first_date_text = "07.03.1996";
  stored.second_date_text = std::string("\x01\x02", 2);
  stored.only_8_3 = 2;
  stored.date_kind = 0;
  stored.first_date = FDATE::Make(1996, 3, 7);
  auto bytes = PackSizeDateCriteria(stored);
  const SizeDateCriteria got = UnpackSizeDateCriteria(bytes);

  // Starts from the defaults, which replace the unknown relations, the unknown date kind and the
  // second date text with its control bytes. Switches become 0 or 1, so -1 and 2 both read as 1.
  // The size switch is the exception: its 7 would read as 1, but "12a" is no number, so it goes
  // off.
  SizeDateCriteria want;
  want.size_on = 0;  // no number to compare with
  want.date_on = 1;
  want.first_date_text = "07.03.1996";
  want.only_8_3 = 1;
  want.first_date = FDATE::Make(1996, 3, 7);
  ExpectSame(got, want, "damaged");

  // The size value always follows the digits of its text.
  stored = SizeDateCriteria{};
  stored.size_on = 1;
  stored.size_text = "42";
  stored.size_value = 7;
  bytes = PackSizeDateCriteria(stored);
  EXPECT_EQ(UnpackSizeDateCriteria(bytes).size_value, 42u);
  // The switch stays on here, unlike above, because "42" is a number to compare with.
  EXPECT_EQ(UnpackSizeDateCriteria(bytes).size_on, 1);
}

TEST(ProfileCriteria, NotHexIsMissing) {
  ProfileTestDir dir;
  const std::string path = dir.File("VYX.INI");
  // The letters zz are no hex digits, so no record can be decoded and the key is treated like a
  // missing one.
  WriteTextFile(path, "[VYX.0]\nSizeDateCriteria=zz\n");
  const Profile profile(path);
  ExpectSame(LoadSizeDateCriteria(profile), SizeDateCriteria{}, "not hex");
}

}  // namespace
}  // namespace vyx
