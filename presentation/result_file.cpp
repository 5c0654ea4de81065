/*
 * Saves an output list as a text file, telling the user of each refusal, failure and success.
 * WriteResultFile checks the name, maps it to a host path and asks before an existing file is
 * replaced. WriteFileAtomically then calls back WriteLines, which gathers lines into large chunks.
 * Write failures travel by a separate variable, so that they can be told from failures to open or
 * replace the file.
 */
#include "presentation/result_file.h"

#include <sys/stat.h>

#include <optional>
#include <string>

#include "platform/atomic_write.h"
#include "platform/desktop_port.h"
#include "platform/paths.h"
#include "resources/resource_library.h"
#include "resources/string_ids.h"
#include "results/output_list.h"
#include "settings/common_routines.h"

namespace vyx {
namespace {

// Bytes gathered before they are written.
constexpr std::size_t kWriteChunk = std::size_t{1} << 20;

// Writes the lines in chunks; the first failing write's code, or NO_ERROR.
APIRET WriteLines(const OutputList& list, TempFile& file, APIRET& write_error) {
  std::string chunk;
  // The slack takes the line that carries the chunk past the limit: one of up to 4096 bytes needs
  // no reallocation.
  chunk.reserve(kWriteChunk + 4096);
  APIRET rc = NO_ERROR;
  list.ForEachLine(0, [&](std::string_view line) {
    // ForEachLine cannot be stopped from here, so after a failure the remaining lines are visited
    // and skipped, and the first error code survives.
    if (rc != NO_ERROR) return;
    chunk.append(line);
    chunk.push_back('\n');
    if (chunk.size() >= kWriteChunk) {
      rc = file.Write(chunk);
      chunk.clear();
    }
  });
  if (rc == NO_ERROR && !chunk.empty()) rc = file.Write(chunk);
  write_error = rc;
  return rc;
}

}  // namespace

int WriteResultFile(const OutputList& list, std::string_view dos_name) {
  if (dos_name.empty()) {
    ErrorBox("Please give a filename (with path).");
    return 0;
  }
  // The size is tested first, so that reading the second character stays in range.
  if (dos_name.size() < 2 || dos_name[1] != ':') {
    ErrorBox("You must specify a path and a file name.");
    return 0;
  }
  const std::string name(dos_name);
  const std::optional<std::string> host = DosToHost(name);
  if (!host) {
    ErrorBoxFormat("DosOpenError %u. Can't open file %s. Please check.", static_cast<unsigned>(ERROR_INVALID_DRIVE),
                   name.c_str());
    return 0;
  }
  struct stat existing {};
  // When stat fails nothing is asked; a missing directory, for example, is reported by the write
  // below.
  if (::stat(host->c_str(), &existing) == 0 &&
      Desktop().Ask(LoadResString(kStrTitle), "File already exists. Overrwrite?", Buttons::YesNo,
                    Look(BoxIcon::Warning)) != Answer::Yes) {
    return 0;
  }

  Desktop().ShowWaitPointer(true);
  APIRET write_error = NO_ERROR;
  const APIRET rc =
      WriteFileAtomically(*host, [&](TempFile& file) { return WriteLines(list, file, write_error); });
  Desktop().ShowWaitPointer(false);
  if (write_error != NO_ERROR) {
    ErrorBoxFormat("DosWrite error %u. The search results are not written to file %s; the file is left as it was.",
                   static_cast<unsigned>(write_error), name.c_str());
    return 0;
  }
  if (rc != NO_ERROR) {
    ErrorBoxFormat("DosOpenError %u. Can't open file %s. Please check.", static_cast<unsigned>(rc), name.c_str());
    return 0;
  }
  Desktop().Ask(LoadResString(kStrTitle), "Search results are written to file " + name + ".", Buttons::Ok);
  return 1;
}

}  // namespace vyx
