/*
 * Gathers the records of a search and writes them, with the request and the report, as one JSON
 * document. File objects are kept as ready JSON text, while groups and errors stay structured
 * until the end. The printer must be made before the search, because it copies the strings as they
 * are then, and Write must come after it, because it reads the session's final counters and output
 * list. The sink methods and Write share one mutex.
 */
#include "cli/json_output.h"

#include <string>
#include <string_view>

#include "cli/byte_text.h"
#include "cli/record_printers.h"
#include "results/line_block.h"
#include "results/report_strings.h"
#include "search/search_session.h"

namespace vyx {
namespace {

using Json = nlohmann::ordered_json;

// A short write is not reported here; it leaves the stream's error flag set, which the caller can
// test after Write.
void Put(std::FILE* out, std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); }

Json Lines(const std::vector<std::string>& lines) {
  // Starts as an array, since a default Json is null and an empty list would otherwise be written
  // as null instead of [].
  Json array = Json::array();
  for (const std::string& line : lines) array.push_back(BytesValue(line));
  return array;
}

const char* AttributeState(int32_t value) {
  if (value == kAttrMustBeSet) return "set";
  if (value == kAttrMustBeClear) return "clear";
  // Any value that is neither of the two constants counts as no condition on the attribute.
  return "either";
}

const char* DateKindName(int32_t kind) {
  if (kind == kDateLastAccess) return "access";
  if (kind == kDateCreation) return "creation";
  return "write";
}

std::string IsoDate(FDATE date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u", date.year(), date.month(), date.day());
  return text;
}

// Describes the strings in use, and gives an empty array when the run searched no text. The
// language is decided by the first test that holds: hex comes before a regular expression, and
// that before the pattern language, so a string marked both hex and special is called "hex".
Json StringsJson(const SearchSession& session, const PerString<std::string>& typed) {
  const TextSearch& ts = session.state.text_search;
  Json strings = Json::array();
  if (session.state.iSearchFilesGlobal == 0) return strings;
  bool first = true;
  for (std::size_t slot = 0; slot < kTextStringCount; ++slot) {
    // Unused slots are skipped but numbers keep their slot: with slots 0 and 2 in use, the strings
    // are numbered 1 and 3.
    if (!ReportStringInUse(session, slot)) continue;
    Json s;
    s["number"] = slot + 1;
    s["text"] = BytesValue(typed[slot].empty() ? ts.text[slot] : typed[slot]);
    s["case"] = ts.case_sensitive[slot] == 1;
    s["word"] = ts.word[slot] == 1;
    s["all"] = ts.all[slot] == 1;
    s["hex"] = ts.hex[slot] == 1;
    s["special"] = ts.special[slot] == 1;
    // The language the string is written in: "text", "hex", "pattern"
    // (the pattern language) or "regex" (PCRE2; "regex_utf8" with UTF-8).
    s["language"] = ts.hex[slot] == 1 ? "hex"
                    : ts.IsRegex(slot) ? (ts.regex_utf8 == 1 ? "regex_utf8" : "regex")
                    : ts.special[slot] == 1 ? "pattern"
                                            : "text";
    s["not"] = ts.negate[slot] == 1;
    // The first string reported has nothing before it to join to, so its value is null, even when
    // it does not sit in slot 0.
    s["join"] = first ? Json() : Json(ts.join_operator[slot] == kJoinAnd ? "and" : "or");
    // Null says that nothing is replaced, which differs from a replacement by an empty text.
    s["replacement"] = ts.replace[slot] == 1 ? BytesValue(ts.replacement[slot]) : Json();
    strings.push_back(std::move(s));
    first = false;
  }
  return strings;
}

Json GroupsJson(const std::vector<JsonDocumentPrinter::Group>& groups) {
  Json array = Json::array();
  for (const JsonDocumentPrinter::Group& g : groups) {
    // The library reads a braced list as an object when each element is a pair starting with a
    // string; a element of another shape would turn the whole into an array.
    array.push_back({{"number", g.number}, {"kind", g.kind}, {"heading", BytesValue(g.heading)}, {"files", g.files}});
  }
  return array;
}

// Names the listed files by index, on the rule that in such a run the list is made of all the
// files recorded: a file_count of 3 gives 0, 1 and 2.
Json ExtremeListsJson(const SearchSession& session, std::size_t file_count) {
  Json array = Json::array();
  const ExtremeFiles& ex = session.state.extremes;
  if (ex.on == 0) return array;
  // The first flag set decides, and "newest" is what remains when none of the three is.
  const char* kind = ex.smallest ? "smallest" : ex.largest ? "largest" : ex.oldest ? "oldest" : "newest";
  Json files = Json::array();
  for (std::size_t i = 0; i < file_count; ++i) files.push_back(i);
  array.push_back({{"kind", kind},
                   {"count", ex.count},
                   {"date_kind", DateKindName(session.state.size_date.date_kind)},
                   {"files", std::move(files)}});
  return array;
}

// Puts the report lines, the counters and the count table together. The counters are loaded one
// after another, so they only fit each other once the search has ended.
Json ReportJson(const SearchSession& session, const std::vector<std::string>& lines) {
  const SearchState& st = session.state;
  Json counts{{"searched", st.ulSearchCnt.load()},
              {"found", st.ulActionCnt.load()},
              {"matched", st.ulMatchedCnt.load()},
              {"text_searched", st.ulTextSearchCnt.load()},
              {"total", st.ulTotalFilesCnt.load()},
              {"identical", st.ulSameFilesCnt.load()},
              {"in_search_path", st.ulInPathFilesCnt.load()},
              {"not_in_search_path", st.ulNotInPathFilesCnt.load()}};
  // The count table of a text search: one row per drive or directory with files.
  Json rows = Json::array();
  for (std::size_t r = 0; r < kCountRows; ++r) {
    const CountRow& row = session.counts.Row(r);
    // Empty rows are left out, so a row's place in the array says nothing; readers go by its drive
    // or directory.
    if (row.file_count == 0) continue;
    Json rj;
    if (r < kCountDriveRows) {
      // The first rows stand for drive letters in order: row 0 is A and row 2 is C.
      rj["drive"] = std::string(1, static_cast<char>('A' + r));
    } else {
      rj["directory"] = row.path.empty() ? Json() : BytesValue(row.path);
    }
    rj["files"] = row.file_count;
    Json strings = Json::array();
    for (std::size_t slot = 0; slot < kCountedStrings; ++slot) {
      if (!ReportStringInUse(session, slot)) continue;
      // Uses the same slot + 1 as the request's strings, so a count can be matched to its string
      // by number.
      strings.push_back({{"number", slot + 1}, {"files", row.files[slot]}, {"occurrences", row.occurrences[slot]}});
    }
    rj["strings"] = std::move(strings);
    rows.push_back(std::move(rj));
  }
  return Json{{"lines", Lines(lines)}, {"counts", std::move(counts)}, {"rows", std::move(rows)}};
}

// "files", "text", "duplicates", "extreme", "config-check" or "dirs-only".
const char* SearchModeName(const SearchSession& session) {
  // The order matters because several of these can be on together: a duplicate search that also
  // looks for text is "duplicates", and "text" is reported only when none of the special modes is
  // on.
  if (session.config_sys.iMaintenance == 1) return "config-check";
  if (session.duplicates.on != 0) return "duplicates";
  if (session.state.extremes.on != 0) return "extreme";
  if (session.state.iDirSearch != 0) return "dirs-only";
  if (session.state.iSearchFilesGlobal != 0) return "text";
  return "files";
}

}  // namespace

