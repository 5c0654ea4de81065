// Checks made before a drive or directory is searched: does a name exist,
// can a drive or directory be entered (made current on its drive, never by
// chdir), the reason text when it cannot, and the canonical form of a
// directory name with its %NAME% references expanded.
//
// All names are DOS names ("C:\OS2\HELP"); messages go through ErrorBox.
#pragma once

#include <string>
#include <string_view>

#include "platform/dos_types.h"

namespace vyx {

class SearchRun;

// NO_ERROR when a directory entry (file, directory or anything else) of that
// name exists; otherwise the code of the failure (ERROR_INVALID_DRIVE for an
// unmapped drive).
APIRET PathExists(std::string_view name);

// Makes the drive of driveText ("C:" or "C:\") the current drive and its
// root the drive's current directory. 0 on success; 1 after showing why the
// drive cannot be entered.
int EnterDrive(std::string_view driveText);

// True when the DOS directory, its links followed, still lies on its
// drive (below the drive's root); a name without a drive always does.
bool StaysOnItsDrive(std::string_view dos_directory);

// 1 when the directory can be entered (it becomes the current directory of
// its drive), else 0 after a message. Outside environment mode a directory
// that leads out of its drive through a symbolic link is refused too. In environment mode (state.iEnv) a
// directory beginning with "." is refused: message, report line
// "  --->   Current directory not searched (path .;)", 0.
int CheckSearchDirectory(SearchRun& session, std::string_view directory);

// 1 when a path list element names an existing directory (made current on
// its drive) or file, or begins with "." (taken as present); else 0.
int PathElementExists(std::string_view element);

// "Unable to change to <drive|directory> <name> ! Reason: <reason>" for the
// return code of a failed change of directory; "" for NO_ERROR.
std::string ChangeDirMessage(APIRET code, std::string_view name);

// The canonical form of a directory name: a drive-qualified name gets the
// backslash after "X:" and loses a trailing one (a root keeps it); then each
// %NAME% reference known to the environment is replaced by its value, an
// unknown one stays, and an unclosed one (or one holding a backslash) cuts
// the text from its "%" (and a backslash right before it).
std::string NormalizePath(std::string_view name);

}  // namespace vyx
