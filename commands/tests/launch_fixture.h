// Test fixture for the launchers: a tree mapped to drives C: and S:
// (scratch), a profile, a search session, scripted dialogs, and a
// recording terminal: VYX_TERMINAL names a script that records the
// arguments it gets and runs the session's command without a window
// (standard input empty), so that a test can wait for the session to end
// and look at what it did.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/command_context.h"
#include "platform/recording_desktop.h"
#include "platform/tests/scoped_env.h"
#include "platform/tests/temp_tree.h"
#include "records/tool_activity.h"
#include "search/search_session.h"
#include "settings/profile_file.h"

namespace vyx::testing {

// Dialog answers from a script; what was asked is recorded.
class ScriptedUi final : public CommandUi {
 public:
  bool AskProgramArguments(ProgramStartRecord& record, std::string_view program, bool environment_allowed) override;
  std::optional<ProgramTypeChoice> AskProgramType(std::string_view program) override;
  std::optional<std::string> AskBatchArguments(std::string_view file) override;
  int AskBatchChoice(std::string_view file) override;
  void PostEnter(std::size_t index) override { posted.push_back(index); }

  // Answers; nullopt = Cancel.
  std::optional<ProgramStartRecord> program_arguments;
  std::optional<ProgramTypeChoice> program_type;
  std::optional<std::string> batch_arguments;
  int batch_choice = 0;

  std::vector<std::string> asked;  // "arguments: X", "type: X", "batch arguments: X", "choice: X"
  std::vector<bool> environment_allowed;
  std::vector<std::size_t> posted;
};

// What one terminal session did.
struct Session {
  std::vector<std::string> args;  // the terminal's arguments
  std::string output;             // the command's standard output and error
  int status = -1;
};

class LaunchFixture : public ::testing::Test {
 protected:
  LaunchFixture();

  // Waits (at most 30 s) for the next terminal session to end; nullopt when
  // none ended.
  std::optional<Session> WaitForSession();
  // True when a terminal was started since the last WaitForSession.
  bool TerminalStarted() const;

  std::string C(std::string_view relative) const { return tree_.Path("c/" + std::string(relative)); }

  TempTree tree_;
  std::optional<ScopedDriveMap> drives_;
  std::optional<ScopedEnv> terminal_env_, cmd_env_, log_env_, visual_env_, editor_env_;
  RecordingDesktop desktop_;
  std::unique_ptr<Profile> profile_;
  SearchSession session_;
  ToolActivity tools_;
  CommandRecords records_;
  ScriptedUi ui_;
  CommandContext context_;
  int sessions_seen_ = 0;
};

}  // namespace vyx::testing
