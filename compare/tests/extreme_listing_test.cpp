// The N-extreme output: which files, in which order, and the lines of each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compare/comparison_list.h"
#include "compare/extreme_listing.h"
#include "results/entry_formats.h"
#include "search/search_session.h"
#include "settings/national.h"

namespace vyx {
namespace {

using Lines = std::vector<std::string>;

struct File {
  std::string name;
  uint64_t size;
  unsigned year;  // of the last write; access and creation a year later
};

// The allocation is rounded up to whole units of 4096 bytes: for 300 bytes, (300 + 4095) / 4096 is
// 1, which gives 4096, while an empty file keeps 0. All sizes in kFive are below one unit, so each
// of them shows "4.096".
ComparisonEntry EntryFor(const File& f) {
  ComparisonEntry e;
  e.full_name = "C:\\" + f.name;
  e.size = f.size;
  e.allocated = (f.size + 4095) / 4096 * 4096;
  e.last_write = {FDATE::Make(f.year, 6, 15), FTIME::Make(10, 30, 0)};
  e.last_access = {FDATE::Make(f.year + 1, 6, 15), FTIME::Make(11, 0, 0)};
  e.creation = {FDATE::Make(f.year + 1, 7, 1), FTIME::Make(12, 0, 0)};
  return e;
}

// "  File Size/Alloc: %16s / %16s", sizes grouped with ".".
std::string SizeLine(const std::string& size, const std::string& alloc) {
  // Both strings must have at most 16 characters, since the unsigned subtraction would wrap for a
  // longer one.
  return "  File Size/Alloc: " + std::string(16 - size.size(), ' ') + size + " / " +
         std::string(16 - alloc.size(), ' ') + alloc;
}

// The expected date lines come from the same DateLines function that formats entries, so these
// tests check which date lines appear and where, not how a date is written.
Lines DatesOf(const ComparisonEntry& e, int32_t kind) { return DateLines(kind, e.last_write, e.last_access, e.creation); }

// One session serves all calls of List within a test, so a test that lists more than once has to
// clear the output in between.
class ExtremeListingTest : public ::testing::Test {
 protected:
  ExtremeListingTest() { LoadNationalSettings(NationalValues{"1", ".", "1", ":", "."}); }

  // Lists `files` with the choice set by `choose` and N; returns the output.
  Lines List(const std::vector<File>& files, int16_t ExtremeFiles::*choice, int32_t n,
             int32_t date_kind = kDateLastWrite) {
    ExtremeFiles& ex = session_.state.extremes;
    ex.on = 1;
    // All four flags are reset first because the first one set decides. A flag left from an
    // earlier case, or the default with oldest set, could otherwise win over the choice under
    // test.
    ex.smallest = ex.largest = ex.oldest = ex.newest = 0;
    ex.*choice = 1;
    ex.count = n;
    session_.state.size_date.date_kind = date_kind;
    ComparisonList list;
    // The entries go in as the test gives them, and the list is not told the choice. Bringing them
    // into the right order is therefore up to ListExtremes.
    for (const File& f : files) list.Insert(EntryFor(f));
    ListExtremes(session_, list);
    EXPECT_TRUE(list.empty()) << "the list is freed";
    return session_.output.LinesFrom(0);
  }

