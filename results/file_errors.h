// The messages with which a failed open of, or write to, a searched file is
// reported. Kept in this header (no library of its own) so that the file
// loading and the replacement's write-back both show exactly these texts.
#pragma once

#include "platform/dos_types.h"
#include "records/request_records.h"
#include "records/search_context.h"
#include "settings/common_routines.h"

namespace vyx {

// The desktop's code for "open only if it exists" on a missing file.
inline constexpr APIRET kErrorOpenFailed = 110;
inline constexpr APIRET kErrorLockViolation = 33;

// True when job's working options ask for open, read and write failures.
inline bool WarnOnAccessDenied(const FileJob& job) {
  return job.context.options != nullptr && job.context.options->warn_on_access_denied != 0;
}

// Shows the message for a failed open of job's file, when the job's
// WarnOnAccessDenied option is on and code is not 0.
inline void ReportOpenError(APIRET code, const FileJob& job) {
  if (!WarnOnAccessDenied(job) || code == NO_ERROR) return;
  const char* name = job.context.file_name.c_str();
  switch (code) {
    case ERROR_ACCESS_DENIED: ErrorBoxFormat("Can't open file %s: \nacces denied.", name); break;
    case ERROR_SHARING_VIOLATION:
      ErrorBoxFormat("Can't open file %s: \nsharing violation - File used by another process.", name);
      break;
    case kErrorOpenFailed: ErrorBoxFormat("Can't open file %s: \nfile does not exist.", name); break;
    default: ErrorBoxFormat("File Open Error: %u File: %s.", code, name); break;
  }
}

// Shows the message for a failed write to job's file (the replacement's
// write-back), when the job's WarnOnAccessDenied option is on and code is
// not 0.
inline void ReportWriteError(APIRET code, const FileJob& job) {
  if (!WarnOnAccessDenied(job) || code == NO_ERROR) return;
  const char* name = job.context.file_name.c_str();
  switch (code) {
    case ERROR_ACCESS_DENIED: ErrorBoxFormat("Can't write to file %s: \nacces denied.", name); break;
    case ERROR_WRITE_PROTECT:
      ErrorBoxFormat("Can't write to file %s: \nWrite Protected. - Change attributes.", name);
      break;
    case ERROR_WRITE_FAULT: ErrorBoxFormat("Can't write to file %s: \nWrite fault.", name); break;
    case kErrorLockViolation: ErrorBoxFormat("Can't write to file %s: \nLock violation.", name); break;
    default: ErrorBoxFormat("File Write Error: %u file: %s", code, name); break;
  }
}

}  // namespace vyx
