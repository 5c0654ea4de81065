// The desktop's packed date and time words, file attribute bits and return
// codes, as the engine speaks them. Host specifics stay out of this header.
#pragma once

#include <cstdint>

namespace vyx {

// Packed date of a directory entry: bits 0-4 day, 5-8 month, 9-15 years since
// 1980. Numeric order of the word is calendar order.
struct FDATE {
  uint16_t value = 0;

  unsigned day() const { return value & 0x1F; }
  unsigned month() const { return (value >> 5) & 0x0F; }
  unsigned year() const { return (value >> 9) + 1980; }  // full year
  static FDATE Make(unsigned year, unsigned month, unsigned day) {
    return FDATE{static_cast<uint16_t>(((year - 1980) & 0x7F) << 9 | (month & 0x0F) << 5 | (day & 0x1F))};
  }
  friend bool operator==(FDATE, FDATE) = default;
  friend auto operator<=>(FDATE, FDATE) = default;
};

// Packed time of a directory entry: bits 0-4 seconds/2, 5-10 minutes, 11-15 hours.
struct FTIME {
  uint16_t value = 0;

  unsigned twosecs() const { return value & 0x1F; }
  unsigned minutes() const { return (value >> 5) & 0x3F; }
  unsigned hours() const { return value >> 11; }
  static FTIME Make(unsigned hours, unsigned minutes, unsigned seconds) {
    return FTIME{static_cast<uint16_t>((hours & 0x1F) << 11 | (minutes & 0x3F) << 5 | ((seconds / 2) & 0x1F))};
  }
  friend bool operator==(FTIME, FTIME) = default;
  friend auto operator<=>(FTIME, FTIME) = default;
};

// A date and time pair as directory entries carry three of them.
struct FileStamp {
  FDATE date;
  FTIME time;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
  // Date first, then time: calendar order.
  friend auto operator<=>(const FileStamp&, const FileStamp&) = default;
};

// File attribute bits.
inline constexpr uint32_t FILE_NORMAL = 0x00;
inline constexpr uint32_t FILE_READONLY = 0x01;
inline constexpr uint32_t FILE_HIDDEN = 0x02;
inline constexpr uint32_t FILE_SYSTEM = 0x04;
inline constexpr uint32_t FILE_DIRECTORY = 0x10;
inline constexpr uint32_t FILE_ARCHIVED = 0x20;

// Return codes of the desktop's file calls, as the program shows them.
using APIRET = uint32_t;
inline constexpr APIRET NO_ERROR = 0;
inline constexpr APIRET ERROR_FILE_NOT_FOUND = 2;
inline constexpr APIRET ERROR_PATH_NOT_FOUND = 3;
inline constexpr APIRET ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr APIRET ERROR_ACCESS_DENIED = 5;
inline constexpr APIRET ERROR_INVALID_HANDLE = 6;
inline constexpr APIRET ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr APIRET ERROR_INVALID_DRIVE = 15;
inline constexpr APIRET ERROR_CURRENT_DIRECTORY = 16;
inline constexpr APIRET ERROR_NOT_SAME_DEVICE = 17;
inline constexpr APIRET ERROR_NO_MORE_FILES = 18;
inline constexpr APIRET ERROR_WRITE_PROTECT = 19;
inline constexpr APIRET ERROR_WRITE_FAULT = 29;
inline constexpr APIRET ERROR_READ_FAULT = 30;
inline constexpr APIRET ERROR_GEN_FAILURE = 31;
inline constexpr APIRET ERROR_SHARING_VIOLATION = 32;
inline constexpr APIRET ERROR_HANDLE_DISK_FULL = 39;
inline constexpr APIRET ERROR_NOT_SUPPORTED = 50;
inline constexpr APIRET ERROR_FILE_EXISTS = 80;
inline constexpr APIRET ERROR_INVALID_PARAMETER = 87;
inline constexpr APIRET ERROR_DISK_FULL = 112;
inline constexpr APIRET ERROR_DIR_NOT_EMPTY = 145;
inline constexpr APIRET ERROR_FILENAME_EXCED_RANGE = 206;

}  // namespace vyx
