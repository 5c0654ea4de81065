#include "presentation/results_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "dirtools/tree_removal.h"
#include "platform/file_copy.h"
#include "platform/find.h"
#include "platform/host_path.h"
#include "platform/paths.h"
#include "platform/remove_at.h"
#include "results/search_report.h"
#include "search/search_session.h"
#include "search/tool_activity.h"
#include "settings/profile_file.h"

namespace vyx {
namespace {

constexpr unsigned kMaxClashes = 10000;

// Removes what stands at `name` in the location so that a folder can be
// made there: a directory with all it holds (on its own file system only,
// links never followed), or a symbolic link as a link. Anything else (a
// file of that name) is not taken away.
bool Clear(int location_fd, const std::string& name) {
  struct stat st {};
  if (fstatat(location_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (S_ISLNK(st.st_mode)) return RemoveFileAt(location_fd, name) == NO_ERROR;
  if (!S_ISDIR(st.st_mode)) return false;
  auto dir = OpenSubdirectory(location_fd, name);
  const std::optional<MountId> mount = dir ? MountIdOf(dir->get()) : std::nullopt;
  if (!mount) return false;
  dir->reset();
  RemovalObserver quiet;
  return RemoveTree(location_fd, name, name, *mount, quiet);
}

std::expected<UniqueFd, APIRET> OpenLocation(const std::string& host) {
  auto dir = OpenDirectory(host);
  if (dir || dir.error() != ERROR_PATH_NOT_FOUND) return dir;
  if (mkdir(host.c_str(), 0777) != 0) return dir;
  return OpenDirectory(host);
}

}  // namespace

ResultsFolder::~ResultsFolder() {
  if (fill_thread.joinable()) fill_thread.join();
  Finish();
}

void ResultsFolder::SetOpener(std::function<void(const std::string&)> opener) {
  std::lock_guard lock(mutex_);
  opener_ = std::move(opener);
}

bool ResultsFolder::Create(const FolderSettings& settings, std::string_view runtime_start, std::string_view title) {
  Finish();
  const std::string shown_title = title.empty() ? FolderTitle(settings.lFolderBehaviour, runtime_start) : std::string(title);
  const std::optional<std::string> location_host = DosToHost(settings.szFolderLocation);
  if (!location_host) return false;
  auto location = OpenLocation(*location_host);
  if (!location) return false;
  const std::string name = SafeDirectoryName(shown_title);
  const bool keep = settings.lFolderBehaviour == kFolderAddTo;
  if (!keep && !Clear(location->get(), name)) return false;
  if (mkdirat(location->get(), name.c_str(), 0777) != 0 && !(keep && errno == EEXIST)) return false;
  auto folder = OpenSubdirectory(location->get(), name);  // never through a link
  struct stat st {};
  if (!folder || fstat(folder->get(), &st) != 0) return false;

  std::function<void(const std::string&)> opener;
  std::string host_directory = *location_host;
  if (!host_directory.ends_with('/')) host_directory.push_back('/');
  host_directory += name;
  {
    std::lock_guard lock(mutex_);
    fd_ = std::move(*folder);
    // A folder left protected (the program ended while filling it) gets
    // its owner write permission back when it is finished.
    mode_ = (st.st_mode & 07777) | S_IWUSR;
    objects_ = settings.lObjectBehaviour;
    host_directory_ = host_directory;
    title_ = shown_title;
    (void)fchmod(fd_.get(), mode_ & ~static_cast<mode_t>(0222));
    tools_.folder_open = true;
    opener = opener_;
  }
  if (opener) opener(host_directory);
  return true;
}

bool ResultsFolder::Add(std::string_view host_path) {
  std::string target(host_path);
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  if (target.empty() || target.front() != '/') return false;
  std::string name(HostBaseName(target));
  if (name.empty() || name == "/") name = "Root";

  std::lock_guard lock(mutex_);
  if (!fd_) return false;
  struct stat st {};
  const bool copy = objects_ == kObjectCopies && stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  (void)fchmod(fd_.get(), mode_);  // a short window for this entry
  const bool added = copy ? AddCopy(name, target) : AddLink(name, target);
  (void)fchmod(fd_.get(), mode_ & ~static_cast<mode_t>(0222));
  return added;
}

bool ResultsFolder::AddLink(const std::string& name, const std::string& target) {
  std::vector<char> existing(target.size() + 2);
  for (unsigned n = 1; n <= kMaxClashes; ++n) {
    const std::string candidate = ClashName(name, n);
    if (symlinkat(target.c_str(), fd_.get(), candidate.c_str()) == 0) return true;
    if (errno != EEXIST) return false;
    const ssize_t length = readlinkat(fd_.get(), candidate.c_str(), existing.data(), existing.size());
    if (length >= 0 && std::string_view(existing.data(), static_cast<std::size_t>(length)) == target) return true;
  }
  return false;
}

bool ResultsFolder::AddCopy(const std::string& name, const std::string& source) {
  for (unsigned n = 1; n <= kMaxClashes; ++n) {
    const std::string candidate = ClashName(name, n);
    struct stat st {};
    // Whatever has the name (a dangling link included) keeps it: the copy
    // is never written through a link.
    if (fstatat(fd_.get(), candidate.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) continue;
    const APIRET rc = CopyFile(source, host_directory_ + "/" + candidate, CopyMode::KeepExisting);
    if (rc == NO_ERROR) return true;
    if (rc != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

void ResultsFolder::Finish() {
  std::lock_guard lock(mutex_);
  if (!fd_) return;
  (void)fchmod(fd_.get(), mode_);
  fd_.reset();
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

std::string ResultsFolder::HostDirectory() const {
  std::lock_guard lock(mutex_);
  return host_directory_;
}

void InstallResultsFolder(SearchSession& session, ResultsFolder& folder, const Profile& profile) {
  session.create_results_folder = [&session, &folder, &profile] {
    if (!folder.Filling()) folder.Create(LoadFolderSettings(profile), RuntimeStartText(session));
  };
  session.finish_results_folder = [&folder] {
    if (!folder.Filling()) folder.Finish();
  };
}

}  // namespace vyx
