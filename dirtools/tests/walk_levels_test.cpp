// The levels of a deep walk: only the start and the deepest levels keep
// their descriptors, and a closed level is opened again on the way back
// only as the directory it was — through "..", by name when ".." leads
// elsewhere, or not at all (lost).
#include "dirtools/walk_levels.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using testing::TempTree;

FileIdentity IdentityOfPath(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return IdentityOf(st);
}

FileIdentity IdentityOfFd(int fd) {
  struct stat st {};
  if (fstat(fd, &st) != 0) return {};
  return IdentityOf(st);
}

constexpr const char* kLevels[] = {"top", "top/a", "top/a/b", "top/a/b/c", "top/a/b/c/d", "top/a/b/c/d/e"};
constexpr std::size_t kCount = std::size(kLevels);

// Pushes the chain top/a/b/c/d/e with room for two open levels below the start.
void PushChain(const TempTree& tree, WalkLevels<int>& levels) {
  levels.Push(UniqueFd(open(tree.Path(kLevels[0]).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), "", 0);
  for (std::size_t i = 1; i < kCount; ++i) {
    const std::string name(1, static_cast<char>('a' + i - 1));
    levels.Push(UniqueFd(openat(levels.top().fd.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), name,
                static_cast<int>(i));
  }
}

TEST(WalkLevelsTest, KeepsTheStartAndTheDeepestLevelsOpenAndReopensTheOthersOnTheWayBack) {
  TempTree tree;
  tree.MakeDir(kLevels[kCount - 1]);
  std::vector<FileIdentity> identities;
  for (const char* level : kLevels) identities.push_back(IdentityOfPath(tree.Path(level)));
  WalkLevels<int> levels(2);
  PushChain(tree, levels);
  std::vector<bool> open;
  for (std::size_t i = 0; i < kCount; ++i) open.push_back(levels[i].fd.valid());
  EXPECT_EQ(open, (std::vector<bool>{true, false, false, false, true, true}));
  while (levels.size() > 1) {
    ASSERT_TRUE(levels.Pop());
    EXPECT_EQ(IdentityOfFd(levels.top().fd.get()), identities[levels.size() - 1]) << kLevels[levels.size() - 1];
    EXPECT_EQ(levels.top().frame, static_cast<int>(levels.size() - 1));
  }
  EXPECT_TRUE(levels.Pop());
  EXPECT_TRUE(levels.empty());
}

// Changes made while the levels top/a .. top/a/b/c are closed, and what the
// way back up from the deepest level finds of top/a.
TEST(WalkLevelsTest, AClosedLevelComesBackOnlyAsTheDirectoryItWas) {
  struct Case {
    const char* name;
    std::function<void(const TempTree&)> change;
    bool top_a_comes_back;  // else it is lost
  };
  const std::vector<Case> cases = {
      {"top/a renamed in place: '..' still leads to it",
       [](const TempTree& t) { ASSERT_EQ(std::rename(t.Path("top/a").c_str(), t.Path("top/a2").c_str()), 0); }, true},
      {"top/a/b moved elsewhere: '..' leads elsewhere, the name still to top/a",
       [](const TempTree& t) {
         t.MakeDir("elsewhere");
         ASSERT_EQ(std::rename(t.Path("top/a/b").c_str(), t.Path("elsewhere/b").c_str()), 0);
       },
       true},
      {"top/a/b moved elsewhere and top/a replaced: nothing leads to it",
       [](const TempTree& t) {
         t.MakeDir("elsewhere");
         ASSERT_EQ(std::rename(t.Path("top/a/b").c_str(), t.Path("elsewhere/b").c_str()), 0);
         ASSERT_EQ(std::rename(t.Path("top/a").c_str(), t.Path("elsewhere/a").c_str()), 0);
         t.MakeDir("top/a");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempTree tree;
    tree.MakeDir(kLevels[kCount - 1]);
    const FileIdentity top_a = IdentityOfPath(tree.Path("top/a"));
    WalkLevels<int> levels(2);
    PushChain(tree, levels);
    c.change(tree);
    bool back = true;
    while (levels.size() > 2) back = levels.Pop();  // the last one brings top/a back
    EXPECT_EQ(back, c.top_a_comes_back);
    ASSERT_EQ(levels.top().fd.valid(), c.top_a_comes_back);
    if (c.top_a_comes_back) {
      EXPECT_EQ(IdentityOfFd(levels.top().fd.get()), top_a);
    }
  }
}

}  // namespace
}  // namespace vyx
