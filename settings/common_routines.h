// The small routines nearly every part of the program calls: the error box,
// the wait pointer and clearing a file's attributes. The path and text
// routines are included for the same callers.
#pragma once

#include <string_view>

#include "platform/dos_types.h"
#include "platform/path_routines.h"
#include "platform/text_routines.h"

namespace vyx {

// Shows `text` in the warning box of the installed desktop port and returns
// when the user has closed it. The one way errors and notices reach the user.
void ErrorBox(std::string_view text);

// The same with a printf-style text, e.g.
// ErrorBoxFormat("DosSetPriority error. Returncode is %i.", rc).
void ErrorBoxFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

// True when `rc` is NO_ERROR; else tells the user that the settings could
// not be written to the profile (with the code) and returns false.
bool ProfileWritten(APIRET rc);

// Turns the wait pointer on for the desktop; RestorePointer turns it off
// again when the caller's work ends.
void ShowWaitPointer();
void RestorePointer();

// Makes the file named by the DOS path `path` a normal file: clears its
// read-only, hidden, system and archive attributes (where the file system
// keeps no stored attributes, read-only only). Returns NO_ERROR, or
// ERROR_INVALID_DRIVE for an unmapped drive, or the code of the failure.
APIRET ClearFileAttributes(std::string_view path);

}  // namespace vyx
