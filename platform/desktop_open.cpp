#include "platform/desktop_open.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace vyx {

bool OpenWithDesktop(const std::string& host_path) {
  const char* override_opener = std::getenv("VYX_OPENER");
  const std::string opener = override_opener && *override_opener ? override_opener : "xdg-open";
  // "--" is not passed: xdg-open takes no options after its first argument
  // is a path, and a path here is always absolute.
  const char* argv[] = {opener.c_str(), host_path.c_str(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
    return false;
  }
  // The opener hands the file to an application and ends; its exit status
  // is collected beside the caller so that it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace vyx
