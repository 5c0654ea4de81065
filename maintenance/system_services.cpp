/*
 * Wraps two requests to the system, each reporting its own failure in an error box, so callers
 * need only the returned number. Neither function keeps state between calls.
 */
#include "maintenance/system_services.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/run_program.h"
#include "platform/sysinfo.h"
#include "settings/common_routines.h"

namespace vyx {

uint32_t RebootSystem(const std::string& command) {
  uint32_t rc = NO_ERROR;
  const auto argv = SplitCommandLine(command);
  if (!argv || argv->empty()) {
    rc = ERROR_INVALID_PARAMETER;
  } else if (const auto ended = RunProgramAndWait(*argv); !ended) {
    rc = ApiretFromErrno(ended.error());
  } else {
    rc = static_cast<uint32_t>(ended->exit_status);
  }
  if (rc != NO_ERROR) ErrorBoxFormat("Error on reboot request. DosDevIOCtl Returncode was: %u.", rc);
  return rc;
}

uint64_t EnsureFileHandles(uint32_t count) {
  const auto limits = QueryFileHandleLimits();
  if (!limits) {
    ErrorBoxFormat("DosSetRelMaxFH error %ld", static_cast<long>(limits.error()));
    return 0;
  }
  // Widened before the addition, so a count near the top of uint32_t cannot wrap to a small need.
  const uint64_t need = uint64_t{count} + kReservedFileHandles;
  if (limits->soft >= need) return limits->soft;

  // With a soft limit of 1024 and a hard one of 4096, a count of 2000 gives a target of 2064; a
  // count of 5000 needs 5064, gets 4096 and is reported below.
  const uint64_t target = std::min(need, limits->hard);
  if (const APIRET rc = SetFileHandleSoftLimit(target); rc != NO_ERROR) {
    ErrorBoxFormat("DosSetMaxFilehandles error: %i. VYX V7.5c doesn't get %i filehandles!", static_cast<int>(rc),
                   static_cast<int>(count));
    return limits->soft;
  }
  if (target < need) {
    ErrorBoxFormat("DosSetMaxFilehandles error: %i. VYX V7.5c doesn't get %i filehandles!",
                   static_cast<int>(ERROR_TOO_MANY_OPEN_FILES), static_cast<int>(count));
  }
  return target;
}

}  // namespace vyx
