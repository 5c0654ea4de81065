// Running a program given as a command text from a setting (the reboot
// command): the text is split into an argument vector and the program is
// started directly, never through a shell, so that nothing in the text can
// run a second command.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace vyx {

// The words of a command text: separated by blanks and tabs; a word may be
// quoted in '...' (taken literally) or "..." (where \" and \\ stand for "
// and \), and quotes may join parts of one word (a'b c'd is "ab cd").
// The error text for an unclosed quote.
std::expected<std::vector<std::string>, std::string> SplitCommandLine(std::string_view text);

// Starts argv[0] (looked up in PATH when it holds no "/") with the
// arguments and waits for it. Its exit status (128 + the signal number
// when a signal ended it), or the errno value of a failed start.
struct ProgramEnd {
  int exit_status = 0;
};
std::expected<ProgramEnd, int> RunProgramAndWait(const std::vector<std::string>& argv);

}  // namespace vyx