// Translates the session's flags into the request object. Each key is written on both branches,
// with null or an empty array for a criterion that was not used, so readers can count on the same
// keys in every document.
Json RequestJson(const SearchSession& session, const ToolRequest& tool, const PerString<std::string>& typed) {
  const SearchState& st = session.state;
  Json r;
  r["mode"] = tool.mode ? tool.mode : SearchModeName(session);
  r["directory"] = tool.mode ? BytesValue(tool.directory) : Json();
  r["empty_only"] = tool.empty_only;
  // A search along an environment variable has no drives or path of its own, so those become []
  // and null.
  const bool environment = st.iEnv != 0;
  Json drives = Json::array();
  if (!environment) {
    for (char letter : session.selection.drives) drives.push_back(std::string(1, letter));
  }
  r["drives"] = std::move(drives);
  r["path"] = environment ? Json() : BytesValue(session.selection.path);
  r["environment"] = environment ? BytesValue(st.pszEnvironment.str()) : Json();
  // The flag is turned round: 0 means that subdirectories are searched.
  r["subdirectories"] = st.iSpezDirOnly == 0;
  Json patterns = Json::array();
  // The main pattern comes first, even when empty; the further ones follow only while the set is
  // active, and empty ones are dropped.
  patterns.push_back(BytesValue(st.pszDosPattern.str()));
  if (st.patterns.active == 1) {
    for (int n = PatternSet::kFirst; n <= PatternSet::kLast; ++n) {
      if (!st.patterns.Pattern(n).empty()) patterns.push_back(BytesValue(st.patterns.Pattern(n)));
    }
  }
  r["patterns"] = std::move(patterns);
  r["exclude"] = st.iExclusiveSearch != 0;
  const AttributeCriteria& a = st.attributes;
  r["attributes"] = a.on == 0 ? Json()
                              : Json{{"read_only", AttributeState(a.read_only)},
                                     {"hidden", AttributeState(a.hidden)},
                                     {"system", AttributeState(a.system)},
                                     {"archive", AttributeState(a.archive)}};
  const SizeDateCriteria& sd = st.size_date;
  if (sd.size_on != 0) {
    // A relation that is neither of the two constants is written as "gt"; the date below falls
    // back to "after" in the same way.
    const char* relation = sd.size_relation == kSizeEqual ? "eq" : sd.size_relation == kSizeLessThan ? "lt" : "gt";
    r["size"] = Json{{"relation", relation}, {"bytes", sd.size_value}};
  } else {
    r["size"] = Json();
  }
  if (sd.date_on != 0) {
    const char* relation = sd.date_relation == kDateOn       ? "on"
                           : sd.date_relation == kDateBefore  ? "before"
                           : sd.date_relation == kDateBetween ? "between"
                                                              : "after";
    r["date"] = Json{{"relation", relation},
                     {"first", IsoDate(sd.first_date)},
                     {"second", sd.date_relation == kDateBetween ? Json(IsoDate(sd.second_date)) : Json()}};
  } else {
    r["date"] = Json();
  }
  r["date_kind"] = DateKindName(sd.date_kind);
  r["not_8_3"] = sd.only_8_3 != 0;
  r["strings"] = StringsJson(session, typed);
  const DuplicateState& d = session.duplicates;
  if (d.on != 0) {
    // Contents is tested before size, so a search with both flags set is reported as "contents".
    // The list of path names is null when the path check was off and [] when it was on without
    // names.
    r["duplicates"] = Json{{"by", d.same_contents == 1 ? "contents" : d.same_size == 1 ? "size" : "name"},
                           {"in_search_path", d.path_check == 1 ? Lines(d.path_names) : Json()}};
  } else {
    r["duplicates"] = Json();
  }
  const ExtremeFiles& ex = st.extremes;
  r["extreme"] = ex.on == 0 ? Json()
                            : Json{{"kind", ex.smallest ? "smallest" : ex.largest ? "largest" : ex.oldest ? "oldest" : "newest"},
                                   {"count", ex.count}};
  r["config_check"] = session.config_sys.iMaintenance == 1 ? Json{{"statements", Lines(session.config_sys.statements)}}
                                                           : Json();
  return r;
}

