/*
 * Checks how profile values are read with their defaults and rules, and what saving them leaves in
 * the file. The fixture's With writes a VYX.INI and opens it, the Load and Read functions turn its
 * text into typed values, and the tests that save then reopen the file to see what was stored. The
 * home directory, boot drive and desktop are passed to the loaders by the caller, so the tables
 * can vary them without touching the machine's own settings.
 */
#include "settings/profile_settings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/sysinfo.h"
#include "platform/tests/scoped_env.h"
#include "platform/tests/temp_tree.h"
#include "platform/user_dirs.h"
#include "settings/profile_access.h"
#include "settings/profile_ini.h"
#include "settings/profile_undo_limit.h"
#include "settings/profile_working_options.h"
#include "settings/tests/profile_test_dir.h"

namespace vyx {
namespace {

using namespace profile_keys;
using testing_support::ProfileTestDir;
using testing_support::WriteTextFile;

class ProfileSettings : public ::testing::Test {
 protected:
  // A profile whose file holds "[VYX.0]" and the given lines (none: no file).
  std::unique_ptr<Profile> With(const std::optional<std::string>& vyx_lines) {
    // With nullopt nothing is written, so a file left by an earlier With in the same test is
    // opened as it stands. An empty string is different: it writes a file with just the section
    // line.
    if (vyx_lines) WriteTextFile(path_, "[VYX.0]\n" + *vyx_lines);
    return std::make_unique<Profile>(path_);
  }
  std::unique_ptr<Profile> Reopen() { return std::make_unique<Profile>(path_); }

