#include "commands/editor_launch.h"

#include <optional>

#include "commands/program_starter.h"
#include "platform/case_lookup.h"
#include "platform/command_line.h"
#include "platform/host_path.h"
#include "platform/host_programs.h"
#include "platform/paths.h"
#include "platform/program_kind.h"
#include "platform/spawn.h"
#include "results/entry_edit.h"
#include "results/entry_formats.h"
#include "results/line_window.h"
#include "search/admission.h"
#include "search/search_session.h"
#include "settings/common_routines.h"
#include "settings/profile_settings.h"

namespace vyx {
namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = AsciiUpper(ch);
  return out;
}

// The found text of a display line: behind its two-character marker and its
// two hidden column fields, without leading and trailing blanks.
std::string DisplayedFoundText(std::string_view line) {
  constexpr std::size_t kTextStart = 2 + 3 + 3 + 1;
  std::string text(line.size() > kTextStart ? line.substr(kTextStart) : std::string_view());
  TrimBlanks(text);
  return text;
}

// The program and arguments of the editor for a file: the profile's editor
// when the host has it, else the user's editor.
struct EditorStart {
  ProgramRef program;
  bool found = false;
};

EditorStart EditorFor(const EditorRecord& e, const std::string& file_host, long line, bool with_invocation) {
  EditorStart start;
  std::string shown = e.szEditorPath.empty() ? e.szEditorName : e.szEditorPath;
  if (!e.szEditorPath.empty()) {
    if (!shown.ends_with('\\')) shown += '\\';
    shown += e.szEditorName;
  }
  std::optional<std::string> host;
  // A bare name goes to the path search as it is; with a directory, the DOS text must first map to
  // a host path. If either way finds nothing, host stays empty and the user's editor is tried.
  if (e.szEditorPath.empty()) {
    host = FindOnPath(e.szEditorName);
  } else if (const std::optional<std::string> mapped = DosToHost(shown)) {
    host = FindOnPath(*mapped);
  }
  if (host) {
    start.program.shown = shown;
    start.program.host = *host;
    // The prefix keeps a relative name from being taken for an option: "-a.txt" is passed as
    // "./-a.txt". front() requires a non-empty file_host.
    start.program.argv = {*host, file_host.front() == '/' ? file_host : "./" + file_host};
    if (with_invocation) {
      for (std::string& arg : InvocationArguments(e.szEditorInvocation, line, e.szSearchText)) {
        start.program.argv.push_back(std::move(arg));
      }
    }
    start.found = true;
    return start;
  }
  const std::optional<HostEditor> user = UserEditor();
  if (!user) return start;
  start.program.shown = shown;
  start.program.host = user->command.front();
  start.program.kind = user->in_terminal ? kAppWindowCompat : kAppWindowApi;
  start.program.argv = user->command;
  // The profile's invocation and the search text are not used here; the file and the line are all
  // that is handed over for the user's command.
  for (std::string& arg : EditorFileArguments(user->command.front(), file_host, line)) {
    start.program.argv.push_back(std::move(arg));
  }
  start.found = true;
  return start;
}

void LoadEditor(CommandContext& c) {
  const EditorSettings settings = LoadEditorSettings(c.profile);
  EditorRecord& e = c.records.editor;
  e.szEditorName = settings.name;
  e.szEditorPath = settings.path;
  e.szEditorInvocation = settings.invocation;
}

int Launch(CommandContext& c, const std::string& title, std::string_view host, long line, bool with_invocation,
           int mode) {
  const EditorRecord& e = c.records.editor;
  const EditorStart start = EditorFor(e, std::string(host), line, with_invocation);
  if (start.found && StartProgram(c, start.program, title, SessionText{}, mode) == 1) return 1;
  ErrorBoxFormat("DosStartSession error. Use markexe.exe to add the correct application type to your editor %s.",
                 e.szEditorName.c_str());
  return 0;
}

}  // namespace

