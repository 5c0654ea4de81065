#include "search/file_loading.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <expected>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/file_location.h"
#include "platform/files.h"
#include "search/admission.h"
#include "search/search_session.h"
#include "settings/common_routines.h"
#include "text/file_matcher.h"

namespace vyx {
namespace {

constexpr uint64_t kSmallFileBytes = 10'000;  // below this a replacement gets extra room
constexpr uint64_t kSmallFileRoom = 2'500;

// Opens job's file for reading: relative to the walk's open directory when
// the job has it, else by its host path; only a job made without a walk
// (tests, tools) is opened by its DOS name. A file gone from its directory
// is missing: its DOS text is never read back as a path, which could name
// another file.
std::expected<FileHandle, APIRET> OpenJobFile(const FileJob& job) {
  const int dir_fd = job.directory && *job.directory ? job.directory->get() : -1;
  return OpenLocatedFile({dir_fd, job.host_name, job.host_path, job.context.file_name});
}

// Bytes a file opened without a status call gives before it is checked
// once to be a regular file.
constexpr uint64_t kUncheckedBytes = uint64_t{1} << 20;

// Reads the open file of a job for the piecewise search; a failure is
// reported as the whole-file read reports it. A file opened without a
// status call (checked false) is checked once it has given more than
// kUncheckedBytes: a regular file replaced by a device since its directory
// was listed must not be read without end.
class JobFileReader final : public FileReader {
 public:
  JobFileReader(FileHandle& file, const FileJob& job, bool checked) : file_(file), job_(job), checked_(checked) {}
  std::optional<std::size_t> Read(char* into, std::size_t max) override {
    const auto read = ReadFile(file_, into, max);
    if (!read) {
      if (WarnOnAccessDenied(job_)) ErrorBoxFormat("DosReadError %u %s", read.error(), job_.context.file_name.c_str());
      return std::nullopt;
    }
    // ReadFile stops short only at the end of the file.
    at_end_ = *read < max;
    given_ += *read;
    if (!checked_ && !at_end_ && given_ > kUncheckedBytes) {
      checked_ = true;
      struct stat st {};
      if (fstat(file_.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        ReportOpenError(ERROR_ACCESS_DENIED, job_);
        return std::nullopt;
      }
    }
    return *read;
  }
  bool Rewind() override {
    const auto at = SeekFile(file_, 0, SeekFrom::Begin);
    if (at) return true;
    if (WarnOnAccessDenied(job_)) ErrorBoxFormat("DosReadError %u %s", at.error(), job_.context.file_name.c_str());
    return false;
  }
  bool AtEnd() const override { return at_end_; }

 private:
  FileHandle& file_;
  const FileJob& job_;
  bool checked_;
  bool at_end_ = false;
  uint64_t given_ = 0;
};

// A file its directory listed as regular, opened without following a link
// (it became one since the listing: nullopt, open it the checked way). Its
// status is not asked for.
std::optional<std::expected<FileHandle, APIRET>> OpenListedRegular(const FileJob& job) {
  if (!job.listed_regular || !job.directory || !*job.directory) return std::nullopt;
  auto file = OpenNoLinkAt(job.directory->get(), job.host_name);
  if (file) return std::move(*file);
  if (file.error() == ELOOP) return std::nullopt;
  return std::unexpected(file.error() == ENOENT ? ERROR_FILE_NOT_FOUND : ApiretFromErrno(file.error()));
}

}  // namespace

uint64_t SearchBufferSize(uint64_t file_size, bool replacement_active) {
  if (!replacement_active) return file_size;
  // size × 1.3 truncated, in integers so that no rounding can lose a byte;
  // sizes too large for the product are past any buffer anyway.
  constexpr uint64_t kMaxScalable = std::numeric_limits<uint64_t>::max() / 13 - kSmallFileRoom;
  if (file_size > kMaxScalable) return std::numeric_limits<uint64_t>::max();
  uint64_t size = file_size * 13 / 10;
  if (file_size < kSmallFileBytes) size += kSmallFileRoom;
  return size;
}

bool WorkerBuffer::Reserve(std::size_t size) {
  if (size <= capacity_ && data_) return true;
  // Grow by half again at least, so that a run of growing files does not
  // reallocate at every file.
  const std::size_t grown = capacity_ + capacity_ / 2;
  std::size_t want = std::max(size, grown);
  data_.reset();
  capacity_ = 0;
  data_.reset(new (std::nothrow) char[want]);
  if (!data_ && want != size) data_.reset(new (std::nothrow) char[want = size]);
  if (!data_) return false;
  capacity_ = want;
  return true;
}

void WorkerBuffer::Trim() {
  if (capacity_ <= kKeepMax) return;
  data_.reset();
  capacity_ = 0;
}

namespace {

void MatchStream(SearchSession& session, FileJob& job, FileReader& reader, uint64_t file_size) {
  if (session.matcher.stream) {
    session.matcher.stream(job, reader, file_size);
  } else {
    SearchFileStream(session, job, reader, file_size);
  }
}

void MatchContents(SearchSession& session, FileJob& job, std::span<char> buffer, std::size_t size) {
  if (session.matcher.contents) {
    session.matcher.contents(job, buffer, size);
  } else {
    SearchFileContents(session, job, buffer, size);
  }
}

}  // namespace

void LoadAndSearchFile(SearchSession& session, FileJob& job, WorkerBuffer& buffer) {
  FileJobContext& jc = job.context;
  const bool replacement = ReplacementActive(session.state);
  if (!replacement) {
    // A plain text search of a file listed as regular: read to its end,
    // without a status call.
    if (auto listed = OpenListedRegular(job)) {
      if (!*listed) {
        ReportOpenError(listed->error() == ERROR_FILE_NOT_FOUND ? kErrorOpenFailed : listed->error(), job);
        return;
      }
      JobFileReader reader(**listed, job, false);
      MatchStream(session, job, reader, kUnknownFileSize);
      return;
    }
  }
  auto file = OpenJobFile(job);
  if (!file) {
    ReportOpenError(file.error() == ERROR_FILE_NOT_FOUND ? kErrorOpenFailed : file.error(), job);
    return;
  }
  struct stat st {};
  if (fstat(file->get(), &st) != 0) {
    ReportOpenError(ApiretFromErrno(errno), job);
    return;
  }
  // A fifo, device or socket could block a read or never end.
  if (!S_ISREG(st.st_mode)) {
    ReportOpenError(ERROR_ACCESS_DENIED, job);
    return;
  }
  const auto file_size = static_cast<uint64_t>(st.st_size);
  if (file_size == 0) return;  // empty files are not searched
  job.loaded = LoadedFileOf(st);

  jc.read_size = file_size;
  jc.buffer_size = SearchBufferSize(file_size, replacement);
  if (!replacement) {
    // Nothing is replaced: the file is read a piece at a time through the
    // worker's window, however large it is.
    JobFileReader reader(*file, job, true);
    MatchStream(session, job, reader, file_size);
    return;
  }
  if (jc.buffer_size > std::numeric_limits<std::size_t>::max() || !buffer.Reserve(jc.buffer_size)) {
    ErrorBoxFormat("DosAllocMem error = %u Filename = %s", ERROR_NOT_ENOUGH_MEMORY, jc.file_name.c_str());
    return;
  }
  // The file's bytes end the buffer; without a replacement there is no room
  // in front of them.
  const std::size_t offset = jc.buffer_size - jc.read_size;
  const auto read = ReadFile(*file, buffer.data() + offset, jc.read_size);
  if (!read) {
    if (WarnOnAccessDenied(job)) ErrorBoxFormat("DosReadError %u %s", read.error(), jc.file_name.c_str());
    return;
  }
  file->reset();
  // A file that shrank since it was measured is searched as far as it goes:
  // the buffer handed on ends with the last byte read.
  if (*read == 0) return;
  MatchContents(session, job, std::span<char>(buffer.data(), offset + *read), *read);
}

}  // namespace vyx
