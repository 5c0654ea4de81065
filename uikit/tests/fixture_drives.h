// The drives of a window or dialog fixture: C: and D: in the folders c/ and
// d/ of the fixture's own directory, made and mapped for the test's process.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/drives.h"

namespace vyx::testing {

inline void MapFixtureDrives(const std::string& root) {
  std::filesystem::create_directories(root + "/c");
  std::filesystem::create_directories(root + "/d");
  const std::string drives = "C=" + root + "/c;D=" + root + "/d";
  ::setenv("VYX_DRIVES", drives.c_str(), 1);
  ConfigureDrives();
}

}  // namespace vyx::testing
