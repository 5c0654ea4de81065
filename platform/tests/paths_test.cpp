/*
 * Checks the translation between DOS paths and host paths, the current directory kept for each
 * drive, and the opening of files through either kind of name. The fixture maps drives C and D to
 * two directories of a temporary tree, so what a DOS path should reach is known exactly. Drive
 * settings and current directories are shared state: ConfigureDrives starts them afresh, and later
 * calls in a test build on what earlier ones left. Splitting and joining work on text alone and
 * are tested without the fixture.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include "platform/current_dir.h"
#include "platform/dos_path.h"
#include "platform/file_location.h"
#include "platform/tests/temp_tree.h"
#include "platform/unique_fd.h"

namespace vyx {
namespace {

using testing::ScopedDriveMap;
using testing::TempTree;

class PathsTest : public ::testing::Test {
 protected:
  // The map is built from paths in tree_, so tree_ must stay declared before map_: members are
  // initialised in the order of their declaration. The two directories do not exist yet at this
  // point, only their names.
  PathsTest() : map_("C=" + tree_.Path("c") + ";D=" + tree_.Path("d")) {}
  void SetUp() override {
    tree_.MakeDir("c/home/Docs");
    tree_.MakeDir("d");
    tree_.Write("c/home/x.txt", "lower");
    ConfigureDrives();  // the drives exist now: fresh current directories
  }
  // The argument brings its own leading slash, as in C("/home"); C("") is the root of the drive
  // without a trailing slash.
  std::string C(std::string_view relative) const { return tree_.Path("c") + std::string(relative); }

  TempTree tree_;
  ScopedDriveMap map_;
};

// Needs a host file system that tells upper from lower case, since x.txt and X.TXT must exist side
// by side.
TEST_F(PathsTest, LooksUpACaseOnlyWhenTheExactNameIsMissing) {
  EXPECT_EQ(DosToHost("C:\\HOME\\X.TXT"), C("/home/x.txt")) << "only the lower-case file exists";

  tree_.Write("c/home/X.TXT", "upper");
  EXPECT_EQ(DosToHost("C:\\HOME\\X.TXT"), C("/home/X.TXT")) << "the exact case exists too";
  EXPECT_EQ(DosToHost("C:\\HOME\\x.txt"), C("/home/x.txt")) << "and the lower case is still found";
  // "X.TXT" sorts before "x.txt" because the byte of X, 0x58, is less than that of x, 0x78.
  EXPECT_EQ(DosToHost("C:\\HOME\\X.txt"), C("/home/X.TXT")) << "neither exact: the first in byte order";
}

TEST_F(PathsTest, ConvertsDosPathsToHostPaths) {
  struct Case {
    const char* dos;
    std::optional<std::string> host;
  };
  // Components that exist take their case from the disk, and from the first missing one on the
  // text is kept as given: "docs\Missing\Below" becomes "Docs/Missing/Below". A ".." at the root
  // of a drive stays there, and a drive that is not mapped gives nullopt.
  const Case cases[] = {
      {"C:\\", C("")},
      {"C:\\home\\x.txt", C("/home/x.txt")},
      {"c:/HOME/docs", C("/home/Docs")},
      {"C:\\home\\..\\home\\.\\X.TXT", C("/home/x.txt")},
      {"C:\\..\\..\\home", C("/home")},
      {"C:\\home\\\\x.txt", C("/home/x.txt")},
      {"C:\\home\\new file.txt", C("/home/new file.txt")},
      {"C:\\NOPE\\Sub\\F", C("/NOPE/Sub/F")},
      {"C:\\home\\docs\\Missing\\Below", C("/home/Docs/Missing/Below")},
      {"D:\\", tree_.Path("d")},
      {"Q:\\x", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DosToHost(c.dos), c.host) << c.dos;
}

TEST_F(PathsTest, ConvertsHostPathsToDosPaths) {
  // The byte 0xe9 alone is not valid UTF-8; it must pass through unchanged, as host names are
  // plain bytes.
  tree_.Write("c/home/caf\xe9.txt", "");
  struct Case {
    std::string host;
    std::optional<std::string> dos;
  };
  // "d/new" is never created, so a host path need not exist to be converted. "elsewhere" lies
  // beside both drive roots and therefore has no DOS name.
  const Case cases[] = {
      {C(""), "C:\\"},
      {C("/home/x.txt"), "C:\\home\\x.txt"},
      {C("/home/Docs/"), "C:\\home\\Docs"},
      {C("/home/caf\xe9.txt"), "C:\\home\\caf\xe9.txt"},
      {tree_.Path("d/new"), "D:\\new"},
      {tree_.Path("elsewhere"), std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(HostToDos(c.host), c.dos) << c.host;
}

TEST_F(PathsTest, KeepsACurrentDirectoryPerDrive) {
  EXPECT_EQ(CurrentDirectory('C'), "C:\\");
  EXPECT_EQ(CurrentDirectory('D'), "D:\\");
  EXPECT_EQ(CurrentDirectory('Q'), std::nullopt);

  // A lower-case drive letter is accepted and reported in upper case.
  ASSERT_EQ(SetCurrentDrive('c'), NO_ERROR);
  EXPECT_EQ(CurrentDrive(), 'C');
  ASSERT_EQ(SetCurrentDirectory("C:\\HOME"), NO_ERROR);
  EXPECT_EQ(CurrentDirectory('C'), "C:\\home") << "stored in the case found on disk";
  ASSERT_EQ(SetCurrentDirectory("DOCS"), NO_ERROR) << "relative to the current directory";
  EXPECT_EQ(CurrentDirectory('C'), "C:\\home\\Docs");
  // Leaves C: in C:\home, which the relative cases below count on.
  ASSERT_EQ(SetCurrentDirectory(".."), NO_ERROR);

  struct Case {
    const char* dos;
    std::string host;
  };
  const Case relative[] = {
      {"x.txt", C("/home/x.txt")},
      {"C:x.txt", C("/home/x.txt")},
      {"C:", C("/home")},
      {"Docs\\..\\x.txt", C("/home/x.txt")},
      {"\\home", C("/home")},
      {"D:y", tree_.Path("d/y")},
  };
  for (const Case& c : relative) EXPECT_EQ(DosToHost(c.dos), c.host) << c.dos;
  // The full path is formed from text: "docs\.." cancels out and X.TXT keeps the case typed,
  // although the file on disk is x.txt. Only the part from the current directory has the case of
  // the disk.
  EXPECT_EQ(FullDosPath("docs\\..\\X.TXT"), "C:\\home\\X.TXT");
  // The drive letter becomes upper case, the trailing backslash goes, and D: still stands at its
  // root.
  EXPECT_EQ(FullDosPath("d:sub\\"), "D:\\sub");

  ASSERT_EQ(SetCurrentDrive('D'), NO_ERROR);
  EXPECT_EQ(DosToHost("y"), tree_.Path("d/y"));
  EXPECT_EQ(CurrentDirectory('C'), "C:\\home") << "the other drive keeps its directory";

  // A drive that is not mapped has its own error code; a missing directory and a path that names a
  // file share the other one.
  EXPECT_EQ(SetCurrentDrive('Q'), ERROR_INVALID_DRIVE);
  EXPECT_EQ(SetCurrentDirectory("Q:\\"), ERROR_INVALID_DRIVE);
  EXPECT_EQ(SetCurrentDirectory("C:\\home\\x.txt"), ERROR_PATH_NOT_FOUND) << "a file";
  EXPECT_EQ(SetCurrentDirectory("C:\\nowhere"), ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(CurrentDrive(), 'D') << "failures change nothing";
  EXPECT_EQ(CurrentDirectory('C'), "C:\\home");
}

TEST_F(PathsTest, StartsInTheProcessDirectoryOnItsDrive) {
  // With a null buffer getcwd allocates the result, which free releases below. The directory
  // belongs to the whole process, so it is put back for the tests that follow.
  char* old = getcwd(nullptr, 0);
  ASSERT_EQ(chdir(C("/home/Docs").c_str()), 0);
  // The process directory is taken over when the drives are configured, so this call has to come
  // after chdir. D: does not hold that directory and starts at its root.
  ConfigureDrives();
  EXPECT_EQ(CurrentDrive(), 'C');
  EXPECT_EQ(CurrentDirectory('C'), "C:\\home\\Docs");
  EXPECT_EQ(CurrentDirectory('D'), "D:\\");
  ASSERT_EQ(chdir(old), 0);
  free(old);
}

TEST(DosPath, SplitsAndJoins) {
  struct SplitCase {
    const char* path;
    char drive;
    const char* directory;
    const char* name;
  };
  // The directory part keeps its trailing separator, which tells "C:\dir\" with an empty name from
  // a file called dir. Only a letter makes a drive, so "1:" stays in the directory part.
  const SplitCase splits[] = {
      {"C:\\dir\\sub\\file.txt", 'C', "\\dir\\sub\\", "file.txt"},
      {"c:file", 'C', "", "file"},
      {"dir/file", 0, "dir/", "file"},
      {"C:\\dir\\", 'C', "\\dir\\", ""},
      {"file", 0, "", "file"},
      {"1:\\x", 0, "1:\\", "x"},
  };
  for (const SplitCase& c : splits) {
    const DosPathParts parts = SplitDosPath(c.path);
    EXPECT_EQ(parts.drive, c.drive) << c.path;
    EXPECT_EQ(parts.directory, c.directory) << c.path;
    EXPECT_EQ(parts.name, c.name) << c.path;
  }

  struct JoinCase {
    const char* directory;
    const char* name;
    const char* joined;
  };
  // A separator is added only where none is there. "C:" gets none either: "C:\f.txt" would mean
  // the root, while "C:f.txt" means the current directory of the drive.
  const JoinCase joins[] = {
      {"C:\\dir", "f.txt", "C:\\dir\\f.txt"},
      {"C:\\dir\\", "f.txt", "C:\\dir\\f.txt"},
      {"C:", "f.txt", "C:f.txt"},
      {"", "f.txt", "f.txt"},
      {"C:\\", "f.txt", "C:\\f.txt"},
  };
  for (const JoinCase& c : joins) EXPECT_EQ(JoinDosPath(c.directory, c.name), c.joined) << c.directory;

  EXPECT_TRUE(IsAbsoluteDosPath("C:\\x"));
  EXPECT_TRUE(IsAbsoluteDosPath("/x"));
  // A drive letter alone does not make a path absolute, since "C:x" depends on the current
  // directory of C:.
  EXPECT_FALSE(IsAbsoluteDosPath("C:x"));
  EXPECT_FALSE(IsAbsoluteDosPath(""));
}

// A file is opened from the first place its location holds: the open
// directory and name, else the host path, else the DOS name; a DOS name
// that names another file is never used once a better place is known.
TEST_F(PathsTest, OpensALocatedFileFromTheFirstPlaceItHolds) {
  // Each file holds a different word, so the text read back tells which place was used.
  tree_.Write("c/home/walked.txt", "walked");
  tree_.Write("c/home/given.txt", "given");
  tree_.Write("c/home/named.txt", "named");
  // The cases store the bare descriptor number, so this owner must live until the loop is done.
  const UniqueFd home(open(C("/home").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(home);
  const std::string given = C("/home/given.txt");
  const std::string gone = C("/home/gone.txt");  // the locations below only view these
  struct Case {
    const char* name;
    FileLocation where;
    std::optional<std::string> read;  // nullopt: the open fails
  };
  // A place that fails is not followed by the next one: "gone.txt" is missing from the open
  // directory, and the open fails although the host path beside it names an existing file.
  const Case cases[] = {
      {"directory and name first", {home.get(), "walked.txt", given, "C:\\HOME\\NAMED.TXT"}, "walked"},
      {"then the host path", {-1, {}, given, "C:\\HOME\\NAMED.TXT"}, "given"},
      {"then the DOS name", {-1, {}, {}, "C:\\HOME\\NAMED.TXT"}, "named"},
      {"a name gone from the directory is missing", {home.get(), "gone.txt", given, {}}, std::nullopt},
      {"a host path gone is missing", {-1, {}, gone, "C:\\HOME\\NAMED.TXT"}, std::nullopt},
      {"a DOS name on no drive", {-1, {}, {}, "Q:\\X.TXT"}, std::nullopt},
  };
  for (const Case& c : cases) {
    auto file = OpenLocatedFile(c.where);
    ASSERT_EQ(file.has_value(), c.read.has_value()) << c.name;
    if (!file) continue;
    char bytes[16] = {};
    const auto got = ReadFile(*file, bytes, sizeof bytes);
    ASSERT_TRUE(got) << c.name;
    // ReadFile gives the number of bytes read, which sets the length of the string compared.
    EXPECT_EQ(std::string(bytes, *got), *c.read) << c.name;
  }
  EXPECT_EQ(LocatedHostPath({-1, {}, given, "C:\\HOME\\NAMED.TXT"}), given);
  // The DOS name is looked up on disk, so the result has the lower-case name found there.
  EXPECT_EQ(LocatedHostPath({-1, {}, {}, "C:\\HOME\\NAMED.TXT"}), C("/home/named.txt"));
  EXPECT_EQ(LocatedHostPath({-1, {}, {}, "Q:\\X.TXT"}), std::nullopt);
}

}  // namespace
}  // namespace vyx
