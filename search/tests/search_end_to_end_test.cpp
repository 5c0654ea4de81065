// End-to-end runs of the file search: a SearchSession driven through
// StartSearch and WaitForSearch over fixture trees mapped to drives, with the
// report clock and the national settings fixed. Every case compares the whole
// output list, report included, and the messages shown.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/recording_desktop.h"
#include "platform/tests/temp_tree.h"
#include "platform/unique_fd.h"
#include "search/search_driver.h"
#include "search/search_session.h"
#include "search/tests/walk_order.h"
#include "settings/national.h"
#include "settings/national_dates.h"

namespace vyx {
namespace {

using testing::Found;
using Lines = std::vector<std::string>;
using Request = std::function<void(SearchSession&)>;

// The session clock starts at 7 March 2024 09:05:08.04 and goes one minute
// further at every reading: the start line gets the first, the end line the
// second reading.
constexpr const char* kTitle = "+++  VYX V7.5c Search Report        +++";
// Day, month and hundredths are expected without a leading zero (7.3. and :4), while hour, minute
// and second have two digits. The trailing blank belongs to the line.
constexpr const char* kStart = "Runtime Start: Date: 7.3.2024 Time:  09:05:08:4 ";
constexpr const char* kEnd = "Runtime End:   Date: 7.3.2024 Time:  09:06:08:4 ";
constexpr const char* kFilesFound = "Files Found on each Drive...";
constexpr const char* kNot83 = "Filename doesn't correspond to 8.3 Naming Convention";
constexpr const char* kBadName = "bad\xff.txt";  // not UTF-8

// Opens the expected lists of the drive, environment and text searches alike. The end time stands
// up here, before the counts and the files, although it is read last.
const Lines kHeader = {kTitle, kStart, kEnd};

// Joins blocks of lines in the order given, so an expected report can be put together from fixed
// lines and the results of helpers. An empty block adds nothing.
Lines Cat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The option summary of a drive search: how subdirectories were searched,
// the path line, then the pattern and criteria lines.
Lines Options(const char* subdirs, const char* path, const Lines& criteria) {
  // The criteria go between the path and the closing heading, so a case with several criteria
  // passes them already joined, in the order of the report.
  return Cat({{"The following Search Option(s) where Specified...", subdirs, path}, criteria,
              {"Files Matching Search Criteria:"}});
}
constexpr const char* kWithSubdirs = "Search Subdirectories in Path:";
constexpr const char* kNoSubdirs = "Don't search Subdirectories in Path:";
constexpr const char* kRoot = "      Root!";

// Lines of a file search request.
void Drives(SearchSession& s, std::string_view letters) { s.selection.drives.assign(letters.begin(), letters.end()); }
// Builds a request without touching a session: the returned function fills in the session when Run
// calls it. It sets drives, pattern, verbosity, subdirectory mode and path each time, so a request
// used on an old session replaces these five, an empty path included.
Request Search(std::string_view letters, std::string pattern, int16_t verbose, bool subdirs = true,
               std::string path = "") {
  // The letters are copied into a string because the function outlives this call. Capturing the
  // string_view would keep only a pointer to the caller's characters.
  const std::string drives(letters);
  return [=](SearchSession& s) {
    Drives(s, drives);
    s.state.pszDosPattern = pattern;
    s.state.options.verbose_search_results = verbose;
    s.state.iSpezDirOnly = subdirs ? 0 : 1;
    s.selection.path = path;
  };
}
// Applies the first request and then the addition, so the addition wins where both set the same
// field. Calls can be nested, as the case with attributes and size does.
Request And(Request first, std::function<void(SearchState&)> more) {
  return [=](SearchSession& s) {
    first(s);
    more(s.state);
  };
}

// Inserts from the right, so the positions still to come are not shifted: 1234567 gets a comma at
// 4, giving 1234,567, and then at 1, giving 1,234,567. The loop stops before 0, so 123 gets no
// leading comma.
std::string Grouped(uint64_t value) {
  std::string digits = std::to_string(value);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}
// The comparison comes before the subtraction because sizes are unsigned: a text of 21 characters
// would otherwise ask for a huge number of blanks. Such a text is returned whole, not cut.
std::string Right20(const std::string& text) { return std::string(text.size() < 20 ? 20 - text.size() : 0, ' ') + text; }

// Turns a local calendar time into a file time, so the listed date and time are the numbers
// written in the test whatever the time zone is. tm counts years from 1900 and months from 0, so
// May 2001 becomes 101 and 4.
timespec LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // A negative value lets mktime find out itself whether daylight saving time applies on that day.
  // With 0, a summer time could come out an hour off.
  tm.tm_isdst = -1;
  return timespec{std::mktime(&tm), 0};
}

// One search: what is asked, the whole output list expected and the
// messages expected, in order.
struct Case {
  // Shown by SCOPED_TRACE when a comparison fails, so it states the rule the case is there for.
  const char* name;
  Request request;
  Lines expected;
  Lines messages = {};
};

// Each test gets its own tree, drive map and message recorder. A test shapes a request, Run
// carries it out to the end, and the output list is compared with lines built by the helpers. The
// session stays in session_ after Run, so counters and stop flags can be checked too. The expected
// counts rest on the files made in the constructor: a file added there changes several tests at
// once.
class SearchEndToEndTest : public ::testing::Test {
 protected:
  SearchEndToEndTest() {
    LoadNationalSettings(NationalValues{"1", ".", "1", ":"});  // 7.3.2024, 24 hours
    // Only the deepest directories are named; c, d, e and c/src come into being on the way. G
    // stays empty, which gives a drive with a count of 0.
    for (const char* dir : {"c/src/deep", "c/.git", "c/dated", "d/lib", "e/src", "g"}) tree_.MakeDir(dir);
    tree_.Write("c/a.c", "abc");
    tree_.Write("c/README", "readme\n");
    tree_.Write("c/Notes.TXT", "notes");
    tree_.Write("c/.profile", "hidden");
    tree_.Write("c/ro.txt", "ro", 0444);
    tree_.Write("c/empty.txt", "");
    tree_.Write("c/LongFileName.txt", "x");
    tree_.Write("c/data.json", "{}");
    tree_.Write("c/with space.txt", "s");
    tree_.Write(std::string("c/") + kBadName, "b");
    // The target is relative to the directory of the link, so it leads to c/src. Were the walk to
    // enter it, main.c and deep.c would be listed a second time.
    tree_.Symlink("src", "c/link");
    tree_.Write("c/src/main.c", "int main;");
    tree_.Write("c/src/deep/deep.c", "deep");
    tree_.Write("c/.git/hook.c", "hook");
    tree_.Write("c/dated/old.txt", "old");
    tree_.Write("c/dated/new.txt", "new");
    // Write and access dates are crossed on purpose: old.txt is written on 10 May and accessed on
    // the 20th, new.txt is written on the 12th and accessed on the 9th. A filter that looked at
    // the wrong one of the two would therefore pick the wrong file.
    SetTimes("c/dated/old.txt", LocalTime(2001, 5, 10, 12, 0, 0), LocalTime(2001, 5, 20, 18, 30, 10));
    SetTimes("c/dated/new.txt", LocalTime(2001, 5, 12, 8, 0, 0), LocalTime(2001, 5, 9, 7, 0, 0));
    tree_.Write("d/y.C", "y");
    tree_.Write("d/README", "d");
    tree_.Write("d/lib/x.c", "x");
    tree_.Write("d/lib/Make", "m");
    tree_.Write("e/src/e.c", "e");
    // F is mapped to a directory that does not exist; H is not mapped.
    drives_.emplace("C=" + tree_.Path("c") + ";D=" + tree_.Path("d") + ";E=" + tree_.Path("e") +
                    ";F=" + tree_.Path("missing") + ";G=" + tree_.Path("g"));
  }

