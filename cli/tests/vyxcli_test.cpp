// The console front end run as a program over fixture trees mapped to
// drives: its exit status, the "VYX: " messages on stderr and the output
// list on stdout. The report's two time lines are only checked for their
// place; everything after them is compared whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "cli/tests/run_vyxcli.h"
#include "platform/tests/temp_tree.h"
#include "search/tests/walk_order.h"
#include "settings/national.h"
#include "settings/national_dates.h"

// Builds a small directory tree for a test, maps parts of it to drive letters, starts vyxcli on it
// and compares what comes back. Most tests are tables: a case holds the arguments and the expected
// results, and one loop runs the cases in order over the same tree, so a case that changed a file
// would disturb those after it. Expected file lines come from helpers that turn host paths into
// DOS names, and expected dates are formatted in the test process itself. Drive maps, directory
// lists and the locale reach the program through environment variables set in the test process,
// which a test must clear or put back before it ends.
extern char** environ;

namespace vyx {
namespace {

using testing::Found;
using Lines = std::vector<std::string>;
using testing::SplitLines;

// The first line behind the three header lines. A search that finds nothing prints this line and
// no count or file line after it, so it is then the whole expected rest.
constexpr const char* kFilesFound = "Files Found on each Drive...";

// Joins the parts in the order given, since the result is compared line by line. Cases use it to
// set the literal count lines in front of the file lines that OnC and OnD work out at run time.
Lines Cat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

using testing::CliRun;

// GoogleTest constructs a new fixture object for each test, so every test starts from a freshly
// written tree. Within a test the cases of a table share that tree.
class VyxcliTest : public ::testing::Test {
 protected:
  VyxcliTest() {
    // The same four values that VYX.INI gives the program. DateLines formats creation times in
    // this process, so both sides must use one date format; a change to one of these two lines
    // needs the same change in the other.
    LoadNationalSettings(NationalValues{"1", ".", "1", ":"});
    tree_.Write("VYX.INI", "[PM_National]\niDate=1\nsDate=.\niTime=1\nsTime=:\n");
    for (const char* dir : {"c/src", "c/.git", "c/dated", "d/lib"}) tree_.MakeDir(dir);
    tree_.Write("c/a.c", "abc");
    tree_.Write("c/.hidden.c", "h");
    tree_.Write("c/README", "readme");
    // Mode 0444 makes this the one file the read-only attribute case finds, and the file whose
    // replacement must fail in the exit status test.
    tree_.Write("c/ro.txt", "ro", 0444);
    tree_.Write("c/empty.txt", "");
    tree_.Write("c/LongFileName.txt", "long");
    tree_.Write("c/src/main.c", "int main;");
    tree_.Write("c/.git/x.c", "x");
    tree_.Write("c/dated/old.txt", "old");
    tree_.Write("c/dated/new.txt", "new");
    // The two dates lie on either side of the limits used by the date cases. "between" 10 and 11
    // May takes old.txt, written at noon on the 10th, and leaves new.txt of the 12th. "after" 10
    // May takes new.txt alone, so a time later on the named day itself does not count as after it.
    SetWriteTime("c/dated/old.txt", 2001, 5, 10);
    SetWriteTime("c/dated/new.txt", 2001, 5, 12);
    tree_.Write("d/y.C", "y");
    tree_.Write("d/NOTES", "n");
    tree_.Write("d/lib/x.c", "x");
    // E is mapped to a directory that is not created, which gives a drive that is known but cannot
    // be entered. F stays out of the map: naming it with --drive is an error, and it is the first
    // letter free for a PATH outside the mapped directories. Mapping a further drive here would
    // change both expectations.
    drives_.emplace("C=" + tree_.Path("c") + ";D=" + tree_.Path("d") + ";E=" + tree_.Path("missing"));
  }

  // Last write and last access at noon of that day, local time.
  void SetWriteTime(const char* rel, int year, int month, int day) {
    std::tm tm{};
    // struct tm counts years from 1900 and months from 0, so 10 May 2001 is stored as 101, 4, 10.
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    // A negative value lets mktime find out whether summer time applies on that day. With 0, noon
    // in May would be read as standard time, and in a zone with summer time the report would show
    // 13:00:00 instead of the 12:00:00 that DateLines expects.
    tm.tm_isdst = -1;
    // utimensat takes the access time first and the write time second. Both get the same value
    // because DateLines expects the same day and hour in both lines.
    const timespec times[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 0}};
    // A failed ASSERT returns from the function it stands in and needs that function to return
    // void, so this helper cannot hand back a value.
    ASSERT_EQ(utimensat(AT_FDCWD, tree_.Path(rel).c_str(), times, 0), 0) << rel;
  }

