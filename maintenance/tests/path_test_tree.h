// A temporary tree whose subdirectories c/ and d/ are the drives C: and D:
// (through VYX_DRIVES), for tests of the path sources and the path walker.
// Removed, and the drive map restored, when the object goes away.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/drives.h"

namespace vyx::testing_support {

class PathTestTree {
 public:
  PathTestTree() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vyx_paths_XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) root_ = pattern;
    std::filesystem::create_directories(root_ / "c");
    std::filesystem::create_directories(root_ / "d");
    const std::string map = "C=" + (root_ / "c").string() + ";D=" + (root_ / "d").string();
    ::setenv("VYX_DRIVES", map.c_str(), 1);
    ::unsetenv("VYX_CONFIG_SYS");
    ConfigureDrives();
  }
  ~PathTestTree() {
    ::unsetenv("VYX_DRIVES");
    ConfigureDrives();
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  PathTestTree(const PathTestTree&) = delete;
  PathTestTree& operator=(const PathTestTree&) = delete;

  // The host path of `relative` ("c/os2/help"), below the tree's root.
  std::string Host(std::string_view relative) const { return (root_ / relative).string(); }

  void MakeDir(std::string_view relative) const { std::filesystem::create_directories(root_ / relative); }

  void WriteFile(std::string_view relative, std::string_view bytes) const {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream out(root_ / relative, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::string ReadFile(std::string_view relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

 private:
  std::filesystem::path root_;
};

}  // namespace vyx::testing_support
