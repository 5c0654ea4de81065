// The file a print job writes (the PDF queue's file), checked before the
// document is opened, so that a refused job writes nothing: never the file
// being printed (the same file, whatever path, link or second name leads
// to it), never anything but a regular file (a fifo, a device, a
// directory), and never a file this user may not write or that is
// read-only (no owner write permission: refused whoever runs the program,
// as every writer of this program refuses it). A file that is not there
// yet is made.
#pragma once

#include <optional>
#include <string>

#include "platform/files.h"

namespace vyx {

// The first line of the job's error text when the file output_file (a
// host path) must not be written, else nullopt. source: the file being
// printed, when there is one.
std::optional<std::string> RefusedPrintTarget(const std::string& output_file, const FileHandle* source);

}  // namespace vyx
