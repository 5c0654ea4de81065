#include "settings/profile_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/atomic_write.h"
#include "platform/paths.h"

namespace vyx {

namespace {

// Makes the missing folders above a profile that is about to be written,
// each for its user alone (as a configuration folder should be). A failure
// surfaces as the write's own error.
void MakeProfileFolder(const std::string& host_path) {
  std::vector<std::filesystem::path> missing;
  std::error_code error;
  for (std::filesystem::path folder = std::filesystem::path(host_path).parent_path();
       !folder.empty() && !std::filesystem::exists(folder, error) && folder != folder.parent_path();
       folder = folder.parent_path()) {
    missing.push_back(folder);
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) ::mkdir(it->c_str(), 0700);
}

}  // namespace
namespace {

struct FileText {
  ProfileLoad result = ProfileLoad::Missing;
  std::string text;
};

FileText ReadProfileFile(const std::string& host_path) {
  FileText file;
  // Non-blocking: a fifo in the profile's place must not hang the program;
  // it is refused below as not a regular file.
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    file.result = (errno == ENOENT || errno == ENOTDIR) ? ProfileLoad::Missing : ProfileLoad::Unreadable;
    return file;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::size_t>(info.st_size) > kMaxProfileFileSize) {
    ::close(fd);
    file.result = ProfileLoad::Unreadable;
    return file;
  }
  // Read to the end, not just st_size bytes: the file may change meanwhile.
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || file.text.size() + static_cast<std::size_t>(n) > kMaxProfileFileSize) {
      ::close(fd);
      return FileText{ProfileLoad::Unreadable, {}};
    }
    if (n == 0) break;
    file.text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  file.result = ProfileLoad::Read;
  return file;
}

}  // namespace

Profile::Profile(std::string host_path) : host_path_(std::move(host_path)) {
  FileText file = ReadProfileFile(host_path_);
  load_result_ = file.result;
  document_ = ParseIni(file.text);
  dropped_lines_ = document_.dropped_lines;
}

std::optional<std::string> Profile::Read(std::string_view section, std::string_view key) const {
  std::shared_lock lock(memory_mutex_);
  if (const std::string* value = document_.Find(section, key)) return *value;
  return std::nullopt;
}

APIRET Profile::Write(std::string_view section, std::span<const ProfileEntry> entries) {
  if (!IsValidIniSectionName(section)) return ERROR_INVALID_PARAMETER;
  for (const ProfileEntry& entry : entries) {
    if (!IsValidIniKey(entry.key) || !IsValidIniValue(entry.stored)) return ERROR_INVALID_PARAMETER;
  }
  // Holding file_mutex_ from the change to the rename makes the file follow
  // the writes in order; readers wait only while memory changes.
  std::lock_guard file_lock(file_mutex_);
  std::string text;
  {
    std::unique_lock memory_lock(memory_mutex_);
    for (const ProfileEntry& entry : entries) document_.Set(section, entry.key, entry.stored);
    if (load_result_ == ProfileLoad::Unreadable) return ERROR_ACCESS_DENIED;
    text = SerializeIni(document_);
  }
  MakeProfileFolder(host_path_);
  return WriteFileAtomically(host_path_, text);
}

APIRET Profile::Write(std::string_view section, std::string_view key, std::string_view stored) {
  const ProfileEntry entry{key, stored};
  return Write(section, std::span(&entry, 1));
}

std::string UnreadableProfileNotice(const Profile& profile) {
  if (profile.load_result() != ProfileLoad::Unreadable) return {};
  const std::string shown = HostToDos(profile.host_path()).value_or(profile.host_path());
  return "The settings file " + shown + " cannot be read (it must be a readable file of at most " +
         std::to_string(kMaxProfileFileSize / (1024 * 1024)) +
         " MB). VYX runs with the default settings and leaves the file as it is.";
}

}  // namespace vyx
