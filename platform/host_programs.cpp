/*
 * Picks host programs from environment variables, PATH and desktop configuration files, and builds
 * their argument lists; it starts nothing itself. UserEditor goes from the variables to
 * DesktopTextEditor and then to a fixed list. DesktopTextEditor gathers list files in order of
 * precedence, takes an entry name from a list with DefaultEntryIn and has EditorOfEntry turn it
 * into a command, moving on when that fails. EditorFileArguments is a separate step for the
 * program chosen. Results are not cached here, so a changed environment shows at the next call.
 */
#include "platform/host_programs.h"

#include <cstdlib>
#include <fstream>

#include "platform/case_lookup.h"
#include "platform/drives.h"
#include "platform/host_path.h"
#include "platform/program_dir.h"
#include "platform/spawn.h"

namespace vyx {
namespace {

// Quotes have no meaning here: they stay in the words, and a blank inside them still splits. Text
// of blanks alone gives no words, so callers check for an empty result before using the first
// word.
std::vector<std::string> SplitAtBlanks(std::string_view text) {
  std::vector<std::string> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t end = i;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    if (end > i) words.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return words;
}

// A variable that is set but empty counts as unset and gives the fallback.
std::string EnvOr(const char* name, std::string fallback) {
  const char* value = std::getenv(name);
  return value && *value ? std::string(value) : fallback;
}

// Splits a colon-separated list and drops empty parts: "/a::/b" gives "/a" and "/b".
std::vector<std::string> DirList(const char* name, const std::string& fallback) {
  std::vector<std::string> dirs;
  const std::string list = EnvOr(name, fallback);
  std::size_t start = 0;
  while (start <= list.size()) {
    // Clamped to the list's size because find gives npos after the last colon; npos + 1 would wrap
    // to 0 and start the list over without end.
    const std::size_t colon = std::min(list.find(':', start), list.size());
    if (colon > start) dirs.push_back(list.substr(start, colon - start));
    start = colon + 1;
  }
  return dirs;
}

// The first desktop entry named for text/plain in a mimeapps.list or
// defaults.list file ("text/plain=a.desktop;b.desktop;").
std::optional<std::string> DefaultEntryIn(const std::string& list_file) {
  std::ifstream in(list_file);
  std::string line;
  bool in_defaults = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[') {
      // Other groups of the file may also hold text/plain lines, and those do not name the
      // default.
      in_defaults = line == "[Default Applications]";
      continue;
    }
    if (!in_defaults || !line.starts_with("text/plain=")) continue;
    const std::string value = line.substr(11);
    // Only the first name on the line is used: "a.desktop;b.desktop;" gives "a.desktop". An empty
    // first name lets the search go on to later lines.
    const std::string first = value.substr(0, value.find(';'));
    if (!first.empty()) return first;
  }
  return std::nullopt;
}

// The program of a desktop entry file: its Exec line without field codes.
std::optional<HostEditor> EditorOfEntry(const std::string& entry_file) {
  std::ifstream in(entry_file);
  if (!in) return std::nullopt;
  std::string line, exec;
  bool terminal = false, in_entry = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.front() == '[') {
      in_entry = line == "[Desktop Entry]";
      continue;
    }
    if (!in_entry) continue;
    // The first Exec line of the main group wins. Action groups have Exec lines of their own,
    // which in_entry keeps out.
    if (line.starts_with("Exec=") && exec.empty()) exec = line.substr(5);
    if (line == "Terminal=true") terminal = true;
  }
  HostEditor editor;
  editor.in_terminal = terminal;
  for (std::string& word : SplitAtBlanks(exec)) {
    if (word.size() == 2 && word[0] == '%') continue;  // %f, %U and the other field codes
    // SplitAtBlanks has already cut quoted text apart, so the words cannot be trusted to be whole
    // arguments; the entry is given up rather than run wrongly.
    if (word.find_first_of("\"'\\$`") != std::string::npos) return std::nullopt;  // needs a shell's reading
    editor.command.push_back(std::move(word));
  }
  // A missing Exec line, or one of field codes only, leaves the command empty, so that is tested
  // before front() is read.
  if (editor.command.empty() || !FindOnPath(editor.command.front())) return std::nullopt;
  return editor;
}

// Reduces a program path to the name EditorFileArguments compares: "/usr/bin/vim.basic" gives
// "vim". A name that begins with a dot is kept whole.
std::string_view EditorKind(std::string_view program) {
  std::string_view name = HostBaseName(program);
  const std::size_t dot = name.find('.');  // vim.basic, vim.tiny
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return name;
}

}  // namespace

