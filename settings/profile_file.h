// The profile VYX.INI, held in memory for the whole run. The file is read
// once when the profile is opened; every write changes the copy in memory
// and then rewrites the whole file through a temporary file that is renamed
// over the old one, so the file on disk is always one complete profile.
//
// Values here are in their stored spelling (profile_codec.h); typed access
// by key is in profile_access.h. Any thread may read and write: reads share
// a lock, writes are serialised, and the file is rewritten in the order the
// writes were made. Two processes writing the same file never break it; the
// last one to write decides its whole content.
//
// A file that is there but could not be read whole (not readable, not a
// regular file, larger than kMaxProfileFileSize, a read error) is never
// written: the run keeps its settings in memory only, so that the file is
// not replaced by the little the program knows of it.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos_types.h"
#include "settings/profile_ini.h"

namespace vyx {

// The application name under which all of the program's own keys live.
inline constexpr std::string_view kProfileApp = "VYX.0";

// Files larger than this are not taken as a profile (treated as unreadable).
inline constexpr std::size_t kMaxProfileFileSize = 16 * 1024 * 1024;

// What opening found on disk.
enum class ProfileLoad {
  Read,        // the file was read (whatever of it could be understood)
  Missing,     // no file yet: every key reads as its default
  Unreadable,  // not readable, not a regular file or too large: as Missing, and never written
};

// One key and its stored spelling, for writing several keys at once. The
// views must stay valid until Write returns.
struct ProfileEntry {
  std::string_view key;
  std::string_view stored;
};

class Profile {
 public:
  // Opens the profile at host_path, reading it when it can be read. Never
  // fails: a missing or damaged file gives an empty or partial profile.
  explicit Profile(std::string host_path);
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;

  const std::string& host_path() const { return host_path_; }
  ProfileLoad load_result() const { return load_result_; }
  // Lines of the file that were not understood; the next write drops them.
  std::size_t dropped_lines() const { return dropped_lines_; }

  // The stored spelling of key in section, or nullopt when absent.
  std::optional<std::string> Read(std::string_view section, std::string_view key) const;

  // Sets the keys in section and rewrites the file once. Returns NO_ERROR,
  // ERROR_INVALID_PARAMETER (a name or value that cannot be stored; nothing
  // changed), ERROR_ACCESS_DENIED for a profile that could not be read
  // (memory keeps the new values; the file is not touched), or the return
  // code of the failed file write (memory keeps the new values; the old
  // file stays as it was).
  APIRET Write(std::string_view section, std::span<const ProfileEntry> entries);
  APIRET Write(std::string_view section, std::string_view key, std::string_view stored);

 private:
  const std::string host_path_;
  ProfileLoad load_result_ = ProfileLoad::Missing;
  std::size_t dropped_lines_ = 0;

  mutable std::shared_mutex memory_mutex_;  // guards document_
  std::mutex file_mutex_;                   // keeps file writes in write order
  IniDocument document_;
};

// What a run says once at its start about a profile that could not be
// read: which file, and that the run goes on with the defaults without
// writing it. Empty for a profile that was read or is missing.
std::string UnreadableProfileNotice(const Profile& profile);

}  // namespace vyx
