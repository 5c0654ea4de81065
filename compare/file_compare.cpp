#include "compare/file_compare.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <expected>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "platform/errors.h"
#include "platform/file_location.h"
#include "platform/files.h"
#include "records/request_records.h"
#include "records/search_context.h"
#include "results/file_errors.h"
#include "settings/common_routines.h"

namespace vyx {
namespace {

// Opens a regular file for reading by its host path (else by its DOS name).
// Anything but a regular file (a directory behind a link, a fifo, a device)
// is refused as access denied, so that no read can block or fail half-way.
std::expected<FileHandle, APIRET> OpenForCompare(const CompareFile& f) {
  auto file = OpenLocatedFile({-1, {}, f.host_path, f.shown});
  if (!file) return file;
  struct stat st {};
  if (fstat(file->get(), &st) != 0) return std::unexpected(ApiretFromErrno(errno));
  if (!S_ISREG(st.st_mode)) return std::unexpected(ERROR_ACCESS_DENIED);
  posix_fadvise(file->get(), 0, 0, POSIX_FADV_SEQUENTIAL);
  return file;
}

// The open error message of the text search, for a file outside any job.
void ReportCompareOpenError(APIRET code, std::string_view name, const WorkingOptions& options) {
  WorkingOptions job_options = options;
  FileJob job;
  job.context.options = &job_options;
  job.context.file_name = std::string(name);
  ReportOpenError(code == ERROR_FILE_NOT_FOUND ? kErrorOpenFailed : code, job);
}

std::unique_ptr<char[]> ChunkBuffer(std::string_view name) {
  std::unique_ptr<char[]> buffer(new (std::nothrow) char[kCompareChunk]);
  if (!buffer) {
    ErrorBoxFormat("DosAllocMem error = %u in read buffer for %.*s.", ERROR_NOT_ENOUGH_MEMORY,
                   static_cast<int>(name.size()), name.data());
  }
  return buffer;
}

}  // namespace

int FilesIdentical(const CompareFile& f1, const CompareFile& f2, const WorkingOptions& options) {
  const std::string_view name1 = f1.shown;
  const std::string_view name2 = f2.shown;
  if (f1.size != f2.size) return 0;
  auto file1 = OpenForCompare(f1);
  if (!file1) {
    ReportCompareOpenError(file1.error(), name1, options);
    return 0;
  }
  auto file2 = OpenForCompare(f2);
  if (!file2) {
    ReportCompareOpenError(file2.error(), name2, options);
    return 0;
  }
  if (f1.size == 0) return 1;  // nothing to read: a zero-size /proc file is never read on
  const std::unique_ptr<char[]> buffer1 = ChunkBuffer(name1);
  if (!buffer1) return 0;
  const std::unique_ptr<char[]> buffer2 = ChunkBuffer(name2);
  if (!buffer2) return 0;

  uint64_t left = f1.size;
  while (left > 0) {
    const std::size_t want = static_cast<std::size_t>(std::min<uint64_t>(left, kCompareChunk));
    const auto read1 = ReadFile(*file1, buffer1.get(), want);
    if (!read1) {
      ErrorBoxFormat("DosReadError %u %.*s", read1.error(), static_cast<int>(name1.size()), name1.data());
      return 0;
    }
    const auto read2 = ReadFile(*file2, buffer2.get(), want);
    if (!read2) {
      ErrorBoxFormat("DosReadError %u %.*s", read2.error(), static_cast<int>(name2.size()), name2.data());
      return 0;
    }
    if (*read1 != *read2) return 0;
    if (*read1 > 0 && std::memcmp(buffer1.get(), buffer2.get(), *read1) != 0) return 0;
    if (*read1 < want) return 1;  // both shrank to the same end, equal to the last byte
    left -= *read1;
  }
  return 1;
}

}  // namespace vyx
