// The records of the commands and launchers, one of each for the program's
// run (the main window owns them): the command maker's settings, the editor
// settings and the line to open at, the program starter's typed texts, the
// command executor's texts, and the arguments typed for a result file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "settings/profile_settings.h"

namespace vyx {

// The command maker (BatchSettings). Texts are bytes as typed.
struct BatchSettings {
  static constexpr std::size_t kCommandMax = 50;
  static constexpr std::size_t kParametersMax = 50;
  static constexpr std::size_t kTemplateMax = 260;
  static constexpr std::size_t kFileNameMax = 260;

  std::string szCommand;     // put in front of each file line ("copy"); may be empty
  std::string szParameters;  // put behind each file line
  std::string szTemplate;    // second operand template; empty = none
  std::string szDirectory;   // directory of the command file, from the defaults
  std::string szFileName;    // name without extension as typed; empty = load the defaults at the next opening
  std::string szFullPath;    // szDirectory followed by szFileName
  std::string szBatchFile;   // szFullPath + ".CMD": the file last written; cleared when a write starts
  std::string batch_host;    // the host path of szBatchFile (empty with it)
  int32_t iTemplateOnly = 0;      // with a template, leave the entry itself out
  int32_t iRexx = 0;              // REXX style instead of REM style
  int32_t iCommentInPath = 0;     // comment out files under an "included in a search path" marker
  int32_t iCommentIdentical = 0;  // comment out the file line after an "  Identical" line
};

// EditorSettings of the launcher: the profile's three texts, and the line
// and text the next editor start goes to.
struct EditorRecord {
  std::string szEditorName;        // "EditorName"
  std::string szEditorPath;        // "EditorPath"
  std::string szEditorInvocation;  // "EditorInvokation"
  int32_t lLine = 0;               // %LINE%
  int16_t sLineKnown = 0;          // 1: lLine and szSearchText are set for the next open
  std::string szSearchText;        // %SEARCHSTRING%
};

// ProgramStartRecord: what the arguments dialog took, for one start.
struct ProgramStartRecord {
  static constexpr std::size_t kTextMax = 200;
  std::string szArguments;
  std::string szEnvSettings;
  std::string szWorkDir;
  uint32_t lAppType = 0;   // kind flags of the last program
  int16_t sProceed = 1;    // 0 after Cancel in the arguments dialog
};

// ProgramTypeChoice: the program type dialog's answer.
struct ProgramTypeChoice {
  int32_t kind = 2;          // kind code: 1, 2, 3, 999 (DOS) or 4096 (Windows)
  int32_t session_type = 2;  // 1 full screen, 2 windowed text, 3 window program, 4 or 7 DOS
};

// CommandExecRecord of the command executor.
struct CommandExecRecord {
  static constexpr std::size_t kTextMax = 200;
  std::string command;
  std::string entry;                      // the selected list entry as shown
  std::optional<std::string> entry_host;  // the exact host path kept beside it
  std::string operand;                    // the second operand
};

struct CommandRecords {
  BatchSettings batch;
  BatchDefaults batch_defaults;  // the defaults dialog's record
  EditorRecord editor;
  ProgramStartRecord start;
  ProgramTypeChoice type_choice;
  CommandExecRecord exec;
  std::string batch_args;   // BatchArgsText: the arguments typed for a result file
  std::string choice_file;  // the command file of the Edit/Run choice
};

}  // namespace vyx