  void SetTimes(const std::string& rel, timespec write, timespec access) {
    // utimensat expects the access time first and the write time second, the reverse of this
    // method's parameters.
    const timespec times[2] = {access, write};
    ASSERT_EQ(utimensat(AT_FDCWD, tree_.Path(rel).c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << rel;
  }

  // Runs one search shaped by `request`, on a fresh session unless `again`
  // (then on the session of the previous run, as the main window does).
  // Returns the output list.
  Lines Run(const Request& request, bool again = false) {
    // Messages of an earlier run are dropped here, so errors() afterwards belongs to this run
    // alone, even when the session is used again.
    desktop_.Clear();
    // With `again` the old session keeps its counters, stop flag and output, which is what shows
    // whether a new search clears them. Without a previous session the flag has no effect.
    if (!again || !session_) session_ = std::make_unique<SearchSession>();
    // The clock stays in the session after Run has returned, so it owns the counter through a
    // shared pointer. Copies of the clock share one count, and the atomic keeps that count right
    // if readings come from different threads.
    auto readings = std::make_shared<std::atomic<int>>(0);
    session_->SetClock([readings] {
      DateTime t{.year = 2024, .month = 3, .day = 7, .hours = 9, .minutes = 5, .seconds = 8, .hundredths = 4,
                 .weekday = 4};
      // The first reading adds 0 and gives 09:05, the second adds 1 and gives 09:06. One reading
      // more between start and end would move the end line to 09:07 and fail the comparisons.
      t.minutes = static_cast<uint8_t>(t.minutes + readings->fetch_add(1));
      return t;
    });
    request(*session_);
    // EXPECT is needed because the fatal ASSERT macros return without a value and do not compile
    // in a function that returns lines.
    EXPECT_EQ(StartSearch(*session_), StartResult::Started);
    // The output may be read only after this wait; before it the search can still be adding lines
    // and counting.
    WaitForSearch(*session_);
    EXPECT_EQ(session_->state.iSearchState, 0);
    return session_->output.LinesFrom(0);
  }

  // The order in which a file system lists a directory is not fixed, so a test names the expected
  // files in any order and has them sorted by the walk over the real tree. The names are relative
  // to the drive, with '/', and are expected as full DOS names.
  Lines OnC(std::vector<Found> files) const { return testing::InWalkOrder(tree_.Path("c"), "C:\\", std::move(files)); }
  Lines OnD(std::vector<Found> files) const { return testing::InWalkOrder(tree_.Path("d"), "D:\\", std::move(files)); }

  // "File Size: ... / Allocated on Disk: ..." with what the file system says.
  std::string SizeLine(const std::string& rel) const {
    // lstat describes a symbolic link itself and not its target. The allocated size has to be
    // asked for because it depends on the file system. st_blocks counts units of 512 bytes, so 8
    // blocks are shown as 4,096.
    struct stat st {};
    EXPECT_EQ(lstat(tree_.Path(rel).c_str(), &st), 0) << rel;
    return "File Size: " + Right20(Grouped(static_cast<uint64_t>(st.st_size))) +
           " / Allocated on Disk: " + Right20(Grouped(static_cast<uint64_t>(st.st_blocks) * 512));
  }
  // The creation time cannot be set, so its line shows what the platform reads.
  std::string CreationLine(const std::string& rel) const {
    // When the query fails, the test is marked as failed and the line ends after its label, so the
    // missing entry is not dereferenced.
    const auto entry = QueryPathInfo(tree_.Path(rel));
    EXPECT_TRUE(entry.has_value()) << rel;
    return "  Creation:    " + (entry ? FormatFileDateTime(entry->creation.date, entry->creation.time) : "");
  }

  // Runs every case and compares its output list and messages.
  void Check(const std::vector<Case>& cases) {
    // Each case runs on a fresh session, so the order of the cases does not matter. The messages
    // are compared as well, which makes an unexpected message fail a case that names none.
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(Run(c.request), c.expected);
      EXPECT_EQ(desktop_.errors(), c.messages);
    }
  }

  // Members are destroyed from the last to the first: the session goes while the recorder, the
  // drive map and the tree still exist.
  testing::TempTree tree_;
  std::optional<testing::ScopedDriveMap> drives_;
  RecordingDesktop desktop_;
  std::unique_ptr<SearchSession> session_;
};

TEST_F(SearchEndToEndTest, PatternSearchListsEveryMatchOnceInWalkOrder) {
  // Takes in .git/hook.c, since a leading dot does not keep a directory out of the walk. The link
  // to src adds nothing.
  const Lines c_star_c = OnC({{"a.c"}, {"src/main.c"}, {"src/deep/deep.c"}, {".git/hook.c"}});
  // y.C belongs here because patterns ignore case; README and lib/Make do not.
  const Lines d_star_c = OnD({{"y.C"}, {"lib/x.c"}});
  // Counts are right-aligned in eight columns, and "1 File " has a blank where the plural has its
  // s. The 16 files of C are eleven entries in the root, the link among them, and five below it.
  // The summary shows patterns in capitals but a typed path as it was typed.
  const std::vector<Case> cases = {
      {"*.c over C, D and an empty G, verbose off: no count line for G",
       Search("CDG", "*.c", 0),
       Cat({kHeader, {kFilesFound, "       4 Files found on Drive  C:", "       2 Files found on Drive  D:"}, c_star_c,
            d_star_c})},
      {"*.c over C, D and G, verbose on: a count line for every drive and the option summary",
       Search("CDG", "*.c", 1),
       Cat({kHeader,
            {kFilesFound, "       4 Files found on Drive  C:", "       2 Files found on Drive  D:",
             "       0 Files found on Drive  G:"},
            Options(kWithSubdirs, kRoot, {"Matching Dos-Pattern:", "      *.C"}), c_star_c, d_star_c})},
      {"every file of C once: a directory whose name begins with a dot walked like any other, the link to a "
       "directory listed but not entered, names with a blank and with a non-UTF-8 byte kept",
       Search("C", "*", 0),
       Cat({kHeader, {kFilesFound, "      16 Files found on Drive  C:"},
            OnC({{"a.c"}, {"README"}, {"Notes.TXT"}, {".profile"}, {"ro.txt"}, {"empty.txt"}, {"LongFileName.txt"},
                 {"data.json"}, {"with space.txt"}, {kBadName}, {"link"}, {"src/main.c"}, {"src/deep/deep.c"},
                 {".git/hook.c"}, {"dated/old.txt"}, {"dated/new.txt"}})})},
      {"*.* needs a dot in the name", Search("D", "*.*", 1, false),
       Cat({kHeader, {kFilesFound, "       1 File  found on Drive  D:"},
            Options(kNoSubdirs, kRoot, {"Matching Dos-Pattern:", "      *.*"}), OnD({{"y.C"}})})},
      {"* matches a name without a dot", Search("D", "*", 1, false),
       Cat({kHeader, {kFilesFound, "       2 Files found on Drive  D:"},
            Options(kNoSubdirs, kRoot, {"Matching Dos-Pattern:", "      *"}), OnD({{"y.C"}, {"README"}})})},
      {"exclusive: every file that does not match, also names without a dot",
       And(Search("D", "*.c", 1), [](SearchState& st) { st.iExclusiveSearch = 1; }),
       Cat({kHeader, {kFilesFound, "       2 Files found on Drive  D:"},
            Options(kWithSubdirs, kRoot, {"Matching Dos-Pattern:", "    Not  *.C"}),
            OnD({{"README"}, {"lib/Make"}})})},
      {"matched ignoring case, listed in the real case", Search("C", "*.TXT", 0, false),
       Cat({kHeader, {kFilesFound, "       6 Files found on Drive  C:"},
            OnC({{"Notes.TXT"}, {"ro.txt"}, {"empty.txt"}, {"LongFileName.txt"}, {"with space.txt"}, {kBadName}})})},
      {"a typed path in another case is the start directory; its own case is listed",
       Search("C", "*", 1, true, "SRC"),
       Cat({kHeader, {kFilesFound, "       2 Files found on Drive  C:"},
            Options(kWithSubdirs, "      SRC", {"Matching Dos-Pattern:", "      *"}),
            OnC({{"src/main.c"}, {"src/deep/deep.c"}})})},
      {"further patterns", And(Search("D", "*.c", 1), [](SearchState& st) {
         // Slots 2 and 4 are filled and 3 is left out, so the summary must list MAKE and R*
         // without a gap. Both are typed in small letters, yet they must match Make and README.
         st.patterns.SetPattern(2, "make");
         st.patterns.SetPattern(4, "r*");
         // The further patterns are switched on separately from being set.
         st.patterns.active = 1;
       }),
       Cat({kHeader, {kFilesFound, "       4 Files found on Drive  D:"},
            Options(kWithSubdirs, kRoot, {"Matching Dos-Patterns:", "      *.C", "      MAKE", "      R*"}),
            OnD({{"y.C"}, {"README"}, {"lib/x.c"}, {"lib/Make"}})})},
      {"nothing found in a file search: no box", Search("C", "*.none", 1),
       Cat({kHeader, {kFilesFound, "       0 Files found on Drive  C:"},
            Options(kWithSubdirs, kRoot, {"Matching Dos-Pattern:", "      *.NONE"})})},
  };
  Check(cases);
}

// Compares the counters instead of the lines: the examined count must not depend on the pattern or
// on the criteria, only on where the walk goes.
TEST_F(SearchEndToEndTest, CountersCountExaminedAndFoundFiles) {
  // Examined: every file entry the walk meets; found: the files listed.
  const struct {
    const char* name;
    Request request;
    uint64_t examined;
    uint64_t found;
  } cases[] = {
      {"all of D", Search("D", "*", 0), 4, 4},
      {"*.c on D", Search("D", "*.c", 0), 4, 2},
      {"read-only files of C's root", And(Search("C", "*", 0, false), [](SearchState& st) {
         // The root of C has eleven entries that are not directories to be walked, ten files and
         // the link. All are examined, but only ro.txt is read-only.
         st.attributes.on = 1;
         st.attributes.read_only = kAttrMustBeSet;
       }),
       11, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Run(c.request);
    // "*.c" on D still examines 4 files, with README and Make among them, although it finds 2.
    EXPECT_EQ(session_->state.ulSearchCnt, c.examined);
    EXPECT_EQ(session_->state.ulActionCnt, c.found);
    EXPECT_EQ(session_->state.ulTotalFilesCnt, c.found);
    // This counter belongs to text searches, where it counts the files handed on; a plain file
    // search leaves it at 0.
    EXPECT_EQ(session_->state.ulMatchedCnt, 0u);
  }
}

// Every criterion is tried with files on both sides of its limit, so a comparison that is off by
// one changes the list. The expected lines also fix the wording of the criteria in the summary and
// the order of the detail lines below a file.
TEST_F(SearchEndToEndTest, CriteriaPassOnlyTheirFilesWithTheirDetailLines) {
  // For each attribute 1 means it must be set, 0 that it must be clear and 2 that it does not
  // matter; the summary shows these as YES, NO and Y/N. The whole structure is replaced, so
  // nothing set before survives.
  auto attributes = [](int32_t r, int32_t h, int32_t s, int32_t a) {
    return [=](SearchState& st) {
      st.attributes = AttributeCriteria{.read_only = r, .hidden = h, .system = s, .archive = a, .on = 1};
    };
  };
  // Greater and less exclude the value itself. Above 5 are README with 7 bytes and .profile with
  // 6, but not Notes.TXT with exactly 5; below 2 the read-only file with its 2 bytes is left out.
  auto size = [](int32_t relation, uint64_t value) {
    return [=](SearchState& st) {
      st.size_date.size_on = 1;
      st.size_date.size_relation = relation;
      st.size_date.size_value = value;
    };
  };
  // A date is handed over twice, as a value and as text, and both must name the same day. The
  // second pair matters for kDateBetween only and stays empty otherwise.
  auto date = [](int32_t kind, int32_t relation, FDATE first, const char* first_text, FDATE second = {},
                 const char* second_text = "") {
    return [=](SearchState& st) {
      st.size_date.date_on = 1;
      st.size_date.date_kind = kind;
      st.size_date.date_relation = relation;
      st.size_date.first_date = first;
      st.size_date.first_date_text = first_text;
      st.size_date.second_date = second;
      st.size_date.second_date_text = second_text;
    };
  };
  // 11 May lies between the two write dates, so a range from that day to itself must find nothing,
  // while 10 to 12 May includes both files.
  const FDATE may9 = FDATE::Make(2001, 5, 9), may10 = FDATE::Make(2001, 5, 10), may11 = FDATE::Make(2001, 5, 11),
              may12 = FDATE::Make(2001, 5, 12);
  // File dates have two digits for day and month, unlike the start line of the report. The
  // trailing blank is part of each detail line.
  const std::string old_write = "  Last Write:  10.05.2001  12:00:00 ";
  const std::string old_access = "  Last Access: 20.05.2001  18:30:10 ";
  const std::string new_write = "  Last Write:  12.05.2001  08:00:00 ";
  const std::string new_access = "  Last Access: 09.05.2001  07:00:00 ";
  // Read here because the fixture has written both files by now; the value differs with every run.
  const std::string old_created = CreationLine("c/dated/old.txt");
  const std::string new_created = CreationLine("c/dated/new.txt");
  // The date that was searched for comes first, the others follow in the order write, access,
  // creation. These two serve the searches by write date; the access and creation cases write out
  // their own order.
  const Found old_by_write{"dated/old.txt", {}, {old_write, old_access, old_created}};
  const Found new_by_write{"dated/new.txt", {}, {new_write, new_access, new_created}};
  const Lines dated_pattern = {"Matching Dos-Pattern:", "      *"};
  const Lines root_pattern = {"Matching Dos-Pattern:", "      *"};
  // The caller supplies the padded count with its noun. "1 File " keeps its trailing blank, so two
  // blanks stand before "found".
  auto found_on_c = [](const char* count) { return Lines{kFilesFound, std::string(count) + " found on Drive  C:"}; };
  // The size line is taken from the real file, since the allocated part cannot be written down in
  // the test.
  auto sized = [&](const char* rel) { return Found{rel, {}, {SizeLine(std::string("c/") + rel)}}; };
  // The note stands in front of the file's name, whereas size and date lines follow it. Despite
  // its name, only_8_3 asks for the names that break the rule: data.json, for example, has an
  // extension of four letters.
  auto not83 = [](const char* rel) { return Found{rel, {kNot83}}; };

  // The cases combine a request, the count, the criteria block and the files. Criteria must hold
  // together: with read-only and more than 1 byte only ro.txt with its 2 bytes is left. Files are
  // created while the test runs, so both count as created after 1 January 2020.
  const std::vector<Case> cases = {
      {"read-only set", And(Search("C", "*", 1, false), attributes(1, 2, 2, 2)),
       Cat({kHeader, found_on_c("       1 File "),
            Options(kNoSubdirs, kRoot,
                    Cat({root_pattern,
                         {"Criterias: Attributes ON", "Read Only  YES  Hidden  Y/N  System  Y/N  Archive  Y/N"}})),
            OnC({{"ro.txt"}})})},
      {"hidden set (a name beginning with a dot)", And(Search("C", "*", 1, false), attributes(2, 1, 2, 2)),
       Cat({kHeader, found_on_c("       1 File "),
            Options(kNoSubdirs, kRoot,
                    Cat({root_pattern,
                         {"Criterias: Attributes ON", "Read Only  Y/N  Hidden  YES  System  Y/N  Archive  Y/N"}})),
            OnC({{".profile"}})})},
      {"read-only and hidden clear", And(Search("C", "*.txt", 1, false), attributes(0, 0, 2, 2)),
       Cat({kHeader, found_on_c("       5 Files"),
            Options(kNoSubdirs, kRoot,
                    {"Matching Dos-Pattern:", "      *.TXT", "Criterias: Attributes ON",
                     "Read Only  NO  Hidden  NO  System  Y/N  Archive  Y/N"}),
            OnC({{"Notes.TXT"}, {"empty.txt"}, {"LongFileName.txt"}, {"with space.txt"}, {kBadName}})})},
      {"system set: the symbolic link", And(Search("C", "*", 1, false), attributes(2, 2, 1, 2)),
       Cat({kHeader, found_on_c("       1 File "),
            Options(kNoSubdirs, kRoot,
                    Cat({root_pattern,
                         {"Criterias: Attributes ON", "Read Only  Y/N  Hidden  Y/N  System  YES  Archive  Y/N"}})),
            OnC({{"link"}})})},
      {"size equal to 0", And(Search("C", "*", 1, false), size(kSizeEqual, 0)),
       Cat({kHeader, found_on_c("       1 File "),
            Options(kNoSubdirs, kRoot, Cat({root_pattern, {"Criterias: Size ON", "  Size:        = 0 Bytes"}})),
            OnC({{"empty.txt", {}, {"File Size:                    0 / Allocated on Disk:                    0"}}})})},
      {"size greater than 5", And(Search("C", "*", 1, false), size(kSizeGreaterThan, 5)),
       Cat({kHeader, found_on_c("       2 Files"),
            Options(kNoSubdirs, kRoot, Cat({root_pattern, {"Criterias: Size ON", "  Size:        > 5 Bytes"}})),
            OnC({sized("README"), sized(".profile")})})},
      {"size less than 2", And(Search("C", "*.txt", 1, false), size(kSizeLessThan, 2)),
       Cat({kHeader, found_on_c("       4 Files"),
            Options(kNoSubdirs, kRoot,
                    {"Matching Dos-Pattern:", "      *.TXT", "Criterias: Size ON", "  Size:        < 2 Bytes"}),
            OnC({sized("empty.txt"), sized("LongFileName.txt"), sized("with space.txt"), sized(kBadName)})})},
      {"attributes and size together", And(And(Search("C", "*", 1, false), attributes(1, 2, 2, 2)), size(kSizeGreaterThan, 1)),
       Cat({kHeader, found_on_c("       1 File "),
            Options(kNoSubdirs, kRoot,
                    Cat({root_pattern,
                         {"Criterias: Attributes ON / Size ON", "Read Only  YES  Hidden  Y/N  System  Y/N  Archive  Y/N",
                          "  Size:        > 1 Bytes"}})),
            OnC({sized("ro.txt")})})},
      {"written on a day", And(Search("C", "*", 1, true, "dated"), date(kDateLastWrite, kDateOn, may10, "10.05.2001")),
       Cat({kHeader, found_on_c("       1 File "),
            Options(kWithSubdirs, "      dated",
                    Cat({dated_pattern, {"Criterias: Date ON", "  Last Write:  = 10.05.2001"}})),
            OnC({old_by_write})})},
      {"written after a day", And(Search("C", "*", 1, true, "dated"), date(kDateLastWrite, kDateAfter, may10, "10.05.2001")),
       Cat({kHeader, found_on_c("       1 File "),
            Options(kWithSubdirs, "      dated",
                    Cat({dated_pattern, {"Criterias: Date ON", "  Last Write:  > 10.05.2001"}})),
            OnC({new_by_write})})},
      {"written before a day", And(Search("C", "*", 1, true, "dated"), date(kDateLastWrite, kDateBefore, may12, "12.05.2001")),
       Cat({kHeader, found_on_c("       1 File "),
            Options(kWithSubdirs, "      dated",
                    Cat({dated_pattern, {"Criterias: Date ON", "  Last Write:  < 12.05.2001"}})),
            OnC({old_by_write})})},
      {"written between two days, both included",
       And(Search("C", "*", 1, true, "dated"),
           date(kDateLastWrite, kDateBetween, may10, "10.05.2001", may12, "12.05.2001")),
       Cat({kHeader, found_on_c("       2 Files"),
            Options(kWithSubdirs, "      dated",
                    Cat({dated_pattern, {"Criterias: Date ON", "  Last Write:  >= 10.05.2001 <= 12.05.2001"}})),
            OnC({old_by_write, new_by_write})})},
      {"written between a day and itself",
       And(Search("C", "*", 1, true, "dated"),
           date(kDateLastWrite, kDateBetween, may11, "11.05.2001", may11, "11.05.2001")),
       Cat({kHeader, found_on_c("       0 Files"),
            Options(kWithSubdirs, "      dated",
                    Cat({dated_pattern, {"Criterias: Date ON", "  Last Write:  >= 11.05.2001 <= 11.05.2001"}}))})},
      {"accessed before a day: the access line comes first",
       And(Search("C", "*", 1, true, "dated"), date(kDateLastAccess, kDateBefore, may10, "10.05.2001")),
       Cat({kHeader, found_on_c("       1 File "),
            Options(kWithSubdirs, "      dated",
                    Cat({dated_pattern, {"Criterias: Date ON", "  Last Access:  < 10.05.2001"}})),
            OnC({{"dated/new.txt", {}, {new_access, new_write, new_created}}})})},
      {"accessed on a day", And(Search("C", "*", 1, true, "dated"), date(kDateLastAccess, kDateOn, may9, "09.05.2001")),
       Cat({kHeader, found_on_c("       1 File "),
            Options(kWithSubdirs, "      dated",
                    Cat({dated_pattern, {"Criterias: Date ON", "  Last Access:  = 09.05.2001"}})),
            OnC({{"dated/new.txt", {}, {new_access, new_write, new_created}}})})},
      {"created after a day: the creation line comes first",
       And(Search("C", "*", 1, true, "dated"),
           date(kDateCreation, kDateAfter, FDATE::Make(2020, 1, 1), "01.01.2020")),
       Cat({kHeader, found_on_c("       2 Files"),
            Options(kWithSubdirs, "      dated", Cat({dated_pattern, {"Criterias: Date ON", "  Creation:  > 01.01.2020"}})),
            OnC({{"dated/old.txt", {}, {old_created, old_write, old_access}},
                 {"dated/new.txt", {}, {new_created, new_write, new_access}}})})},
      {"names that break 8.3, each after its note",
       And(Search("C", "*", 1, false), [](SearchState& st) { st.size_date.only_8_3 = 1; }),
       Cat({kHeader, found_on_c("       4 Files"),
            Options(kNoSubdirs, kRoot, Cat({root_pattern, {"Search Filenames NOT matching DOS 8.3 Naming Convention"}})),
            OnC({not83(".profile"), not83("LongFileName.txt"), not83("data.json"), not83("with space.txt")})})},
  };
  Check(cases);
}

// A path that a drive lacks is treated more strictly than a drive that cannot be entered: it ends
// the search for the drives after it too, while the results so far are still reported.
TEST_F(SearchEndToEndTest, PathMissingOnADriveStopsTheWholeSearchButTheReportEnds) {
  // E has a src directory with e.c in it, so that file would show up here if the search went on
  // after D.
  const Lines found_on_c = OnC({{"src/main.c"}, {"src/deep/deep.c"}});
  // The message names the drive and the path in full. No count line is expected for the drive that
  // failed, not even with verbose on.
  const std::string d_missing = "Unable to change to directory D:\\src ! Reason: Path not found.";
  const std::string c_missing = "Unable to change to directory C:\\lib ! Reason: Path not found.";
  const std::vector<Case> cases = {
      {"C searched, D stops the search, E not searched; verbose off", Search("CDE", "*.c", 0, true, "src"),
       Cat({kHeader, {kFilesFound, "       2 Files found on Drive  C:"}, found_on_c}), {d_missing}},
      {"the same with verbose on: the option summary still comes", Search("CDE", "*.c", 1, true, "src"),
       Cat({kHeader, {kFilesFound, "       2 Files found on Drive  C:"},
            Options(kWithSubdirs, "      src", {"Matching Dos-Pattern:", "      *.C"}), found_on_c}),
       {d_missing}},
      {"the first drive stops the search: nothing searched, the summary names the pattern",
       Search("CD", "*.c", 1, true, "lib"),
       Cat({kHeader, {kFilesFound}, Options(kWithSubdirs, "      lib", {"Matching Dos-Pattern:", "      *.C"})}),
       {c_missing}},
  };
  // Written out instead of using Check because the stop flag has to be looked at after each run,
  // before the next one replaces the session.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Run(c.request), c.expected);
    EXPECT_EQ(desktop_.errors(), c.messages);
    EXPECT_EQ(session_->state.stop.sErr, 1);
  }
}

// The second request overwrites drives, pattern, path and subdirectory mode itself. The stop flag,
// the counters and the output list are left for StartSearch to clear, and they are what this test
// is about.
TEST_F(SearchEndToEndTest, SearchAfterAStoppedOneInTheSameSessionStartsClean) {
  Run(Search("CD", "*.c", 1, true, "src"));  // stopped on D
  // Makes sure that the first run really was stopped; otherwise the checks below would prove
  // nothing.
  ASSERT_EQ(session_->state.stop.sErr, 1);
  const Lines expected = Cat({kHeader, {kFilesFound, "       2 Files found on Drive  D:"},
                              Options(kNoSubdirs, kRoot, {"Matching Dos-Pattern:", "      *"}), OnD({{"y.C"}, {"README"}})});
  // Uses the session of the first run. Lines left over from it would stand in the list and break
  // the comparison.
  EXPECT_EQ(Run(Search("D", "*", 1, false), /*again=*/true), expected);
  EXPECT_EQ(desktop_.errors(), Lines{});
  EXPECT_EQ(session_->state.stop.sErr, 0);
  // The first run examined main.c and deep.c, so a counter that was not reset would show 4 here.
  EXPECT_EQ(session_->state.ulSearchCnt, 2u);
  EXPECT_EQ(session_->state.ulActionCnt, 2u);
}

// F and H fail for different reasons and give different messages. Neither gets a count line, and D
// behind them is still searched in full.
TEST_F(SearchEndToEndTest, DriveThatCannotBeEnteredIsSkippedWithItsMessage) {
  const Lines expected =
      Cat({kHeader, {kFilesFound, "       2 Files found on Drive  D:"},
           Options(kWithSubdirs, kRoot, {"Matching Dos-Pattern:", "      *.C"}), OnD({{"y.C"}, {"lib/x.c"}})});
  EXPECT_EQ(Run(Search("FHD", "*.c", 1)), expected);
  EXPECT_EQ(desktop_.errors(), (Lines{"Unable to change to drive F: ! Reason: Path not found.",
                                      "Unable to change to drive H: ! Reason: This is not a directory."}));
  // Skipping a drive must not look like a stopped search.
  EXPECT_EQ(session_->state.stop.sErr, 0);
}

TEST_F(SearchEndToEndTest, EnvironmentListSearchesEachElementInItsOrder) {
  // ".": refused; C:\gone: missing but reported by the walk; D:\: a bare
  // root; c:\SRC\ repeats C:\src in another case with a trailing backslash.
  setenv("VYXE2E_LIST", ".;C:\\src;C:\\gone;D:\\;c:\\SRC\\", 1);
  // Without deep.c, because only the directories named in the list are searched and not those
  // below them. It is expected twice, once for each spelling of the same directory: repeated
  // elements are not merged.
  const Lines main_c = OnC({{"src/main.c"}});
  // The files in the root of D only; lib is not entered.
  const Lines d_root = OnD({{"y.C"}, {"README"}});
  // In the order of the list: the refused current directory gives one message, the missing
  // directory two, one for the failed change and one for the element of the variable.
  const Lines messages = {
      "Current dir was specified in VYXE2E_LIST  (.;) . Check it yourself since VYX V7.5c moves position in "
      "directory trees during search operations!",
      "Unable to change to directory C:\\gone ! Reason: Path not found.",
      "Path C:\\gone\\ in environment VYXE2E_LIST doesn't exist! \nDosFindNext error=3"};
  // Sets no drives, since the elements of the variable carry their own.
  auto environment = [](int16_t verbose) {
    return [verbose](SearchSession& s) {
      s.state.iEnv = 1;
      s.state.iSpezDirOnly = 1;  // an environment search lists the named directories only
      // Given in small letters although the variable is set in capitals: the name must be found
      // all the same and appear in capitals in the messages and the report.
      s.state.pszEnvironment = "vyxe2e_list";
      s.state.pszDosPattern = "*";
      s.state.options.verbose_search_results = verbose;
    };
  };
  // Verbose adds the count line for the missing directory and the option summary. The note on the
  // current directory and the three messages come in both cases. The file lists follow the order
  // of the elements, not that of the drives.
  const std::vector<Case> cases = {
      {"verbose off", environment(0),
       Cat({kHeader,
            {kFilesFound, "  --->   Current directory not searched (path .;)", "       1 File  found on Path C:\\SRC\\",
             "       2 Files found on Path D:\\", "       1 File  found on Path C:\\SRC\\"},
            main_c, d_root, main_c}),
       messages},
      {"verbose on", environment(1),
       Cat({kHeader,
            {kFilesFound, "  --->   Current directory not searched (path .;)", "       1 File  found on Path C:\\SRC\\",
             "       0 Files found on Path C:\\GONE\\", "       2 Files found on Path D:\\",
             "       1 File  found on Path C:\\SRC\\", "The following Search Option(s) where Specified...",
             "search Environment: VYXE2E_LIST", kRoot, "Matching Dos-Pattern:", "      *",
             "Files Matching Search Criteria:"},
            main_c, d_root, main_c}),
       messages},
  };
  Check(cases);
  // The environment belongs to the whole process, so the variable would otherwise be seen by tests
  // that run later.
  unsetenv("VYXE2E_LIST");
}

TEST_F(SearchEndToEndTest, DirectoryThatCannotBeListedIsReportedAndTheWalkGoesOn) {
  // Permission bits do not stop the superuser, so the directory would be listed and in.c found.
  if (geteuid() == 0) GTEST_SKIP() << "root lists any directory";
  tree_.MakeDir("c/locked");
  tree_.Write("c/locked/in.c", "in");
  // Done after in.c has been written, since nothing can be created in the directory afterwards.
  // Without any permission its names cannot be read.
  ASSERT_EQ(chmod(tree_.Path("c/locked").c_str(), 0), 0);
  // in.c is missing from the list and from the count of 4; the other directories are walked as
  // usual, whether they come before or after the locked one.
  const Lines expected = Cat({kHeader, {kFilesFound, "       4 Files found on Drive  C:"},
                              OnC({{"a.c"}, {"src/main.c"}, {"src/deep/deep.c"}, {".git/hook.c"}})});
  EXPECT_EQ(Run(Search("C", "*.c", 0)), expected);
  EXPECT_EQ(desktop_.errors(), (Lines{"No C:\\locked\\*.* on drive: C:!\nDosFindNext error=5"}));
}

// A chain of `levels` directories "d" below the open directory dir_fd, made
// one level at a time through descriptors (no path grows with it), and an
// empty file at its bottom.
void MakeChain(int dir_fd, std::size_t levels, const char* file) {
  // Works on a duplicate, so the caller's descriptor stays open and can be used again.
  UniqueFd level(fcntl(dir_fd, F_DUPFD_CLOEXEC, 0));
  for (std::size_t i = 0; i < levels; ++i) {
    ASSERT_EQ(mkdirat(level.get(), "d", 0755), 0) << "level " << i;
    // The new level is opened before reset closes the old one, so two descriptors are open for a
    // moment and one in between.
    level.reset(openat(level.get(), "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(level) << "level " << i;
  }
  // The temporary descriptor is closed at the end of the statement; only the empty file stays.
  ASSERT_TRUE(UniqueFd(openat(level.get(), file, O_WRONLY | O_CREAT | O_CLOEXEC, 0644)));
}

// Takes such a chain down again from its bottom up, one level at a time,
// holding one descriptor (a removal from the top would hold one per level).
void RemoveChain(int dir_fd, const char* file) {
  // The inode of the top directory tells the way up where to stop.
  struct stat top {};
  ASSERT_EQ(fstat(dir_fd, &top), 0);
  UniqueFd level(fcntl(dir_fd, F_DUPFD_CLOEXEC, 0));
  // Goes down as long as there is a "d" to open. The failed attempt in the last directory ends the
  // loop and leaves `level` at the bottom.
  while (UniqueFd below{openat(level.get(), "d", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)}) {
    level = std::move(below);
  }
  ASSERT_EQ(unlinkat(level.get(), file, 0), 0);
  // Steps to the parent and removes the "d" it has just left, which is empty by then because the
  // file went first. For three levels this happens three times, and then the top's inode matches
  // and the top itself stays. A chain without levels skips the loop.
  for (struct stat st {}; fstat(level.get(), &st) == 0 && st.st_ino != top.st_ino;) {
    level.reset(openat(level.get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_TRUE(level);
    ASSERT_EQ(unlinkat(level.get(), "d", AT_REMOVEDIR), 0);
  }
}

// Calls `action` once, when the walk shows the search mask `mask`.
class MaskHook final : public SearchView {
 public:
  MaskHook(std::string mask, std::function<void()> action) : mask_(std::move(mask)), action_(std::move(action)) {}
  void ShowSearchMask(std::string_view mask) override {
    // The action is taken out before it is called, so it cannot run a second time, even if the
    // same mask is shown again during the call.
    if (mask == mask_ && action_) std::exchange(action_, nullptr)();
  }

 private:
  std::string mask_;
  std::function<void()> action_;
};

TEST_F(SearchEndToEndTest, TreesOfAnyDepthAreWalkedInOrderAndLevelsOpenedAgainMustBeTheSame) {
  // deep/s holds two directories: below the one listed first a chain of
  // 20 000 "d" (deeper than any call stack would take) with bottom.txt at
  // its end, in the other side.txt. The walk comes back to s, far above the
  // deepest level, for the second one.
  constexpr std::size_t kLevels = 20000;
  tree_.MakeDir("c/deep/s/x");
  tree_.MakeDir("c/deep/s/y");
  // Read from the file system because the walk follows the same order. The chain has to go below
  // the directory visited first, so that the walk must climb back to s for the other one.
  const std::vector<std::string> order = testing::ListingOrder(tree_.Path("c/deep/s"));
  ASSERT_EQ(order.size(), 2u);
  tree_.Write("c/deep/s/" + order[1] + "/side.txt", "");
  // Held until the end of the test: it still leads to the chain after s has been renamed.
  const UniqueFd chain_top(open(tree_.Path("c/deep/s/" + order[0]).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(chain_top);
  MakeChain(chain_top.get(), kLevels, "bottom.txt");
  // The expected name grows by two characters per level, about 40 000 in all. That is far beyond
  // the 4096 bytes Linux accepts for a path, so the walk cannot simply open full names.
  std::string bottom = "C:\\deep\\s\\" + order[0];
  for (std::size_t i = 0; i < kLevels; ++i) bottom += "\\d";

  // The case with the swap has to come last, because it leaves the chain under s.old and a
  // different directory in its place.
  const struct {
    const char* name;
    bool swap_s;  // s is put aside for another directory while the walk is at the bottom
    Lines expected;
    Lines messages;
  } cases[] = {
      {"every level walked, files before subdirectories", false,
       Cat({kHeader,
            {kFilesFound, "       2 Files found on Drive  C:", bottom + "\\bottom.txt",
             "C:\\deep\\s\\" + order[1] + "\\side.txt"}}),
       {}},
      {"a level given up on the way down and found replaced is not entered again", true,
       Cat({kHeader, {kFilesFound, "       1 File  found on Drive  C:", bottom + "\\bottom.txt"}}),
       {"No C:\\deep\\s\\*.* on drive: C:!\nDosFindNext error=3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs in the middle of the walk, when the deepest directory is about to be listed. By then s
    // is far above, and the walk has to open it again to reach the second subdirectory.
    MaskHook hook(bottom + "\\*.*", [&] {
      if (!c.swap_s) return;
      ASSERT_EQ(rename(tree_.Path("c/deep/s").c_str(), tree_.Path("c/deep/s.old").c_str()), 0);
      // The replacement has the same names, down to side.txt. A walk that went by name alone would
      // list that file, so its absence shows that the directory's identity is checked.
      tree_.MakeDir("c/deep/s/" + order[1]);
      tree_.Write("c/deep/s/" + order[1] + "/side.txt", "another");
    });
    EXPECT_EQ(Run([&hook](SearchSession& s) {
                Search("C", "*.txt", 0, true, "deep")(s);
                // The view is set inside the request because Run makes the session and starts the
                // search in one go.
                s.SetView(&hook);
              }),
              c.expected);
    // The hook ends with this pass of the loop while the session lives on in session_, so the
    // pointer must not stay behind.
    session_->SetView(nullptr);
    EXPECT_EQ(desktop_.errors(), c.messages);
  }
  // Takes the chain away before the fixture removes its tree, wherever the chain lies now.
  RemoveChain(chain_top.get(), "bottom.txt");
}

// Catches the jobs before a worker gets them. This shows what the walk hands on, and what the
// report says when no job has produced a result.
TEST_F(SearchEndToEndTest, TextSearchHandsOnRealNamesAndShowsTheBoxWhenNothingIsFound) {
  std::vector<std::string> jobs;
  // A text search has no count lines for the drives: the box follows directly on the three header
  // lines, after two empty ones.
  const Lines expected =
      Cat({kHeader,
           {"", "", "       *******************************************",
            "       ***                                     ***", "       **                                       **",
            "       *   Nothing has been found matching your  *", "       *   search specifications.                *",
            "       **                                       **", "       ***                                     ***",
            "       *******************************************"}});
  EXPECT_EQ(Run([&jobs](SearchSession& s) {
              Search("C", "*.C", 0)(s);
              // Giving the session a text is what turns the file search into a text search; the
              // rest of the request stays the same.
              s.state.text_search.SetText(0, "needle", '^', '$');
              // Takes the place of starting a worker. The job is destroyed when the function
              // returns, so only its file name is kept and no file is opened.
              s.start_file_job = [&jobs](std::unique_ptr<FileJob> job) { jobs.push_back(job->context.file_name); };
            }),
            expected);
  // The names come in walk order and in their real case, although the pattern was typed as "*.C".
  EXPECT_EQ(jobs, OnC({{"a.c"}, {"src/main.c"}, {"src/deep/deep.c"}, {".git/hook.c"}}));
  // All four files matched the pattern and were handed on, but none was listed. The two counters
  // therefore differ here: matched counts the files passed on, action the ones shown.
  EXPECT_EQ(session_->state.ulMatchedCnt, 4u);
  EXPECT_EQ(session_->state.ulActionCnt, 0u);
}

// The 8.3 line is written when the filter passes the file, before anything
// else of it, also when the file goes on to a text search.
TEST_F(SearchEndToEndTest, TheNot83LineIsWrittenAtFilterTimeInATextSearchToo) {
  std::vector<std::string> jobs;
  const Lines lines = Run([&jobs](SearchSession& s) {
    // Stays in the root of C, where six names match the pattern. The two handed on below are the
    // ones that also break 8.3.
    Search("C", "*.TXT", 0, /*subdirs=*/false)(s);
    s.state.size_date.only_8_3 = 1;
    s.state.text_search.SetText(0, "needle", '^', '$');
    s.start_file_job = [&jobs](std::unique_ptr<FileJob> job) { jobs.push_back(job->context.file_name); };
  });
  // The criterion also limits what goes on to the text search: Notes.TXT, ro.txt and empty.txt
  // obey 8.3 and give no job.
  EXPECT_EQ(jobs, OnC({{"LongFileName.txt"}, {"with space.txt"}}));
  // The two result lines follow the report (here the "nothing found" box:
  // the captured jobs were never searched).
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(Lines(lines.end() - 2, lines.end()), (Lines{kNot83, kNot83}));
  // Counts over the whole list, so a note written once more somewhere else would be noticed.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), kNot83), 2);
}

// A directory that can be listed but not entered hides its files' details;
// with "WarnOnAccessDenied" a text search reports each such file instead of
// skipping it without a word. Run as user "nobody" where the test runs as
// the superuser (who may enter any directory).
TEST_F(SearchEndToEndTest, FilesOfADirectoryThatCannotBeEnteredAreReported) {
  tree_.MakeDir("c/noenter");
  tree_.Write("c/noenter/in.c", "needle");
  // Read permission without execute permission: the names can be listed, but the files behind them
  // can be neither examined nor opened.
  ASSERT_EQ(chmod(tree_.Path("c/noenter").c_str(), 0644), 0);
  // The other user must be able to pass through both directories on the way down, or the search
  // would already fail above noenter.
  for (const std::string& dir : {tree_.root(), tree_.Path("c")}) ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
  // A process that has given up the superuser's rights cannot take them back, so this happens in a
  // child. The child reports through its exit code, because failures recorded there would not
  // reach the test program.
  const pid_t child = fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    // The group has to change first: after setuid the process no longer has the right to do it.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(4);
    desktop_.Clear();
    // A session of its own with the real workers, since the message is expected whether the walk
    // or a worker gives it.
    SearchSession s;
    Search("C", "in.c", 0)(s);
    s.state.text_search.SetText(0, "needle", '^', '$');
    s.state.options.warn_on_access_denied = 1;
    if (StartSearch(s) != StartResult::Started) _exit(5);
    WaitForSearch(s);
    const Lines expected = {"Can't open file C:\\noenter\\in.c: \nacces denied."};
    // _exit ends the child without running destructors. A normal return would let the child's copy
    // of the fixture remove the tree that the parent still uses, and would carry on with the
    // remaining tests.
    _exit(desktop_.errors() == expected ? 0 : 6);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // Permission to enter is given back before the checks, which may leave the test, so the fixture
  // can remove the directory's contents.
  chmod(tree_.Path("c/noenter").c_str(), 0755);
  // The exit code has a meaning only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "4: no user nobody, 5: not started, 6: other messages";
}

}  // namespace
}  // namespace vyx
