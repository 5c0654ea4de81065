#include "text/write_back.h"

#include <sys/stat.h>

#include <cerrno>
#include <expected>
#include <optional>
#include <string>

#include "platform/atomic_write.h"
#include "platform/desktop_port.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "resources/resource_library.h"
#include "resources/string_ids.h"
#include "search/file_errors.h"
#include "search/search_session.h"

namespace vyx {
namespace {

const WorkingOptions& OptionsOf(const SearchSession& session, const FileJob& job) {
  return job.context.options ? *job.context.options : session.state.options;
}

enum class Consent { Yes, No, StopSearch };

// The per-file question of "WarnOnReplaceStrings".
Consent AskForFile(const std::string& file_name) {
  const std::string question =
      "Ok to replace\n in File " + file_name + "\n the found strings? Press cancel to abort search/replace.";
  switch (Desktop().Ask(LoadResString(kStrTitle), question, Buttons::YesNoCancel)) {
    case Answer::Yes:
    case Answer::Ok: return Consent::Yes;
    case Answer::No: return Consent::No;
    case Answer::Cancel: break;
  }
  return Consent::StopSearch;
}

// The host path of job's file when it can be written: an existing regular
// file (a link's target) that the user may open for writing and that has
// no read-only attribute. Else the code to report with ReportOpenError.
std::expected<std::string, APIRET> WritableHostPath(const std::string& dos_name) {
  const std::optional<std::string> host = DosToHost(dos_name);
  if (!host) return std::unexpected(ERROR_INVALID_DRIVE);
  struct stat st {};
  if (stat(host->c_str(), &st) != 0) {
    const APIRET code = ApiretForFile(errno, *host);
    return std::unexpected(code == ERROR_FILE_NOT_FOUND ? kErrorOpenFailed : code);
  }
  if (!S_ISREG(st.st_mode)) return std::unexpected(ERROR_ACCESS_DENIED);
  // Opening for writing is the test the desktop made: it refuses the
  // read-only attribute and a file the user has no write permission for.
  // Nothing is written through this handle.
  const auto probe = OpenFile(*host, OpenMode::ReadWrite);
  if (!probe) return std::unexpected(probe.error() == ERROR_FILE_NOT_FOUND ? kErrorOpenFailed : probe.error());
  return *host;
}

}  // namespace

bool WriteBack(SearchSession& session, const FileJob& job, const ChangedText& changed) {
  if (changed.replacements == 0 || changed.bound_error) return false;
  const std::string& name = job.context.file_name;
  if (OptionsOf(session, job).warn_on_replace_strings == 1) {
    switch (AskForFile(name)) {
      case Consent::Yes: break;
      case Consent::No: return false;
      case Consent::StopSearch: session.state.stop.sErr = 1; return false;
    }
  }
  const auto host = WritableHostPath(name);
  if (!host) {
    ReportOpenError(host.error(), job);
    return false;
  }
  if (const APIRET rc = WriteFileAtomically(*host, changed.text); rc != NO_ERROR) {
    ReportWriteError(rc, job);
    return false;
  }
  return true;
}

}  // namespace vyx