  // Runs vyxcli with the fixture's VYX.INI and `args`.
  CliRun Run(const Lines& args) const {
    // The fixture's --ini goes in front of the test's own arguments. The fifo case relies on this
    // order: it passes a second --ini and expects the refusal to name that one. Tests that need
    // another profile, or none on the command line, call RunVyxcli directly.
    Lines all = {"--ini", tree_.Path("VYX.INI")};
    all.insert(all.end(), args.begin(), args.end());
    return testing::RunVyxcli(all, tree_);
  }

  // Cases name files relative to the drive's directory with forward slashes, as in "src/main.c",
  // and the prefix given here makes them DOS names. The host directory is passed as well because
  // the expected order is that of the directory walk, not the order in which a case lists its
  // files.
  Lines OnC(std::vector<Found> files) const { return testing::InWalkOrder(tree_.Path("c"), "C:\\", std::move(files)); }
  Lines OnD(std::vector<Found> files) const { return testing::InWalkOrder(tree_.Path("d"), "D:\\", std::move(files)); }

  // The date lines of a file found by last write: write, access, creation.
  Lines DateLines(const char* rel, const char* day) const {
    // The creation time cannot be set the way SetWriteTime sets the other two, so it is read back
    // from the file. This function returns a value, which rules out ASSERT; the check is an
    // EXPECT, and the next line must therefore cope with an entry that is missing.
    const auto entry = QueryPathInfo(tree_.Path(rel));
    EXPECT_TRUE(entry.has_value()) << rel;
    const std::string created = entry ? FormatFileDateTime(entry->creation.date, entry->creation.time) : "";
    return {std::string("  Last Write:  ") + day + "  12:00:00 ", std::string("  Last Access: ") + day + "  12:00:00 ",
            "  Creation:    " + created};
  }

