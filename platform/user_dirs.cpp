/*
 * Finds the user's home, desktop and state directories from environment variables, the password
 * database and the user-dirs.dirs file. UserHomeDirectory is the base: the desktop lookup and the
 * DOS form need it, and the state lookup uses it when XDG_STATE_HOME gives no absolute path. The
 * desktop lookup reads the file with ReadSmallFile and passes its text to DesktopDirFromUserDirs,
 * which tries DesktopLine on each line. Relative paths in the variables are ignored, and nullopt
 * means that no directory was found.
 */
#include "platform/user_dirs.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/paths.h"
#include "platform/unique_fd.h"

namespace vyx {
namespace {

constexpr std::size_t kUserDirsMax = 64 * 1024;  // more is no user-dirs.dirs

// The root itself stays: "/home/me//" becomes "/home/me", but "//" becomes "/".
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// Treating "/" as empty avoids a doubled slash: "/" and "Desktop" give "/Desktop".
std::string Below(const std::string& dir, std::string_view name) {
  return (dir == "/" ? std::string() : dir) + "/" + std::string(name);
}

// The text of a small regular file; nullopt when it cannot be read.
std::optional<std::string> ReadSmallFile(const std::string& path) {
  // O_NONBLOCK keeps the open from hanging on a FIFO without a writer. The type is then checked on
  // the open descriptor, so the file tested is the file read.
  UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat st {};
  if (!fd || fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::string text;
  char buffer[4096];
  // The size is checked before each read, so after short reads the text can pass the limit by less
  // than one buffer. What follows in a longer file is ignored.
  while (text.size() < kUserDirsMax) {
    const ssize_t n = read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The value of one line "XDG_DESKTOP_DIR=\"...\"" as a host path; nullopt
// for a line of any other form.
std::optional<std::string> DesktopLine(std::string_view line, std::string_view home) {
  constexpr std::string_view kName = "XDG_DESKTOP_DIR";
  std::size_t i = line.find_first_not_of(" \t");
  if (i == std::string_view::npos || line.substr(i, kName.size()) != kName) return std::nullopt;
  // The next non-blank must be "=", which also rejects longer names that merely begin with
  // XDG_DESKTOP_DIR.
  i = line.find_first_not_of(" \t", i + kName.size());
  if (i == std::string_view::npos || line[i] != '=') return std::nullopt;
  i = line.find_first_not_of(" \t", i + 1);
  if (i == std::string_view::npos || line[i] != '"') return std::nullopt;
  ++i;
  std::string value;
  bool closed = false;
  for (; i < line.size(); ++i) {
    // The escaped character is taken as it is, so an escaped quote does not end the value.
    if (line[i] == '\\' && i + 1 < line.size()) {
      value.push_back(line[++i]);
    } else if (line[i] == '"') {
      closed = true;
      break;
    } else {
      value.push_back(line[i]);
    }
  }
  if (!closed) return std::nullopt;
  constexpr std::string_view kHome = "$HOME";
  // The name must end here or be followed by a slash; "$HOMEWORK/x" is not taken as the home
  // directory.
  if (value.starts_with(kHome) && (value.size() == kHome.size() || value[kHome.size()] == '/')) {
    const std::string rest = WithoutTrailingSlashes(value.substr(kHome.size()));
    const std::string base = WithoutTrailingSlashes(std::string(home));
    if (rest.empty() || rest == "/") return base;
    // With home "/", the rest "/Desk" is already the full path; joining would give "//Desk".
    return base == "/" ? rest : base + rest;
  }
  if (value.starts_with('/')) return WithoutTrailingSlashes(std::move(value));
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DesktopDirFromUserDirs(std::string_view text, std::string_view home) {
  std::optional<std::string> found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A line of another form leaves an earlier result in place. On a last line without a newline,
    // end is npos and substr takes the remainder.
    if (std::optional<std::string> dir = DesktopLine(text.substr(0, end), home)) found = std::move(dir);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return found;
}

std::optional<std::string> UserHomeDirectory() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') return WithoutTrailingSlashes(home);
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no fixed value, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // A missing entry is not an error for getpwuid_r: it returns 0 and leaves found null. The
  // strings of the entry live in buffer, so the path has to be copied out before returning.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return std::nullopt;
  if (found->pw_dir == nullptr || found->pw_dir[0] != '/') return std::nullopt;
  return WithoutTrailingSlashes(found->pw_dir);
}

std::optional<std::string> UserDesktopDirectory() {
  const std::optional<std::string> home = UserHomeDirectory();
  if (!home) return std::nullopt;
  const char* config_home = std::getenv("XDG_CONFIG_HOME");
  const std::string config = config_home != nullptr && config_home[0] == '/' ? WithoutTrailingSlashes(config_home)
                                                                             : Below(*home, ".config");
  // An unreadable file and one that sets no desktop directory both fall through to the Desktop
  // check.
  if (const std::optional<std::string> text = ReadSmallFile(Below(config, "user-dirs.dirs"))) {
    if (std::optional<std::string> dir = DesktopDirFromUserDirs(*text, *home)) return dir;
  }
  if (std::string desktop = Below(*home, "Desktop"); IsDirectory(desktop)) return desktop;
  return home;
}

std::optional<std::string> UserStateDirectory() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state != nullptr && state[0] == '/') {
    return WithoutTrailingSlashes(state);
  }
  const std::optional<std::string> home = UserHomeDirectory();
  if (!home) return std::nullopt;
  return Below(Below(*home, ".local"), "state");
}

std::optional<std::string> UserHomeDosPath() {
  const std::optional<std::string> home = UserHomeDirectory();
  return home ? HostToDos(*home) : std::nullopt;
}

}  // namespace vyx
