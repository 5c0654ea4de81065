/*
 * Checks how drive letters are tied to host directories, from parsing the map text and the mount
 * table to looking up roots, devices and host paths. Most drive tests put a map over temporary
 * directories in force for their own scope, so the machine's real mounts matter only where the
 * default map is examined. The map is shared by the whole process: ConfigureDrives replaces it and
 * the lookups read it. The last test therefore switches maps while a second thread keeps listing
 * them.
 */
#include "platform/drives.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <atomic>
#include <thread>

#include "platform/mounts.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using testing::ScopedDriveMap;
using testing::TempTree;
using DriveMap = std::vector<std::pair<char, std::string>>;

TEST(ParseDriveMap, ReadsLettersAndAbsoluteRoots) {
  struct Case {
    const char* name;
    const char* text;
    DriveMap expected;
  };
  // Results come out in order of letter, not of appearance, as the second case shows. Trailing
  // slashes are dropped except for the root directory itself, and a bad entry is skipped without
  // spoiling its neighbours.
  const Case cases[] = {
      {"two drives", "C=/;D=/srv/data", {{'C', "/"}, {'D', "/srv/data"}}},
      {"lower case, colon, trailing slashes", "d:=/x//;c=/", {{'C', "/"}, {'D', "/x"}}},
      {"blanks around entries", " F = /y ; ;", {{'F', "/y"}}},
      {"later entry wins", "C=/a;C=/b", {{'C', "/b"}}},
      {"relative root skipped", "E=rel;G=/g", {{'G', "/g"}}},
      {"bad letters and missing '=' skipped", "1=/x;CC=/y;H/z;I=/i", {{'I', "/i"}}},
      {"empty", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDriveMap(c.text), c.expected) << c.name;
}

TEST(Mounts, ParsesTheMountTableAndSortsOutPseudoFileSystems) {
  // The mount table writes a blank inside a path as the octal escape \040, which must be decoded.
  // The line with too few fields and the empty line are skipped, leaving three entries.
  const auto mounts = ParseMounts(
      "/dev/sda1 / ext4 rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "/dev/sdb1 /media/my\\040stick vfat rw 0 0\n"
      "broken-line\n"
      "\n");
  ASSERT_EQ(mounts.size(), 3u);
  EXPECT_EQ(mounts[2].device, "/dev/sdb1");
  EXPECT_EQ(mounts[2].mount_point, "/media/my stick");
  EXPECT_EQ(mounts[2].fs_type, "vfat");

  for (const char* disk : {"ext4", "xfs", "btrfs", "vfat", "fuseblk", "iso9660"}) {
    EXPECT_TRUE(IsLocalDiskFileSystem(disk)) << disk;
  }
  // Network and user-space mounts belong here as well as kernel ones, and so does an empty type.
  // Among the FUSE types only fuseblk, in the list above, counts as a local disk.
  for (const char* pseudo : {"proc", "sysfs", "tmpfs", "devtmpfs", "cgroup", "cgroup2", "overlay", "squashfs",
                             "autofs", "debugfs", "tracefs", "securityfs", "pstore", "bpf", "mqueue",
                             "hugetlbfs", "nsfs", "fuse.sshfs", "fuse.portal", "nfs4", "cifs", ""}) {
    EXPECT_FALSE(IsLocalDiskFileSystem(pseudo)) << pseudo;
  }
}

TEST(Mounts, ReadsRemovableFromTheDiskOfAPartition) {
  // Imitates the layout of /sys: dev/block holds links named major:minor that lead to the device
  // directories. This way the result does not depend on the disks of the machine.
  TempTree sys;
  sys.MakeDir("devices/pci0/block/sdz/sdz1");
  sys.Write("devices/pci0/block/sdz/removable", "1\n");
  sys.MakeDir("devices/pci0/block/vdq");
  sys.Write("devices/pci0/block/vdq/removable", "0\n");
  sys.MakeDir("devices/virtual/block/loop9");  // no "removable" at all
  sys.MakeDir("dev/block");
  sys.Symlink("../../devices/pci0/block/sdz", "dev/block/8:0");
  // The partition's directory has no "removable" file of its own, so the answer has to come from
  // the disk directory above it.
  sys.Symlink("../../devices/pci0/block/sdz/sdz1", "dev/block/8:1");
  sys.Symlink("../../devices/pci0/block/vdq", "dev/block/252:0");
  sys.Symlink("../../devices/virtual/block/loop9", "dev/block/7:9");

  EXPECT_EQ(IsRemovableDevice(makedev(8, 0), sys.root()), true) << "disk";
  EXPECT_EQ(IsRemovableDevice(makedev(8, 1), sys.root()), true) << "partition of a removable disk";
  EXPECT_EQ(IsRemovableDevice(makedev(252, 0), sys.root()), false) << "fixed disk";
  EXPECT_EQ(IsRemovableDevice(makedev(7, 9), sys.root()), std::nullopt) << "no removable file";
  EXPECT_EQ(IsRemovableDevice(makedev(0, 42), sys.root()), std::nullopt) << "anonymous device";
}

TEST(Drives, EnvironmentMapPointsLettersAtDirectories) {
  TempTree tree;
  tree.MakeDir("c");
  tree.MakeDir("data");
  ScopedDriveMap map("C=" + tree.Path("c") + ";d=" + tree.Path("data") + "/;Q=" + tree.Path("missing"));

  // Bit 0 stands for A, so C, D and Q are bits 2, 3 and 16. Q counts although its directory is
  // missing; the checks below find it marked as not present and without a device.
  EXPECT_EQ(LogicalDriveMap(), (1u << 2) | (1u << 3) | (1u << 16));
  EXPECT_EQ(DriveRoot('C'), tree.Path("c"));
  EXPECT_EQ(DriveRoot('d'), tree.Path("data"));
  EXPECT_EQ(DriveRoot('E'), std::nullopt);
  EXPECT_EQ(DriveRoot('?'), std::nullopt);

  struct stat st {};
  ASSERT_EQ(stat(tree.Path("data").c_str(), &st), 0);
  EXPECT_EQ(DriveDevice('D'), st.st_dev);
  EXPECT_TRUE(IsFixedDisk('D')) << "a temporary directory lies on a fixed disk";
  EXPECT_FALSE(IsFixedDisk('E')) << "unmapped";

  const auto missing = FindDrive('Q');
  // The test must stop here when Q is not found, because the next line reads through the result.
  ASSERT_TRUE(missing);
  EXPECT_FALSE(missing->present);
  EXPECT_EQ(DriveDevice('Q'), std::nullopt);
}

TEST(Drives, EnvironmentBeatsProfileAndProfileBeatsDefault) {
  TempTree tree;
  tree.MakeDir("env");
  tree.MakeDir("profile");
  const std::string profile = "E=" + tree.Path("profile");
  {
    ScopedDriveMap map("F=" + tree.Path("env"));
    // The profile's E: must not appear while the environment variable is set, so only bit 5, for
    // F, is expected.
    ConfigureDrives(profile);
    EXPECT_EQ(LogicalDriveMap(), 1u << 5);
    EXPECT_EQ(DriveRoot('F'), tree.Path("env"));
  }
  const char* saved = std::getenv("VYX_DRIVES");
  // Copied before the variable is removed, because the pointer from getenv may no longer be valid
  // afterwards.
  const std::string old = saved ? saved : "";
  unsetenv("VYX_DRIVES");
  ConfigureDrives(profile);
  EXPECT_EQ(LogicalDriveMap(), 1u << 4);
  EXPECT_EQ(DriveRoot('E'), tree.Path("profile"));

  ConfigureDrives("");
  EXPECT_EQ(DriveRoot('C'), "/") << "default map";
  // Which further drives the default map has depends on the machine, so only the rules are
  // checked: they start at D and none repeats the root directory.
  for (const DriveInfo& drive : ListDrives()) {
    if (drive.letter == 'C') continue;
    EXPECT_GE(drive.letter, 'D');
    EXPECT_NE(drive.root, "/") << drive.letter;
  }
  if (saved) setenv("VYX_DRIVES", old.c_str(), 1);
  // Reads the environment again so that the tests after this one do not run with the map left by
  // the empty profile.
  ConfigureDrives();
}

TEST(Drives, LocatesHostPathsOnTheDeepestRoot) {
  TempTree tree;
  tree.MakeDir("c/sub/deeper");
  tree.MakeDir("c/other");
  tree.MakeDir("real");
  tree.Symlink(tree.Path("real"), "link-to-real");
  // D's root lies inside C's, so a path below it fits both and the deeper one must win. E's root
  // is given through a link, which makes the same directory reachable under two names.
  ScopedDriveMap map("C=" + tree.Path("c") + ";D=" + tree.Path("c/sub") + ";E=" + tree.Path("link-to-real"));

  struct Case {
    const char* name;
    std::string host;
    std::optional<char> letter;
    std::string rest;
  };
  const Case cases[] = {
      {"file below the deeper root", tree.Path("c/sub/deeper/x.txt"), 'D', "deeper/x.txt"},
      {"the deeper root itself", tree.Path("c/sub"), 'D', ""},
      {"beside the deeper root", tree.Path("c/other/y"), 'C', "other/y"},
      {"dot-dot resolved in the text", tree.Path("c/sub/../other/./y"), 'C', "other/y"},
      {"root given through a link, path through the target", tree.Path("real/f"), 'E', "f"},
      {"root given through a link, path through the link", tree.Path("link-to-real/f"), 'E', "f"},
      {"outside every root", tree.Path("elsewhere/z"), std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const auto location = LocateHostPath(c.host);
    // Compared first, and ending the test on a difference, so that the expected letter is read
    // only when there is one.
    ASSERT_EQ(location.has_value(), c.letter.has_value()) << c.name;
    if (!location) continue;
    EXPECT_EQ(location->letter, *c.letter) << c.name;
    EXPECT_EQ(location->rest, c.rest) << c.name;
    EXPECT_EQ(DriveOfHostPath(c.host), c.letter) << c.name;
  }
}

// A directory on no drive gets the first free letter from D:, the rest of
// the map stays, and the next configuration drops it again.
TEST(Drives, ADirectoryOnNoDriveIsMappedToTheFirstFreeLetter) {
  TempTree tree;
  for (const char* dir : {"c", "e", "elsewhere/x"}) tree.MakeDir(dir);
  ScopedDriveMap map("C=" + tree.Path("c") + ";E=" + tree.Path("e"));
  ASSERT_FALSE(LocateHostPath(tree.Path("elsewhere/x")));
  // C and E are taken, which leaves D as the first free letter.
  EXPECT_EQ(MapDirectoryAsDrive(tree.Path("elsewhere")), std::optional<char>('D'));
  const auto location = LocateHostPath(tree.Path("elsewhere/x"));
  ASSERT_TRUE(location);
  EXPECT_EQ(location->letter, 'D');
  EXPECT_EQ(location->rest, "x");
  EXPECT_EQ(DriveRoot('C'), std::optional<std::string>(tree.Path("c")));
  EXPECT_EQ(DriveRoot('E'), std::optional<std::string>(tree.Path("e")));
  // This directory already lies on the new D:, yet asking for it gives it a letter of its own. D
  // and E are in use, so that is F.
  EXPECT_EQ(MapDirectoryAsDrive(tree.Path("elsewhere/x")), std::optional<char>('F'));
  ConfigureDrives();
  EXPECT_FALSE(FindDrive('D'));
}

TEST(Drives, ReadersAlwaysSeeOneWholeMap) {
  TempTree tree;
  for (const char* dir : {"a", "b", "c", "d"}) tree.MakeDir(dir);
  const std::string first = "C=" + tree.Path("a") + ";D=" + tree.Path("b");
  const std::string second = "C=" + tree.Path("c") + ";D=" + tree.Path("d");
  ScopedDriveMap map(first);

  std::atomic<bool> done{false};
  std::atomic<int> mixed{0};
  // Each listing must match one of the two maps completely. A C: root from one map beside a D:
  // root from the other, or a wrong number of drives, is counted as mixed. The count is checked
  // after the thread has ended, since an assertion here could not stop the test.
  std::thread reader([&] {
    while (!done.load()) {
      const auto drives = ListDrives();
      const bool whole_first = drives.size() == 2 && drives[0].root == tree.Path("a") && drives[1].root == tree.Path("b");
      const bool whole_second = drives.size() == 2 && drives[0].root == tree.Path("c") && drives[1].root == tree.Path("d");
      if (!whole_first && !whole_second) mixed.fetch_add(1);
    }
  });
  // The reader never reads the environment; only the writer does.
  for (int i = 0; i < 400; ++i) {
    // Even rounds install the second map and odd rounds the first. As the test begins with the
    // first, each round really changes the map, and the last one, 399, brings the first back.
    setenv("VYX_DRIVES", (i % 2 ? first : second).c_str(), 1);
    ConfigureDrives();
  }
  done.store(true);
  // The thread uses the tree and the counters by reference, so it must end before they go out of
  // scope and before the count is read.
  reader.join();
  EXPECT_EQ(mixed.load(), 0);
}

}  // namespace
}  // namespace vyx
