/*
 * Starts the vyxcli executable with posix_spawn, feeds it input from a file, waits for it to end
 * and gives back its exit status and what it printed. Files in the caller's tree carry the three
 * standard streams, so no pipe has to be drained while the child runs and a long output cannot
 * block it. A second function cuts such output into lines for the tests.
 */
#include "cli/tests/run_vyxcli.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <string_view>

#include <gtest/gtest.h>

extern char** environ;

namespace vyx::testing {

CliRun RunVyxcli(const std::vector<std::string>& args, const TempTree& work, const std::string& input,
                 const std::string& cwd) {
  std::vector<std::string> all = {VYXCLI_PATH};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers borrow from `all`, which must not change until the spawn is done.
  for (const std::string& arg : all) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  work.Write("stdin", input);
  const std::string in = work.Path("stdin"), out = work.Path("stdout"), err = work.Path("stderr");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in the order they were added, so the three files are open before the
  // directory changes.
  if (!cwd.empty()) posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
  pid_t pid = 0;
  // The undo store of replacement runs goes into `work`, never into the
  // user's own state directory.
  const std::string state = "XDG_STATE_HOME=" + work.Path("state");
  std::vector<char*> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (!std::string_view(*e).starts_with("XDG_STATE_HOME=")) env.push_back(*e);
  }
  env.push_back(const_cast<char*>(state.c_str()));
  env.push_back(nullptr);
  // posix_spawn returns the error number itself and does not report it through errno.
  const int rc = posix_spawn(&pid, VYXCLI_PATH, &actions, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  CliRun run;
  if (rc != 0) {
    ADD_FAILURE() << "cannot start " << VYXCLI_PATH << ": " << std::strerror(rc);
    return run;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status and gives -1.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = work.Read("stdout");
  run.err = work.Read("stderr");
  return run;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // "a\n\nb" gives "a", "" and "b": empty lines are kept.
  for (std::size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
    lines.emplace_back(text.substr(start, end - start));
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

}  // namespace vyx::testing