  // Members are destroyed in reverse order, so the drive map goes before the directories it points
  // to. The map is optional because it can be built only after the constructor has filled the
  // tree.
  testing::TempTree tree_;
  std::optional<testing::ScopedDriveMap> drives_;
};

TEST_F(VyxcliTest, SearchRunsAndPrintsTheOutputList) {
  // Used by the environment case alone. One directory exists and the other does not, so that case
  // expects both a found file and status 2: a start directory that could not be entered outweighs
  // a successful find.
  setenv("VYXCLI_LIST", "C:\\src;C:\\gone", 1);
  const struct {
    const char* name;
    Lines args;
    Lines after_header;  // the output list from its fourth line on
    std::string err;
    int status = 0;  // 1 nothing found, 2 a start directory or drive that could not be entered
  } cases[] = {
      {"two drives", {"--drive", "C", "--drive", "d:", "--pattern", "*.c"},
       Cat({{kFilesFound, "       4 Files found on Drive  C:", "       2 Files found on Drive  D:"},
            OnC({{"a.c"}, {".hidden.c"}, {"src/main.c"}, {".git/x.c"}}), OnD({{"y.C"}, {"lib/x.c"}})}),
       ""},
      {"the drive list's own form, no subdirectories, verbose",
       {"--drive", "[-D-]", "--pattern", "*", "--no-subdirs", "--verbose"},
       Cat({{kFilesFound, "       2 Files found on Drive  D:", "The following Search Option(s) where Specified...",
             "Don't search Subdirectories in Path:", "      Root!", "Matching Dos-Pattern:", "      *",
             "Files Matching Search Criteria:"},
            OnD({{"y.C"}, {"NOTES"}})}),
       ""},
      {"exclusive", {"--drive", "D", "--pattern", "*.c", "--exclude"},
       Cat({{kFilesFound, "       1 File  found on Drive  D:"}, OnD({{"NOTES"}})}), ""},
      {"further patterns", {"--drive", "C", "--pattern", "*.c", "--patterns", "readme,,*.TXT", "--no-subdirs"},
       Cat({{kFilesFound, "       6 Files found on Drive  C:"},
            OnC({{"a.c"}, {".hidden.c"}, {"README"}, {"ro.txt"}, {"empty.txt"}, {"LongFileName.txt"}})}),
       ""},
      {"attributes", {"--drive", "C", "--pattern", "*", "--attr", "r=1,h=2,s=2,a=2"},
       Cat({{kFilesFound, "       1 File  found on Drive  C:"}, OnC({{"ro.txt"}})}), ""},
      {"hidden clear: a dot name is hidden, a file in a dot directory is not",
       {"--drive", "C", "--pattern", "*.c", "--attr", "h=0"},
       Cat({{kFilesFound, "       3 Files found on Drive  C:"}, OnC({{"a.c"}, {"src/main.c"}, {".git/x.c"}})}), ""},
      {"size", {"--drive", "C", "--pattern", "*", "--size", "eq:0"},
       Cat({{kFilesFound, "       1 File  found on Drive  C:"},
            OnC({{"empty.txt", {}, {"File Size:                    0 / Allocated on Disk:                    0"}}})}),
       ""},
      {"dates between, verbose", {"--drive", "C", "--path", "dated", "--pattern", "*", "--date",
                                  "between:2001-05-10,2001-05-11", "--date-kind", "write", "--verbose"},
       Cat({{kFilesFound, "       1 File  found on Drive  C:", "The following Search Option(s) where Specified...",
             "Search Subdirectories in Path:", "      dated", "Matching Dos-Pattern:", "      *", "Criterias: Date ON",
             "  Last Write:  >= 10.05.2001 <= 11.05.2001", "Files Matching Search Criteria:"},
            OnC({{"dated/old.txt", {}, DateLines("c/dated/old.txt", "10.05.2001")}})}),
       ""},
      {"date after", {"--drive", "C", "--path", "dated", "--pattern", "*", "--date", "after:2001-05-10"},
       Cat({{kFilesFound, "       1 File  found on Drive  C:"},
            OnC({{"dated/new.txt", {}, DateLines("c/dated/new.txt", "12.05.2001")}})}),
       ""},
      {"8.3", {"--drive", "C", "--pattern", "*", "--no-subdirs", "--not83"},
       Cat({{kFilesFound, "       2 Files found on Drive  C:"},
            OnC({{".hidden.c", {"Filename doesn't correspond to 8.3 Naming Convention"}},
                 {"LongFileName.txt", {"Filename doesn't correspond to 8.3 Naming Convention"}}})}),
       ""},
      {"drives named out of order and twice: A to Z, each once",
       {"--drive", "D", "--drive", "C", "--drive", "d", "--pattern", "*.c"},
       Cat({{kFilesFound, "       4 Files found on Drive  C:", "       2 Files found on Drive  D:"},
            OnC({{"a.c"}, {".hidden.c"}, {"src/main.c"}, {".git/x.c"}}), OnD({{"y.C"}, {"lib/x.c"}})}),
       ""},
      {"the path error of the later drive comes after the earlier drive's search",
       {"--drive", "D", "--drive", "C", "--path", "src", "--pattern", "*.c"},
       Cat({{kFilesFound, "       1 File  found on Drive  C:"}, OnC({{"src/main.c"}})}),
       "VYX: Unable to change to directory D:\\src ! Reason: Path not found.\n", 2},
      {"path missing on the second drive", {"--drive", "C", "--drive", "D", "--path", "src", "--pattern", "*.c"},
       Cat({{kFilesFound, "       1 File  found on Drive  C:"}, OnC({{"src/main.c"}})}),
       "VYX: Unable to change to directory D:\\src ! Reason: Path not found.\n", 2},
      {"drive that cannot be entered", {"--drive", "E", "--drive", "D", "--pattern", "*.c"},
       Cat({{kFilesFound, "       2 Files found on Drive  D:"}, OnD({{"y.C"}, {"lib/x.c"}})}),
       "VYX: Unable to change to drive E: ! Reason: Path not found.\n", 2},
      {"environment list", {"--env", "VYXCLI_LIST", "--pattern", "*", "--verbose"},
       Cat({{kFilesFound, "       1 File  found on Path C:\\SRC\\", "       0 Files found on Path C:\\GONE\\",
             "The following Search Option(s) where Specified...", "search Environment: VYXCLI_LIST", "      Root!",
             "Matching Dos-Pattern:", "      *", "Files Matching Search Criteria:"},
            OnC({{"src/main.c"}})}),
       "VYX: Unable to change to directory C:\\gone ! Reason: Path not found.\n"
       "VYX: Path C:\\gone\\ in environment VYXCLI_LIST doesn't exist! \nDosFindNext error=3\n"},
      {"nothing found", {"--drive", "C", "--pattern", "*.none"}, {kFilesFound}, "", 1},
      {"patterns as long as their fields are taken whole",
       {"--drive", "D", "--pattern", std::string(28, '*') + ".c", "--patterns", std::string(31, '*') + "S"},
       Cat({{kFilesFound, "       3 Files found on Drive  D:"}, OnD({{"y.C"}, {"NOTES"}, {"lib/x.c"}})}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    const Lines lines = SplitLines(run.out);
    // This must be an ASSERT: the lines below index the first three entries and step three past
    // the beginning, which would run beyond the end of a shorter list. With exactly three lines
    // the remainder is simply empty.
    ASSERT_GE(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], "+++  VYX V7.5c Search Report        +++");
    // The start and end times differ from run to run, so these two lines are matched by their
    // beginning.
    EXPECT_TRUE(lines[1].starts_with("Runtime Start: Date: ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("Runtime End:   Date: ")) << lines[2];
    EXPECT_EQ(Lines(lines.begin() + 3, lines.end()), c.after_header);
  }
  // The variable belongs to the test process, and tests that run later in the same process would
  // still see it.
  unsetenv("VYXCLI_LIST");
}

TEST_F(VyxcliTest, RefusedRequestsAndUsageErrorsPrintNoList) {
  // The length cases sit just above the limits. 28 stars and ".c?" make 31 characters where
  // --pattern takes 30, 33 letters exceed the 32 of a further pattern, and 260 exceed the 259 of
  // --path. The search table above has the counterparts that fit exactly, 30 and 32 characters.
  // Change a limit and both tables need new lengths.
  const struct {
    const char* name;
    Lines args;
    int status;
    std::string err;
  } cases[] = {
      {"no pattern", {"--drive", "C", "--pattern", ""}, 2, "VYX: No DOS search pattern has been specified!\n"},
      {"a path but no drive", {"--path", "src", "--pattern", "*"}, 2, "VYX: Select a drive to search!\n"},
      {"neither", {"--path", "src", "--pattern", ""}, 2,
       "VYX: No DOS search pattern has been specified!\nVYX: Select a drive to search!\n"},
      {"unknown option", {"--bogus"}, 2, "vyxcli: unknown option '--bogus'\nTry 'vyxcli --help'.\n"},
      {"unknown option joined to a value", {"--bogus=1"}, 2, "vyxcli: unknown option '--bogus'\nTry 'vyxcli --help'.\n"},
      {"a single dash is no PATH", {"-"}, 2, "vyxcli: unknown option '-'\nTry 'vyxcli --help'.\n"},
      {"option without its value", {"--drive"}, 2, "vyxcli: --drive needs a value\nTry 'vyxcli --help'.\n"},
      {"a joined empty value", {"--drive="}, 2, "vyxcli: --drive: bad value ''\nTry 'vyxcli --help'.\n"},
      {"a joined bad value", {"--size=ge:5"}, 2, "vyxcli: --size: bad value 'ge:5'\nTry 'vyxcli --help'.\n"},
      {"a value joined to an option that takes none", {"--quiet=yes"}, 2,
       "vyxcli: --quiet takes no value\nTry 'vyxcli --help'.\n"},
      {"a PATH with --drive", {"--drive", "C", "src"}, 2,
       "vyxcli: a PATH goes with neither --drive, --path nor --env\nTry 'vyxcli --help'.\n"},
      {"a PATH with --env", {"--env", "PATH", "--", "src"}, 2,
       "vyxcli: a PATH goes with neither --drive, --path nor --env\nTry 'vyxcli --help'.\n"},
      {"a PATH with --dir-report", {"--dir-report", "C:\\src", "src"}, 2,
       "vyxcli: a PATH goes with neither --dir-report, --delete-dir, --config-check, --print-file nor "
       "--list-drives\nTry 'vyxcli --help'.\n"},
      {"an empty PATH", {""}, 2, "vyxcli: an empty PATH names no directory\nTry 'vyxcli --help'.\n"},
      {"--path from the working directory", {"--drive", "C", "--path", "./src"}, 2,
       "vyxcli: --path: './src' would be taken from each drive's root, not from the working directory; give that "
       "directory as a PATH\nTry 'vyxcli --help'.\n"},
      {"bad drive", {"--drive", "CD"}, 2, "vyxcli: --drive: bad value 'CD'\nTry 'vyxcli --help'.\n"},
      {"bad date", {"--date", "on:2001-13-01"}, 2, "vyxcli: --date: bad value 'on:2001-13-01'\nTry 'vyxcli --help'.\n"},
      {"bad size", {"--size", "ge:5"}, 2, "vyxcli: --size: bad value 'ge:5'\nTry 'vyxcli --help'.\n"},
      {"bad attribute", {"--attr", "x=1"}, 2, "vyxcli: --attr: bad value 'x=1'\nTry 'vyxcli --help'.\n"},
      {"pattern longer than its field", {"--drive", "C", "--pattern", std::string(28, '*') + ".c?"}, 2,
       "vyxcli: --pattern: longer than 30 characters\nTry 'vyxcli --help'.\n"},
      {"further pattern longer than its field", {"--drive", "C", "--patterns", "*.c," + std::string(33, 'A')}, 2,
       "vyxcli: --patterns: longer than 32 characters\nTry 'vyxcli --help'.\n"},
      {"path longer than its field", {"--drive", "C", "--path", std::string(260, 'p')}, 2,
       "vyxcli: --path: longer than 259 characters\nTry 'vyxcli --help'.\n"},
      {"a drive the drive map does not have", {"--drive", "F", "--pattern", "*"}, 2,
       "vyxcli: --drive F: drive F: is not mapped (see VYX_DRIVES)\n"},
      {"a day that does not exist", {"--date", "on:2024-02-30"}, 2,
       "vyxcli: --date: bad value 'on:2024-02-30'\nTry 'vyxcli --help'.\n"},
      {"a reversed date range", {"--date", "between:2001-05-11,2001-05-10"}, 2,
       "vyxcli: --date: Search for file date from ... To is set. The from date is greater then the to date. Correct "
       "this and try again.\nTry 'vyxcli --help'.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    // Not even the report header may appear: a refused request has to stop before the list is
    // begun.
    EXPECT_EQ(run.out, "");
  }
}

// A bad drive map entry is an error that names it, never a reason to fall
// back to a wider map; a settings file that is a fifo is refused, not
// waited on.
TEST_F(VyxcliTest, BadDriveMapsAndSettingsFilesAreRefusedNotWidened) {
  // The value is copied into a string because setenv may invalidate the pointer getenv returned.
  // The fixture's drive map must have set the variable before this point, since building a string
  // from a null pointer is undefined.
  const std::string good = getenv("VYX_DRIVES");
  // In order: a directory that is not absolute, an entry without "=", a drive that is not a letter
  // ("[" follows "Z" in ASCII), and a good entry followed by an incomplete one. The last would
  // serve the requested drive C, yet the whole map is refused.
  for (const char* bad : {"C=relative/dir", "C:/x", "[=/x", "C=/tmp;D"}) {
    SCOPED_TRACE(bad);
    setenv("VYX_DRIVES", bad, 1);
    const CliRun run = Run({"--drive", "C", "--pattern", "*"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Bad drive map entry '"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("' in VYX_DRIVES"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  // With the variable gone the map comes from the DriveMap key of the profile, which the next two
  // runs test.
  unsetenv("VYX_DRIVES");
  // A map longer than 1 040 characters is read whole: its bad last entry counts.
  tree_.Write("map.ini", "[VYX.0]\nDriveMap=C=" + tree_.Path("c") + std::string(1100, ';') + "D=relative\n");
  // The 1100 semicolons are empty entries that push "D=relative" beyond character 1 040. A map cut
  // off there would keep just the good C entry, and this search for a.c would succeed instead of
  // returning 2.
  const CliRun cut = testing::RunVyxcli({"--ini", tree_.Path("map.ini"), "--drive", "C", "--pattern", "a.c"}, tree_);
  EXPECT_EQ(cut.status, 2);
  EXPECT_NE(cut.err.find("Bad drive map entry 'D=relative'"), std::string::npos) << cut.err;
  tree_.Write("map.ini", "[VYX.0]\nDriveMap=C=relative;D=" + tree_.Path("d") + "\n");
  // The requested drive D has a good entry; the run is still refused because of the bad entry for
  // C, which the message must name.
  const CliRun profile = testing::RunVyxcli({"--ini", tree_.Path("map.ini"), "--drive", "D", "--pattern", "*"}, tree_);
  EXPECT_EQ(profile.status, 2);
  EXPECT_NE(profile.err.find("Bad drive map entry 'C=relative' in the profile key DriveMap"), std::string::npos)
      << profile.err;
  // The runs below need drives C and D again, the last one also to show the settings file under
  // its DOS name.
  setenv("VYX_DRIVES", good.c_str(), 1);

  // Opening a fifo for reading blocks until a writer opens it, and nothing here writes to it. A
  // program that simply opened the file would hang, and the test with it.
  ASSERT_EQ(mkfifo(tree_.Path("fifo.ini").c_str(), 0644), 0);
  const CliRun fifo = Run({"--ini", tree_.Path("fifo.ini"), "--drive", "C", "--pattern", "*"});
  EXPECT_EQ(fifo.status, 2);
  EXPECT_EQ(fifo.err, "vyxcli: --ini " + tree_.Path("fifo.ini") + ": not a readable regular file\n");

  // The profile in its usual place (VYX_INI) that cannot be read whole is
  // named once; the run goes on with the defaults and leaves it as it is.
  tree_.Write("d/big.ini", "[VYX.0]\nDosPattern=*.kept\n");
  // Growing the file fills the new part with zero bytes and keeps the text at its start. 17 MB is
  // just above the 16 MB limit named in the expected message.
  std::filesystem::resize_file(tree_.Path("d/big.ini"), 17u * 1024 * 1024);
  // The profile is given through VYX_INI because --ini is treated more strictly: the unreadable
  // file named by --ini above ended the run with 2, while here the search goes on and returns 0.
  setenv("VYX_INI", tree_.Path("d/big.ini").c_str(), 1);
  const CliRun big = testing::RunVyxcli({"--drive", "C", "--pattern", "a.c"}, tree_);
  unsetenv("VYX_INI");
  EXPECT_EQ(big.status, 0);
  EXPECT_EQ(big.err,
            "VYX: The settings file D:\\big.ini cannot be read (it must be a readable file of at most 16 MB). VYX runs "
            "with the default settings and leaves the file as it is.\n");
  // Size and first 26 bytes, the exact length of the text written above, together show that the
  // program did not save its defaults over a profile it could not read.
  EXPECT_EQ(std::filesystem::file_size(tree_.Path("d/big.ini")), 17u * 1024 * 1024);
  EXPECT_EQ(tree_.Read("d/big.ini").substr(0, 26), "[VYX.0]\nDosPattern=*.kept\n");
}

// In environment mode the summary table names each directory as the count
// lines do: upper-cased.
TEST_F(VyxcliTest, EnvironmentRowsOfTheSummaryTableAreUpperCased) {
  setenv("VYXCLI_LIST", "C:\\src", 1);
  const CliRun run = Run({"--env", "VYXCLI_LIST", "--pattern", "*", "--text", "main"});
  unsetenv("VYXCLI_LIST");
  EXPECT_EQ(run.status, 0) << run.err;
  const Lines lines = SplitLines(run.out);
  // A table row is recognised by ending in a blank and the bare directory. The count line ends in
  // "C:\SRC\" with its backslash and the found file's line in "main.c", so neither can satisfy
  // this check or upset the one for the lower-case form.
  EXPECT_NE(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with(" C:\\SRC"); }),
            lines.end())
      << run.out;
  EXPECT_EQ(std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with(" C:\\src"); }),
            lines.end())
      << run.out;
}

TEST_F(VyxcliTest, HelpNamesEveryOption) {
  const CliRun run = Run({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  std::vector<std::string> words;  // the help text cut at blanks, commas and line ends
  std::size_t start = 0;
  // At the end of the text find_first_of gives npos, which min turns into the text's size; start
  // then becomes size + 1 and the loop ends. Neighbouring separators give empty words, which do no
  // harm: "a, b" is cut into "a", "" and "b".
  for (std::size_t end; start < run.out.size(); start = end + 1) {
    end = std::min(run.out.find_first_of(" ,\n", start), run.out.size());
    words.push_back(run.out.substr(start, end - start));
  }
  // Whole words are compared because several options are the beginning of others. A plain text
  // search for "--no" would be satisfied by "--no-subdirs", and one for "--date" by "--date-kind".
  for (const char* option : {"--drive", "--path", "--pattern", "--patterns", "--exclude", "--no-subdirs", "--env",
                             "--attr", "--size", "--date", "--date-kind", "--not83", "--verbose", "--no-verbose",
                             "--yes", "--no", "--ini", "--help", "--version", "PATH..."}) {
    EXPECT_NE(std::find(words.begin(), words.end(), option), words.end()) << option;
  }
}

// The exit status as a shell reads it: 0 something was found (or a tool
// did its job), 1 nothing was found, 2 an error, with its reason on stderr.
TEST_F(VyxcliTest, ExitStatusTellsFoundNothingFoundAndErrors) {
  // Made for the deleter case, which names the link and must be refused. The check for
  // c/src/main.c at the end of the test shows that the link's target was not emptied either.
  tree_.Symlink(tree_.Path("c/src"), "c/alias");
  const struct {
    const char* name;
    Lines args;
    int status;
    std::string err;  // a part of standard error ("" when it must be empty)
  } cases[] = {
      {"found", {"--drive", "C", "--pattern", "a.c"}, 0, ""},
      {"found in a PATH", {tree_.Path("c/src"), "--pattern", "*.c"}, 0, ""},
      {"text found", {"--drive", "C", "--pattern", "*.c", "--text", "main"}, 0, ""},
      {"nothing found", {"--drive", "C", "--pattern", "*.none"}, 1, ""},
      {"no file holds the text", {"--drive", "D", "--pattern", "*", "--text", "zzz"}, 1, ""},
      {"directories found", {"--drive", "C", "--pattern", "src", "--dirs-only"}, 0, ""},
      {"no directory found", {"--drive", "C", "--pattern", "none", "--dirs-only"}, 1, ""},
      {"duplicates found", {"--drive", "C", "--drive", "D", "--pattern", "x.c", "--duplicates", "name"}, 0,
       "VYX: ? You are searching for duplicate files now."},
      {"no duplicates (--quiet: without the notice)",
       {"--drive", "D", "--pattern", "*", "--duplicates", "name", "--quiet"}, 1, ""},
      {"a directory report is a tool's job", {"--dir-report", "C:\\src"}, 0, ""},
      {"missing start path", {tree_.Path("c/gone")}, 2, tree_.Path("c/gone") + ": No such file or directory\n"},
      {"a PATH that is a file", {tree_.Path("c/a.c")}, 2, ": not a directory"},
      {"missing start directory on a drive", {"--drive", "C", "--path", "gone", "--pattern", "*"}, 2,
       "Unable to change to directory C:\\gone"},
      {"a drive whose directory is missing", {"--drive", "E", "--pattern", "*"}, 2, "Unable to change to drive E:"},
      {"missing directory of the directory report", {"--dir-report", "C:\\gone"}, 2, "C:\\gone"},
      {"usage error", {"--bogus"}, 2, "unknown option '--bogus'"},
      {"refused request", {"--drive", "C", "--pattern", ""}, 2, "No DOS search pattern"},
      {"a replacement that could not be written (read-only file)",
       {"--drive", "C", "--pattern", "ro.txt", "--text", "ro", "--replace", "xy", "--yes"}, 2,
       "vyxcli: the replacements in 1 file could not be written\n"},
      {"a deleter that left a directory (a link is not removed)", {"--delete-dir", "C:\\alias", "--yes"}, 2,
       "is a symbolic link, not a directory"},
      {"a deleter refusing a drive root", {"--delete-dir", "C:\\", "--yes"}, 2, "No crimes on hard disk!"},
      {"a deleter whose question was not answered yes", {"--delete-dir", "C:\\dated"}, 1, "Do you want to remove"},
      {"a command file not written", {"--drive", "C", "--pattern", "a.c", "--make-batch", "Q:\\OUT", "--yes"}, 2,
       "VYX: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, c.status) << run.err;
    // The empty string needs a branch of its own: find("") succeeds in any text, so the partial
    // match below would accept unexpected messages.
    if (c.err.empty()) {
      EXPECT_EQ(run.err, "");
    } else {
      EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    }
  }
  // These checks look at the tree after all cases have run: the read-only file kept its text, and
  // the directory whose deletion was not confirmed kept its file. A status alone would not show
  // that something had been changed before the failure was reported.
  EXPECT_EQ(tree_.Read("c/ro.txt"), "ro");
  EXPECT_TRUE(tree_.Exists("c/dated/old.txt"));
  EXPECT_TRUE(tree_.Exists("c/src/main.c"));
}

// PATH arguments are host directories, relative to the working directory;
// without one (and without --drive, --path and --env) the working directory
// is searched. Each is shown in DOS form through the drive map; one on no
// mapped drive gets a drive letter of its own.
TEST_F(VyxcliTest, PathArgumentsAreHostDirectoriesShownThroughTheDriveMap) {
  tree_.MakeDir("c/-dash");
  tree_.Write("c/-dash/d.c", "d");
  tree_.MakeDir("outside");
  // This directory lies beside c and d, outside the mapped drives. C, D and E are taken by the
  // map, E even though its directory is missing, so the program has to show the file on F.
  tree_.Write("outside/o.c", "o");
  const struct {
    const char* name;
    // Left empty where the PATH arguments are absolute and the working directory does not matter.
    std::string cwd;
    Lines args;
    Lines after_header;
  } cases[] = {
      {"no PATH: the working directory", tree_.Path("c/src"), {"--pattern", "*"},
       {kFilesFound, "       1 File  found on Drive  C:", "C:\\src\\main.c"}},
      {"\".\" is the working directory", tree_.Path("d/lib"), {".", "--pattern=*"},
       {kFilesFound, "       1 File  found on Drive  D:", "D:\\lib\\x.c"}},
      {"a relative PATH, no subdirectories, verbose", tree_.Path("c"), {"dated", "--pattern", "*", "--no-subdirs", "--verbose"},
       Cat({{kFilesFound, "       2 Files found on Drive  C:", "The following Search Option(s) where Specified...",
             "Don't search Subdirectories in Path:", "      C:\\dated", "Matching Dos-Pattern:", "      *",
             "Files Matching Search Criteria:"},
            OnC({{"dated/old.txt"}, {"dated/new.txt"}})})},
      {"PATHs on two drives, in the order given", "", {tree_.Path("d/lib"), tree_.Path("c/src"), "--pattern", "*.c"},
       {kFilesFound, "       1 File  found on Drive  D:", "       1 File  found on Drive  C:", "D:\\lib\\x.c",
        "C:\\src\\main.c"}},
      {"the same directory twice is searched once", tree_.Path("c"), {"src", "../c/src", "--pattern", "*.c"},
       {kFilesFound, "       1 File  found on Drive  C:", "C:\\src\\main.c"}},
      {"after \"--\" a PATH may begin with a dash", tree_.Path("c"), {"--pattern", "*.c", "--", "-dash"},
       {kFilesFound, "       1 File  found on Drive  C:", "C:\\-dash\\d.c"}},
      {"a directory on no mapped drive takes the first free letter", "", {tree_.Path("outside"), "--pattern", "*"},
       {kFilesFound, "       1 File  found on Drive  F:", "F:\\o.c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Lines all = {"--ini", tree_.Path("VYX.INI")};
    all.insert(all.end(), c.args.begin(), c.args.end());
    // Called directly because Run has no parameter for the working directory. The empty string
    // before it is the program's standard input.
    const CliRun run = testing::RunVyxcli(all, tree_, "", c.cwd);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const Lines lines = SplitLines(run.out);
    ASSERT_GE(lines.size(), 3u) << run.out;
    EXPECT_EQ(Lines(lines.begin() + 3, lines.end()), c.after_header);
  }
}

// Every count and size of the report takes the one thousands separator of
// the national settings ("sThousand" of [PM_National], else the locale's,
// else ","), never one per kind of number.
TEST_F(VyxcliTest, EveryNumberOfTheReportTakesTheOneThousandsSeparator) {
  tree_.MakeDir("many");
  // 999 empty files and the one of 5000 bytes make 1000, the smallest count that needs a
  // separator. One run thus shows it in a count, as "1.000", and in a size, as "5.000". Both the
  // pattern and the limit of 6000 bytes let all the files through.
  for (int i = 0; i < 999; ++i) tree_.Write("many/f" + std::to_string(i), "");
  tree_.Write("many/big", std::string(5000, 'b'));
  const std::string prefix = "[PM_National]\niDate=1\nsDate=.\niTime=1\nsTime=:\n";
  const struct {
    const char* name;
    std::string national;
    const char* separator;
  } cases[] = {
      {"a dot", "sThousand=.\n", "."},
      {"an apostrophe", "sThousand='\n", "'"},
      {"not given, in the C locale: a comma", "", ","},
  };
  // The C locale defines no thousands separator, so the case without sThousand reaches the final
  // comma. LC_ALL overrides LANG and the other LC_ variables, which keeps the locale of the
  // machine out of the result.
  setenv("LC_ALL", "C", 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tree_.Write("national.ini", prefix + c.national);
    const CliRun run = testing::RunVyxcli(
        {"--ini", tree_.Path("national.ini"), tree_.Path("many"), "--pattern", "*", "--size", "lt:6000"}, tree_);
    EXPECT_EQ(run.status, 0) << run.err;
    const Lines lines = SplitLines(run.out);
    // The count is right-aligned in eight columns, so the five characters of "1.000" leave three
    // blanks in front, where a single digit has seven.
    const std::string count = std::string("   1") + c.separator + "000 Files found on Drive  F:";
    EXPECT_NE(std::find(lines.begin(), lines.end(), count), lines.end()) << run.out.substr(0, 400);
    const std::string size = std::string("File Size:                ") + "5" + c.separator + "000 / ";
    EXPECT_NE(std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(size); }),
              lines.end())
        << size;
  }
  unsetenv("LC_ALL");
}

// Results that cannot be written to standard output (a full device) are a
// failure, not a success with nothing printed.
TEST_F(VyxcliTest, AnOutputThatCannotBeWrittenIsAFailure) {
  // The program is started by hand because its standard output must be a special device. These
  // strings own the text that argv points to, so they have to live until posix_spawn has returned.
  const std::vector<std::string> args = {VYXCLI_PATH, "--ini", tree_.Path("VYX.INI"), "--drive", "C", "--pattern", "*"};
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  // The argument list must end with a null pointer; without it the spawn would read past the end
  // of the vector.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // On Linux every write to /dev/full fails for lack of space. Output is often buffered, so such a
  // failure may show up only when the buffer is flushed; a program that does not check there would
  // return 0.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, tree_.Path("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // posix_spawn returns the error number itself instead of setting errno, so 0 is the success
  // value. Passing environ gives the program this process's environment, and with it the fixture's
  // drive map.
  ASSERT_EQ(posix_spawn(&pid, VYXCLI_PATH, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // Waiting comes before the error file is read, as the program may still be writing to it until
  // it has ended.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // WEXITSTATUS has a meaning only after a normal exit; a program killed by a signal must fail
  // here and not be compared by its status.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  // One message, naming the failure (its text is the system's).
  const std::string err = tree_.Read("err");
  EXPECT_TRUE(err.starts_with("vyxcli: standard output: ")) << err;
  // A single line end means the failure is reported once, however many writes of the list went
  // wrong.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(VyxcliTest, VersionNamesTheRelease) {
  // The second call adds a drive: --version still prints its one line alone, with no search and no
  // complaint about a missing pattern.
  for (const Lines& args : {Lines{"--version"}, Lines{"--drive=C", "--version"}}) {
    const CliRun run = Run(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "vyxcli (VYX) 7.5c\n");
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace vyx
