/*
 * Starts the vyxcmd program with posix_spawn and collects its exit status, output and error text.
 * The three standard streams are files in a fresh temporary directory, so the child cannot block
 * on a full pipe however much it writes. The files are read only after the child has ended, and
 * are then removed with their directory.
 */
#include "vyxcmd/tests/run_vyxcmd.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/spawn.h"

namespace vyx::testing {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

CmdRun RunVyxcmd(const std::vector<std::string>& args, const std::string& work_dir,
                 const std::vector<std::string>& env, const std::string& input) {
  char io_dir[] = "/tmp/vyxcmd-io-XXXXXX";
  CmdRun run;
  if (!mkdtemp(io_dir)) {
    ADD_FAILURE() << "mkdtemp";
    return run;
  }
  const std::string in = std::string(io_dir) + "/in", out = std::string(io_dir) + "/out",
                    err = std::string(io_dir) + "/err";
  // The temporary stream is closed at the end of this statement, so the input is complete before
  // the child opens it.
  std::ofstream(in, std::ios::binary) << input;

  std::vector<std::string> argv = {VYXCMD_PATH};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> pointers;
  // The pointers refer into the strings of argv, which must not change until the spawn has
  // returned.
  for (const std::string& a : argv) pointers.push_back(const_cast<char*>(a.c_str()));
  pointers.push_back(nullptr);
  std::vector<std::string> environment = CurrentEnvironment();
  for (const std::string& entry : env) {
    // Only the first '=' separates name and value: "VYX_DRIVES=C=/t/c" gives VYX_DRIVES and
    // "C=/t/c".
    const std::size_t eq = entry.find('=');
    SetEnvironmentEntry(environment, entry.substr(0, eq), entry.substr(eq + 1));
  }
  std::vector<char*> env_pointers;
  for (const std::string& e : environment) env_pointers.push_back(const_cast<char*>(e.c_str()));
  env_pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The directory changes in the child only; the test process keeps its own.
  posix_spawn_file_actions_addchdir_np(&actions, work_dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, VYXCMD_PATH, &actions, nullptr, pointers.data(), env_pointers.data());
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // posix_spawn returns the error number itself, so rc is what strerror needs.
    ADD_FAILURE() << "cannot start " << VYXCMD_PATH << ": " << std::strerror(rc);
    return run;
  }
  run.status = WaitForExit(pid);
  run.out = ReadAll(out);
  run.err = ReadAll(err);
  // rmdir removes only an empty directory, so the files go first.
  unlink(in.c_str());
  unlink(out.c_str());
  unlink(err.c_str());
  rmdir(io_dir);
  return run;
}

}  // namespace vyx::testing
