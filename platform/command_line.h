// How the command processor stand-in reads a command line: commands joined
// by "&", "&&" and "||", each split into words at blanks, with double
// quotes grouping blanks and operators into one word ("" inside quotes is
// one literal quote). Nothing here runs anything; the words become an
// argument vector, never text for a shell.
//
// Operands that must reach a program exactly (files found on disk) are not
// written into the text at all: the text holds an operand mark
// (OperandMark), and the word that holds it is completed from a table of
// exact host paths after splitting, so no byte of a file name can ever be
// read as an operator, a quote or a separator.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

// How a command follows the one before it.
enum class CommandJoin {
  Always,    // first command, or after "&"
  IfOk,      // after "&&": only when the one before ended with 0
  IfFailed,  // after "||": only when the one before did not end with 0
};

struct CommandPart {
  std::string text;  // the command as written, blanks around it removed
  CommandJoin join = CommandJoin::Always;
};

// The commands of a line, split at "&", "&&" and "||" outside double
// quotes. Empty commands are dropped.
std::vector<CommandPart> SplitCommands(std::string_view line);

struct CommandWord {
  std::string text;     // quotes removed; "" inside quotes gives one "
  bool quoted = false;  // some part of the word stood in quotes
};

// The words of one command: separated by blanks and tabs outside quotes.
// A quoted empty text ("") is a word of its own.
std::vector<CommandWord> SplitWords(std::string_view command);

// The byte that opens and closes an operand mark: "\x01<index>\x01".
inline constexpr char kOperandMarkByte = '\x01';

// The mark that stands for operand `index` in a command text.
std::string OperandMark(std::size_t index);

// True when text holds an operand mark.
bool HasOperandMark(std::string_view text);

// text with every operand mark replaced by values[index]. A mark whose index
// has no value, or a lone mark byte, is dropped.
std::string FillOperandMarks(std::string_view text, const std::vector<std::string>& values);

// A word as a program gets it: with operand marks, the marks filled from
// hosts (nothing else changes); a DOS path of a mapped drive ("C:\x",
// quoted or not) becomes its host path; anything else stays as it is.
std::string HostWord(std::string_view word, const std::vector<std::string>& hosts);

// The words of text, each as HostWord makes it: the arguments a program
// gets for a typed argument text.
std::vector<std::string> HostArguments(std::string_view text, const std::vector<std::string>& hosts);

// text quoted for a command line: in double quotes, each " doubled.
std::string QuoteForCommandLine(std::string_view text);

}  // namespace vyx