  // dir_ must stay above path_: members are initialised in the order they are declared, and path_
  // asks dir_ for its name.
  ProfileTestDir dir_;
  std::string path_ = dir_.File("VYX.INI");
};

TEST(ProfileKeyTable, EveryKeyIsStorableAndItsDefaultFits) {
  const auto table = ProfileKeyTable();
  // Adding or removing a key means changing this number as well.
  EXPECT_EQ(table.size(), 55u);
  std::set<std::string_view> names;
  for (const ProfileKeyInfo& key : table) {
    EXPECT_TRUE(names.insert(key.name).second) << key.name << " listed twice";
    EXPECT_TRUE(IsValidIniKey(key.name)) << key.name;
    if (key.kind == KeyKind::String) {
      // Strictly less, because the size has to leave room for the closing NUL: a key of size 2,
      // like the meta characters below, holds one character.
      EXPECT_LT(key.default_text.size(), key.size) << key.name;
    }
    if (key.kind == KeyKind::Data) {
      EXPECT_GT(key.size, 0u) << key.name;
    }
  }
  // The set now holds the whole table, so this also shows that each meta character key is one of
  // its entries.
  for (const StringKey& key : MetaCharKeys()) {
    EXPECT_TRUE(names.contains(key.name)) << key.name;
    EXPECT_EQ(key.size, 2u) << key.name;
  }
}

TEST_F(ProfileSettings, MissingFileYieldsEveryDefault) {
  const auto profile = With(std::nullopt);
  // Acts as a desktop that cannot be found. LoadFolderPath takes a function here, not a value, and
  // then falls back to a folder on C:.
  const auto no_desktop = [] { return std::optional<std::string>(); };

  EXPECT_EQ(ReadString(*profile, kDosPattern), "*");
  EXPECT_EQ(ReadString(*profile, kSearchText), "");
  EXPECT_EQ(ReadString(*profile, kDrives), "");
  EXPECT_EQ(ReadString(*profile, kSwapperDatDir), "UNDEFINED");
  EXPECT_EQ(ReadString(*profile, kPrintFontPointSize), "8.0");
  EXPECT_EQ(ReadInteger(*profile, kWPSFolder), 0);
  EXPECT_EQ(ReadInteger(*profile, kScheduleMethod), 1);
  EXPECT_EQ(LoadConfigSysSaveFile(*profile, "C:\\CONFIG.SYS", std::nullopt), "C:\\CONFIG_VYX.ORIG");
  EXPECT_EQ(LoadWriteFile(*profile, std::nullopt), "C:\\RESULTS.TXT");
  EXPECT_EQ(LoadFolderPath(*profile, no_desktop), "C:\\DESKTOP");
  EXPECT_EQ(LoadEditorSettings(*profile), (EditorSettings{"EPM.EXE", "C:\\OS2\\APPS", "'%LINE%'"}));
  EXPECT_EQ(LoadBatchDefaults(*profile, std::nullopt), (BatchDefaults{"VYXGEN", "C:\\"}));
  EXPECT_EQ(LoadFolderBehaviour(*profile), 28008);
  EXPECT_EQ(LoadObjectBehaviour(*profile), 28013);
  EXPECT_EQ(LoadBubbleHelp(*profile), 1);
  EXPECT_EQ(LoadListboxFont(*profile), std::nullopt);
  EXPECT_EQ(LoadPrintFont(*profile), std::nullopt);
  EXPECT_EQ(LoadPathItems(*profile), PathItemsBlock{});
  EXPECT_EQ(LoadEnvPathItems(*profile), PathItemsBlock{});
  const MetaCharSlots slots = LoadMetaChars(*profile);
  // One character per slot, 15 in all, so this string also fixes the order of the slots.
  EXPECT_EQ(std::string(slots.begin(), slots.end()), "\\*?#@%!/>^$[]{}");
  EXPECT_EQ(ReadData(*profile, kWindowPos), std::vector<uint8_t>(36, 0));

  // The comparison is with a default-constructed WorkingOptions, so the member defaults and the
  // key defaults have to be changed together.
  const WorkingOptions options = LoadWorkingOptions(*profile);
  const WorkingOptions defaults;
  EXPECT_EQ(options.file_size_limit, defaults.file_size_limit);
  EXPECT_EQ(options.threads_limit, defaults.threads_limit);
  EXPECT_EQ(options.schedule_method, defaults.schedule_method);
  EXPECT_EQ(options.warn_on_replace_strings, defaults.warn_on_replace_strings);
  EXPECT_EQ(options.display_found_line, defaults.display_found_line);
  EXPECT_EQ(options.context_lines, defaults.context_lines);
  EXPECT_EQ(options.bubble_help, defaults.bubble_help);
  // "Regular expr.?" means the pattern language unless the profile says so.
  EXPECT_EQ(options.regular_expressions, 0);
  EXPECT_EQ(options.regex_utf8, 0);
}

// The undo store's limit: bytes, or K, M, G (binary); anything else reads
// as the default 256M.
TEST_F(ProfileSettings, UndoStoreLimitTakesBytesOrABinaryUnit) {
  // 17179869184 is 2^34 and G multiplies by 2^30, which makes 2^64, one more than uint64_t can
  // hold; the result is the default, not a wrapped 0. An empty value also reads as the default,
  // while a stored 0 stays 0. A unit may be a small letter, 64k being 65536, and outer blanks are
  // ignored, but 12 MB is refused as a whole.
  const struct {
    const char* stored;  // nullptr: no such line
    uint64_t limit;
  } cases[] = {
      {nullptr, uint64_t{256} << 20},
      {"", uint64_t{256} << 20},
      {"16", 16},
      {"0", 0},
      {"64k", uint64_t{64} << 10},
      {" 2M ", uint64_t{2} << 20},
      {"1G", uint64_t{1} << 30},
      {"5T", uint64_t{256} << 20},
      {"12 MB", uint64_t{256} << 20},
      {"-1", uint64_t{256} << 20},
      {"17179869184G", uint64_t{256} << 20},  // beyond 64 bits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "missing");
    const auto profile = With(c.stored ? "UndoStoreLimit=" + std::string(c.stored) + "\n" : std::string());
    EXPECT_EQ(LoadUndoStoreLimit(*profile), c.limit);
  }
}

TEST_F(ProfileSettings, DefaultFileNamesGoToTheUsersPlacesOnlyForTheExactDefault) {
  const std::optional<std::string> no_home;
  const std::optional<std::string> home = "D:\\home\\me";
  const struct {
    const char* name;
    // A reference, not a copy: the loop below tells the two keys apart by address, and a copied
    // key would never match kWriteFile.
    const StringKey& key;
    std::optional<std::string> stored;
    std::optional<std::string> home;
    std::string config_sys;
    char boot_drive;
    std::string expected;
  } cases[] = {
      {"missing, in the home directory", kWriteFile, std::nullopt, home, "", 'C', "D:\\home\\me\\RESULTS.TXT"},
      {"stored default, in the home directory", kWriteFile, "RESULTS.TXT", home, "", 'C',
       "D:\\home\\me\\RESULTS.TXT"},
      {"home at a drive's root", kWriteFile, std::nullopt, "E:\\", "", 'C', "E:\\RESULTS.TXT"},
      {"missing, no home on a drive: boot drive D", kWriteFile, std::nullopt, no_home, "", 'D', "D:\\RESULTS.TXT"},
      {"stored default, no home on a drive", kWriteFile, "RESULTS.TXT", no_home, "", 'E', "E:\\RESULTS.TXT"},
      {"small letters are not the default", kWriteFile, "results.txt", home, "", 'C', "results.txt"},
      {"a full path", kWriteFile, "F:\\OUT\\R.TXT", home, "", 'C', "F:\\OUT\\R.TXT"},
      {"save file beside CONFIG.SYS", kConfigSysSaveFile, std::nullopt, home, "C:\\etc\\CONFIG.SYS", 'C',
       "C:\\etc\\CONFIG_VYX.ORIG"},
      {"save file beside CONFIG.SYS in a root", kConfigSysSaveFile, "CONFIG_VYX.ORIG", home, "E:\\CONFIG.SYS", 'C',
       "E:\\CONFIG_VYX.ORIG"},
      {"save file of the environment's text, at home", kConfigSysSaveFile, std::nullopt, home, "<environment>", 'C',
       "D:\\home\\me\\CONFIG_VYX.ORIG"},
      {"save file of a name without directory, at home", kConfigSysSaveFile, std::nullopt, home, "CONFIG.SYS", 'C',
       "D:\\home\\me\\CONFIG_VYX.ORIG"},
      {"save file of the environment's text, no home", kConfigSysSaveFile, std::nullopt, no_home, "<environment>", 'x',
       "X:\\CONFIG_VYX.ORIG"},
      {"save file in small letters", kConfigSysSaveFile, "config_vyx.orig", home, "C:\\etc\\CONFIG.SYS", 'C',
       "config_vyx.orig"},
      {"save file stored with a path", kConfigSysSaveFile, "D:\\SAVE.SYS", home, "C:\\etc\\CONFIG.SYS", 'C',
       "D:\\SAVE.SYS"},
  };
  for (const auto& c : cases) {
    const auto profile = With(c.stored ? std::string(c.key.name) + "=" + *c.stored + "\n" : "");
    const std::string value = &c.key == &kWriteFile
                                  ? LoadWriteFile(*profile, c.home, c.boot_drive)
                                  : LoadConfigSysSaveFile(*profile, c.config_sys, c.home, c.boot_drive);
    EXPECT_EQ(value, c.expected) << c.name;
  }
}

TEST_F(ProfileSettings, TheHomeDirectoryComesFromHomeThroughTheDriveMap) {
  testing::TempTree tree;
  tree.MakeDir("c/home/me");
  tree.MakeDir("outside");
  // Makes the folder c of the tree drive C. The folder outside lies next to it, so a home there
  // has no DOS path.
  testing::ScopedDriveMap drives("C=" + tree.Path("c"));
  const struct {
    const char* name;
    std::string home;
    std::optional<std::string> expected;
  } cases[] = {
      {"home on drive C", tree.Path("c/home/me"), "C:\\home\\me"},
      {"trailing slashes go", tree.Path("c/home/me//"), "C:\\home\\me"},
      {"home on no drive", tree.Path("outside"), std::nullopt},
  };
  // The batch directory is stored empty, which reads like a missing one, so the home from the
  // table decides its value too.
  const auto profile = With("DefBatchFileDirName=\n");
  for (const auto& c : cases) {
    testing::ScopedEnv home("HOME", c.home);
    const std::optional<std::string> dos = UserHomeDosPath();
    EXPECT_EQ(dos, c.expected) << c.name;
    EXPECT_EQ(LoadWriteFile(*profile, dos, BootDrive()), c.expected.value_or("C:") + "\\RESULTS.TXT") << c.name;
    EXPECT_EQ(LoadBatchDefaults(*profile, dos).directory, c.expected.value_or("C:") + "\\") << c.name;
  }
}

TEST_F(ProfileSettings, FolderRuleKeepsOnlyDrivePaths) {
  const struct {
    const char* name;
    std::optional<std::string> stored;
    std::optional<std::string> desktop;
    std::string expected;
  } cases[] = {
      {"drive path stays", "D:\\RESULTS", "C:\\home\\me\\Desktop", "D:\\RESULTS"},
      {"plain name becomes the desktop", "RESULTS", "C:\\home\\me\\Desktop", "C:\\home\\me\\Desktop"},
      {"plain name without desktop", "RESULTS", std::nullopt, "C:\\RESULTS"},
      {"missing without desktop", std::nullopt, std::nullopt, "C:\\DESKTOP"},
      {"drive only", "D:", std::nullopt, "C:\\D:"},
      {"forward slash", "D:/x", "C:\\Desk", "C:\\Desk"},
  };
  for (const auto& c : cases) {
    const auto profile = With(c.stored ? "FolderPath=" + *c.stored + "\n" : "");
    const std::string value = LoadFolderPath(*profile, [&] { return c.desktop; });
    EXPECT_EQ(value, c.expected) << c.name;
  }
}

TEST_F(ProfileSettings, EditorAndBatchDefaults) {
  const std::optional<std::string> no_home;
  const std::optional<std::string> home = "C:\\home\\me";
  // The line argument is filled in only when no arguments are stored and the editor is EPM.EXE, in
  // small or capital letters; VI gets none. A home directory used for batch files is closed by a
  // backslash, and without a home the directory is C:\.
  const struct {
    const char* name;
    std::string lines;
    std::optional<std::string> home;
    EditorSettings editor;
    BatchDefaults batch;
  } cases[] = {
      {"epm in small letters gets the line argument",
       "EditorName=epm.exe\nEditorInvokation=\n",
       no_home,
       {"epm.exe", "C:\\OS2\\APPS", "'%LINE%'"},
       {"VYXGEN", "C:\\"}},
      {"stored arguments stay",
       "EditorName=EPM.EXE\nEditorInvokation=-r\n",
       no_home,
       {"EPM.EXE", "C:\\OS2\\APPS", "-r"},
       {"VYXGEN", "C:\\"}},
      {"another editor gets no argument",
       "EditorName=VI\nEditorPath=C:\\usr\\bin\n",
       no_home,
       {"VI", "C:\\usr\\bin", ""},
       {"VYXGEN", "C:\\"}},
      {"empty values read as defaults",
       "EditorName=\nDefBatchFileName=\nDefBatchFileDirName=\n",
       no_home,
       {"EPM.EXE", "C:\\OS2\\APPS", "'%LINE%'"},
       {"VYXGEN", "C:\\"}},
      {"stored batch values",
       "DefBatchFileName=RUNALL\nDefBatchFileDirName=D:\\CMD\n",
       home,
       {"EPM.EXE", "C:\\OS2\\APPS", "'%LINE%'"},
       {"RUNALL", "D:\\CMD"}},
      {"missing batch directory is the home directory, closed by a backslash",
       "",
       home,
       {"EPM.EXE", "C:\\OS2\\APPS", "'%LINE%'"},
       {"VYXGEN", "C:\\home\\me\\"}},
      {"empty batch directory is the home directory",
       "DefBatchFileDirName=\n",
       home,
       {"EPM.EXE", "C:\\OS2\\APPS", "'%LINE%'"},
       {"VYXGEN", "C:\\home\\me\\"}},
      {"a stored root stays",
       "DefBatchFileDirName=C:\\\n",
       home,
       {"EPM.EXE", "C:\\OS2\\APPS", "'%LINE%'"},
       {"VYXGEN", "C:\\"}},
  };
  for (const auto& c : cases) {
    const auto profile = With(c.lines);
    EXPECT_EQ(LoadEditorSettings(*profile), c.editor) << c.name;
    EXPECT_EQ(LoadBatchDefaults(*profile, c.home), c.batch) << c.name;
  }

  // Written values are cut to what the keys hold and come back from the file.
  auto profile = With(std::nullopt);
  // The editor name keeps 12 of its 18 characters and the batch name 9 of 11, yet both saves
  // return NO_ERROR: cutting is not reported as a failure.
  ASSERT_EQ(SaveEditorSettings(*profile, {"LONGEDITORNAME.EXE", "C:\\ED", "+%LINE%"}), NO_ERROR);
  ASSERT_EQ(SaveBatchDefaults(*profile, {"ABCDEFGHIJK", "E:\\"}), NO_ERROR);
  profile = Reopen();
  EXPECT_EQ(LoadEditorSettings(*profile), (EditorSettings{"LONGEDITORNA", "C:\\ED", "+%LINE%"}));
  EXPECT_EQ(LoadBatchDefaults(*profile, "C:\\home"), (BatchDefaults{"ABCDEFGHI", "E:\\"}));
}

TEST_F(ProfileSettings, BehavioursAndBubbleHelp) {
  // The values are stored as the hex digits of their bytes, lowest byte first: 666D0000 is 0x6D66,
  // or 28006, and the two bytes 0100 are 1. A stored 0 means the default for the two behaviours,
  // 28008 and 28013, but for the bubble help it is a real value and stays 0.
  const struct {
    const char* name;
    std::string lines;
    int32_t folder, object;
    int16_t bubble_help;
  } cases[] = {
      {"stored values", "FolderBehaviour=666D0000\nObjectBehaviour=6C6D0000\nBubbleHelp=0000\n", 28006, 28012, 0},
      {"stored zeros", "FolderBehaviour=00000000\nObjectBehaviour=00000000\nBubbleHelp=0100\n", 28008, 28013, 1},
      {"missing", "", 28008, 28013, 1},
  };
  for (const auto& c : cases) {
    const auto profile = With(c.lines);
    EXPECT_EQ(LoadFolderBehaviour(*profile), c.folder) << c.name;
    EXPECT_EQ(LoadObjectBehaviour(*profile), c.object) << c.name;
    EXPECT_EQ(LoadBubbleHelp(*profile), c.bubble_help) << c.name;
  }
  auto profile = With(std::nullopt);
  ASSERT_EQ(SaveFolderBehaviour(*profile, 28007), NO_ERROR);
  ASSERT_EQ(SaveObjectBehaviour(*profile, 28012), NO_ERROR);
  ASSERT_EQ(SaveBubbleHelp(*profile, 0), NO_ERROR);
  profile = Reopen();
  // Reads the raw text to pin the stored form, which a round trip alone would not show: 28007 is
  // 0x6D67, so 67 6D 00 00.
  EXPECT_EQ(profile->Read(kProfileApp, "FolderBehaviour"), "676D0000");
  EXPECT_EQ(profile->Read(kProfileApp, "BubbleHelp"), "0000");
  EXPECT_EQ(LoadFolderBehaviour(*profile), 28007);
  EXPECT_EQ(LoadObjectBehaviour(*profile), 28012);
  EXPECT_EQ(LoadBubbleHelp(*profile), 0);
}

TEST_F(ProfileSettings, WindowPositionRule) {
  const DialogFontMetrics metrics{7, 16};
  // The fields run flags, cy, cx, y, x. When height and width are both 0, the position counts as
  // dialog units: x 10 becomes 10 * 7 / 4 = 17, rounded down, and y 20 becomes 20 * 16 / 8 = 40,
  // while the size becomes 665 by 460. With just the width 0, the record is used as stored.
  const struct {
    const char* name;
    std::optional<SwpRecord> stored;
    SwpRecord expected;
  } cases[] = {
      {"missing", std::nullopt, {0, 460, 665, 0, 0, 0, 0, 0, 0}},
      {"no size, position in dialog units", SwpRecord{3, 0, 0, 20, 10, 0, 0, 0, 0}, {3, 460, 665, 40, 17, 0, 0, 0, 0}},
      {"only the width is 0", SwpRecord{0, 300, 0, 5, 6, 0, 0, 0, 0}, {0, 300, 0, 5, 6, 0, 0, 0, 0}},
      {"whole record", SwpRecord{0x1F, 480, 640, 100, 200, 1, 2, 3, 4}, {0x1F, 480, 640, 100, 200, 1, 2, 3, 4}},
  };
  for (const auto& c : cases) {
    auto profile = With("");
    if (c.stored) {
      ASSERT_EQ(SaveWindowPos(*profile, *c.stored), NO_ERROR) << c.name;
      profile = Reopen();
    }
    EXPECT_EQ(LoadWindowPos(*profile, metrics), c.expected) << c.name;
  }
}

TEST_F(ProfileSettings, FontsMetaCharactersAndPathItemsRoundTrip) {
  auto profile = With(std::nullopt);
  const FontAttrs list_font{56, 0, 3, "Mono", 0, 850, 14, 8, 0, 0};
  const FontAttrs no_face{56, 1, 2, "", 3, 4, 5, 6, 7, 8};
  const MetaCharSlots slots{'~', '+', '.', 'd', 'a', 'w', 'W', 'c', 'C', '<', '>', '(', ')', '[', ']'};
  PathItemsBlock paths{0x5555, 2, {"C:\\", "D:\\DATA", "E:\\"}};
  const PathItemsBlock config{0x6666, 9, {"LIBPATH", "PATH"}};
  ASSERT_EQ(SaveListboxFont(*profile, list_font), NO_ERROR);
  ASSERT_EQ(SavePrintFont(*profile, no_face), NO_ERROR);
  ASSERT_EQ(SaveMetaChars(*profile, slots), NO_ERROR);
  ASSERT_EQ(SavePathItems(*profile, paths), NO_ERROR);
  ASSERT_EQ(SaveConfigPathItems(*profile, config), NO_ERROR);

  profile = Reopen();
  EXPECT_EQ(LoadListboxFont(*profile), list_font);
  EXPECT_EQ(LoadPrintFont(*profile), std::nullopt);  // no face name stored
  EXPECT_EQ(LoadMetaChars(*profile), slots);
  EXPECT_EQ(ReadString(*profile, kNumeric), "d");  // slot 3 is Numeric, slot 4 Alpha
  EXPECT_EQ(ReadString(*profile, kAlpha), "a");
  paths.reserved = 0;  // written as 0 for the main window's list only
  EXPECT_EQ(LoadPathItems(*profile), paths);
  EXPECT_EQ(LoadConfigPathItems(*profile), config);
  // This list was not saved, so it must still be empty: writing the other two may not reach its
  // key.
  EXPECT_EQ(LoadEnvPathItems(*profile), PathItemsBlock{});
}

TEST_F(ProfileSettings, TextValuesRoundTripThroughTheFileAndAreCutToTheirKey) {
  // The case with an embedded NUL gives its length, 5, because a string built from the literal
  // alone would already end at ab and test nothing.
  const struct {
    const char* name;
    std::string written;
    std::string read_back;
  } cases[] = {
      {"line breaks and separators", "a\nb\r=c;[d]", "a\nb\r=c;[d]"},
      {"outer blanks", "  both  ", "  both  "},
      {"non-UTF-8 bytes", "\xFF\xFE\x80 x", "\xFF\xFE\x80 x"},
      {"quotes and backslashes", "\"C:\\\"", "\"C:\\\""},
      {"cut at an embedded NUL", std::string("ab\0cd", 5), "ab"},
      {"far longer than the key", std::string(5000, 'x'), std::string(260, 'x')},
  };
  for (const auto& c : cases) {
    auto profile = With("");
    ASSERT_EQ(WriteString(*profile, kSearchText, c.written), NO_ERROR) << c.name;
    EXPECT_EQ(ReadString(*profile, kSearchText), c.read_back) << c.name;
    profile = Reopen();
    EXPECT_EQ(ReadString(*profile, kSearchText), c.read_back) << c.name;
    // A line break written raw would split the value over two lines, so no part of a value may end
    // up as a line that the reader drops.
    EXPECT_EQ(profile->dropped_lines(), 0u) << c.name;
  }
}

TEST_F(ProfileSettings, WorkingOptionsOutsideTheDialogRangesReadAsDefaults) {
  // A number is read from the start of the text, so 12abc gives 12. Values out of range are not
  // clamped but replaced by the default: 4096 threads read as 100, not 4095, and 100 context lines
  // read as 3. The flag 70000 does not fit int16_t and reads as 1, where a plain cast would give
  // 4464.
  const struct {
    const char* name;
    std::string lines;
    uint64_t file_size_limit;
    int32_t threads_limit, context_lines;
    int16_t schedule_method;
  } cases[] = {
      {"typed with trailing letters", "FileSizeLimit=12abc\nThreadsLimit=50x\n", 12, 50, 3, 1},
      {"largest accepted thread count", "ThreadsLimit=4095\nContextLines=0\n", 0, 4095, 0, 1},
      {"zero threads", "ThreadsLimit=0\n", 0, 100, 3, 1},
      {"too many threads", "ThreadsLimit=4096\n", 0, 100, 3, 1},
      {"negative values", "ThreadsLimit=-1\nFileSizeLimit=-5\nContextLines=-2\n", 0, 100, 3, 1},
      {"context lines above 99", "ContextLines=100\n", 0, 100, 3, 1},
      {"no number at all", "ThreadsLimit=many\nContextLines=\nScheduleMethod=x\n", 0, 100, 3, 1},
      {"flag beyond 16 bits", "ScheduleMethod=70000\n", 0, 100, 3, 1},
      {"stored flag", "ScheduleMethod=0\n", 0, 100, 3, 0},
  };
  for (const auto& c : cases) {
    const auto profile = With(c.lines);
    const WorkingOptions options = LoadWorkingOptions(*profile);
    EXPECT_EQ(options.file_size_limit, c.file_size_limit) << c.name;
    EXPECT_EQ(options.threads_limit, c.threads_limit) << c.name;
    EXPECT_EQ(options.context_lines, c.context_lines) << c.name;
    EXPECT_EQ(options.schedule_method, c.schedule_method) << c.name;
  }

  auto profile = With(std::nullopt);
  WorkingOptions options;
  // file_size_limit, threads_limit, context_lines and the two regex values differ from their
  // defaults, so one that was not stored would come back changed.
  options.file_size_limit = 65536;
  options.threads_limit = 16;
  options.schedule_method = 0;
  options.warn_on_access_denied = 1;
  options.warn_on_replace_strings = 0;
  options.verbose_search_results = 1;
  options.display_found_line = 0;
  options.context_lines = 7;
  options.bubble_help = 0;
  options.regular_expressions = 1;
  options.regex_utf8 = 1;
  ASSERT_EQ(SaveWorkingOptions(*profile, options), NO_ERROR);
  profile = Reopen();
  // Stored as plain decimal text, unlike the hex bytes of FolderBehaviour.
  EXPECT_EQ(profile->Read(kProfileApp, "ThreadsLimit"), "16");
  const WorkingOptions loaded = LoadWorkingOptions(*profile);
  EXPECT_EQ(loaded.file_size_limit, 65536u);
  EXPECT_EQ(loaded.threads_limit, 16);
  EXPECT_EQ(loaded.schedule_method, 0);
  EXPECT_EQ(loaded.warn_on_access_denied, 1);
  EXPECT_EQ(loaded.warn_on_replace_strings, 0);
  EXPECT_EQ(loaded.verbose_search_results, 1);
  EXPECT_EQ(loaded.display_found_line, 0);
  EXPECT_EQ(loaded.context_lines, 7);
  EXPECT_EQ(loaded.bubble_help, 0);
  EXPECT_EQ(loaded.regular_expressions, 1);
  EXPECT_EQ(loaded.regex_utf8, 1);
  // Pins the key name as well: a wrong name used for both saving and loading would still pass the
  // round trip.
  EXPECT_EQ(profile->Read(kProfileApp, "RegularExpressions"), "1");
}

}  // namespace
}  // namespace vyx
