// Where the program file lives: the profile VYX.INI and the resource
// library are looked for there first.
#pragma once

#include <string>

namespace vyx {

// Host directory of the running program (from /proc/self/exe), without a
// trailing slash; the current directory when that cannot be read.
std::string ProgramDirectory();

}  // namespace vyx
