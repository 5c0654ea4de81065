// Splitting DOS-form paths ("C:\DIR\FILE.TXT") into directory and name.
// Bytes are bytes: only "\" and ":" are looked at.
#pragma once

#include <string>
#include <string_view>

namespace vyx {

// Cuts `path` at its last backslash; without one, at its last colon; with
// neither it stays whole. Returns true when something was cut.
// "C:\DIR\FILE.TXT" -> "C:\DIR", "C:FILE.TXT" -> "C", "C:\" -> "C:".
bool CutToDirectory(std::string& path);

// The part after the last backslash; without one, after the last colon;
// with neither, the whole path. "C:\DIR\FILE.TXT" -> "FILE.TXT", "C:\" -> "".
std::string_view FileNamePart(std::string_view path);

}  // namespace vyx
