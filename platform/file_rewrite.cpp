#include "platform/file_rewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/unique_fd.h"

namespace vyx {
namespace {

constexpr int kNameTries = 100;

std::function<void()>& BeforeRenameHook() {
  static std::function<void()> hook;
  return hook;
}
std::function<void()>& BeforeInPlaceWriteHook() {
  static std::function<void()> hook;
  return hook;
}
// Rounds of an in-place write that another process's appends may restart
// before the write gives up (the file is then put back as it was).
constexpr int kInPlaceRounds = 64;
constexpr std::size_t kCopyChunk = 1 << 16;

RewriteResult Fail(RewriteStatus status, APIRET code) { return {status, code, {}, {}}; }
RewriteResult FailErrno(int err) { return Fail(RewriteStatus::Failed, ApiretFromErrno(err)); }

bool SameAsLoaded(const struct stat& st, const LoadedFile& loaded) {
  if (!loaded.known) return true;
  return IdentityOf(st) == loaded.identity && static_cast<uint64_t>(st.st_size) == loaded.size &&
         st.st_mtim.tv_sec == loaded.modified.tv_sec && st.st_mtim.tv_nsec == loaded.modified.tv_nsec;
}

// The name in dir_fd still names the file open as fd, and it is unchanged.
bool StillTheLoadedFile(int dir_fd, const std::string& name, int fd, const LoadedFile& loaded) {
  struct stat now {}, named {};
  if (fstat(fd, &now) != 0 || fstatat(dir_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return IdentityOf(now) == IdentityOf(named) && SameAsLoaded(now, loaded);
}

// A new, empty, private file with a unique hidden name in dir_fd.
struct Temp {
  int dir_fd = -1;
  std::string name;
  UniqueFd fd;
  bool keep = false;
  ~Temp() {
    if (!name.empty() && !keep) unlinkat(dir_fd, name.c_str(), 0);
  }
};

APIRET MakeTemp(int dir_fd, Temp& temp) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    char name[64];
    std::snprintf(name, sizeof name, ".vyx-%d-%u-%d.tmp", static_cast<int>(getpid()), ++counter, attempt);
    const int fd = openat(dir_fd, name, O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
      temp.dir_fd = dir_fd;
      temp.name = name;
      temp.fd.reset(fd);
      return NO_ERROR;
    }
    if (errno != EEXIST) return ApiretFromErrno(errno, Missing::Path);
  }
  return ERROR_ACCESS_DENIED;
}

APIRET WriteAllAt(int fd, std::string_view data, off_t at) {
  for (std::size_t done = 0; done < data.size();) {
    const ssize_t n = pwrite(fd, data.data() + done, data.size() - done, at + static_cast<off_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return ApiretFromErrno(errno);
    }
    done += static_cast<std::size_t>(n);
  }
  return NO_ERROR;
}

// Copies `size` bytes of from_fd (from offset 0) to to_fd (from offset 0).
APIRET CopyBytes(int from_fd, int to_fd, uint64_t size) {
  const std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCopyChunk]);
  if (!buffer) return ERROR_NOT_ENOUGH_MEMORY;
  for (uint64_t at = 0; at < size;) {
    const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(kCopyChunk, size - at));
    const ssize_t n = pread(from_fd, buffer.get(), want, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ApiretFromErrno(errno);
    if (n == 0) return ERROR_READ_FAULT;  // shorter than it was
    if (const APIRET rc = WriteAllAt(to_fd, {buffer.get(), static_cast<std::size_t>(n)}, static_cast<off_t>(at));
        rc != NO_ERROR) {
      return rc;
    }
    at += static_cast<uint64_t>(n);
  }
  return NO_ERROR;
}

// Every extended attribute of from_fd the process can read, onto to_fd;
// one that cannot be set (a name space without the privilege) is skipped.
void CopyExtendedAttributes(int from_fd, int to_fd) {
  const ssize_t list_size = flistxattr(from_fd, nullptr, 0);
  if (list_size <= 0) return;
  std::vector<char> names(static_cast<std::size_t>(list_size));
  const ssize_t got = flistxattr(from_fd, names.data(), names.size());
  if (got <= 0) return;
  std::vector<char> value;
  for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
    const char* name = names.data() + at;
    at += std::char_traits<char>::length(name) + 1;
    const ssize_t size = fgetxattr(from_fd, name, nullptr, 0);
    if (size < 0) continue;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t n = fgetxattr(from_fd, name, value.data(), value.size());
    if (n >= 0) (void)fsetxattr(to_fd, name, value.data(), static_cast<std::size_t>(n), 0);
  }
}

