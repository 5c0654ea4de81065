// Details read ahead on a second thread must be exactly what a plain read
// gives, entry by entry, whatever the walk asks for and however the helper
// and the walk share the entries.
#include "platform/details_ahead.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/tests/temp_tree.h"
#include "platform/unique_fd.h"

namespace vyx {
namespace {

// File "f<n>" holds n bytes; its size tells which file a read was of.
uint64_t SizeFromName(std::string_view name) { return std::stoull(std::string(name.substr(1))); }

class DetailsAheadTest : public ::testing::Test {
 protected:
  // `files` files f0..f<files-1> and `dirs` directories in `dir`.
  void Fill(const std::string& dir, int files, int dirs) {
    tree_.MakeDir(dir);
    for (int n = 0; n < files; ++n) tree_.Write(dir + "/f" + std::to_string(n), std::string(n, 'x'));
    for (int n = 0; n < dirs; ++n) tree_.MakeDir(dir + "/d" + std::to_string(n));
  }
  UniqueFd Open(const std::string& dir) {
    UniqueFd fd(open(tree_.Path(dir).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_TRUE(fd.valid()) << dir;
    return fd;
  }

  testing::TempTree tree_;
};

// The helper reads files whose number is not a multiple of 5; the walk asks
// for the entries a case picks, among them files the helper skipped.
TEST_F(DetailsAheadTest, EveryEntryAskedForIsTheOneAPlainReadGives) {
  Fill("big", 700, 30);
  Fill("small", 20, 3);
  auto wanted = [](std::string_view name, DirScanner::Kind kind) {
    return kind == DirScanner::Kind::File && SizeFromName(name) % 5 != 0;
  };
  const struct {
    const char* name;
    bool (*asks)(std::size_t i);
  } cases[] = {
      {"every entry", [](std::size_t) { return true; }},
      {"every third entry", [](std::size_t i) { return i % 3 == 0; }},
      {"long gaps: the helper runs ahead and waits", [](std::size_t i) { return i % 97 == 1; }},
      {"none (End right away)", [](std::size_t) { return false; }},
      {"only the last entries", [](std::size_t i) { return i >= 690; }},
  };
  DetailsAhead ahead(wanted, /*stored_attributes=*/false, /*dates=*/true);
  DirScanner scanner;
  for (int round = 0; round < 3; ++round) {
    for (const auto& c : cases) {
      for (const char* dir : {"big", "small"}) {
        SCOPED_TRACE(std::string(c.name) + " in " + dir + ", round " + std::to_string(round));
        const UniqueFd fd = Open(dir);
        ASSERT_EQ(scanner.Scan(fd.get()), NO_ERROR);
        ahead.Begin(scanner, fd.get());
        for (std::size_t i = 0; i < scanner.size(); ++i) {
          if (!c.asks(i)) continue;
          int error = -1;
          const FindEntry* entry = ahead.Get(i, &error);
          ASSERT_NE(entry, nullptr) << scanner.name(i);
          EXPECT_EQ(entry->name, scanner.name(i));
          if (scanner.kind(i) == DirScanner::Kind::File) {
            EXPECT_EQ(entry->size, SizeFromName(entry->name)) << entry->name;
          } else {
            EXPECT_TRUE(entry->IsDirectory()) << entry->name;
          }
          FindEntry plain;
          ASSERT_TRUE(scanner.Details(fd.get(), i, plain, false, true));
          EXPECT_EQ(entry->inode, plain.inode);
          EXPECT_EQ(entry->write, plain.write);
          EXPECT_EQ(entry->attributes, plain.attributes);
        }
        ahead.End();
      }
    }
  }
}

TEST_F(DetailsAheadTest, AnEntryGoneSinceTheListingIsNullWithItsError) {
  Fill("gone", 200, 0);
  const UniqueFd fd = Open("gone");
  DirScanner scanner;
  ASSERT_EQ(scanner.Scan(fd.get()), NO_ERROR);
  // Every other file vanishes between the listing and the reads.
  for (std::size_t i = 0; i < scanner.size(); i += 2) {
    ASSERT_EQ(unlinkat(fd.get(), scanner.c_name(i), 0), 0);
  }
  DetailsAhead ahead([](std::string_view, DirScanner::Kind) { return true; }, false, false);
  ahead.Begin(scanner, fd.get());
  for (std::size_t i = 0; i < scanner.size(); ++i) {
    int error = 0;
    const FindEntry* entry = ahead.Get(i, &error);
    if (i % 2 == 0) {
      EXPECT_EQ(entry, nullptr) << scanner.name(i);
      EXPECT_EQ(error, ENOENT) << scanner.name(i);
    } else {
      ASSERT_NE(entry, nullptr) << scanner.name(i);
      EXPECT_EQ(entry->size, SizeFromName(scanner.name(i)));
    }
  }
  ahead.End();
}

}  // namespace
}  // namespace vyx
