/*
 * Collects the display lines for the matches in one file during the scan and later turns them into
 * output. FileMatchState carries the scan's place and one LineBlock per search string, and
 * current_string selects the block, the count and the found flag that the functions work on. For
 * an occurrence, AddOccurrenceLine comes before AddFoundLine and AddReplacedLine, so that the
 * display lines follow it. AddStringLines and AddStringList read replacement_written, so it must
 * be settled before they run.
 */
#include "results/entry_writers.h"

#include <new>
#include <string>

#include "platform/desktop_port.h"
#include "results/entry_formats.h"
#include "results/search_run.h"

namespace vyx {
namespace {

LineBlock& CurrentList(FileMatchState& match) { return match.occurrences.at(match.current_string); }

bool CurrentFound(const FileMatchState& match) { return match.found.at(match.current_string) != 0; }

bool DisplayOn(const SearchRun& session) { return session.state.options.display_found_line != 0; }

// A line that cannot be kept for want of memory is lost, with the message
// the node lists gave; the scan goes on.
template <typename Build>
bool Keep(LineBlock& list, Build build) {
  // The line is built directly in the block's own text between Open and Close. Only memory
  // exhaustion is caught; any other exception passes through to the caller.
  try {
    list.Open();
    build(list.Text());
    list.Close();
    return true;
  } catch (const std::bad_alloc&) {
    Desktop().ErrorBox("Not enough system memory to store output listbox contents in function NextEntry!");
    return false;
  }
}

// The found-line display of `line`, found text or not.
bool KeepDisplay(LineBlock& list, std::string_view prefix, SplitText text, LineSpan line,
                 std::optional<FoundText> found) {
  return Keep(list, [&](std::string& out) { AppendDisplayLine(out, prefix, text, line, found); });
}

}  // namespace

void FileMatchState::Reset() {
  current_string = 0;
  // Lines count from 1 while base_line starts at 0, so their sum is 1 for the first line of the
  // file.
  line_number = 1;
  position = 0;
  line_start = 0;
  line_end = 0;
  found = {};
  for (LineBlock& list : occurrences) list.Clear();
  occurrence_count = {};
  replacement_written = false;
  window = LineWindow{};
  base_offset = 0;
  base_line = 0;
  records.clear();
}

bool AddOccurrenceLine(FileMatchState& match) {
  // Counted before the line is kept, so an occurrence whose line is lost for want of memory still
  // appears in the total of AddCountLine.
  match.occurrence_count.at(match.current_string) += 1;
  const uint64_t line_number = match.base_line + match.line_number;
  const uint64_t offset = match.base_offset + match.position;
  return Keep(CurrentList(match), [&](std::string& out) { AppendOccurrenceLine(out, line_number, offset); });
}

bool AddCountLine(SearchRun& session, FileMatchState& match) {
  // False here means that no count line is due, and it is also the result when memory runs out, so
  // the two cannot be told apart by the caller.
  if (session.state.iAllGlobal != 1 || !CurrentFound(match)) return false;
  const uint64_t count = match.occurrence_count.at(match.current_string);
  return Keep(CurrentList(match), [&](std::string& out) { AppendCountLine(out, count); });
}

void AddStringLines(const SearchRun& session, const FileMatchState& match, LineBlock& block) {
  if (!CurrentFound(match)) return;
  const TextSearch& strings = session.state.text_search;
  const std::size_t i = match.current_string;
  block.Append(strings.shown_text.at(i));
  if (strings.replace.at(i) != 0) {
    block.Append(ReplacementLine(strings.shown_replacement.at(i), match.replacement_written));
  }
}

void AddStringList(const FileMatchState& match, LineBlock& block) {
  if (!CurrentFound(match)) return;
  const LineBlock& list = match.occurrences.at(match.current_string);
  bool any_replaced = false;
  // Replaced lines describe text that the file holds only once it has been written, so they are
  // left out otherwise. A list without such lines is added whole; the line-by-line copy is made
  // only when there is something to skip.
  if (!match.replacement_written) {
    for (std::size_t k = 0; k < list.size() && !any_replaced; ++k) any_replaced = list[k].starts_with(kReplacedPrefix);
  }
  if (!any_replaced) {
    block.AppendAll(list);
    return;
  }
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (!list[k].starts_with(kReplacedPrefix)) block.Append(list[k]);
  }
}

int WriteStringLines(SearchRun& session, const FileMatchState& match) {
  LineBlock block;
  AddStringLines(session, match, block);
  // Nothing to write counts as success, and the output list is not called.
  return block.empty() ? 1 : session.output.AppendBlock(block);
}

int WriteStringList(SearchRun& session, const FileMatchState& match) {
  LineBlock block;
  AddStringList(match, block);
  return block.empty() ? 1 : session.output.AppendBlock(block);
}

void AddFoundLine(SearchRun& session, FileMatchState& match, SplitText text) {
  if (!DisplayOn(session)) return;
  LineBlock& list = CurrentList(match);
  const FoundText found{match.position, match.window.matched_length};
  const int context_lines = session.state.options.context_lines;
  if (context_lines <= 0) {
    KeepDisplay(list, kFoundPrefix, text, {match.line_start, match.line_end}, found);
    return;
  }
  LineWindow& window = match.window;
  // Fills window.lines with the found line and its neighbours and sets found_index, which the loop
  // uses to give just that line the found prefix and the marked text.
  CollectLines(window, text, {match.line_start, match.line_end}, context_lines);
  for (std::size_t k = 0; k < window.lines.size(); ++k) {
    const bool is_found = k == window.found_index;
    if (!KeepDisplay(list, is_found ? kFoundPrefix : kContextPrefix, text, window.lines[k],
                     is_found ? std::optional(found) : std::nullopt)) {
      return;  // the message is shown; later lines would only repeat it
    }
  }
}

void AddReplacedLine(SearchRun& session, FileMatchState& match, SplitText text) {
  if (!DisplayOn(session)) return;
  LineBlock& list = CurrentList(match);
  try {
    // The marked length is that of the replacement, not of the match, so text must already hold
    // the replaced line.
    const std::string line = DisplayLine(kReplacedPrefix, text, {match.line_start, match.line_end},
                                         FoundText{match.position, match.window.replacement_length});
    const std::size_t found_line = list.LastStartingWith(kFoundPrefix);
    // Goes directly below the last found line, ahead of any context that follows it: with context,
    // found line and context at 0 to 2, it becomes item 2. Without a found line it goes to the
    // end.
    list.Insert(found_line < list.size() ? found_line + 1 : list.size(), line);
  } catch (const std::bad_alloc&) {
    Desktop().ErrorBox("Not enough system memory to store output listbox contents in function NextEntry!");
  }
}

}  // namespace vyx
