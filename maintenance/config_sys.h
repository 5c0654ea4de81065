// CONFIG.SYS as a source of path lists: where it is, the value of one of its
// statements, the names of the SET variables whose values look like path
// lists, and the swapper file named by its SWAPPATH statement.
//
// The file is read whole. Lines end with CR LF, LF or CR alone; blanks are
// spaces. Only a regular file is read. All names are DOS names; messages go through ErrorBox. Where no
// CONFIG.SYS file is named or on the boot drive, the name is
// kEnvironmentConfigSys and the text is the one made from the environment
// (platform/config_sys_source.h).
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config_sys_source.h"
#include "platform/dos_types.h"

namespace vyx {

class Profile;

// Statement values longer than this are cut (with a message).
inline constexpr std::size_t kStatementValueMax = 1040;

// Occurrence number asking GetLipPath for the last statement of a name.
inline constexpr int16_t kLastOccurrence = -2;
// Occurrence number GetLipPath leaves when there is no such statement.
inline constexpr int16_t kNoOccurrence = -1;

// The full DOS name of the configuration file. The environment variable
// VYX_CONFIG_SYS, else profile_name (the profile's "ConfigSysName"), names
// it when not empty (a host path is turned into its DOS name). Otherwise
// "CONFIG.SYS" in the root of the boot drive when it exists (any case);
// failing that, kEnvironmentConfigSys. No message: a named file that is
// missing is reported by whoever reads it.
std::string ConfigSysName(std::string_view profile_name = {});

// Which step of reading the whole file failed, and with what code.
// NotAFile: the name leads to a fifo, a device, a directory or the like,
// which is never read (a fifo would hold the reader, a device reads as
// anything but a CONFIG.SYS).
enum class ConfigReadStep { Open, NotAFile, QueryInfo, Memory, Read };
struct ConfigReadFailure {
  ConfigReadStep step;
  APIRET code;
};

// The message of ConfigReadStep::NotAFile (with the file's name).
inline constexpr const char* kNotARegularFileFormat = "%s is not a regular file: it is not read.";

// The whole text of the file named configName (kEnvironmentConfigSys: the
// environment's text), or where reading it failed. No message. A symbolic
// link is read as the file it leads to. With file_info, the status of the
// file read is stored there (left as it is for the environment's text).
std::expected<std::string, ConfigReadFailure> ReadConfigSysText(std::string_view configName,
                                                                struct stat* file_info = nullptr);

// The value of the index-th statement (counted from 1) "<statement>=" of the
// file, or of the last one for kLastOccurrence. A statement is a line whose
// text, after leading blanks and an optional "SET" (any case) with its
// blanks, begins with exactly "<statement>="; "REM" lines (any case) never
// count. When there is none (or the last one is empty), index becomes
// kNoOccurrence and the value is empty. nullopt, after a message, when the
// file cannot be read.
std::optional<std::string> GetLipPath(std::string_view configName, std::string_view statement,
                                      int16_t& index);

// Adds to `names` (kept sorted ascending, without duplicates) the names of
// the variables that "SET" lines of the file give path-like values; in the
// environment's text, the variables whose values are lists of directories
// (absolute paths, at least one an existing directory; a list by its
// separator or by a name ending in PATH or DIRS). Only
// the first call per program run with force 0 reads the file; later ones
// with force 0 return 1 at once. 1 on success; 0 after a message, with
// `names` unchanged.
int ReadConfig(std::string_view configName, std::vector<std::string>& names, int force);

// The full name of the swapper file. With mode 2 the profile's
// "SwapperDatDir" is used when it holds a name; otherwise the first
// "SWAPPATH=" of the file gives the directory, and the found name is stored
// under "SwapperDatDir". nullopt after a message when the file cannot be
// read or holds no SWAPPATH statement.
std::optional<std::string> SwapperPath(Profile& profile, std::string_view configName, int mode);

}  // namespace vyx
