// The desktop results folder: names made from titles, the three folder
// behaviours, links and copies, clashes, the mark that alone lets a folder
// be replaced (and what of it goes), the protection while it is filled
// (tried as an ordinary user), filling from the output list, and a whole
// search with the folder box on whose links must name exactly the listed
// files.
#include "presentation/results_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <set>
#include <thread>

#include "dirtools/tests/tool_test_support.h"
#include "platform/desktop_open.h"
#include "platform/recording_desktop.h"
#include "platform/tests/scoped_env.h"
#include "platform/tests/temp_tree.h"
#include "presentation/folder_fill.h"
#include "presentation/folder_mark.h"
#include "records/tool_activity.h"
#include "search/search_driver.h"
#include "settings/profile_access.h"
#include "settings/profile_file.h"

namespace vyx {
namespace {

using testing::Lines;
using testing::Put;
using testing::TempTree;

TEST(FolderNames, ATitleBecomesOneSafeDirectoryName) {
  const std::string long_name(300, 'x');
  std::string accents;
  for (int i = 0; i < 200; ++i) accents += "\xC3\xA9";  // é, two bytes each
  const struct {
    std::string title;
    std::string name;
  } cases[] = {
      {"VYX Search Results Folder", "VYX Search Results Folder"},
      {"VYX V7.5c search results\nRuntime Start: Date: 12/15/2026 Time:  10:00:00:00 ",
       "VYX V7.5c search results Runtime Start: Date: 12-15-2026 Time:  10:00:00:00"},
      {"a\r\nb\rc\td", "a b c d"},
      {"../../etc/passwd", "..-..-etc-passwd"},
      {"/", "-"},
      {"", "_"},
      {"  .  ", "_"},
      {"..", "_"},
      {long_name, std::string(255, 'x')},
      {accents, accents.substr(0, 254)},
  };
  for (const auto& c : cases) EXPECT_EQ(SafeDirectoryName(c.title), c.name) << c.title;
  EXPECT_EQ(FolderTitle(kFolderNewPerSearch, "Runtime Start: x"), "VYX V7.5c search results\nRuntime Start: x");
  EXPECT_EQ(FolderTitle(kFolderAddTo, "Runtime Start: x"), "VYX Search Results Folder");
  EXPECT_EQ(FolderTitle(kFolderReplace, "Runtime Start: x"), "VYX Search Results Folder");
}

TEST(FolderNames, ATakenNameGetsASuffixBeforeItsExtension) {
  EXPECT_EQ(ClashName("a.txt", 1), "a.txt");
  EXPECT_EQ(ClashName("a.txt", 2), "a (2).txt");
  EXPECT_EQ(ClashName("archive.tar.gz", 3), "archive.tar (3).gz");
  EXPECT_EQ(ClashName(".profile", 2), ".profile (2)");
  EXPECT_EQ(ClashName("README", 12), "README (12)");
  // A folder's name keeps its dots; a long one is cut for the suffix.
  EXPECT_EQ(FolderClashName("found.today", 1), "found.today");
  EXPECT_EQ(FolderClashName("found.today", 2), "found.today (2)");
  std::string accents;
  for (int i = 0; i < 127; ++i) accents += "\xC3\xA9";  // 254 bytes
  EXPECT_EQ(FolderClashName(accents, 3), accents.substr(0, 250) + " (3)");
}

// The default location: the desktop directory of the XDG user directories
// (user-dirs.dirs in XDG_CONFIG_HOME, else ~/.config), else ~/Desktop, else
// the home directory; in DOS form, and the boot drive's DESKTOP when no
// drive holds the home directory. A stored location is kept.
TEST(FolderSettingsLocation, DefaultsToTheUsersDesktopDirectory) {
  const struct {
    const char* name;
    std::optional<std::string> user_dirs;  // "$TREE" stands for the tree's root
    bool in_config_home;                   // user-dirs.dirs in XDG_CONFIG_HOME, not ~/.config
    bool desktop_exists;                   // ~/Desktop is a directory
    std::string home;
    std::optional<std::string> stored;
    std::string expected;
  } cases[] = {
      {"desktop below home", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", false, true, "c/home/me", std::nullopt,
       "C:\\home\\me\\Schreibtisch"},
      {"XDG_CONFIG_HOME is read instead of ~/.config", "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n", true, true, "c/home/me",
       std::nullopt, "C:\\home\\me\\Bureau"},
      {"an absolute directory", "XDG_DESKTOP_DIR=\"$TREE/c/desk/\"\n", false, true, "c/home/me", std::nullopt,
       "C:\\desk"},
      {"the last setting counts, escapes undone, other lines skipped",
       "# XDG_DESKTOP_DIR=\"$HOME/comment\"\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\nXDG_DESKTOP_DIR=\"$HOME/first\"\n"
       "  XDG_DESKTOP_DIR = \"$HOME/My \\\"Desk\\\"\"\n",
       false, true, "c/home/me", std::nullopt, "C:\\home\\me\\My \"Desk\""},
      {"$HOME alone is the home directory", "XDG_DESKTOP_DIR=\"$HOME/\"\n", false, true, "c/home/me", std::nullopt,
       "C:\\home\\me"},
      {"values of other forms are skipped", "XDG_DESKTOP_DIR=Desktop\nXDG_DESKTOP_DIR=\"$HOMEx/y\"\n", false, true,
       "c/home/me", std::nullopt, "C:\\home\\me\\Desktop"},
      {"no user-dirs.dirs: ~/Desktop", std::nullopt, false, true, "c/home/me", std::nullopt,
       "C:\\home\\me\\Desktop"},
      {"no user-dirs.dirs and no ~/Desktop: home", std::nullopt, false, false, "c/home/me", std::nullopt,
       "C:\\home\\me"},
      {"home on no drive: the boot drive's DESKTOP", std::nullopt, false, true, "outside/me", std::nullopt,
       "C:\\DESKTOP"},
      {"a stored location stays", "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", false, true, "c/home/me",
       "D:\\Results", "D:\\Results"},
  };
  for (const auto& c : cases) {
    TempTree tree;
    tree.MakeDir(c.home);
    tree.MakeDir("cfg");
    if (c.desktop_exists) tree.MakeDir(c.home + "/Desktop");
    const std::string config_dir = c.in_config_home ? "cfg" : c.home + "/.config";
    tree.MakeDir(c.home + "/.config");
    if (c.in_config_home) tree.Write(c.home + "/.config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/not-this\"\n");
    if (c.user_dirs) {
      std::string text = *c.user_dirs;
      if (const std::size_t at = text.find("$TREE"); at != std::string::npos) text.replace(at, 5, tree.root());
      tree.Write(config_dir + "/user-dirs.dirs", text);
    }
    testing::ScopedDriveMap drives("C=" + tree.Path("c"));
    testing::ScopedEnv home("HOME", tree.Path(c.home));
    testing::ScopedEnv config_home("XDG_CONFIG_HOME",
                                   c.in_config_home ? std::optional<std::string>(tree.Path("cfg")) : std::nullopt);
    Profile profile(tree.Path("VYX.INI"));
    if (c.stored) {
      ASSERT_EQ(WriteString(profile, profile_keys::kFolderPath, *c.stored), NO_ERROR);
    }
    EXPECT_EQ(LoadFolderSettings(profile).szFolderLocation, c.expected) << c.name;
  }
}

class ResultsFolderTest : public ::testing::Test {
 protected:
  // The desktop lies on a drive of its own, outside the searched one.
  ResultsFolderTest() : drives_("C=" + tree_.Path("c") + ";D=" + tree_.Path("d")) {
    tree_.MakeDir("c");
    tree_.MakeDir("d/Desktop");
    settings_.szFolderLocation = "D:\\Desktop";
    folder_.SetOpener([this](const std::string& dir) { opened_.push_back(dir); });
  }

