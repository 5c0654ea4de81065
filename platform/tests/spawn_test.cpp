// Starting programs from argument vectors: arguments arrive exactly, PATH
// lookup, working directory and environment, and waiting with a limit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/spawn.h"
#include "platform/tests/scoped_env.h"
#include "platform/tests/temp_tree.h"

namespace vyx {
namespace {

using namespace std::chrono_literals;

TEST(Spawn, ArgumentsArriveExactlyAndNothingElseRuns) {
  testing::TempTree tree;
  const std::string out = tree.Path("args");
  const std::vector<std::string> hostile = {"a'$(touch " + tree.Path("PWNED") + ")", "b`id`;rm x&\"c\".txt",
                                            "line\nbreak", "-rf", "", "back\\slash", "*"};
  // After -c and its script, sh takes the next word as $0, so the output file goes there and the
  // hostile words become "$@". Each is printed with a NUL after it, the one byte no argument can
  // contain, so blanks, line breaks and empty words stay distinct.
  std::vector<std::string> argv = {"/bin/sh", "-c", "for a in \"$@\"; do printf '%s\\0' \"$a\"; done > \"$0\"", out};
  argv.insert(argv.end(), hostile.begin(), hostile.end());
  const auto pid = Spawn(argv);
  ASSERT_TRUE(pid.has_value());
  // The file is complete only once the shell has ended, so the wait must come before the read.
  EXPECT_EQ(WaitForExit(*pid), 0);
  std::string expected;
  for (const std::string& arg : hostile) expected += arg + '\0';
  EXPECT_EQ(tree.Read("args"), expected);
  EXPECT_FALSE(tree.Exists("PWNED"));
}

TEST(Spawn, WorkingDirectoryEnvironmentAndExitStatus) {
  testing::TempTree tree;
  SpawnOptions options;
  options.working_dir = tree.root();
  // Settings are separated by semicolons or blanks, and percent signs around a name are dropped.
  // VYX_BAD has no "=" and sets nothing, so the shell prints "unset" for it.
  options.environment = EnvironmentWith("VYX_ONE=1;%VYX_TWO%=two VYX_BAD");
  // "out" is a relative name, so finding it in the tree also proves the working directory.
  const auto pid = Spawn({"sh", "-c", "echo \"$PWD $VYX_ONE $VYX_TWO ${VYX_BAD-unset}\" > out; exit 7"}, options);
  ASSERT_TRUE(pid.has_value());
  EXPECT_EQ(WaitForExit(*pid), 7);
  EXPECT_EQ(tree.Read("out"), tree.root() + " 1 two unset\n");
}

TEST(Spawn, MissingProgramIsAnError) {
  // A program that cannot be started is reported by Spawn itself, not as the exit status of a
  // child.
  const auto pid = Spawn({"/nonexistent/program"});
  ASSERT_FALSE(pid.has_value());
  EXPECT_EQ(pid.error(), ENOENT);
  EXPECT_FALSE(Spawn({"no-such-program-on-path-vyx"}).has_value());
  EXPECT_FALSE(Spawn({}).has_value());
}

TEST(SpawnAndWaitFor, EndedOrStillRunning) {
  const TimedRun quick = SpawnAndWaitFor({"sh", "-c", "exit 3"}, 10s);
  EXPECT_EQ(quick.start_error, 0);
  EXPECT_TRUE(quick.ended);
  EXPECT_EQ(quick.status, 3);
  // The limit is far shorter than the sleep. Running past it is no start error; only ended tells
  // the two apart.
  const TimedRun slow = SpawnAndWaitFor({"sleep", "5"}, 50ms);
  EXPECT_EQ(slow.start_error, 0);
  EXPECT_FALSE(slow.ended);
  EXPECT_EQ(SpawnAndWaitFor({"/nonexistent"}, 1s).start_error, ENOENT);
}

TEST(FindOnPath, ExecutableRegularFilesOnly) {
  testing::TempTree tree;
  tree.MakeDir("bin");
  tree.Write("bin/tool", "#!/bin/sh\n", 0755);
  tree.Write("bin/plain", "text", 0644);
  tree.MakeDir("bin/subdir");
  testing::ScopedEnv path("PATH", tree.Path("bin") + ":/usr/bin:/bin");
  EXPECT_EQ(FindOnPath("tool"), tree.Path("bin/tool"));
  // "plain" lacks the execute bit. A directory usually has that bit, so "subdir" is refused only
  // if the file type is looked at too.
  EXPECT_FALSE(FindOnPath("plain"));
  EXPECT_FALSE(FindOnPath("subdir"));
  // A name with a slash is taken as a path and not searched for.
  EXPECT_EQ(FindOnPath(tree.Path("bin/tool")), tree.Path("bin/tool"));
  EXPECT_FALSE(FindOnPath(""));
}

TEST(EnvironmentWith, ReplacesOrAddsEachSetting) {
  testing::ScopedEnv keep("VYX_KEEP", "old");
  const std::vector<std::string> env = EnvironmentWith("VYX_KEEP=new;VYX_NEW=x y=z =bad %VYX_P%=p");
  // Counts whole entries, so a setting added beside its old value would show up as well as a
  // missing one.
  const auto count = [&](const std::string& entry) { return std::count(env.begin(), env.end(), entry); };
  EXPECT_EQ(count("VYX_KEEP=new"), 1);
  EXPECT_EQ(count("VYX_KEEP=old"), 0);
  EXPECT_EQ(count("VYX_NEW=x"), 1);
  EXPECT_EQ(count("y=z"), 1);
  EXPECT_EQ(count("VYX_P=p"), 1);
  // "AB" begins with "A" and must be left alone when A is set. The value "4;5" stays whole, since
  // this function takes a single value and splits nothing.
  std::vector<std::string> list = {"A=1", "AB=2"};
  SetEnvironmentEntry(list, "A", "3");
  SetEnvironmentEntry(list, "C", "4;5");
  EXPECT_EQ(list, (std::vector<std::string>{"A=3", "AB=2", "C=4;5"}));
}

}  // namespace
}  // namespace vyx
