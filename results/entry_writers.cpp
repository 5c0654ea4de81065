#include "results/entry_writers.h"

#include <string>

#include "results/entry_formats.h"
#include "search/search_session.h"

namespace vyx {
namespace {

bool StartsWith(std::string_view text, std::string_view lead) { return text.substr(0, lead.size()) == lead; }

NodeList& CurrentList(FileMatchState& match) { return match.occurrences.at(match.current_string); }

bool CurrentFound(const FileMatchState& match) { return match.found.at(match.current_string) != 0; }

bool DisplayOn(const SearchSession& session) { return session.state.options.display_found_line != 0; }

bool Append(NodeList& list, std::string_view line) { return AppendToList(list.end, line) != nullptr; }

// The last node of the list whose text begins with lead, or null.
ListNode* LastStartingWith(const NodeList& list, std::string_view lead) {
  if (!list.ok()) return nullptr;
  for (ListNode* node = list.end->prev; node; node = node->prev) {
    if (StartsWith(node->text, lead)) return node;
  }
  return nullptr;
}

}  // namespace

bool AddOccurrenceLine(FileMatchState& match) {
  match.occurrence_count.at(match.current_string) += 1;
  return Append(CurrentList(match), OccurrenceLine(match.line_number, match.position));
}

bool AddCountLine(SearchSession& session, FileMatchState& match) {
  if (session.state.iAllGlobal != 1 || !CurrentFound(match)) return false;
  return Append(CurrentList(match), CountLine(match.occurrence_count.at(match.current_string)));
}

int WriteStringLines(SearchSession& session, const FileMatchState& match) {
  if (!CurrentFound(match)) return 1;
  const TextSearch& strings = session.state.text_search;
  const std::size_t i = match.current_string;
  if (!session.output.AppendOutputLine(strings.shown_text.at(i))) return 0;
  if (strings.replace.at(i) != 0 &&
      !session.output.AppendOutputLine(
          ReplacementLine(strings.shown_replacement.at(i), match.replacement_written))) {
    return 0;
  }
  return 1;
}

int WriteStringList(SearchSession& session, const FileMatchState& match) {
  if (!CurrentFound(match)) return 1;
  const NodeList& list = match.occurrences.at(match.current_string);
  if (!list.ok()) return 1;
  for (const ListNode* node = list.first; node != list.end; node = node->next) {
    if (!match.replacement_written && StartsWith(node->text, kReplacedPrefix)) continue;
    if (!session.output.AppendOutputLine(node->text)) return 0;
  }
  return 1;
}

void AddFoundLine(SearchSession& session, FileMatchState& match, SplitText text) {
  if (!DisplayOn(session)) return;
  NodeList& list = CurrentList(match);
  const FoundText found{match.position, match.window.matched_length};
  const int context_lines = session.state.options.context_lines;
  if (context_lines <= 0) {
    Append(list, DisplayLine(kFoundPrefix, text, {match.line_start, match.line_end}, found));
    return;
  }
  LineWindow& window = match.window;
  CollectLines(window, text, {match.line_start, match.line_end}, context_lines);
  for (std::size_t k = 0; k < window.lines.size(); ++k) {
    const bool is_found = k == window.found_index;
    if (!Append(list, DisplayLine(is_found ? kFoundPrefix : kContextPrefix, text, window.lines[k],
                                  is_found ? std::optional(found) : std::nullopt))) {
      return;  // the message is shown; later lines would only repeat it
    }
  }
}

void AddReplacedLine(SearchSession& session, FileMatchState& match, SplitText text) {
  if (!DisplayOn(session)) return;
  NodeList& list = CurrentList(match);
  const std::string line = DisplayLine(kReplacedPrefix, text, {match.line_start, match.line_end},
                                       FoundText{match.position, match.window.replacement_length});
  if (ListNode* found_line = LastStartingWith(list, kFoundPrefix)) {
    InsertIntoList(found_line, list.first, list.end, line, {}, InsertWhere::After);
  } else {
    Append(list, line);
  }
}

}  // namespace vyx
