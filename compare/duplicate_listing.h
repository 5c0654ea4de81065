// The duplicate finder's output: after the walk, the comparison list is
// read in groups of files with the same name (and size), the files of each
// group are compared when the contents must match, and every group of two
// or more is listed with a heading line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/file_identity.h"

namespace vyx {

class ComparisonList;
class ListedFile;
class SearchSession;

// Most files one group holds; the files of that name beyond it start a new group.
inline constexpr std::size_t kGroupMax = 500;

// One file of the group being examined.
struct GroupEntry {
  std::string full_name;  // as shown
  std::string host_path;  // the file itself; empty: opened by full_name
  std::string name;       // the file-name part as shown
  FileIdentity identity;  // unknown when zero
  uint64_t size = 0;
  int32_t mark = -1;    // -1 not yet grouped, else the index of the first file of its identical-contents group
  int16_t in_path = 0;  // 1: the file's directory is in a checked search path
  const ListedFile* listed = nullptr;  // the file in the comparison list, while it lives
};

// Reads the list (ordered by name, then size) group by group: a group is a
// run of files with the same upper-cased file-name part and, with same size
// on, the same size, at most kGroupMax files; a file whose identity an
// earlier file of the group has (a hard link, a symbolic link and its
// target) is the same file and never listed as a copy of itself (the cap is reported with
// "Only %i identical files with the name %s have been listed.There are more
// files with that name!" when more files of that name follow). Counts every
// file read in ulTotalFilesCnt (zeroed first), lists every group of two or
// more with ListGroup, stops early when sErr is set, and frees the list.
void ListDuplicates(SearchSession& session, ComparisonList& list);

// Lists one group by the duplicate state: with same contents, each set of
// files with identical contents ("[%2i]" numbered from 1, "  Identical
// (contents): %s %30s Size: %s"); else with same size the whole group
// ("  Identical (size): %30s Size: %s"); else by name ("  Identical
// (name): %30s"). Each listing is an empty line, the heading with the
// file-name part (and the size grouped with "."), then ListFiles of the
// files sorted by full name. Marks are set on `group` as the files are compared.
void ListGroup(SearchSession& session, std::vector<GroupEntry>& group);

// Appends the files' full names, adds them to the results folder and counts
// them in ulSameFilesCnt. With the path check, first the files in a search
// path ("?? File   IS included in a search path." / "?? Files ARE included
// in a search path.", counted in ulInPathFilesCnt), then the others ("!!
// File  NOT included in a search path." / "!! Files NOT included in a
// search path.", counted in ulNotInPathFilesCnt).
void ListFiles(SearchSession& session, std::span<const GroupEntry> entries);

}  // namespace vyx
