/*
 * Starts child processes with posix_spawn, collects their exit status, and builds the environment
 * lists they may be given. Spawn only starts the child; its caller then owes a WaitForExit, or the
 * ended child stays a zombie. SpawnDetached leaves that to a detached thread, while
 * SpawnAndWaitFor waits first and turns to such a thread when the time runs out. The environment
 * functions work on copied NAME=value lists and leave this process's own environment unchanged.
 */
#include "platform/spawn.h"

#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

extern char** environ;

namespace vyx {
namespace {

// The pointers borrow the strings' buffers: texts must outlive the result and stay unmodified
// while it is used. The closing null is the end mark that argv and envp need.
std::vector<char*> Pointers(const std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (const std::string& text : texts) pointers.push_back(const_cast<char*>(text.c_str()));
  pointers.push_back(nullptr);
  return pointers;
}

// The thread blocks in waitpid until the child ends and drops the status; it holds only the pid,
// so no caller's object has to outlive it.
void CollectInBackground(pid_t pid) {
  std::thread([pid] { (void)WaitForExit(pid); }).detach();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

std::expected<pid_t, int> Spawn(const std::vector<std::string>& argv, const SpawnOptions& options) {
  if (argv.empty() || argv.front().empty()) return std::unexpected(ENOENT);
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  if (options.working_dir) posix_spawn_file_actions_addchdir_np(&actions, options.working_dir->c_str());
  // The child starts with default signal handling, whatever this process set.
  sigset_t all;
  sigfillset(&all);
  posix_spawnattr_setsigdefault(&attributes, &all);
  sigset_t none;
  sigemptyset(&none);
  // A blocked-signal mask survives exec, so without the empty mask the child would inherit the
  // calling thread's blocked signals.
  posix_spawnattr_setsigmask(&attributes, &none);
  short flags = POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK;
  if (options.new_session) flags |= POSIX_SPAWN_SETSID;
  posix_spawnattr_setflags(&attributes, flags);

  std::vector<char*> args = Pointers(argv);
  // Declared outside the if because env points into it until the spawn call has returned.
  std::vector<char*> env_pointers;
  char** env = environ;
  if (options.environment) {
    env_pointers = Pointers(*options.environment);
    env = env_pointers.data();
  }
  pid_t pid = 0;
  // Decided here so that a name with a slash is taken as a path and only a bare name is searched
  // for.
  const bool search = argv.front().find('/') == std::string::npos;
  const int rc = search ? posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), env)
                        : posix_spawn(&pid, args[0], &actions, &attributes, args.data(), env);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (rc != 0) return std::unexpected(rc);
  return pid;
}

int WaitForExit(pid_t pid) {
  int status = 0;
  pid_t done = 0;
  // A signal handled in this process may interrupt waitpid; the child is then still uncollected,
  // so the wait is repeated.
  do {
    done = waitpid(pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  if (done < 0) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

std::expected<void, int> SpawnDetached(const std::vector<std::string>& argv, SpawnOptions options) {
  options.new_session = true;
  const auto pid = Spawn(argv, options);
  if (!pid) return std::unexpected(pid.error());
  CollectInBackground(*pid);
  return {};
}

TimedRun SpawnAndWaitFor(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                         const SpawnOptions& options) {
  TimedRun run;
  const auto pid = Spawn(argv, options);
  if (!pid) {
    run.start_error = pid.error();
    return run;
  }
  // The descriptor becomes readable when the child ends, which lets poll wait with a time limit;
  // waitpid has none.
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, *pid, 0));
  if (pidfd < 0) {  // no process descriptors: wait for the end
    run.ended = true;
    run.status = WaitForExit(*pid);
    return run;
  }
  pollfd watch{pidfd, POLLIN, 0};
  int ready = 0;
  do {
    ready = poll(&watch, 1, static_cast<int>(limit.count()));
  } while (ready < 0 && errno == EINTR);
  close(pidfd);
  // poll only tells that the child ended. WaitForExit still has to reap it and fetch the status,
  // and returns without a real wait.
  if (ready == 1) {
    run.ended = true;
    run.status = WaitForExit(*pid);
  } else {
    // On a timeout or a failed poll the child is not killed; ended stays false and status stays
    // -1.
    CollectInBackground(*pid);
  }
  return run;
}

std::optional<std::string> FindOnPath(std::string_view name) {
  if (name.empty()) return std::nullopt;
  const auto runnable = [](const std::string& path) {
    struct stat st{};
    // The regular-file test matters because directories usually pass X_OK too, which there means
    // permission to search them.
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
  };
  if (name.find('/') != std::string_view::npos) {
    std::string path(name);
    return runnable(path) ? std::optional<std::string>(path) : std::nullopt;
  }
  const char* path_list = std::getenv("PATH");
  std::string_view dirs = path_list ? path_list : "/usr/local/bin:/usr/bin:/bin";
  while (true) {
    const std::size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    // An empty PATH element means the current directory: "/a::/b" tries /a, then ".", then /b.
    if (dir.empty()) dir = ".";
    const std::string candidate = dir + "/" + std::string(name);
    if (runnable(candidate)) return candidate;
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return std::nullopt;
}

std::vector<std::string> CurrentEnvironment() {
  std::vector<std::string> entries;
  for (char** e = environ; e && *e; ++e) entries.emplace_back(*e);
  return entries;
}

// Replaces every entry of that name, so duplicates end up with the same value and a lookup cannot
// find an old one.
void SetEnvironmentEntry(std::vector<std::string>& env, std::string_view name, std::string_view value) {
  std::string entry(name);
  entry += '=';
  entry += value;
  bool replaced = false;
  for (std::string& existing : env) {
    // The size test keeps the index in range, and the "=" test keeps PATH from matching PATHEXT=x.
    if (existing.size() > name.size() && existing.compare(0, name.size(), name) == 0 && existing[name.size()] == '=') {
      existing = entry;
      replaced = true;
    }
  }
  if (!replaced) env.push_back(std::move(entry));
}

// Settings are applied from left to right, so a later one wins: "A=1;%A%=2" leaves A=2. Separators
// cannot be quoted, so a value ends at the first blank or ";".
std::vector<std::string> EnvironmentWith(std::string_view settings) {
  std::vector<std::string> env = CurrentEnvironment();
  std::size_t i = 0;
  while (i < settings.size()) {
    while (i < settings.size() && (IsBlank(settings[i]) || settings[i] == ';')) ++i;
    std::size_t end = i;
    while (end < settings.size() && !IsBlank(settings[end]) && settings[end] != ';') ++end;
    const std::string_view setting = settings.substr(i, end - i);
    i = end;
    const std::size_t equals = setting.find('=');
    if (equals == std::string_view::npos) continue;
    std::string_view name = setting.substr(0, equals);
    // Only a matching pair of percent signs is stripped. "%%=x" leaves an empty name and "A%B=x"
    // keeps its sign; the next line skips both.
    if (name.size() >= 2 && name.front() == '%' && name.back() == '%') name = name.substr(1, name.size() - 2);
    if (name.empty() || name.find('%') != std::string_view::npos) continue;
    // The split is at the first "=", so A=b=c sets A to "b=c".
    SetEnvironmentEntry(env, name, setting.substr(equals + 1));
  }
  return env;
}

}  // namespace vyx
