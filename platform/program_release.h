// The release the programs name themselves by ("VYX V7.5c"), and the one
// line each program prints for --version.
#pragma once

#include <string>
#include <string_view>

namespace vyx {

inline constexpr std::string_view kProgramRelease = "7.5c";

// "<program> (VYX) 7.5c" and a line feed.
inline std::string VersionLine(std::string_view program) {
  return std::string(program) + " (VYX) " + std::string(kProgramRelease) + "\n";
}

}  // namespace vyx
