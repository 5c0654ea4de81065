#include "search/file_loading.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "maintenance/tests/path_test_tree.h"
#include "platform/recording_desktop.h"
#include "search/search_session.h"
#include "search/tests/matcher_double.h"

namespace vyx {
namespace {

using testing_support::MatcherDouble;
using testing_support::PathTestTree;

TEST(FileLoadingTest, ReplacementGetsRoomToGrow) {
  struct Case {
    uint64_t size;
    bool replacement;
    uint64_t expected;
  };
  // Without replacement the size is unchanged. With it, 30 percent is added and the fraction
  // dropped, plus 2500 bytes below 10000: 100 gives 130 + 2500 = 2630, and 9999 gives 12998 + 2500
  // = 15498. From 10000 on the 2500 falls away, so 10000 gets 13000, less than 9999 does.
  const Case cases[] = {
      {0, false, 0},        {5000, false, 5000},  {5000, true, 9000},        {3, true, 2503},
      {9999, true, 15498},  {10000, true, 13000}, {1000001, true, 1300001}, {100, true, 2630},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SearchBufferSize(c.size, c.replacement), c.expected)
        << "size " << c.size << (c.replacement ? " with" : " without") << " replacement";
  }
}

TEST(FileLoadingTest, ErrorTextsFollowTheCodeAndTheWarningOption) {
  struct Case {
    bool write;
    APIRET code;
    int16_t warn;
    const char* expected;  // nullptr: nothing shown
  };
  // Texts are compared to the letter, including the different endings of the open and write forms.
  // Codes without wording of their own, here 3 for opening and 112 for writing, appear as a
  // number. Code 0 shows nothing even with the warning on.
  const Case cases[] = {
      {false, 5, 1, "Can't open file C:\\x.txt: \nacces denied."},
      {false, 32, 1, "Can't open file C:\\x.txt: \nsharing violation - File used by another process."},
      {false, 110, 1, "Can't open file C:\\x.txt: \nfile does not exist."},
      {false, 3, 1, "File Open Error: 3 File: C:\\x.txt."},
      {false, 5, 0, nullptr},
      {false, 0, 1, nullptr},
      {true, 5, 1, "Can't write to file C:\\x.txt: \nacces denied."},
      {true, 19, 1, "Can't write to file C:\\x.txt: \nWrite Protected. - Change attributes."},
      {true, 29, 1, "Can't write to file C:\\x.txt: \nWrite fault."},
      {true, 33, 1, "Can't write to file C:\\x.txt: \nLock violation."},
      {true, 112, 1, "File Write Error: 112 file: C:\\x.txt"},
      {true, 19, 0, nullptr},
      {true, 0, 1, nullptr},
  };
  for (const Case& c : cases) {
    // Made before the report call and anew for each case, so messages of an earlier case cannot be
    // counted in a later one.
    RecordingDesktop desktop;
    WorkingOptions options;
    options.warn_on_access_denied = c.warn;
    FileJob job;
    job.context.options = &options;
    job.context.file_name = "C:\\x.txt";
    if (c.write) {
      ReportWriteError(c.code, job);
    } else {
      ReportOpenError(c.code, job);
    }
    const std::string name = std::string(c.write ? "write " : "open ") + std::to_string(c.code) + " warn " +
                             std::to_string(c.warn);
    if (c.expected == nullptr) {
      EXPECT_TRUE(desktop.errors().empty()) << name;
    } else {
      // Comparing the whole list also fails when the right message is shown twice or another one
      // comes with it.
      EXPECT_EQ(desktop.errors(), std::vector<std::string>{c.expected}) << name;
    }
  }
}

TEST(FileLoadingTest, LoadsSkipsAndReportsFiles) {
  PathTestTree tree;
  std::string five_k;  // no byte repeats nearby, so a shifted copy would not compare equal
  // The letters repeat every 26 bytes. The 9000 byte buffer leaves 4000 spare bytes, and 4000 % 26
  // is 22, so data taken from that far off would start with another letter.
  for (int i = 0; i < 5000; ++i) five_k.push_back(static_cast<char>('a' + i % 26));
  tree.WriteFile("c/empty.txt", "");
  tree.WriteFile("c/short.txt", "hello\nworld");
  tree.WriteFile("c/five_k.txt", five_k);
  // A name that exists but is no regular file. No writer ever opens this fifo, so a plain blocking
  // open for reading would hang the test instead of failing it.
  ASSERT_EQ(::mkfifo(tree.Host("c/pipe").c_str(), 0644), 0);

  struct Case {
    const char* name;
    const char* file;  // DOS name
    int16_t warn;
    bool replacement;
    const char* searched;  // bytes handed to the matcher; nullptr: not searched
    uint64_t buffer_size;  // expected when searched
    const char* error;     // nullptr: no message
  };
  const Case cases[] = {
      {"empty file is opened but not searched", "C:\\empty.txt", 1, false, nullptr, 0, nullptr},
      {"plain file", "C:\\short.txt", 1, false, "hello\nworld", 11, nullptr},
      {"name found case-insensitively", "C:\\SHORT.TXT", 0, false, "hello\nworld", 11, nullptr},
      {"replacement room in front of the data", "C:\\five_k.txt", 0, true, five_k.c_str(), 9000, nullptr},
      {"unreadable, warning on", "C:\\pipe", 1, false, nullptr, 0, "Can't open file C:\\pipe: \nacces denied."},
      {"unreadable, warning off", "C:\\pipe", 0, false, nullptr, 0, nullptr},
      {"missing, warning on", "C:\\gone.txt", 1, false, nullptr, 0, "Can't open file C:\\gone.txt: \nfile does not exist."},
      {"missing, warning off", "C:\\gone.txt", 0, false, nullptr, 0, nullptr},
  };
  WorkerBuffer buffer;  // one buffer for every file, as a worker keeps it
  for (const Case& c : cases) {
    RecordingDesktop desktop;
    MatcherDouble& matcher = MatcherDouble::Get();
    // The double is one shared instance, so calls recorded for the previous case must be cleared
    // before this one is counted.
    matcher.Reset();
    SearchSession session;
    testing_support::InstallMatcherDouble(session);
    SearchState& st = session.state;
    st.options.warn_on_access_denied = c.warn;
    if (c.replacement) {
      st.text_search.SetText(0, "q", '^', '$');
      // The replacement is longer than the text it replaces. five_k contains "q", yet its bytes
      // are expected unchanged, because the double only records what it is handed.
      st.text_search.SetReplacement(0, "qq");
      st.iTxtSrchUpBound = 1;
    }
    FileJob job;
    job.context.options = &st.options;
    job.context.text_search = &st.text_search;
    job.context.file_name = c.file;

    LoadAndSearchFile(session, job, buffer);

    const auto calls = matcher.calls();
    if (c.searched == nullptr) {
      EXPECT_TRUE(calls.empty()) << c.name;
    } else if (calls.size() != 1) {
      ADD_FAILURE() << c.name << ": " << calls.size() << " matcher calls";
    } else {
      EXPECT_EQ(calls[0].bytes, c.searched) << c.name;
      EXPECT_EQ(calls[0].buffer_size, c.buffer_size) << c.name;
      EXPECT_EQ(job.context.buffer_size, c.buffer_size) << c.name;
      // Bytes read and buffer size differ once there is a replacement: 5000 against 9000 for
      // five_k.txt.
      EXPECT_EQ(job.context.read_size, calls[0].bytes.size()) << c.name;
    }
    if (c.error == nullptr) {
      EXPECT_TRUE(desktop.errors().empty()) << c.name;
    } else {
      EXPECT_EQ(desktop.errors(), std::vector<std::string>{c.error}) << c.name;
    }
  }
}

// Files the walk found, opened through its open directory: one listed as a
// regular file is read to its end without a status call, but never through
// a link put in its place since the listing (that is opened the checked way
// and refused unless it leads to a regular file); one listed otherwise is
// checked as before.
TEST(FileLoadingTest, FilesListedAsRegularAreReadWithoutAStatusCall) {
  PathTestTree tree;
  std::string big;  // more than a reading piece, so that it comes in several
  // 23 is prime, so unless a piece's length is a multiple of 23, the next piece starts with
  // another letter, and a lost or swapped piece shows up in the comparison.
  for (int i = 0; i < 200000; ++i) big.push_back(static_cast<char>('a' + i % 23));
  tree.WriteFile("c/empty.txt", "");
  tree.WriteFile("c/short.txt", "hello\nworld");
  tree.WriteFile("c/big.txt", big);
  ASSERT_EQ(::mkfifo(tree.Host("c/pipe").c_str(), 0644), 0);
  // The link targets are relative, so they resolve inside the "c" directory itself. Listing these
  // links as regular in the table plays the part of a file exchanged after the listing.
  ASSERT_EQ(::symlink("short.txt", tree.Host("c/to_short").c_str()), 0);
  ASSERT_EQ(::symlink("pipe", tree.Host("c/to_pipe").c_str()), 0);
  // Shared ownership: each job gets a copy of the pointer, and the descriptor stays open until the
  // last holder is gone.
  auto directory = std::make_shared<const UniqueFd>(::open(tree.Host("c").c_str(), O_RDONLY | O_DIRECTORY));
  ASSERT_TRUE(*directory);

  struct Case {
    const char* name;
    const char* file;       // name in the directory
    bool listed_regular;    // what the listing said
    const char* searched;   // bytes handed to the matcher; nullptr: not searched
    const char* error;      // nullptr: no message (warnings on)
  };
  const Case cases[] = {
      {"regular file", "short.txt", true, "hello\nworld", nullptr},
      {"file of several pieces", "big.txt", true, big.c_str(), nullptr},
      {"empty file is not searched", "empty.txt", true, nullptr, nullptr},
      {"now a link to a regular file", "to_short", true, "hello\nworld", nullptr},
      {"now a link to a fifo", "to_pipe", true, nullptr, "Can't open file C:\\to_pipe: \nacces denied."},
      {"a link listed as one", "to_short", false, "hello\nworld", nullptr},
      {"a fifo listed as one", "pipe", false, nullptr, "Can't open file C:\\pipe: \nacces denied."},
      {"gone since the listing", "gone.txt", true, nullptr, "Can't open file C:\\gone.txt: \nfile does not exist."},
  };
  // After big.txt this buffer has held 200000 bytes. The empty file must still not be searched,
  // and the links to short.txt must deliver just its 11 bytes, with nothing left over.
  WorkerBuffer buffer;
  for (const Case& c : cases) {
    RecordingDesktop desktop;
    MatcherDouble& matcher = MatcherDouble::Get();
    matcher.Reset();
    SearchSession session;
    testing_support::InstallMatcherDouble(session);
    SearchState& st = session.state;
    st.options.warn_on_access_denied = 1;
    FileJob job;
    job.context.options = &st.options;
    job.context.text_search = &st.text_search;
    // The DOS name is the one expected in messages; the host name and host path below give the
    // real file.
    job.context.file_name = std::string("C:\\") + c.file;
    job.directory = directory;
    job.host_name = c.file;
    job.host_path = tree.Host(std::string("c/") + c.file);
    job.listed_regular = c.listed_regular;

    LoadAndSearchFile(session, job, buffer);

    const auto calls = matcher.calls();
    if (c.searched == nullptr) {
      EXPECT_TRUE(calls.empty()) << c.name;
    } else if (calls.size() != 1) {
      ADD_FAILURE() << c.name << ": " << calls.size() << " matcher calls";
    } else {
      EXPECT_EQ(calls[0].bytes, c.searched) << c.name;
    }
    if (c.error == nullptr) {
      EXPECT_TRUE(desktop.errors().empty()) << c.name;
    } else {
      EXPECT_EQ(desktop.errors(), std::vector<std::string>{c.error}) << c.name;
    }
  }
}

}  // namespace
}  // namespace vyx
