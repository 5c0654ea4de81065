// How a directory reached on disk is shown: the DOS form of its host path,
// in the case the file system has, with every control character in a name
// shown as "?" (see shown_name.h).
#pragma once

#include <string>

namespace vyx {

// The DOS form, with a trailing backslash, of the host directory `host` on
// drive `letter` (its components below that drive's root); when the drive
// does not hold it (or letter is '?'), of whatever drive holds it, else the
// host text itself.
std::string ShownDosDirectory(char letter, const std::string& host);

}  // namespace vyx