std::string CommandProcessorProgram() {
  const std::string configured = EnvOr("VYX_CMD", "");
  if (!configured.empty()) return configured;
  const std::string beside = ProgramDirectory() + "/vyxcmd";
  if (FindOnPath(beside)) return beside;
  return FindOnPath("vyxcmd").value_or("vyxcmd");
}

bool IsCommandProcessorName(std::string_view name) {
  return EqualsIgnoringAsciiCase(name, "CMD.EXE") || EqualsIgnoringAsciiCase(name, "COMMAND.COM");
}

std::string DriveMapText() {
  std::string text;
  for (const DriveInfo& drive : ListDrives()) {
    if (drive.root.find(';') != std::string::npos) continue;
    if (!text.empty()) text += ';';
    text += drive.letter;
    text += '=';
    text += drive.root;
  }
  return text;
}

std::optional<std::string> WindowsLoader() { return FindOnPath("wine"); }

// The user's configuration comes before the system's, and the data directories come last. A list
// whose entry proves unusable does not end the search; the next list gets its turn. The entry file
// may lie in a different data directory from the list that names it, so data_dirs is searched in
// full for it.
std::optional<HostEditor> DesktopTextEditor() {
  const std::string home = EnvOr("HOME", "/");
  std::vector<std::string> lists;
  for (const std::string& dir : DirList("XDG_CONFIG_HOME", home + "/.config")) lists.push_back(dir + "/mimeapps.list");
  for (const std::string& dir : DirList("XDG_CONFIG_DIRS", "/etc/xdg")) lists.push_back(dir + "/mimeapps.list");
  std::vector<std::string> data_dirs = DirList("XDG_DATA_HOME", home + "/.local/share");
  for (const std::string& dir : DirList("XDG_DATA_DIRS", "/usr/local/share:/usr/share")) data_dirs.push_back(dir);
  for (const std::string& dir : data_dirs) {
    lists.push_back(dir + "/applications/mimeapps.list");
    lists.push_back(dir + "/applications/defaults.list");
  }
  for (const std::string& list : lists) {
    const std::optional<std::string> entry = DefaultEntryIn(list);
    // The name is joined to a directory below, so one with a slash could lead out of the
    // applications directories.
    if (!entry || entry->find('/') != std::string::npos) continue;
    for (const std::string& dir : data_dirs) {
      if (auto editor = EditorOfEntry(dir + "/applications/" + *entry)) return editor;
    }
  }
  return std::nullopt;
}

std::optional<HostEditor> UserEditor() {
  for (const char* variable : {"VISUAL", "EDITOR"}) {
    std::vector<std::string> command = SplitAtBlanks(EnvOr(variable, ""));
    // A variable naming a program that is not found is passed over, so a stale VISUAL still lets
    // EDITOR be tried.
    if (!command.empty() && FindOnPath(command.front())) return HostEditor{command, true};
  }
  if (auto editor = DesktopTextEditor()) return editor;
  static constexpr struct {
    const char* name;
    bool in_terminal;
  } kCommon[] = {{"gedit", false}, {"gnome-text-editor", false}, {"kate", false}, {"kwrite", false},
                 {"mousepad", false}, {"xed", false}, {"pluma", false}, {"code", false},
                 {"nano", true}, {"vim", true}, {"vi", true}};
  // Order is preference: the editors with windows of their own stand before the terminal ones, so
  // nano or vi is taken only when none of the others is found.
  for (const auto& common : kCommon) {
    if (auto path = FindOnPath(common.name)) return HostEditor{{*path}, common.in_terminal};
  }
  return std::nullopt;
}

std::vector<std::string> EditorFileArguments(std::string_view program, const std::string& file, long line) {
  // A relative name that begins with "-" or "+" must not read as an option
  // or an editor command.
  const std::string path = !file.empty() && file.front() != '/' ? "./" + file : file;
  const std::string_view kind = EditorKind(program);
  if (line > 0) {
    static constexpr std::string_view kPlusLine[] = {"vi", "vim", "nvim", "gvim", "view", "nano", "emacs",
                                                     "emacsclient", "gedit", "kate", "kwrite", "pluma", "xed"};
    for (std::string_view known : kPlusLine) {
      if (kind == known) return {"+" + std::to_string(line), path};
    }
    if (kind == "code" || kind == "codium") return {"-g", path + ":" + std::to_string(line)};
  }
  return {path};
}

}  // namespace vyx
