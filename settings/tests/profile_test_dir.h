// A temporary directory for profile tests, removed with everything in it.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace vyx::testing_support {

// Owns one directory under the system's temporary path from construction to destruction, so each
// test object works on its own files. File() only joins a name to that directory and creates
// nothing.
class ProfileTestDir {
 public:
  ProfileTestDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vyx_profile_XXXXXX").string();
    // mkdtemp fills in the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real name only after it succeeds.
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ProfileTestDir() {
    // The error_code overload reports a failed removal without a filesystem_error, which must not
    // leave a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would remove the same directory a second time, while the other object still uses it.
  ProfileTestDir(const ProfileTestDir&) = delete;
  ProfileTestDir& operator=(const ProfileTestDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string File(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline void WriteTextFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadTextFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vyx::testing_support
