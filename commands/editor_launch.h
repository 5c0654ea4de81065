// The editor: opening a list entry at the line of its selected occurrence,
// opening the command maker's file, and finding that line in the list.
//
// The profile's editor (EditorPath\EditorName) is started when the host has
// it, with the invocation's words after the file (%LINE% and %SEARCHSTRING%
// filled in, each at its first occurrence). An editor the host does not
// have (the default EPM.EXE) stands for the user's own editor
// (platform/host_programs.h), which gets its own "go to line" argument.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_context.h"

namespace vyx {

// LookUpLine: fills lLine and szSearchText of the editor record from the
// occurrence around the list item at index. Mode 1 takes the item itself
// when it is an occurrence line, else the first occurrence line after it
// (up to the next file line), mode 2 the nearest one before it (or itself); mode 2 is used only with "DispFoundLine" on,
// and always for the last item of the list. Without an occurrence, lLine
// becomes 0 and szSearchText empty.
void LookUpLine(CommandContext& c, std::size_t index, int mode);

// The invocation's words with the first %SEARCHSTRING% and the first %LINE%
// filled in (each word stays one argument, whatever the search text holds).
std::vector<std::string> InvocationArguments(std::string_view invocation, long line, std::string_view search_text);

// LaunchEditor: the editor on the list entry (shown text entry, exact host
// path host) at lLine, in a window that closes with the editor. 1 when
// started; otherwise the user was told.
int LaunchEditor(CommandContext& c, std::string_view entry, std::string_view host);

// EditBatchFile: the editor on the command maker's file, in a window that
// stays open. "No batch file to edit" without a file.
int EditBatchFile(CommandContext& c, std::string_view file, std::string_view host);

}  // namespace vyx
