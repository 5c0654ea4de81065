// Test helpers: text strings given as small records, put into a session the
// way the search start leaves them, and the output of one searched file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "records/search_context.h"
#include "records/text_search.h"
#include "results/search_run.h"
#include "settings/metacharacters.h"
#include "text/search_buffer.h"

namespace vyx::text_testing {

struct StringSpec {
  std::string text;            // hex digits for a hex string
  bool case_sensitive = false;
  bool word = false;
  bool all = false;
  bool hex = false;
  bool special = false;
  bool regex = false;          // with special: a regular expression
  bool negate = false;
  int32_t join = kJoinOr;      // how it joins the strings before it
  std::string replacement = "";  // hex digits for a hex string; empty: none
};

// Puts specs into slots 0.. of the session's strings (strings 2-5 switched
// on), with the line anchors of meta, and sets iTxtSrchUpBound, iAllGlobal,
// iSearchFilesGlobal and the shown texts as the search start does.
inline void ApplyStrings(SearchRun& session, const std::vector<StringSpec>& specs,
                         const MetaCharacters& meta = DefaultMetaCharacters()) {
  TextSearch& ts = session.state.text_search;
  ts.Reset();
  ts.more_strings_on = 1;
  int32_t bound = 0;
  int16_t all = 0;
  for (std::size_t i = 0; i < specs.size() && i < kTextStringCount; ++i) {
    const StringSpec& s = specs[i];
    ts.case_sensitive[i] = s.case_sensitive;
    ts.word[i] = s.word;
    ts.all[i] = s.all;
    ts.hex[i] = s.hex;
    ts.special[i] = s.special;
    ts.regex[i] = s.regex;
    ts.negate[i] = s.negate;
    ts.join_operator[i] = s.join;
    ts.SetText(i, s.text, meta[MetaRole::StartOfLine], meta[MetaRole::EndOfLine]);
    ts.SetReplacement(i, s.replacement);
    if (ts.in_use[i] == 1) {
      bound = static_cast<int32_t>(i) + 1;
      if (s.all) all = 1;
      ts.shown_text[i] = "  " + std::to_string(i + 1) + ": " + s.text;
      ts.shown_replacement[i] = "  -> " + s.replacement;
    }
  }
  session.state.iTxtSrchUpBound = bound;
  session.state.iAllGlobal = all;
  session.state.iSearchFilesGlobal = bound > 0 ? 1 : 0;
}

inline FileJob JobFor(std::string name, MetaCharacters* meta = nullptr) {
  FileJob job;
  job.context.file_name = std::move(name);
  job.context.metacharacters = meta;
  return job;
}

// The output lines after searching text (the session's output is emptied first).
inline std::vector<std::string> SearchOutput(SearchRun& session, std::string_view text, ScanMethod method,
                                             MetaCharacters* meta = nullptr) {
  session.output.Clear();
  FileJob job = JobFor("C:\\DIR\\F.TXT", meta);
  std::string buffer(text);
  SearchBuffer(session, job, buffer, buffer.size(), method);
  return session.output.LinesFrom(0);
}

}  // namespace vyx::text_testing
