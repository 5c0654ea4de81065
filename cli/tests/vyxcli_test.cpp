// The console front end run as a program over fixture trees mapped to
// drives: its exit status, the "VYX: " messages on stderr and the output
// list on stdout. The report's two time lines are only checked for their
// place; everything after them is compared whole.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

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

namespace vyx {
namespace {

using testing::Found;
using Lines = std::vector<std::string>;
using testing::SplitLines;

constexpr const char* kFilesFound = "Files Found on each Drive...";

Lines Cat(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

using testing::CliRun;

class VyxcliTest : public ::testing::Test {
 protected:
  VyxcliTest() {
    LoadNationalSettings(NationalValues{"1", ".", "1", ":"});
    tree_.Write("VYX.INI", "[PM_National]\niDate=1\nsDate=.\niTime=1\nsTime=:\n");
    for (const char* dir : {"c/src", "c/.git", "c/dated", "d/lib"}) tree_.MakeDir(dir);
    tree_.Write("c/a.c", "abc");
    tree_.Write("c/.hidden.c", "h");
    tree_.Write("c/README", "readme");
    tree_.Write("c/ro.txt", "ro", 0444);
    tree_.Write("c/empty.txt", "");
    tree_.Write("c/LongFileName.txt", "long");
    tree_.Write("c/src/main.c", "int main;");
    tree_.Write("c/.git/x.c", "x");
    tree_.Write("c/dated/old.txt", "old");
    tree_.Write("c/dated/new.txt", "new");
    SetWriteTime("c/dated/old.txt", 2001, 5, 10);
    SetWriteTime("c/dated/new.txt", 2001, 5, 12);
    tree_.Write("d/y.C", "y");
    tree_.Write("d/NOTES", "n");
    tree_.Write("d/lib/x.c", "x");
    drives_.emplace("C=" + tree_.Path("c") + ";D=" + tree_.Path("d") + ";E=" + tree_.Path("missing"));
  }

  // Last write and last access at noon of that day, local time.
  void SetWriteTime(const char* rel, int year, int month, int day) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    const timespec times[2] = {{std::mktime(&tm), 0}, {std::mktime(&tm), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, tree_.Path(rel).c_str(), times, 0), 0) << rel;
  }

  // Runs vyxcli with the fixture's VYX.INI and `args`.
  CliRun Run(const Lines& args) const {
    Lines all = {"--ini", tree_.Path("VYX.INI")};
    all.insert(all.end(), args.begin(), args.end());
    return testing::RunVyxcli(all, tree_);
  }

  Lines OnC(std::vector<Found> files) const { return testing::InWalkOrder(tree_.Path("c"), "C:\\", std::move(files)); }
  Lines OnD(std::vector<Found> files) const { return testing::InWalkOrder(tree_.Path("d"), "D:\\", std::move(files)); }

  // The date lines of a file found by last write: write, access, creation.
  Lines DateLines(const char* rel, const char* day) const {
    const auto entry = QueryPathInfo(tree_.Path(rel));
    EXPECT_TRUE(entry.has_value()) << rel;
    const std::string created = entry ? FormatFileDateTime(entry->creation.date, entry->creation.time) : "";
    return {std::string("  Last Write:  ") + day + "  12:00:00 ", std::string("  Last Access: ") + day + "  12:00:00 ",
            "  Creation:    " + created};
  }

  testing::TempTree tree_;
  std::optional<testing::ScopedDriveMap> drives_;
};

TEST_F(VyxcliTest, SearchRunsAndPrintsTheOutputList) {
  setenv("VYXCLI_LIST", "C:\\src;C:\\gone", 1);
  const struct {
    const char* name;
    Lines args;
    Lines after_header;  // the output list from its fourth line on
    std::string err;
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
       "VYX: Unable to change to directory D:\\src ! Reason: Path not found.\n"},
      {"path missing on the second drive", {"--drive", "C", "--drive", "D", "--path", "src", "--pattern", "*.c"},
       Cat({{kFilesFound, "       1 File  found on Drive  C:"}, OnC({{"src/main.c"}})}),
       "VYX: Unable to change to directory D:\\src ! Reason: Path not found.\n"},
      {"drive that cannot be entered", {"--drive", "E", "--drive", "D", "--pattern", "*.c"},
       Cat({{kFilesFound, "       2 Files found on Drive  D:"}, OnD({{"y.C"}, {"lib/x.c"}})}),
       "VYX: Unable to change to drive E: ! Reason: Path not found.\n"},
      {"environment list", {"--env", "VYXCLI_LIST", "--pattern", "*", "--verbose"},
       Cat({{kFilesFound, "       1 File  found on Path C:\\SRC\\", "       0 Files found on Path C:\\GONE\\",
             "The following Search Option(s) where Specified...", "search Environment: VYXCLI_LIST", "      Root!",
             "Matching Dos-Pattern:", "      *", "Files Matching Search Criteria:"},
            OnC({{"src/main.c"}})}),
       "VYX: Unable to change to directory C:\\gone ! Reason: Path not found.\n"
       "VYX: Path C:\\gone\\ in environment VYXCLI_LIST doesn't exist! \nDosFindNext error=3\n"},
      {"nothing found", {"--drive", "C", "--pattern", "*.none"}, {kFilesFound}, ""},
      {"patterns as long as their fields are taken whole",
       {"--drive", "D", "--pattern", std::string(28, '*') + ".c", "--patterns", std::string(31, '*') + "S"},
       Cat({{kFilesFound, "       3 Files found on Drive  D:"}, OnD({{"y.C"}, {"NOTES"}, {"lib/x.c"}})}), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CliRun run = Run(c.args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, c.err);
    const Lines lines = SplitLines(run.out);
    ASSERT_GE(lines.size(), 3u) << run.out;
    EXPECT_EQ(lines[0], "+++  VYX V7.5c Search Report        +++");
    EXPECT_TRUE(lines[1].starts_with("Runtime Start: Date: ")) << lines[1];
    EXPECT_TRUE(lines[2].starts_with("Runtime End:   Date: ")) << lines[2];
    EXPECT_EQ(Lines(lines.begin() + 3, lines.end()), c.after_header);
  }
  unsetenv("VYXCLI_LIST");
}

TEST_F(VyxcliTest, RefusedRequestsAndUsageErrorsPrintNoList) {
  const struct {
    const char* name;
    Lines args;
    int status;
    std::string err;
  } cases[] = {
      {"no pattern", {"--drive", "C", "--pattern", ""}, 1, "VYX: No DOS search pattern has been specified!\n"},
      {"no drive", {"--pattern", "*"}, 1, "VYX: Select a drive to search!\n"},
      {"neither", {"--pattern", ""}, 1,
       "VYX: No DOS search pattern has been specified!\nVYX: Select a drive to search!\n"},
      {"unknown option", {"--bogus"}, 2, "vyxcli: unknown option '--bogus'\nTry 'vyxcli --help'.\n"},
      {"option without its value", {"--drive"}, 2, "vyxcli: --drive needs a value\nTry 'vyxcli --help'.\n"},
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
    EXPECT_EQ(run.out, "");
  }
}

// A bad drive map entry is an error that names it, never a reason to fall
// back to a wider map; a settings file that is a fifo is refused, not
// waited on.
TEST_F(VyxcliTest, BadDriveMapsAndSettingsFilesAreRefusedNotWidened) {
  const std::string good = getenv("VYX_DRIVES");
  for (const char* bad : {"C=relative/dir", "C:/x", "[=/x", "C=/tmp;D"}) {
    SCOPED_TRACE(bad);
    setenv("VYX_DRIVES", bad, 1);
    const CliRun run = Run({"--drive", "C", "--pattern", "*"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("Bad drive map entry '"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("' in VYX_DRIVES"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  unsetenv("VYX_DRIVES");
  // A map longer than 1 040 characters is read whole: its bad last entry counts.
  tree_.Write("map.ini", "[VYX.0]\nDriveMap=C=" + tree_.Path("c") + std::string(1100, ';') + "D=relative\n");
  const CliRun cut = testing::RunVyxcli({"--ini", tree_.Path("map.ini"), "--drive", "C", "--pattern", "a.c"}, tree_);
  EXPECT_EQ(cut.status, 2);
  EXPECT_NE(cut.err.find("Bad drive map entry 'D=relative'"), std::string::npos) << cut.err;
  tree_.Write("map.ini", "[VYX.0]\nDriveMap=C=relative;D=" + tree_.Path("d") + "\n");
  const CliRun profile = testing::RunVyxcli({"--ini", tree_.Path("map.ini"), "--drive", "D", "--pattern", "*"}, tree_);
  EXPECT_EQ(profile.status, 2);
  EXPECT_NE(profile.err.find("Bad drive map entry 'C=relative' in the profile key DriveMap"), std::string::npos)
      << profile.err;
  setenv("VYX_DRIVES", good.c_str(), 1);

  ASSERT_EQ(mkfifo(tree_.Path("fifo.ini").c_str(), 0644), 0);
  const CliRun fifo = Run({"--ini", tree_.Path("fifo.ini"), "--drive", "C", "--pattern", "*"});
  EXPECT_EQ(fifo.status, 2);
  EXPECT_EQ(fifo.err, "vyxcli: --ini " + tree_.Path("fifo.ini") + ": not a readable regular file\n");

  // The profile in its usual place (VYX_INI) that cannot be read whole is
  // named once; the run goes on with the defaults and leaves it as it is.
  tree_.Write("d/big.ini", "[VYX.0]\nDosPattern=*.kept\n");
  std::filesystem::resize_file(tree_.Path("d/big.ini"), 17u * 1024 * 1024);
  setenv("VYX_INI", tree_.Path("d/big.ini").c_str(), 1);
  const CliRun big = testing::RunVyxcli({"--drive", "C", "--pattern", "a.c"}, tree_);
  unsetenv("VYX_INI");
  EXPECT_EQ(big.status, 0);
  EXPECT_EQ(big.err,
            "VYX: The settings file D:\\big.ini cannot be read (it must be a readable file of at most 16 MB). VYX runs "
            "with the default settings and leaves the file as it is.\n");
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
  for (std::size_t end; start < run.out.size(); start = end + 1) {
    end = std::min(run.out.find_first_of(" ,\n", start), run.out.size());
    words.push_back(run.out.substr(start, end - start));
  }
  for (const char* option : {"--drive", "--path", "--pattern", "--patterns", "--exclude", "--no-subdirs", "--env",
                             "--attr", "--size", "--date", "--date-kind", "--not83", "--verbose", "--no-verbose",
                             "--yes", "--no", "--ini", "--help"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), option), words.end()) << option;
  }
}

}  // namespace
}  // namespace vyx
