// DOS path <-> host path. Every text the program shows, writes or stores
// keeps the DOS form ("C:\home\me\a.txt"); the host form exists only at
// system calls. Conversion goes through the drive map (platform/drives.h).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vyx {

// The host path for a DOS path. A path without a drive uses the current
// drive; a relative path is taken from that drive's current directory.
// Each component is taken in its exact case when it exists, else looked up
// case-insensitively in its directory; components that exist in neither
// form are kept as given (so a file about to be created gets its name).
// nullopt when the drive is not mapped.
std::optional<std::string> DosToHost(std::string_view dos_path);

// The DOS form of a host path: the drive whose root holds it (the deepest
// mapped root), then the rest with backslashes, case kept. nullopt when no
// drive maps a directory above it.
std::optional<std::string> HostToDos(std::string_view host_path);

// The full DOS form of a path, by text alone: drive letter upper-cased,
// the drive's current directory put before a relative path, "." and ".."
// resolved (never above the root), separators as "\", no trailing "\"
// except at the root ("C:\"). Case is kept as given. nullopt when the
// drive is not mapped.
std::optional<std::string> FullDosPath(std::string_view dos_path);

}  // namespace vyx
