// Which controls and menu items of the main window can be used, in the
// busy state (a search or tool runs) and the idle state, for the selected
// output line, and for the options of a text string.
#pragma once

#include <optional>
#include <string>

#include <cstddef>
#include <string_view>

namespace vyx {

struct MainContext;

// Disables Search, Edit, Execute, Delete, Command and Print file.
void DisableResultButtons(MainContext& m);

// Enables or disables the request controls (pattern, path, Path button,
// string 1 unless the duplicate or N-extreme mode is on, the option boxes,
// the ">" buttons, the tool buttons, the drive list). Enabling respects
// the modes in force: the environment box and variable stay disabled in
// the CONFIG.SYS check, the variable is usable only in environment mode,
// which keeps the controls of DisableForEnvironment disabled; "Dirs only"
// keeps the text search locked; the replacement and the options of string 1
// are enabled only while string 1 holds text. Shows "Currently searching
// at..." in the first state line.
void EnableRequestControls(MainContext& m, bool enabled);

// Environment mode searches the variable's directories, not drives: "No
// subdirs", "Dirs only", the drive list, the path field, the Path button
// and "HD only" are disabled while it is on.
void DisableForEnvironment(MainContext& m);

// Greys the request menu items (513-516, 532, 534, 538) and refuses closing
// the window (disable true), or gives them back: of 532, 534 and 538 only the
// active mode's item, or all three when no mode is active. "Undo last
// replacement" (539) is greyed too, and given back only while the undo
// store holds a run.
void SetMenuForSearch(MainContext& m, bool disable);

// Check marks of the request menu items from the request records.
void UpdateMenuChecks(MainContext& m);

// Takes the pattern field into pszDosPattern; without any pattern "Exclude"
// is unchecked, disabled and cleared, otherwise enabled (unless "Dirs
// only" is checked).
void UpdateExcludeBox(MainContext& m);

// Enables Search when a drive is selected or environment mode is on; gives
// the output list the focus and selects its first line.
void UpdateSearchButton(MainContext& m);

// The lock that keeps text strings out of the duplicate and N-extreme
// modes: on, text string 1 and its replacement are emptied and disabled
// with their options (the record's five strings too) and "Dirs only" is
// unchecked and disabled; off, string 1, its replacement and "Dirs only"
// can be used again.
void LockTextStrings(MainContext& m, bool on);

// The controls that "Dirs only" locks: the two text-string buttons, the
// search text field with its replacement and options, "Exclude", "No
// subdirs" and the text strings menu item. dir_search true disables them;
// false gives them back as far as the other modes allow.
void EnableForDirSearch(MainContext& m, bool dir_search);

// Enables or disables the options of text string index (0 = string 1):
// "Word?", "All occurences?", "Not", "Hex?" and the replacement field, and
// "Case sensitive?" and "Regular expr.?" unless the string is in hex (then
// those two are unchecked and disabled); "Hex?" only while "Case
// sensitive?" and "Regular expr.?" are unchecked. While a search runs or
// the string's field is disabled ("Dirs only", the duplicate and N-extreme
// modes) they stay disabled whatever enabled says.
void EnableStringOptions(MainContext& m, std::size_t index, bool enabled);

// The buttons that act on the selected output line: Edit, Delete, Print
// file and Command for a file line ("X:..."), Execute also for a program
// (.CMD, .BAT, .EXE, .COM, or a file at host_path that is a program of
// this host: an executable ELF file or script, a Windows program); none
// for another line. In a directory tool's output only Command follows the
// line. While a search or tool runs all five stay disabled.
void ButtonsForSelection(MainContext& m, std::string_view line, const std::optional<std::string>& host_path = {});

// The busy state (a search starts) and the idle state (it has ended). The
// busy state disables every control and menu item that would change the
// request or act on the list being written; closing the window is refused.
void EnterBusyState(MainContext& m);
void EnterIdleState(MainContext& m);

}  // namespace vyx
