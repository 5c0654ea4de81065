// Test helpers: a fixture tree in a fresh temporary directory, removed
// afterwards, and a drive map pointed at such trees through VYX_DRIVES.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drives.h"

namespace vyx::testing {

// The constructor makes the directory and the destructor deletes it with its content, so copying
// is disabled: two owners would delete the same tree. The methods take paths relative to the root,
// and a failed setup step is reported with ADD_FAILURE, which fails the test but lets it run on.
class TempTree {
 public:
  TempTree() {
    const char* base = std::getenv("TMPDIR");
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string. An
    // empty TMPDIR counts as unset.
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vyx-test-XXXXXX";
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp failed for " << pattern;
    root_ = pattern;
  }
  ~TempTree() {
    std::error_code ec;
    // Give back permissions taken away by a test so that everything can go.
    for (auto it = std::filesystem::recursive_directory_iterator(root_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      // is_directory follows links, so the symlink test keeps chmod from reaching a directory
      // outside the tree. The mode is changed before the iterator advances, because advancing is
      // what opens the directory.
      if (it->is_directory(ec) && !it->is_symlink(ec)) chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(root_, ec);
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::string& root() const { return root_; }
  std::string Path(std::string_view relative) const { return root_ + "/" + std::string(relative); }

  void MakeDir(std::string_view relative) const {
    std::error_code ec;
    std::filesystem::create_directories(Path(relative), ec);
    if (ec) ADD_FAILURE() << "cannot create directory " << relative << ": " << ec.message();
  }
  void Write(std::string_view relative, std::string_view content, mode_t mode = 0644) const {
    const std::string path = Path(relative);
    {
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << content;
      if (!out) ADD_FAILURE() << "cannot write " << path;
    }
    // A file made by ofstream has no execute bits and is subject to the umask, so the exact mode
    // has to be set afterwards.
    chmod(path.c_str(), mode);
  }
  void Symlink(std::string_view target, std::string_view relative) const {
    // The target is stored as given, not placed under the root; a relative one is resolved from
    // the link's own directory.
    if (symlink(std::string(target).c_str(), Path(relative).c_str()) != 0) ADD_FAILURE() << "symlink " << relative;
  }
  std::string Read(std::string_view relative) const {
    // A file that cannot be opened yields an empty string, the same as an empty file.
    std::ifstream in(Path(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool Exists(std::string_view relative) const {
    struct stat st {};
    // lstat looks at the link itself, so a dangling symlink exists too.
    return lstat(Path(relative).c_str(), &st) == 0;
  }
  mode_t Mode(std::string_view relative) const {
    struct stat st {};
    lstat(Path(relative).c_str(), &st);
    return st.st_mode & 07777;
  }
  // Names in a directory of the tree, sorted.
  std::vector<std::string> List(std::string_view relative = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(relative.empty() ? root_ : Path(relative))) {
      names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order; sorting lets a test compare with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::string root_;
};

// Sets VYX_DRIVES to `map` and reconfigures the drives; the previous
// value and map come back when it goes away.
class ScopedDriveMap {
 public:
  explicit ScopedDriveMap(const std::string& map) {
    // The value is copied because setenv may invalidate the pointer from getenv. The optional
    // keeps an unset variable apart from an empty one.
    if (const char* old = std::getenv("VYX_DRIVES")) old_ = old;
    setenv("VYX_DRIVES", map.c_str(), 1);
    ConfigureDrives();
  }
  ~ScopedDriveMap() {
    if (old_) {
      setenv("VYX_DRIVES", old_->c_str(), 1);
    } else {
      unsetenv("VYX_DRIVES");
    }
    ConfigureDrives();
  }
  ScopedDriveMap(const ScopedDriveMap&) = delete;
  ScopedDriveMap& operator=(const ScopedDriveMap&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace vyx::testing
