/*
 * Removes a directory tree after one confirmation and reports the outcome. StartDirDeleter checks
 * the typed path and hands it to a worker thread, where RunDirDeleter brackets Remove with the
 * tool's begin and end. Remove has Resolve turn the path into open descriptors and an identity,
 * asks the user, applies the refusals, checks that the path still names the same directory, and
 * only then calls RemoveOpenTree. Progress and failures come back through DeleterReport, which
 * writes the output lines and keeps the totals. The session's sDelDirErr flag is shared by a
 * declined question, a refused drive root and a stop during the removal.
 */
#include "dirtools/dir_deleter.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

#include "dirtools/tree_removal.h"
#include "maintenance/directory_checks.h"
#include "platform/current_dir.h"
#include "platform/desktop_port.h"
#include "platform/drives.h"
#include "platform/file_identity.h"
#include "platform/find.h"
#include "platform/remove_at.h"
#include "platform/resolve_beneath.h"
#include "records/tool_activity.h"
#include "search/search_session.h"
#include "settings/common_routines.h"
#include "settings/national.h"
#include "settings/national_number.h"

namespace vyx {
namespace {

// The report lines and warnings of one removal.
class DeleterReport final : public RemovalObserver {
 public:
  // The braces build drive_ from two characters, so letter C gives "C:"; parentheses would take
  // the letter as a repeat count.
  DeleterReport(SearchSession& s, char letter) : s_(s), drive_{letter, ':'} {}

  DelDirTotals totals;

  // Reads the live session flag on each call, so a stop set during the removal is seen the next
  // time the observer is asked.
  bool Stopped() const override { return s_.state.stop.sDelDirErr != 0; }

  void Entering(const std::string& text) override { s_.view().ShowSearchMask(SubdirectoryText(text, "*.*")); }

  void Unlistable(const std::string& text, APIRET rc) override {
    // Only the first directory that cannot be listed gets a box. The flag lives in this object and
    // Remove makes a new one for each removal, so the next run can warn again.
    if (message_shown_) return;  // iDelDirSearchMessage
    message_shown_ = true;
    ErrorBoxFormat(
        "Path %s doesn't exist on drive %s!\nVYX V7.5c will continue without any further Messages.\n"
        "DosFindFirst error=%d",
        text.c_str(), drive_.c_str(), static_cast<int>(rc));
  }

  void FileRemoved(const std::string& directory_text, const std::string& file_text, bool first) override {
    OutputList& out = s_.output;
    if (first) {
      // The text must begin with a drive such as "C:", because substr(2) throws on anything
      // shorter than two characters. "C:\OS2" is split into "C:" and "\OS2" and printed as
      // "C:\OS2\"; a text already ending in a backslash gets no second one.
      std::string directory = directory_text.substr(2);
      if (directory.empty() || directory.back() != '\\') directory.push_back('\\');
      out.AppendOutputLine("Removed files in dir " + directory_text.substr(0, 2) + directory + ":");
    }
    out.AppendOutputLine(file_text);
    ++totals.deleted_files;
    ++s_.state.ulSearchCnt;
  }

  void FileNotRemoved(const std::string& file_text, APIRET rc) override {
    const char* path = file_text.c_str();
    switch (rc) {
      case ERROR_FILE_NOT_FOUND: Failure(StringPrintf("File %s not found!", path), "File not found:", file_text); break;
      case ERROR_CURRENT_DIRECTORY:
        Failure(StringPrintf("You're sitting on directory %s!", path), "Directory currently in use:", file_text);
        break;
      case ERROR_SHARING_VIOLATION:
        Failure(StringPrintf("Sharing violation on File %s!", path), "Sharing violation:", file_text);
        break;
      default:
        Failure(StringPrintf("DosDelete Error % d on file %s!", static_cast<int>(rc), path),
                "DosDelete Error (file not deleted):", file_text);
        break;
    }
    // Counted whatever the error was; one such file is enough for Remove to mark the whole run as
    // failed.
    ++totals.files_not_deleted;
  }

