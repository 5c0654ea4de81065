#include "platform/desktop_open.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/spawn.h"

namespace vyx {
namespace {

// How long an opener may take to say whether it found an application.
constexpr std::chrono::milliseconds kOpenerAnswerTime{5000};

}  // namespace

bool OpenWithDesktop(const std::string& host_path) {
  if (host_path.empty()) return false;
  // A relative name that begins with "-" must not read as an option.
  const std::string path = host_path.front() == '/' ? host_path : "./" + host_path;
  std::vector<std::string> argv;
  const char* override_opener = std::getenv("VYX_OPENER");
  if (override_opener && *override_opener) {
    argv = {override_opener, path};
  } else if (std::optional<std::string> xdg = FindOnPath("xdg-open")) {
    argv = {*xdg, path};
  } else if (std::optional<std::string> gio = FindOnPath("gio")) {
    argv = {*gio, "open", path};
  } else {
    return false;
  }
  SpawnOptions options;
  options.new_session = true;  // the application it starts outlives this program
  const TimedRun run = SpawnAndWaitFor(argv, kOpenerAnswerTime, options);
  if (run.start_error != 0) return false;
  return !run.ended || run.status == 0;
}

}  // namespace vyx