  std::string FolderPath(const std::string& name = "VYX Search Results Folder") const {
    return tree_.Path("d/Desktop/" + name);
  }
  // The folder's entries, its mark aside.
  Lines Entries(const std::string& name = "VYX Search Results Folder") const {
    Lines names = tree_.List("d/Desktop/" + name);
    std::erase(names, std::string(kFolderMarkName));
    return names;
  }
  std::string LinkTarget(const std::string& path) const {
    char buffer[4096];
    const ssize_t n = readlink(path.c_str(), buffer, sizeof buffer);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
  }

  TempTree tree_;
  testing::ScopedDriveMap drives_;
  RecordingDesktop desktop_;
  ToolActivity tools_;
  ResultsFolder folder_{tools_};
  FolderSettings settings_;
  Lines opened_;
};

TEST_F(ResultsFolderTest, ShadowsAreLinksToTheItemsThemselvesAndTakenNamesGetSuffixes) {
  Put(tree_, "c/one/a.txt", "first");
  Put(tree_, "c/two/a.txt", "second");
  Put(tree_, "c/odd/x\\..\\..\\a.txt", "odd name");
  ASSERT_TRUE(folder_.Create(settings_, "Runtime Start: t"));
  EXPECT_TRUE(tools_.folder_open);
  EXPECT_EQ(opened_, Lines{FolderPath()});
  EXPECT_EQ(folder_.Title(), "VYX Search Results Folder");
  for (const char* item : {"c/one/a.txt", "c/two/a.txt", "c/one/a.txt", "c/odd/x\\..\\..\\a.txt", "c/one"}) {
    EXPECT_TRUE(folder_.Add(tree_.Path(item))) << item;
  }
  folder_.Finish();
  EXPECT_FALSE(tools_.folder_open);
  EXPECT_EQ(Entries(), (Lines{"a (2).txt", "a.txt", "one", "x\\..\\..\\a.txt"}));
  EXPECT_EQ(LinkTarget(FolderPath() + "/a.txt"), tree_.Path("c/one/a.txt"));
  EXPECT_EQ(LinkTarget(FolderPath() + "/a (2).txt"), tree_.Path("c/two/a.txt"));
  EXPECT_EQ(LinkTarget(FolderPath() + "/x\\..\\..\\a.txt"), tree_.Path("c/odd/x\\..\\..\\a.txt"));
  EXPECT_EQ(tree_.Read("d/Desktop/VYX Search Results Folder/a (2).txt"), "second");
  EXPECT_FALSE(folder_.Add(tree_.Path("c/two/a.txt")));  // finished: nothing more goes in
}

TEST_F(ResultsFolderTest, CopiesKeepModeAndTimesAndDirectoriesGetLinks) {
  Put(tree_, "c/src/run.sh", "#!/bin/sh\n", 0750);
  const timespec times[2] = {{1000000000, 0}, {1200000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, tree_.Path("c/src/run.sh").c_str(), times, 0), 0);
  settings_.lObjectBehaviour = kObjectCopies;
  ASSERT_TRUE(folder_.Create(settings_, ""));
  EXPECT_TRUE(folder_.Add(tree_.Path("c/src/run.sh")));
  EXPECT_TRUE(folder_.Add(tree_.Path("c/src/run.sh")));  // a second copy beside the first
  EXPECT_TRUE(folder_.Add(tree_.Path("c/src")));
  folder_.Finish();
  EXPECT_EQ(Entries(), (Lines{"run (2).sh", "run.sh", "src"}));
  struct stat st {};
  ASSERT_EQ(lstat((FolderPath() + "/run.sh").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  EXPECT_EQ(st.st_mtim.tv_sec, 1200000000);
  EXPECT_EQ(tree_.Read("d/Desktop/VYX Search Results Folder/run.sh"), "#!/bin/sh\n");
  EXPECT_EQ(LinkTarget(FolderPath() + "/src"), tree_.Path("c/src"));
}

TEST_F(ResultsFolderTest, BehavioursReplaceKeepOrMakeANewFolderAndNeverTouchLinkTargets) {
  Put(tree_, "c/f1.txt", "1");
  Put(tree_, "c/f2.txt", "2");
  // Replace: the second folder holds only the second file; the first file stays.
  ASSERT_TRUE(folder_.Create(settings_, ""));
  folder_.Add(tree_.Path("c/f1.txt"));
  ASSERT_TRUE(folder_.Create(settings_, ""));  // finishes the open folder first
  folder_.Add(tree_.Path("c/f2.txt"));
  folder_.Finish();
  EXPECT_EQ(Entries(), Lines{"f2.txt"});
  EXPECT_EQ(tree_.Read("c/f1.txt"), "1");
  // Add to: the folder is kept.
  settings_.lFolderBehaviour = kFolderAddTo;
  ASSERT_TRUE(folder_.Create(settings_, ""));
  folder_.Add(tree_.Path("c/f1.txt"));
  folder_.Finish();
  EXPECT_EQ(Entries(), (Lines{"f1.txt", "f2.txt"}));
  // A new folder per search, titled with the start time of each.
  settings_.lFolderBehaviour = kFolderNewPerSearch;
  ASSERT_TRUE(folder_.Create(settings_, "Runtime Start: Date: 1/2/2024 Time: 10:00"));
  folder_.Finish();
  ASSERT_TRUE(folder_.Create(settings_, "Runtime Start: Date: 1/2/2024 Time: 10:01"));
  folder_.Finish();
  EXPECT_EQ(tree_.List("d/Desktop"),
            (Lines{"VYX Search Results Folder", "VYX V7.5c search results Runtime Start: Date: 1-2-2024 Time: 10:00",
                   "VYX V7.5c search results Runtime Start: Date: 1-2-2024 Time: 10:01"}));
}

TEST_F(ResultsFolderTest, WhatStandsAtTheFoldersNameIsNeverFollowedOrLost) {
  Put(tree_, "c/elsewhere/keep.txt", "keep");
  tree_.Symlink(tree_.Path("c/elsewhere"), "d/Desktop/VYX Search Results Folder");
  for (const int32_t behaviour : {kFolderAddTo, kFolderReplace}) {
    settings_.lFolderBehaviour = behaviour;
    EXPECT_TRUE(folder_.Create(settings_, ""));  // neither through the link nor in its place
    folder_.Add(tree_.Path("c/elsewhere/keep.txt"));
    folder_.Finish();
  }
  EXPECT_EQ(LinkTarget(FolderPath()), tree_.Path("c/elsewhere"));
  EXPECT_EQ(tree_.List("c/elsewhere"), Lines{"keep.txt"});
  EXPECT_EQ(Entries("VYX Search Results Folder (2)"), Lines{"keep.txt"});

  // A location that is not there yet (a desktop never used) is made.
  settings_.szFolderLocation = "D:\\Fresh";
  EXPECT_TRUE(folder_.Create(settings_, ""));
  folder_.Finish();
  EXPECT_EQ(tree_.List("d/Fresh"), Lines{"VYX Search Results Folder"});
  settings_.szFolderLocation = "D:\\Desktop";

  Put(tree_, "d/Desktop/plain", "a file");
  EXPECT_TRUE(folder_.Create(settings_, "", "plain"));  // a file of that name is not taken away
  folder_.Finish();
  EXPECT_EQ(tree_.Read("d/Desktop/plain"), "a file");
  EXPECT_EQ(folder_.HostDirectory(), FolderPath("plain (2)"));
}

std::string Hex(std::string_view bytes) {
  std::string out;
  for (const char c : bytes) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned char>(c));
    out += digits;
  }
  return out;
}

// The line of a mark that lists `path` as the copy `name`.
std::string CopyLine(const std::string& name, const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return "C " + Hex(name) + " " + std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
         std::to_string(st.st_mtim.tv_sec) + " " + std::to_string(st.st_mtim.tv_nsec) + "\n";
}

// Only a folder this program made carries its mark, and only such a folder
// is replaced or added to: then the links and copies the mark lists go if
// they are still what was made, and nothing else. Whatever else has the
// name stays as it is (a directory of the user's, one with a mark that is
// no mark of this user, a forged list) and the folder takes the next free
// name, which the notice says.
TEST_F(ResultsFolderTest, OnlyAMarkedFolderIsReplacedAndOnlyWhatItsMarkListsGoes) {
  Put(tree_, "c/new.txt", "new");
  Put(tree_, "c/old.txt", "old");
  Put(tree_, "c/outside.txt", "outside");
  const std::string pdfs = "d/Desktop/PDFs";
  const std::string mark = pdfs + "/" + std::string(kFolderMarkName);
  // The folder PDFs as a previous fill left it: a link or a copy of old.txt.
  auto fill_before = [&](int32_t objects) {
    FolderSettings before = settings_;
    before.lObjectBehaviour = objects;
    ASSERT_TRUE(folder_.Create(before, "", "PDFs"));
    ASSERT_TRUE(folder_.Add(tree_.Path("c/old.txt")));
    folder_.Finish();
  };
  auto append_to_mark = [&](const std::string& line) {
    std::FILE* file = std::fopen(tree_.Path(mark).c_str(), "a");
    ASSERT_NE(file, nullptr);
    std::fputs(line.c_str(), file);
    std::fclose(file);
  };
  struct Case {
    const char* name;
    std::function<void()> prepare;
    int32_t behaviour;
    std::string folder;  // where the new link went
    Lines pdfs;          // what PDFs holds afterwards
  };
  std::vector<Case> cases = {
      {"a directory of the user's",
       [&] {
         Put(tree_, pdfs + "/thesis.pdf", "thesis");
         tree_.MakeDir(pdfs + "/sub");
       },
       kFolderReplace, "PDFs (2)", {"sub", "thesis.pdf"}},
      {"added to: a directory of the user's", [&] { Put(tree_, pdfs + "/thesis.pdf", "thesis"); }, kFolderAddTo,
       "PDFs (2)", {"thesis.pdf"}},
      {"a mark the user wrote",
       [&] {
         Put(tree_, mark, "old.txt\n");
         Put(tree_, pdfs + "/old.txt", "mine");
       },
       kFolderReplace, "PDFs (2)", {".vyx-folder", "old.txt"}},
      {"the program's copy, beside the user's own files",
       [&] {
         fill_before(kObjectCopies);
         Put(tree_, pdfs + "/mine.txt", "mine");
         tree_.MakeDir(pdfs + "/sub");
       },
       kFolderReplace, "PDFs", {".vyx-folder", "mine.txt", "new.txt", "sub"}},
      {"the program's link, added to", [&] { fill_before(kObjectShadows); }, kFolderAddTo, "PDFs",
       {".vyx-folder", "new.txt", "old.txt"}},
      {"a copy the user replaced with a file of the same name",
       [&] {
         fill_before(kObjectCopies);
         ASSERT_EQ(unlink(tree_.Path(pdfs + "/old.txt").c_str()), 0);
         Put(tree_, pdfs + "/old.txt", "the user's");
       },
       kFolderReplace, "PDFs", {".vyx-folder", "new.txt", "old.txt"}},
      {"a link the user replaced with a link elsewhere",
       [&] {
         fill_before(kObjectShadows);
         ASSERT_EQ(unlink(tree_.Path(pdfs + "/old.txt").c_str()), 0);
         tree_.Symlink(tree_.Path("c/outside.txt"), pdfs + "/old.txt");
       },
       kFolderReplace, "PDFs", {".vyx-folder", "new.txt", "old.txt"}},
      {"a list naming a directory and names outside the folder",
       [&] {
         fill_before(kObjectShadows);
         tree_.MakeDir(pdfs + "/sub");
         append_to_mark(CopyLine("sub", tree_.Path(pdfs + "/sub")));
         append_to_mark(CopyLine("../../c/outside.txt", tree_.Path("c/outside.txt")));
         append_to_mark(CopyLine(tree_.Path("c/outside.txt"), tree_.Path("c/outside.txt")));
       },
       kFolderReplace, "PDFs", {".vyx-folder", "new.txt", "sub"}},
      {"a mark that is a link to a true one",
       [&] {
         fill_before(kObjectShadows);
         ASSERT_EQ(rename(tree_.Path(pdfs).c_str(), tree_.Path("d/Desktop/real").c_str()), 0);
         Put(tree_, pdfs + "/old.txt", "mine");
         tree_.Symlink(tree_.Path("d/Desktop/real/.vyx-folder"), mark);
       },
       kFolderReplace, "PDFs (2)", {".vyx-folder", "old.txt"}},
      {"a mark with a second name",
       [&] {
         fill_before(kObjectShadows);
         ASSERT_EQ(link(tree_.Path(mark).c_str(), tree_.Path("d/mark-copy").c_str()), 0);
       },
       kFolderReplace, "PDFs (2)", {".vyx-folder", "old.txt"}},
  };
  if (geteuid() == 0) {  // only root can give the mark away
    cases.push_back({"a mark of another user's",
                     [&] {
                       fill_before(kObjectShadows);
                       ASSERT_EQ(lchown(tree_.Path(mark).c_str(), 65534, 65534), 0);
                     },
                     kFolderReplace, "PDFs (2)", {".vyx-folder", "old.txt"}});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* dir : {"d/Desktop", "d/mark-copy"}) std::filesystem::remove_all(tree_.Path(dir));
    tree_.MakeDir("d/Desktop");
    settings_.lFolderBehaviour = kFolderReplace;
    c.prepare();
    const std::string old_text = tree_.Exists(pdfs + "/old.txt") ? tree_.Read(pdfs + "/old.txt") : "";
    settings_.lFolderBehaviour = c.behaviour;
    ASSERT_TRUE(folder_.Create(settings_, "", "PDFs"));
    EXPECT_TRUE(folder_.Add(tree_.Path("c/new.txt")));
    folder_.Finish();
    EXPECT_EQ(folder_.HostDirectory(), FolderPath(c.folder));
    EXPECT_EQ(LinkTarget(FolderPath(c.folder) + "/new.txt"), tree_.Path("c/new.txt"));
    EXPECT_EQ(tree_.List(pdfs), c.pdfs);
    if (std::ranges::find(c.pdfs, "old.txt") != c.pdfs.end()) {
      EXPECT_EQ(tree_.Read(pdfs + "/old.txt"), old_text);
    }
    EXPECT_EQ(folder_.NameNotice(),
              c.folder == "PDFs" ? "" : "\"PDFs\" is left as it is (not made by VYX); the results folder is \"PDFs (2)\".");
    EXPECT_EQ(tree_.Read("c/outside.txt"), "outside");
  }
}

// While entries are added the folder has no write permission, so nobody
// can remove them; finishing gives it back. Run as an ordinary user, for
// whom the permission is in force.
TEST_F(ResultsFolderTest, TheFolderIsProtectedWhileItIsFilled) {
  Put(tree_, "c/f.txt", "f");
  testing::GiveToNobody(tree_.root());
  const std::string result = testing::RunAsNobody([this] {
    Lines steps;
    if (!folder_.Create(settings_, "")) return std::string("no folder");
    folder_.Add(tree_.Path("c/f.txt"));
    struct stat st {};
    stat(FolderPath().c_str(), &st);
    steps.push_back(std::to_string(st.st_mode & 0222));
    steps.push_back(unlink((FolderPath() + "/f.txt").c_str()) == 0 ? "removed" : "kept");
    folder_.Add(tree_.Path("c/f.txt"));  // the same link: already there
    folder_.Finish();
    stat(FolderPath().c_str(), &st);
    steps.push_back(std::to_string(st.st_mode & 0200));
    steps.push_back(unlink((FolderPath() + "/f.txt").c_str()) == 0 ? "removed" : "kept");
    return testing::Encode(steps);
  });
  EXPECT_EQ(testing::Decode(result), (Lines{"0", "kept", "128", "removed"}));
}

TEST_F(ResultsFolderTest, FillingFromTheListTakesTheEntriesThatKeepAHostPath) {
  StopRequests stops;
  OutputList list(stops);
  list.AppendOutputLine("+++  report line");
  EXPECT_FALSE((FillResultsFolder(folder_, tools_, list, settings_, ""), tools_.folder_open));
  EXPECT_EQ(desktop_.errors(), Lines{"No Files in Output of last Search"});
  EXPECT_TRUE(tree_.List("d/Desktop").empty());  // no folder made

  Put(tree_, "c/a.txt", "a");
  Put(tree_, "c/b.txt", "b");
  list.AppendFileLine("C:\\a.txt", tree_.Path("c/a.txt"));
  list.AppendOutputLine("Line: 1");
  list.AppendOutputLine("C:\\b.txt");  // no host path: a line read back is not trusted
  list.AppendFileLine("C:\\b.txt", tree_.Path("c/b.txt"));
  desktop_.Clear();
  bool ended = false;
  ASSERT_TRUE(StartFillFolder(folder_, tools_, list, settings_, "", "My Title", [&ended] { ended = true; }));
  folder_.fill_thread.join();
  EXPECT_TRUE(ended);
  EXPECT_FALSE(tools_.folder_filling);
  EXPECT_EQ(desktop_.errors(), Lines{"Search results folder successfully created."});
  EXPECT_EQ(Entries("My Title"), (Lines{"a.txt", "b.txt"}));

  desktop_.Clear();
  tools_.folder_stop = true;  // Cancel before the first entry
  FillResultsFolder(folder_, tools_, list, settings_, "", "Stopped");
  EXPECT_EQ(desktop_.errors(), Lines{"Filling search results folder with found objects stopped."});
  EXPECT_TRUE(Entries("Stopped").empty());
  EXPECT_FALSE(folder_.IsOpen());

  // A directory of the user's with the title's name stays; the message says where the folder is.
  desktop_.Clear();
  tools_.folder_stop = false;
  Put(tree_, "d/Desktop/My Title (2)/mine.txt", "mine");
  FillResultsFolder(folder_, tools_, list, settings_, "", "My Title (2)");
  EXPECT_EQ(desktop_.errors(), Lines{"Search results folder successfully created.\n\"My Title (2)\" is left as it is "
                                     "(not made by VYX); the results folder is \"My Title (2) (2)\"."});
  EXPECT_EQ(tree_.List("d/Desktop/My Title (2)"), Lines{"mine.txt"});
  EXPECT_EQ(Entries("My Title (2) (2)"), (Lines{"a.txt", "b.txt"}));

  desktop_.Clear();
  settings_.szFolderLocation = "Q:\\nowhere";
  FillResultsFolder(folder_, tools_, list, settings_, "");
  EXPECT_EQ(desktop_.errors(), Lines{"I can't open the search results folder."});
}

// A view that puts found items into the folder when the folder box is on,
// as the main window does.
class FolderView final : public SearchView {
 public:
  FolderView(ResultsFolder& folder, const SearchState& state) : folder_(folder), state_(state) {}
  void AddToResultsFolder(std::string_view, std::string_view host_path) override {
    if (state_.iWpsFolder == 1) folder_.Add(host_path);
  }

