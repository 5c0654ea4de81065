/*
 * Rebuilds a host directory as DOS text, first below the given drive's root, else through the
 * general host-to-DOS mapping. Both branches show control characters as "?" and end the result in
 * a backslash.
 */
#include "search/shown_directory.h"

#include <optional>

#include "platform/drives.h"
#include "platform/paths.h"
#include "search/shown_name.h"

namespace vyx {

std::string ShownDosDirectory(char letter, const std::string& host) {
  if (letter != '?') {
    if (auto root = DriveRoot(letter)) {
      const std::string& r = *root;
      // A root of /srv/c must not claim /srv/cold, so a slash or the end has to follow it.
      if (host.compare(0, r.size(), r) == 0 && (r == "/" || host.size() == r.size() || host[r.size()] == '/')) {
        std::string dos{letter, ':', '\\'};
        for (std::size_t i = r.size(); i < host.size(); ++i) {
          if (host[i] == '/') {
            if (dos.back() != '\\') dos.push_back('\\');
          } else {
            dos.push_back(IsShownAsQuestionMark(static_cast<unsigned char>(host[i])) ? '?' : host[i]);
          }
        }
        if (dos.back() != '\\') dos.push_back('\\');
        return dos;
      }
    }
  }
  std::string dos;
  AppendShownName(dos, HostToDos(host).value_or(host));
  if (dos.empty() || dos.back() != '\\') dos.push_back('\\');
  return dos;
}

}  // namespace vyx
