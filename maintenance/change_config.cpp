#include "maintenance/change_config.h"

#include <sys/stat.h>

#include <cerrno>
#include <expected>
#include <new>
#include <optional>
#include <string_view>

#include "maintenance/config_sys.h"
#include "platform/ascii_upper.h"
#include "platform/config_sys_source.h"
#include "platform/errors.h"
#include "platform/host_path.h"
#include "platform/paths.h"
#include "platform/temp_file.h"
#include "records/request_records.h"
#include "records/search_context.h"
#include "results/node_list.h"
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

// The line end a line of SplitConfigLines ends with: CR LF, LF, CR or none.
std::string_view LineEndOf(std::string_view line) {
  if (line.ends_with("\r\n")) return line.substr(line.size() - 2);
  if (line.ends_with('\n') || line.ends_with('\r')) return line.substr(line.size() - 1);
  return {};
}

// Saves beyond the first are numbered up to this.
constexpr int kMaxNumberedSaves = 999;

// Writes text to the new file host_path with the permission bits and
// stamps of `like`; ERROR_FILE_EXISTS, and nothing changed, when the name
// is taken by then. Through a temporary file, so that no partial save is
// ever left under the name.
APIRET WriteNewFile(const std::string& host_path, std::string_view text, const struct stat& like) {
  auto temp = CreateTempFile(HostDirName(host_path), 0600);
  if (!temp) return temp.error();
  if (const APIRET rc = temp->Write(text); rc != NO_ERROR) return rc;
  if (fchmod(temp->fd(), like.st_mode & 0777) != 0) return ApiretFromErrno(errno);
  const struct timespec times[2] = {like.st_atim, like.st_mtim};
  if (futimens(temp->fd(), times) != 0) return ApiretFromErrno(errno);
  return temp->CommitAs(host_path, /*replace=*/false);
}

// Saves the text read from CONFIG.SYS (whose status is `config`) to the
// save file, or, when that name is taken, to the first free name of
// "<save file>.1", "<save file>.2" ...: an earlier save may be the only
// copy of the original, and is never replaced. The DOS name written.
std::expected<std::string, APIRET> SaveConfigSys(const ConfigSysRequest& r, std::string_view text,
                                                 const struct stat& config) {
  const std::optional<std::string> host = DosToHost(r.szFile);
  if (!host) return std::unexpected(ERROR_INVALID_DRIVE);
  struct stat existing {};
  if (stat(host->c_str(), &existing) == 0 && existing.st_dev == config.st_dev && existing.st_ino == config.st_ino) {
    return std::unexpected(ERROR_ACCESS_DENIED);  // the save file is CONFIG.SYS itself
  }
  for (int number = 0; number <= kMaxNumberedSaves; ++number) {
    const std::string suffix = number == 0 ? std::string() : "." + std::to_string(number);
    const std::string name = *host + suffix;
    struct stat taken {};
    if (lstat(name.c_str(), &taken) == 0) continue;  // anything there, even a dangling link
    if (errno != ENOENT) return std::unexpected(ApiretFromErrno(errno, Missing::Path));
    const APIRET rc = WriteNewFile(name, text, config);
    if (rc == ERROR_FILE_EXISTS) continue;  // made by someone else meanwhile
    if (rc != NO_ERROR) return std::unexpected(rc);
    return r.szFile + suffix;
  }
  return std::unexpected(ERROR_FILE_EXISTS);
}

int ReadPhase(ConfigSysRequest& r, ConfigLines& lines) {
  lines.clear();
  struct stat info {};
  const auto data = ReadConfigSysText(r.szConfigSys, &info);
  if (!data) {
    const auto code = static_cast<unsigned long>(data.error().code);
    switch (data.error().step) {
      case ConfigReadStep::Open:
        ErrorBoxFormat("VYX V7.5c is unable to open %s! Rc = %d", UpperAscii(r.szConfigSys).c_str(),
                       static_cast<int>(code));
        break;
      case ConfigReadStep::NotAFile:
        ErrorBoxFormat(kNotARegularFileFormat, r.szConfigSys.c_str());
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
  // The save holds exactly the text that was read and checked.
  if (OverwritesConfigSys(r)) {
    const auto saved = SaveConfigSys(r, *data, info);
    if (!saved) {
      ErrorBoxFormat(
          "Error while copying %s to %s. Returncode was %i. Config.sys maintenance stops. Do not choose the "
          "\"overwrite config.sys\" option and start again.",
          r.szConfigSys.c_str(), r.szFile.c_str(), static_cast<int>(saved.error()));
      return 0;
    }
    r.szSavedFile = *saved;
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

  // The new value comes with a line end of its own; the line keeps the
  // one it has in the file (also none, on a last line).
  std::string_view new_value = c.new_value;
  if (new_value.ends_with("\r\n")) {
    new_value.remove_suffix(2);
  } else if (new_value.ends_with('\n')) {
    new_value.remove_suffix(1);
  }
  line = line.substr(0, value) + std::string(new_value) + std::string(LineEndOf(text));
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
        return 0;
    }
  }
  // The report says the value was changed: a file without the change
  // must not pass for the one the report describes.
  ErrorBoxFormat("%s was not changed in the new file: no line holds the value checked.", c.statement.c_str());
  return 0;
}

}  // namespace

bool OverwritesConfigSys(const ConfigSysRequest& request) {
  return request.iOverwrite == 1 && !IsEnvironmentConfigSys(request.szConfigSys);
}

ConfigLines SplitConfigLines(std::string_view data) {
  ConfigLines lines;
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      const std::string_view last = data.substr(start);
      if (last.size() != 1 || last[0] != kEndOfFileMark) lines.emplace_back(last);
      break;
    }
    end += data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n' ? 2 : 1;
    lines.emplace_back(data.substr(start, end - start));
    start = end;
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
    // The environment's text may hold secrets (tokens, passwords): a file
    // of it is the owner's alone, also where it replaces one that was not.
    written = WriteTextToFile(data, target, IsEnvironmentConfigSys(request.szConfigSys));
  } catch (const std::bad_alloc&) {
    ErrorBoxFormat("Not enough Memory in function ChangeConfig. Returncode is %lu",
                   static_cast<unsigned long>(ERROR_NOT_ENOUGH_MEMORY));
  }
  lines.clear();
  return written;
}

}  // namespace vyx
