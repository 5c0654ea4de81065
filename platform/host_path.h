// The directory and last-name parts of a host path, by text.
#pragma once

#include <string>
#include <string_view>

namespace vyx {

// The directory part: "." for a bare name, "/" for "/x".
inline std::string HostDirName(std::string_view host_path) {
  const size_t slash = host_path.find_last_of('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(host_path.substr(0, slash));
}

// The last component, trailing slashes ignored ("/a/b/" gives "b").
inline std::string_view HostBaseName(std::string_view host_path) {
  while (host_path.size() > 1 && host_path.ends_with('/')) host_path.remove_suffix(1);
  const size_t slash = host_path.rfind('/');
  return slash == std::string_view::npos ? host_path : host_path.substr(slash + 1);
}

}  // namespace vyx
