#include "text/replace_in_memory.h"

#include <algorithm>
#include <cstring>

#include "settings/common_routines.h"
#include "text/line_feeds.h"

namespace vyx {

ReplaceResult ReplaceInMemory(BufferText& text, uint64_t position, uint64_t matched_length,
                              std::string_view replacement) {
  const uint64_t r = replacement.size();
  // The new start, kept signed-free: start + matched - r must not go below 0.
  if (r > text.start + matched_length) return ReplaceResult::LowerBound;
  const uint64_t new_start = text.start + matched_length - r;
  if (new_start + position > text.buffer.size() - 1) return ReplaceResult::UpperBound;

  // The frozen beginning stays at the buffer's beginning; new_start >= 0
  // keeps the moved bytes behind it. (An occurrence inside the frozen
  // beginning would be a caller's fault: join the text first.)
  if (position < text.frozen) JoinText(text);
  char* const old_text = text.buffer.data() + text.start;
  char* const new_text = text.buffer.data() + new_start;
  std::memmove(new_text + text.frozen, old_text + text.frozen, position - text.frozen);
  std::memcpy(new_text + position, replacement.data(), r);
  text.start = new_start;
  return ReplaceResult::Replaced;
}

void FreezeBefore(BufferText& text, uint64_t upto) {
  upto = std::min<uint64_t>(upto, text.buffer.size() - text.start);
  if (upto <= text.frozen) return;
  // The text's bytes lie at or behind their frozen place (start >= 0).
  std::memmove(text.buffer.data() + text.frozen, text.buffer.data() + text.start + text.frozen, upto - text.frozen);
  text.frozen = upto;
}

std::string_view JoinText(BufferText& text) {
  std::memmove(text.buffer.data() + text.start, text.buffer.data(), text.frozen);
  text.frozen = 0;
  return text.text();
}

void ShowBoundError(ReplaceResult result, const std::string& file_name) {
  switch (result) {
    case ReplaceResult::Replaced: break;
    case ReplaceResult::LowerBound:
      ErrorBoxFormat("Lower bound of allocated memory reached. File %s will not be changed.\n", file_name.c_str());
      break;
    case ReplaceResult::UpperBound:
      ErrorBoxFormat("Upper bound of allocated  memory reached. File %s will not be changed.\n", file_name.c_str());
      break;
  }
}

std::string_view ReplacementBytes(const TextSearch& strings, std::size_t i) {
  if (strings.replace.at(i) != 1) return {};
  return strings.hex[i] == 1 ? strings.hex_replacement[i] : strings.replacement[i];
}

uint64_t LineEndAfterReplacement(std::string_view text, uint64_t line_start, uint64_t old_line_end,
                                 uint64_t position, uint64_t matched_length, uint64_t replacement_length) {
  const bool inside_line = position + matched_length <= old_line_end;
  const bool line_feed_added = text.substr(position, replacement_length).find('\n') != std::string_view::npos;
  if (inside_line && !line_feed_added) return old_line_end + replacement_length - matched_length;
  return NextLineEnd(text, std::max(line_start, position));
}

}  // namespace vyx