// Bytes another process appended to the old file between the last check
// and the rename went into the old inode, which no name reaches any more:
// they are appended to the new file (in append mode, beside whatever that
// process writes there now) until the old one stops growing.
void CarryLateAppends(int old_fd, int new_fd, uint64_t checked_size) {
  struct stat st {};
  if (fstat(old_fd, &st) != 0 || static_cast<uint64_t>(st.st_size) <= checked_size) return;
  const int flags = fcntl(new_fd, F_GETFL);
  if (flags < 0 || fcntl(new_fd, F_SETFL, flags | O_APPEND) != 0) return;
  char buffer[kCopyChunk];
  for (uint64_t at = checked_size;;) {
    const ssize_t n = pread(old_fd, buffer, sizeof buffer, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(new_fd, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return;
      done += w;
    }
    at += static_cast<uint64_t>(n);
  }
  fsync(new_fd);
}

RewriteResult ByRename(int dir_fd, const std::string& name, int fd, const struct stat& st, std::string_view data,
                       const LoadedFile& loaded) {
  Temp temp;
  if (const APIRET rc = MakeTemp(dir_fd, temp); rc != NO_ERROR) return Fail(RewriteStatus::Failed, rc);
  if (const APIRET rc = WriteAllAt(temp.fd.get(), data, 0); rc != NO_ERROR) return Fail(RewriteStatus::Failed, rc);
  // Owner before mode: a change of owner may drop set-id bits.
  if (fchown(temp.fd.get(), st.st_uid, st.st_gid) != 0) (void)!fchown(temp.fd.get(), static_cast<uid_t>(-1), st.st_gid);
  if (fchmod(temp.fd.get(), st.st_mode & 07777) != 0) return FailErrno(errno);
  CopyExtendedAttributes(fd, temp.fd.get());
  if (fsync(temp.fd.get()) != 0) return FailErrno(errno);
  struct stat written {};
  if (fstat(temp.fd.get(), &written) != 0) return FailErrno(errno);

  if (!StillTheLoadedFile(dir_fd, name, fd, loaded)) return Fail(RewriteStatus::ChangedMeanwhile, NO_ERROR);
  if (BeforeRenameHook()) BeforeRenameHook()();
  if (renameat(dir_fd, temp.name.c_str(), dir_fd, name.c_str()) != 0) return FailErrno(errno);
  temp.name.clear();  // it is the file now
  fsync(dir_fd);      // durability only: the rename has happened either way
  CarryLateAppends(fd, temp.fd.get(), static_cast<uint64_t>(st.st_size));
  return {RewriteStatus::Written, NO_ERROR, {}, IdentityOf(written)};
}

// Reads `size` bytes of fd at offset `at` into out.
APIRET ReadAllAt(int fd, char* out, uint64_t size, uint64_t at) {
  for (uint64_t done = 0; done < size;) {
    const ssize_t n = pread(fd, out + done, static_cast<std::size_t>(size - done), static_cast<off_t>(at + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ApiretFromErrno(errno);
    if (n == 0) return ERROR_READ_FAULT;  // shorter than it was
    done += static_cast<uint64_t>(n);
  }
  return NO_ERROR;
}

// Writes texts over a file in place while other processes may append to
// it, keeping every byte they append: the file ends as the text followed by
// their bytes, in the order they were written.
//
// Only the part of the file whose bytes were read or written here (the
// known part) is written at an offset; beyond it the file grows by
// appending (O_APPEND), so a byte another process appends meanwhile lands
// beside the text, never under it, and is picked up in the next round. A
// shorter text cuts the file right after a last look at its size: a write
// that falls between that look and the cut is the one case left that
// cannot be seen (as with a rename, which cannot keep what a process writes
// into the old file after it).
class InPlaceWriter {
 public:
  // fd: the file, which held checked_size bytes at the last check.
  InPlaceWriter(int fd, uint64_t checked_size) : fd_(fd), known_(checked_size) {}

  // Makes the file `text` followed by whatever other processes appended
  // since the last check. A later call (putting the old text back after a
  // failure) keeps what was appended up to then, too.
  APIRET Write(std::string_view text) {
    for (int round = 0; round < kInPlaceRounds; ++round) {
      if (const APIRET rc = ReadAppended(); rc != NO_ERROR) return rc;
      const uint64_t total = text.size() + appended_.size();
      if (const APIRET rc = WriteLayout(text, 0, std::min(total, known_)); rc != NO_ERROR) return rc;
      if (total < known_) {
        struct stat st {};
        if (fstat(fd_, &st) != 0) return ApiretFromErrno(errno);
        if (static_cast<uint64_t>(st.st_size) > known_) continue;  // more arrived: it goes behind the text too
        if (ftruncate(fd_, static_cast<off_t>(total)) != 0) return ApiretFromErrno(errno);
        known_ = total;
      } else if (total > known_) {
        bool in_order = false;
        if (const APIRET rc = AppendLayout(text, total, in_order); rc != NO_ERROR) return rc;
        if (!in_order) continue;
      }
      return fsync(fd_) == 0 ? NO_ERROR : ApiretFromErrno(errno);
    }
    return ERROR_SHARING_VIOLATION;  // another process never stopped writing
  }

 private:
  // Bytes [from, to) of what the file is to hold: the text, then the
  // appended bytes.
  void LayoutPiece(std::string_view text, uint64_t from, uint64_t to, std::string& out) const {
    out.clear();
    if (from < text.size()) out.append(text.substr(from, std::min<uint64_t>(to, text.size()) - from));
    const uint64_t tail_from = std::max<uint64_t>(from, text.size());
    if (tail_from < to) out.append(std::string_view(appended_).substr(tail_from - text.size(), to - tail_from));
  }

  // Reads what was appended behind the known part; the part then reaches
  // the end of the file.
  APIRET ReadAppended() {
    char buffer[kCopyChunk];
    for (;;) {
      const ssize_t n = pread(fd_, buffer, sizeof buffer, static_cast<off_t>(known_));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return ApiretFromErrno(errno);
      if (n == 0) return NO_ERROR;
      appended_.append(buffer, static_cast<std::size_t>(n));
      known_ += static_cast<uint64_t>(n);
    }
  }

  // Writes bytes [from, to) of the layout at their offsets (inside the known part).
  APIRET WriteLayout(std::string_view text, uint64_t from, uint64_t to) {
    const uint64_t text_end = std::min<uint64_t>(to, text.size());
    if (from < text_end) {
      const APIRET rc = WriteAllAt(fd_, text.substr(from, text_end - from), static_cast<off_t>(from));
      if (rc != NO_ERROR) return rc;
    }
    const uint64_t tail_from = std::max<uint64_t>(from, text.size());
    if (tail_from < to) {
      const std::string_view tail(appended_);
      return WriteAllAt(fd_, tail.substr(tail_from - text.size(), to - tail_from), static_cast<off_t>(tail_from));
    }
    return NO_ERROR;
  }

  // Appends the layout from the end of the known part to `total`. in_order:
  // every piece landed right behind the one before. Otherwise another
  // process appended between two pieces: its bytes are taken into the
  // layout and the known part reaches past the last piece (the caller
  // writes the new layout over it).
  APIRET AppendLayout(std::string_view text, uint64_t total, bool& in_order) {
    const int flags = fcntl(fd_, F_GETFL);
    if (flags < 0 || fcntl(fd_, F_SETFL, flags | O_APPEND) != 0) return ApiretFromErrno(errno);
    APIRET rc = NO_ERROR;
    std::string piece;
    in_order = true;
    while (known_ < total) {
      const uint64_t end = std::min<uint64_t>(total, known_ + kCopyChunk);
      LayoutPiece(text, known_, end, piece);
      const ssize_t n = write(fd_, piece.data(), piece.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        rc = n < 0 ? ApiretFromErrno(errno) : ERROR_WRITE_FAULT;
        break;
      }
      const off_t after = lseek(fd_, 0, SEEK_CUR);
      if (after < 0) {
        rc = ApiretFromErrno(errno);
        break;
      }
      const uint64_t landed = static_cast<uint64_t>(after) - static_cast<uint64_t>(n);
      if (landed != known_) {
        // Another process's bytes lie in [known_, landed): they are its.
        in_order = false;
        if (landed > known_) {
          const std::size_t before = appended_.size();
          appended_.resize(before + (landed - known_));
          if (const APIRET read = ReadAllAt(fd_, appended_.data() + before, landed - known_, known_); read != NO_ERROR) {
            rc = read;
          }
        }
        known_ = static_cast<uint64_t>(after);
        break;
      }
      known_ = static_cast<uint64_t>(after);
    }
    if (fcntl(fd_, F_SETFL, flags) != 0 && rc == NO_ERROR) rc = ApiretFromErrno(errno);
    return rc;
  }

  int fd_;
  uint64_t known_;         // the file's bytes [0, known_) were read or written here
  std::string appended_;  // what other processes appended since the last check
};

RewriteResult InPlace(int dir_fd, const std::string& name, int fd, const struct stat& st, std::string_view data,
                      const LoadedFile& loaded) {
  Temp saved;
  if (const APIRET rc = MakeTemp(dir_fd, saved); rc != NO_ERROR) return Fail(RewriteStatus::Failed, rc);
  const auto original_size = static_cast<uint64_t>(st.st_size);
  if (const APIRET rc = CopyBytes(fd, saved.fd.get(), original_size); rc != NO_ERROR) {
    return Fail(RewriteStatus::Failed, rc);
  }
  if (fsync(saved.fd.get()) != 0) return FailErrno(errno);

  if (!StillTheLoadedFile(dir_fd, name, fd, loaded)) return Fail(RewriteStatus::ChangedMeanwhile, NO_ERROR);
  if (BeforeInPlaceWriteHook()) BeforeInPlaceWriteHook()();
  InPlaceWriter writer(fd, original_size);
  const APIRET rc = writer.Write(data);
  if (rc == NO_ERROR) return {RewriteStatus::Written, NO_ERROR, {}, IdentityOf(st)};

  // Put the old bytes back (with what was appended meanwhile); if even that
  // fails, keep them where they are.
  std::unique_ptr<char[]> original(new (std::nothrow) char[original_size > 0 ? original_size : 1]);
  const bool restored = original &&
                        ReadAllAt(saved.fd.get(), original.get(), original_size, 0) == NO_ERROR &&
                        writer.Write({original.get(), static_cast<std::size_t>(original_size)}) == NO_ERROR;
  if (restored) return Fail(RewriteStatus::Failed, rc);
  saved.keep = true;
  return {RewriteStatus::RestoreFailed, rc, saved.name, {}};
}

}  // namespace

void SetBeforeRenameHookForTests(std::function<void()> hook) { BeforeRenameHook() = std::move(hook); }
void SetBeforeInPlaceWriteHookForTests(std::function<void()> hook) { BeforeInPlaceWriteHook() = std::move(hook); }

LoadedFile LoadedFileOf(const struct stat& st) {
  return {IdentityOf(st), static_cast<uint64_t>(st.st_size), st.st_mtim, true};
}

RewriteResult RewriteFile(int dir_fd, const std::string& name, std::string_view data, const LoadedFile& loaded) {
  UniqueFd fd(openat(dir_fd, name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!fd) {
    if (errno == ELOOP) return Fail(RewriteStatus::ChangedMeanwhile, NO_ERROR);  // a link now
    if (errno == ENOENT) return Fail(RewriteStatus::ChangedMeanwhile, NO_ERROR);  // gone
    return Fail(RewriteStatus::Refused, ApiretFromErrno(errno));
  }
  struct stat st {};
  if (fstat(fd.get(), &st) != 0) return FailErrno(errno);
  if (!S_ISREG(st.st_mode)) return Fail(RewriteStatus::Refused, ERROR_ACCESS_DENIED);
  // A read-only file stays as it is, whoever runs the program.
  if ((st.st_mode & S_IWUSR) == 0) return Fail(RewriteStatus::Refused, ERROR_ACCESS_DENIED);
  if (!SameAsLoaded(st, loaded)) return Fail(RewriteStatus::ChangedMeanwhile, NO_ERROR);

  // A rename gives the name a new inode: the other hard links would keep
  // the old text, and an owner the process cannot set would be lost.
  const bool keeps_identity = st.st_nlink <= 1 && (st.st_uid == geteuid() || geteuid() == 0);
  return keeps_identity ? ByRename(dir_fd, name, fd.get(), st, data, loaded)
                        : InPlace(dir_fd, name, fd.get(), st, data, loaded);
}

}  // namespace vyx
