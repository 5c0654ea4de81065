#include "commands/entry_naming.h"

#include <optional>
#include <string>

#include "platform/dos_path.h"
#include "platform/paths.h"

namespace vyx {

bool DosTextNamesExactly(std::string_view dos_text, std::string_view host_path) {
  if (dos_text.size() < 3 || dos_text[1] != ':' || dos_text[2] != '\\') return false;
  for (const char c : dos_text) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '/') return false;
  }
  // Every component is a plain name: no ".", "..", or empty component.
  std::string_view rest = dos_text.substr(3);
  while (!rest.empty()) {
    const std::size_t cut = rest.find('\\');
    const std::string_view component = rest.substr(0, cut);
    if (component.empty() || component == "." || component == "..") return false;
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  if (host_path.empty()) return true;
  // A host name holding a backslash reads back as two components, and a
  // name with a control character as one with "?": neither finds the file.
  const std::optional<std::string> host = DosToHost(dos_text);
  return host && *host == host_path;
}

}  // namespace vyx
