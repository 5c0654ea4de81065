#include "cli/json_output.h"

#include <string>
#include <string_view>

#include "cli/byte_text.h"
#include "cli/result_entries.h"
#include "cli/result_facts.h"
#include "results/report_strings.h"
#include "search/search_session.h"

namespace vyx {
namespace {

using Json = nlohmann::ordered_json;

void Put(std::FILE* out, std::string_view text) { std::fwrite(text.data(), 1, text.size(), out); }

Json Lines(const std::vector<std::string>& lines) {
  Json array = Json::array();
  for (const std::string& line : lines) array.push_back(BytesValue(line));
  return array;
}

const char* AttributeState(int32_t value) {
  if (value == kAttrMustBeSet) return "set";
  if (value == kAttrMustBeClear) return "clear";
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

Json StringsJson(const SearchSession& session) {
  const TextSearch& ts = session.state.text_search;
  Json strings = Json::array();
  if (session.state.iSearchFilesGlobal == 0) return strings;
  bool first = true;
  for (std::size_t slot = 0; slot < kTextStringCount; ++slot) {
    if (!ReportStringInUse(session, slot)) continue;
    Json s;
    s["number"] = slot + 1;
    s["text"] = BytesValue(ts.text[slot]);
    s["case"] = ts.case_sensitive[slot] == 1;
    s["word"] = ts.word[slot] == 1;
    s["all"] = ts.all[slot] == 1;
    s["hex"] = ts.hex[slot] == 1;
    s["special"] = ts.special[slot] == 1;
    s["not"] = ts.negate[slot] == 1;
    s["join"] = first ? Json() : Json(ts.join_operator[slot] == kJoinAnd ? "and" : "or");
    s["replacement"] = ts.replace[slot] == 1 ? BytesValue(ts.replacement[slot]) : Json();
    strings.push_back(std::move(s));
    first = false;
  }
  return strings;
}

Json FoundLineJson(const std::optional<FoundLine>& line) {
  if (!line) return Json();
  return Json{{"text", BytesValue(line->text)},
              {"match_start", line->match_start},
              {"match_end", line->match_end},
              {"truncated", line->truncated}};
}

Json FileJson(const ResultFile& file) {
  Json j;
  j["index"] = file.index;
  j["dos_name"] = BytesValue(file.dos_name);
  j["host_path"] = BytesValue(file.host_path);
  const std::optional<FileFacts> facts = ReadFileFacts(file.host_path);
  j["type"] = facts ? Json(facts->type) : Json();
  j["size"] = facts ? Json(facts->size) : Json();
  j["allocated"] = facts ? Json(facts->allocated) : Json();
  j["write"] = facts ? Json(facts->write) : Json();
  j["access"] = facts ? Json(facts->access) : Json();
  j["creation"] = facts ? Json(facts->creation) : Json();
  Json strings = Json::array();
  for (const FoundString& s : file.strings) {
    strings.push_back({{"number", s.string_number}, {"replacement_due", s.replacement_due}, {"replaced", s.replaced}});
  }
  j["strings"] = std::move(strings);
  Json occurrences = Json::array();
  for (const Occurrence& o : file.occurrences) {
    Json oj;
    oj["string"] = o.string_number;
    oj["line"] = o.line;
    oj["offset"] = o.offset;
    oj["found_line"] = FoundLineJson(o.found_line);
    oj["context_before"] = Lines(o.context_before);
    oj["context_after"] = Lines(o.context_after);
    oj["replaced_line"] = FoundLineJson(o.replaced_line);
    occurrences.push_back(std::move(oj));
  }
  j["occurrences"] = std::move(occurrences);
  j["duplicate_group"] = file.duplicate_group > 0 ? Json(file.duplicate_group) : Json();
  j["in_search_path"] = file.in_search_path ? Json(*file.in_search_path) : Json();
  j["details"] = Lines(file.details);
  return j;
}

Json GroupsJson(const std::vector<DuplicateGroup>& groups) {
  Json array = Json::array();
  for (const DuplicateGroup& g : groups) {
    array.push_back({{"number", g.number}, {"kind", g.kind}, {"heading", BytesValue(g.heading)}, {"files", g.files}});
  }
  return array;
}

Json ExtremeListsJson(const SearchSession& session, std::size_t file_count) {
  Json array = Json::array();
  const ExtremeFiles& ex = session.state.extremes;
  if (ex.on == 0) return array;
  const char* kind = ex.smallest ? "smallest" : ex.largest ? "largest" : ex.oldest ? "oldest" : "newest";
  Json files = Json::array();
  for (std::size_t i = 0; i < file_count; ++i) files.push_back(i);
  array.push_back({{"kind", kind},
                   {"count", ex.count},
                   {"date_kind", DateKindName(session.state.size_date.date_kind)},
                   {"files", std::move(files)}});
  return array;
}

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
    if (row.file_count == 0) continue;
    Json rj;
    if (r < kCountDriveRows) {
      rj["drive"] = std::string(1, static_cast<char>('A' + r));
    } else {
      rj["directory"] = row.path.empty() ? Json() : BytesValue(row.path);
    }
    rj["files"] = row.file_count;
    Json strings = Json::array();
    for (std::size_t slot = 0; slot < kCountedStrings; ++slot) {
      if (!ReportStringInUse(session, slot)) continue;
      strings.push_back({{"number", slot + 1}, {"files", row.files[slot]}, {"occurrences", row.occurrences[slot]}});
    }
    rj["strings"] = std::move(strings);
    rows.push_back(std::move(rj));
  }
  return Json{{"lines", Lines(lines)}, {"counts", std::move(counts)}, {"rows", std::move(rows)}};
}

}  // namespace

