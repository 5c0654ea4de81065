/*
 * Runs the restart command through the shell, waits for its end and turns the outcome into one
 * number.
 */
#include "shell/restart_system.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "settings/common_routines.h"

extern char** environ;

namespace vyx {

int RestartSystem(const std::string& command) {
  const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
  pid_t pid = 0;
  const int rc = ::posix_spawn(&pid, "/bin/sh", nullptr, nullptr, const_cast<char* const*>(argv), environ);
  if (rc != 0) {
    ErrorBoxFormat("Can't restart the system with \"%s\". Returncode is %i.", command.c_str(), rc);
    return rc;
  }
  int status = 0;
  // A signal can interrupt the wait, which is then repeated; other errors end it.
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  // A command killed by signal 9 gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace vyx
