/*
 * Makes and fills one results folder at a time through an open directory descriptor. Create picks
 * a folder the program may use, empties it of its listed entries unless it is added to, and takes
 * its write permission away. Add gives the permission back for one entry at a time, and Finish
 * restores it and closes the folder. mutex_ guards the state these share, and a valid fd_ is what
 * marks a folder as open. InstallResultsFolder ties Create and Finish to the start and end of a
 * session's runs.
 */
#include "presentation/results_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/file_copy.h"
#include "platform/find.h"
#include "platform/host_path.h"
#include "platform/paths.h"
#include "records/tool_activity.h"
#include "results/search_report.h"
#include "search/search_session.h"
#include "settings/profile_file.h"

namespace vyx {
namespace {

// Bounds the search for a free name, for folders and for their entries alike; when it is used up
// the operation fails.
constexpr unsigned kMaxClashes = 10000;

// Here name is the clash name really taken, which Create compares with the wanted one to decide
// whether a notice is due.
struct OwnFolder {
  UniqueFd dir;
  FolderMark mark;
  std::string name;
};

// The folder `name` of the location, or the first of its clash names that
// is free (made now, with a new mark) or a folder this program made for
// this user (opened, never through a link). Whatever else has one of the
// names is not touched.
std::optional<OwnFolder> OpenOwnFolder(int location_fd, const std::string& name) {
  for (unsigned n = 1; n <= kMaxClashes; ++n) {
    const std::string candidate = FolderClashName(name, n);
    // Making the directory is itself the test for a free name, so nothing can take the name
    // between a check and the making.
    if (mkdirat(location_fd, candidate.c_str(), 0777) == 0) {
      auto dir = OpenSubdirectory(location_fd, candidate);
      std::optional<FolderMark> mark = dir ? FolderMark::Create(dir->get()) : std::nullopt;
      if (!mark) {
        (void)unlinkat(location_fd, candidate.c_str(), AT_REMOVEDIR);  // made just now, still empty
        return std::nullopt;
      }
      return OwnFolder{std::move(*dir), std::move(*mark), candidate};
    }
    // Only a taken name is a reason to try the next one; other errors end the search.
    if (errno != EEXIST) return std::nullopt;
    auto dir = OpenSubdirectory(location_fd, candidate);
    if (!dir) continue;  // a link, a file or a directory closed to this user
    std::optional<FolderMark> mark = FolderMark::Open(dir->get());
    if (!mark) continue;  // a directory the program did not make
    return OwnFolder{std::move(*dir), std::move(*mark), candidate};
  }
  return std::nullopt;
}

// Opens the location, making its last level if the path is missing. If it cannot be made, the
// error of the first opening is returned.
std::expected<UniqueFd, APIRET> OpenLocation(const std::string& host) {
  auto dir = OpenDirectory(host);
  if (dir || dir.error() != ERROR_PATH_NOT_FOUND) return dir;
  if (mkdir(host.c_str(), 0777) != 0) return dir;
  return OpenDirectory(host);
}

}  // namespace

ResultsFolder::~ResultsFolder() {
  // The join must come first, as the fill uses this folder. Leaving it to the jthread's own
  // destructor would be too late: fill_thread is declared before mutex_ and fd_, so it is
  // destroyed after them.
  if (fill_thread.joinable()) fill_thread.join();
  Finish();
}

void ResultsFolder::SetOpener(std::function<void(const std::string&)> opener) {
  std::lock_guard lock(mutex_);
  opener_ = std::move(opener);
}

bool ResultsFolder::Create(const FolderSettings& settings, std::string_view runtime_start, std::string_view title) {
  // Closing the old folder first gives it its permission back, so that fstat below sees the full
  // mode when the same folder is used again. If Create fails later, no folder is open and Add
  // returns false, while the title, directory and notice still describe the previous folder.
  Finish();
  const std::string shown_title = title.empty() ? FolderTitle(settings.lFolderBehaviour, runtime_start) : std::string(title);
  const std::optional<std::string> location_host = DosToHost(settings.szFolderLocation);
  if (!location_host) return false;
  auto location = OpenLocation(*location_host);
  if (!location) return false;
  const std::string name = SafeDirectoryName(shown_title);
  const bool keep = settings.lFolderBehaviour == kFolderAddTo;
  std::optional<OwnFolder> folder = OpenOwnFolder(location->get(), name);
  struct stat st {};
  if (!folder || fstat(folder->dir.get(), &st) != 0) return false;
  // A folder left protected (the program ended while filling it) gets
  // its owner write permission back when it is finished.
  const mode_t mode = (st.st_mode & 07777) | S_IWUSR;
  // Removing entries needs write permission on the directory, so a folder left protected is opened
  // up before its listed entries go.
  if (!keep) {
    (void)fchmod(folder->dir.get(), mode);
    if (!folder->mark.RemoveEntries(folder->dir.get())) return false;
  }

  std::function<void(const std::string&)> opener;
  std::string host_directory = *location_host;
  if (!host_directory.ends_with('/')) host_directory.push_back('/');
  host_directory += folder->name;
  {
    std::lock_guard lock(mutex_);
    fd_ = std::move(folder->dir);
    mark_ = std::move(folder->mark);
    // Add and Finish return to this mode. A folder of 0755 is 0555 while protected (0755 & ~0222);
    // one found at 0555 has gained the owner's write bit and ends as 0755.
    mode_ = mode;
    name_notice_.clear();
    if (folder->name != name) {
      name_notice_ = "\"" + name + "\" is left as it is (not made by VYX); the results folder is \"" + folder->name + "\".";
    }
    objects_ = settings.lObjectBehaviour;
    host_directory_ = host_directory;
    title_ = shown_title;
    (void)fchmod(fd_.get(), mode_ & ~static_cast<mode_t>(0222));
    tools_.folder_open = true;
    opener = opener_;
  }
  // Called on a copy after the lock is released, because an opener that asked the folder for its
  // title would otherwise wait for mutex_ forever.
  if (opener) opener(host_directory);
  return true;
}

bool ResultsFolder::Add(std::string_view host_path) {
  std::string target(host_path);
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  if (target.empty() || target.front() != '/') return false;
  std::string name(HostBaseName(target));
  if (name.empty() || name == "/") name = "Root";

  // Held for the whole entry, so that another thread's Add or Finish cannot change the permission
  // or close the descriptor in the middle of it.
  std::lock_guard lock(mutex_);
  if (!fd_) return false;
  struct stat st {};
  // stat follows links, so a link to a regular file is copied as that file. An item that stat
  // cannot reach gets a link.
  const bool copy = objects_ == kObjectCopies && stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  (void)fchmod(fd_.get(), mode_);  // a short window for this entry
  const bool added = copy ? AddCopy(name, target) : AddLink(name, target);
  (void)fchmod(fd_.get(), mode_ & ~static_cast<mode_t>(0222));
  return added;
}

bool ResultsFolder::AddLink(const std::string& name, const std::string& target) {
  // readlinkat cuts a long target without saying so, hence a buffer longer than the target. For
  // "/a/b" it has 6 bytes: an existing link to "/a/bcdef" reads as "/a/bcd" and differs, where 4
  // bytes would have made it look equal.
  std::vector<char> existing(target.size() + 2);
  for (unsigned n = 1; n <= kMaxClashes; ++n) {
    const std::string candidate = ClashName(name, n);
    if (symlinkat(target.c_str(), fd_.get(), candidate.c_str()) == 0) {
      if (mark_) (void)mark_->RecordLink(candidate, target);  // unlisted, it only stays at the next replacement
      return true;
    }
    if (errno != EEXIST) return false;
    // This fails for anything but a link, and the next name is tried.
    const ssize_t length = readlinkat(fd_.get(), candidate.c_str(), existing.data(), existing.size());
    if (length >= 0 && std::string_view(existing.data(), static_cast<std::size_t>(length)) == target) return true;
  }
  return false;
}

// Unlike AddLink it does not look for an equal entry: adding run.sh twice gives "run.sh" and "run
// (2).sh".
bool ResultsFolder::AddCopy(const std::string& name, const std::string& source) {
  for (unsigned n = 1; n <= kMaxClashes; ++n) {
    const std::string candidate = ClashName(name, n);
    // Whatever has the name (a dangling link included) keeps it: the copy
    // only ever takes a free name of the folder.
    const auto copy = CopyFileInto(source, fd_.get(), candidate);
    if (copy) {
      if (mark_) (void)mark_->RecordCopy(candidate, *copy);
      return true;
    }
    if (copy.error() != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

void ResultsFolder::Finish() {
  std::lock_guard lock(mutex_);
  if (!fd_) return;
  (void)fchmod(fd_.get(), mode_);
  fd_.reset();
  mark_.reset();
  tools_.folder_open = false;
}

bool ResultsFolder::IsOpen() const {
  std::lock_guard lock(mutex_);
  return fd_.valid();
}

bool ResultsFolder::Filling() const { return tools_.folder_filling; }

std::string ResultsFolder::Title() const {
  std::lock_guard lock(mutex_);
  return title_;
}

std::string ResultsFolder::NameNotice() const {
  std::lock_guard lock(mutex_);
  return name_notice_;
}

std::string ResultsFolder::HostDirectory() const {
  std::lock_guard lock(mutex_);
  return host_directory_;
}

void InstallResultsFolder(SearchSession& session, ResultsFolder& folder, const Profile& profile) {
  session.create_results_folder = [&session, &folder, &profile] {
    // Create begins with Finish, which would close the folder under a running fill, so the test
    // for one comes first.
    if (folder.Filling() || !folder.Create(LoadFolderSettings(profile), RuntimeStartText(session))) return;
    if (const std::string notice = folder.NameNotice(); !notice.empty()) session.output.InsertReportLine(notice);
  };
  session.finish_results_folder = [&folder] {
    if (!folder.Filling()) folder.Finish();
  };
}

}  // namespace vyx
