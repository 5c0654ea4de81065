// Bubble-help texts: one entry per control, keyed by the control's id and
// kept in id order. A text may be up to 127 characters long.
#include <span>

#include "resources/string_table.h"

namespace vyx::res {

namespace {

// A new entry goes between its neighbours by number, in the 1000 block or in the 5000 block of the
// command file generator. Gaps are normal: 1006 is followed by 1008, and an id without a text
// simply has no entry. Controls that share a help text still need an entry each, as 1046 and 1047
// do. Count the characters after escapes and joined literals are resolved: the text of 1031 is two
// literals that form one string, its double backslash counts once, and the total is 124, which
// leaves room for three more under the limit.
constexpr ResString kBubbleHelpStrings[] = {
    {1000, "Edit: opens the selected file in your editor, at the found line."},
    {1001, "The search results. Double click or Enter opens a file; select a line to act on it."},
    {1002, "Drives to search. Select one or more drives."},
    {1003, "Text to search for in the files (string 1)."},
    {1004, "DOS file pattern of the files to find, for example *.TXT or REPORT?.*"},
    {1005, "Path to search on the selected drive; the list holds the paths used before."},
    {1006, "Search: starts the search with the request as it stands."},
    {1008, "Find every occurrence of string 1, not only the first one."},
    {1009, "Find string 1 only as a whole word."},
    {1010, "Search for directories instead of files."},
    {1011, "Execute: runs the selected program or command file."},
    {1012, "Cancel: stops the running search; with nothing running it clears the request."},
    {1013, "Letters of string 1 must match in case."},
    {1014, "Exclude: find the files that do NOT match the pattern."},
    {1015, "Search only the given directory, not its subdirectories."},
    {1016, "Reverse: shows the results in the opposite order below the report."},
    {1017, "Delete: deletes the selected file."},
    {1018, "Print file: prints the selected file."},
    {1019, "Command: runs a command on the selected file."},
    {1020, "Environment variable whose directories are searched."},
    {1021, "Search the directories of an environment variable instead of drives."},
    {1024, "Path: choose the directory to search in a dialog."},
    {1030, "Not: the file must NOT contain string 1."},
    {1031, "VYX wildcards, not regular expressions: * any run ? one char # digit @ letter [a-z] range {2,4}x repeat ^ $ anchors \\ "
           "escape"},
    {1032, "HD only: selects every fixed disk."},
    {1036, "Files examined so far."},
    {1037, "Files found so far."},
    {1042, "The drive being searched."},
    {1044, "Replacement for string 1. Found text is replaced in the files after you confirm."},
    {1045, "More DOS patterns: up to five patterns."},
    {1046, "Text strings 2-5 with their options and replacements."},
    {1047, "Text strings 2-5 with their options and replacements."},
    {1048, "String 1 and its replacement are written in hexadecimal digits."},
    {1050, "Show each found file's icon in the results."},
    {1051, "Memory: shows memory and swap file information."},
    {1052, "Generate: makes a command file with one command per found file."},
    {1053, "Print list: prints the search results."},
    {1054, "Save list: writes the search results to a text file."},
    {1055, "Clipboard: shows the clipboard; its text can become the search text."},
    {1056, "Details view: the found files with dates and sizes, in icon, name, text or details view."},
    {1057, "Directory size: files, bytes and subdirectories of a directory tree, or its empty directories."},
    {1058, "Delete directories: removes a whole directory tree."},
    {1059, "Reboot: restarts the system when VYX ends."},
    {1060, "Results folder: the box fills it during a search, the button fills it with the files listed now."},
    {1061, "Big listbox: the results take the whole window."},
    // The command file generator's window.
    {5000, "Template only: each line gets the path made from the template, without the quoted entry."},
    {5001, "Template: %D% drive, %P% directory, %P1%-%P10% its levels, %F% name, %E% extension, %S% name and extension."},
    {5002, "Defaults: empties the fields and takes the default file name and directory."},
    {5003, "Command put in front of each entry, for example copy. Empty: a list of the entries."},
    {5004, "Parameters put behind each line."},
    {5005, "Name of the command file, without extension: .CMD is added."},
    {5006, "Write: writes the command file, one line per entry of the output list."},
    {5007, "Edit: opens the written command file in the editor."},
    {5008, "Run: runs the written command file in a terminal window."},
    {5009, "Close: closes the window; the fields are kept for the next time."},
    {5012, "REXX: writes a REXX script instead of a command file with REM comments."},
    {5013, "Writes the files that lie in a search path as comments (duplicate search)."},
    {5014, "Writes the file after each Identical line as a comment (duplicate search)."},
};

}  // namespace

// The span takes its length from the array, so an added or removed entry needs no change here. It
// refers to the table without copying it, and the table has static storage, so the span stays
// valid as long as the program runs and callers need not free anything. The entries are const and
// can't be changed through it. No lookup happens here: a caller that wants one text has to compare
// ids itself and must be ready to find no match, for example for 1007.
std::span<const ResString> BubbleHelpStrings() { return kBubbleHelpStrings; }

}  // namespace vyx::res
