// Starting programs: always from an argument vector (posix_spawn), never
// from text handed to a shell, so no byte of an argument can start a
// command of its own. Programs named without a "/" are looked for along
// PATH; a failure to start (missing file, no execute permission) is
// reported as errno.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

struct SpawnOptions {
  std::optional<std::string> working_dir;               // host directory; none = this process's
  std::optional<std::vector<std::string>> environment;  // NAME=value entries; none = this process's
  bool new_session = false;  // setsid: the program outlives this one's terminal and process group
};

// Starts argv[0] with argv. The started process id, or the errno of the failure.
std::expected<pid_t, int> Spawn(const std::vector<std::string>& argv, const SpawnOptions& options = {});

// Waits for pid to end: its exit status, 128 + signal when a signal ended it,
// -1 when it cannot be waited for.
int WaitForExit(pid_t pid);

// Starts argv as an independent program (its own session) whose end is
// collected in the background, so that nothing is left behind.
std::expected<void, int> SpawnDetached(const std::vector<std::string>& argv, SpawnOptions options = {});

// What became of a program waited for at most a while.
struct TimedRun {
  int start_error = 0;  // errno when it could not start, else 0
  bool ended = false;   // it ended within the time (else it runs on, collected in the background)
  int status = -1;      // its exit status when it ended (as WaitForExit)
};

// Starts argv and waits at most `limit` for it to end.
TimedRun SpawnAndWaitFor(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                         const SpawnOptions& options = {});

// The host path of an executable regular file `name` along PATH (a name
// holding "/" is checked as it is); nullopt when there is none.
std::optional<std::string> FindOnPath(std::string_view name);

// This process's environment with each NAME=value setting of `settings`
// put in (replacing a variable of that name, else added). Settings are
// separated by ";" or blanks; a name may be written between percent signs
// (%NAME%=value); a setting without "=" or without a name is ignored.
std::vector<std::string> EnvironmentWith(std::string_view settings);

// Sets NAME to value in env (a list of NAME=value entries), replacing it
// or adding it.
void SetEnvironmentEntry(std::vector<std::string>& env, std::string_view name, std::string_view value);

// The NAME=value entries of this process's environment.
std::vector<std::string> CurrentEnvironment();

}  // namespace vyx
