#include "maintenance/directory_checks.h"

#include <limits.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/case_lookup.h"
#include "platform/current_dir.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/sysinfo.h"
#include "records/replacement_scope.h"
#include "results/search_run.h"
#include "settings/common_routines.h"

namespace vyx {
namespace {

bool HasDrive(std::string_view name) { return name.size() >= 2 && name[1] == ':'; }

// "X:" gets its root backslash, "X:DIR" gets the backslash after the drive,
// and a trailing backslash goes unless the name is a root ("X:\", "\").
std::string CanonicalForm(std::string_view name) {
  std::string out(name);
  if (HasDrive(out)) {
    if (out.size() == 2) {
      out += '\\';
    } else if (out.size() == 4 && out[3] == '\\') {
      out.pop_back();
    } else if (out[2] != '\\') {
      out.insert(2, 1, '\\');
    }
  }
  const bool is_root = out.size() == 1 || (out.size() == 3 && HasDrive(out));
  if (!is_root && out.ends_with('\\')) out.pop_back();
  return out;
}

// Replaces each %NAME% reference by the environment's value of NAME. An
// unknown name stays as written; a "%" without its closing "%" before the
// next backslash ends the text there.
void ExpandReferences(std::string& text) {
  size_t pos = 0;
  while ((pos = text.find('%', pos)) != std::string::npos) {
    const size_t close = text.find('%', pos + 1);
    const size_t backslash = text.find('\\', pos + 1);
    if (close == std::string::npos || backslash < close) {
      const size_t cut = pos > 0 && text[pos - 1] == '\\' ? pos - 1 : pos;
      text.resize(cut);
      return;
    }
    const std::optional<std::string> value = ScanEnv(std::string_view(text).substr(pos + 1, close - pos - 1));
    if (value) {
      text.replace(pos, close - pos + 1, *value);
      pos += value->size();
    } else {
      pos = close + 1;
    }
  }
}

std::string_view ChangeDirReason(APIRET code, std::string_view name) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND: return "File not found.";
    case ERROR_PATH_NOT_FOUND: return "Path not found.";
    case ERROR_ACCESS_DENIED: return "Access is denied.";
    case ERROR_NOT_ENOUGH_MEMORY: return "Not enough memory.";
    case 26: return "This is not a DOS disk.";
    case 108: return "The drive is locked.";
    case ERROR_FILENAME_EXCED_RANGE: return "Filename is to long.";
    default: break;
  }
  const bool floppy = HasDrive(name) && (AsciiUpper(name[0]) == 'A' || AsciiUpper(name[0]) == 'B');
  return floppy ? "Drive is not ready." : "This is not a directory.";
}

std::optional<std::string> RealPath(const std::string& path) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) return std::nullopt;
  return std::string(resolved);
}

}  // namespace

bool StaysOnItsDrive(std::string_view dos_directory) {
  if (!HasDrive(dos_directory)) return true;
  const std::optional<std::string> host = DosToHost(dos_directory);
  const std::optional<std::string> root = DriveRoot(dos_directory[0]);
  if (!host || !root) return true;  // reported by the directory check itself
  const std::optional<std::string> real = RealPath(*host);
  const std::optional<std::string> real_root = RealPath(*root);
  return real && real_root && LiesInside(*real, *real_root);
}

APIRET PathExists(std::string_view name) {
  const std::optional<std::string> host = DosToHost(name);
  if (!host) return ERROR_INVALID_DRIVE;
  const auto entry = QueryPathInfo(*host);
  return entry ? NO_ERROR : entry.error();
}

int EnterDrive(std::string_view driveText) {
  std::string text(driveText);
  if (text.size() == 2 && text[1] == ':') text += '\\';
  APIRET rc = text.empty() ? ERROR_INVALID_DRIVE : SetCurrentDrive(text[0]);
  if (rc == NO_ERROR) {
    if (text.size() != 3 && text.ends_with('\\')) text.pop_back();
    rc = SetCurrentDirectory(text);
  }
  if (rc == NO_ERROR) return 0;
  ErrorBox(ChangeDirMessage(rc, driveText));
  return 1;
}

int CheckSearchDirectory(SearchRun& session, std::string_view directory) {
  if (session.state.iEnv != 0 && directory.starts_with('.')) {
    // The walk works with absolute names and moves the current directory,
    // so "the current directory" of a path list has no fixed meaning here.
    ErrorBoxFormat(
        "Current dir was specified in %s  (.;) . Check it yourself since VYX V7.5c moves position in "
        "directory trees during search operations!",
        session.state.pszEnvironment.str().c_str());
    session.output.InsertReportLine("  --->   Current directory not searched (path .;)");
    return 0;
  }
  const std::string normalized = NormalizePath(directory);
  const APIRET rc = SetCurrentDirectory(normalized);
  if (rc != NO_ERROR) {
    ErrorBox(ChangeDirMessage(rc, normalized));
    return 0;
  }
  if (session.state.iEnv == 0 && !StaysOnItsDrive(normalized)) {
    ErrorBoxFormat("Path %s leads out of drive %c: through a symbolic link. It is not searched.",
                   normalized.c_str(), AsciiUpper(normalized[0]));
    return 0;
  }
  return 1;
}

int PathElementExists(std::string_view element) {
  if (element.starts_with('.')) return 1;
  const std::string normalized = NormalizePath(element);
  if (SetCurrentDirectory(normalized) == NO_ERROR) return 1;
  // A file counts when its name exists. It is not opened to find out: a
  // read-only file would refuse write access and a fifo would block.
  const std::optional<std::string> host = DosToHost(normalized);
  std::error_code ignored;
  return host && std::filesystem::exists(*host, ignored) ? 1 : 0;
}

std::string ChangeDirMessage(APIRET code, std::string_view name) {
  if (code == NO_ERROR) return {};
  const bool drive = name.size() == 2 || (name.size() == 3 && name[1] == ':');
  std::string text = "Unable to change to ";
  text += drive ? "drive" : "directory";
  text += ' ';
  text += name;
  text += " ! Reason: ";
  text += ChangeDirReason(code, name);
  return text;
}

std::string NormalizePath(std::string_view name) {
  std::string out = CanonicalForm(name);
  ExpandReferences(out);
  return out;
}

}  // namespace vyx