Json RequestJson(const SearchSession& session, const ToolRequest& tool) {
  const SearchState& st = session.state;
  Json r;
  r["mode"] = tool.mode ? tool.mode : SearchModeName(session);
  r["directory"] = tool.mode ? BytesValue(tool.directory) : Json();
  r["empty_only"] = tool.empty_only;
  const bool environment = st.iEnv != 0;
  Json drives = Json::array();
  if (!environment) {
    for (char letter : session.selection.drives) drives.push_back(std::string(1, letter));
  }
  r["drives"] = std::move(drives);
  r["path"] = environment ? Json() : BytesValue(session.selection.path);
  r["environment"] = environment ? BytesValue(st.pszEnvironment.str()) : Json();
  r["subdirectories"] = st.iSpezDirOnly == 0;
  Json patterns = Json::array();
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
  r["strings"] = StringsJson(session);
  const DuplicateState& d = session.duplicates;
  if (d.on != 0) {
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

void WriteJsonResults(const SearchSession& session, std::FILE* out, const ToolRequest& tool) {
  Put(out, "{\"format\":\"vyx-results\",\"version\":1,\n\"request\":");
  Put(out, RequestJson(session, tool).dump());
  Put(out, ",\n\"files\":[");
  ResultReader reader(ResultContextOf(session));
  reader.Read(session.output, [&](const ResultFile& file) {
    Put(out, file.index == 0 ? "\n" : ",\n");
    Put(out, FileJson(file).dump());
  });
  Put(out, "\n],\n\"duplicate_groups\":");
  Put(out, GroupsJson(reader.groups()).dump());
  Put(out, ",\n\"extreme_lists\":");
  Put(out, ExtremeListsJson(session, reader.file_count()).dump());
  Put(out, ",\n\"other_lines\":");
  Put(out, Lines(reader.other_lines()).dump());
  Put(out, ",\n\"report\":");
  Put(out, ReportJson(session, reader.report_lines()).dump());
  Put(out, "}\n");
  std::fflush(out);
}

}  // namespace vyx
