/*
 * Checks the profile file as it is on disk: what reading keeps and drops, how a write puts out the
 * whole file anew, and which writes are refused. Settings go through a Profile object, which
 * answers reads from memory, so the tests also look at the raw file or open a second Profile to
 * see what was stored. The last two tests write at the same time, from threads sharing one object
 * and from two processes sharing just the file, and look for torn or mixed values.
 */
#include "settings/profile_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "settings/profile_access.h"
#include "settings/tests/profile_test_dir.h"

namespace vyx {
namespace {

using testing_support::ProfileTestDir;
using testing_support::ReadTextFile;
using testing_support::WriteTextFile;

TEST(ProfileFile, RewriteKeepsOtherSectionsAndCommentsAndDropsGarbage) {
  ProfileTestDir dir;
  const std::string path = dir.File("VYX.INI");
  WriteTextFile(path,
                "; written by hand\n"
                "stray=before any section\n"
                "[PM_National]\r\n"
                "  iDate = 1 \r\n"
                "# date separator\n"
                "sDate=/\n"
                "\n"
                "[VYX.0]\n"
                "DosPattern=*.txt\n"
                "this line means nothing\n"
                "Icons=1\n"
                "\x01\x02 binary=1\n"
                "[broken header\n"
                "Icons=2\n"
                "[Other]\n"
                "Key=Value with = and ;\n"
                "[VYX.0]\n"
                "DosPattern=*.cpp\n");
  Profile profile(path);
  EXPECT_EQ(profile.load_result(), ProfileLoad::Read);
  // The four are the entry before any section, the line without an equals sign, the line with
  // control bytes and the header without its closing bracket. That broken header does not end the
  // section, so the Icons=2 after it still belongs to VYX.0.
  EXPECT_EQ(profile.dropped_lines(), 4u);
  EXPECT_EQ(profile.Read("PM_National", "iDate"), "1");
  EXPECT_EQ(profile.Read(kProfileApp, "Icons"), "2");           // the last value wins
  EXPECT_EQ(profile.Read(kProfileApp, "DosPattern"), "*.cpp");  // also across a repeated header
  EXPECT_EQ(profile.Read(kProfileApp, "stray"), std::nullopt);

  // Adding one key makes the profile write out the whole file, which is what the comparison below
  // relies on.
  ASSERT_EQ(profile.Write(kProfileApp, "WPSFolder", "1"), NO_ERROR);
  // Comments stay in place, while blanks around names and values and the carriage returns go. The
  // repeated [VYX.0] is joined to the first one, and DosPattern keeps its first position but takes
  // its last value, "*.cpp".
  EXPECT_EQ(ReadTextFile(path),
            "; written by hand\n"
            "\n"
            "[PM_National]\n"
            "iDate=1\n"
            "# date separator\n"
            "sDate=/\n"
            "\n"
            "[VYX.0]\n"
            "DosPattern=*.cpp\n"
            "Icons=2\n"
            "WPSFolder=1\n"
            "\n"
            "[Other]\n"
            "Key=Value with = and ;\n");
  EXPECT_EQ(Profile(path).dropped_lines(), 0u);
}

TEST(ProfileFile, SectionTextIsDecodedAndWrittenSafely) {
  ProfileTestDir dir;
  const std::string path = dir.File("VYX.INI");
  WriteTextFile(path, "[PM_National]\nsTime = :\nsDate=\".\"\n");
  Profile profile(path);
  // The first value is plain and the second quoted. Both come back without decoration, so callers
  // need not know which form the file uses.
  EXPECT_EQ(ReadSectionText(profile, "PM_National", "sTime"), ":");
  EXPECT_EQ(ReadSectionText(profile, "PM_National", "sDate"), ".");
  EXPECT_EQ(ReadSectionText(profile, "PM_National", "iTime"), std::nullopt);
  EXPECT_EQ(ReadSectionText(profile, "VYX.0", "sTime"), std::nullopt);

  // Outer blanks, a line break and a byte that is not valid UTF-8 each prevent storing this as a
  // plain line. WriteSectionText has to encode it, while Profile::Write would refuse the raw text,
  // as the next test shows for a line break and an outer blank.
  const std::string odd = " two\nlines=\xFF ";
  ASSERT_EQ(WriteSectionText(profile, "PM_National", "iTime", odd), NO_ERROR);
  Profile reopened(path);
  EXPECT_EQ(ReadSectionText(reopened, "PM_National", "iTime"), odd);
  EXPECT_EQ(reopened.dropped_lines(), 0u);
}

// Profile::Write takes the stored form as it is, so it must refuse whatever would read back as
// something else: a key ";Key" would turn into a comment, and a line break would split the value
// in two.
TEST(ProfileFile, NamesAndValuesThatCannotBeStoredAreRefused) {
  ProfileTestDir dir;
  const std::string path = dir.File("VYX.INI");
  Profile profile(path);
  const struct {
    const char* name;
    std::string section, key, stored;
  } cases[] = {
      {"empty section", "", "Key", "v"},
      {"bracket in section", "A]B", "Key", "v"},
      {"empty key", "VYX.0", "", "v"},
      {"equals in key", "VYX.0", "a=b", "v"},
      {"key looks like a comment", "VYX.0", ";Key", "v"},
      {"key looks like a header", "VYX.0", "[Key", "v"},
      {"line break in value", "VYX.0", "Key", "a\nb"},
      {"outer blank in value", "VYX.0", "Key", "a "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(profile.Write(c.section, c.key, c.stored), ERROR_INVALID_PARAMETER) << c.name;
    // A refused entry must not stay in memory either, or a later valid write would carry it into
    // the file.
    EXPECT_EQ(profile.Read(c.section, c.key), std::nullopt) << c.name;
  }
  // With every write refused, the file must not have been created at all.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(ProfileFile, MissingFileIsEmptyAndCreatedByTheFirstWrite) {
  ProfileTestDir dir;
  const std::string path = dir.File("VYX.INI");
  Profile profile(path);
  EXPECT_EQ(profile.load_result(), ProfileLoad::Missing);
  EXPECT_EQ(profile.Read(kProfileApp, "DosPattern"), std::nullopt);
  const ProfileEntry entries[] = {{"Icons", "1"}, {"DosPattern", "*.c"}};
  // Both entries go in with one call, and the file keeps the order in which they were passed.
  ASSERT_EQ(profile.Write(kProfileApp, entries), NO_ERROR);
  EXPECT_EQ(ReadTextFile(path), "[VYX.0]\nIcons=1\nDosPattern=*.c\n");

  // A profile in folders that do not exist yet: the first write makes
  // them, each for the user alone.
  const std::string nested = dir.File("config/vyx/VYX.INI");
  Profile fresh(nested);
  EXPECT_EQ(fresh.load_result(), ProfileLoad::Missing);
  // Opening a profile leaves the disk alone; the folders appear with the first write.
  EXPECT_FALSE(std::filesystem::exists(dir.File("config")));
  ASSERT_EQ(fresh.Write(kProfileApp, "Icons", "0"), NO_ERROR);
  EXPECT_EQ(ReadTextFile(nested), "[VYX.0]\nIcons=0\n");
  struct stat folder {};
  ASSERT_EQ(::stat(dir.File("config/vyx").c_str(), &folder), 0);
  // The mask removes the file type bits and leaves the permissions: 0700 is full access for the
  // owner and none for anybody else.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

// A profile that is there but cannot be read whole is never written: the
// run keeps what it sets in memory, the file stays exactly as it was, and
// the notice names it once. A file of the largest size taken is read.
TEST(ProfileFile, AProfileThatCannotBeReadWholeIsNeverWritten) {
  // Starts the oversized files with a valid setting. If such a file were read in part, DosPattern
  // would come back as "*.kept" and not as missing, which the loop checks.
  static constexpr std::string_view kStart = "[VYX.0]\nDosPattern=*.kept\n";
  const struct {
    const char* name;
    std::function<void(const std::string&)> make;
    ProfileLoad load;
  } cases[] = {
      {"a directory", [](const std::string& path) { std::filesystem::create_directory(path); }, ProfileLoad::Unreadable},
      {"a fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, ProfileLoad::Unreadable},
      {"17 MB",
       [](const std::string& path) {
         // Growing the file with resize_file fills the rest with zero bytes, so the text at its
         // start stays intact and no large text has to be built.
         WriteTextFile(path, std::string(kStart));
         std::filesystem::resize_file(path, 17u * 1024 * 1024);
       },
       ProfileLoad::Unreadable},
      {"one byte too large",
       [](const std::string& path) {
         WriteTextFile(path, std::string(kStart));
         std::filesystem::resize_file(path, kMaxProfileFileSize + 1);
       },
       ProfileLoad::Unreadable},
      {"the largest size taken",
       [](const std::string& path) {
         // Exactly at the limit the file is still read, and the row above is one byte over it.
         // Together they pin down the limit as inclusive.
         WriteTextFile(path, std::string(kStart));
         std::filesystem::resize_file(path, kMaxProfileFileSize);
       },
       ProfileLoad::Read},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProfileTestDir dir;
    const std::string path = dir.File("VYX.INI");
    c.make(path);
    struct stat before {};
    ASSERT_EQ(::lstat(path.c_str(), &before), 0);
    // Only a regular file may be read for comparison: opening the fifo would block, as nothing
    // writes to it.
    const bool regular = S_ISREG(before.st_mode);
    const std::string text_before = regular ? ReadTextFile(path) : "";

    Profile profile(path);
    EXPECT_EQ(profile.load_result(), c.load);
    const APIRET rc = profile.Write(kProfileApp, "Icons", "1");
    EXPECT_EQ(profile.Read(kProfileApp, "Icons"), "1");  // the running program keeps its setting
    // The notice must be there exactly when the load was Unreadable, so the file of the largest
    // size must give none.
    EXPECT_EQ(UnreadableProfileNotice(profile).empty(), c.load != ProfileLoad::Unreadable);
    struct stat after {};
    ASSERT_EQ(::lstat(path.c_str(), &after), 0);
    // This file could be read, so the write was allowed to change it, and the checks for an
    // untouched file below do not apply.
    if (c.load == ProfileLoad::Read) {
      EXPECT_EQ(rc, NO_ERROR);
      EXPECT_EQ(profile.Read(kProfileApp, "DosPattern"), "*.kept");
      continue;
    }
    EXPECT_EQ(rc, ERROR_ACCESS_DENIED);
    EXPECT_EQ(profile.Read(kProfileApp, "DosPattern"), std::nullopt);  // the defaults
    // A file replaced by a new one of the same name would get another inode, so this notices a
    // replacement even if the size and mode are the same.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_size, before.st_size);
    if (regular) {
      // Compared inside EXPECT_TRUE so that a failure does not print both texts, which are
      // megabytes long.
      EXPECT_TRUE(ReadTextFile(path) == text_before);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no file beside it
  }

  ProfileTestDir dir;
  // Missing folders count as a missing profile and not as an unreadable one, so no notice is given
  // and writing is allowed.
  Profile in_missing_dir(dir.File("no/such/dir/VYX.INI"));
  EXPECT_EQ(in_missing_dir.load_result(), ProfileLoad::Missing);
  EXPECT_EQ(UnreadableProfileNotice(in_missing_dir), "");
  EXPECT_EQ(in_missing_dir.Write(kProfileApp, "Icons", "1"), NO_ERROR);  // its folders are made
}

// Every value written below is one of these, complete, so any snapshot of
// the file can be checked for torn writes.
std::string BigValue(int writer, int round) {
  // The letter names the writer and the number at the end the round: writer 1 in round 7 gives
  // 40000 times 'B' and then "7". The length makes a write that is seen half done more likely to
  // show.
  return std::string(40000, static_cast<char>('A' + writer)) + std::to_string(round);
}

bool IsCompleteBigValue(const std::string& value) {
  // 40000 letters and at least one digit of the round number.
  if (value.size() < 40001) return false;
  const char fill = value.front();
  for (std::size_t i = 0; i < 40000; ++i) {
    if (value[i] != fill) return false;
  }
  // Finding nothing but digits from position 40000 on means that no rest of another value follows.
  return value.find_first_not_of("0123456789", 40000) == std::string::npos;
}

// Four threads write through one Profile, each to a key of its own, while a fifth reads. Every
// write puts out the whole file, so it must also carry the newest values of the other writers and
// not undo them.
TEST(ProfileFile, ConcurrentThreadWritersLeaveWholeFileWithEveryLastValue) {
  ProfileTestDir dir;
  const std::string path = dir.File("VYX.INI");
  Profile profile(path);
  constexpr int kWriters = 4;
  constexpr int kRounds = 15;
  std::atomic<bool> failed{false};
  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (!done) {
      for (int w = 0; w < kWriters; ++w) {
        const auto value = profile.Read(kProfileApp, "Big" + std::to_string(w));
        // A key that its writer has not set yet is absent, which is no failure.
        if (value && !IsCompleteBigValue(*value)) failed = true;
      }
    }
  });
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int round = 0; round < kRounds; ++round) {
        if (profile.Write(kProfileApp, "Big" + std::to_string(w), BigValue(w, round)) != NO_ERROR) failed = true;
      }
    });
  }
  for (auto& writer : writers) writer.join();
  // Set after the writers are joined, so the reader goes on checking until the last write. It must
  // come before the reader's join, because the reader stops for nothing else.
  done = true;
  reader.join();
  EXPECT_FALSE(failed);

