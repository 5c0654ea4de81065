#include "settings/common_routines.h"
#include "platform/text_routines.h"

#include <cstdarg>
#include <cstdio>
#include <expected>
#include <optional>
#include <string>

#include "platform/attributes.h"
#include "platform/desktop_port.h"
#include "platform/paths.h"

namespace vyx {

void ErrorBox(std::string_view text) { Desktop().ErrorBox(text); }

void ErrorBoxFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = StringPrintfV(format, args);
  va_end(args);
  ErrorBox(text);
}

bool ProfileWritten(APIRET rc) {
  if (rc == NO_ERROR) return true;
  ErrorBoxFormat("The settings could not be written to the profile. Returncode is %u.", static_cast<unsigned>(rc));
  return false;
}

void ShowWaitPointer() { Desktop().ShowWaitPointer(true); }

void RestorePointer() { Desktop().ShowWaitPointer(false); }

APIRET ClearFileAttributes(std::string_view path) {
  const std::optional<std::string> host = DosToHost(path);
  if (!host) return ERROR_INVALID_DRIVE;
  const APIRET rc = SetAttributes(*host, FILE_NORMAL);
  if (rc != ERROR_NOT_SUPPORTED) return rc;
  // The file system keeps no stored attributes: the hidden, system and
  // archive bits the file shows follow from its name and type and cannot
  // change, but read-only can still be cleared.
  const std::expected<uint32_t, APIRET> shown = GetAttributes(*host);
  if (!shown) return shown.error();
  return SetAttributes(*host, *shown & (FILE_HIDDEN | FILE_SYSTEM | FILE_ARCHIVED));
}

}  // namespace vyx
