// A light fixture for the tests of one dialog: a fixture tree in a
// temporary directory with drives C: and D: pointed at it, a profile
// there, a recording Desktop port, a search session with the request
// records read from the profile (as the program reads them at start), and
// a plain window as the dialogs' owner. It is the dialogs' context itself:
// help panels asked for and the main-window effects are recorded, not
// shown. No main window is made; a test that needs one uses the shell's
// WindowFixture.
#pragma once

#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "commands/command_context.h"
#include "commands/command_records.h"
#include "platform/recording_desktop.h"
#include "records/tool_activity.h"
#include "search/search_session.h"
#include "settings/profile_file.h"
#include "uikit/dialog_context.h"

namespace vyx::testing {

// The parts the context refers to, made before it.
struct DialogFixtureParts {
  explicit DialogFixtureParts(std::string_view profile_text);

  QTemporaryDir dir;
  RecordingDesktop desktop;
  std::unique_ptr<Profile> profile_file;
  SearchSession search_session;
  ToolActivity tool_activity;
  CommandRecords command_records;
  QWidget owner;
};

class DialogFixture : private DialogFixtureParts, public DialogContext {
 public:
  // profile_text: the VYX.INI to start from (empty: no profile file).
  explicit DialogFixture(std::string_view profile_text = {});

  // A file below the fixture root ("c/docs/a.txt"), with its directories.
  void Write(std::string_view relative, std::string_view content) const;
  std::string HostPath(std::string_view relative) const;

  DialogContext& m() { return *this; }
  QWidget& window() { return owner; }  // the owner the dialogs open over
  RecordingDesktop& desktop() { return DialogFixtureParts::desktop; }
  Profile& profile() { return *profile_file; }

  // What the dialogs asked of the main window.
  std::vector<int> help_panels;          // ShowHelp, in order
  std::vector<bool> config_check_modes;  // ApplyConfigCheckMode, in order (the tools' flag follows)
  int menu_check_updates = 0;            // UpdateMenuChecks
  bool text_strings_locked = false;      // LockTextStrings, the last

  QWidget& MainWindow() override { return owner; }
  StringFields String1Fields() const override;
  void EnableStringOptions(std::size_t, bool) override {}
  void LockTextStrings(bool on) override { text_strings_locked = on; }
  void UpdateMenuChecks() override { ++menu_check_updates; }
  void ApplyConfigCheckMode(bool on) override;
  CommandRecords& Commands() override { return command_records; }
  CommandUi& Launchers() override { return launchers_; }
  void ShowHelp(int panel) override { help_panels.push_back(panel); }

 private:
  // Launchers that answer every question with Cancel.
  class CancellingLaunchers final : public CommandUi {
   public:
    bool AskProgramArguments(ProgramStartRecord&, std::string_view, bool) override { return false; }
    std::optional<ProgramTypeChoice> AskProgramType(std::string_view) override { return std::nullopt; }
    std::optional<std::string> AskBatchArguments(std::string_view) override { return std::nullopt; }
    int AskBatchChoice(std::string_view) override { return 0; }
    void PostEnter(std::size_t) override {}
  };
  CancellingLaunchers launchers_;
};

// Loads the resource library named by VYX_RESLIB (fails the test when it cannot).
bool LoadTestResources();

}  // namespace vyx::testing
