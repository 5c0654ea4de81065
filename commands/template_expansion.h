// Path templates of the command maker: a text with placeholders that are
// filled from a list entry, for the second operand of each command line.
// %D% drive, %P% directory (with its leading and trailing backslash),
// %P1% to %P10% its levels, %F% name, %E% extension (with its dot), %S%
// name and extension. Placeholders are found in any case; the literal text
// of the template comes out upper-cased, the inserted parts keep their case.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vyx {

// The parts of a list entry that the placeholders stand for.
struct EntryParts {
  std::string drive;      // "C:"
  std::string directory;  // "\OS2\APPS\" (a directory entry: "\OS2\APPS")
  std::string name;       // "E"
  std::string extension;  // ".EXE"
};

// A file entry split as a path; with directory_entry the entry is a
// directory: drive = its first two characters, directory = the rest,
// no name or extension.
EntryParts SplitEntry(std::string_view entry, bool directory_entry);

// Levels 1 to 10 of a directory: level 1 is "\" + first component + "\",
// the others are the following components, each followed by "\". Missing
// levels are empty (so is level 1 of a root directory); components past
// the tenth are not available.
std::array<std::string, 10> DirectoryLevels(std::string_view directory);

// Replaces the first occurrence of placeholder in text by value; true when
// there was one.
bool ReplaceFirst(std::string& text, std::string_view placeholder, std::string_view value);

// The template filled for entry: each placeholder at its first occurrence
// only, in the order %D%, %P%, %P1%..%P10%, %F%, %E%, %S%, then one
// trailing backslash removed. Only the template's own text is searched for
// placeholders, never a part inserted from the entry, so a file named
// "%F%" stays itself. entry_kind is pszCmdMakerText ("Directories" makes
// the entry a directory). The result is never cut: a path is not shortened.
std::string ExpandTemplate(std::string_view templ, std::string_view entry, std::string_view entry_kind);

}  // namespace vyx