 private:
  ResultsFolder& folder_;
  const SearchState& state_;
};

// A search that finds the folder's name taken by a directory of the user's
// leaves it and says in its report which name the folder got.
TEST_F(ResultsFolderTest, ASearchSaysInItsReportWhichNameTheFolderGot) {
  Put(tree_, "c/notes.txt", "notes");
  Put(tree_, "d/Desktop/VYX Search Results Folder/mine.txt", "mine");
  Profile profile(tree_.Path("VYX.INI"));
  ASSERT_EQ(WriteString(profile, profile_keys::kFolderPath, "D:\\Desktop"), NO_ERROR);
  SearchSession session;
  FolderView view(folder_, session.state);
  session.SetView(&view);
  InstallResultsFolder(session, folder_, profile);
  session.selection.drives = {'C'};
  session.state.pszDosPattern = "*.txt";
  session.state.iWpsFolder = 1;
  ASSERT_EQ(StartSearch(session), StartResult::Started);
  WaitForSearch(session);
  Lines report;
  session.output.ForEachEntry(0, [&report](std::string_view text, std::string_view) { report.emplace_back(text); });
  const std::string notice =
      "\"VYX Search Results Folder\" is left as it is (not made by VYX); the results folder is \"VYX Search Results "
      "Folder (2)\".";
  EXPECT_NE(std::ranges::find(report, notice), report.end()) << testing::Encode(report);
  EXPECT_EQ(Entries(), Lines{"mine.txt"});
  EXPECT_EQ(Entries("VYX Search Results Folder (2)"), Lines{"notes.txt"});
}

TEST_F(ResultsFolderTest, ASearchWithTheFolderBoxOnFillsAFolderOfLinksToExactlyTheListedFiles) {
  Put(tree_, "c/docs/notes.txt", "needle in notes");
  Put(tree_, "c/docs/other.txt", "nothing");
  Put(tree_, "c/odd/x\\..\\..\\secret.txt", "needle in an odd name");
  Put(tree_, "c/secret.txt", "the file the odd name would map back to");
  Put(tree_, "c/docs/line\nbreak.txt", "needle behind a line break");
  Profile profile(tree_.Path("VYX.INI"));
  ASSERT_EQ(WriteString(profile, profile_keys::kFolderPath, "D:\\Desktop"), NO_ERROR);

  for (const bool text_search : {false, true}) {
    SCOPED_TRACE(text_search ? "text search" : "file search");
    SearchSession session;
    FolderView view(folder_, session.state);
    session.SetView(&view);
    InstallResultsFolder(session, folder_, profile);
    session.selection.drives = {'C'};
    session.state.pszDosPattern = "*.txt";
    session.state.iWpsFolder = 1;
    if (text_search) session.state.text_search.SetText(0, "needle", '^', '$');
    ASSERT_EQ(StartSearch(session), StartResult::Started);
    WaitForSearch(session);
    EXPECT_FALSE(folder_.IsOpen());  // finished with the search

    std::multiset<std::string> listed;
    session.output.ForEachEntry(0, [&listed](std::string_view text, std::string_view host) {
      if (text.size() >= 2 && text[1] == ':' && !host.empty()) listed.emplace(host);
    });
    std::multiset<std::string> linked;
    for (const std::string& name : Entries()) {
      const std::string link = FolderPath() + "/" + name;
      const std::string target = LinkTarget(link);
      linked.insert(target);
      EXPECT_EQ(tree_.Read("d/Desktop/VYX Search Results Folder/" + name), tree_.Read(target.substr(tree_.root().size() + 1)));
    }
    EXPECT_EQ(linked, listed);
    EXPECT_EQ(listed.count(tree_.Path("c/odd/x\\..\\..\\secret.txt")), 1u);
    EXPECT_EQ(listed.size(), text_search ? 3u : 5u);
  }

  // Opening a link with the desktop opens the file: the opener is handed
  // the link and reads the file through it.
  const std::string opener = tree_.Path("opener.sh");
  // The opener renames its copy into place: it appears with its whole content.
  Put(tree_, "opener.sh", "#!/bin/sh\ncat \"$1\" > \"$1.part\" && mv \"$1.part\" \"$1.opened\"\n", 0755);
  ::setenv("VYX_OPENER", opener.c_str(), 1);
  const std::string link = FolderPath() + "/notes.txt";
  Lines names = Entries();
  ASSERT_NE(std::find(names.begin(), names.end(), "notes.txt"), names.end());
  chmod(FolderPath().c_str(), 0755);
  EXPECT_TRUE(OpenWithDesktop(link));
  ::unsetenv("VYX_OPENER");
  for (int i = 0; i < 500 && !tree_.Exists("d/Desktop/VYX Search Results Folder/notes.txt.opened"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(tree_.Read("d/Desktop/VYX Search Results Folder/notes.txt.opened"), "needle in notes");
}

}  // namespace
}  // namespace vyx
