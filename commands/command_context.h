// What the commands and launchers work with: the search session (its output
// list and state), the profile, the tools' flags, the command records, and
// the dialogs they need to ask the user (CommandUi). The GUI implements the
// dialogs; tests answer from a script.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "commands/command_records.h"

namespace vyx {

class Profile;
class SearchSession;
struct ToolActivity;

class CommandUi {
 public:
  virtual ~CommandUi() = default;

  // The arguments dialog of a program start: fills szArguments,
  // szEnvSettings (only when environment_allowed) and szWorkDir of record;
  // false when the user cancelled.
  virtual bool AskProgramArguments(ProgramStartRecord& record, std::string_view program,
                                   bool environment_allowed) = 0;

  // The program type dialog, shown when every way of starting program
  // failed: the chosen kind, or nullopt when the user cancelled.
  virtual std::optional<ProgramTypeChoice> AskProgramType(std::string_view program) = 0;

  // The arguments of a command file run from the list: the typed text, or
  // nullopt when the user cancelled.
  virtual std::optional<std::string> AskBatchArguments(std::string_view file) = 0;

  // Edit or run a command file opened from the list: 0 Cancel, 1 Edit, 2 Run.
  virtual int AskBatchChoice(std::string_view file) = 0;

  // An Enter on the output list's item at index, handled after the current
  // command (the list shows the selection change first).
  virtual void PostEnter(std::size_t index) = 0;
};

struct CommandContext {
  SearchSession& session;
  Profile& profile;
  ToolActivity& tools;
  CommandRecords& records;
  CommandUi& ui;
};

// The one text for an action on a list entry whose file is not known
// exactly (the list keeps no host path for it).
inline constexpr const char* kNoExactFile = "%s is not a file found by the last search. Nothing was done.";

}  // namespace vyx
