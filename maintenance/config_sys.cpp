#include "maintenance/config_sys.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <expected>
#include <new>
#include <stdexcept>

#include "maintenance/directory_checks.h"
#include "platform/case_lookup.h"
#include "platform/dos_path.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sysinfo.h"
#include "settings/common_routines.h"
#include "settings/profile_access.h"

namespace vyx {
namespace {

using ReadStep = ConfigReadStep;
using ReadFailure = ConfigReadFailure;

// The whole content of the file named by a DOS name. The file is opened
// without blocking (a fifo would wait for a writer) and read only when the
// open descriptor is a regular file.
std::expected<std::string, ReadFailure> ReadWholeFile(std::string_view dos_name, struct stat* file_info = nullptr) {
  if (IsEnvironmentConfigSys(dos_name)) return EnvironmentConfigSysText();
  const std::optional<std::string> host = DosToHost(dos_name);
  if (!host) return std::unexpected(ReadFailure{ReadStep::Open, ERROR_INVALID_DRIVE});
  const auto file = OpenFile(*host, OpenMode::ReadChecked);
  if (!file) return std::unexpected(ReadFailure{ReadStep::Open, file.error()});
  struct stat info {};
  if (fstat(file->get(), &info) != 0) return std::unexpected(ReadFailure{ReadStep::QueryInfo, ApiretFromErrno(errno)});
  if (!S_ISREG(info.st_mode)) return std::unexpected(ReadFailure{ReadStep::NotAFile, ERROR_ACCESS_DENIED});
  if (file_info) *file_info = info;
  std::string data;
  try {
    data.resize(static_cast<size_t>(info.st_size));
  } catch (const std::bad_alloc&) {
    return std::unexpected(ReadFailure{ReadStep::Memory, ERROR_NOT_ENOUGH_MEMORY});
  } catch (const std::length_error&) {
    return std::unexpected(ReadFailure{ReadStep::Memory, ERROR_NOT_ENOUGH_MEMORY});
  }
  const auto read = ReadFile(*file, data.data(), data.size());
  if (!read) return std::unexpected(ReadFailure{ReadStep::Read, read.error()});
  data.resize(*read);
  return data;
}

// The messages of a failed read after the file was opened; the open
// failure is worded by each caller.
void ReportReadFailure(const ReadFailure& failure, std::string_view name, const char* info_format,
                       const char* memory_format) {
  const std::string shown(name);
  const auto code = static_cast<unsigned long>(failure.code);
  switch (failure.step) {
    case ReadStep::Open: break;
    case ReadStep::NotAFile: ErrorBoxFormat(kNotARegularFileFormat, shown.c_str()); break;
    case ReadStep::QueryInfo: ErrorBoxFormat(info_format, code, shown.c_str()); break;
    case ReadStep::Memory: ErrorBoxFormat(memory_format, code); break;
    case ReadStep::Read: ErrorBoxFormat("DosReadError: %lu on file %s", code, shown.c_str()); break;
  }
}

std::string UpperCased(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  return pos;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

size_t LineStart(std::string_view text, size_t pos) {
  while (pos > 0 && !IsLineEnd(text[pos - 1])) --pos;
  return pos;
}

size_t LineEnd(std::string_view text, size_t pos) {
  while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
  return pos;
}

// A SET value is taken as a path list when its first "." is followed by
// ";" (the current directory), when a ":" or "." comes before its first
// ";", or when it holds neither "." nor ";" and begins with a drive.
bool LooksLikePathList(std::string_view value) {
  const size_t dot = value.find('.');
  const size_t semicolon = value.find(';');
  const size_t colon = value.find(':');
  if (dot != std::string_view::npos && dot + 1 < value.size() && value[dot + 1] == ';') return true;
  if (semicolon != std::string_view::npos && (colon < semicolon || dot < semicolon)) return true;
  return dot == std::string_view::npos && semicolon == std::string_view::npos && value.size() >= 2 &&
         value[1] == ':';
}

bool IsAbsoluteDosPath(std::string_view path) {
  return path.size() >= 3 && AsciiUpper(path[0]) >= 'A' && AsciiUpper(path[0]) <= 'Z' && path[1] == ':' &&
         path[2] == '\\';
}

bool IsExistingDirectory(std::string_view dos_path) {
  const std::optional<std::string> host = DosToHost(dos_path);
  struct stat st {};
  return host && stat(host->c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A variable of the environment is offered as a path list when its value
// is a list of directories: every element that is not empty an absolute
// path, at least one of them an existing directory, and a list by its form
// (it holds the separator) or by its name (PATH, MANPATH, LD_LIBRARY_PATH,
// XDG_DATA_DIRS ...). A home or working directory, a program or a shell is
// no path list.
bool IsDirectoryList(std::string_view name, std::string_view value) {
  const bool list_name = name.ends_with("PATH") || name.ends_with("DIRS");
  if (!list_name && value.find(';') == std::string_view::npos) return false;
  bool directory = false;
  std::size_t start = 0;
  while (start <= value.size()) {
    const std::size_t end = std::min(value.find(';', start), value.size());
    const std::string_view element = value.substr(start, end - start);
    if (!element.empty()) {
      if (!IsAbsoluteDosPath(element)) return false;
      directory = directory || IsExistingDirectory(element);
    }
    start = end + 1;
  }
  return directory;
}

void InsertSorted(std::vector<std::string>& names, std::string_view name) {
  const auto at = std::lower_bound(names.begin(), names.end(), name);
  if (at == names.end() || *at != name) names.emplace(at, name);
}

// Cleared after the first complete ReadConfig without force.
std::atomic<bool> g_read_config_pending{true};

}  // namespace

std::string ConfigSysName(std::string_view profile_name) { return LocateConfigSys(profile_name).name; }

std::expected<std::string, ConfigReadFailure> ReadConfigSysText(std::string_view configName,
                                                                struct stat* file_info) {
  return ReadWholeFile(configName, file_info);
}

std::optional<std::string> GetLipPath(std::string_view configName, std::string_view statement,
                                      int16_t& index) {
  const auto data = ReadWholeFile(configName);
  if (!data) {
    if (data.error().step == ReadStep::Open) {
      ErrorBoxFormat("VYX V7.5c is unable to open %s! %s will not be searched. Returncode is %d",
                     UpperCased(configName).c_str(), std::string(statement).c_str(),
                     static_cast<int>(data.error().code));
    } else if (data.error().step == ReadStep::NotAFile) {
      ErrorBoxFormat("%s is not a regular file! %s will not be searched.", std::string(configName).c_str(),
                     std::string(statement).c_str());
    } else {
      ReportReadFailure(data.error(), configName, "DosQFileInfo error: %lu on file: %s",
                        "Not enough memory in function GetLipPath. Returncode is %lu");
    }
    return std::nullopt;
  }

  const std::string_view text = *data;
  const std::string key = std::string(statement) + "=";
  std::string value;
  int count = 0;
  size_t pos = 0;
  while ((pos = text.find(key, pos)) != std::string_view::npos) {
    const size_t end = LineEnd(text, pos + key.size());
    size_t start = SkipBlanks(text, LineStart(text, pos));
    if (!StartsWithIgnoringCase(text.substr(start), "REM")) {
      if (StartsWithIgnoringCase(text.substr(start), "SET")) start = SkipBlanks(text, start + 3);
      if (start == pos) {
        value = text.substr(pos + key.size(), end - pos - key.size());
        if (value.size() > kStatementValueMax) {
          value.resize(kStatementValueMax);
          ErrorBoxFormat("%s truncated to %d characters.", std::string(statement).c_str(),
                         static_cast<int>(kStatementValueMax));
        }
        if (++count == index) break;
      }
    }
    pos = end;
  }

  if (index > 0 && count == index) return value;
  if (index == kLastOccurrence && count > 0 && !value.empty()) return value;
  index = kNoOccurrence;
  return std::string();
}

int ReadConfig(std::string_view configName, std::vector<std::string>& names, int force) {
  if (force == 0 && !g_read_config_pending.load()) return 1;
  const auto data = ReadWholeFile(configName);
  if (!data) {
    if (data.error().step == ReadStep::Open) {
      ErrorBoxFormat("VYX V7.5c is unable to open %s! Environment comboBox will not be filled.  Rc = %d",
                     UpperCased(configName).c_str(), static_cast<int>(data.error().code));
    } else {
      ReportReadFailure(data.error(), configName, "DosQFileInfo error: %lu file: %s",
                        "Not enough Memory in function ReadConfig. Returncode is %lu");
    }
    return 0;
  }

  // A CONFIG.SYS file is judged by the form of its values; the text made
  // from the environment by what its values name on this host.
  const bool environment = IsEnvironmentConfigSys(configName);
  const std::string& original = *data;
  const std::string text = UpperCased(original);
  size_t line_start = 0;
  while (line_start < text.size()) {
    const size_t line_end = LineEnd(text, line_start);
    const std::string_view line = std::string_view(text).substr(line_start, line_end - line_start);
    const std::string_view original_line = std::string_view(original).substr(line_start, line_end - line_start);
    line_start = line_end + 1;
    if (line.substr(SkipBlanks(line, 0)).starts_with("REM")) continue;
    const size_t set = line.find("SET ");
    if (set == std::string_view::npos) continue;
    const size_t name_start = SkipBlanks(line, set + 4);
    const size_t equals = line.find('=', name_start);
    if (equals == std::string_view::npos || equals == name_start) continue;
    const std::string_view name = line.substr(name_start, equals - name_start);
    const bool path_list = environment ? IsDirectoryList(name, original_line.substr(equals + 1))
                                       : LooksLikePathList(line.substr(equals + 1));
    if (path_list) InsertSorted(names, name);
  }
  if (force == 0) g_read_config_pending.store(false);
  return 1;
}

std::optional<std::string> SwapperPath(Profile& profile, std::string_view configName, int mode) {
  const std::string stored = ReadString(profile, profile_keys::kSwapperDatDir);
  if (mode == 2 && !stored.empty() && stored != profile_keys::kSwapperDatDir.default_value) return stored;

  const auto data = ReadWholeFile(configName);
  if (!data) {
    if (data.error().step == ReadStep::Open) {
      ErrorBoxFormat("VYX V7.5c is unable to open %s! Rc = %d", UpperCased(configName).c_str(),
                     static_cast<int>(data.error().code));
    } else {
      ReportReadFailure(data.error(), configName, "DosQFileInfo error: %lu file: %s",
                        "Not enough memory in function SwapperPath. Returncode is %lu");
    }
    return std::nullopt;
  }

  const std::string text = UpperCased(*data);
  constexpr std::string_view kKey = "SWAPPATH=";
  const size_t key = text.find(kKey);
  if (key == std::string::npos) {
    ErrorBox("Can't find the SWAPPATH statement in your CONFIG.SYS. Pleace specify and try again.");
    return std::nullopt;
  }
  const size_t start = key + kKey.size();
  const size_t end = std::min(text.find(' ', start), LineEnd(text, start));
  const std::string name = JoinDosPath(std::string_view(text).substr(start, end - start), "SWAPPER.DAT");
  // The stored name only saves the next lookup; the name found stands
  // even when the profile cannot be written.
  WriteString(profile, profile_keys::kSwapperDatDir, name);
  return name;
}

}  // namespace vyx
