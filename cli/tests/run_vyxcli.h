// Runs the vyxcli program as a child process for the console tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/tests/temp_tree.h"

namespace vyx::testing {

struct CliRun {
  int status = -1;  // exit status; -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs vyxcli with `args` (after the program name), `input` on its standard
// input, in the working directory `cwd` (empty: the test's own); standard
// output and error go through files "stdout", "stderr" and "stdin" in
// `work`. A failure to start is a test failure.
CliRun RunVyxcli(const std::vector<std::string>& args, const TempTree& work, const std::string& input = "",
                 const std::string& cwd = "");

// The lines of a program's output, without their line feeds; an unended
// last line is one too.
std::vector<std::string> SplitLines(std::string_view text);

}  // namespace vyx::testing
