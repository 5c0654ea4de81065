// Opening paths below a root descriptor: the text check of a host path
// against its root, every way a path may try to leave its root (links in
// the middle and at the end, "..", an absolute path, another mount), each
// through the kernel's one-call resolution and component by component, and
// a held parent that stays the directory it was when its path is swapped.
#include "platform/resolve_beneath.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/file_identity.h"
#include "platform/remove_at.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using testing::TempTree;

FileIdentity IdentityOfFd(int fd) {
  struct stat st {};
  EXPECT_EQ(fstat(fd, &st), 0);
  return IdentityOf(st);
}

FileIdentity IdentityOfPath(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return IdentityOf(st);
}

// Each case runs through openat2 and component by component.
class ResolveBeneathTest : public ::testing::TestWithParam<bool> {
 protected:
  ResolveBeneathTest() {
    SetComponentWalkForTests(GetParam());
    tree_.MakeDir("root/a/b/c");
    tree_.MakeDir("outside/c");
    tree_.Write("root/a/f.txt", "file");
    tree_.Symlink("b", "root/a/inner");                  // stays below the root
    tree_.Symlink(tree_.Path("outside"), "root/a/out");  // leaves it
    root_ = UniqueFd(open(tree_.Path("root").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  }
  ~ResolveBeneathTest() override { SetComponentWalkForTests(false); }

  TempTree tree_;
  UniqueFd root_;
};

TEST(PathBelowTest, TakesTheComponentsBelowTheRootByTheirText) {
  struct Case {
    const char* root;
    const char* path;
    std::optional<std::string> below;
  };
  for (const Case& c : {Case{"/srv/data", "/srv/data/a/b", "a/b"}, Case{"/srv/data", "/srv/data", ""},
                        Case{"/srv/data/", "/srv/data//a/", "a"}, Case{"/", "/a/b", "a/b"}, Case{"/", "/", ""},
                        Case{"/srv/data", "/srv/data2/a", std::nullopt}, Case{"/srv/data", "/srv", std::nullopt},
                        Case{"/srv/data", "/srv/data/a/../../x", std::nullopt},
                        Case{"/srv/data", "/srv/data/./a", std::nullopt}, Case{"", "/a", std::nullopt}}) {
    SCOPED_TRACE(std::string(c.root) + " | " + c.path);
    EXPECT_EQ(PathBelow(c.root, c.path), c.below);
  }
}

TEST_P(ResolveBeneathTest, OpensDirectoriesBelowTheRootAndNothingThatLeadsAway) {
  ASSERT_TRUE(root_);
  struct Case {
    const char* relative;
    const char* opens;  // the directory below the tree opened, or nullptr
    BeneathFailure why;
  };
  for (const Case& c :
       {Case{"", "root", {}}, Case{"a/b/c", "root/a/b/c", {}}, Case{"a//b/", "root/a/b", {}},
        Case{"a/inner/c", nullptr, BeneathFailure::Link}, Case{"a/inner", nullptr, BeneathFailure::Link},
        Case{"a/out/c", nullptr, BeneathFailure::Link}, Case{"a/out", nullptr, BeneathFailure::Link},
        Case{"a/f.txt", nullptr, BeneathFailure::Missing}, Case{"a/missing/c", nullptr, BeneathFailure::Missing},
        Case{"a/../../outside", nullptr, BeneathFailure::NotBelow}, Case{"a/..", nullptr, BeneathFailure::NotBelow},
        Case{"/tmp", nullptr, BeneathFailure::NotBelow}}) {
    SCOPED_TRACE(c.relative);
    const auto opened = OpenDirectoryBeneath(root_.get(), c.relative);
    if (c.opens) {
      ASSERT_TRUE(opened.has_value()) << static_cast<int>(opened.error().why);
      EXPECT_EQ(IdentityOfFd(opened->get()), IdentityOfPath(tree_.Path(c.opens)));
      char names[4096];
      EXPECT_GT(getdents64(opened->get(), names, sizeof names), 0);  // open for reading, not only a path
    } else {
      ASSERT_FALSE(opened.has_value());
      EXPECT_EQ(opened.error().why, c.why);
      if (c.why == BeneathFailure::Missing) {
        EXPECT_EQ(opened.error().rc, ERROR_PATH_NOT_FOUND);
      }
    }
  }
}

// /proc is a mount of its own below "/" on any Linux system that has it.
TEST_P(ResolveBeneathTest, NeverCrossesIntoAnotherMount) {
  const UniqueFd host_root(open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  const UniqueFd proc(open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!proc || MountIdOf(proc.get()) == MountIdOf(host_root.get())) GTEST_SKIP() << "no /proc mount here";
  for (const char* relative : {"proc", "proc/self"}) {
    SCOPED_TRACE(relative);
    const auto opened = OpenDirectoryBeneath(host_root.get(), relative);
    ASSERT_FALSE(opened.has_value());
    EXPECT_EQ(opened.error().why, BeneathFailure::OtherMount);
  }
  const auto parent = OpenParentBeneath(host_root.get(), "/", "/proc/self");
  ASSERT_FALSE(parent.has_value());
  EXPECT_EQ(parent.error().why, BeneathFailure::OtherMount);
}

TEST_P(ResolveBeneathTest, OpensTheParentAndLooksAtTheLastEntryWithoutFollowingIt) {
  ASSERT_TRUE(root_);
  struct Case {
    const char* relative;
    const char* parent;  // below the tree
    const char* name;
    mode_t type;  // of the last entry; 0: there is none
  };
  for (const Case& c : {Case{"a/b/c", "root/a/b", "c", S_IFDIR}, Case{"a", "root", "a", S_IFDIR},
                        Case{"a/out", "root/a", "out", S_IFLNK}, Case{"a/f.txt/", "root/a", "f.txt", S_IFREG},
                        Case{"a/new", "root/a", "new", 0}}) {
    SCOPED_TRACE(c.relative);
    const auto entry = OpenParentBeneath(root_.get(), c.relative);
    ASSERT_TRUE(entry.has_value()) << static_cast<int>(entry.error().why);
    EXPECT_EQ(IdentityOfFd(entry->parent.get()), IdentityOfPath(tree_.Path(c.parent)));
    EXPECT_EQ(entry->name, c.name);
    ASSERT_EQ(entry->st.has_value(), c.type != 0);
    if (entry->st) {
      EXPECT_EQ(entry->st->st_mode & S_IFMT, c.type);
      EXPECT_EQ(IdentityOf(*entry->st), IdentityOfPath(tree_.Path(std::string(c.parent) + "/" + c.name)));
    }
  }
  struct Refused {
    const char* root;
    std::string path;
    BeneathFailure why;
  };
  const std::string root = tree_.Path("root");
  for (const Refused& c :
       {Refused{"", "", BeneathFailure::NotBelow}, Refused{"", "..", BeneathFailure::NotBelow},
        Refused{"", "a/out/c", BeneathFailure::Link}, Refused{"", "a/inner/c", BeneathFailure::Link},
        Refused{"", "a/missing/c", BeneathFailure::Missing}, Refused{"host", root, BeneathFailure::NotBelow},
        Refused{"host", tree_.Path("outside/c"), BeneathFailure::NotBelow},
        Refused{"host", root + "/a/out/c", BeneathFailure::Link}}) {
    SCOPED_TRACE(c.path);
    const auto entry = *c.root ? OpenParentBeneath(root_.get(), root, c.path) : OpenParentBeneath(root_.get(), c.path);
    ASSERT_FALSE(entry.has_value());
    EXPECT_EQ(entry.error().why, c.why);
  }
  const auto host = OpenParentBeneath(root_.get(), root, root + "/a/b/c");
  ASSERT_TRUE(host.has_value());
  EXPECT_EQ(IdentityOfFd(host->parent.get()), IdentityOfPath(tree_.Path("root/a/b")));
}

// What was resolved stays what it was: a parent swapped for a link to
// elsewhere afterwards is not what the held descriptor reaches.
TEST_P(ResolveBeneathTest, AHeldParentIsNotRedirectedByASwapOfItsPath) {
  ASSERT_TRUE(root_);
  const auto entry = OpenParentBeneath(root_.get(), "a/b/c");
  ASSERT_TRUE(entry.has_value());
  ASSERT_EQ(std::rename(tree_.Path("root/a/b").c_str(), tree_.Path("root/a/moved").c_str()), 0);
  tree_.Symlink(tree_.Path("outside"), "root/a/b");
  struct stat st {};
  ASSERT_EQ(fstatat(entry->parent.get(), "c", &st, AT_SYMLINK_NOFOLLOW), 0);
  EXPECT_EQ(IdentityOf(st), IdentityOfPath(tree_.Path("root/a/moved/c")));
  EXPECT_NE(IdentityOf(st), IdentityOfPath(tree_.Path("outside/c")));
  const auto again = OpenParentBeneath(root_.get(), "a/b/c");
  ASSERT_FALSE(again.has_value());
  EXPECT_EQ(again.error().why, BeneathFailure::Link);
}

INSTANTIATE_TEST_SUITE_P(KernelAndComponents, ResolveBeneathTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("ComponentByComponent") : std::string("Openat2");
                         });

}  // namespace
}  // namespace vyx