  void DirectoryRemoved(const std::string& text, uint64_t files) override {
    OutputList& out = s_.output;
    out.AppendOutputLine("Removed directory:");
    out.AppendOutputLine(text + " ");
    out.AppendOutputLine(StringPrintf("Number of Files:  %llu", static_cast<unsigned long long>(files)));
    ++totals.removed_directories;
    ++s_.state.ulActionCnt;
  }

  void DirectoryNotRemoved(const std::string& text, APIRET rc) override {
    const char* path = text.c_str();
    switch (rc) {
      case ERROR_PATH_NOT_FOUND:
        Failure(StringPrintf("Directory %s was not found!", path), "Directory not found:", text);
        break;
      case ERROR_ACCESS_DENIED:
      case ERROR_DIR_NOT_EMPTY:  // the desktop reported a directory that is not empty as access denied
        Failure(StringPrintf("Can't remove Directory %s!", path), "Directory not removed:", text);
        break;
      case ERROR_CURRENT_DIRECTORY:
        Failure(StringPrintf("Somebody (you?) is sitting on Directory %s!", path), "Directory not removed:", text);
        break;
      default:
        Failure(StringPrintf("DosRemoveDirectory error %d on Dir %s!\n", static_cast<int>(rc), path),
                "Directory not removed:", text);
        break;
    }
    ++totals.directories_not_removed;
  }

  void OtherFileSystem(const std::string& text) override {
    Failure(StringPrintf("Directory %s is where another file system is mounted. It is not entered and not removed.",
                         text.c_str()),
            "Directory not removed:", text);
    // A mount point left in place counts as a directory not removed, so the run ends as failed
    // even if everything else went.
    ++totals.directories_not_removed;
  }

 private:
  // Every failure is told twice: in a warning box, and as two lines in the output list, so that
  // the report still names the path once the box is closed.
  void Failure(const std::string& warning, const char* first_line, const std::string& path) {
    ErrorBox(warning);
    s_.output.AppendOutputLine(first_line);
    s_.output.AppendOutputLine("---> " + path + " ");
  }

