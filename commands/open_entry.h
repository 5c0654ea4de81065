// Opening an entry of the output list by its type (Enter or a double click
// on the list, the Edit and Execute buttons), and deleting its file.
// Every action works on the exact host path the list keeps beside the
// entry, never on the entry's text read back as a path.
#pragma once

#include <cstddef>

#include "commands/command_context.h"

namespace vyx {

enum class OpenHow {
  Enter,    // Enter or a double click: by the type of the entry
  Edit,     // the Edit button: always the editor
  Execute,  // the Execute button: run it
};

// OpenEntry for the output list item at index. An occurrence line opens the
// file line above it (through an Enter posted for that line) at its line.
// By type (the extension looked for anywhere in the upper-cased entry):
// ".CMD"/".BAT" ask Edit or Run; ".EXE"/".COM" start as a program (asking
// for arguments); ".TXT", or any file after a text search, opens the
// editor at the occurrence's line; a Linux program (an executable ELF file
// or "#!" script, a Windows program) starts as ".EXE" does; any other file
// goes to the desktop, and to the editor when the desktop cannot open it.
// Nothing happens while the list holds a directory tool's output.
void OpenEntry(CommandContext& c, std::size_t index, OpenHow how);

// DeleteEntryFile: asks "Ok to delete File %s?" and removes only that file
// (a symbolic link itself, never its target), through its directory opened
// before the question, and only while the path still leads to that
// directory without a link and the entry is still the same file (see
// ListedFileRemoval). When the file is gone its entry leaves the list. 1
// when the file was deleted.
int DeleteEntryFile(CommandContext& c, std::size_t index);

}  // namespace vyx
