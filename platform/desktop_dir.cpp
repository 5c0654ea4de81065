/*
 * Finds the desktop directory by asking a child process first and falling back to HOME. RunUserDir
 * captures the child's standard output through a pipe, ParseUserDirOutput takes an absolute path
 * from its first line, and UserDesktopDirectory turns to HOME when either yields nothing. No step
 * checks that the directory exists.
 */
#include "platform/desktop_dir.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/unique_fd.h"

extern char** environ;

namespace vyx {
namespace {

// The standard output of "xdg-user-dir DESKTOP" (at most 64 KiB); nullopt
// when it cannot be run or fails.
std::optional<std::string> RunUserDir() {
  int pipe_fds[2];
  if (pipe2(pipe_fds, O_CLOEXEC) != 0) return std::nullopt;
  UniqueFd read_end(pipe_fds[0]);
  UniqueFd write_end(pipe_fds[1]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copy made by dup2 is not close-on-exec, so the child keeps it as standard output while the
  // pipe's original descriptors close.
  posix_spawn_file_actions_adddup2(&actions, write_end.get(), STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"xdg-user-dir", "DESKTOP", nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "xdg-user-dir", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end must be closed before reading, or read would never report end of file.
  write_end.reset();
  if (rc != 0) return std::nullopt;
  std::string output;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(read_end.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    // Output past the limit is still read but dropped, so the child cannot block on a full pipe.
    if (output.size() < 64 * 1024) output.append(buffer, static_cast<std::size_t>(n));
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

}  // namespace

std::optional<std::string> ParseUserDirOutput(std::string_view output) {
  // Without a newline find gives npos, and the whole output is the line.
  const std::size_t end = output.find('\n');
  std::string line(output.substr(0, end));
  if (line.empty() || line.front() != '/') return std::nullopt;
  while (line.size() > 1 && line.back() == '/') line.pop_back();
  return line;
}

std::optional<std::string> UserDesktopDirectory() {
  if (const std::optional<std::string> output = RunUserDir()) {
    if (std::optional<std::string> dir = ParseUserDirOutput(*output)) return dir;
  }
  const char* home = std::getenv("HOME");
  if (!home || home[0] != '/') return std::nullopt;
  std::string dir(home);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // "/home/me/" gives "/home/me/Desktop"; the root is handled apart to avoid "//Desktop".
  return dir == "/" ? std::string("/Desktop") : dir + "/Desktop";
}

}  // namespace vyx
