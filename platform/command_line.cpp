/*
 * Parses command text in stages. SplitCommands cuts a line at its operators but leaves the quotes
 * in, because SplitWords needs them to cut a command into words. HostWord then turns a word into
 * what a program receives, filling operand marks only after the splitting is done; HostArguments
 * runs these last two stages together.
 */
#include "platform/command_line.h"

#include <charconv>

#include "platform/case_lookup.h"
#include "platform/drives.h"
#include "platform/paths.h"

namespace vyx {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// join holds the operator seen before the current command. "a && b || c" gives a with Always, b
// with IfOk and c with IfFailed. A single "|" stays in the text, and an unclosed quote hides
// operators up to the end of the line.
std::vector<CommandPart> SplitCommands(std::string_view line) {
  std::vector<CommandPart> parts;
  CommandJoin join = CommandJoin::Always;
  bool quoted = false;
  std::size_t start = 0;
  const auto finish = [&](std::size_t end, CommandJoin next) {
    const std::string_view text = TrimBlanks(line.substr(start, end - start));
    if (!text.empty()) parts.push_back({std::string(text), join});
    // This also happens for a dropped empty command, so in "a && & b" the last operator counts and
    // b gets Always.
    join = next;
  };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;  // "" inside quotes toggles twice: still quoted
      continue;
    }
    if (quoted) continue;
    if (c == '&') {
      const bool doubled = i + 1 < line.size() && line[i + 1] == '&';
      finish(i, doubled ? CommandJoin::IfOk : CommandJoin::Always);
      // Without this skip the second "&" would be read as an operator of its own.
      if (doubled) ++i;
      start = i + 1;
    } else if (c == '|' && i + 1 < line.size() && line[i + 1] == '|') {
      finish(i, CommandJoin::IfFailed);
      ++i;
      start = i + 1;
    }
  }
  finish(line.size(), CommandJoin::Always);
  return parts;
}

// Quotes may open inside a word: ab"c d"e is the single word abc de. An unclosed quote runs to the
// end of the command.
std::vector<CommandWord> SplitWords(std::string_view command) {
  std::vector<CommandWord> words;
  CommandWord word;
  bool in_word = false;
  bool quoted = false;
  for (std::size_t i = 0; i < command.size(); ++i) {
    const char c = command[i];
    if (quoted) {
      if (c != '"') {
        word.text += c;
      } else if (i + 1 < command.size() && command[i + 1] == '"') {
        word.text += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    if (IsBlank(c)) {
      if (in_word) words.push_back(std::move(word));
      // The moved-from word has unspecified text, so it is reset before reuse.
      word = CommandWord{};
      in_word = false;
      continue;
    }
    // Set before the quote test, so that "" counts as a word although it adds no text.
    in_word = true;
    if (c == '"') {
      quoted = true;
      word.quoted = true;
    } else {
      word.text += c;
    }
  }
  if (in_word) words.push_back(std::move(word));
  return words;
}

// Index 12 gives the mark byte, the digits 12 and the mark byte again. None of these is a blank,
// quote or operator, so both splitters pass the mark through whole.
std::string OperandMark(std::size_t index) {
  std::string mark(1, kOperandMarkByte);
  mark += std::to_string(index);
  mark += kOperandMarkByte;
  return mark;
}

bool HasOperandMark(std::string_view text) { return text.find(kOperandMarkByte) != std::string_view::npos; }

// Values are copied and not scanned again, so a mark byte inside a value stays literal.
std::string FillOperandMarks(std::string_view text, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != kOperandMarkByte) {
      out += text[i++];
      continue;
    }
    const std::size_t close = text.find(kOperandMarkByte, i + 1);
    if (close == std::string_view::npos) {
      ++i;  // a lone mark byte
      continue;
    }
    std::size_t index = 0;
    const char* first = text.data() + i + 1;
    const char* last = text.data() + close;
    const auto [end, ec] = std::from_chars(first, last, index);
    // The digits must fill the whole mark: "1x" or an empty mark adds nothing.
    if (ec == std::errc() && end == last && first != last && index < values.size()) out += values[index];
    i = close + 1;
  }
  return out;
}

std::string HostWord(std::string_view word, const std::vector<std::string>& hosts) {
  // One mark byte is enough to skip the drive conversion below.
  if (HasOperandMark(word)) return FillOperandMarks(word, hosts);
  if (word.size() >= 2 && word[1] == ':') {
    const char letter = AsciiUpper(word[0]);
    // When DosToHost gives no path, the word stays as typed.
    if (letter >= 'A' && letter <= 'Z' && FindDrive(letter)) return DosToHost(word).value_or(std::string(word));
  }
  return std::string(word);
}

std::vector<std::string> HostArguments(std::string_view text, const std::vector<std::string>& hosts) {
  std::vector<std::string> args;
  for (const CommandWord& word : SplitWords(text)) args.push_back(HostWord(word.text, hosts));
  return args;
}

// The text a"b becomes "a""b", which SplitWords reads back as a"b.
std::string QuoteForCommandLine(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    out += c;
    if (c == '"') out += '"';
  }
  out += '"';
  return out;
}

}  // namespace vyx