std::vector<std::string> InvocationArguments(std::string_view invocation, long line, std::string_view search_text) {
  constexpr std::string_view kSearch = "%SEARCHSTRING%";
  constexpr std::string_view kLine = "%LINE%";
  std::vector<std::string> args;
  bool search_done = false, line_done = false;
  for (const CommandWord& word : SplitWords(invocation)) {
    std::string text = word.text;
    // Both are found in the word as typed, never inside the inserted text.
    const std::size_t s = search_done ? std::string::npos : text.find(kSearch);
    std::size_t l = line_done ? std::string::npos : text.find(kLine);
    // In "%SEARCHSTRING%LINE%" both names share the percent sign at offset 13, which is below 14,
    // the length of the first. The line match is dropped, so that percent sign goes with the
    // search text and a later word can still take the line number.
    if (l != std::string::npos && s != std::string::npos && l > s && l < s + kSearch.size()) l = std::string::npos;
    const std::string number = std::to_string(line);
    if (s != std::string::npos && l != std::string::npos && l > s) {
      text.replace(l, kLine.size(), number);
      text.replace(s, kSearch.size(), search_text);
    } else {
      if (s != std::string::npos) text.replace(s, kSearch.size(), search_text);
      if (l != std::string::npos) text.replace(l, kLine.size(), number);
    }
    search_done = search_done || s != std::string::npos;
    line_done = line_done || l != std::string::npos;
    args.push_back(std::move(text));
  }
  return args;
}

void LookUpLine(CommandContext& c, std::size_t index, int mode) {
  const OutputList& out = c.session.output;
  EditorRecord& e = c.records.editor;
  e.lLine = 0;
  e.szSearchText.clear();
  const std::size_t count = out.ItemCount();
  if (c.session.state.options.display_found_line == 0) mode = 1;
  // This override comes last and wins: with five items, index 4 uses mode 2 even when the line
  // above has just set 1. Adding to index avoids count - 1, which would wrap for an empty list.
  if (index + 1 >= count) mode = 2;
  // In a reversed list an entry's lines stand above its file line.
  const bool reversed = out.iLBReverseState() == 1;
  // Forward means towards the lines that belong to an entry, so in a reversed list next(3, true)
  // is 2. Both ends give nullopt, which ends the loops and keeps k - 1 from wrapping at 0.
  const auto next = [&](std::size_t k, bool forward) -> std::optional<std::size_t> {
    const bool down = forward != reversed;
    if (down) return k + 1 < count ? std::optional<std::size_t>(k + 1) : std::nullopt;
    return k > 0 ? std::optional<std::size_t>(k - 1) : std::nullopt;
  };
  std::optional<std::size_t> occurrence;
  if (mode == 1 && out.Line(index).value_or("").starts_with(kOccurrenceLead)) {
    occurrence = index;  // the selected entry is the occurrence itself
  } else if (mode == 1) {
    for (std::optional<std::size_t> k = next(index, true); k; k = next(*k, true)) {
      const std::string line = out.Line(*k).value_or("");
      if (line.starts_with(kOccurrenceLead)) {
        occurrence = k;
        break;
      }
      if (IsFileLine(line)) break;  // the next file's occurrences are not this file's
    }
  } else {
    // Unlike the loop above, this one starts at the item itself, so a selected file line ends it
    // at once without an occurrence.
    for (std::optional<std::size_t> k = index; k; k = next(*k, false)) {
      const std::string line = out.Line(*k).value_or("");
      if (line.starts_with(kOccurrenceLead)) {
        occurrence = k;
        break;
      }
      if (IsFileLine(line)) break;
    }
  }
  if (!occurrence) return;
  e.lLine = static_cast<int32_t>(LineNumberOf(out, *occurrence).value_or(0));
  const std::string_view prefix = FoundLinePrefixFor(out, *occurrence, ReplacementActive(c.session.state));
  for (std::optional<std::size_t> k = next(*occurrence, true); k; k = next(*k, true)) {
    const std::string line = out.Line(*k).value_or("");
    if (line.starts_with(prefix)) {
      e.szSearchText = DisplayedFoundText(line);
      break;
    }
    // The next occurrence, a file line or an empty line ends this occurrence's block; the search
    // text then stays empty instead of coming from another one.
    if (line.starts_with(kOccurrenceLead) || IsFileLine(line) || line.empty()) break;
  }
}

int LaunchEditor(CommandContext& c, std::string_view entry, std::string_view host) {
  LoadEditor(c);
  const EditorRecord& e = c.records.editor;
  const std::string title = Upper(e.szEditorName) + " / " + std::string(FileNamePart(entry));
  return Launch(c, title, host, e.lLine, true, kStartCloseAtEnd);
}

int EditBatchFile(CommandContext& c, std::string_view file, std::string_view host) {
  // The host test also protects EditorFor, which reads the first character of the host path.
  if (file.empty() || host.empty()) {
    ErrorBox("No batch file to edit");
    return 0;
  }
  LoadEditor(c);
  const std::string title = Upper(c.records.editor.szEditorName) + " / " + std::string(file);
  return Launch(c, title, host, 0, true, kStartKeepTitle);
}

}  // namespace vyx