JsonDocumentPrinter::JsonDocumentPrinter(const SearchSession& session, ToolRequest tool, bool takes_results)
    : tool_(std::move(tool)), takes_results_(takes_results) {
  const TextSearch& ts = session.state.text_search;
  for (std::size_t slot = 0; slot < kTextStringCount; ++slot) {
    // Copied now because the search may change the session's own text; RequestJson gets this copy
    // at the end.
    typed_[slot] = ts.text[slot];
    replacement_due_[slot] = ts.replace[slot] != 0;
  }
}

// Adds one file object to the document text. Only the index and the group depend on other files,
// so the rest is built first and the lock is held just long enough to append it.
void JsonDocumentPrinter::File(const FoundFile& found) {
  // The object after its index, formatted before the lock.
  std::string body;
  body.append("\"dos_name\":");
  AppendBytesJson(body, found.file.dos_name);
  body.append(",\"host_path\":");
  AppendBytesJson(body, found.file.host_path);
  body.push_back(',');
  // No comma is added after this call, so the text it appends has to end with one for the object
  // to stay valid.
  AppendFileFactsJson(body, found.file);
  body.append("\"strings\":[");
  bool first = true;
  for (std::size_t i = 0; i < found.strings_found.size(); ++i) {
    // A zero entry is a string that was not found in this file; position i is the string's slot.
    if (found.strings_found[i] == 0) continue;
    if (!first) body.push_back(',');
    first = false;
    // The size test guards the fixed array of flags against a longer list of found strings.
    const bool due = i < replacement_due_.size() && replacement_due_[i];
    body.append("{\"number\":");
    AppendNumber(body, i + 1);
    body.append(",\"replacement_due\":").append(due ? "true" : "false");
    // The file is written or not as a whole, so a string counts as replaced only if it was due and
    // the file was written. With strings 1 and 3 found and only 3 due in a written file, 1 gets
    // false for both and 3 gets true for both.
    body.append(",\"replaced\":").append(due && found.replacement_written ? "true" : "false").append("}");
  }
  body.append("],\"occurrences\":[");
  first = true;
  for (const OccurrenceRecord& o : found.occurrences) {
    if (!first) body.push_back(',');
    first = false;
    body.append("{\"string\":");
    AppendNumber(body, static_cast<uint64_t>(o.string_number));
    body.append(",\"line\":");
    AppendNumber(body, o.line);
    body.append(",\"offset\":");
    AppendNumber(body, o.offset);
    body.append(",\"found_line\":{\"text\":");
    AppendBytesJson(body, o.line_text);
    body.append(",\"match_start\":");
    AppendNumber(body, o.match_start);
    body.append(",\"match_end\":");
    AppendNumber(body, o.match_end);
    // The first brace closes found_line, the second the occurrence.
    body.append("}}");
  }
  body.append("],\"in_search_path\":");
  // Three states: null when no path check was made for the file, otherwise the result of the
  // check.
  body.append(!found.in_search_path ? "null" : *found.in_search_path ? "true" : "false");

  const std::lock_guard lock(mutex_);
  // Taken under the same lock that appends the object, so a file's index is also its position in
  // the array, which the group and extreme lists rely on.
  const std::size_t index = count_++;
  // The separator goes in front of each object but the first, so the text never ends in a comma
  // and can be closed at any time.
  files_.append(index == 0 ? "\n{\"index\":" : ",\n{\"index\":");
  AppendNumber(files_, index);
  files_.append(",\"duplicate_group\":");
  if (groups_.empty()) {
    files_.append("null");
  } else {
    AppendNumber(files_, static_cast<uint64_t>(groups_.back().number));
    // A file belongs to the group started last, so GroupStart must come before the group's files.
    groups_.back().files.push_back(index);
  }
  files_.push_back(',');
  files_.append(body);
  files_.push_back('}');
}

