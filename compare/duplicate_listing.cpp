/*
 * Turns the sorted comparison list into the duplicate report. ListDuplicates cuts the list into
 * runs of equal name key, MakeGroup copies a run into entries and drops repeats of one file, and
 * ListGroup either lists the whole group or first splits it into sets of equal contents. Both ways
 * end in ListFiles, which writes the output lines, feeds the results folder and sink, and raises
 * the counters the statistics use. The entries point into the list, so the list is freed last.
 */
#include "compare/duplicate_listing.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <optional>
#include <span>
#include <string_view>

#include "compare/comparison_list.h"
#include "compare/file_compare.h"
#include "compare/in_search_path.h"
#include "maintenance/config_sys.h"
#include "search/search_session.h"
#include "settings/common_routines.h"
#include "settings/national.h"
#include "settings/national_number.h"

namespace vyx {
namespace {

bool Stopped(const SearchSession& s) { return s.state.stop.sErr.load() != 0; }

std::string SizeText(uint64_t size) { return UtMakeNumber(size, GroupSeparator()); }

const std::string& NameOf(const GroupEntry& entry) { return entry.name; }

void SortByFullName(std::span<GroupEntry> entries) {
  std::sort(entries.begin(), entries.end(),
            [](const GroupEntry& a, const GroupEntry& b) { return a.full_name < b.full_name; });
}

CompareFile CompareFileOf(const GroupEntry& e) { return {e.full_name, e.host_path, e.size}; }

// Sorting by name, then size, puts equal names next to each other and equal sizes together within
// them, so testing against the first file of a run is enough to find its end.
bool SameGroup(const ListedRef& first, const ListedRef& other, bool same_size) {
  return SameNameKey(first, other) && (!same_size || other->size == first->size);
}

// Compares the files pairwise and marks each set of identical files with the
// index of its first file. Identity is an equivalence, so a file already in
// a set and pairs already compared are not compared again: the sets come out
// as if every file were compared with every other.
void MarkIdenticalFiles(SearchSession& s, std::vector<GroupEntry>& group) {
  // With contents A, B, A, B the pass for 0 marks files 0 and 2 with 0, the pass for 1 marks 1 and
  // 3 with 1, and files 2 and 3 are skipped as already placed. A file without a match keeps -1.
  for (std::size_t i = 0; i < group.size(); ++i) {
    if (group[i].mark != -1) continue;
    s.view().ShowSearchMask(group[i].full_name);
    for (std::size_t j = i + 1; j < group.size(); ++j) {
      if (Stopped(s)) return;
      if (group[j].mark != -1) continue;
      s.view().ShowSecondState(group[j].full_name);
      if (FilesIdentical(CompareFileOf(group[i]), CompareFileOf(group[j]), s.state.options) == 1) {
        group[i].mark = group[j].mark = static_cast<int32_t>(i);
      }
    }
  }
}

void ListIdenticalSets(SearchSession& s, std::vector<GroupEntry>& group) {
  MarkIdenticalFiles(s, group);
  // A stop leaves the marks half done, so no set is listed rather than incomplete ones.
  if (Stopped(s)) return;
  int number = 0;
  for (std::size_t m = 0; m < group.size(); ++m) {
    // The first file of a set carries its own index as mark, so this test finds each set once and
    // passes over unmatched files.
    if (group[m].mark != static_cast<int32_t>(m)) continue;  // no set begins here
    std::vector<GroupEntry> set;
    for (const GroupEntry& entry : group) {
      if (entry.mark == static_cast<int32_t>(m)) set.push_back(entry);
    }
    // Sorts the copy: the marks are indexes into group, and reordering group itself would break
    // them.
    SortByFullName(set);
    ++number;
    const std::string number_text = StringPrintf("[%2i]", number);
    s.output.AppendOutputLine("");
    const std::string heading = StringPrintf("  Identical (contents): %s %30s Size: %s", number_text.c_str(),
                                             NameOf(set.front()).c_str(), SizeText(set.front().size).c_str());
    s.output.AppendOutputLine(heading);
    if (s.sink) s.sink->GroupStart("contents", heading);
    ListFiles(s, set);
  }
}

// The group entries of a run of the list; the in-path flags only when the
// path check is on.
template <typename Iterator>
std::vector<GroupEntry> MakeGroup(Iterator first, Iterator last, const SearchPathLists* paths) {
  std::vector<GroupEntry> group;
  std::vector<FileIdentity> seen;
  for (; first != last; ++first) {
    const ListedFile& entry = **first;
    // Files without a known identity skip this test and are all kept, since nothing shows them to
    // be the same file.
    if (entry.identity.known()) {
      if (std::find(seen.begin(), seen.end(), entry.identity) != seen.end()) continue;  // the same file again
      seen.push_back(entry.identity);
    }
    GroupEntry g;
    g.full_name = entry.full_name();
    g.host_path = entry.host_path();
    g.name = std::string(entry.NamePart());
    g.identity = entry.identity;
    g.size = entry.size;
    g.listed = &entry;
    // Cuts the name off the end and keeps the backslash: for C:\DOS\A.TXT, 12 characters less 5
    // leave C:\DOS\.
    if (paths) g.in_path = static_cast<int16_t>(paths->InSearchPath(std::string_view(g.full_name).substr(0, g.full_name.size() - g.name.size())));
    group.push_back(std::move(g));
  }
  return group;
}

// A listed file handed to the session's result sink.
void HandToSink(SearchSession& s, const GroupEntry& entry, std::optional<bool> in_search_path) {
  if (!s.sink) return;
  FoundFile found;
  // Without a list record the sink gets just the host path and shown name; sizes and stamps are
  // not filled in here.
  if (entry.listed) {
    found.file = RecordOf(*entry.listed);
  } else {
    found.file.host_path = entry.host_path;
    found.file.dos_name = entry.full_name;
  }
  found.in_search_path = in_search_path;
  s.sink->File(found);
}

void ListSection(SearchSession& s, std::span<const GroupEntry> entries, std::string_view heading_one,
                 std::string_view heading_more, RelaxedAtomic<uint64_t>& counter) {
  if (entries.empty()) return;
  s.output.AppendOutputLine(entries.size() == 1 ? heading_one : heading_more);
  for (const GroupEntry& entry : entries) {
    s.output.AppendFileLine(entry.full_name, entry.host_path);
    s.view().AddToResultsFolder(entry.full_name, entry.host_path);
    HandToSink(s, entry, entry.in_path == 1);
    s.state.ulSameFilesCnt += 1;
    counter += 1;
  }
}

}  // namespace

void ListFiles(SearchSession& s, std::span<const GroupEntry> entries) {
  SearchState& st = s.state;
  // Without the path check the sink gets nullopt, meaning not checked, as distinct from false for
  // a file outside the search paths.
  if (s.duplicates.path_check != 1) {
    for (const GroupEntry& entry : entries) {
      s.output.AppendFileLine(entry.full_name, entry.host_path);
      s.view().AddToResultsFolder(entry.full_name, entry.host_path);
      HandToSink(s, entry, std::nullopt);
      st.ulSameFilesCnt += 1;
    }
    return;
  }
  std::vector<GroupEntry> in_path, not_in_path;
  for (const GroupEntry& entry : entries) (entry.in_path == 1 ? in_path : not_in_path).push_back(entry);
  ListSection(s, in_path, "?? File   IS included in a search path.", "?? Files ARE included in a search path.",
              st.ulInPathFilesCnt);
  ListSection(s, not_in_path, "!! File  NOT included in a search path.", "!! Files NOT included in a search path.",
              st.ulNotInPathFilesCnt);
}

void ListGroup(SearchSession& s, std::vector<GroupEntry>& group) {
  if (group.empty()) return;
  const DuplicateState& d = s.duplicates;
  // Contents win over size when both are set; the sets then get their own headings in
  // ListIdenticalSets.
  if (d.same_contents == 1) {
    ListIdenticalSets(s, group);
    return;
  }
  SortByFullName(group);
  s.view().ShowSearchMask(group.front().full_name);
  s.output.AppendOutputLine("");
  const std::string heading = d.same_size == 1
                                  ? StringPrintf("  Identical (size): %30s Size: %s", NameOf(group.front()).c_str(),
                                                 SizeText(group.front().size).c_str())
                                  : StringPrintf("  Identical (name): %30s", NameOf(group.front()).c_str());
  s.output.AppendOutputLine(heading);
  if (s.sink) s.sink->GroupStart(d.same_size == 1 ? "size" : "name", heading);
  ListFiles(s, group);
}

void ListDuplicates(SearchSession& s, ComparisonList& list) {
  SearchState& st = s.state;
  const DuplicateState& d = s.duplicates;
  st.ulTotalFilesCnt = 0;
  s.view().SetCounterLabels("Total:", "Done:");

  // The statements are read once, at the first group that needs them.
  std::optional<SearchPathLists> paths;
  const bool same_size = d.same_size == 1;
  const ListedFiles& entries = list.Sorted({ComparisonKey::NameThenSize});
  std::size_t next = 0;
  while (next < entries.size() && !Stopped(s)) {
    const std::size_t start = next;
    // The first test compares entries[start] with itself, so next moves on by at least one and the
    // outer loop ends. At a cap of 500, a run of 1203 equal names becomes groups of 500, 500 and
    // 203, with the message after the first two.
    while (next < entries.size() && next - start < kGroupMax && SameGroup(entries[start], entries[next], same_size)) {
      st.ulTotalFilesCnt += 1;
      ++next;
    }
    if (next - start == kGroupMax && next < entries.size() && SameGroup(entries[start], entries[next], same_size)) {
      const std::string name(entries[start]->NamePart());
      ErrorBoxFormat("Only %i identical files with the name %s have been listed.There are more files with that name!",
                     static_cast<int>(kGroupMax), name.c_str());
    }
    // A lone file is no duplicate, though it has already been counted in the total.
    if (next - start < 2) continue;
    if (d.path_check == 1 && !paths) paths.emplace(s, ConfigSysName(s.config_sys_setting), d.path_names);
    const auto first = entries.begin() + static_cast<std::ptrdiff_t>(start);
    const auto last = entries.begin() + static_cast<std::ptrdiff_t>(next);
    std::vector<GroupEntry> group = MakeGroup(first, last, paths ? &*paths : nullptr);
    if (group.size() < 2) continue;  // one file under several names
    ListGroup(s, group);
  }
  // Reached after a stop as well, so the list is freed then too; entries and the listed pointers
  // must not be used from here on.
  FreeComparisonList(s, list);
}

}  // namespace vyx
