// Whether the DOS text of a list entry names its file exactly. A command
// file holds entries as text, and the session that runs it finds the file
// again from that text; the text must therefore lead back to the very file
// the search found (its host path), or the entry is left out.
#pragma once

#include <string_view>

namespace vyx {

// True when dos_text leads back to host_path: it is a full DOS path
// without "." or ".." components and control characters, and it turns into
// exactly host_path. A host name that holds a backslash or a control
// character (shown as "?"), or that only a ".." component in the text
// could reach, is never named exactly. With an empty host_path (an entry
// without a known file) only the text is checked.
bool DosTextNamesExactly(std::string_view dos_text, std::string_view host_path);

}  // namespace vyx
