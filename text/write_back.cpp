#include "text/write_back.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cerrno>
#include <expected>
#include <optional>
#include <string>

#include "platform/desktop_port.h"
#include "platform/drives.h"
#include "platform/errors.h"
#include "platform/file_location.h"
#include "platform/file_rewrite.h"
#include "platform/host_path.h"
#include "platform/paths.h"
#include "platform/unique_fd.h"
#include "records/search_context.h"
#include "resources/resource_library.h"
#include "resources/string_ids.h"
#include "results/file_errors.h"
#include "results/search_run.h"
#include "text/undo_recorder.h"

namespace vyx {
namespace {

const WorkingOptions& OptionsOf(const SearchRun& session, const FileJob& job) {
  return job.context.options ? *job.context.options : session.state.options;
}

enum class Consent { Yes, No, StopSearch };

// The per-file question of "WarnOnReplaceStrings". Enter answers No: it
// leaves this file as it is and the run goes on; only Cancel stops it.
Consent AskForFile(const std::string& file_name) {
  const std::string question =
      "Ok to replace\n in File " + file_name + "\n the found strings? Press cancel to abort search/replace.";
  const BoxLook look = Look(BoxIcon::Question, Answer::No);
  switch (Desktop().Ask(LoadResString(kStrTitle), question, Buttons::YesNoCancel, look)) {
    case Answer::Yes:
    case Answer::Ok: return Consent::Yes;
    case Answer::No: return Consent::No;
    case Answer::Cancel: break;
  }
  return Consent::StopSearch;
}

std::optional<std::string> RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

// The start directory a write must stay in: the root being walked, or, for
// a file searched without a walk, the root of its drive.
std::optional<std::string> AllowedRoot(const SearchRun& session, const FileJob& job) {
  std::string root = session.replacement_scope.Root();
  if (!root.empty()) return root;
  const std::string& dos = job.context.file_name;
  if (dos.size() < 2 || dos[1] != ':') return std::nullopt;
  const std::optional<std::string> drive_root = DriveRoot(dos[0]);
  return drive_root ? RealPath(*drive_root) : std::nullopt;
}

// The file the write goes to, as an open directory and a name in it.
struct WriteTarget {
  UniqueFd own_dir;  // when the directory had to be opened here
  int dir_fd = -1;
  std::string name;
};

enum class TargetRefusal { Missing, OutsideTree };

std::expected<WriteTarget, TargetRefusal> OpenDirectoryOf(const std::string& host_path) {
  WriteTarget t;
  t.own_dir.reset(open(HostDirName(host_path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!t.own_dir) return std::unexpected(TargetRefusal::Missing);
  t.dir_fd = t.own_dir.get();
  t.name = std::string(HostBaseName(host_path));
  return t;
}

// The found file itself (the walk's directory and the name in it), or, for
// a symbolic link, the file it names when that lies inside the searched
// start directory. A job made without a walk is found by its host path, or
// by its DOS name when it has none.
std::expected<WriteTarget, TargetRefusal> ResolveTarget(const SearchRun& session, const FileJob& job) {
  WriteTarget found;
  if (job.directory && *job.directory) {
    found.dir_fd = job.directory->get();
    found.name = job.host_name;
  } else {
    const std::string path = LocatedHostPath({-1, {}, job.host_path, job.context.file_name}).value_or("");
    if (path.empty()) return std::unexpected(TargetRefusal::Missing);
    auto opened = OpenDirectoryOf(path);
    if (!opened) return opened;
    found = std::move(*opened);
  }
  struct stat st {};
  if (fstatat(found.dir_fd, found.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::unexpected(TargetRefusal::Missing);
  }
  if (!S_ISLNK(st.st_mode)) return found;

  const std::string link = "/proc/self/fd/" + std::to_string(found.dir_fd) + "/" + found.name;
  const std::optional<std::string> target = RealPath(link);
  if (!target) return std::unexpected(TargetRefusal::Missing);
  const std::optional<std::string> root = AllowedRoot(session, job);
  if (!root || !LiesInside(*target, *root)) return std::unexpected(TargetRefusal::OutsideTree);
  return OpenDirectoryOf(*target);
}

void ReportRewriteFailure(const RewriteResult& result, const FileJob& job) {
  const char* name = job.context.file_name.c_str();
  switch (result.status) {
    case RewriteStatus::Written: return;
    case RewriteStatus::Refused: ReportOpenError(result.code, job); return;
    case RewriteStatus::Failed: ReportWriteError(result.code, job); return;
    case RewriteStatus::ChangedMeanwhile:
      ErrorBoxFormat("File %s has been changed by another process meanwhile. Nothing has been replaced in it.", name);
      return;
    case RewriteStatus::RestoreFailed:
      ErrorBoxFormat("File Write Error: %u file: %s\nIts former contents are kept in %s in the same directory.",
                     result.code, name, result.saved_copy.c_str());
      return;
  }
}

}  // namespace

bool WriteBack(SearchRun& session, const FileJob& job, const ChangedText& changed) {
  ReplacementScope& scope = session.replacement_scope;
  if (changed.bound_error) scope.RecordNotWritten();
  if (changed.replacements == 0 || changed.bound_error) return false;
  // One run writes a file once, however many names or drives lead to it.
  if (job.loaded.known && scope.Written(job.loaded.identity)) return false;
  const std::string& name = job.context.file_name;
  if (OptionsOf(session, job).warn_on_replace_strings == 1) {
    switch (AskForFile(name)) {
      case Consent::Yes: break;
      case Consent::No: return false;
      case Consent::StopSearch: session.state.stop.sErr = 1; return false;
    }
  }
  const auto target = ResolveTarget(session, job);
  if (!target) {
    if (target.error() == TargetRefusal::Missing) ReportOpenError(kErrorOpenFailed, job);
    scope.RecordNotWritten();
    return false;  // a link out of the searched tree is listed as not replaced
  }
  // The original goes into the undo store before the file is touched.
  if (session.undo) {
    switch (session.undo->KeepOriginal(scope.RunNumber(), target->dir_fd, target->name, name)) {
      case UndoKeep::Kept:
      case UndoKeep::WithoutUndo: break;
      case UndoKeep::NotReadable:
        ReportOpenError(kErrorOpenFailed, job);
        scope.RecordNotWritten();
        return false;
      case UndoKeep::Changed:
        ReportRewriteFailure({RewriteStatus::ChangedMeanwhile, NO_ERROR, {}, {}}, job);
        scope.RecordNotWritten();
        return false;
      case UndoKeep::Refused:
        scope.RecordNotWritten();
        session.state.stop.sErr = 1;
        return false;
      case UndoKeep::Declined: session.state.stop.sErr = 1; return false;
    }
  }
  const RewriteResult result = RewriteFile(target->dir_fd, target->name, changed.text, job.loaded);
  if (session.undo) {
    session.undo->Finish(result.status == RewriteStatus::Written, target->dir_fd, target->name, changed.text,
                         result.written);
  }
  if (result.status != RewriteStatus::Written) {
    ReportRewriteFailure(result, job);
    scope.RecordNotWritten();
    return false;
  }
  if (job.loaded.known) scope.RecordWritten(job.loaded.identity);
  scope.RecordWritten(result.written);
  return true;
}

}  // namespace vyx