void JsonDocumentPrinter::GroupStart(std::string_view kind, std::string_view heading) {
  const std::lock_guard lock(mutex_);
  // The size is read before the new group is added: the first group finds 0 and becomes number 1.
  groups_.push_back(Group{static_cast<int>(groups_.size()) + 1, std::string(kind), std::string(heading), {}});
}

void JsonDocumentPrinter::Error(const ErrorRecord& error) {
  const std::lock_guard lock(mutex_);
  errors_.push_back({{"message", BytesValue(error.message)},
                     {"path", error.path.empty() ? Json() : BytesValue(error.path)}});
}

void JsonDocumentPrinter::Write(const SearchSession& session, std::FILE* out) {
  const std::lock_guard lock(mutex_);
  // The report at the top of the output list, and the lines after it
  // that belong to no listed file (headings, the deleter's lines). Where
  // the output list kept the results too, a file's lines follow its file
  // line up to an empty line: those are in its record already.
  std::vector<std::string> report, other;
  const std::size_t header = session.output.iListBoxIndex();
  std::size_t index = 0;
  bool in_file = false;
  // Sorts each entry by its place and host path. Say the header has 2 lines and the list then
  // holds a file line, a found line, an empty line and a total. The first 2 go to report; the file
  // line sets in_file, the found line is passed over, the empty line ends the block, and the total
  // goes to other.
  session.output.ForEachEntry(0, [&](std::string_view text, std::string_view host_path) {
    if (index++ < header) {
      report.emplace_back(text);
    } else if (!host_path.empty()) {
      // When the printer took the results, the list has no lines below a file line, so the next
      // line must not be skipped.
      in_file = !takes_results_;
    } else if (text.empty()) {
      in_file = false;
    } else if (!in_file) {
      other.emplace_back(text);
    }
  });
  Put(out, "{\"format\":\"vyx-results\",\"version\":2,\n\"request\":");
  // By default dump throws on a string that is not valid UTF-8, which is why names, lines and
  // search strings pass through BytesValue before they enter a Json value.
  Put(out, RequestJson(session, tool_, typed_).dump());
  Put(out, ",\n\"files\":[");
  // Goes out as it is, since it is finished JSON already; dumping it as a string would escape it.
  Put(out, files_);
  Put(out, "\n],\n\"duplicate_groups\":");
  Put(out, GroupsJson(groups_).dump());
  Put(out, ",\n\"extreme_lists\":");
  Put(out, ExtremeListsJson(session, count_).dump());
  Put(out, ",\n\"other_lines\":");
  Put(out, Lines(other).dump());
  Put(out, ",\n\"errors\":");
  Put(out, errors_.dump());
  Put(out, ",\n\"report\":");
  Put(out, ReportJson(session, report).dump());
  Put(out, "}\n");
  std::fflush(out);
}

}  // namespace vyx