  Profile reopened(path);
  EXPECT_EQ(reopened.dropped_lines(), 0u);
  for (int w = 0; w < kWriters; ++w) {
    // Each thread writes its own key in order, so the file must hold round 14, the last of 15, for
    // all four.
    EXPECT_EQ(reopened.Read(kProfileApp, "Big" + std::to_string(w)), BigValue(w, kRounds - 1)) << "writer " << w;
  }
}

TEST(ProfileFile, TwoProcessesWritingNeverLeaveBrokenFile) {
  ProfileTestDir dir;
  const std::string path = dir.File("VYX.INI");
  constexpr int kRounds = 25;
  pid_t children[2];
  for (int w = 0; w < 2; ++w) {
    children[w] = ::fork();
    ASSERT_GE(children[w], 0);
    if (children[w] == 0) {
      // Opened after the fork, so each child has a Profile of its own and the two share nothing
      // but the file.
      Profile profile(path);
      int status = 0;
      for (int round = 0; round < kRounds; ++round) {
        const std::string big = BigValue(w, round);
        // Both entries go into one write and name the same writer. The parent can therefore tell a
        // mix of two writes, such as "0" beside a value of 'B's.
        const ProfileEntry entries[] = {{"Writer", w == 0 ? "0" : "1"}, {"Big", big}};
        if (profile.Write(kProfileApp, entries) != NO_ERROR) status = 1;
      }
      ::_exit(status);
    }
  }
  // Watch the file while both write: every snapshot must be one whole profile.
  int snapshots = 0;
  int running = 2;
  // A value of -1 marks a child still running, so one that has ended is not waited for again.
  int exit_codes[2] = {-1, -1};
  while (running > 0) {
    for (int w = 0; w < 2; ++w) {
      int status = 0;
      // With WNOHANG the call returns 0 while the child is running, so the parent goes straight on
      // to take its next snapshot.
      if (exit_codes[w] == -1 && ::waitpid(children[w], &status, WNOHANG) == children[w]) {
        // 99 stands for a child that did not exit normally, for example one ended by a signal. It
        // fails the checks for 0 after the loop.
        exit_codes[w] = WIFEXITED(status) ? WEXITSTATUS(status) : 99;
        --running;
      }
    }
    // Until the first write of either child there is no file, and nothing to check.
    if (!std::filesystem::exists(path)) continue;
    const IniDocument snapshot = ParseIni(ReadTextFile(path));
    ++snapshots;
    ASSERT_EQ(snapshot.dropped_lines, 0u) << "snapshot " << snapshots;
    const std::string* writer = snapshot.Find(kProfileApp, "Writer");
    const std::string* big = snapshot.Find(kProfileApp, "Big");
    ASSERT_TRUE(writer != nullptr && big != nullptr) << "snapshot " << snapshots;
    ASSERT_TRUE(IsCompleteBigValue(*big)) << "snapshot " << snapshots;
    // Writer "0" goes with 'A' and writer "1" with 'B'.
    EXPECT_EQ(big->front(), 'A' + (*writer == "1" ? 1 : 0)) << "snapshot " << snapshots;
  }
  EXPECT_EQ(exit_codes[0], 0);
  EXPECT_EQ(exit_codes[1], 0);

  Profile last(path);
  const auto writer = last.Read(kProfileApp, "Writer");
  // Either child may finish last, so both outcomes are right. Whichever it was, its final round is
  // 24, the last of 25.
  ASSERT_TRUE(writer == "0" || writer == "1");
  EXPECT_EQ(last.Read(kProfileApp, "Big"), BigValue(*writer == "1" ? 1 : 0, kRounds - 1));
  // No temporary file is left beside the profile.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
}  // namespace vyx