  SearchSession& s_;
  std::string drive_;
  bool message_shown_ = false;
};

// Judges by length, for texts that start with a drive: "C:" and "C:\" match, while "C:\A" has four
// characters and does not.
bool OnlyDriveText(const std::string& shown) {
  return shown.size() == 2 || (shown.size() == 3 && shown[2] == '\\');
}

// The directory to remove, resolved once from its drive's root.
struct Resolved {
  std::string root;      // the drive's root directory
  // Kept open past Resolve because StillNamed resolves the path a second time from this same
  // descriptor.
  UniqueFd root_fd;      // open on it
  BeneathEntry entry;    // the directory's parent, open, and its name there
  UniqueFd start;        // the directory itself, when it could be opened
  // Taken from the opened directory itself; StillNamed compares the path's later target with it.
  FileIdentity identity;
  MountId mount;
  std::string refusal;   // why it is not removed; empty when it may be
};

// Resolves dir from its drive's root without following a symbolic link,
// passing "..", or crossing into another file system.
Resolved Resolve(const ToolDirectory& dir) {
  const char* shown = dir.shown.c_str();
  Resolved r;
  const std::optional<DriveInfo> drive = FindDrive(dir.letter);
  if (!drive) {
    r.refusal = ChangeDirMessage(ERROR_INVALID_DRIVE, dir.shown);
    return r;
  }
  r.root = drive->root;
  auto root = OpenDirectory(r.root);
  if (!root) {
    r.refusal = ChangeDirMessage(root.error(), dir.shown);
    return r;
  }
  r.root_fd = std::move(*root);
  auto entry = OpenParentBeneath(r.root_fd.get(), r.root, dir.host);
  if (!entry) {
    switch (entry.error().why) {
      case BeneathFailure::Link:
        r.refusal = StringPrintf("Path %s leads through a symbolic link. It is not removed.", shown);
        break;
      case BeneathFailure::OtherMount:
        r.refusal = StringPrintf("Path %s leads into another file system than drive %c:. It is not removed.", shown,
                                 dir.letter);
        break;
      default: r.refusal = ChangeDirMessage(entry.error().rc, dir.shown); break;
    }
    return r;
  }
  r.entry = std::move(*entry);
  // Tested before the directory check, so that a link gets its own message rather than "path not
  // found".
  if (r.entry.st && S_ISLNK(r.entry.st->st_mode)) {
    r.refusal = StringPrintf("%s is a symbolic link, not a directory. It is not removed.", shown);
    return r;
  }
  // Opened only when the entry's recorded status says directory. A start that holds a value
  // therefore implies that r.entry.st is set, which the dereference in the next condition relies
  // on.
  auto start = r.entry.st && S_ISDIR(r.entry.st->st_mode) ? OpenSubdirectory(r.entry.parent.get(), r.entry.name)
                                                          : std::unexpected(ERROR_PATH_NOT_FOUND);
  struct stat st {};
  // Compares the opened directory with the one seen at the name earlier; if another was put there
  // between the two looks, the identities differ and it is refused.
  if (!start || fstat(start->get(), &st) != 0 || IdentityOf(st) != IdentityOf(*r.entry.st)) {
    // When the open succeeded but fstat or the comparison failed, start carries no error code, so
    // a fixed one is used.
    r.refusal = ChangeDirMessage(start ? ERROR_PATH_NOT_FOUND : start.error(), dir.shown);
    return r;
  }
  // Stored before the mount check, so that Remove can still recognise a mounted drive's root
  // through r.start and refuse it as a drive.
  r.start = std::move(*start);
  r.identity = IdentityOf(st);
  const std::optional<MountId> mount = MountIdOf(r.start.get());
  // An unknown mount id on either side also refuses: an empty optional never equals the start
  // directory's id.
  if (!mount || MountIdOf(r.root_fd.get()) != mount) {
    r.refusal = StringPrintf(
        "Directory %s is where another file system is mounted. It is not entered and not removed.", shown);
    return r;
  }
  r.mount = *mount;
  return r;
}

// True when dir's path, resolved again, still leads to the directory r
// holds (nothing was moved or swapped while the question was open).
bool StillNamed(const Resolved& r, const ToolDirectory& dir) {
  const auto again = OpenParentBeneath(r.root_fd.get(), r.root, dir.host);
  // A path that no longer resolves, or an entry without a status, counts as changed just like a
  // different identity.
  return again && again->st && IdentityOf(*again->st) == r.identity;
}

void Remove(SearchSession& s, const ToolDirectory& dir, DelDirTotals& totals) {
  SearchState& st = s.state;
  OutputList& out = s.output;
  // Resolved before the question and removed through what was resolved:
  // the path is never followed again.
  Resolved r = Resolve(dir);
  const std::string question =
      "Do you want to remove all directories and files contained in " + dir.shown + "?";
  if (Desktop().Ask("VYX V7.5c Notification Message", question, Buttons::OkCancel) != Answer::Ok) {
    // No return here, so the drive root check below still runs and shows its message after a
    // declined question.
    st.stop.sDelDirErr = 1;
  }
  // Drive roots are refused whatever the answer was.
  if (OnlyDriveText(dir.shown) || dir.host == "/" || (r.start && IsDriveRootDirectory(r.start.get()))) {
    ErrorBoxFormat("No crimes on hard disk! VYX V7.5c doesn't delete drive %s", dir.shown.c_str());
    st.stop.sDelDirErr = 1;
    totals.refused = true;
  }
  // Comes before the refusal text, so a user who declined is not shown why the directory could not
  // have been removed.
  if (st.stop.sDelDirErr != 0) return;  // nothing is removed
  if (!r.refusal.empty()) {
    ErrorBox(r.refusal);
    totals.failed = true;
    return;
  }
  if (!StillNamed(r, dir)) {
    ErrorBoxFormat("Directory %s was moved or replaced while the question was open. Nothing is removed.",
                   dir.shown.c_str());
    totals.failed = true;
    return;
  }

  out.InsertReportLine("Remove all directories and files in:");
  out.InsertReportLine("    " + dir.shown);
  out.InsertReportLine("Report...");
  s.view().SetCountersLook(CountersLook::Running);
  DeleterReport report(s, dir.letter);
  // Gives up r.start; from here on r no longer holds the directory's descriptor.
  RemoveOpenTree(r.entry.parent.get(), r.entry.name, std::move(r.start), dir.shown, r.mount, report);
  s.view().SetCountersLook(CountersLook::Idle);
  totals = report.totals;
  // Must follow the copy above, which overwrites every field of totals. With 12 files deleted and
  // 1 left, files_not_deleted is 1 and failed becomes true.
  totals.failed = totals.directories_not_removed != 0 || totals.files_not_deleted != 0;

  auto count = [](uint64_t n) { return UtMakeNumber(n, GroupSeparator()); };
  out.InsertReportLine("Total removed directories:         " + count(totals.removed_directories));
  out.InsertReportLine("Total not removed directories:     " + count(totals.directories_not_removed));
  out.InsertReportLine("Total deleted files:               " + count(totals.deleted_files));
  out.InsertReportLine("Total not deleted files:           " + count(totals.files_not_deleted));
}

}  // namespace

bool IsDriveRootDirectory(int dir_fd) {
  struct stat st {};
  if (fstat(dir_fd, &st) != 0) return false;
  // The roots are looked at now: one made after the drive map was read
  // counts as well.
  auto same = [&st](const std::string& root) {
    struct stat other {};
    // Both numbers are needed, as an inode number is unique only within its device. A root that
    // cannot be examined counts as no match, and the search goes on with the next.
    return stat(root.c_str(), &other) == 0 && other.st_dev == st.st_dev && other.st_ino == st.st_ino;
  };
  if (same("/")) return true;
  for (const DriveInfo& drive : ListDrives()) {
    if (same(drive.root)) return true;
  }
  return false;
}

StartResult StartDirDeleter(SearchSession& s, ToolActivity& tools, std::string_view typed, DelDirTotals* result) {
  // A running search is turned away before the typed text is looked at, so a busy session beeps
  // and raises no complaint about the path.
  if (s.state.iSearchState == 1) {
    s.view().Beep(440, 100);
    return StartResult::AlreadyRunning;
  }
  const std::optional<ToolDirectory> dir = CheckToolDirectory(typed);
  if (!dir) return StartResult::Refused;
  return StartToolThread(s, "Can't start Thread Deldir_Starter_Proc RC = %i",
                         [&s, &tools, d = *dir, result] {
                           const DelDirTotals totals = RunDirDeleter(s, tools, d);
                           if (result) *result = totals;
                         });
}

DelDirTotals RunDirDeleter(SearchSession& s, ToolActivity& tools, const ToolDirectory& dir) {
  BeginToolRun(s, tools, "Del. Files:", "Del. Dirs :", false);
  s.view().ShowCurrentDrive(std::string{dir.letter, ':'});
  DelDirTotals totals;
  // Remove has several early returns; keeping begin and end out here means that each of them still
  // reaches EndToolRun.
  Remove(s, dir, totals);
  // The drive's current directory was the removed one (the start check
  // made it so): its root takes its place.
  (void)SetCurrentDirectory(std::string{dir.letter, ':', '\\'});
  EndToolRun(s, kCmdMakerFilesDirs, true);
  return totals;
}

}  // namespace vyx
