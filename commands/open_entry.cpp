/*
 * Decides what opening or deleting a list entry does. A line that is not a file line makes
 * OpenOwningFile store its position and post an Enter on the owning file line; file lines are
 * sorted by the requested action, then by name, program type and desktop. sLineKnown carries the
 * stored position over to the posted Enter, and each branch for a file line leaves it at 0 so that
 * it cannot reach a later file.
 */
#include "commands/open_entry.h"

#include <optional>
#include <string>

#include "commands/editor_launch.h"
#include "commands/listed_file_removal.h"
#include "commands/program_starter.h"
#include "commands/runners.h"
#include "platform/case_lookup.h"
#include "platform/desktop_open.h"
#include "platform/desktop_port.h"
#include "platform/program_kind.h"
#include "records/tool_activity.h"
#include "results/entry_edit.h"
#include "search/search_session.h"
#include "settings/common_routines.h"

namespace vyx {
namespace {

bool Has(const std::string& upper, std::string_view extension) { return upper.find(extension) != std::string::npos; }

void OpenInEditor(CommandContext& c, std::size_t index, const std::string& entry, const std::string& host) {
  EditorRecord& e = c.records.editor;
  // A 1 here means OpenOwningFile has already stored the position of the line the user chose; a
  // new lookup from the file line would replace it with the file's first occurrence.
  if (e.sLineKnown == 0) LookUpLine(c, index, 1);
  e.sLineKnown = 0;
  LaunchEditor(c, entry, host);
}

void StartAsProgram(CommandContext& c, const std::string& entry, const std::string& host) {
  ProgramRef program;
  program.shown = entry;
  program.host = host;
  StartProgram(c, program, "", SessionText{}, kStartAskArguments);
}

// An occurrence or detail line: the file line it belongs to opens, at the
// occurrence's line.
void OpenOwningFile(CommandContext& c, std::size_t index) {
  OutputList& out = c.session.output;
  LookUpLine(c, index, 2);
  const bool reversed = out.iLBReverseState() == 1;
  std::optional<std::size_t> file;
  if (!reversed) {
    // The decrement inside the test starts the walk at index - 1 and still reaches 0 without
    // wrapping: index 3 tries 2, 1 and 0.
    for (std::size_t k = index; k-- > 0;) {
      if (IsFileLine(out.Line(k).value_or(""))) {
        file = k;
        break;
      }
    }
  } else {
    for (std::size_t k = index + 1; k < out.ItemCount(); ++k) {
      if (IsFileLine(out.Line(k).value_or(""))) {
        file = k;
        break;
      }
    }
  }
  if (!file) return;
  c.records.editor.sLineKnown = 1;
  // The file line is selected only while the Enter is posted; the user's own line is selected
  // again before that Enter is handled.
  out.Select(*file);
  c.ui.PostEnter(*file);
  out.Select(index);
}

}  // namespace

void OpenEntry(CommandContext& c, std::size_t index, OpenHow how) {
  if (c.tools.iNoEdit == 1) return;
  OutputList& out = c.session.output;
  const std::optional<std::string> line = out.Line(index);
  if (!line) return;
  if (!IsFileLine(*line)) {
    OpenOwningFile(c, index);
    return;
  }
  const std::optional<std::string> host = out.HostPathOf(index);
  if (!host) {
    c.records.editor.sLineKnown = 0;
    ErrorBoxFormat(kNoExactFile, line->c_str());
    return;
  }
  std::string upper = *line;
  for (char& ch : upper) ch = AsciiUpper(ch);
  const bool command_file = Has(upper, ".CMD") || Has(upper, ".BAT");

  if (how == OpenHow::Edit) {
    OpenInEditor(c, index, *line, *host);
    return;
  }
  if (how == OpenHow::Execute) {
    c.records.editor.sLineKnown = 0;
    if (command_file) {
      RunResultFile(c, *line, *host);
    } else {
      StartAsProgram(c, *line, *host);
    }
    return;
  }
  if (command_file) {
    c.records.editor.sLineKnown = 0;
    c.records.choice_file = *line;
    switch (c.ui.AskBatchChoice(*line)) {
      case 1:
        // LaunchEditor works from the record, so values left by an earlier lookup have to go
        // before a command file is opened.
        c.records.editor.lLine = 0;
        c.records.editor.szSearchText.clear();
        LaunchEditor(c, *line, *host);
        break;
      case 2: RunResultFile(c, *line, *host); break;
      default: break;
    }
    return;
  }
  if (Has(upper, ".EXE") || Has(upper, ".COM")) {
    c.records.editor.sLineKnown = 0;
    StartAsProgram(c, *line, *host);
    return;
  }
  if (Has(upper, ".TXT") || c.session.state.iSearchFilesGlobal == 1) {
    OpenInEditor(c, index, *line, *host);
    return;
  }
  // The name has decided nothing up to here, so the type of the file is queried, and a nonzero
  // answer means a program. What the desktop does not open either ends in the editor.
  if (QueryAppType(*host) != 0) {
    c.records.editor.sLineKnown = 0;
    StartAsProgram(c, *line, *host);
    return;
  }
  if (OpenWithDesktop(*host)) {
    c.records.editor.sLineKnown = 0;
    return;
  }
  OpenInEditor(c, index, *line, *host);
}

int DeleteEntryFile(CommandContext& c, std::size_t index) {
  OutputList& out = c.session.output;
  const std::optional<std::string> line = out.Line(index);
  if (!line) return 0;
  const std::optional<std::string> host = out.HostPathOf(index);
  if (!host) {
    ErrorBoxFormat(kNoExactFile, line->c_str());
    return 0;
  }
  // The file's directory is held from before the question on: what is
  // removed after it is what the list showed, or nothing.
  ListedFileRemoval removal(*host);
  const std::string question = StringPrintf("Ok to delete File %s?", line->c_str());
  if (Desktop().Ask("VYX V7.5c Notification Message", question, Buttons::OkCancel) != Answer::Ok) return 0;
  // A failure to hold the directory, met before the question, is also reported here, after the
  // user's OK.
  const APIRET rc = removal.Remove();
  if (rc != NO_ERROR) {
    ErrorBoxFormat("Can't delete file %s! DosDelete Error %i.", line->c_str(), static_cast<int>(rc));
    return 0;
  }
  // The entry goes only after the file has gone, so a failed removal leaves the list as it was.
  RemoveResultEntry(out, index);
  return 1;
}

}  // namespace vyx
