#include "maintenance/change_config.h"

#include <new>
#include <optional>
#include <string_view>

#include "platform/config_sys_source.h"
#include "platform/file_copy.h"
#include "platform/paths.h"
#include "results/node_list.h"
#include "search/ascii_upper.h"
#include "search/config_sys.h"
#include "search/request_records.h"
#include "search/search_context.h"
#include "settings/common_routines.h"

namespace vyx {
namespace {

constexpr char kEndOfFileMark = '\x1a';

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (UpperAscii(text[i]) != prefix[i]) return false;
  }
  return true;
}

size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

bool IsLineEnd(std::string_view text) { return text.empty() || text == "\n" || text == "\r\n" || text == "\r"; }

// Copies CONFIG.SYS to the save file, replacing it.
APIRET SaveConfigSys(const ConfigSysRequest& r) {
  const std::optional<std::string> from = DosToHost(r.szConfigSys);
  const std::optional<std::string> to = DosToHost(r.szFile);
  if (!from || !to) return ERROR_INVALID_DRIVE;
  return CopyFile(*from, *to, CopyMode::ReplaceExisting);
}

int ReadPhase(const ConfigSysRequest& r, ConfigLines& lines) {
  lines.clear();
  if (OverwritesConfigSys(r)) {
    if (const APIRET rc = SaveConfigSys(r); rc != NO_ERROR) {
      ErrorBoxFormat(
          "Error while copying %s to %s. Returncode was %i. Config.sys maintenance stops. Do not choose the "
          "\"overwrite config.sys\" option and start again.",
          r.szConfigSys.c_str(), r.szFile.c_str(), static_cast<int>(rc));
      return 0;
    }
  }
  const auto data = ReadConfigSysText(r.szConfigSys);
  if (!data) {
    const auto code = static_cast<unsigned long>(data.error().code);
    switch (data.error().step) {
      case ConfigReadStep::Open:
        ErrorBoxFormat("VYX V7.5c is unable to open %s! Rc = %d", UpperAscii(r.szConfigSys).c_str(),
                       static_cast<int>(code));
        break;
      case ConfigReadStep::QueryInfo:
        ErrorBoxFormat("DosQFileInfo error: %lu file: %s", code, r.szConfigSys.c_str());
        break;
      case ConfigReadStep::Memory:
        ErrorBoxFormat("Not enough Memory in function ChangeConfig. Returncode is %lu", code);
        break;
      case ConfigReadStep::Read:
        ErrorBoxFormat("DosReadError: %lu on file %s", code, r.szConfigSys.c_str());
        break;
    }
    return 0;
  }
  try {
    lines = SplitConfigLines(*data);
  } catch (const std::bad_alloc&) {
    lines.clear();
    ErrorBoxFormat("Not enough Memory in function ChangeConfig. Returncode is %lu",
                   static_cast<unsigned long>(ERROR_NOT_ENOUGH_MEMORY));
    return 0;
  }
  return 1;
}

enum class LineMatch { Other, Replaced, Refused };

// The replacement test of one line; raises the match counter for every
// line that sets the statement.
LineMatch TryReplace(std::string& line, SearchContext& c) {
  const std::string_view text = line;
  size_t pos = SkipBlanks(text, 0);
  if (StartsWithIgnoringCase(text.substr(pos), "REM")) return LineMatch::Other;
  if (StartsWithIgnoringCase(text.substr(pos), "SET")) {
    pos = SkipBlanks(text, pos + 3);
    if (pos == text.size()) return LineMatch::Other;
  }
  const std::string key = c.statement + "=";
  if (!text.substr(pos).starts_with(key)) return LineMatch::Other;
  if (++c.match_counter != c.occurrence) return LineMatch::Other;
  const size_t value = pos + key.size();
  const std::string_view rest = text.substr(value);
  if (!rest.starts_with(c.old_value)) return LineMatch::Other;
  // The value checked must be the whole rest of the line: a value that was
  // cut when it was read would otherwise lose its tail here.
  if (!IsLineEnd(rest.substr(c.old_value.size()))) return LineMatch::Refused;

  std::string replaced = line.substr(0, value) + c.new_value;
  if (line.ends_with('\n') && !line.ends_with("\r\n") && replaced.ends_with("\r\n")) {
    replaced.erase(replaced.size() - 2, 1);  // the file's own line end
  }
  line = std::move(replaced);
  return LineMatch::Replaced;
}

int ReplacePhase(SearchContext& c, ConfigLines& lines) {
  c.match_counter = 0;
  for (std::string& line : lines) {
    switch (TryReplace(line, c)) {
      case LineMatch::Other: continue;
      case LineMatch::Replaced: return 1;
      case LineMatch::Refused:
        ErrorBoxFormat("%s was not changed in the new file: its line holds more than the value checked.",
                       c.statement.c_str());
        return 1;
    }
  }
  return 1;
}

}  // namespace

bool OverwritesConfigSys(const ConfigSysRequest& request) {
  return request.iOverwrite == 1 && !IsEnvironmentConfigSys(request.szConfigSys);
}

ConfigLines SplitConfigLines(std::string_view data) {
  ConfigLines lines;
  size_t start = 0;
  while (start < data.size()) {
    const size_t feed = data.find('\n', start);
    if (feed == std::string_view::npos) {
      const std::string_view last = data.substr(start);
      if (last.size() != 1 || last[0] != kEndOfFileMark) lines.emplace_back(last);
      break;
    }
    lines.emplace_back(data.substr(start, feed + 1 - start));
    start = feed + 1;
  }
  return lines;
}

int ChangeConfig(SearchContext& context, ConfigLines& lines) {
  if (context.request == nullptr) return 0;
  switch (context.config_phase) {
    case 0: return ReadPhase(*context.request, lines);
    case 1: return ReplacePhase(context, lines);
    case 2: return WriteConfigLines(lines, *context.request);
    default: return 0;
  }
}

int WriteConfigLines(ConfigLines& lines, const ConfigSysRequest& request) {
  const std::string& target = OverwritesConfigSys(request) ? request.szConfigSys : request.szFile;
  int written = 0;
  try {
    std::string data;
    for (const std::string& line : lines) data += line;
    // The environment's text may hold secrets (tokens, passwords): a new
    // file of it is the owner's alone.
    written = WriteTextToFile(data, target, IsEnvironmentConfigSys(request.szConfigSys));
  } catch (const std::bad_alloc&) {
    ErrorBoxFormat("Not enough Memory in function ChangeConfig. Returncode is %lu",
                   static_cast<unsigned long>(ERROR_NOT_ENOUGH_MEMORY));
  }
  lines.clear();
  return written;
}

}  // namespace vyx
