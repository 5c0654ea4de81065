// Runs the vyxcmd program as a child process for the tests, in a working
// directory, with extra environment entries and a standard input.
#pragma once

#include <string>
#include <vector>

namespace vyx::testing {

struct CmdRun {
  int status = -1;
  std::string out;
  std::string err;
};

CmdRun RunVyxcmd(const std::vector<std::string>& args, const std::string& work_dir,
                 const std::vector<std::string>& env = {}, const std::string& input = "");

}  // namespace vyx::testing
