/*
 * Decides from the file system's own records, not from the path text, whether a print job may
 * replace its output file. The checks run from the most specific reason to the most general, and
 * the first that applies gives the message.
 */
#include "print/print_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/paths.h"

namespace vyx {

std::optional<std::string> RefusedPrintTarget(const std::string& output_file, const FileHandle* source) {
  struct stat target {};
  // Links are followed: the file they lead to is the one replaced.
  if (stat(output_file.c_str(), &target) != 0) return std::nullopt;
  const std::string shown = "The PDF file " + HostToDos(output_file).value_or(output_file);
  struct stat printed {};
  // Device and inode numbers together identify a file, so a hard link or symbolic link to the
  // source is caught too.
  if (source && fstat(source->get(), &printed) == 0 && printed.st_dev == target.st_dev &&
      printed.st_ino == target.st_ino) {
    return shown + " is the file being printed.\n";
  }
  if (!S_ISREG(target.st_mode)) return shown + " is not a regular file.\n";
  if ((target.st_mode & S_IWUSR) == 0 || faccessat(AT_FDCWD, output_file.c_str(), W_OK, AT_EACCESS) != 0) {
    return shown + " is read-only.\n";
  }
  return std::nullopt;
}

}  // namespace vyx