  SearchSession session_;
};

// Sizes rise from a to e while years fall from 2005 to 2001, so the smallest files are also the
// newest. The entries stand in neither order, so output in insertion order would fail the cases.
const std::vector<File> kFive = {
    {"c.txt", 300, 2003}, {"a.txt", 100, 2005}, {"e.txt", 500, 2001}, {"b.txt", 200, 2004}, {"d.txt", 400, 2002}};

// Only the file lines of an output.
Lines Names(const Lines& out) {
  Lines names;
  for (const std::string& line : out) {
    // Report, size and date lines do not begin with a drive, so the prefix is enough to pick out
    // the file names.
    if (line.starts_with("C:\\")) names.push_back(line);
  }
  return names;
}

// Names are compared in order, so a case fails both for a wrong choice of files and for a listing
// that runs from the wrong end. N is only an upper limit: 3 of 2 files gives both, and 0 gives
// none.
TEST_F(ExtremeListingTest, ListsUpToNFilesFromTheRightEnd) {
  struct Case {
    const char* name;
    std::vector<File> files;
    int16_t ExtremeFiles::*choice;
    int32_t n;
    Lines expected_names;
  };
  const std::vector<File> two = {kFive[0], kFive[1]};
  const Case cases[] = {
      {"smallest 3 of 5", kFive, &ExtremeFiles::smallest, 3, {"C:\\a.txt", "C:\\b.txt", "C:\\c.txt"}},
      {"smallest 3 of 2 lists both", two, &ExtremeFiles::smallest, 3, {"C:\\a.txt", "C:\\c.txt"}},
      {"largest 3 of 5, largest first", kFive, &ExtremeFiles::largest, 3, {"C:\\e.txt", "C:\\d.txt", "C:\\c.txt"}},
      {"oldest 2 of 5", kFive, &ExtremeFiles::oldest, 2, {"C:\\e.txt", "C:\\d.txt"}},
      {"newest 2 of 5, newest first", kFive, &ExtremeFiles::newest, 2, {"C:\\a.txt", "C:\\b.txt"}},
      {"N = 0 lists nothing", kFive, &ExtremeFiles::smallest, 0, {}},
      {"an empty list", {}, &ExtremeFiles::newest, 5, {}},
  };
  for (const Case& c : cases) {
    // LinesFrom(0) returns the output from its beginning, so without this the names of earlier
    // cases would be counted again.
    session_.output.Clear();
    EXPECT_EQ(Names(List(c.files, c.choice, c.n)), c.expected_names) << c.name;
  }
}

// The whole output is compared, so an extra or missing line also fails. For the smallest files the
// size line comes before the three date lines.
TEST_F(ExtremeListingTest, WritesTheReportLineThenEachFileWithItsSizeAndDateLines) {
  const ComparisonEntry a = EntryFor(kFive[1]);
  const ComparisonEntry b = EntryFor(kFive[3]);
  EXPECT_EQ(List(kFive, &ExtremeFiles::smallest, 2),
            (Lines{"Search the 2 smallest files", "C:\\a.txt", SizeLine("100", "4.096"), DatesOf(a, kDateLastWrite)[0],
                   DatesOf(a, kDateLastWrite)[1], DatesOf(a, kDateLastWrite)[2], "C:\\b.txt", SizeLine("200", "4.096"),
                   DatesOf(b, kDateLastWrite)[0], DatesOf(b, kDateLastWrite)[1], DatesOf(b, kDateLastWrite)[2]}));

  // Oldest and newest: date lines first (in the order of the date kind), then the size.
  session_.output.Clear();
  const ComparisonEntry e = EntryFor(kFive[2]);
  const Lines dates = DatesOf(e, kDateCreation);
  // The three lines are indexed below, so a wrong count has to end the test here. The next check
  // makes sure that the chosen date kind really moved the creation date to the front.
  ASSERT_EQ(dates.size(), 3u);
  ASSERT_TRUE(dates[0].starts_with("  Creation:")) << dates[0];
  EXPECT_EQ(List(kFive, &ExtremeFiles::oldest, 1, kDateCreation),
            (Lines{"Search the 1 oldest files", "C:\\e.txt", dates[0], dates[1], dates[2], SizeLine("500", "4.096")}));
}

// Freeing the list must not depend on whether anything is listed. The first call empties it, so it
// is filled again before the second one, which has the mode on but the stop flag set.
TEST_F(ExtremeListingTest, OffOrStoppedListsNothingAndStillFreesTheList) {
  ComparisonList list;
  for (const File& f : kFive) list.Insert(EntryFor(f));
  session_.state.extremes.on = 0;
  ListExtremes(session_, list);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(session_.output.LinesFrom(0).empty());

  for (const File& f : kFive) list.Insert(EntryFor(f));
  session_.state.extremes.on = 1;
  session_.state.stop.sErr = 1;
  ListExtremes(session_, list);
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(session_.output.LinesFrom(0).empty());
}

// Precedence is fixed and does not follow the order in which flags were set: largest is set last
// here and still wins over newest. A default ExtremeFiles has oldest set, which is why clearing
// that one flag leaves no choice at all. The date kind matters for the date orders only.
TEST(ExtremeChoice, TheFirstChoiceSetDecidesOrderAndEnd) {
  ExtremeFiles ex;
  ex.oldest = 0;
  EXPECT_FALSE(ChosenExtreme(ex).has_value());
  ex.newest = 1;
  EXPECT_EQ(ChosenExtreme(ex), ExtremeKind::Newest);
  SizeDateCriteria criteria;
  criteria.date_kind = kDateLastAccess;
  EXPECT_EQ(ExtremeOrder(ExtremeKind::Newest, criteria), (ComparisonOrder{ComparisonKey::DateThenName, kDateLastAccess}));
  EXPECT_EQ(ExtremeOrder(ExtremeKind::Largest, criteria).key, ComparisonKey::SizeThenName);
  ex.largest = 1;
  EXPECT_EQ(ChosenExtreme(ex), ExtremeKind::Largest);
}

}  // namespace
}  // namespace vyx
